// The frame loop as engine/platform/engine.h writes it down: fixed steps of
// 0.02 s counted against game time, the time scale, and the order of every
// hook within a frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/game_time.h"
#include "engine/core/type_builder.h"

namespace core_test {
namespace {

using engine::Routine;
using engine::Time;
using ::testing::Each;
using ::testing::ElementsAre;

// Counts physics steps and notes the clocks as the game's rules would read them.
class StepProbe : public engine::Component {
public:
  void fixedUpdate() override {
    ++steps;
    stepDeltas.push_back(Time::deltaTime());
    stepClock.push_back(Time::time());
  }
  void update() override { frameDeltas.push_back(Time::deltaTime()); }

  int steps = 0;
  std::vector<float> stepDeltas, stepClock, frameDeltas;
};

class FrameLoop : public CoreTest {
protected:
  StepProbe* probe = scene_.createObject("Probe")->addComponent<StepProbe>();
};

class FixedStepRate : public FrameLoop, public ::testing::WithParamInterface<int> {};

// Fifty steps every second whatever the frame rate, and still exactly fifty a
// second after ten minutes: the step clock must not drift from the frame clock.
TEST_P(FixedStepRate, FiftyStepsEverySecondForTenMinutes) {
  const int hz = GetParam();
  for (int second = 1; second <= 600; ++second) {
    frames(hz, 1.0 / hz);
    ASSERT_EQ(probe->steps, 50 * second) << "after " << second << " s at " << hz << " Hz";
  }
  EXPECT_EQ(engine_.time().fixedStepCount(), 30000);
  EXPECT_NEAR(engine_.time().frameTime(), 600.0, 1e-6);
  EXPECT_EQ(engine_.time().frameCount(), 600 * hz);
}

INSTANTIATE_TEST_SUITE_P(Engine, FixedStepRate, ::testing::Values(30, 50, 60, 120, 144),
                         [](const auto& info) { return std::to_string(info.param) + "Hz"; });

TEST_F(FrameLoop, StepsSpreadEvenlyOverTheFrames) {
  // At 60 Hz a step is due in five frames out of six, never two in one frame.
  std::vector<int> perFrame;
  for (int i = 0; i < 60; ++i) {
    const int before = probe->steps;
    frames(1, k60Hz);
    perFrame.push_back(probe->steps - before);
  }
  for (int i = 0; i < 60; ++i) EXPECT_EQ(perFrame[i], i % 6 == 0 ? 0 : 1) << "frame " << i + 1;
}

TEST_F(FrameLoop, InsideAStepTheClocksReadTheStep) {
  frames(144, 1.0 / 144);
  ASSERT_EQ(probe->steps, 50);
  EXPECT_THAT(probe->stepDeltas, Each(Time::fixedDeltaTime()));
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  // each step reads its own time, 0.02 after the one before
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(probe->stepClock[i], 0.02 * (i + 1), 1e-5) << "step " << i + 1;
  // and the frame's update reads the frame's time again
  EXPECT_THAT(probe->frameDeltas, Each(static_cast<float>(1.0 / 144)));
}

struct ScaleCase {
  double scale;
  int stepsPerSecond;
  float frameDelta;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "time scale " << c.scale; }

class TimeScale : public FrameLoop, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScale, StepsFollowTheScaledTime) {
  const ScaleCase& c = GetParam();
  Time::setTimeScale(static_cast<float>(c.scale));
  frames(180, k60Hz);
  EXPECT_EQ(probe->steps, 3 * c.stepsPerSecond);
  EXPECT_THAT(probe->stepDeltas, Each(0.02f));  // a step is always 0.02 long
  EXPECT_THAT(probe->frameDeltas, Each(::testing::FloatNear(c.frameDelta, 1e-6f)));
  EXPECT_NEAR(engine_.time().unscaledTime(), 3.0, 1e-9);  // unscaled time always runs
  EXPECT_NEAR(engine_.time().frameTime(), 3.0 * c.scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Engine, TimeScale,
                         ::testing::Values(ScaleCase{0, 0, 0}, ScaleCase{0.5, 25, 0.5f / 60},
                                           ScaleCase{1, 50, 1.0f / 60}, ScaleCase{2, 100, 2.0f / 60}),
                         [](const auto& info) {
                           return "Scale" + std::to_string(static_cast<int>(info.param.scale * 10));
                         });

Routine tickEveryFrame(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame{};
  }
}

Routine waitThenMark(bool* done, double seconds) {
  co_await engine::WaitSeconds{seconds};
  *done = true;
}

TEST_F(FrameLoop, AtTimeScaleZeroNothingThatCountsGameTimeMoves) {
  int ticks = 0;
  bool waited = false, called = false;
  probe->startRoutine("tick", tickEveryFrame(&ticks));
  probe->startRoutine("wait", waitThenMark(&waited, 0.5));
  probe->invoke("call", 0.5f, [&] { called = true; });
  frames(1, k60Hz);
  EXPECT_EQ(ticks, 2);

  Time::setTimeScale(0);
  frames(600, k60Hz);
  EXPECT_EQ(probe->steps, 0);
  EXPECT_EQ(ticks, 2);  // not even a routine waiting for the next frame goes on
  EXPECT_FALSE(waited);
  EXPECT_FALSE(called);
  EXPECT_EQ(probe->frameDeltas.size(), 601u);  // frames still update, with no time passing
  EXPECT_EQ(probe->frameDeltas.back(), 0.0f);

  Time::setTimeScale(1);
  frames(29, k60Hz);  // 0.5 s of game time since they were started
  EXPECT_TRUE(waited);
  EXPECT_TRUE(called);
  EXPECT_EQ(ticks, 31);
}

// --- The order of the hooks within a frame ------------------------------------------

Routine noteEveryFrame(Journal* journal) {
  for (;;) {
    journal->push_back("routine");
    co_await engine::NextFrame{};
  }
}

class OrderProbe : public Recorder {
public:
  using Recorder::Recorder;
  void start() override {
    Recorder::start();
    startRoutine("every frame", noteEveryFrame(&journal()));
    invokeRepeating("call", 0.04f, 0.04f, [this] { journal().push_back("call"); });
  }
};

// Notes the services' hooks: input sampled, the physics world's step, drawing.
class JournalService : public engine::EngineService {
public:
  explicit JournalService(Journal& j) : journal_(&j) {}
  void beginFrame(double) override { journal_->push_back("input"); }
  void fixedStep() override { journal_->push_back("physics"); }
  void draw() override { journal_->push_back("draw"); }

private:
  Journal* journal_;
};

TEST_F(CoreTest, AFrameRunsItsStagesInTheDocumentedOrder) {
  engine_.addService(std::make_unique<JournalService>(journal_));
  engine::SceneObject* o = scene_.createObject("Probe");
  o->addComponent<OrderProbe>(journal_, "c");
  journal_.clear();

  frames(1, 0.04);  // two steps
  EXPECT_THAT(journal_, ElementsAre("input", "c.start", "routine", "c.fixedUpdate", "physics", "c.fixedUpdate",
                                    "physics", "c.update", "c.lateUpdate", "draw"));
  journal_.clear();
  frames(1, 0.04);
  EXPECT_THAT(journal_, ElementsAre("input", "c.fixedUpdate", "physics", "c.fixedUpdate", "physics", "c.update",
                                    "routine", "call", "c.lateUpdate", "draw"));
  journal_.clear();
  scene_.destroy(o);
  frames(1, 0.04);
  EXPECT_THAT(journal_, ElementsAre("input", "c.fixedUpdate", "physics", "c.fixedUpdate", "physics", "c.update",
                                    "routine", "call", "c.lateUpdate", "c.onDisable", "c.onDestroy", "draw"));
  journal_.clear();
  frames(1, 0.04);
  EXPECT_THAT(journal_, ElementsAre("input", "physics", "physics", "draw"));
}

// Makes a new component during its first physics step.
class StepSpawner : public engine::Component {
public:
  explicit StepSpawner(Journal& j) : journal_(&j) {}
  void fixedUpdate() override {
    if (!done_) scene().createObject("Born")->addComponent<Recorder>(*journal_, "Born");
    done_ = true;
  }

private:
  Journal* journal_;
  bool done_ = false;
};

TEST_F(CoreTest, AComponentMadeDuringAStepStartsAndUpdatesInTheSameFrame) {
  scene_.createObject("Spawner")->addComponent<StepSpawner>(journal_);
  frames(1, 0.06);  // three steps; the newcomer joins the steps from the next frame
  EXPECT_THAT(hooksOf(journal_, "Born"), ElementsAre("awake", "onEnable", "start", "update", "lateUpdate"));
  journal_.clear();
  frames(1, 0.02);
  EXPECT_THAT(hooksOf(journal_, "Born"), ElementsAre("fixedUpdate", "update", "lateUpdate"));
}

// --- A scene load requested during a frame ------------------------------------------

Journal* loadJournal = nullptr;

// A component the content can name; it publishes itself as the game's controllers do.
class LoadProbe : public Recorder {
public:
  static inline LoadProbe* instance = nullptr;
  LoadProbe() : Recorder(*loadJournal, "Loaded") {}
  void awake() override {
    Recorder::awake();
    instance = this;
  }
  void onDestroy() override {
    Recorder::onDestroy();
    if (instance == this) instance = nullptr;
  }
};

// Asks for the next scene from its update, as a button or the game's end does.
class Loader : public Recorder {
public:
  using Recorder::Recorder;
  void update() override {
    Recorder::update();
    if (engine::Time::frameCount() == 2) engine::SceneManager::loadScene("Next");
  }
};

class SceneLoad : public ::testing::Test {
protected:
  SceneLoad() {
    static const bool registered = [] {
      engine::TypeRegistry::global().add<LoadProbe>("LoadProbeForFrameTest");
      return true;
    }();
    (void)registered;
    loadJournal = &journal;
    content =
        std::filesystem::temp_directory_path() / ("engine_core_tests_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Next.json")
        << R"({"objects": [{"name": "Fresh", "components": [{"type": "LoadProbeForFrameTest"}]}]})";
  }
  ~SceneLoad() override {
    std::filesystem::remove_all(content);
    loadJournal = nullptr;
  }

