#include "engine/content/internal/fast_json_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

// Equal as documents and kind for kind: 5 read as a signed number would
// compare equal to an unsigned 5 and still be another document to a reader
// that asks is_number_unsigned().
::testing::AssertionResult sameDocument(const json& quick, const json& full, const std::string& at = "") {
  if (quick.type() != full.type())
    return ::testing::AssertionFailure() << at << ": " << quick.type_name() << " for " << full.type_name();
  if (quick.is_object()) {
    if (quick.size() != full.size()) return ::testing::AssertionFailure() << at << ": other keys";
    for (auto it = full.begin(); it != full.end(); ++it) {
      if (!quick.contains(it.key())) return ::testing::AssertionFailure() << at << ": no " << it.key();
      if (auto r = sameDocument(quick.at(it.key()), *it, at + "/" + it.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (quick.is_array()) {
    if (quick.size() != full.size()) return ::testing::AssertionFailure() << at << ": other length";
    for (size_t i = 0; i < full.size(); ++i)
      if (auto r = sameDocument(quick[i], full[i], at + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (quick.is_number_float()) {
    // Bit for bit: -0.0 == 0.0 would hide a lost sign.
    if (std::signbit(quick.get<double>()) != std::signbit(full.get<double>()) || quick != full)
      return ::testing::AssertionFailure() << at << ": " << quick.dump() << " for " << full.dump();
    return ::testing::AssertionSuccess();
  }
  if (quick != full) return ::testing::AssertionFailure() << at << ": " << quick.dump() << " for " << full.dump();
  return ::testing::AssertionSuccess();
}

struct Case {
  const char* name;
  std::string text;
};

std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// Text the quick reader takes: the document must be the one the general
// parser reads, kinds of numbers included.
class FastJsonTaken : public testing::TestWithParam<Case> {};

TEST_P(FastJsonTaken, ReadsTheGeneralParsersDocument) {
  const std::optional<json> quick = FastJsonParser::parse(GetParam().text);
  ASSERT_TRUE(quick.has_value()) << GetParam().text;
  EXPECT_TRUE(sameDocument(*quick, json::parse(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(
    FastJson, FastJsonTaken,
    testing::Values(Case{"Scalars", "[true, false, null, \"x\", \"\"]"},
                    Case{"WhitespaceEverywhere", " \t\r\n{ \"a\" :\n[ 1 ,\t2 ] , \"b\" : { } , \"c\" : [ ] }\r\n "},
                    Case{"NestedTemplates", R"({"templates": {"Coin": {"name": "Coin", "components": [{"type": "Spin",
            "speed": 90.5, "axis": [0, 1, 0]}], "children": [{"template": "Glow", "active": false}]}}})"},
                    Case{"WholeNumbersSignedAndUnsigned", "[0, -0, 7, -7, 9223372036854775807, -9223372036854775808, "
                                                          "18446744073709551615]"},
                    // Beyond 64 bits a whole number is a double, as the general parser makes it.
                    Case{"WholeNumbersBeyond64Bits", "[18446744073709551616, -9223372036854775809, 1e2, 1E+2, 5e-1]"},
                    Case{"Fractions",
                         "[0.1, -0.0, 0.30000000000000004, 1.7976931348623157e308, 2.2250738585072014e-308, "
                         "123456789.123456789, 1.0]"},
                    Case{"Escapes", R"(["a\"b", "back\\slash", "\/", "\b\f\n\r\t", "tail\n"])"},
                    Case{"Utf8",
                         "[\"Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t\", \"\xc3\xa9\", \"\xe2\x82\xac\", \"\xf0\x9f\x8e\xae\", "
                         "\"\xf4\x8f\xbf\xbf\", \"\xed\x9f\xbf\"]"},
                    // The general parser keeps a key's last value.
                    Case{"RepeatedKey", R"({"a": 1, "b": 2, "a": [3]})"}, Case{"AloneAtTheTop", "42"}),
    caseName);

// Text the quick reader gives up on: a fault (the general parser names it),
// or a form only the general parser reads. Either way the caller's document
// and message are the general parser's.
class FastJsonLeft : public testing::TestWithParam<Case> {};

TEST_P(FastJsonLeft, LeavesItToTheGeneralParser) { EXPECT_FALSE(FastJsonParser::parse(GetParam().text).has_value()); }

INSTANTIATE_TEST_SUITE_P(
    FastJson, FastJsonLeft,
    testing::Values(Case{"Empty", ""}, Case{"OnlySpace", "  \n"}, Case{"TrailingComma", "{\"a\": 1,}"},
                    Case{"TrailingCommaInArray", "[1,]"}, Case{"MissingColon", "{\"a\" 1}"},
                    Case{"UnquotedKey", "{a: 1}"}, Case{"TwoDocuments", "{} {}"}, Case{"Unclosed", "{\"a\": [1,"},
                    Case{"UnclosedString", "[\"abc"}, Case{"WordCutShort", "[tru]"}, Case{"WordRunsOn", "[nulls]"},
                    Case{"LeadingZero", "[01]"}, Case{"LonePlus", "[+1]"}, Case{"BareDot", "[.5]"},
                    Case{"DotWithoutDigits", "[1.]"}, Case{"ExponentWithoutDigits", "[1e]"}, Case{"LoneMinus", "[-]"},
                    Case{"HexNumber", "[0x10]"}, Case{"TooLargeForADouble", "[1e999]"},
                    Case{"ControlCharacterInAString", "[\"a\tb\"]"}, Case{"UnknownEscape", R"(["\q"])"},
                    Case{"UnicodeEscape", R"(["\u00e9"])"}, Case{"ByteOrderMark", "\xef\xbb\xbf{}"},
                    Case{"Comment", "{} // note"}, Case{"StrayContinuationByte", "[\"\x80\"]"},
                    Case{"OverlongSlash", "[\"\xc0\xaf\"]"}, Case{"OverlongThreeBytes", "[\"\xe0\x80\xaf\"]"},
                    Case{"Surrogate", "[\"\xed\xa0\x80\"]"}, Case{"BeyondUnicode", "[\"\xf4\x90\x80\x80\"]"},
                    Case{"CutSequence", "[\"\xe2\x82\"]"},
                    Case{"DeepNesting", std::string(5000, '[') + std::string(5000, ']')}),
    caseName);

// Every content file of the game: read quickly, and read as the general
// parser reads it.
TEST(FastJson, ReadsEveryContentFileAsTheGeneralParser) {
  namespace fs = std::filesystem;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(RUNNER_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<json> quick = FastJsonParser::parse(text.str());
    ASSERT_TRUE(quick.has_value()) << entry.path();
    EXPECT_TRUE(sameDocument(*quick, json::parse(text.str()))) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0u) << "no content under " << RUNNER_CONTENT_DIR;
}

}  // namespace
}  // namespace engine
