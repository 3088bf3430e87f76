#pragma once
// The shared random source. One generator for the whole game so that a seed
// replays a run exactly; the ranges are the ones the game's rules are written in.
#include <cstdint>
#include <optional>

#include "engine/math/vec3.h"

namespace engine {

class RandomSource {
public:
  explicit RandomSource(uint64_t seed = 1) { seedState(seed); }

  // The game seeds the source itself (the element placement uses the time of
  // day). A session started with a fixed seed ignores the game's seed and
  // takes the next stream of its own instead, so a seed and a script always
  // give the same session, and its runs still differ from each other.
  void initState(int64_t seed);
  void fixSeed(uint64_t seed);
  std::optional<uint64_t> fixedSeed() const { return fixed_; }

  uint32_t next();
  // Integers in [a, b); a when the range is empty.
  int range(int a, int b);
  // Floats in [a, b], both ends included.
  float range(float a, float b);
  // In [0, 1], both ends included.
  float value();
  // A point inside the unit sphere, uniformly.
  Vec3 insideUnitSphere();

private:
  void seedState(uint64_t seed);
  uint32_t s_[4] = {};
  std::optional<uint64_t> fixed_;
  uint64_t reseeds_ = 0;
};

// Static facade over the current engine's source.
class Random {
public:
  static void bind(RandomSource* source);
  static RandomSource& current();
  static void initState(int64_t seed) { current().initState(seed); }
  static int range(int a, int b) { return current().range(a, b); }
  static float range(float a, float b) { return current().range(a, b); }
  static float value() { return current().value(); }
  static Vec3 insideUnitSphere() { return current().insideUnitSphere(); }
};

}  // namespace engine
