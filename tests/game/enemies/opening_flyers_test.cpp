// The opening flyers: fly-in, fidgets every 2 to 4 s while the menu shows,
// the start panel 4 s after the scene starts, the pursuit paced slower on the
// first run, and the leader's anchor lifted and then lowered from 3 s on.
#include <set>

#include "engine/animation/clip_player.h"
#include "engine/camera_path/camera_path.h"
#include "game/enemies/EnemyCenterController.h"
#include "game/enemies/EnemyLeftController.h"
#include "game/enemies/EnemyRightController.h"
#include "run_scene.h"

namespace {

class OpeningFlyersTest : public RunScene {
protected:
  // A run starts from the menu, after the fly-in and the leader's flapping
  // (a flapping still pending would take over from the pursuit clip).
  static constexpr int kMenuFrames = 64 * 6;

  void SetUp() override {
    RunScene::SetUp();
    anchor_ = scene_->createObject("EnemyStart");
    anchor_->transform().setPosition({12, 30, -7});
    flight_ = scene_->createObject("CameraPathStart")->addComponent<engine::CameraPath>();
    flight_->points = {{0, 50, 0}, {100, 60, 0}};
    flight_->duration = 6;
    // The scene puts the controllers beside each template's clip player.
    left_ = place("FlyerLeft")->addComponent<EnemyLeftController>();
    left_->_EnemyStart = anchor_;
    left_->_CameraPath = &flight_->object();
    center_ = place("FlyerCenter")->addComponent<EnemyCenterController>();
    right_ = place("FlyerRight")->addComponent<EnemyRightController>();
    frames(1);
  }

  float anchorY() const { return anchor_->transform().position().y; }

  engine::SceneObject* anchor_ = nullptr;
  engine::CameraPath* flight_ = nullptr;
  EnemyLeftController* left_ = nullptr;
  EnemyCenterController* center_ = nullptr;
  EnemyRightController* right_ = nullptr;
};

TEST_F(OpeningFlyersTest, TheFirstRunIsPacedSlowerThanEveryLaterOne) {
  struct Run {
    float left, center, right;
  };
  const Run runs[] = {{0.7f, 0.7f, 0.7f}, {0.8f, 0.8f, 0.75f}, {0.8f, 0.8f, 0.75f}};
  frames(kMenuFrames);
  for (const Run& run : runs) {
    left_->PlayGame();
    frames(1);
    EXPECT_TRUE(left_->_ani->isPlaying("Pursuit3"));
    EXPECT_TRUE(center_->_ani->isPlaying("Pursuit1"));
    EXPECT_TRUE(right_->_ani->isPlaying("Pursuit2"));
    EXPECT_FLOAT_EQ(left_->_ani->speed("Pursuit3"), run.left);
    EXPECT_FLOAT_EQ(center_->_ani->speed("Pursuit1"), run.center);
    EXPECT_FLOAT_EQ(right_->_ani->speed("Pursuit2"), run.right);
    EXPECT_TRUE(left_->_isPlayGame && center_->_isPlayGame && right_->_isPlayGame);
    EXPECT_FALSE(left_->_PlayFirst);
  }
}

TEST_F(OpeningFlyersTest, TheStartPanelComesFourSecondsAfterTheSceneStarts) {
  // The opening flight was started over when the leader started.
  EXPECT_TRUE(flight_->isPlaying());
  EXPECT_LT(flight_->elapsed(), 0.05);
  frames(250);  // 3.9 s
  EXPECT_TRUE(left_->isRoutineRunning("waitPlayPanelStart"));
  frames(10);  // 4.06 s
  EXPECT_FALSE(left_->isRoutineRunning("waitPlayPanelStart"));
}

TEST_F(OpeningFlyersTest, EveryFlyerFliesInThenFidgetsEveryTwoToFourSecondsUntilThePursuit) {
  EXPECT_TRUE(left_->_ani->isPlaying("FlyStart3"));
  EXPECT_TRUE(center_->_ani->isPlaying("FlyStart1"));
  EXPECT_TRUE(right_->_ani->isPlaying("FlyStart2"));
  frames(64 * 3 + 8);
  EXPECT_TRUE(left_->_ani->isPlaying("Flapping3"));  // the leader's show after its landing

  struct Watch {
    float* timeStart;
    float* timeAc;
    std::set<float> starts;
  };
  Watch watches[] = {{&left_->timeStart, &left_->timeAc, {}},
                     {&center_->timeStart, &center_->timeAc, {}},
                     {&right_->timeStart, &right_->timeAc, {}}};
  float gap[3] = {5, 5, 5};  // the first fidget waits 5 s
  for (int f = 0; f < 64 * 30; ++f) {
    frames(1);
    for (int i = 0; i < 3; ++i) {
      Watch& w = watches[i];
      if (w.starts.contains(*w.timeStart) || *w.timeStart == 0) continue;
      const float previous = w.starts.empty() ? 0.0f : *w.starts.rbegin();
      EXPECT_GT(*w.timeStart, previous + gap[i]) << i;
      EXPECT_TRUE(*w.timeAc == 2 || *w.timeAc == 3 || *w.timeAc == 4) << *w.timeAc;
      gap[i] = *w.timeAc;
      w.starts.insert(*w.timeStart);
    }
  }
  for (const Watch& w : watches) EXPECT_GE(w.starts.size(), 5u);

  left_->PlayGame();
  const float last[] = {left_->timeStart, center_->timeStart, right_->timeStart};
  frames(64 * 10);
  EXPECT_EQ(left_->timeStart, last[0]);
  EXPECT_EQ(center_->timeStart, last[1]);
  EXPECT_EQ(right_->timeStart, last[2]);
}

TEST_F(OpeningFlyersTest, TheAnchorSinksFromThreeSecondsAfterTheRunStartsToFiftyOrJustBelow) {
  frames(kMenuFrames);
  left_->PlayGame();
  EXPECT_FLOAT_EQ(anchorY(), 105.2f);
  frames(3 * 64);  // exactly 3 s: not yet
  EXPECT_FLOAT_EQ(anchorY(), 105.2f);
  frames(1);
  EXPECT_FLOAT_EQ(anchorY(), 103.2f);
  frames(60);
  EXPECT_LE(anchorY(), 50.0f);
  EXPECT_GT(anchorY(), 48.0f);
  EXPECT_FLOAT_EQ(anchor_->transform().position().x, 12.0f);
  EXPECT_FLOAT_EQ(anchor_->transform().position().z, -7.0f);
}

TEST_F(OpeningFlyersTest, AnEndedPursuitLeavesTheAnchorWhereItIs) {
  frames(kMenuFrames);
  left_->PlayGame();
  frames(3 * 64 + 5);
  const float y = anchorY();
  ASSERT_LT(y, 105.2f);
  ASSERT_GT(y, 50.0f);
  left_->_ani->stop();  // as when the pursuit clip has run out
  frames(30);
  EXPECT_FLOAT_EQ(anchorY(), y);
}

}  // namespace
