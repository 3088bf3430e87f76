/*
 * Drives an Animator through a small runner's controller frame by frame and checks its state,
 * parameters, normalized time and the pose it gives a child object. Tests set parameters or call
 * play and crossFade, run a number of frames, then read the result. The frame counts are exact:
 * the frame that takes a transition enters the new state at its start, so a state's own time
 * counts from the frame after. Parameter changes wait for the next frame to act, while play and
 * rebind change the state at once.
 */
#include "engine/animation/animator.h"

#include "animation_test_support.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"

namespace {

using engine::Animator;
using engine::SceneObject;

// A runner's controller. Run loops and bobs the body up and down; the other
// states drive nothing. At 60 frames a second: Jump lasts 30 frames, Duck 42,
// Fly one second a round.
constexpr const char* kRunner = R"({
  "controllers": {"Runner": {
    "parameters": {"Jump": "trigger", "Duck": "bool", "Fly": "bool", "Death": "bool"},
    "defaultState": "Run",
    "states": {
      "Run":   {"length": 0.8, "loop": true, "clip": "RunBob"},
      "Jump":  {"length": 0.5},
      "Duck":  {"length": 0.7},
      "Fly":   {"length": 1.0, "loop": true},
      "Death": {"length": 1.0},
      "Empty": {}
    },
    "transitions": [
      {"from": "Run", "to": "Jump", "conditions": [{"param": "Jump"}]},
      {"from": "Jump", "to": "Run", "exitTime": 1.0},
      {"from": "Run", "to": "Duck", "conditions": [{"param": "Duck"}]},
      {"from": "Duck", "to": "Run", "conditions": [{"param": "Duck", "value": false}]},
      {"from": "Fly", "to": "Run", "conditions": [{"param": "Fly", "value": false}], "exitTime": 0.5},
      {"from": "Any", "to": "Death", "conditions": [{"param": "Death"}]},
      {"from": "Death", "to": "Run", "conditions": [{"param": "Death", "value": false}], "duration": 0.25}
    ]}},
  "clips": {"RunBob": {"length": 0.8, "wrap": "loop", "tracks": [
    {"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.4, [0, 2, 0]], [0.8, [0, 0, 0]]]}]}}
})";

class AnimatorTest : public animation_test::AnimationTest {
protected:
  void SetUp() override {
    writeContent("animation/runner.json", kRunner);
    startEngine();
    hero = scene_->createObject("Hero");
    // The RunBob track finds its target by the path "Body" below the animator's object, so the
    // name and the parent both matter.
    body = scene_->createObject("Body", hero);
    scene_->beginBuild();  // the controller is named before the animator wakes, as content does
    animator = hero->addComponent<Animator>();
    animator->setController("Runner");
    scene_->endBuild();
  }

  // Also serves as a clock for Run: the bob rises 2 units in 0.4 s, so in the first half of a
  // round y is 5 times the state's time in seconds.
  float bodyY() const { return body->transform().localPosition().y; }

  SceneObject* hero = nullptr;
  SceneObject* body = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParametersFalse) {
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_FALSE(animator->getBool("Duck"));
  EXPECT_FALSE(animator->getBool("Jump"));
  EXPECT_FALSE(animator->isInTransition());
}

TEST_F(AnimatorTest, ABoolParameterMovesBetweenStatesBothWays) {
  animator->setBool("Duck", true);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Duck");
  // Duck is 42 frames long and does not loop, so this runs past its end. Running out does not
  // leave a state by itself; its transition waits for the parameter.
  frames(60);  // held true: stays ducked, however long
  EXPECT_EQ(animator->currentStateName(), "Duck");
  animator->setBool("Duck", false);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  animator->setTrigger("Jump");
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Jump");
  EXPECT_FALSE(animator->getBool("Jump"));
  // Jump leaves by exit time 1.0, which its 30 frames reach exactly.
  frames(30);
  EXPECT_EQ(animator->currentStateName(), "Run");
  frames(60);  // consumed: one jump only
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, ATriggerNoTransitionCanUseWaitsUntilOneCan) {
  animator->setBool("Duck", true);
  frames(1);
  animator->setTrigger("Jump");  // no jump out of a duck
  frames(10);
  EXPECT_EQ(animator->currentStateName(), "Duck");
  EXPECT_TRUE(animator->getBool("Jump"));
  // Two frames are needed from here: the first goes from Duck to Run, and only the second goes
  // from Run to Jump with the trigger that has been waiting.
  animator->setBool("Duck", false);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Jump");
}

TEST_F(AnimatorTest, AResetTriggerDoesNotFire) {
  animator->setTrigger("Jump");
  animator->resetTrigger("Jump");
  frames(5);
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, AnExitTimeTransitionLeavesANonLoopingStateAfterItsLength) {
  animator->setTrigger("Jump");
  frames(1);  // enters Jump at its start
  // 29 of the 30 frames are done, so the jump is one frame short of its exit.
  frames(29);
  EXPECT_EQ(animator->currentStateName(), "Jump");
  EXPECT_NEAR(animator->normalizedTime(), 29.0 / 30, 1e-5);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, ALoopingStateLeavesOnlyAsItPassesTheExitTime) {
  // Fly is set before playing the state, since its way back to Run asks for Fly to be false. No
  // transition leads into Fly, so play has to enter it.
  animator->setBool("Fly", true);
  animator->play("Fly");
  frames(42);  // 0.7 of a round: past the exit time while still flying
  animator->setBool("Fly", false);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Fly") << "waits for the next pass of 0.5";
  // That makes 42 + 1 + 46 = 89 frames of a 60-frame round. The exit time 0.5 comes round again at
  // 1.5, which is frame 90.
  frames(46);  // 1.48
  EXPECT_EQ(animator->currentStateName(), "Fly");
  frames(2);  // 1.5
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndDoNotRestartTheirOwn) {
  struct Case {
    const char* from;
    // Brings the animator from Run to the case's state with the one frame that follows. The Run
    // case has nothing to do.
    void (*enter)(Animator&);
  };
  const Case cases[] = {
      {"Run", [](Animator&) {}},
      {"Duck", [](Animator& a) { a.setBool("Duck", true); }},
      {"Jump", [](Animator& a) { a.setTrigger("Jump"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Clears Death, still true from the case before, and returns to Run, so each case starts
    // alike.
    animator->rebind();
    c.enter(*animator);
    frames(1);
    // Stops the test here if the starting state was not reached, as the checks below would then
    // say nothing about leaving it.
    ASSERT_EQ(animator->currentStateName(), c.from);
    animator->setBool("Death", true);
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Death");
    // Half of Death's 60 frames. If the transition from Any fired again while Death is held true,
    // the time would stay near 0.
    frames(30);
    EXPECT_NEAR(animator->normalizedTime(), 0.5, 1e-5) << "Death held true must not restart Death";
  }
}

TEST_F(AnimatorTest, ACrossFadeIsInTransitionForItsDurationThenLands) {
  // Gives Run a time of its own. When the fade lands Run would be at 21 of 48 frames, about 0.44,
  // so the 0.25 read at the end must be Fly's time.
  frames(6);
  animator->crossFade("Fly", 0.25f);
  // The fade of 0.25 s takes 15 frames. For the first 14 the old state is still the current one
  // and the new one is only the next.
  for (int i = 0; i < 14; ++i) {
    frames(1);
    ASSERT_TRUE(animator->isInTransition()) << "frame " << i;
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(animator->nextStateName(), "Fly");
  }
  frames(1);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_EQ(animator->currentStateName(), "Fly");
  EXPECT_EQ(animator->nextStateName(), "");
  EXPECT_NEAR(animator->normalizedTime(), 0.25, 1e-5) << "the new state ran during the fade";
}

TEST_F(AnimatorTest, ATransitionWithADurationFadesThePoseBackToRest) {
  // Run's bob is at its top (y 2) at 0.4 s; Death drives nothing, so fading
  // into it brings the body back to its rest height.
  animator->setBool("Death", true);
  frames(1);
  animator->setBool("Death", false);  // Death -> Run fades over 0.25 s
  // This frame takes the transition and starts the fade with Run at time 0; the frames below are
  // counted from it.
  frames(1);
  ASSERT_TRUE(animator->isInTransition());
  EXPECT_EQ(animator->currentStateName(), "Death");
  frames(6);  // Run is 0.1 s in (y 0.5) with 0.4 of the weight
  EXPECT_NEAR(bodyY(), 0.5 * 0.4, 1e-4);
  // 14 of the 15 frames of the fade are done, so Death is still the current state.
  frames(8);
  EXPECT_EQ(animator->currentStateName(), "Death");
  frames(1);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_EQ(animator->currentStateName(), "Run");
  // Run has been going for 0.25 s, the whole fade, which puts the bob at 1.25.
  EXPECT_NEAR(bodyY(), 2 * 0.25 / 0.4, 1e-4) << "landed: Run poses the body alone";
}

TEST_F(AnimatorTest, TheStateClipPosesTheChildItNames) {
  frames(12);  // 0.2 s: halfway up the bob
  EXPECT_NEAR(bodyY(), 1.0f, 1e-4);
  frames(12);
  EXPECT_NEAR(bodyY(), 2.0f, 1e-4);
  frames(36);  // 1.0 s: 0.2 s into the second round
  EXPECT_NEAR(bodyY(), 1.0f, 1e-4);
  animator->play("Empty");
  frames(1);
  EXPECT_NEAR(bodyY(), 0.0f, 1e-6) << "a state without the track leaves the body at rest";
  // Back at rest, the animator writes nothing more: the game may move the body.
  body->transform().setLocalPosition({0, 5, 0});
  frames(10);
  EXPECT_FLOAT_EQ(bodyY(), 5);
  // A quarter of Run's 0.8 s is 0.2 s. With the one frame below the bob stands at about 1.083, so
  // any share of the 5 set above would show.
  animator->play("Run", 0.25f);  // 0.2 s in: halfway up
  frames(1);
  EXPECT_NEAR(bodyY(), 2 * (0.2 + 1 / 60.0) / 0.4, 1e-4) << "the bob alone, nothing left over from before";
}

TEST_F(AnimatorTest, RebindGoesBackToTheDefaultStateWithParametersAndPoseReset) {
  animator->setBool("Fly", true);
  animator->play("Fly");
  frames(6);
  // Half of 0.8 s is the top of the bob; one frame later y is about 1.917, still above the 1.9
  // asked for.
  animator->play("Run", 0.5f);  // the top of the bob
  frames(1);
  ASSERT_GT(bodyY(), 1.9f);
  // Both are set after the last frame, so they are still pending when rebind has to clear them.
  // Otherwise the frame at the end would leave Run.
  animator->setBool("Duck", true);
  animator->setTrigger("Jump");
  animator->rebind();
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  for (const char* p : {"Fly", "Duck", "Jump"}) EXPECT_FALSE(animator->getBool(p)) << p;
  EXPECT_FLOAT_EQ(bodyY(), 0) << "back in the rest pose";
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run") << "the reset parameters do not fire";
}

TEST_F(AnimatorTest, SpeedTwoHalvesTheTimeOfAState) {
  animator->speed = 2;
  animator->setTrigger("Jump");
  frames(1);
  // At speed 2 the 30 frames of Jump take 15, so after 14 the jump is still on.
  frames(14);
  EXPECT_EQ(animator->currentStateName(), "Jump");
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  // 12 frames at double speed are 0.4 s of Run, half of its 0.8 s.
  frames(12);
  EXPECT_NEAR(animator->normalizedTime(), 0.5, 1e-5);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesStateTimeAndExitTimes) {
  animator->setTrigger("Jump");
  // One frame enters Jump and 15 run in it, half of its length. The 120 frames at scale 0 would
  // otherwise end the jump four times over.
  frames(16);
  const float before = animator->normalizedTime();
  engine::Time::setTimeScale(0);
  frames(120);
  EXPECT_EQ(animator->currentStateName(), "Jump");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), before);
  // The 15 frames left of Jump need time to move again. The checks before this are EXPECTs, so the
  // scale is put back even when one of them fails.
  engine::Time::setTimeScale(1);
  frames(15);
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, PlayEntersAStateAtANormalizedTime) {
  animator->play("Duck", 0.5f);
  EXPECT_EQ(animator->currentStateName(), "Duck");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateIsReportedOnceAndKeepsTheState) {
  animator->play("Duck");
  animator->play("Swim");
  animator->crossFade("Swim", 0.1f);
  EXPECT_EQ(animator->currentStateName(), "Duck");
  EXPECT_FALSE(animator->isInTransition());
  // play and crossFade share the one report for a name.
  EXPECT_EQ(logCount("no state named \"Swim\""), 1);
}

TEST_F(AnimatorTest, ParametersOfTheWrongKindOrUnknownAreReportedAndIgnored) {
  animator->setBool("Jump", true);  // a trigger
  animator->setTrigger("Duck");     // a bool
  animator->setBool("Swim", true);
  animator->setBool("Swim", true);
  // Gives a wrongly accepted Jump or Duck the chance to leave Run.
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_FALSE(animator->getBool("Duck"));
  EXPECT_EQ(logCount("\"Jump\" is a trigger, not a bool"), 1);
  EXPECT_EQ(logCount("\"Duck\" is a bool, not a trigger"), 1);
  EXPECT_EQ(logCount("no parameter named \"Swim\""), 1);
}

TEST_F(AnimatorTest, AnUnknownControllerIsReportedOnceAndTheAnimatorStaysIdle) {
  SceneObject* other = scene_->createObject("Other");
  scene_->beginBuild();
  Animator* idle = other->addComponent<Animator>();
  idle->setController("Nobody");
  scene_->endBuild();
  // Both calls would matter to a working animator. Here they must do nothing and add no line to
  // the log.
  idle->setBool("Duck", true);
  idle->play("Run");
  frames(3);
  EXPECT_FALSE(idle->hasController());
  EXPECT_EQ(idle->currentStateName(), "");
  EXPECT_EQ(logCount("no animator controller named \"Nobody\""), 1);
  EXPECT_EQ(logCount("Animator on Other"), 1) << "nothing else is said about an idle animator";
}

TEST_F(AnimatorTest, NamingTheControllerAfterWakingResolvesItAtOnce) {
  SceneObject* other = scene_->createObject("Other");
  Animator* late = other->addComponent<Animator>();  // wakes with no controller, silently
  EXPECT_FALSE(late->hasController());
  // No frame runs before the check: on an animator that is already awake, setting the controller
  // also enters the default state.
  late->setController("Runner");
  EXPECT_EQ(late->currentStateName(), "Run");
  EXPECT_EQ(logCount("Animator on Other"), 0);
}

}  // namespace
