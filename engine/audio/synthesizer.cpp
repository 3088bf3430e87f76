#include "engine/audio/internal/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <mutex>
#include <numbers>
#include <vector>

#include "engine/content/work_sharing.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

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

// One sound of a clip, made on its own: a layer, or one note of a melody.
// It depends on nothing but its recipe, so the parts of every clip may be
// made on any thread; added to the clip in the recipe's order they give, to
// the bit, what adding each into the mix as it is made gives.
struct Part {
  size_t clip;                       // the index of its recipe
  const ClipRecipe::Layer* layer;    // a layer, or else
  const ClipRecipe::Melody* melody;  // the melody of a note
  double freq;                       // the note's
  size_t first;                      // its first sample in the clip
  size_t count;                      // and how many it adds to
  uint64_t seed;
};

void addLayerPart(std::vector<Part>& parts, size_t clip, size_t clipSamples, const ClipRecipe::Layer& l,
                  uint64_t seed) {
  const size_t first = std::min(sampleAt(l.start), clipSamples);
  const size_t count = std::min(sampleAt(l.seconds), clipSamples - first);
  parts.push_back(Part{clip, &l, nullptr, 0, first, count, seed});
}

void addMelodyParts(std::vector<Part>& parts, size_t clip, size_t clipSamples, const ClipRecipe::Melody& m,
                    uint64_t seed) {
  // Note edges come from the running beat count, so long melodies do not
  // drift from the tempo by rounding each note on its own.
  double beats = 0;
  for (size_t n = 0; n < m.notes.size(); ++n) {
    const ClipRecipe::Note& note = m.notes[n];
    const size_t first = std::min(sampleAt(m.start + beats * m.secondsPerBeat()), clipSamples);
    beats += note.beats;
    const size_t last = std::min(sampleAt(m.start + beats * m.secondsPerBeat()), clipSamples);
    if (note.freq > 0 && last > first)
      parts.push_back(Part{clip, nullptr, &m, note.freq, first, last - first, mixSeed(seed, n)});
  }
}

// The envelope's attack, decay and release as a sound `length` seconds long
// plays them.
ClipRecipe::Envelope fitted(const ClipRecipe::Envelope& e, double length) {
  ClipRecipe::Envelope f = e;
  const double total = e.attack + e.decay + e.release;
  if (total > length && total > 0) {
    const double k = length / total;
    f.attack *= k;
    f.decay *= k;
    f.release *= k;
  }
  return f;
}

// The level of a fitted envelope.
double levelOf(const ClipRecipe::Envelope& f, double t, double length) {
  const double a = f.attack, d = f.decay, r = f.release;
  double level = f.sustain;
  if (t < a) level = t / a;
  else if (t < a + d) level = 1 - (1 - f.sustain) * (t - a) / d;
  if (r > 0 && t > length - r) level *= std::max(0.0, (length - t) / r);
  return level;
}

void renderLayer(const Part& p, float* out) {
  const ClipRecipe::Layer& l = *p.layer;
  const size_t count = p.count;
  const double length = static_cast<double>(count) / kRate;
  const ClipRecipe::Envelope envelope = fitted(l.envelope, length);
  Oscillator osc(l.wave, l.duty, p.seed);
  const bool steady = l.freqEnd == l.freq;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = steady ? l.freq : sweepFrequency(l, t);
    const double level = l.volume * levelOf(envelope, t, length);
    out[i] = static_cast<float>(level * osc.next(f));
  }
}

void renderNote(const Part& p, float* out) {
  const ClipRecipe::Melody& m = *p.melody;
  const size_t count = p.count;
  const double length = static_cast<double>(count) / kRate;
  const ClipRecipe::Envelope envelope = fitted(m.envelope, length);
  Oscillator osc(m.wave, m.duty, p.seed);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(m.volume * levelOf(envelope, t, length) * osc.next(p.freq));
  }
}

void renderPart(const Part& p, float* out) {
  if (p.layer) renderLayer(p, out);
  else renderNote(p, out);
}

