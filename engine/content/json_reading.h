#pragma once
// The small pieces every reader of the game's JSON files needs: the file's
// text, the parsed document with the line and column of a syntax error, the
// kind of a value for a message, and a number as a message shows it. Readers
// in other modules include this only from their sources.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReading {
public:
  // The whole file as it is on disk. Throws ContentError(shownName, "",
  // unreadable) when it cannot be opened.
  static std::string readText(const std::filesystem::path& path, const std::string& shownName,
                              const std::string& unreadable = "the file cannot be read");

  // The document in the text; a syntax error throws ContentError naming
  // shownName and "line L, column C", expecting "not valid JSON (syntax error ...)".
  static nlohmann::json parseText(std::string_view text, const std::string& shownName);

  // readText, then parseText.
  static nlohmann::json parseFile(const std::filesystem::path& path, const std::string& shownName);

  // "null", "a string", "an array", "an object", "a number", and for a
  // boolean the words the caller's messages use.
  static std::string describe(const nlohmann::json& value, std::string_view boolean = "true or false");

  // A number as a message shows it: six significant digits, no trailing zeros.
  static std::string numberText(double v);
};

}  // namespace engine
