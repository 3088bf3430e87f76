// Swipes: classified by the slope of the movement once it is longer than a
// fifteenth of the screen width, recognised while the pointer is held, once
// per press; and what the character does with them.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerControler.h"
#include "game/player/SwipeControls.h"
#include "player_scene.h"

namespace {

using engine::Screen;
using engine::Vec2;

struct SwipeCase {
  float dx, dy;
  SwipeDirection expected;
};

// On a 1080-wide screen: longer than 72 pixels, by quadrant and slope.
const SwipeCase kSwipes[] = {
    {0, 100, SwipeDirection::Jump},   // straight up (infinite slope)
    {0, -100, SwipeDirection::Duck},  // straight down
    {100, 0, SwipeDirection::Right},  // straight right
    {-100, 0, SwipeDirection::Left},  // straight left
    {30, 100, SwipeDirection::Jump},    {-30, 100, SwipeDirection::Jump},
    {30, -100, SwipeDirection::Duck},   {-30, -100, SwipeDirection::Duck},
    {100, 30, SwipeDirection::Right},   {100, -30, SwipeDirection::Right},
    {-100, 30, SwipeDirection::Left},   {-100, -30, SwipeDirection::Left},
    {100, 100, SwipeDirection::Null},  // exactly 45 degrees, every quadrant
    {-100, 100, SwipeDirection::Null},  {100, -100, SwipeDirection::Null},
    {-100, -100, SwipeDirection::Null}, {72, 0, SwipeDirection::Null},      // not longer than the threshold
    {0, -72, SwipeDirection::Null},     {72.5f, 0, SwipeDirection::Right},  // just longer
    {0, 72.5f, SwipeDirection::Jump},   {0, 0, SwipeDirection::Null},
};

class SwipeClassification : public ::testing::Test {
protected:
  void SetUp() override { Screen::setSize(1080, 1920); }
  void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_F(SwipeClassification, ByQuadrantSlopeAndLength) {
  SwipeControls swipe;
  for (const SwipeCase& c : kSwipes) {
    swipe.fInitialX = 500;
    swipe.fInitialY = 900;
    swipe.fFinalX = 500 + c.dx;
    swipe.fFinalY = 900 + c.dy;
    EXPECT_EQ(swipe.swipeDirection(), c.expected) << c.dx << ", " << c.dy;
    EXPECT_EQ(swipe.inputX, c.dx);
    EXPECT_EQ(swipe.inputY, c.dy);
  }
}

TEST_F(SwipeClassification, TheThresholdFollowsTheSensitivity) {
  SwipeControls swipe;
  swipe.fSensitivity = 10;  // 108 pixels on this screen
  swipe.fFinalX = 100;
  EXPECT_EQ(swipe.swipeDirection(), SwipeDirection::Null);
  swipe.fFinalX = 109;
  EXPECT_EQ(swipe.swipeDirection(), SwipeDirection::Right);
}

// The recogniser driven through the input system, frame by frame.
class SwipeRecognition : public ::testing::Test {
protected:
  void SetUp() override {
    Screen::setSize(1080, 1920);
    scene_ = std::make_unique<PlayerScene>();
  }
  void TearDown() override {
    scene_.reset();
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  engine::ScriptedInput& script() { return scene_->input().script(); }
  SwipeControls& swipes() { return *scene_->swipes; }

  std::unique_ptr<PlayerScene> scene_;
};

TEST_F(SwipeRecognition, RecognisedWhileHeldOncePerPress) {
  script().press(Vec2{500, 900});
  scene_->step();
  EXPECT_EQ(swipes().iTouchStateFlag, 1);
  script().move(Vec2{540, 900});  // 40 pixels: not yet
  scene_->step();
  EXPECT_EQ(swipes().sSwipeDirection, SwipeDirection::Null);
  script().move(Vec2{600, 910});  // 100 pixels, still held
  scene_->step();
  EXPECT_EQ(swipes().iTouchStateFlag, 0);
  EXPECT_EQ(swipes().getSwipeDirection(), SwipeDirection::Right);
  EXPECT_EQ(swipes().getSwipeDirection(), SwipeDirection::Null);  // delivered once
  script().move(Vec2{900, 910});                                  // the same press goes on: nothing more
  scene_->step();
  EXPECT_EQ(swipes().sSwipeDirection, SwipeDirection::Null);
  script().release();
  scene_->step();
  script().press(Vec2{500, 900});
  script().move(Vec2{500, 700});
  scene_->steps(3);
  EXPECT_EQ(swipes().getSwipeDirection(), SwipeDirection::Duck);
}

TEST_F(SwipeRecognition, AReleaseBeforeTheThresholdGivesNothing) {
  script().press(Vec2{500, 900});
  script().move(Vec2{560, 900});
  script().release();
  scene_->steps(6);
  EXPECT_EQ(swipes().iTouchStateFlag, 0);
  EXPECT_EQ(swipes().sSwipeDirection, SwipeDirection::Null);
}

// The character acts on a swipe in the very frame it is recognised, though
// its update runs before the recogniser's: a frame late, every answer showed
// a frame later on screen.
struct SameFrameCase {
  const char* name;
  Vec2 to;  // from (500, 900)
  bool PlayerControler::*answer;
};

const SameFrameCase kSameFrame[] = {
    {"jump", {500, 1100}, &PlayerControler::bJumpFlag},
    {"duck", {500, 700}, &PlayerControler::bInDuck},
    {"stumble", {700, 900}, &PlayerControler::bInTrip},
};

TEST_F(SwipeRecognition, TheCharacterActsInTheFrameTheSwipeIsRecognised) {
  for (const SameFrameCase& c : kSameFrame) {
    scene_.reset();  // one engine at a time
    scene_ = std::make_unique<PlayerScene>();
    scene_->startRun();
    scene_->steps(5);
    PlayerControler& p = *scene_->player;
    script().press(Vec2{500, 900});
    scene_->step();
    ASSERT_FALSE(p.*c.answer) << c.name;
    script().move(c.to);
    scene_->step();
    EXPECT_EQ(swipes().recognisedCount(), 1) << c.name;
    EXPECT_TRUE(p.*c.answer) << c.name << " waited for the next frame";
    EXPECT_EQ(swipes().sSwipeDirection, SwipeDirection::Null) << c.name << ": taken at once";
    script().release();
  }
}

// What the character makes of sideways swipes between corners.
class StumbleTest : public ::testing::Test {
protected:
  void SetUp() override {
    scene_ = std::make_unique<PlayerScene>();
    scene_->startRun();
    scene_->steps(5);
  }
  void swipeRight() {
    scene_->input().script().swipe(engine::SwipeMotion::Right);
    scene_->steps(6);
  }
  std::unique_ptr<PlayerScene> scene_;
};

TEST_F(StumbleTest, ASidewaysSwipeTripsThenCapturesWhileChased) {
  PlayerControler& p = *scene_->player;
  scene_->enemy->startTime = -1;
  scene_->input().script().swipe(engine::SwipeMotion::Right);
  ASSERT_TRUE(scene_->stepUntil([&] { return p.bInTrip; }, 10));
  EXPECT_TRUE(scene_->anim("Trip"));
  EXPECT_TRUE(p._IsEvict);
  EXPECT_FLOAT_EQ(scene_->enemy->startTime, engine::Time::time());  // the chase clock restarts
  EXPECT_TRUE(recordedDeaths().empty());
  scene_->steps(20);  // the trip is over after 0.3 s; the chase goes on
  EXPECT_FALSE(scene_->anim("Trip"));
  EXPECT_FALSE(p.bInTrip);
  EXPECT_TRUE(scene_->anim("Run"));
  ASSERT_TRUE(p._IsEvict);

  swipeRight();
  EXPECT_EQ(recordedDeaths(), std::vector<int>{2});  // caught
}

TEST_F(StumbleTest, FlyingASidewaysSwipeDoesNothingAndDeadSwipesAreLost) {
  PlayerControler& p = *scene_->player;
  p.ActiveFly(true);
  swipeRight();
  EXPECT_FALSE(p.bInTrip);
  EXPECT_FALSE(p._IsEvict);
  p.ActiveFly(false);
  scene_->game->_GameState._IsDie = true;  // dead, the run still going
  swipeRight();
  EXPECT_FALSE(p.bInTrip);
  EXPECT_EQ(scene_->swipes->sSwipeDirection, SwipeDirection::Null);  // consumed
  EXPECT_TRUE(recordedDeaths().empty());
}

TEST_F(StumbleTest, InsideATurnWindowASidewaysSwipeChoosesTheTurn) {
  PlayerControler& p = *scene_->player;
  p._CheckTurn = true;
  swipeRight();
  EXPECT_EQ(p._TurnDirection, StrafeDirection::right);
  scene_->input().script().swipe(engine::SwipeMotion::Left);
  scene_->steps(6);
  EXPECT_EQ(p._TurnDirection, StrafeDirection::left);
  EXPECT_FALSE(p.bInTrip);
  EXPECT_FALSE(p._IsEvict);
}

TEST_F(StumbleTest, TiltMovesTheCharacterToItsRightHandSide) {
  PlayerControler& p = *scene_->player;
  p._SpeedFoward = 25;
  scene_->input().script().tilt(engine::Vec3(0.6f, 0, -0.9f));  // longer than 1: normalised
  scene_->steps(5);
  const float x = 0.6f / std::sqrt(0.36f + 0.81f);
  EXPECT_NEAR(p._DistanceForward, 25 * x, 1e-4);
  EXPECT_NEAR(p.tPlayer->position().z, -25 * x, 0.01);  // toward -z
  scene_->input().script().tilt(engine::Vec3(-1, 0, 0));
  scene_->steps(5);
  EXPECT_FLOAT_EQ(p._DistanceForward, -16);        // clamped to the bound + 1
  EXPECT_NEAR(p.tPlayer->position().z, 15, 0.01);  // the offset to the bound
}

}  // namespace
