#include "game/track/DestroyByTime.h"

#include "engine/core/game_time.h"
#include "engine/core/scene.h"

void DestroyByTime::update() {
  if (!started_) {
    _timeStart = engine::Time::time();
    started_ = true;
  }
  if (engine::Time::time() > _timeStart + _TimeOut) scene().destroy(&object());
}
