#include "engine/platform/ui_commands.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

Console::Result click(Console& c, UiSystem& ui, std::string_view path) {
  if (path.empty()) return c.fail("click needs the path of a button's object, as in click Canvas/Menu/Play");
  Scene* scene = c.engine().scene();
  SceneObject* object = scene ? scene->findPath(path) : nullptr;
  if (!object) return c.fail("click: no object at \"" + std::string(path) + "\"");
  std::string why;
  if (!ui.click(object, &why)) return c.fail("click: " + why);
  return Console::Result::Ok;
}

}  // namespace

void addUiCommands(Console& console, UiSystem& ui) {
  console.addCommand("click", [&ui](Console& c, std::string_view args) { return click(c, ui, args); });
}

}  // namespace engine
