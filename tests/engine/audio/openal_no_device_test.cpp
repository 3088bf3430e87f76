// A machine where no sound device opens: the game plays silently, on the
// same clocks, and says so once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio_fixture.h"

namespace {

using audio_test::AudioFixture;
using audio_test::kFrame;

TEST(OpenAlNoDevice, PlaysSilentlyAndSaysSoOnce) {
  // A driver that does not exist: OpenAL Soft opens nothing.
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  unsetenv("ALSOFT_CONF");
  AudioFixture f(/*headless=*/false);
  f.start();
  EXPECT_EQ(f.audio().backendName(), "silent");
  const auto& lines = f.engine().log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("sound:") != std::string::npos; }),
            1);
  EXPECT_TRUE(f.engine().log().contains("sound: no audio device, playing silently"));

  auto& source = f.makeSource();
  source.setClip(&f.clip("Jump", 0.5));
  source.setVolume(0.5f);
  source.play();
  EXPECT_NEAR(f.audio().mixLevel(), 0.5, 1e-6);
  EXPECT_NEAR(f.framesUntilSilent(source) * kFrame, 0.5, kFrame);
}

}  // namespace
