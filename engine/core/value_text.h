#pragma once
// The text form of values, shared by the console and the content loader:
// decimal integers, floats with enough digits to read back, True/False,
// vectors as "(x, y, z)".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {

class ValueText {
public:
  static std::string_view trim(std::string_view s);
  // The text as a terminal line can show it: control bytes (NUL, escape,
  // line ends...), DEL and bytes that are not UTF-8 become "\xHH"; a
  // backslash stays as it is. For every message that quotes outside input.
  static std::string printable(std::string_view s);

  static std::string formatBool(bool v) { return v ? "True" : "False"; }
  // "True"/"False" in any letter case, with white space around.
  static std::optional<bool> parseBool(std::string_view s);

  // Decimal with an optional sign and white space around; nullopt when the
  // text is not a whole number inside [lo, hi].
  static std::optional<int64_t> parseInt(std::string_view s, int64_t lo, int64_t hi);

  // The shortest text that reads back as the same float.
  static std::string formatFloat(double v, bool isDouble = false);
  static std::optional<double> parseFloat(std::string_view s);

  static std::string formatVec2(Vec2 v);
  static std::string formatVec3(Vec3 v);
  static std::string formatQuat(Quat q);
  // "(x, y, z)", "x, y, z" or "x y z".
  static std::optional<Vec2> parseVec2(std::string_view s);
  static std::optional<Vec3> parseVec3(std::string_view s);
  static std::optional<Quat> parseQuat(std::string_view s);
};

}  // namespace engine
