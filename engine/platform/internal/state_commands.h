#pragma once
// The console's commands that change the game (call, set, store set and
// setint, load), apart from the console so that a replay plays them the same
// way: each returns false with the reason when it cannot be done.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class StateCommands {
public:
  // `result` gets what an operation that returns a value returned.
  static bool call(Engine& engine, std::string_view path, std::string_view arg, std::optional<std::string>& result,
                   std::string& why);
  // `time.scale`, or a field by its path.
  static bool set(Engine& engine, std::string_view path, std::string_view value, std::string& why);
  static bool storeSet(Engine& engine, std::string_view key, std::string_view text, std::string& why);
  static bool storeSetInt(Engine& engine, std::string_view key, std::string_view number, std::string& why);
  // At once, outside a frame.
  static bool load(Engine& engine, std::string_view scene, std::string& why);
  // "PATH ARG..." as one text, split at its first word.
  static std::string_view firstWord(std::string_view& text);
};

}  // namespace engine