// Every clip's parts, clip after clip, each clip's in the order the mix adds them.
std::vector<Part> partsOf(const std::vector<ClipRecipe>& recipes) {
  std::vector<Part> parts;
  for (size_t c = 0; c < recipes.size(); ++c) {
    const ClipRecipe& r = recipes[c];
    const size_t samples = sampleAt(r.seconds);
    uint64_t part = 0;
    for (const auto& layer : r.layers) addLayerPart(parts, c, samples, layer, mixSeed(r.seed, part++));
    for (const auto& melody : r.melodies) addMelodyParts(parts, c, samples, melody, mixSeed(r.seed, 1000 * ++part));
  }
  return parts;
}

// Samples being made, in memory of their own. The threads that make them
// would otherwise each keep what they freed for themselves (a thread's heap
// gives nothing back once the thread is gone): a large buffer is mapped from
// the system and returned to it when freed. It starts as silence.
class SampleBuffer {
public:
  SampleBuffer() = default;
  explicit SampleBuffer(size_t count) : count_(count) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (count * sizeof(float) >= kMapped) {
      void* p = mmap(nullptr, count * sizeof(float), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
      data_ = static_cast<float*>(p);
      mapped_ = true;
      return;
    }
#endif
    data_ = new float[count]();
  }
  SampleBuffer(SampleBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        count_(std::exchange(other.count_, 0)),
        mapped_(std::exchange(other.mapped_, false)) {}
  SampleBuffer& operator=(SampleBuffer&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      count_ = std::exchange(other.count_, 0);
      mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
  }
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;
  ~SampleBuffer() { release(); }

  float* data() const { return data_; }
  size_t size() const { return count_; }
  explicit operator bool() const { return data_ != nullptr; }
  void reset() { *this = SampleBuffer(); }

private:
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  static constexpr size_t kMapped = 64 * 1024;
#endif
  void release() noexcept {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (mapped_) {
      munmap(data_, count_ * sizeof(float));
      return;
    }
#endif
    delete[] data_;
  }

  float* data_ = nullptr;
  size_t count_ = 0;
  bool mapped_ = false;
};

// Puts the parts together as they are made: each clip's parts are added to
// its mix in the recipe's order, whichever thread makes which part. A part
// made before the one ahead of it in its clip is kept aside until that one
// is in, and its thread goes on to the next part; only when the parts kept
// aside hold kMostKept samples does a thread wait for its turn instead, so
// the memory the mix needs stays small. A thread whose part's turn it is
// never waits, and parts are taken in order, so the part everything waits
// for is always being made. The thread whose turn it is adds its part and
// the kept ones after it; a clip whose last part is added is finished.
class OrderedMix {
public:
  // About a clip of four seconds: enough that a thread seldom waits.
  static constexpr size_t kMostKept = 1u << 18;

  OrderedMix(const std::vector<ClipRecipe>& recipes, const std::vector<Part>& parts)
      : recipes_(recipes),
        parts_(parts),
        next_(recipes.size() + 1, parts.size()),
        end_(recipes.size(), 0),
        kept_(parts.size()),
        mix_(recipes.size()),
        pcm_(recipes.size()) {
    // The clips' samples are allocated here, on the caller's thread, where
    // they live on: a helper thread's allocator keeps only what it frees.
    for (size_t c = 0; c < recipes.size(); ++c) pcm_[c].resize(sampleAt(recipes[c].seconds));
    // Each clip's parts sit together in `parts`, in the order they are added.
    for (size_t i = parts.size(); i-- > 0;) next_[parts[i].clip] = i;
    for (size_t c = recipes.size(); c-- > 0;) next_[c] = std::min(next_[c], next_[c + 1]);
    for (size_t c = 0; c < recipes.size(); ++c) end_[c] = next_[c + 1];
    next_.pop_back();
  }

