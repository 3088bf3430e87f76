// The buttons with no caller in the game itself: the attack button and its
// leg collider, quit, the two web pages and the character selection scene.
#include <fstream>

#include "engine/physics/box_collider.h"
#include "engine/platform/application.h"
#include "game_scene_fixture.h"

namespace game_test {
namespace {

class GameButtonsTest : public GameSceneTest {
protected:
  // Adds the object the attack button looks for by its tag. The collider starts disabled, so
  // finding it enabled later can only come from the press. The scene's object owns the component;
  // the returned pointer is just for looking at it.
  engine::BoxCollider* addLeg() {
    engine::SceneObject* leg = engine_->scene()->createObject("Leg");
    leg->setTag("leg");
    auto* box = leg->addComponent<engine::BoxCollider>();
    box->setEnabled(false);
    return box;
  }
};

TEST_F(GameButtonsTest, AttackPressesCountToTwoAndStartAgain) {
  // The count is read after each full press and release. The first gives 1, the second would make
  // 2 and returns it to 0, and so on.
  const int32_t afterPress[] = {1, 0, 1, 0, 1};
  for (int32_t expected : afterPress) {
    game_->HitAnemyDown();
    game_->HitAnemyUp();
    EXPECT_EQ(game_->count, expected);
  }
  EXPECT_TRUE(logged("Clickbtn"));
}

TEST_F(GameButtonsTest, TheLegColliderIsOnFromThePressUntilJustAfterTheRelease) {
  engine::BoxCollider* leg = addLeg();
  startRun();
  game_->HitAnemyDown();
  EXPECT_TRUE(leg->enabled());
  // A second is longer than the delay after a release, so this shows that the delay does not start
  // with the press.
  seconds(1);  // held down: it stays on
  EXPECT_TRUE(leg->enabled());
  game_->HitAnemyUp();
  // The two waits bracket the delay: still on 0.5 s after the release, off by 0.7 s.
  seconds(0.5);
  EXPECT_TRUE(leg->enabled());
  seconds(0.2);
  EXPECT_FALSE(leg->enabled());
}

TEST_F(GameButtonsTest, WithoutALegTheAttackButtonStillWorks) {
  startRun();
  game_->HitAnemyDown();
  game_->HitAnemyUp();
  // Waits past the delayed switch-off as well, which must also cope with finding no leg.
  seconds(1);
  EXPECT_EQ(game_->count, 1);
}

TEST_F(GameButtonsTest, QuitAsksFirstThenQuits) {
  game_->QuitApp();
  EXPECT_TRUE(exitPanel_->activeSelf());
  EXPECT_FALSE(engine::Application::quitRequested());
  game_->ExitGame();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(GameButtonsTest, TheWebPagesComeFromTheSettings) {
  game_->MoreApp();
  EXPECT_TRUE(logged("https://games.example/more"));
  game_->PrivacyLink();
  EXPECT_TRUE(logged("https://games.example/privacy"));
}

TEST_F(GameButtonsTest, AMissingSelectionSceneLeavesTheGameWhereItIs) {
  // The pointer is kept because a reloaded game scene would have the same name; only the same
  // address shows that nothing was replaced.
  engine::Scene* before = engine_->scene();
  game_->CharacterSelection();
  engine_->frame(engine::GameTime::kFixedStep);
  EXPECT_EQ(engine_->scene(), before);
  EXPECT_EQ(engine_->scene()->name(), "Game");
  EXPECT_FALSE(engine_->fatalError().has_value());
  EXPECT_TRUE(logged("no scene \"CharacterSelection\""));
}

TEST_F(GameButtonsTest, TheSelectionSceneIsLoadedWhenThereIsOne) {
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the scene is asked for.
  std::ofstream(dir_ / "scenes" / "CharacterSelection.json") << R"({"objects": [{"name": "Picker"}]})";
  game_->CharacterSelection();
  engine_->frame(engine::GameTime::kFixedStep);
  ASSERT_FALSE(engine_->fatalError().has_value()) << *engine_->fatalError();
  EXPECT_EQ(engine_->scene()->name(), "CharacterSelection");
  // The game scene took its controller with it, so game_ must not be used from here on.
  EXPECT_EQ(GameController::instance, nullptr);
}

}  // namespace
}  // namespace game_test
