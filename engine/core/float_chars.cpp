/*
 * Converts floating-point numbers to and from text, either through the standard library or through
 * snprintf and strtod, as the feature macro decides at compile time. toChars and fromChars take
 * the chosen route, while printShortest and scanStrict are always the C library's. Since strtod
 * accepts more than from_chars does, scanStrict first cuts the text down to what may be read.
 */
#include "engine/core/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// libstdc++ has the floating-point forms; libc++ 14 announces none.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define RUNNER_STD_FLOAT_CHARS 1
#endif

namespace engine {

namespace {

// The fewest significant digits (up to `most`) that read back as `v`.
template <typename T>
std::to_chars_result shortest(char* first, char* last, T v, int most) {
  char text[64];
  int length = 0;
  if (std::isnan(v)) {
    length = std::snprintf(text, sizeof text, "%s", std::signbit(v) ? "-nan" : "nan");
  } else if (std::isinf(v)) {
    length = std::snprintf(text, sizeof text, "%s", v < 0 ? "-inf" : "inf");
  } else {
    // Tries one more digit each time until the text reads back equal: 0.25 gives "0.2" at one
    // digit, which fails, then "0.25" at two. The cast to T lets a float stop as soon as the float
    // matches.
    for (int digits = 1; digits <= most; ++digits) {
      length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
      if (static_cast<T>(std::strtod(text, nullptr)) == v) break;
    }
  }
  // Nothing is written to the caller's buffer unless all of it fits, and no terminating zero is
  // added.
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc{}};
}

// How much of `text` strtod may look at: from_chars takes no spaces and no
// '+' (nothing), and reads "0x1p3" as 0 followed by other text.
size_t readable(const std::string& text) {
  // A leading minus is stepped over first, so "-+5" and "- 5" are refused too, and "-0x1p3" is cut
  // to "-0".
  size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  if (at == text.size() || text[at] == '+' || std::isspace(static_cast<unsigned char>(text[at]))) return 0;
  if (text.size() >= at + 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) return at + 1;
  return text.size();
}

}  // namespace

std::to_chars_result FloatChars::printShortest(char* first, char* last, double v) {
  // 17 digits are enough to restore any finite double, and 9 any float, so the loop ends with a
  // match.
  return shortest(first, last, v, 17);
}
std::to_chars_result FloatChars::printShortest(char* first, char* last, float v) { return shortest(first, last, v, 9); }

std::from_chars_result FloatChars::scanStrict(const char* first, const char* last, double& v) {
  std::string text(first, last);  // strtod needs the end marked
  text.resize(readable(text));
  if (text.empty()) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // strtod may also set ERANGE for a tiny nonzero result; that is kept, and only overflow to
  // infinity or underflow to zero fails.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {stop, std::errc::result_out_of_range};
  v = read;
  return {stop, std::errc{}};
}

#ifdef RUNNER_STD_FLOAT_CHARS
std::to_chars_result FloatChars::toChars(char* first, char* last, double v) { return std::to_chars(first, last, v); }
std::to_chars_result FloatChars::toChars(char* first, char* last, float v) { return std::to_chars(first, last, v); }
std::from_chars_result FloatChars::fromChars(const char* first, const char* last, double& v) {
  return std::from_chars(first, last, v);
}
#else
std::to_chars_result FloatChars::toChars(char* first, char* last, double v) { return printShortest(first, last, v); }
std::to_chars_result FloatChars::toChars(char* first, char* last, float v) { return printShortest(first, last, v); }
std::from_chars_result FloatChars::fromChars(const char* first, const char* last, double& v) {
  return scanStrict(first, last, v);
}
#endif

}  // namespace engine
