// The chaser: its preview and visible windows, its hidden and visible points
// in the character's frame, its ground height while the character is in the
// air, pauses, and the same speed at every frame rate.
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "game/core/GameController.h"
#include "game/enemies/ChaseController.h"
#include "scenery_scene.h"

namespace {

using engine::Vec3;

// The chaser's two points are offsets from the character, who stands at y 4. The hidden offset of
// 0 therefore ends at height 4, and the visible offset of -4 at height 0.
class Chaser : public SceneryScene {
protected:
  void SetUp() override {
    SceneryScene::SetUp();
    game_ = scene_->createObject("GameController")->addComponent<GameController>();
    game_->_GameState._GameActive = true;
    engine::SceneObject* o = scene_->createObject("Chaser");
    chaser_ = o->addComponent<ChaseController>();
    chaser_->spawnPosition = {-100, 0, 0};
    chaser_->hiddenDistance = {-60, 0, 0};
    chaser_->visibleDistance = {-15, -4, 0};
    chaser_->moveSpeed = 2.0f;
    chaser_->rotateSpeed = 5.0f;
    chaser_->smoothMoveTime = 0.1f;
    chaser_->previewDuration = 2.0f;
    chaser_->visibleDuration = 3.0f;
    frames(1);
    chaser_->StartGame();
  }
  Vec3 at() const { return chaser_->transform().position(); }
  // Two seconds at 64 frames a second. This is shorter than the 3 s visible window, so a chaser
  // that has just approached is still visible afterwards.
  void settle() { frames(64 * 2); }

  GameController* game_ = nullptr;
  ChaseController* chaser_ = nullptr;
};

TEST_F(Chaser, ClosesInDuringThePreviewThenFallsBackUntilAnApproach) {
  EXPECT_FALSE(chaser_->IsVisible()) << "no approach yet";
  frames(64);  // 1 s of the 2 s preview
  EXPECT_NEAR(at().x, -15.0f, 0.5f);
  EXPECT_NEAR(at().y, 0.0f, 0.5f);
  // Three seconds in, one past the end of the preview.
  frames(64 * 2);  // preview over: back toward the hidden point
  EXPECT_LT(at().x, -15.0f);
  settle();
  EXPECT_NEAR(at().x, -60.0f, 1e-3f);
  EXPECT_NEAR(at().y, 4.0f, 1e-3f) << "the hidden point is 0 in the character's frame";
  chaser_->Approach();
  EXPECT_TRUE(chaser_->IsVisible());
  settle();
  EXPECT_NEAR(at().x, -15.0f, 1e-2f);
  frames(64 * 2);  // 4 s after the approach: window over
  EXPECT_FALSE(chaser_->IsVisible());
  EXPECT_LT(at().x, -20.0f);
}

// The first loop runs with no approach and must measure no movement, which shows that the second
// loop measures the approach alone. A quarter of a second is 15, 30 or 36 frames, and 15 sixtieths
// at 2 units each make 30 units.
TEST_F(Chaser, StepsAsFarASecondAtOneHundredAndTwentyOrOneHundredAndFortyFourHertzAsAtSixty) {
  chaser_->previewDuration = 0;
  float moved[3];
  int i = 0;
  for (double hz : {60.0, 120.0, 144.0}) {
    chaser_->transform().setPosition({-60, 4, 0});
    for (int f = 0; f < hz / 4; ++f) engine_->frame(1.0 / hz);
    moved[i++] = -60.0f - at().x;
  }
  EXPECT_NEAR(moved[0], 0.0f, 1e-3f) << "already at the hidden point";
  // One approach serves all three rates, as together they take 0.75 s of the 3 s window.
  chaser_->Approach();
  i = 0;
  for (double hz : {60.0, 120.0, 144.0}) {
    chaser_->transform().setPosition({-60, 4, 0});
    for (int f = 0; f < hz / 4; ++f) engine_->frame(1.0 / hz);
    moved[i++] = at().x + 60.0f;
  }
  EXPECT_NEAR(moved[0], 30.0f, 0.25f) << "2 units per sixtieth";
  EXPECT_NEAR(moved[1], moved[0], 0.1f);
  EXPECT_NEAR(moved[2], moved[0], 0.1f);
}

TEST_F(Chaser, KeepsToTheGroundWhileTheCharacterIsInTheAir) {
  engine::SceneObject* ground = scene_->createObject("Ground");
  ground->setLayer(engine::Layers::nameToLayer("Ground"));
  ground->transform().setPosition({0, -1, 0});
  // Centred at y -1 and 2 high, so the top of the ground is at 0.
  ground->addComponent<engine::BoxCollider>()->setSize({400, 2, 100});
  chaser_->visibleDistance = {-15, 0, 0};
  chaser_->Approach();
  PlayerControler::instance->bInJump = true;
  // Following the character would take the chaser to 34, as the visible offset has no height now.
  // It must stay 4 above the ground instead.
  character_->setPosition({0, 34, 0});
  settle();
  EXPECT_NEAR(at().y, 4.0f, 1e-3f) << "as high over the ground as while the character runs on it";
  EXPECT_TRUE(engine_->log().contains("targetPosition.y: "));
}

TEST_F(Chaser, APauseKeepsWhatIsLeftOfItsWindows) {
  chaser_->Approach();
  frames(64);  // 2 s of the visible window left
  chaser_->GamePaused(true);
  const Vec3 held = at();
  frames(64 * 10);
  EXPECT_EQ(at(), held) << "stands still while paused";
  chaser_->GamePaused(false);
  // Two frames short of the 2 s that were left, so still visible. The four frames after that go
  // two past the end.
  frames(64 * 2 - 2);
  EXPECT_TRUE(chaser_->IsVisible());
  frames(4);
  EXPECT_FALSE(chaser_->IsVisible());
}

// The turn is 5 degrees per sixtieth of a second, so one frame at 64 a second gives 4.6875. The
// next 64 frames would allow 300 degrees, so the turn must stop at 90 and not overshoot.
TEST_F(Chaser, TurnsToTheCharactersHeadingByItsTurnAFrame) {
  character_->setEulerAngles({0, 90, 0});
  frames(1);
  EXPECT_NEAR(chaser_->transform().eulerAngles().y, 5.0f * 60.0f / 64.0f, 0.01f);
  frames(64);
  EXPECT_NEAR(chaser_->transform().eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(Chaser, AResetFromRespawnKeepsItWhereItIs) {
  // Moves the chaser off its spawn point first, or the two kinds of reset would look the same.
  settle();
  const Vec3 held = at();
  chaser_->Reset(true);
  EXPECT_EQ(at(), held);
  chaser_->Reset(false);
  EXPECT_EQ(at(), Vec3(-100, 0, 0));
}

}  // namespace
