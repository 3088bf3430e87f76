#include "engine/content/internal/fast_json_parser.h"

#include <charconv>
#include <cstdint>

#include "engine/core/float_chars.h"

namespace engine {

using nlohmann::json;

namespace {

// Deeper than any content file; the general parser takes what lies beyond.
constexpr int kMaxDepth = 200;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool inRange(const char* p, const char* end, unsigned char low, unsigned char high) {
  if (p >= end) return false;
  const auto b = static_cast<unsigned char>(*p);
  return b >= low && b <= high;
}

}  // namespace

std::optional<json> FastJsonParser::parse(std::string_view text) {
  FastJsonParser reader(text);
  json out;
  reader.skipSpace();
  if (!reader.value(out, 0)) return std::nullopt;
  reader.skipSpace();
  if (reader.at_ != reader.end_) return std::nullopt;
  return out;
}

void FastJsonParser::skipSpace() {
  while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
}

bool FastJsonParser::take(char c) {
  skipSpace();
  if (at_ == end_ || *at_ != c) return false;
  ++at_;
  return true;
}

bool FastJsonParser::value(json& out, int depth) {
  if (at_ == end_ || depth > kMaxDepth) return false;
  switch (*at_) {
    case '{': return object(out, depth + 1);
    case '[': return array(out, depth + 1);
    case '"': {
      std::string s;
      if (!string(s)) return false;
      out = std::move(s);
      return true;
    }
    case 't': out = true; return word("true");
    case 'f': out = false; return word("false");
    case 'n': out = nullptr; return word("null");
    default: return number(out);
  }
}

bool FastJsonParser::word(std::string_view w) {
  if (static_cast<size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
  at_ += w.size();
  return true;
}

bool FastJsonParser::object(json& out, int depth) {
  ++at_;  // '{'
  out = json::object();
  auto& members = out.get_ref<json::object_t&>();
  if (take('}')) return true;
  std::string key;
  do {
    skipSpace();
    if (at_ == end_ || *at_ != '"' || !string(key) || !take(':')) return false;
    skipSpace();
    // A key met twice keeps its last value, as with the general parser.
    if (!value(members[std::move(key)], depth)) return false;
    key.clear();
  } while (take(','));
  return take('}');
}

bool FastJsonParser::array(json& out, int depth) {
  ++at_;  // '['
  out = json::array();
  auto& elements = out.get_ref<json::array_t&>();
  if (take(']')) return true;
  do {
    skipSpace();
    if (!value(elements.emplace_back(), depth)) return false;
  } while (take(','));
  return take(']');
}

bool FastJsonParser::string(std::string& out) {
  ++at_;  // '"'
  const char* run = at_;
  while (at_ < end_) {
    const auto c = static_cast<unsigned char>(*at_);
    if (c == '"') {
      out.append(run, at_);
      ++at_;
      return true;
    }
    if (c < 0x20) return false;  // a raw control character
    if (c >= 0x80) {
      if (!multiByte()) return false;
      continue;
    }
    if (c != '\\') {
      ++at_;
      continue;
    }
    out.append(run, at_);
    if (++at_ == end_) return false;
    switch (*at_) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: return false;  // \u and anything else: the general parser's
    }
    run = ++at_;
  }
  return false;
}

// The well-formed sequences of the Unicode standard (its table 3-7): no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool FastJsonParser::multiByte() {
  const auto lead = static_cast<unsigned char>(*at_);
  const char* p = at_ + 1;
  unsigned char low = 0x80, high = 0xbf;
  int rest = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    rest = 1;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    rest = 2;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    rest = 3;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return false;
  }
  if (!inRange(p++, end_, low, high)) return false;
  for (int i = 1; i < rest; ++i)
    if (!inRange(p++, end_, 0x80, 0xbf)) return false;
  at_ = p;
  return true;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, kept as the general parser
// keeps it: a whole number as a signed or unsigned 64-bit integer where it
// fits, anything else as a double.
bool FastJsonParser::number(json& out) {
  const char* first = at_;
  const char* p = at_;
  const bool negative = p < end_ && *p == '-';
  if (negative) ++p;
  if (p == end_ || !isDigit(*p)) return false;
  if (*p++ != '0')
    while (p < end_ && isDigit(*p)) ++p;
  bool whole = true;
  if (p < end_ && *p == '.') {
    whole = false;
    if (++p == end_ || !isDigit(*p)) return false;
    while (p < end_ && isDigit(*p)) ++p;
  }
  if (p < end_ && (*p == 'e' || *p == 'E')) {
    whole = false;
    if (++p < end_ && (*p == '+' || *p == '-')) ++p;
    if (p == end_ || !isDigit(*p)) return false;
    while (p < end_ && isDigit(*p)) ++p;
  }
  at_ = p;
  if (whole && negative) {
    int64_t n = 0;
    if (auto r = std::from_chars(first, p, n); r.ec == std::errc() && r.ptr == p) {
      out = n;
      return true;
    }
  } else if (whole) {
    uint64_t n = 0;
    if (auto r = std::from_chars(first, p, n); r.ec == std::errc() && r.ptr == p) {
      out = n;
      return true;
    }
  }
  // A fraction, an exponent or a whole number too large for 64 bits. One too
  // large or too small for a double is the general parser's to judge.
  double d = 0;
  const auto r = FloatChars::fromChars(first, p, d);
  if (r.ec != std::errc() || r.ptr != p) return false;
  out = d;
  return true;
}

}  // namespace engine
