// OpenAL Soft's wave-file driver records what the device would have played:
// the clip reaches the output as it was made, at its pitch.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio_fixture.h"

namespace {

namespace fs = std::filesystem;
using audio_test::AudioFixture;
using audio_test::kFrame;

// The first channel of a PCM or float RIFF wave file.
struct Recording {
  int rate = 0;
  std::vector<float> samples;
};

uint32_t le(const std::vector<char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

Recording readWave(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Recording r;
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return r;
  int channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = le(b, at + 4, 4);
    const size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      channels = static_cast<int>(le(b, body + 2, 2));
      r.rate = static_cast<int>(le(b, body + 4, 4));
      bits = static_cast<int>(le(b, body + 14, 2));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0 && channels > 0) {
      const size_t frame = static_cast<size_t>(channels * bits / 8);
      const size_t end = std::min(b.size(), body + size);
      for (size_t p = body; p + frame <= end; p += frame) {
        if (bits == 16) {
          r.samples.push_back(static_cast<float>(static_cast<int16_t>(le(b, p, 2))) / 32768.0f);
        } else {
          const uint32_t u = le(b, p, 4);
          float f;
          std::memcpy(&f, &u, 4);
          r.samples.push_back(f);
        }
      }
    }
    at = body + size + (size & 1);
  }
  return r;
}

TEST(OpenAlWaveFile, RecordsTheToneThatWasPlayed) {
  const fs::path dir = fs::temp_directory_path() / ("runner-wave-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path wave = dir / "heard.wav";
  std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers=wave\nfrequency=44100\nsample-type=int16\n"
                                     << "[wave]\nfile=" << wave.string() << "\n";
  setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
  unsetenv("ALSOFT_DRIVERS");
  {
    AudioFixture f(/*headless=*/false);
    f.writeContent("audio/tone.json", R"({"clips": {"Tone": {"seconds": 1, "layers": [
        {"wave": "sine", "freq": 440, "volume": 0.8, "envelope": {"attack": 0, "release": 0}}]}}})");
    f.start();
    ASSERT_EQ(f.audio().backendName(), "openal");
    auto& source = f.makeSource();
    source.setClip("Tone");
    source.setLoop(true);
    source.play();
    // The wave driver writes at the pace of a real device: let half a
    // second pass on the wall clock while the frames run.
    for (int i = 0; i < 30; ++i) {
      f.frames(1);
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    }
    source.stop();
  }  // closing the device completes the file

  const Recording r = readWave(wave);
  fs::remove_all(dir);
  ASSERT_EQ(r.rate, 44100);
  ASSERT_GT(r.samples.size(), 4410u);
  // Where the tone is heard, it rises through zero 440 times a second.
  size_t first = r.samples.size(), last = 0;
  for (size_t i = 0; i < r.samples.size(); ++i)
    if (std::abs(r.samples[i]) > 0.05f) {
      first = std::min(first, i);
      last = i;
    }
  ASSERT_LT(first, last);
  const double heard = static_cast<double>(last - first) / r.rate;
  EXPECT_GT(heard, 0.2);
  int rises = 0;
  for (size_t i = first + 1; i <= last; ++i) rises += r.samples[i - 1] < 0 && r.samples[i] >= 0;
  EXPECT_NEAR(rises / heard, 440, 10);
}

}  // namespace
