#pragma once
// A picture of the game as it stands: the services draw the current state
// (Engine::draw, no frame runs) into the window's back buffer, which is then
// written as a PNG, at full resolution whatever the render scale. Works the
// same in a shown window and off screen.
#include <filesystem>
#include <string>

namespace engine {

class Engine;
class Window;

class Screenshot {
public:
  // False, with the reason in `why`, when the file cannot be written.
  static bool capture(Engine& engine, Window& window, const std::filesystem::path& file, std::string* why);
};

}  // namespace engine
