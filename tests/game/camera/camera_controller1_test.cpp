// The run camera: still in the start phase until the character passes it,
// flying in behind during the pursuit, then following at a fixed offset,
// turning with the character, rising over it at death and shaking only
// while following.
#include "game/camera/CameraController1.h"

#include <cmath>

#include "camera_scene.h"
#include "engine/core/game_time.h"

namespace {

using engine::Vec3;

class CameraController1Test : public CameraScene {
protected:
  void SetUp() override {
    CameraScene::SetUp();
    cam_ = scene_->createObject("CameraRig")->addComponent<CameraController1>();
    camera_->setPosition({-50, 40, 0});
    body_->setPosition({-100, 4, 0});
    frames(1);  // starts: finds the camera, the marker, the body and the controllers
    // The game controller keeps the run camera off until the opening flight
    // has ended; these tests drive it as it is from then on.
    cam_->setEnabled(true);
    frames(1);
    running();
  }

  // From launch until the character has run past the camera.
  void passTheCamera() {
    cam_->launchGame();
    frames(3);
    ASSERT_TRUE(cam_->_isStart);
    body_->setPosition({-49, 4, 0});
    frames(1);
    ASSERT_FALSE(cam_->_isStart);
  }

  CameraController1* cam_ = nullptr;
};

TEST_F(CameraController1Test, WithTheRunInactiveNothingMovesAndTheShakeHolds) {
  game_->_GameState._GameActive = false;
  cam_->SaveMeGame();
  cam_->fCamShakeImpulse = 2;
  const Vec3 where = camera_->position();
  const engine::Quat turn = camera_->rotation();
  frames(20);
  EXPECT_EQ(camera_->position(), where);
  EXPECT_EQ(camera_->rotation(), turn);
  EXPECT_FLOAT_EQ(cam_->fCamShakeImpulse, 2.0f);
}

TEST_F(CameraController1Test, TheStartPhaseOpensTheChaseUnlessAHeadStartIsUsed) {
  struct Case {
    bool headStart, megaHeadStart, chase;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.headStart << c.megaHeadStart);
    cam_->stopAllRoutines();
    player_->_IsEvict = false;
    body_->setPosition({-100, 4, 0});
    camera_->setPosition({-50, 40, 0});
    game_->_UseItem._HeadStart = c.headStart;
    game_->_UseItem._MegaHeadStart = c.megaHeadStart;
    const Vec3 still = camera_->position();
    passTheCamera();
    EXPECT_EQ(camera_->position(), still);  // it only looked down at the marker
    EXPECT_TRUE(cam_->_isTargetPursuit);
    EXPECT_EQ(cam_->isRoutineRunning("waitFinishEvict"), c.chase);
    if (!c.chase) {
      EXPECT_FALSE(player_->_IsEvict);
    }
  }
  // The chase opened by the camera is closed by it 7 s later.
  game_->_UseItem = {};
  cam_->launchGame();
  body_->setPosition({-100, 4, 0});
  camera_->setPosition({-50, 40, 0});
  passTheCamera();
  frames(349);
  EXPECT_TRUE(cam_->isRoutineRunning("waitFinishEvict"));
  frames(2);
  EXPECT_FALSE(cam_->isRoutineRunning("waitFinishEvict"));
}

TEST_F(CameraController1Test, TheStartPhaseLowersTheLookAtPointToTwenty) {
  cam_->launchGame();
  EXPECT_FLOAT_EQ(cam_->_targetY, 40.0f);
  frames(10);
  EXPECT_FLOAT_EQ(cam_->_targetY, 35.0f);
  frames(100);
  EXPECT_FLOAT_EQ(cam_->_targetY, 20.0f);
}

TEST_F(CameraController1Test, NoShakeDuringTheStartAndThePursuitOnlyWhenFollowing) {
  cam_->fCamShakeImpulse = 2;
  body_->setPosition({-100, 4, 0});
  passTheCamera();
  body_->setPosition({200, 4, 0});  // far ahead: the fly-in takes a while
  int pursuitSteps = 0;
  while (cam_->_isTargetPursuit && pursuitSteps < 1000) {
    frames(1);
    ++pursuitSteps;
    ASSERT_FLOAT_EQ(cam_->fCamShakeImpulse, 2.0f) << pursuitSteps;
  }
  EXPECT_GT(pursuitSteps, 10);
  EXPECT_FALSE(cam_->_isTargetPursuit);
  frames(1);
  EXPECT_LT(cam_->fCamShakeImpulse, 2.0f);
}

TEST_F(CameraController1Test, OnlyImpulsesOneToFiveSetTheShake) {
  const struct {
    int value;
    float impulse;
  } cases[] = {{0, 0.7f}, {6, 0.7f}, {-1, 0.7f}, {1, 1.0f}, {2, 2.0f}, {3, 1.3f}, {4, 1.5f}, {5, 1.3f}};
  for (const auto& c : cases) {
    cam_->fCamShakeImpulse = 0.7f;
    cam_->setCameraShakeImpulseValue(c.value);
    EXPECT_FLOAT_EQ(cam_->fCamShakeImpulse, c.impulse) << c.value;
  }
}

