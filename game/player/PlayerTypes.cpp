// The character, its probes and turns, and the tutorial.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "game/core/GameController.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/CheckTurnFrontControler.h"
#include "game/player/PlayerControler.h"
#include "game/player/StrafeDirection.h"
#include "game/player/TutorialManager.h"
#include "game/player/TutorialTrigger.h"
#include "game/track/PatchesRandomizer.h"

using engine::TypeRegistry;

namespace {

void registerPlayer(TypeRegistry& registry) {
  registry.addEnum<StrafeDirection>(
      "StrafeDirection",
      {{"left", StrafeDirection::left}, {"right", StrafeDirection::right}, {"straight", StrafeDirection::straight}});
  registry.add<PlayerControler>("PlayerControler")
      .instance(&PlayerControler::instance)
      .field("tPlayer", &PlayerControler::tPlayer)
      .field("_DistanceForwardMax", &PlayerControler::_DistanceForwardMax)
      .field("fStartingWalkSpeed", &PlayerControler::fStartingWalkSpeed)
      .field("fCurrentWalkSpeed", &PlayerControler::fCurrentWalkSpeed);
  registry.add<TutorialTrigger>("TutorialTrigger").field("lesson", &TutorialTrigger::lesson);
  registry.add<TutorialManager>("TutorialManager")
      .instance(&TutorialManager::instance)
      .field("_TutoObj", &TutorialManager::_TutoObj)
      .field("_ListObj", &TutorialManager::_ListObj)
      .field("_isTuto", &TutorialManager::_isTuto)
      .field("_isNghieng", &TutorialManager::_isNghieng)
      .field("_isUp", &TutorialManager::_isUp)
      .field("_isTurn", &TutorialManager::_isTurn)
      .field("_isDown", &TutorialManager::_isDown)
      .field("_isTurnLeft", &TutorialManager::_isTurnLeft)
      .field("_isTurnRight", &TutorialManager::_isTurnRight)
      .field("_isNghiengActive", &TutorialManager::_isNghiengActive)
      .field("_isUpActive", &TutorialManager::_isUpActive)
      .field("_isTurnActive", &TutorialManager::_isTurnActive)
      .field("_isDownActive", &TutorialManager::_isDownActive)
      .field("_isTurnLeftActive", &TutorialManager::_isTurnLeftActive)
      .field("_isTurnRightActive", &TutorialManager::_isTurnRightActive)
      .field("_numUp", &TutorialManager::_numUp)
      .field("_numTurn", &TutorialManager::_numTurn)
      .field("_numDown", &TutorialManager::_numDown)
      .field("_ani", &TutorialManager::_ani)
      .method("TutoNghieng", &TutorialManager::TutoNghieng)
      .method("TutoUp", &TutorialManager::TutoUp)
      .method("TutoDown", &TutorialManager::TutoDown)
      .method("TutoTurn", &TutorialManager::TutoTurn)
      .method("TutoLeft", &TutorialManager::TutoLeft)
      .method("TutoRight", &TutorialManager::TutoRight)
      .method("GameOver", &TutorialManager::GameOver);
  registry.add<CheckTurnFrontControler>("CheckTurnFrontControler")
      .instance(&CheckTurnFrontControler::instance)
      .field("player", &CheckTurnFrontControler::player)
      .field("_PatchRandom", &CheckTurnFrontControler::_PatchRandom);
  registry.add<CheckTurnControler>("CheckTurnControler")
      .instance(&CheckTurnControler::instance)
      .field("_PatchRandom", &CheckTurnControler::_PatchRandom)
      .field("player", &CheckTurnControler::player)
      .field("_IsRotation", &CheckTurnControler::_IsRotation)
      .field("_angleChange", &CheckTurnControler::_angleChange)
      .field("_angleCount", &CheckTurnControler::_angleCount)
      .field("_GameController", &CheckTurnControler::_GameController)
      .field("_Tuto", &CheckTurnControler::_Tuto);
}

}  // namespace

void registerPlayerTypes(TypeRegistry& registry) {
  registerPlayer(registry);
}
