/*
 * Hands its object to the shared pool when the character's x leads its own by more than _Distance;
 * without character or pool it waits.
 */
#include "game/track/DestroyObstacle.h"

#include "engine/core/scene_object.h"
#include "game/player/PlayerControler.h"
#include "game/track/ObjectPool.h"

void DestroyObstacle::start() { _PlayerController = PlayerControler::instance; }

void DestroyObstacle::update() {
  if (!_PlayerController || !_PlayerController->tPlayer) return;
  if (_PlayerController->tPlayer->position().x - transform().position().x > _Distance && ObjectPool::instance)
    ObjectPool::instance->PoolObject(&object());
}