  // Part i is made into `samples`: adds it, or keeps it aside until its turn.
  void add(size_t i, SampleBuffer samples) {
    const size_t c = parts_[i].clip;
    {
      std::unique_lock<std::mutex> hold(lock_);
      turn_.wait(hold, [&] { return next_[c] == i || keptSamples_ + parts_[i].count <= kMostKept; });
      if (next_[c] != i) {
        keptSamples_ += parts_[i].count;
        kept_[i] = std::move(samples);
        return;
      }
    }
    // Its turn: until the clip's next part is moved on, no other thread
    // touches the clip's mix, so the adding is done outside the lock. The
    // parts kept aside that follow it go in after it, in order.
    bool complete = false;
    for (size_t k = i;;) {
      addToMix(k, samples.data());
      {
        const std::lock_guard<std::mutex> hold(lock_);
        k = ++next_[c];
        complete = k == end_[c];
        if (!complete && kept_[k]) {
          samples = std::move(kept_[k]);
          keptSamples_ -= parts_[k].count;
        } else {
          samples.reset();
        }
      }
      turn_.notify_all();
      if (!samples) break;
    }
    if (complete) finish(c, std::move(mix_[c]));
  }

  // Every clip, in the recipes' order.
  std::vector<AudioClip> clips() {
    std::vector<AudioClip> out;
    out.reserve(recipes_.size());
    for (size_t c = 0; c < recipes_.size(); ++c) {
      if (c == 0 ? end_[c] == 0 : end_[c] == end_[c - 1]) finish(c, {});  // no part: silence
      out.push_back(AudioClip::fromPcm16(recipes_[c].name, std::move(pcm_[c])));
    }
    return out;
  }

private:
  // Adds part i to its clip's mix, on the thread whose turn it is.
  void addToMix(size_t i, const float* samples) {
    const Part& p = parts_[i];
    SampleBuffer& out = mix_[p.clip];
    if (!out) out = SampleBuffer(pcm_[p.clip].size());
    float* at = out.data() + p.first;
    for (size_t k = 0; k < p.count; ++k) at[k] += samples[k];
  }

  // The clip's samples as the device takes them: the volume applied and the mix clipped.
  void finish(size_t c, SampleBuffer out) {
    if (!out) out = SampleBuffer(pcm_[c].size());
    const float gain = static_cast<float>(recipes_[c].volume);
    for (size_t k = 0; k < out.size(); ++k) out.data()[k] = std::clamp(out.data()[k] * gain, -1.0f, 1.0f);
    AudioClip::toPcm16(std::span<const float>(out.data(), out.size()), pcm_[c]);
  }

  const std::vector<ClipRecipe>& recipes_;
  const std::vector<Part>& parts_;
  std::mutex lock_;
  std::condition_variable turn_;
  std::vector<size_t> next_;        // per clip, its next part to add
  std::vector<size_t> end_;         // per clip, one past its last part
  std::vector<SampleBuffer> kept_;  // per part, its samples while kept aside
  size_t keptSamples_ = 0;
  std::vector<SampleBuffer> mix_;
  std::vector<std::vector<int16_t>> pcm_;
};

}  // namespace

double Synthesizer::envelopeLevel(const ClipRecipe::Envelope& e, double t, double length) {
  return levelOf(fitted(e, length), t, length);
}

AudioClip Synthesizer::render(const ClipRecipe& recipe) {
  std::vector<AudioClip> one = renderAll({recipe}, 1);
  return std::move(one.front());
}

std::vector<AudioClip> Synthesizer::renderAll(const std::vector<ClipRecipe>& recipes, unsigned threads) {
  const std::vector<Part> parts = partsOf(recipes);
  OrderedMix mix(recipes, parts);
  // Parts are taken in order, so that few wait long for the one ahead.
  WorkSharing::run(parts.size(), threads, [&](size_t i) {
    SampleBuffer samples(parts[i].count);
    renderPart(parts[i], samples.data());
    mix.add(i, std::move(samples));
  });
#ifdef __GLIBC__
  // Each thread's allocator keeps the buffers its parts were made in, freed
  // but held for that thread; handing them back keeps the game's memory
  // where one thread's synthesis left it.
  if (threads > 1) malloc_trim(0);
#endif
  return mix.clips();
}

}  // namespace engine
