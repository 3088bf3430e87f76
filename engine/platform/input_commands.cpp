/*
 * Turns console lines into calls on the input system's script. Each helper checks its arguments
 * before acting, so a malformed line queues nothing and ends in Console::fail(). The registered
 * commands hold references to the input system, which must outlive any use of them.
 */
#include "engine/platform/input_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/value_text.h"
#include "engine/input/input_system.h"
#include "engine/platform/console.h"

namespace engine {

namespace {

using Result = Console::Result;

// The whole argument has to match, case included: "Up" or "up left" fails.
Result swipe(Console& c, InputSystem& input, std::string_view args) {
  static constexpr std::pair<std::string_view, SwipeMotion> kMotions[] = {
      {"up", SwipeMotion::Up}, {"down", SwipeMotion::Down}, {"left", SwipeMotion::Left}, {"right", SwipeMotion::Right}};
  for (const auto& [name, motion] : kMotions) {
    if (args == name) {
      input.script().swipe(motion);
      return Result::Ok;
    }
  }
  return c.fail("swipe takes up, down, left or right, not \"" + std::string(args) + "\"");
}

// `act` runs only once both coordinates have parsed; `command` serves the error message alone.
Result pointer(Console& c, std::string_view command, std::string_view args, auto&& act) {
  auto at = ValueText::parseVec2(args);
  if (!at) return c.fail(std::string(command) + " needs X and Y in pixels, got \"" + std::string(args) + "\"");
  act(*at);
  return Result::Ok;
}

Result tilt(Console& c, InputSystem& input, std::string_view args) {
  if (auto x = ValueText::parseFloat(args)) {
    // A phone tipped to one side only: what its x does not take of gravity
    // stays on z.
    const float fx = static_cast<float>(*x);
    // With X 0.6, Z becomes -sqrt(1 - 0.36) = -0.8, which keeps the length at 1. For X beyond 1 in
    // size, such as 1.5, the max() holds the root at 0 instead of NaN, and X itself is passed on
    // uncut.
    input.script().tilt({fx, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - fx * fx))});
    return Result::Ok;
  }
  if (auto v = ValueText::parseVec3(args)) {
    // Three numbers go through as given, without being brought to length 1.
    input.script().tilt(*v);
    return Result::Ok;
  }
  return c.fail("tilt needs X or X Y Z in g, got \"" + std::string(args) + "\"");
}

Result noArguments(Console& c, std::string_view command, std::string_view args, auto&& act) {
  if (!args.empty()) return c.fail(std::string(command) + " takes nothing, got \"" + std::string(args) + "\"");
  act();
  return Result::Ok;
}

}  // namespace

void addInputCommands(Console& console, InputSystem& input) {
  // Capturing this reference by reference binds to the script object itself, so the lambdas stay
  // valid after this function returns.
  ScriptedInput& script = input.script();
  console.addCommand("swipe", [&input](Console& c, std::string_view a) { return swipe(c, input, a); });
  console.addCommand("press", [&script](Console& c, std::string_view a) {
    return pointer(c, "press", a, [&](Vec2 at) { script.press(at); });
  });
  console.addCommand("move", [&script](Console& c, std::string_view a) {
    return pointer(c, "move", a, [&](Vec2 to) { script.move(to); });
  });
  console.addCommand("release", [&script](Console& c, std::string_view a) {
    return noArguments(c, "release", a, [&] { script.release(); });
  });
  console.addCommand("tilt", [&input](Console& c, std::string_view a) { return tilt(c, input, a); });
  console.addCommand("doubletap", [&script](Console& c, std::string_view a) {
    return noArguments(c, "doubletap", a, [&] { script.doubleTap(); });
  });
}

}  // namespace engine
