// Routines (coroutines started by name) and calls scheduled by name, as the
// game's components use them: waits in game seconds, one frame, stopping,
// and what happens to them when their component or object goes away.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/routine_frames.h"
#include "engine/core/type_builder.h"

namespace core_test {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::SceneObject;
using engine::Time;
using engine::WaitSeconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component that owns the routines and calls of a test; `marks` is what they did.
class Host : public engine::Component {
public:
  ~Host() override {
    if (endedWhenGone) *endedWhenGone = ended;
  }
  std::vector<std::string> marks;
  int ended = 0;                 // routine frames that were cleaned up
  int* endedWhenGone = nullptr;  // where to leave `ended` when the host goes
};

// Counts, on its host, the routine frames that were cleaned up.
struct EndGuard {
  Host* host;
  ~EndGuard() { ++host->ended; }
};

Routine waitThenMark(Host* host, double seconds, std::string mark) {
  EndGuard guard{host};
  host->marks.push_back(mark + " begins");
  co_await WaitSeconds{seconds};
  host->marks.push_back(mark + " at frame " + std::to_string(Time::frameCount()));
}

Routine tick(Host* host, std::string mark) {
  EndGuard guard{host};
  for (;;) {
    host->marks.push_back(mark);
    co_await NextFrame{};
  }
}

class RoutineTest : public CoreTest {
protected:
  SceneObject* object = scene_.createObject("Host");
  Host* host = object->addComponent<Host>();
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnce) {
  host->startRoutine("wait", waitThenMark(host, 1, "wait"));
  EXPECT_THAT(host->marks, ElementsAre("wait begins"));
  EXPECT_TRUE(host->isRoutineRunning("wait"));
  EXPECT_FALSE(host->isRoutineRunning("other"));
  frames(60, k60Hz);
  EXPECT_THAT(host->marks, ElementsAre("wait begins", "wait at frame 60"));
  EXPECT_FALSE(host->isRoutineRunning("wait"));  // it ran to its end
  EXPECT_EQ(host->ended, 1);
}

struct WaitCase {
  const char* name;
  double frameDt;
  double seconds;
  int frames;  // after which the routine goes on
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWait : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Sixty additions of 1/60 are not exactly 1, nor ten of 0.1: the wait must
// end on the frame that completes the time, not one later.
TEST_P(RoutineWait, ResumesOnTheFrameThatCompletesTheWait) {
  const WaitCase& c = GetParam();
  frames(37, c.frameDt);  // start at an uneven time
  host->startRoutine("wait", waitThenMark(host, c.seconds, "wait"));
  frames(c.frames - 1, c.frameDt);
  EXPECT_THAT(host->marks, ElementsAre("wait begins")) << "a frame early";
  frames(1, c.frameDt);
  EXPECT_THAT(host->marks, ElementsAre("wait begins", "wait at frame " + std::to_string(37 + c.frames)));
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineWait,
    ::testing::Values(WaitCase{"OneSecondAt60Hz", 1.0 / 60, 1, 60}, WaitCase{"OneSecondIn10ths", 0.1, 1, 10},
                      WaitCase{"OneSecondAt144Hz", 1.0 / 144, 1, 144}, WaitCase{"HalfSecondAt30Hz", 1.0 / 30, 0.5, 15},
                      WaitCase{"ThreeSecondsInSteps", 0.02, 3, 150}, WaitCase{"TenthAt60Hz", 1.0 / 60, 0.1, 6},
                      WaitCase{"ZeroIsTheNextFrame", 1.0 / 60, 0, 1},
                      WaitCase{"ShorterThanAFrame", 1.0 / 30, 0.001, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AWaitStartedInAnUpdateCountsFromThatFrame) {
  class Starter : public Host {
  public:
    void update() override {
      if (Time::frameCount() == 10) startRoutine("wait", waitThenMark(this, 1, "wait"));
    }
  };
  Starter* starter = scene_.createObject("Starter")->addComponent<Starter>();
  frames(69, k60Hz);
  EXPECT_THAT(starter->marks, ElementsAre("wait begins"));
  frames(1, k60Hz);
  EXPECT_THAT(starter->marks, ElementsAre("wait begins", "wait at frame 70"));
}

TEST_F(RoutineTest, NextFrameResumesInEachFollowingFrame) {
  frames(5);
  host->startRoutine("tick", tick(host, "tick"));
  host->marks.clear();
  for (int i = 0; i < 3; ++i) {
    frames(1);
    EXPECT_EQ(host->marks.size(), static_cast<size_t>(i + 1)) << "frame " << Time::frameCount();
  }
}

TEST_F(RoutineTest, StoppingByNameStopsThatNameOnThatComponentOnly) {
  Host* other = scene_.createObject("Other")->addComponent<Host>();
  host->startRoutine("a", tick(host, "a1"));
  host->startRoutine("a", tick(host, "a2"));
  host->startRoutine("b", tick(host, "b"));
  other->startRoutine("a", tick(other, "a"));
  host->marks.clear();
  other->marks.clear();

  host->stopRoutine("a");
  EXPECT_FALSE(host->isRoutineRunning("a"));
  EXPECT_TRUE(host->isRoutineRunning("b"));
  EXPECT_TRUE(other->isRoutineRunning("a"));
  EXPECT_EQ(host->ended, 2);  // both routines named "a" are gone at once
  frames(2);
  EXPECT_THAT(host->marks, ElementsAre("b", "b"));
  EXPECT_THAT(other->marks, ElementsAre("a", "a"));

  host->stopRoutine("no such routine");
  host->stopAllRoutines();
  EXPECT_FALSE(host->isRoutineRunning("b"));
  EXPECT_EQ(host->ended, 3);
  frames(2);
  EXPECT_THAT(host->marks, ElementsAre("b", "b"));
  EXPECT_THAT(other->marks, ElementsAre("a", "a", "a", "a"));
}

TEST_F(RoutineTest, TheRoutinesLeftKeepTheirOrderWhenOthersStop) {
  // Names longer than a short string, as most of the game's are.
  const std::vector<std::string> names = {"FirstOfTheRoutines", "SecondOfTheRoutines", "ThirdOfTheRoutines",
                                          "FourthOfTheRoutines"};
  for (const std::string& name : names) host->startRoutine(name, tick(host, name));
  host->marks.clear();
  host->stopRoutine("SecondOfTheRoutines");
  frames(1);
  EXPECT_THAT(host->marks, ElementsAre("FirstOfTheRoutines", "ThirdOfTheRoutines", "FourthOfTheRoutines"));
  host->startRoutine("SecondOfTheRoutines", tick(host, "again"));
  host->stopRoutine("FirstOfTheRoutines");
  host->marks.clear();
  frames(1);
  EXPECT_THAT(host->marks, ElementsAre("ThirdOfTheRoutines", "FourthOfTheRoutines", "again"));
  EXPECT_TRUE(host->isRoutineRunning("SecondOfTheRoutines"));
  EXPECT_FALSE(host->isRoutineRunning("FirstOfTheRoutines"));
}

TEST(RoutineFrames, AFrameGivenBackServesTheNextOfItsSizeAndOnlyThose) {
  void* a = engine::RoutineFrames::take(200);
  engine::RoutineFrames::give(a, 200);
  void* b = engine::RoutineFrames::take(250);  // the same 64-byte step
  EXPECT_EQ(b, a);
  void* c = engine::RoutineFrames::take(250);  // none left of that size
  EXPECT_NE(c, a);
  engine::RoutineFrames::give(b, 250);
  void* big = engine::RoutineFrames::take(1 << 16);  // too big to keep: the heap's
  EXPECT_NE(big, a);
  engine::RoutineFrames::give(big, 1 << 16);
  engine::RoutineFrames::give(c, 250);
}

Routine stopsItself(Host* host, bool atOnce) {
  EndGuard guard{host};
  host->marks.push_back("first");
  if (!atOnce) co_await NextFrame{};
  host->stopRoutine("self");
  host->marks.push_back("the rest of the step");
  co_await NextFrame{};
  host->marks.push_back("never");
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  for (bool atOnce : {true, false}) {
    host->marks.clear();
    host->ended = 0;
    host->startRoutine("self", stopsItself(host, atOnce));
    frames(3);
    EXPECT_FALSE(host->isRoutineRunning("self"));
    EXPECT_THAT(host->marks, ElementsAre("first", "the rest of the step")) << "at once: " << atOnce;
    EXPECT_EQ(host->ended, 1);
  }
}

Routine stopsAnother(Host* host) {
  co_await NextFrame{};
  host->stopRoutine("victim");
  host->marks.push_back("stopped the victim");
  host->startRoutine("newcomer", tick(host, "newcomer"));
}

TEST_F(RoutineTest, RoutinesMayStartAndStopOthersWhileTheyRun) {
  host->startRoutine("killer", stopsAnother(host));
  host->startRoutine("victim", tick(host, "victim"));
  host->marks.clear();
  frames(1);  // the victim was due in this frame too, after the killer
  EXPECT_THAT(host->marks, ElementsAre("stopped the victim", "newcomer"));
  frames(1);
  EXPECT_THAT(host->marks, ElementsAre("stopped the victim", "newcomer", "newcomer"));
}

TEST_F(RoutineTest, ARoutineEndsWithItsComponent) {
  host->startRoutine("wait", waitThenMark(host, 0.5, "wait"));
  host->startRoutine("tick", tick(host, "tick"));
  int endedWhenGone = -1;
  host->endedWhenGone = &endedWhenGone;
  frames(1);
  scene_.destroy(object);
  EXPECT_TRUE(host->isRoutineRunning("tick"));  // until the end of the frame
  frames(1);
  // The component is gone now; its routines went before it, with their
  // locals cleaned up, and nothing resumes them.
  EXPECT_EQ(endedWhenGone, 2);
  EXPECT_EQ(scene_.routines().count(), 0u);
  frames(60);
}

TEST_F(RoutineTest, RoutinesEndBeforeTheirComponentsWhenTheSceneCloses) {
  int endedWhenGone = -1;
  host->endedWhenGone = &endedWhenGone;
  host->startRoutine("tick", tick(host, "tick"));
  host->startRoutine("wait", waitThenMark(host, 5, "wait"));
  frames(1);
  engine_.newScene("Next");  // the old scene goes, with everything in it
  EXPECT_EQ(endedWhenGone, 2);
}

// Switches its object off, then back on after a wait: a retired track piece
// must still come back.
Routine comeBack(Host* host, double seconds) {
  host->object().setActive(false);
  co_await WaitSeconds{seconds};
  host->object().setActive(true);
}

TEST_F(RoutineTest, ARoutineSurvivesItsObjectBeingSwitchedOff) {
  host->startRoutine("back", comeBack(host, 1));
  EXPECT_FALSE(object->activeSelf());
  host->setEnabled(false);  // nor does disabling the component stop it
  frames(50);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FALSE(host->isRoutineRunning("back"));
}

// --- Calls scheduled by name --------------------------------------------------------

class InvokeTest : public RoutineTest {
protected:
  std::vector<std::string> calls;
  std::vector<int64_t> callFrames;
  std::function<void()> note(std::string what) {
    return [this, what] {
      calls.push_back(what);
      callFrames.push_back(Time::frameCount());
    };
  }
};

TEST_F(InvokeTest, ACallRunsOnceAfterItsDelay) {
  host->invoke("Spawn", 0.5f, note("Spawn"));
  EXPECT_TRUE(host->isInvoking("Spawn"));
  frames(29, k60Hz);
  EXPECT_THAT(calls, IsEmpty());
  frames(31, k60Hz);
  EXPECT_THAT(calls, ElementsAre("Spawn"));
  EXPECT_THAT(callFrames, ElementsAre(30));
  EXPECT_FALSE(host->isInvoking("Spawn"));
}

TEST_F(InvokeTest, CancellingByNameLeavesTheOtherCalls) {
  Host* other = scene_.createObject("Other")->addComponent<Host>();
  host->invoke("Spawn", 0.5f, note("Spawn"));
  host->invoke("Spawn", 0.7f, note("Spawn again"));
  host->invoke("Hide", 0.5f, note("Hide"));
  other->invoke("Spawn", 0.5f, note("other Spawn"));
  host->cancelInvoke("Spawn");
  EXPECT_FALSE(host->isInvoking("Spawn"));
  EXPECT_TRUE(host->isInvoking("Hide"));
  EXPECT_TRUE(other->isInvoking("Spawn"));
  frames(60);
  EXPECT_THAT(calls, ElementsAre("Hide", "other Spawn"));

  host->invoke("A", 0.1f, note("A"));
  host->invokeRepeating("B", 0.1f, 0.1f, note("B"));
  host->cancelInvoke();
  frames(60);
  EXPECT_THAT(calls, ElementsAre("Hide", "other Spawn"));
}

TEST_F(InvokeTest, ARepeatingCallKeepsItsRateUntilCancelled) {
  host->invokeRepeating("Tick", 1, 0.25f, note("Tick"));
  frames(180, k60Hz);  // three seconds: at 1, 1.25 ... 3
  EXPECT_THAT(callFrames, ElementsAre(60, 75, 90, 105, 120, 135, 150, 165, 180));
  EXPECT_TRUE(host->isInvoking("Tick"));
  host->cancelInvoke("Tick");
  frames(60, k60Hz);
  EXPECT_EQ(calls.size(), 9u);
}

TEST_F(InvokeTest, CallsMayScheduleAndCancelCalls) {
  // A chain: each call schedules the next one half a second later.
  std::function<void()> link = [&] {
    calls.push_back("link at frame " + std::to_string(Time::frameCount()));
    if (calls.size() < 3) host->invoke("link", 0.5f, link);
  };
  host->invoke("link", 0.5f, link);
  frames(120, k60Hz);
  EXPECT_THAT(calls, ElementsAre("link at frame 30", "link at frame 60", "link at frame 90"));

  // Due in the same frame: the earliest first, whatever the order they were made in;
  // one that an earlier call cancels does not run.
  calls.clear();
  host->invoke("late", 0.3f, note("late"));
  host->invoke("early", 0.2f, [&] {
    calls.push_back("early");
    host->cancelInvoke("cancelled");
  });
  host->invoke("cancelled", 0.4f, note("cancelled"));
  host->invoke("tie 1", 0.3f, note("tie 1"));
  host->invoke("tie 2", 0.3f, note("tie 2"));
  frames(1, 0.5);
  EXPECT_THAT(calls, ElementsAre("early", "late", "tie 1", "tie 2"));
}

// A call made by a call waits for the next frame even with no delay, so a
// call that keeps scheduling itself polls once a frame instead of freezing
// the game inside one frame.
TEST_F(InvokeTest, ACallMadeByACallWithNoDelayRunsInTheNextFrame) {
  int runs = 0;
  std::function<void()> poll = [&] {
    ++runs;
    if (runs < 1000) host->invoke("poll", 0, poll);  // a bound, so a fault shows as a count, not a hang
  };
  host->invoke("poll", 0, poll);
  frames(1);
  EXPECT_EQ(runs, 1);
  frames(3);
  EXPECT_EQ(runs, 4);

  // A repeating call faster than the frames still keeps its rate.
  host->cancelInvoke();
  calls.clear();
  host->invokeRepeating("fast", 0.005f, 0.005f, note("fast"));
  frames(10, 0.02);  // 0.2 s
  EXPECT_EQ(calls.size(), 40u);
}

// Frames with nothing due skip the pending calls; a call made since, or one
// a call makes, due before the others, still runs on time.
TEST_F(InvokeTest, ACallMadeLaterButDueSoonerRunsOnTime) {
  host->invoke("late", 1.0f, note("late"));
  frames(6, k60Hz);
  host->invoke("soon", 0.25f, [&] {
    calls.push_back("soon");
    callFrames.push_back(Time::frameCount());
    host->invoke("sooner still", 0.25f, note("sooner still"));
  });
  frames(60, k60Hz);
  EXPECT_THAT(calls, ElementsAre("soon", "sooner still", "late"));
  EXPECT_THAT(callFrames, ElementsAre(21, 36, 60));
}

TEST_F(InvokeTest, CallsSurviveDeactivationButNotDestruction) {
  host->invoke("kept", 0.5f, note("kept"));
  host->invoke("lost", 1.0f, note("lost"));
  object->setActive(false);
  frames(30, k60Hz);
  EXPECT_THAT(calls, ElementsAre("kept"));
  scene_.destroy(object);
  frames(60, k60Hz);
  EXPECT_THAT(calls, ElementsAre("kept"));
  EXPECT_EQ(scene_.calls().count(), 0u);
}

// A component whose operations are registered, so calls can name them.
class Cannon : public engine::Component {
public:
  void Fire() { ++shots; }
  int Load(int n) { return loaded += n; }
  int shots = 0;
  int loaded = 0;
};

void registerCannon() {
  static const bool once = [] {
    engine::TypeRegistry::global()
        .add<Cannon>("CannonForInvokeTest")
        .method("Fire", &Cannon::Fire)
        .method("Load", &Cannon::Load);
    return true;
  }();
  (void)once;
}

TEST_F(InvokeTest, AnInvokeByNameCallsTheRegisteredOperation) {
  registerCannon();
  engine_.log().setCapture(true);
  Cannon* cannon = scene_.createObject("Cannon")->addComponent<Cannon>();
  cannon->invoke("Fire", 1);
  cannon->invoke("Fire", 2);
  EXPECT_TRUE(cannon->isInvoking("Fire"));
  frames(60, k60Hz);
  EXPECT_EQ(cannon->shots, 1);
  frames(60, k60Hz);
  EXPECT_EQ(cannon->shots, 2);
  cannon->invoke("Fire", 1);
  cannon->cancelInvoke("Fire");
  frames(60, k60Hz);
  EXPECT_EQ(cannon->shots, 2);

  // An operation that takes an argument, or none at all, cannot be invoked; the log says so.
  cannon->invoke("Load", 1);
  cannon->invoke("Reload", 1);
  EXPECT_FALSE(cannon->isInvoking("Load"));
  EXPECT_FALSE(cannon->isInvoking("Reload"));
  EXPECT_TRUE(engine_.log().contains("CannonForInvokeTest has no operation Load"));
  EXPECT_TRUE(engine_.log().contains("CannonForInvokeTest has no operation Reload"));
  host->invoke("Fire", 1);  // an unregistered class has no operations
  EXPECT_FALSE(host->isInvoking("Fire"));
  EXPECT_TRUE(engine_.log().contains("has no operation Fire"));
}

}  // namespace
}  // namespace core_test
