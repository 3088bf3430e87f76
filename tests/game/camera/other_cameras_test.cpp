// The alternative run camera, the simple follow camera and the free camera.
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/input/screen.h"
#include "engine/math/vector_ops.h"
#include "camera_scene.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraController1.h"
#include "game/camera/CameraController2.h"
#include "game/camera/MoveCamera.h"

namespace {

using engine::Vec3;

class OtherCameras : public CameraScene {
protected:
  // Makes the camera on an object of its own at the given place. The in-game position is an offset
  // from the player: with the player at (100, 4, 0) the camera belongs at (70, 24, 0), turned 90
  // degrees.
  CameraController* alternative(Vec3 at) {
    engine::SceneObject* o = scene_->createObject("AltCamera");
    o->transform().setPosition(at);
    auto* c = o->addComponent<CameraController>();
    c->inGamePosition = {-30, 20, 0};
    c->inGameRotation = {15, 90, 0};
    c->moveSpeed = 4.0f;
    c->rotationSpeed = 10.0f;
    c->smoothMoveTime = 0.1f;
    return c;
  }
};

TEST_F(OtherCameras, FromARestartTheAlternativeCameraJumpsStraightToItsPose) {
  player_->transform().setPosition({100, 4, 0});
  CameraController* c = alternative({0, 50, 0});
  // True marks a restart. The pose is checked without running a frame, so the jump happens inside
  // the call.
  c->StartGame(true);
  EXPECT_FALSE(c->transitioning);
  EXPECT_LT(engine::distance(c->transform().position(), {70, 24, 0}), 1e-3f);
  EXPECT_NEAR(c->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(OtherCameras, ItsFlyInMovesAtMostItsStepAndEndsOnceThere) {
  player_->transform().setPosition({100, 4, 0});
  CameraController* c = alternative({60, 24, 0});  // 10 short of its point
  c->StartGame(false);
  EXPECT_TRUE(c->transitioning);
  frames(1);
  EXPECT_NEAR(c->transform().position().x, 64.0f, 1e-3f) << "4 a step";
  // Six units are left after the first step, at most 4 of them a step, so ten more frames are
  // ample. The arrival is checked to within 0.2, not exactly.
  frames(10);
  EXPECT_FALSE(c->transitioning);
  EXPECT_LT(engine::distance(c->transform().position(), {70, 24, 0}), 0.2f);
}

TEST_F(OtherCameras, AShakeNeedsAnIntensityAndADurationAndTheOffsetNeverGoesBelowZero) {
  CameraController* c = alternative({0, 0, 0});
  struct Case {
    float intensity, duration;
    bool shakes;
  };
  for (const Case& k : {Case{0, 1, false}, Case{2, 0, false}, Case{2, 1, true}}) {
    // Cleared in each round, otherwise a shake from an earlier case could pass for one of this
    // case.
    c->isShaking = false;
    c->shakeIntensity = k.intensity;
    c->shakeDuration = k.duration;
    c->Shake();
    EXPECT_EQ(c->isShaking, k.shakes) << k.intensity << " " << k.duration;
  }
  c->AdjustVerticalOffset(3);
  // 3 - 5 would be -2 and is held at 0. The next +2 then gives 2, which shows that the missing
  // part is not remembered.
  c->AdjustVerticalOffset(-5);
  EXPECT_EQ(c->verticalOffset, 0.0f);
  c->AdjustVerticalOffset(2);
  EXPECT_EQ(c->verticalOffset, 2.0f);
}

TEST_F(OtherCameras, AShakeStopsAfterItsDuration) {
  player_->transform().setPosition({100, 4, 0});
  CameraController* c = alternative({70, 24, 0});
  c->StartGame(true);
  c->shakeIntensity = 3;
  c->shakeDuration = 0.5f;
  c->Shake();
  // Five frames are 0.1 s, well within the half second.
  frames(5);
  EXPECT_TRUE(c->isShaking);
  // The shake is read from the rotation, by its angle to the resting pose.
  EXPECT_GT(engine::angle(c->transform().rotation(), engine::Quat::fromEuler({15, 90, 0})), 0.01f);
  // Now 27 frames have run, 0.54 s, just past the duration.
  frames(22);
  EXPECT_FALSE(c->isShaking);
}

TEST_F(OtherCameras, TheFollowCameraKeepsToHeightTwelveWhateverItFollows) {
  engine::SceneObject* o = scene_->createObject("FollowCamera");
  auto* c = o->addComponent<CameraController2>();
  c->fllow = &player_->transform();
  c->distanceAway = 20;
  c->distanceUp = 8;
  // 50 times the 0.02 s frame is 1, so the camera arrives within one frame and the checks need not
  // wait for the easing.
  c->smooth = 50;  // a whole step's way each frame
  // At 4 the player's height plus distanceUp happens to give 12 as well; 40 and -30 show that the
  // height is fixed, as they would give 48 and -22.
  for (float y : {4.0f, 40.0f, -30.0f}) {
    player_->transform().setPosition({100, y, 0});
    frames(1);
    EXPECT_FLOAT_EQ(o->transform().position().y, 12.0f) << y;
    // The player faces along +z, so 20 behind it is z = -20.
    EXPECT_NEAR(o->transform().position().z, -20.0f, 1e-3f) << "behind the followed object's forward";
  }
}

// The follow camera eases as far in a second at 120 or 144 frames a second as
// at 60, and not at all in a frame that takes no time.
TEST(FollowCameraEase, TheSameInASecondAtEveryFrameRate) {
  const float perSixtieth = 0.02f * 4;  // a fixed step's length times smooth 4
  // The share of the way still to go after one second. At 60 Hz it is 0.92 to the power of 60,
  // about 0.0067; an uncorrected 0.08 a frame at 120 Hz would leave about 0.00005 and miss the
  // tolerance.
  auto left = [&](int hz) {
    float remaining = 1.0f;
    for (int i = 0; i < hz; ++i) remaining *= 1.0f - CameraController2::easeFor(perSixtieth, 1.0f / hz);
    return remaining;
  };
  EXPECT_NEAR(CameraController2::easeFor(perSixtieth, 1.0f / 60), perSixtieth, 1e-6f) << "as set at 60 Hz";
  for (int hz : {120, 144}) EXPECT_NEAR(left(hz), left(60), 1e-4f) << hz;
  // With no time passing, as when the time scale is 0, the camera must not creep on.
  EXPECT_EQ(CameraController2::easeFor(perSixtieth, 0.0f), 0.0f);
}

TEST_F(OtherCameras, TheFreeCameraTurnsFasterTheFartherItIsDragged) {
  engine::SceneObject* o = scene_->createObject("FreeCamera");
  auto* c = o->addComponent<MoveCamera>();
  frames(1);
  // The drag is measured as a share of the screen width, so the turning speed does not depend on
  // the resolution.
  EXPECT_EQ(MoveCamera::viewportDrag({200, 100, 0}, {100, 100, 0}).x,
            100.0f / static_cast<float>(engine::Screen::width()));
  engine::ScriptedInput& input = engine_->service<engine::InputSystem>()->script();
  const engine::Vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
  input.press(centre);
  frames(2);
  EXPECT_TRUE(c->isRotating);
  input.move({centre.x + engine::Screen::width() / 4.0f, centre.y});
  // Lets the move arrive before the turning is measured.
  frames(1);
  for (int i = 0; i < 2; ++i) {
    // The pointer rests from here on, yet the camera keeps turning: the speed follows the distance
    // from the press point, not the movement in the last frame.
    const float before = o->transform().eulerAngles().y;
    frames(1);
    // Held a quarter of the screen away: a quarter of 4 degrees every frame.
    EXPECT_NEAR(engine::deltaAngle(before, o->transform().eulerAngles().y), 1.0f, 1e-3f);
  }
  input.release();
  frames(2);
  EXPECT_FALSE(c->isRotating);
}

TEST_F(OtherCameras, LookingRoundStopsTheRunAndTheRunCameraAndPutsEverythingBackAfter) {
  // Both cameras steer the same transform, so the two must not be enabled together.
  auto* run = camera_->object().addComponent<CameraController1>();
  auto* look = camera_->object().addComponent<MoveCamera>();
  look->setEnabled(false);
  frames(1);
  run->setEnabled(true);  // the opening flight is over
  // Set right before the toggle with no frame between, so the run camera cannot move it and this
  // is the pose that has to come back.
  camera_->setPosition({5, 6, 7});
  look->Toggle();
  EXPECT_TRUE(look->enabled());
  EXPECT_FALSE(run->enabled());
  // The run is halted through the time scale, which the second toggle sets to 1 again.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  camera_->setPosition({50, 60, 70});  // looked round
  look->Toggle();
  EXPECT_FALSE(look->enabled());
  EXPECT_TRUE(run->enabled());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(camera_->position(), Vec3(5, 6, 7));
}

}  // namespace
