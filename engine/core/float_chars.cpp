#include "engine/core/float_chars.h"

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace engine {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result FloatChars::toChars(char* first, char* last, double v) { return std::to_chars(first, last, v); }
std::to_chars_result FloatChars::toChars(char* first, char* last, float v) { return std::to_chars(first, last, v); }
std::from_chars_result FloatChars::fromChars(const char* first, const char* last, double& v) {
  return std::from_chars(first, last, v);
}

#else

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
    for (int digits = 1; digits <= most; ++digits) {
      length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
      if (static_cast<T>(std::strtod(text, nullptr)) == v) break;
    }
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc{}};
}

// What strtod reads that from_chars does not: leading spaces, '+', and
// hexadecimal ("0x..." with or without a sign).
bool acceptable(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '-') text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  return !(text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'));
}

}  // namespace

std::to_chars_result FloatChars::toChars(char* first, char* last, double v) { return shortest(first, last, v, 17); }
std::to_chars_result FloatChars::toChars(char* first, char* last, float v) { return shortest(first, last, v, 9); }

std::from_chars_result FloatChars::fromChars(const char* first, const char* last, double& v) {
  const std::string text(first, last);  // strtod needs the end marked
  if (!acceptable(text)) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && std::isinf(read)) return {stop, std::errc::result_out_of_range};
  v = read;
  return {stop, std::errc{}};
}

#endif

}  // namespace engine
