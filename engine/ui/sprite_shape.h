#pragma once
// One layer of a procedural sprite, in the sprite's unit box (see
// sprite_library.h for the content that describes it).
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/ui/color.h"

namespace engine {

enum class SpriteShapeKind { Rect, Circle, Ring, Star, Triangle, Polygon, Line, Text };

struct SpriteShape {
  SpriteShapeKind kind = SpriteShapeKind::Rect;
  Color color = Color::white();
  // Rect: min and max corners; Triangle: three corners; Polygon: its corners
  // (convex); Line: its two ends.
  std::vector<Vec2> points;
  Vec2 center{0.5f, 0.5f};  // Circle, Ring, Star, Text
  float radius = 0.0f;      // Circle, Ring, Star (outer); Rect: corner rounding
  float inner = 0.5f;       // Star: inner radius as a fraction of the outer one
  int count = 5;            // Star: points
  float rotation = 0.0f;    // Star: degrees, clockwise
  // Ring and Line: the stroke's width. Rect, Circle, Star, Triangle, Polygon:
  // 0 fills the shape, more draws its outline that wide.
  float width = 0.0f;
  std::string text;   // Text: UTF-8
  float size = 0.5f;  // Text: glyph height
  bool bold = false;  // Text
};

}  // namespace engine
