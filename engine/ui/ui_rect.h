#pragma once
// A rectangle on the screen in pixels, y up (as the pointer reports
// positions): xMin/yMin is its lower left corner.
#include "engine/math/vec2.h"

namespace engine {

struct UiRect {
  float xMin = 0.0f;
  float yMin = 0.0f;
  float xMax = 0.0f;
  float yMax = 0.0f;

  static constexpr UiRect fromMinSize(Vec2 min, Vec2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }

  constexpr float width() const { return xMax - xMin; }
  constexpr float height() const { return yMax - yMin; }
  constexpr Vec2 min() const { return {xMin, yMin}; }
  constexpr Vec2 size() const { return {width(), height()}; }
  constexpr Vec2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  // Edges included on the low side only, so two rects that share an edge
  // never both hold a point on it.
  constexpr bool contains(Vec2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }

  friend constexpr bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
