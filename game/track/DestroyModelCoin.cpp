#include "game/track/DestroyModelCoin.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/player/PlayerControler.h"
#include "game/track/ElementsGenerator.h"

// The element placement keeps put-by arrangements to lay again: one that
// goes for good must leave its stock.
void DestroyModelCoin::onDestroy() {
  if (ElementsGenerator::instance) ElementsGenerator::instance->forgetArrangement(&object());
}

void DestroyModelCoin::start() { _PlayerController = PlayerControler::instance; }

void DestroyModelCoin::update() {
  if (!_PlayerController || !_PlayerController->tPlayer) return;
  // Put by for the next row that needs this arrangement, not destroyed.
  if (_PlayerController->tPlayer->position().x - transform().position().x > _Distance) object().setActive(false);
}
