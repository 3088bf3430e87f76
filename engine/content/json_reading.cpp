#include "engine/content/json_reading.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"
#include "engine/content/internal/fast_json_parser.h"

namespace engine {

using nlohmann::json;

std::string JsonReading::readText(const std::filesystem::path& path, const std::string& shownName,
                                  const std::string& unreadable) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(shownName, "", unreadable);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// "line L, column C" of the byte just before `byte` (1-based, as the parser counts).
std::string placeOf(std::string_view text, size_t byte) {
  const size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Reads a document only to learn where the parser gave up: a number out of
// range is reported without a place, and the content author needs one.
class FaultLocator : public json::json_sax_t {
public:
  size_t byte = 0;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    byte = position;
    return false;
  }
};

}  // namespace

json JsonReading::parseText(std::string_view text, const std::string& shownName) {
  if (std::optional<json> quick = FastJsonParser::parse(text)) return std::move(*quick);
  // What the quick reader leaves: a fault, or a form it does not take on trust.
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Name the line and column: the byte offset alone helps nobody.
    std::string why = e.what();
    if (auto p = why.find("syntax error"); p != std::string::npos) why = why.substr(p);
    throw ContentError(shownName, placeOf(text, e.byte), "not valid JSON (" + why + ")");
  } catch (const json::exception& e) {
    // 1e999 and the like: a number no double holds.
    FaultLocator locator;
    json::sax_parse(text, &locator);
    std::string why = e.what();
    if (auto p = why.find("] "); p != std::string::npos) why = why.substr(p + 2);
    throw ContentError(shownName, placeOf(text, locator.byte), "a number a double can hold (" + why + ")");
  }
}

json JsonReading::parseFile(const std::filesystem::path& path, const std::string& shownName) {
  return parseText(readText(path, shownName), shownName);
}

std::string JsonReading::describe(const json& value, std::string_view boolean) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return std::string(boolean);
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "a number";
  }
}

std::string JsonReading::numberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace engine
