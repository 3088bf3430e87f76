// The run state, the run's items and the game controller.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/core/type_builder.h"
#include "game/core/GameController.h"

using engine::TypeRegistry;

namespace {

void registerCore(TypeRegistry& registry) {
  registry.add<GameState>("GameState")
      .field("_GameActive", &GameState::_GameActive)
      .field("_IsDie", &GameState::_IsDie)
      .field("_GamePause", &GameState::_GamePause);
  registry.add<UseItem>("UseItem")
      .field("_Multiplier", &UseItem::_Multiplier)
      .field("_CoinMeter", &UseItem::_CoinMeter)
      .field("_DoubleCoin", &UseItem::_DoubleCoin)
      .field("_PowerUp", &UseItem::_PowerUp)
      .field("_MegaHeadStart", &UseItem::_MegaHeadStart)
      .field("_HeadStart", &UseItem::_HeadStart)
      .field("_StubleProof", &UseItem::_StubleProof)
      .field("_ShowPickups", &UseItem::_ShowPickups)
      .field("_RunMultiplier", &UseItem::_RunMultiplier)
      .field("_PowerUpIndex", &UseItem::_PowerUpIndex);
  registry.add<GameController>("GameController")
      .instance(&GameController::instance)
      .field("_GameState", &GameController::_GameState)
      .field("_UseItem", &GameController::_UseItem)
      .field("_distanceNoti", &GameController::_distanceNoti)
      .method("isGamePaused", &GameController::isGamePaused);
}

}  // namespace

void registerCoreTypes(TypeRegistry& registry) {
  registerCore(registry);
}
