// A run recorded and played back ends in the same state: the same seed and
// the same input through the same frames.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/engine.h"
#include "engine/platform/state_hash.h"

namespace {

// Steers with the tilt, hops on a press and scatters by the shared random
// source, so the final pose depends on every input and on the seed.
class Wanderer : public engine::Component {
public:
  float z = 0;
  int hops = 0;

  void fixedUpdate() override {
    z += engine::Input::acceleration().x * 3.0f + engine::Random::range(-0.5f, 0.5f);
    transform().setPosition({transform().position().x + 1, 0, z});
  }
  void update() override {
    if (engine::Input::getMouseButtonDown(0)) ++hops;
  }
};

struct Played {
  uint64_t hash;
  engine::InputRecording recording;
};

Played play(uint64_t seed, const engine::InputRecording* replay) {
  static const bool registered = [] {
    engine::TypeRegistry::global()
        .add<Wanderer>("ReplayWanderer")
        .field("z", &Wanderer::z)
        .field("hops", &Wanderer::hops);
    return true;
  }();
  (void)registered;
  engine::EngineOptions options;
  options.memoryStore = true;
  options.contentDir = ".";
  options.seed = seed;
  engine::Engine e(options);
  auto& input = e.addService(std::make_unique<engine::InputSystem>());
  e.start();
  engine::Scene& scene = e.newScene("Replay");
  scene.createObject("Runner")->addComponent<Wanderer>();
  if (replay) {
    input.replay(*replay);
  } else {
    input.startRecording(seed, 1.0 / 60);
    input.script().swipe(engine::SwipeMotion::Up);
    input.script().tilt({0.6f, 0, -0.8f});
  }
  for (int frame = 0; frame < 240; ++frame) {
    if (!replay && frame == 100) input.script().tilt({-0.3f, 0, -0.95f});
    if (!replay && frame == 150) input.script().press({100, 200});
    if (!replay && frame == 152) input.script().release();
    e.frame(1.0 / 60);
  }
  Played run{engine::StateHash::of(e.scene()), {}};
  if (!replay) run.recording = input.stopRecording();
  return run;
}

TEST(Replay, ARecordedRunEndsInTheSameState) {
  const Played original = play(7, nullptr);
  const Played again = play(original.recording.seed, &original.recording);
  EXPECT_EQ(again.hash, original.hash);
}

TEST(Replay, TheHashSeesADifferentSeedOrInput) {
  const Played original = play(7, nullptr);
  EXPECT_NE(play(8, &original.recording).hash, original.hash);
  engine::InputRecording changed = original.recording;
  // The second tilt, a little further.
  auto tilt = std::find_if(changed.entries.rbegin(), changed.entries.rend(),
                           [](const auto& entry) { return entry.event.kind == engine::RawEventKind::Acceleration; });
  ASSERT_NE(tilt, changed.entries.rend());
  tilt->event.acceleration.x -= 0.1f;
  EXPECT_NE(play(7, &changed).hash, original.hash);
}

}  // namespace
