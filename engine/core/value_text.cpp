/*
 * Turns values into text and back, with strict parsing: a parser trims the outer white space and
 * gives nullopt unless the whole remaining text is the value. The vector parsers go through
 * parseNumbers, which cuts the text into pieces for parseFloat, and then check the count. The
 * vector formatters go through tuple, which calls formatFloat for each component, so finite
 * components can be read back. printable stands apart: it escapes bytes for display and has no
 * inverse here. No state is kept between calls.
 */
#include "engine/core/value_text.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/float_chars.h"

namespace engine {

namespace {

// Takes plain char values, negative ones included, and does not depend on the locale as
// std::isspace does.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Splits "(a, b, c)", "a, b, c" or "a b c" into its numbers; nullopt when a
// piece is not a number.
std::optional<std::vector<float>> parseNumbers(std::string_view s) {
  s = ValueText::trim(s);
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  // One comma anywhere makes commas the only separator: "1 2, 3" fails because its first piece, "1
  // 2", is not one number. An empty piece fails too, as in "1,,2" or "1,2,".
  const bool commas = s.find(',') != std::string_view::npos;
  std::vector<float> out;
  while (true) {
    s = commas ? s : ValueText::trim(s);
    // Without commas, empty text ends the loop, so blank input gives an empty list rather than
    // nullopt; the callers refuse it by its count.
    if (s.empty() && !commas) break;
    size_t end = 0;
    while (end < s.size() && (commas ? s[end] != ',' : !isSpace(s[end]))) ++end;
    auto v = ValueText::parseFloat(s.substr(0, end));
    if (!v) return std::nullopt;
    out.push_back(static_cast<float>(*v));
    if (end >= s.size()) break;
    s.remove_prefix(end + 1);
  }
  return out;
}

struct Utf8Lead {
  unsigned char first, last;  // the lead bytes of this row
  size_t length;
  unsigned char low, high;  // the range of the byte after the lead
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
constexpr Utf8Lead kUtf8Leads[] = {
    {0xc2, 0xdf, 2, 0x80, 0xbf}, {0xe0, 0xe0, 3, 0xa0, 0xbf}, {0xe1, 0xec, 3, 0x80, 0xbf}, {0xed, 0xed, 3, 0x80, 0x9f},
    {0xee, 0xef, 3, 0x80, 0xbf}, {0xf0, 0xf0, 4, 0x90, 0xbf}, {0xf1, 0xf3, 4, 0x80, 0xbf}, {0xf4, 0xf4, 4, 0x80, 0x8f},
};

// The length of the well-formed UTF-8 sequence that starts text[at], or 0.
size_t utf8Length(std::string_view text, size_t at) {
  // Without the cast, bytes from 0x80 up would compare as negative numbers where char is signed.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  for (const Utf8Lead& row : kUtf8Leads) {
    if (byte(at) < row.first || byte(at) > row.last) continue;
    // The length test comes first, so the bytes after the lead are read only when they exist. The
    // second byte carries the special ranges: e0 80 80 is refused because e0 needs at least a0
    // after it.
    if (at + row.length > text.size() || byte(at + 1) < row.low || byte(at + 1) > row.high) return 0;
    for (size_t i = 2; i < row.length; ++i)
      if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
    return row.length;
  }
  // Bytes 0x80 to 0xc1 and 0xf5 to 0xff match no row: they cannot start a sequence.
  return 0;
}

}  // namespace

std::string ValueText::printable(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += s[i++];
      continue;
    }
    if (const size_t length = c >= 0x80 ? utf8Length(s, i) : 0) {
      out.append(s.substr(i, length));
      i += length;
      continue;
    }
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
    // Moves on by one byte, so a sequence cut short is escaped byte by byte and a good character
    // right after it still shows.
    ++i;
  }
  return out;
}

std::string_view ValueText::trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<bool> ValueText::parseBool(std::string_view s) {
  s = trim(s);
  if (equalsIgnoreCase(s, "true")) return true;
  if (equalsIgnoreCase(s, "false")) return false;
  return std::nullopt;
}

std::optional<int64_t> ValueText::parseInt(std::string_view s, int64_t lo, int64_t hi) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  // from_chars takes a minus sign but no plus, hence the step above. A number too large for
  // int64_t comes back as an error in `ec`.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::string ValueText::formatFloat(double v, bool isDouble) {
  char buf[64];
  // A float is narrowed back before printing: as a double, 0.1f would need the digits
  // 0.10000000149011612.
  std::to_chars_result r = isDouble ? FloatChars::toChars(buf, buf + sizeof buf, v)
                                    : FloatChars::toChars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, r.ptr);
}

std::optional<double> ValueText::parseFloat(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = FloatChars::fromChars(s.data(), s.data() + s.size(), v);
  // Leftover characters fail ("1.5x"), and so does infinity or NaN, so callers get finite numbers
  // only.
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

// "(a, b, c)". Appended piece by piece: GCC 12 takes the chain of string
// additions for overlapping copies and warns (-Wrestrict) in optimised builds.
std::string tuple(std::initializer_list<float> parts) {
  std::string out(1, '(');
  bool first = true;
  for (float p : parts) {
    if (!first) out.append(", ");
    out.append(ValueText::formatFloat(p));
    first = false;
  }
  out.push_back(')');
  return out;
}

}  // namespace

std::string ValueText::formatVec2(Vec2 v) { return tuple({v.x, v.y}); }

std::string ValueText::formatVec3(Vec3 v) { return tuple({v.x, v.y, v.z}); }

std::string ValueText::formatQuat(Quat q) { return tuple({q.x, q.y, q.z, q.w}); }

std::optional<Vec2> ValueText::parseVec2(std::string_view s) {
  auto n = parseNumbers(s);
  // The count must match exactly: "(1, 2, 3)" is not cut down to a Vec2.
  if (!n || n->size() != 2) return std::nullopt;
  return Vec2{(*n)[0], (*n)[1]};
}

std::optional<Vec3> ValueText::parseVec3(std::string_view s) {
  auto n = parseNumbers(s);
  if (!n || n->size() != 3) return std::nullopt;
  return Vec3{(*n)[0], (*n)[1], (*n)[2]};
}

std::optional<Quat> ValueText::parseQuat(std::string_view s) {
  auto n = parseNumbers(s);
  if (!n || n->size() != 4) return std::nullopt;
  return Quat{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

}  // namespace engine
