#pragma once
// Turns a recipe into samples. The same recipe always gives the same samples:
// noise comes from the recipe's seed, never from the shared random source or
// the clock, so a headless run sounds (and measures) the same every time.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/internal/clip_recipe.h"

namespace engine {

class Synthesizer {
public:
  // Raised whenever what render() makes of a recipe changes, so that clips
  // kept from an earlier build (clip_cache.h) are made again.
  static constexpr uint32_t kVersion = 1;

  static AudioClip render(const ClipRecipe& recipe);
  // The clips of all the recipes, in their order, made on `threads` threads
  // at once (the caller's among them): the samples are the same, to the bit,
  // whatever the number.
  static std::vector<AudioClip> renderAll(const std::vector<ClipRecipe>& recipes, unsigned threads);

  // The envelope's level `t` seconds into a sound `length` seconds long. When
  // attack, decay and release do not fit they are shortened in proportion, so
  // a short note of a fast melody still rises and falls.
  static double envelopeLevel(const ClipRecipe::Envelope& e, double t, double length);
};

}  // namespace engine
