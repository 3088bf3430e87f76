/*
 * Feeds the same numbers and texts to FloatChars and to std::to_chars or std::from_chars, then
 * compares the outcomes. Printed text is judged by the value it reads back as and by its count of
 * significant digits, so the two may differ in notation. Reading must agree on the error code, on
 * where it stopped and on the value left in the output.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/float_chars.h"

// The C library's stand-ins (the browser build's) are held to what the
// desktop's standard library does with the same numbers and texts.
namespace engine {
namespace {

// The significant digits of a number's text: what "shortest" is about.
size_t significantDigits(std::string_view text) {
  // Without an exponent this is npos, and substr then takes the whole text.
  const size_t exponent = text.find_first_of("eE");
  std::string digits;
  for (char c : text.substr(0, exponent))
    if (c >= '0' && c <= '9') digits += c;
  // Zeros at either end only place the decimal point, so they do not count: "0.00120" gives
  // "000120", first 3 and last 4, hence 2 digits. A zero has no other digit and counts as 1.
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  const size_t last = digits.find_last_not_of('0');
  return last - first + 1;
}

template <typename T>
void expectShortestRoundTrip(T v) {
  char ours[64], standard[64];
  const auto a = FloatChars::printShortest(ours, ours + sizeof ours, v);
  const auto b = std::to_chars(standard, standard + sizeof standard, v);
  ASSERT_EQ(a.ec, std::errc{});
  const std::string text(ours, a.ptr), expected(standard, b.ptr);
  // Floats are read back as doubles too and narrowed afterwards, so the comparison is made in the
  // type that was printed.
  double back = 0;
  ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc{}) << text;
  EXPECT_EQ(static_cast<T>(back), v) << text << " (standard: " << expected << ")";
  EXPECT_EQ(significantDigits(text), significantDigits(expected)) << text << " vs " << expected;
}

TEST(FloatChars, PrintsTheShortestTextThatReadsBackAsTheStandardDoes) {
  const double doubles[] = {0.0,
                            1.0,
                            -2.5,
                            0.1,
                            1.0 / 3.0,
                            123456.789,
                            1e-7,
                            6.02214076e23,
                            1e300,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(),
                            0.30000000000000004};
  for (double v : doubles) expectShortestRoundTrip(v);
  // 16777217 is 2^24 + 1, which a float cannot hold, so that entry is really 16777216.
  const float floats[] = {0.0f,
                          0.1f,
                          -0.7f,
                          1.0f / 3.0f,
                          9.81f,
                          16777217.0f,
                          1e-20f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min()};
  for (float v : floats) expectShortestRoundTrip(v);
}

TEST(FloatChars, AFullBufferIsRefusedAsTheStandardRefusesIt) {
  // Exactly the length of "0.5", which fits because no terminating null is written; 0.125 has no
  // form this short.
  char small[3];
  EXPECT_EQ(FloatChars::printShortest(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
  EXPECT_EQ(FloatChars::printShortest(small, small + sizeof small, 0.5).ec, std::errc{});
}

TEST(FloatChars, ReadsExactlyWhatTheStandardReadsAndRefusesTheRest) {
  const char* texts[] = {"1.5",       "-2",     "1e5",   "  1", "+1",  "0x10", "-0x1p3", "inf",
                         "-infinity", "nan",    "1.5ab", "",    "-",   ".5",   "5.",     "1e400",
                         "-1e400",    "1e-400", "abc",   "1e",  "1e+", "0.1f", "7e-3",   "00012"};
  for (const char* t : texts) {
    const std::string_view s(t);
    // Both start from the same odd value because std::from_chars leaves its output alone when it
    // fails. A refused text such as "abc" or "1e400" must therefore leave -123 in ours as well.
    double ours = -123.0, standard = -123.0;
    const auto a = FloatChars::scanStrict(s.data(), s.data() + s.size(), ours);
    const auto b = std::from_chars(s.data(), s.data() + s.size(), standard);
    EXPECT_EQ(a.ec, b.ec) << '"' << t << '"';
    // Success need not use up the text: "1.5ab" stops after 3 characters, and "0x10" reads as 0
    // and stops at the x.
    EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << '"' << t << '"';
    // NaN is unequal even to itself, so it needs a check of its own.
    if (std::isnan(standard)) EXPECT_TRUE(std::isnan(ours)) << '"' << t << '"';
    else EXPECT_EQ(ours, standard) << '"' << t << '"';
  }
}

}  // namespace
}  // namespace engine
