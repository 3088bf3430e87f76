/*
 * Adds a console command that taps an interface object through the scripted input, running frames
 * until the script has played out or a limit is reached.
 */
#include "engine/platform/ui_commands.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Enough for any gesture still playing before the tap to end.
constexpr int kMostTapFrames = 600;

Console::Result click(Console& c, UiSystem& ui, InputSystem& input, std::string_view path) {
  if (path.empty()) return c.fail("click needs the path of a button's object, as in click Canvas/Menu/Play");
  Scene* scene = c.engine().scene();
  SceneObject* object = scene ? scene->findPath(path) : nullptr;
  if (!object) return c.fail("click: no object at \"" + std::string(path) + "\"");
  std::string why;
  const auto at = ui.tapPoint(object, &why);
  if (!at) return c.fail("click: " + why);
  input.script().press(*at);
  input.script().release();
  // The script plays its press and release as frames run, so the command has to run them itself;
  // the limit keeps a script that stays busy from hanging the console.
  for (int i = 0; i < kMostTapFrames && !input.script().idle(); ++i) c.runFrames(1);
  return Console::Result::Ok;
}

}  // namespace

void addUiCommands(Console& console, UiSystem& ui, InputSystem& input) {
  // Both services are captured by reference, so they must outlive the command.
  console.addCommand("click", [&ui, &input](Console& c, std::string_view args) { return click(c, ui, input, args); });
}

}  // namespace engine
