/*
 * Registers a console command that renders the current state into an image file, taking the window
 * from the host when the command runs.
 */
#include "engine/platform/window_commands.h"

#include <string>

#include "engine/platform/console.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/window_host.h"

namespace engine {

void addWindowCommands(Console& console, WindowHost& host) {
  console.addCommand("screenshot", [&host](Console& c, std::string_view file) {
    // Each failure ends the command with its reason; Ok needs a window and a written capture.
    if (file.empty()) return c.fail("screenshot needs a file name");
    std::string why;
    Window* window = host.window(&why);
    if (!window) return c.fail("no picture can be taken: " + why);
    if (!Screenshot::capture(c.engine(), *window, std::string(file), &why)) return c.fail(why);
    return Console::Result::Ok;
  });
}

}  // namespace engine
