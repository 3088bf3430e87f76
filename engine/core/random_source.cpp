#include "engine/core/random_source.h"

#include <cmath>

namespace engine {

namespace {

uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomSource* bound = nullptr;

}  // namespace

void RandomSource::seedState(uint64_t seed) {
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    const uint64_t v = splitMix(x);
    s_[i] = static_cast<uint32_t>(v);
    s_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

void RandomSource::initState(int64_t seed) {
  // With a fixed seed, each reseeding moves on to the next stream of that
  // seed: runs after the first differ from it, and the whole session still
  // replays exactly.
  if (fixed_) {
    seedState(*fixed_ + 0x9E3779B97F4A7C15ull * ++reseeds_);
    return;
  }
  seedState(static_cast<uint64_t>(seed));
}

void RandomSource::fixSeed(uint64_t seed) {
  fixed_ = seed;
  reseeds_ = 0;
  seedState(seed);
}

// xoshiro128**: small, fast and the same on every platform, unlike the
// standard library's distributions.
uint32_t RandomSource::next() {
  const uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int RandomSource::range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  const uint64_t pick = (static_cast<uint64_t>(next()) * span) >> 32;
  return static_cast<int>(a + static_cast<int64_t>(pick));
}

float RandomSource::value() {
  // 24 bits spread over [0, 1] so that 1 itself can come out.
  return static_cast<float>(next() >> 8) * (1.0f / 16777215.0f);
}

// Not a + (b - a) * t: rounding in (b - a) can land one step past b (for
// [-1, 0.7] the top draw gives 0.70000005) and then never on b itself.
// std::lerp is exact at both ends and monotonic, so every draw stays inside.
float RandomSource::range(float a, float b) { return std::lerp(a, b, value()); }

Vec3 RandomSource::insideUnitSphere() {
  for (;;) {
    const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

void Random::bind(RandomSource* source) { bound = source; }

RandomSource& Random::current() {
  static RandomSource fallback;
  return bound ? *bound : fallback;
}

}  // namespace engine
