#pragma once
// The stored records are pieces of text joined by a separator ('*' between
// fields, ':' inside one); this is how they are cut apart again.
#include <string_view>
#include <vector>

class RecordFields {
public:
  // Every separator splits, so "1**2" has an empty middle piece; the pieces
  // point into `text`.
  static std::vector<std::string_view> split(std::string_view text, char separator);
};
