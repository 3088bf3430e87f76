/*
 * Notes the game time at start, then destroys its own object after _TimeOut.
 */
#include "game/track/DestroyByTime.h"

#include "engine/core/game_time.h"
#include "engine/core/scene.h"

void DestroyByTime::start() { _timeStart = engine::Time::time(); }

void DestroyByTime::update() {
  if (engine::Time::time() > _timeStart + _TimeOut) scene().destroy(&object());
}
