// The obstacle jolt: 16 frames of random offsets and tilts about the pose it
// began from, then still where the last one left it.
#include "game/camera/CameraShake.h"

#include "camera_scene.h"
#include "engine/math/vec3.h"

namespace {

using engine::Vec3;

// The shake is added to the main camera's own object and begins from a pose away from the origin
// and tilted, so that a lost offset or turn would show.
class CameraShakeTest : public CameraScene {
protected:
  void SetUp() override {
    CameraScene::SetUp();
    shake_ = camera_->object().addComponent<CameraShake>();
    camera_->setPosition({5, 40, -3});
    camera_->setEulerAngles({18, 90, 0});
    frames(1);
  }
  CameraShake* shake_ = nullptr;
};

TEST_F(CameraShakeTest, AJoltLastsSixteenFramesAndLeavesTheLastPose) {
  const Vec3 start = camera_->position();
  shake_->DoShake();
  EXPECT_TRUE(shake_->Shaking);
  EXPECT_EQ(shake_->OriginalPos, start);
  int shaken = 0;
  bool moved = false;
  // The limit of 100 ends the loop if the intensity never reaches zero.
  while (shake_->ShakeIntensity > 0 && shaken < 100) {
    // Read before the frame, because the frame lowers it, and the offset is bounded by the value
    // it started with.
    const float amplitude = shake_->ShakeIntensity;
    frames(1);
    ++shaken;
    EXPECT_LE(engine::distance(camera_->position(), start), amplitude + 1e-5f);
    moved = moved || camera_->position() != start;
  }
  EXPECT_EQ(shaken, 16);
  // Shaking outlasts the intensity: it is still set when that reaches zero and falls in a later
  // frame, without moving the camera.
  EXPECT_TRUE(shake_->Shaking);
  const Vec3 last = camera_->position();
  const engine::Quat lastTurn = camera_->rotation();
  EXPECT_TRUE(moved);
  frames(5);
  EXPECT_FALSE(shake_->Shaking);
  EXPECT_EQ(camera_->position(), last);
  EXPECT_EQ(camera_->rotation(), lastTurn);
}

TEST_F(CameraShakeTest, ASecondJoltStartsFromTheShakenPose) {
  shake_->DoShake();
  frames(5);
  const Vec3 shaken = camera_->position();
  shake_->DoShake();
  // The base pose is taken again, so the camera does not return to where it stood before the first
  // jolt.
  EXPECT_EQ(shake_->OriginalPos, shaken);
  // The intensity is set back to its full value, not added to what was left.
  EXPECT_FLOAT_EQ(shake_->ShakeIntensity, 0.3f);
}

}  // namespace
