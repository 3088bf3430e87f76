/*
 * Scatters props beside the path from a random sequence seeded by a text, so equal inputs give an
 * equal layout. Every draw advances one shared state. A spot refused by the caller's check
 * therefore shifts what is placed after it, and a second scatter call continues the sequence.
 */
#include "scenery_scatter.h"

#include <algorithm>
#include <cmath>

namespace track_builder {

SceneryScatter::SceneryScatter(const EnvironmentLook& look, const std::string& seedText) : look_(look) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a of the piece's name
  for (unsigned char c : seedText) h = (h ^ c) * 1099511628211ull;
  state_ = h;
}

uint64_t SceneryScatter::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float SceneryScatter::uniform(float lo, float hi) {
  const double u = static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
  return lo + static_cast<float>(u) * (hi - lo);
}

float SceneryScatter::radius(const std::vector<PropPart>& parts) {
  float r = 0.0f;
  for (const PropPart& p : parts)
    r = std::max(r, std::hypot(p.position.x, p.position.z) + std::max(p.scale.x, p.scale.z) / 2);
  return r;
}

std::vector<PlacedProp> SceneryScatter::scatter(float x0, float x1, float density, const Allowed& allowed) {
  std::vector<PlacedProp> out;
  for (const SceneryBand& band : look_.scenery) {
    // 4 per hundred at density 0.5 over 250 units gives 5 props, one per 50; a count of zero skips
    // the loop and its divisions.
    const int count = static_cast<int>(std::lround(band.perHundred * density * (x1 - x0) / 100.0f));
    for (int i = 0; i < count; ++i) {
      // Spread along the piece: one prop per stretch, placed at random in
      // it, on alternate sides; a few tries to find a free spot.
      const float a = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(count);
      const float b = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(count);
      const std::string& kind = band.kinds[next() % band.kinds.size()];
      const float r = radius(look_.props.at(kind));
      // Three times in four an even i goes to +z and an odd one to -z; otherwise they swap.
      const float sign = (i % 2 == 0) == (next() % 4 != 0) ? 1.0f : -1.0f;
      for (int attempt = 0; attempt < 6; ++attempt) {
        const float x = uniform(a, b);
        // Keeps the prop's whole radius at least 30 from z = 0: with r = 12, a draw of 35 becomes
        // 42.
        const float side = sign * std::max(uniform(band.nearest, band.farthest), 30.0f + r);
        if (!allowed(x, side, r)) continue;
        out.push_back({kind, x, side, std::floor(uniform(0.0f, 360.0f)), r});
        break;
      }
    }
  }
  return out;
}

}  // namespace track_builder
