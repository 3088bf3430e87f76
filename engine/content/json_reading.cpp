#include "engine/content/json_reading.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"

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

json JsonReading::parseText(std::string_view text, const std::string& shownName) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Name the line and column: the byte offset alone helps nobody.
    const size_t at = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string why = e.what();
    if (auto p = why.find("syntax error"); p != std::string::npos) why = why.substr(p);
    throw ContentError(shownName, "line " + std::to_string(line) + ", column " + std::to_string(column),
                       "not valid JSON (" + why + ")");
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
