#include "engine/content/json_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/content/content_error.h"

namespace engine {
namespace {

struct SyntaxCase {
  const char* name;
  const char* text;
  const char* place;
  const char* says;  // how the message begins
};

constexpr const char* kSyntax = "not valid JSON (syntax error";
// A number no double holds is a content fault like a syntax error: one
// message with its place, never an exception the program does not expect.
constexpr const char* kRange = "a number a double can hold (";

class JsonReadingFault : public testing::TestWithParam<SyntaxCase> {};

// Every reader's message points at the place of the fault, counted the way an
// editor shows it: lines from 1, and the first character of a line is column 1.
TEST_P(JsonReadingFault, NamesTheLineAndColumnOfTheFault) {
  const SyntaxCase& c = GetParam();
  try {
    JsonReading::parseText(c.text, "shown.json");
    FAIL() << "parsed " << c.text;
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "shown.json");
    EXPECT_EQ(e.place(), c.place);
    EXPECT_EQ(e.expected().rfind(c.says, 0), 0u) << e.expected();
  }
}

INSTANTIATE_TEST_SUITE_P(
    JsonReading, JsonReadingFault,
    testing::Values(SyntaxCase{"Empty", "", "line 1, column 1", kSyntax},
                    SyntaxCase{"FirstLine", "{\"a\": 1,}", "line 1, column 9", kSyntax},
                    SyntaxCase{"LaterLine", "{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7", kSyntax},
                    SyntaxCase{"StartOfALine", "{\"a\": 1,\n}", "line 2, column 1", kSyntax},
                    SyntaxCase{"EndsEarly", "{\n\"a\": [1,\n", "line 3, column 1", kSyntax},
                    // The place of a number out of range is its last character.
                    SyntaxCase{"NumberAlone", "1e999", "line 1, column 5", kRange},
                    SyntaxCase{"NegativeNumber", "[-1e999]", "line 1, column 7", kRange},
                    SyntaxCase{"NumberInAnObject", "{\n  \"speed\": 2e400\n}", "line 2, column 16", kRange}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers at a double's lower edge read as the general parser reads them
// (to zero, or to the subnormal they name), whichever reader takes them.
TEST(JsonReading, NumbersAtTheLowerEdgeOfADoubleReadAsTheGeneralParserReadsThem) {
  for (const char* text : {"[1e-400]", "[-1e-400]", "[4.9e-324]", "[2.5e-320]", "[2.2250738585072011e-308]"}) {
    const nlohmann::json read = JsonReading::parseText(text, "edge.json");
    const nlohmann::json general = nlohmann::json::parse(text);
    ASSERT_TRUE(read[0].is_number_float()) << text;
    EXPECT_EQ(read[0].get<double>(), general[0].get<double>()) << text;
    EXPECT_EQ(std::signbit(read[0].get<double>()), std::signbit(general[0].get<double>())) << text;
  }
}

TEST(JsonReading, AFileThatCannotBeOpenedNamesTheShownFile) {
  try {
    JsonReading::parseFile("/nonexistent/dir/file.json", "sprites/file.json");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "sprites/file.json");
    EXPECT_EQ(e.place(), "");
    EXPECT_EQ(e.expected(), "the file cannot be read");
  }
  try {
    JsonReading::readText("/nonexistent/dir/file.json", "file.json", "a readable file");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.expected(), "a readable file");
  }
}

TEST(JsonReading, DescribesEachKindWithTheCallersWordForABoolean) {
  EXPECT_EQ(JsonReading::describe(nlohmann::json(nullptr)), "null");
  EXPECT_EQ(JsonReading::describe(nlohmann::json(true)), "true or false");
  EXPECT_EQ(JsonReading::describe(nlohmann::json(false), "a boolean"), "a boolean");
  EXPECT_EQ(JsonReading::describe(nlohmann::json("x")), "a string");
  EXPECT_EQ(JsonReading::describe(nlohmann::json::array()), "an array");
  EXPECT_EQ(JsonReading::describe(nlohmann::json::object()), "an object");
  EXPECT_EQ(JsonReading::describe(nlohmann::json(-3)), "a number");
  EXPECT_EQ(JsonReading::describe(nlohmann::json(2.5)), "a number");
}

TEST(JsonReading, NumbersReadAsAPersonWritesThem) {
  EXPECT_EQ(JsonReading::numberText(60), "60");
  EXPECT_EQ(JsonReading::numberText(0.25), "0.25");
  EXPECT_EQ(JsonReading::numberText(22050), "22050");
  EXPECT_EQ(JsonReading::numberText(1.0 / 3.0), "0.333333");
}

}  // namespace
}  // namespace engine
