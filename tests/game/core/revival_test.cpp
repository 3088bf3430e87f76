// A revival in the game's own scene stands the character on ground: after a
// corner has been turned, distance 100 of the piece lies on its swung-away
// entry, over nothing.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"
#include "scene_runs.h"

namespace {

class RevivalTest : public game_test::SceneRuns {
protected:
  // Runs on, untouchable by obstacles, through the first corner and a
  // little way along its exit.
  void turnTheFirstCorner() {
    PlayerControler& player = *PlayerControler::instance;
    ASSERT_TRUE(game_test::swipeTheNextCorner(*engine_)) << "no corner reached";
    const MapScripts* corner = PatchesRandomizer::instance->goCurrentPatch->getComponent<MapScripts>();
    for (int i = 0; i < 600 && player._TurnDirection != StrafeDirection::straight; ++i) frames(1);
    ASSERT_EQ(PatchesRandomizer::instance->goCurrentPatch->getComponent<MapScripts>(), corner) << "past the corner";
    player._IsUndie = true;
    frames(10);
  }
};

TEST_F(RevivalTest, AfterACornerTheCharacterComesBackOnGround) {
  GameController::instance->StartGame();
  seconds(1.0);
  turnTheFirstCorner();
  Data::_GemAll = 3;
  GameController::instance->collidedWithObstacle(1);
  seconds(3.5);
  GameController::instance->SaveMe();
  seconds(3.0);
  const PlayerControler& player = *PlayerControler::instance;
  EXPECT_FALSE(GameController::instance->_GameState._IsDie);
  EXPECT_TRUE(player.bGroundhit);
  EXPECT_NEAR(player.tPlayer->position().y,
              4.0f + PatchesRandomizer::instance->goCurrentPatch->transform().position().y, 0.5f);
}

}  // namespace
