#pragma once
// Writes a template file's JSON the way a person would lay it out: what fits
// on a line stays on one line ({"name": "CP_01", "position": [0, 0, 0]}),
// longer objects and arrays open up, one member a line. The same JSON always
// gives the same text, so the generated files diff well.
#include <string>

#include "object_json.h"

namespace track_builder {

class TemplateWriter {
public:
  static constexpr size_t kLineWidth = 118;

  static std::string write(const Json& document);

private:
  static void writeValue(const Json& v, size_t indent, std::string& out);
  static std::string inlineText(const Json& v);
};

}  // namespace track_builder
