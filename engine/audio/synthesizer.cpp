#include "engine/audio/internal/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Wave = ClipRecipe::Wave;
constexpr double kRate = AudioClip::kSampleRate;

// splitmix64: small, fast and the same everywhere.
class Noise {
public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  float next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0);  // [-1, 1)
  }

private:
  uint64_t state_;
};

// One oscillator over one stretch of samples: a phase from 0 to 1 that turns
// at the current frequency, so sweeps stay continuous.
class Oscillator {
public:
  Oscillator(Wave wave, double duty, uint64_t seed) : wave_(wave), duty_(duty), noise_(seed), held_(noise_.next()) {}

  float next(double freq) {
    const float v = value(freq);
    phase_ += freq / kRate;
    if (phase_ >= 1) {
      phase_ -= std::floor(phase_);
      wrapped_ = true;
    }
    return v;
  }

private:
  float value(double freq) {
    const double p = phase_;
    switch (wave_) {
      case Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
      case Wave::Square: return p < duty_ ? 1.0f : -1.0f;
      case Wave::Triangle: return static_cast<float>(1 - 4 * std::abs(p - 0.5));
      case Wave::Saw: return static_cast<float>(2 * p - 1);
      case Wave::Noise:
        // Without a rate, a fresh value every sample (hiss); with one, each
        // value is held for a period, which lowers the noise's pitch.
        if (freq <= 0 || wrapped_) {
          held_ = noise_.next();
          wrapped_ = false;
        }
        return held_;
    }
    return 0;
  }

  Wave wave_;
  double duty_;
  Noise noise_;
  float held_;
  double phase_ = 0;
  bool wrapped_ = false;
};

double sweepFrequency(const ClipRecipe::Layer& l, double t) {
  if (l.freqEnd == l.freq || l.seconds <= 0) return l.freq;
  const double k = std::clamp(t / l.seconds, 0.0, 1.0);
  if (l.sweep == ClipRecipe::Sweep::Exponential) return l.freq * std::pow(l.freqEnd / l.freq, k);
  return l.freq + (l.freqEnd - l.freq) * k;
}

size_t sampleAt(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

uint64_t mixSeed(uint64_t seed, uint64_t part) { return seed ^ (0xD1B54A32D192ED03ull * (part + 1)); }

void addLayer(std::vector<float>& out, const ClipRecipe::Layer& l, uint64_t seed) {
  const size_t first = std::min(sampleAt(l.start), out.size());
  const size_t count = std::min(sampleAt(l.seconds), out.size() - first);
  const double length = static_cast<double>(count) / kRate;
  Oscillator osc(l.wave, l.duty, seed);
  const bool steady = l.freqEnd == l.freq;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = steady ? l.freq : sweepFrequency(l, t);
    const double level = l.volume * Synthesizer::envelopeLevel(l.envelope, t, length);
    out[first + i] += static_cast<float>(level * osc.next(f));
  }
}

void addNote(std::vector<float>& out, const ClipRecipe::Melody& m, double freq, size_t first, size_t count,
             uint64_t seed) {
  const double length = static_cast<double>(count) / kRate;
  Oscillator osc(m.wave, m.duty, seed);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[first + i] += static_cast<float>(m.volume * Synthesizer::envelopeLevel(m.envelope, t, length) * osc.next(freq));
  }
}

void addMelody(std::vector<float>& out, const ClipRecipe::Melody& m, uint64_t seed) {
  // Note edges come from the running beat count, so long melodies do not
  // drift from the tempo by rounding each note on its own.
  double beats = 0;
  for (size_t n = 0; n < m.notes.size(); ++n) {
    const ClipRecipe::Note& note = m.notes[n];
    const size_t first = std::min(sampleAt(m.start + beats * m.secondsPerBeat()), out.size());
    beats += note.beats;
    const size_t last = std::min(sampleAt(m.start + beats * m.secondsPerBeat()), out.size());
    if (note.freq > 0 && last > first) addNote(out, m, note.freq, first, last - first, mixSeed(seed, n));
  }
}

}  // namespace

double Synthesizer::envelopeLevel(const ClipRecipe::Envelope& e, double t, double length) {
  double a = e.attack, d = e.decay, r = e.release;
  const double total = a + d + r;
  if (total > length && total > 0) {
    const double k = length / total;
    a *= k;
    d *= k;
    r *= k;
  }
  double level = e.sustain;
  if (t < a) level = t / a;
  else if (t < a + d) level = 1 - (1 - e.sustain) * (t - a) / d;
  if (r > 0 && t > length - r) level *= std::max(0.0, (length - t) / r);
  return level;
}

AudioClip Synthesizer::render(const ClipRecipe& recipe) {
  std::vector<float> out(sampleAt(recipe.seconds), 0.0f);
  uint64_t part = 0;
  for (const auto& layer : recipe.layers) addLayer(out, layer, mixSeed(recipe.seed, part++));
  for (const auto& melody : recipe.melodies) addMelody(out, melody, mixSeed(recipe.seed, 1000 * ++part));
  const float gain = static_cast<float>(recipe.volume);
  for (float& s : out) s = std::clamp(s * gain, -1.0f, 1.0f);
  return AudioClip(recipe.name, out);
}

}  // namespace engine
