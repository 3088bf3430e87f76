/*
 * Lays out a value by recursion: writeValue takes the one-line form from inlineText and, where
 * that is too wide, opens the value and calls itself for each member, two columns deeper.
 */
#include "template_writer.h"

namespace track_builder {

std::string TemplateWriter::inlineText(const Json& v) {
  if (v.is_object()) {
    std::string s = "{";
    bool first = true;
    for (const auto& [key, value] : v.items()) {
      s += (first ? "" : ", ") + Json(key).dump() + ": " + inlineText(value);
      first = false;
    }
    return s + "}";
  }
  if (v.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + inlineText(v[i]);
    return s + "]";
  }
  return v.dump();
}

void TemplateWriter::writeValue(const Json& v, size_t indent, std::string& out) {
  const std::string line = inlineText(v);
  // Scalars and empty containers stay whole at any length. The width counts the indent and the
  // value's own text, not a key before it: at indent 4, 114 characters fit and 115 open up.
  if (!v.is_structured() || v.empty() || indent + line.size() <= kLineWidth) {
    out += line;
    return;
  }
  const std::string pad(indent + 2, ' ');
  if (v.is_object()) {
    out += "{\n";
    size_t i = 0;
    for (const auto& [key, value] : v.items()) {
      out += pad + Json(key).dump() + ": ";
      writeValue(value, indent + 2, out);
      // i is raised before the test, so the last member gets no comma.
      out += ++i < v.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "}";
  } else {
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      out += pad;
      writeValue(v[i], indent + 2, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "]";
  }
}

std::string TemplateWriter::write(const Json& document) {
  std::string out;
  writeValue(document, 0, out);
  return out + "\n";
}

}  // namespace track_builder
