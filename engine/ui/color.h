#pragma once
// A colour of the user interface: red, green, blue and opacity, each 0..1.
// Content writes it as a record ({"r": 1, "g": 0.8, "b": 0, "a": 1}); the
// console reaches its channels as `Label.color.r`.
#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBBAA.
  static constexpr Color hex(uint32_t rgba) {
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
  }

  // Packed as ImGui and the pixel read-back lay it out: R in the low byte.
  uint32_t packed() const {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
  }

  friend constexpr bool operator==(Color, Color) = default;
};

// A tint: channel by channel, as a button tints its image.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

}  // namespace engine