  Journal journal;
  std::filesystem::path content;
};

TEST_F(SceneLoad, ALoadAskedForDuringAFrameHappensOnceThatFrameIsDrawn) {
  engine::EngineOptions options = memoryOnly();
  options.contentDir = content;
  engine::Engine engine(options);
  struct DrawNote : engine::EngineService {
    Journal* journal;
    explicit DrawNote(Journal& j) : journal(&j) {}
    void draw() override { journal->push_back("draw"); }
  };
  engine.addService(std::make_unique<DrawNote>(journal));
  engine::Scene& old = engine.newScene("Old");
  old.createObject("Loader")->addComponent<Loader>(journal, "Loader");
  engine::SceneObject* doomed = old.createObject("Doomed");
  doomed->addComponent<Recorder>(journal, "Doomed");
  engine.frame(0.02);
  old.destroy(doomed);
  journal.clear();

  engine.frame(0.02);
  // The frame runs to its end in the old scene, removes what was destroyed
  // and is drawn: what it showed (a loading screen) is what stays up while
  // the next scene is built.
  EXPECT_THAT(journal,
              ElementsAre("Loader.fixedUpdate", "Doomed.fixedUpdate", "Loader.update", "Doomed.update",
                          "Loader.lateUpdate", "Doomed.lateUpdate", "Doomed.onDisable", "Doomed.onDestroy", "draw"));
  EXPECT_EQ(engine.scene()->name(), "Old");

  // The next frame closes the old scene (so its instance goes with it),
  // opens the new one and runs it.
  journal.clear();
  engine.frame(0.02);
  EXPECT_THAT(journal, ElementsAre("Loader.onDisable", "Loader.onDestroy", "Loaded.awake", "Loaded.onEnable",
                                   "Loaded.start", "Loaded.fixedUpdate", "Loaded.update", "Loaded.lateUpdate", "draw"));
  ASSERT_NE(engine.scene(), nullptr);
  EXPECT_EQ(engine.scene()->name(), "Next");
  EXPECT_NE(LoadProbe::instance, nullptr);
  EXPECT_FALSE(engine.fatalError());
  engine.newScene("Empty");
  EXPECT_EQ(LoadProbe::instance, nullptr);  // no instance outlives its scene
}

// A button pressed between frames (the console's click) asks for a scene
// while the button's own scene is still running its call: the scene stays
// until the next frame begins.
TEST_F(SceneLoad, TheGamesRequestBetweenFramesWaitsForTheNextFrame) {
  engine::EngineOptions options = memoryOnly();
  options.contentDir = content;
  engine::Engine engine(options);
  engine::Scene& old = engine.newScene("Old");
  old.createObject("Button")->addComponent<Recorder>(journal, "Button");
  engine.frame(0.02);
  journal.clear();

  engine::SceneManager::loadScene("Next");
  EXPECT_EQ(engine.scene(), &old);
  EXPECT_TRUE(journal.empty());
  engine.frame(0.02);
  EXPECT_EQ(engine.scene()->name(), "Next");
  EXPECT_THAT(journal, ElementsAre("Button.onDisable", "Button.onDestroy", "Loaded.awake", "Loaded.onEnable",
                                   "Loaded.start", "Loaded.fixedUpdate", "Loaded.update", "Loaded.lateUpdate"));
}

TEST_F(CoreTest, TheFacadesReachTheNewestEngineAndFallBackWhenItGoes) {
  Time::setTimeScale(0.5f);
  {
    engine::Engine inner(memoryOnly());
    EXPECT_EQ(&Time::current(), &inner.time());
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
  EXPECT_EQ(&Time::current(), &engine_.time());
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
}  // namespace core_test
