// The flying enemy: it closes in to a fixed distance behind the character
// while the chase flag is up, for the chase time in game seconds, keeps to
// the character's lane always and to its height only on the ground, and
// stands still while the game is paused.
#include "game/enemies/EnemyController.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "run_scene.h"

namespace {

using engine::Vec3;

class EnemyControllerTest : public RunScene {
protected:
  void SetUp() override {
    RunScene::SetUp();
    enemy_ = place("FlyingEnemy")->getComponent<EnemyController>();
    ASSERT_NE(enemy_, nullptr);
    // The game's own enemy flies lower and farther behind, to keep out of
    // the camera's view of the character; these figures are the defaults'.
    enemy_->fEnemyPositionY = 0.0f;
    enemy_->_DistanceVissible = 10.0f;
    frames(1);  // starts: the enemy finds the character and the game controller
    running();
    enemy_->PlayGame();
    player_->transform().setPosition({0, 4, 0});
  }

  Vec3 enemyAt() const { return enemy_->transform().position(); }
  void raiseChase() {
    player_->_IsEvict = true;
    enemy_->setChaseTimeStart();  // as the character's setEvict(true) does
  }

  EnemyController* enemy_ = nullptr;
};

TEST_F(EnemyControllerTest, PlayGameWaitsFarBehindFlyingWithTheGripAtRest) {
  EXPECT_EQ(enemyAt(), (Vec3{-200, 0, 0}));
  EXPECT_TRUE(enemy_->_ani->isPlaying("Fly"));
  EXPECT_FLOAT_EQ(enemy_->_ani->speed("Fly"), 1.0f);
  engine::Animator* grip = enemy_->object().getComponentInChildren<engine::Animator>();
  ASSERT_NE(grip, nullptr);
  grip->play("EPullPlayer");
  enemy_->PlayGame();
  EXPECT_EQ(grip->currentStateName(), "Empty");
}

TEST_F(EnemyControllerTest, WithoutAChaseOnlyHeightAndLaneFollow) {
  player_->transform().setPosition({300, 10, 15});
  frames(64);
  EXPECT_FLOAT_EQ(enemyAt().x, -200.0f);
  EXPECT_NEAR(enemyAt().y, 10.0f, 1e-3);
  EXPECT_NEAR(enemyAt().z, 15.0f, 1e-3);
}

TEST_F(EnemyControllerTest, PausedItDoesNotMoveAndTheChaseDoesNotEnd) {
  game_->_GameState._GamePause = true;
  raiseChase();
  player_->transform().setPosition({100, 20, 15});
  frames(7 * 64);
  EXPECT_EQ(enemyAt(), (Vec3{-200, 0, 0}));
  EXPECT_TRUE(player_->_IsEvict);
}

TEST_F(EnemyControllerTest, AChaseHoldsTheDistanceForFiveSecondsOfGameTime) {
  player_->transform().setPosition({100, 4, 0});
  raiseChase();
  frames(2 * 64);
  EXPECT_NEAR(enemyAt().x, 90.0f, 1e-3);
  // Three seconds with the clock stopped count for nothing.
  engine::Time::setTimeScale(0);
  frames(3 * 64);
  engine::Time::setTimeScale(1);
  EXPECT_TRUE(player_->_IsEvict);
  frames(3 * 64 - 1);
  EXPECT_TRUE(player_->_IsEvict);
  frames(1);
  EXPECT_FALSE(player_->_IsEvict);
  // The chase is over: the character runs away from it.
  player_->transform().setPosition({400, 4, 0});
  frames(64);
  EXPECT_NEAR(enemyAt().x, 90.0f, 1e-3);
}

TEST_F(EnemyControllerTest, ARaiseDuringAChaseRestartsItsClock) {
  raiseChase();
  frames(3 * 64);
  enemy_->setChaseTimeStart();
  frames(5 * 64 - 1);
  EXPECT_TRUE(player_->_IsEvict);
  frames(1);
  EXPECT_FALSE(player_->_IsEvict);
}

TEST_F(EnemyControllerTest, InTheAirItKeepsItsHeightButFollowsTheLane) {
  enemy_->fEnemyPositionY = 6;
  frames(64);
  ASSERT_NEAR(enemyAt().y, 10.0f, 1e-3);
  bool PlayerControler::*const airFlags[] = {&PlayerControler::bInAir, &PlayerControler::bJumpFlag,
                                             &PlayerControler::bInJump, &PlayerControler::bDiveFlag};
  for (bool PlayerControler::*flag : airFlags) {
    player_->*flag = true;
    player_->transform().setPosition({0, 34, -15});
    frames(32);
    EXPECT_NEAR(enemyAt().y, 10.0f, 1e-3);
    EXPECT_NEAR(enemyAt().z, -15.0f, 1e-3);
    player_->*flag = false;
    player_->transform().setPosition({0, 4, 0});
    frames(32);
    EXPECT_NEAR(enemyAt().z, 0.0f, 1e-3);
  }
}

}  // namespace
