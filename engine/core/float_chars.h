#pragma once
// Floating-point numbers to and from text, as std::to_chars and
// std::from_chars do: the shortest text that reads back to the same number,
// and strict reading (no spaces, no '+', no hexadecimal, the number at the
// start of the text or a failure). The desktop's standard library has both;
// the browser build's (libc++ 14) lacks the floating-point forms, and there
// the C library's printf and strtod stand in.
#include <charconv>

namespace engine {

class FloatChars {
public:
  // Writes `v` into [first, last); the end of what was written, or `last`
  // with std::errc::value_too_large when it does not fit.
  static std::to_chars_result toChars(char* first, char* last, double v);
  static std::to_chars_result toChars(char* first, char* last, float v);
  // Reads a number from the start of [first, last) into `v`; `v` is
  // untouched on failure (std::errc::invalid_argument, or
  // std::errc::result_out_of_range when it does not fit a double).
  static std::from_chars_result fromChars(const char* first, const char* last, double& v);

  // The C library's forms of the same, used where the standard library has
  // none; built everywhere so that the tests hold them to the standard's.
  static std::to_chars_result printShortest(char* first, char* last, double v);
  static std::to_chars_result printShortest(char* first, char* last, float v);
  static std::from_chars_result scanStrict(const char* first, const char* last, double& v);
};

}  // namespace engine
