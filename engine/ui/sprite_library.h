#pragma once
// The game's icons, drawn from shapes rather than pictures, so that they stay
// sharp at any size and a designer edits them as text.
//
// Every content/sprites/*.json holds sprites by name (names are unique across
// the files):
//
//   {"sprites": {
//     "Coin": {"aspect": 1, "layers": [
//       {"shape": "circle", "center": [0.5, 0.5], "radius": 0.48, "color": "#E8A317"},
//       {"shape": "ring", "center": [0.5, 0.5], "radius": 0.38, "width": 0.06, "color": "#FFD95A"},
//       {"shape": "text", "text": "$", "center": [0.5, 0.52], "size": 0.5, "bold": true, "color": "#A86A00"}
//     ]}
//   }}
//
// A sprite has "layers" (a non-empty array, drawn first to last) and may
// give "aspect", its width over its height (a positive number, 1 if absent).
// Points are [x, y] in the sprite's unit box: (0, 0) is its upper left
// corner, (1, 1) its lower right one, as in a drawing program. Lengths
// (radius, width, size) are fractions of the box's shorter side. Every layer
// has "shape" and "color" ("#RRGGBB" or "#RRGGBBAA"), and the keys of its
// shape, no others:
//
//   rect      "min", "max" (points); "radius" (corner rounding), "width"
//   circle    "center", "radius" (> 0); "width"
//   ring      "center", "radius" (> 0), "width" (> 0)
//   star      "center", "radius" (> 0); "inner" (inner radius over outer,
//             0..1, 0.5), "tips" (3 to 64, 5), "rotation" (degrees, 0: a tip
//             points up), "width"
//   triangle  "points" (three points); "width"
//   polygon   "points" (three or more corners of a convex polygon); "width"
//   line      "from", "to" (points), "width" (> 0)
//   text      "text" (non-empty UTF-8), "center"; "size" (> 0, 0.5), "bold"
//
// "width", where a filled shape takes it, is 0 to fill the shape and more to
// draw its outline that wide. A fault is a ContentError naming the file, the
// JSON-pointer place inside it and what was expected there.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

class SpriteLibrary {
public:
  // Reads every sprites/*.json under the content folder, in name order; a
  // folder without sprites gives an empty library. Throws ContentError.
  void loadContent(const std::filesystem::path& contentDir);
  // One document; `file` names it in messages. Throws ContentError.
  void loadText(std::string_view json, const std::string& file);

  const Sprite* find(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return sprites_.size(); }

private:
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
