#pragma once
// How to make one clip: tone and noise layers and short melodies, mixed. The
// JSON form is described in engine/audio/clip_library.h; RecipeReader fills
// this from it and Synthesizer turns it into samples.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ClipRecipe {
  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  enum class Sweep { Linear, Exponential };

  // Attack, decay and release in seconds; sustain is a level from 0 to 1.
  // The default only takes the click off the start and end of a sound.
  struct Envelope {
    double attack = 0.002;
    double decay = 0;
    double sustain = 1;
    double release = 0.002;
  };

  struct Layer {
    Wave wave = Wave::Sine;
    // Hz; for noise, how often a fresh random value is drawn (0: every sample).
    double freq = 0;
    double freqEnd = 0;  // the sweep's last frequency; equal to freq for a steady tone
    Sweep sweep = Sweep::Linear;
    double volume = 1;
    double duty = 0.5;  // square waves: the part of a period spent high
    double start = 0;   // seconds into the clip
    double seconds = 0;
    Envelope envelope;
  };

  struct Note {
    double freq = 0;  // Hz; 0 is a rest
    double beats = 1;
  };

  struct Melody {
    Wave wave = Wave::Square;
    double tempo = 120;  // beats per minute
    double volume = 1;
    double duty = 0.5;
    double start = 0;
    Envelope envelope;  // applied to every note
    std::vector<Note> notes;

    double secondsPerBeat() const { return 60.0 / tempo; }
    // From the melody's start to the end of its last note or rest.
    double seconds() const;
  };

  std::string name;
  double seconds = 0;
  double volume = 1;
  uint64_t seed = 0;  // noise
  std::vector<Layer> layers;
  std::vector<Melody> melodies;
};

}  // namespace engine
