#pragma once
// A quick reader for the JSON the content is written in. Reading the content
// is most of the time the game takes to start, and the general parser reads
// a character at a time through several layers; this one walks the text once
// and builds the same document.
//
// It takes on trust only what it knows it reads as the general parser does,
// and gives up on anything else: a syntax fault, a number out of range, a
// \u escape, a byte-order mark, very deep nesting. The caller then hands the
// text to the general parser, which reads it or names the fault, so a
// document is always the general parser's and so is every message.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class FastJsonParser {
public:
  // The document in `text`, or nothing where this reader gives up.
  static std::optional<nlohmann::json> parse(std::string_view text);

private:
  explicit FastJsonParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool value(nlohmann::json& out, int depth);
  bool object(nlohmann::json& out, int depth);
  bool array(nlohmann::json& out, int depth);
  bool string(std::string& out);
  bool number(nlohmann::json& out);
  bool word(std::string_view w);
  // Steps over one well-formed UTF-8 sequence that starts at a byte above 0x7f.
  bool multiByte();
  void skipSpace();
  bool take(char c);

  const char* at_;
  const char* end_;
};

}  // namespace engine
