/*
 * Cuts text at each separator without copying; empty text gives one empty piece, so the result is
 * never empty.
 */
#include "game/progress/RecordFields.h"

std::vector<std::string_view> RecordFields::split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}
