// The character, its probes and turns, and the tutorial.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "game/core/GameController.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/CheckTurnFrontControler.h"
#include "game/player/PlayerControler.h"
#include "game/player/StrafeDirection.h"
#include "game/player/TutorialManager.h"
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
  registry.add<TutorialManager>("TutorialManager")
      .instance(&TutorialManager::instance)
      .field("_isTuto", &TutorialManager::_isTuto);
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