TEST_F(CameraController1Test, AShakeDecaysByFourASecondAndSnapsToZeroBelowAHundredth) {
  cam_->SaveMeGame();
  frames(5);
  cam_->fCamShakeImpulse = 2.0f;
  int steps = 0;
  bool moved = false;
  while (cam_->fCamShakeImpulse > 0 && steps < 500) {
    const float before = cam_->fCamShakeImpulse;
    frames(1);
    ++steps;
    const float after = cam_->fCamShakeImpulse;
    if (after > 0) {
      EXPECT_GE(after, 0.01f);
      EXPECT_NEAR(after, before * (1 - 0.02f * 4), 1e-6);
    } else {
      EXPECT_LT(before * (1 - 0.02f * 4), 0.01f);
    }
    moved = moved || std::abs(camera_->position().y - 39.0f) > 1e-4f;
  }
  EXPECT_EQ(cam_->fCamShakeImpulse, 0.0f);
  EXPECT_TRUE(moved);  // the camera was shaken in height
  frames(1);
  EXPECT_NEAR(camera_->position().y, 39.0f, 1e-4);  // and is steady again
}

TEST_F(CameraController1Test, ADeathIsTakenUpOnlyOnceThePauseEnds) {
  cam_->SaveMeGame();
  game_->_GameState._IsDie = true;
  game_->_GameState._GamePause = true;
  frames(10);
  EXPECT_EQ(cam_->iCameraState, 1);
  game_->_GameState._GamePause = false;
  frames(1);
  EXPECT_EQ(cam_->iCameraState, 2);
}

TEST_F(CameraController1Test, ThroughAJumpTheCameraKeepsTheGroundHeight) {
  cam_->SaveMeGame();
  frames(3);
  EXPECT_FLOAT_EQ(camera_->position().y, 39.0f);
  player_->bInJump = true;
  player_->fContactPointY = 4;
  body_->setPosition({-100, 25, 0});
  frames(3);
  EXPECT_FLOAT_EQ(camera_->position().y, 39.0f);
  player_->bInJump = false;
  frames(1);
  EXPECT_FLOAT_EQ(camera_->position().y, 60.0f);
}

TEST_F(CameraController1Test, AtACornerTheYawEasesWhileTheOffsetTurnsAtOnce) {
  cam_->SaveMeGame();
  frames(200);
  ASSERT_NEAR(cam_->fCurrentCamDir, 90.0f, 1e-3);
  player_->tCurrentAngle = 90;
  frames(1);
  EXPECT_NEAR(cam_->fCurrentCamDir, 90.0f * (1 - 0.08f), 1e-3);
  EXPECT_NEAR(camera_->localEulerAngles().y, cam_->fCurrentCamDir, 1e-2);
  // The offset already points along the new heading's back: -z.
  const Vec3 dir = cam_->v3CamDirection;
  EXPECT_NEAR(dir.x, 0.0f, 1e-3);
  EXPECT_NEAR(dir.z, -1.0f, 1e-3);
  frames(1);
  EXPECT_NEAR(cam_->fCurrentCamDir, 90.0f * 0.92f * 0.92f, 1e-3);
  EXPECT_NEAR(camera_->position().x, body_->position().x + dir.x * cam_->fCameraDistance + cam_->fCameraPositionX,
              1e-3);
}

TEST_F(CameraController1Test, DeadTheCameraRisesAndTiltsDown) {
  cam_->SaveMeGame();
  frames(200);
  game_->_GameState._IsDie = true;
  frames(2);
  ASSERT_EQ(cam_->iCameraState, 2);
  const Vec3 expected = body_->position() + cam_->v3CamDirection * cam_->fCameraDistance + Vec3{0, 30, 0};
  EXPECT_NEAR(camera_->position().x, expected.x, 1e-3);
  EXPECT_NEAR(camera_->position().y, expected.y, 1e-3);
  EXPECT_NEAR(camera_->localEulerAngles().x, 18.0f + 22.0f * 0.5f, 1e-2);
}

TEST(CameraRotateAlongY, TurnsTheHorizontalPartWithFiftySevenPointThreeDegreesARadian) {
  const Vec3 v = CameraController1::rotateAlongY({1, 7, 0}, 57.3f);
  EXPECT_NEAR(v.x, std::cos(1.0f), 1e-6);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_NEAR(v.z, -std::sin(1.0f), 1e-6);
  const Vec3 behind = CameraController1::rotateAlongY({-1, 0, 0}, 0);
  EXPECT_EQ(behind, (Vec3{-1, 0, 0}));
}

}  // namespace
