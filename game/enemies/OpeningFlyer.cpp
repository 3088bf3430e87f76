/*
 * Two flags steer the clips from frame to frame: an armed fly-in is started once and disarmed,
 * then fidgets run on a timer until PlayGame blocks them. StartGame lifts that block and arms the
 * fly-in for the next update.
 */
#include "game/enemies/OpeningFlyer.h"

#include "engine/animation/clip_player.h"
#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"

void OpeningFlyer::start() { _ani = getComponent<engine::ClipPlayer>(); }

void OpeningFlyer::update() {
  if (!_ani) return;
  if (_isFlyStart) {
    _ani->play(clips_.flyIn);
    if (clips_.flyInAtSpeedOne) _ani->setSpeed(clips_.flyIn, 1.0f);
    _isFlyStart = false;
  }
  // The timer is read only between clips, so a fidget that falls due during the fly-in starts
  // after it.
  if (_ani->isPlaying(clips_.flyIn) || _ani->isPlaying(clips_.fidget) || _isFlyStart || _isPlayGame) return;
  const float now = engine::Time::time();
  if (now > timeStart + timeAc) {
    timeStart = now;
    _ani->play(clips_.fidget);
    _ani->setSpeed(clips_.fidget, 1.0f);
    timeAc = static_cast<float>(engine::Random::range(2, 5));  // 2, 3 or 4 seconds to the next fidget
  }
}

void OpeningFlyer::PlayGame(float speed) {
  if (_ani) {
    _ani->stop();
    _ani->play(clips_.pursuit);
    _ani->setSpeed(clips_.pursuit, speed);
  }
  _isPlayGame = true;
}

void OpeningFlyer::StartGame() {
  _isFlyStart = true;
  _isPlayGame = false;
}
