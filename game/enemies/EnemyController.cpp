#include "game/enemies/EnemyController.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"

namespace {

constexpr const char* kFlyClip = "Fly";
// Where the enemy waits at the start of a run and after a revival: far
// enough behind that the character has a clear start.
constexpr engine::Vec3 kWaitingPosition{-200.0f, 0.0f, 0.0f};

}  // namespace

void EnemyController::awake() { instance = this; }

void EnemyController::start() {
  _PlayerController = PlayerControler::instance;
  if (_PlayerController)
    tPlayer = _PlayerController->tPlayer ? _PlayerController->tPlayer : &_PlayerController->transform();
  tEnemy = &transform();
  _GameController = GameController::instance;
  _ani = _EnemyObj ? _EnemyObj->getComponent<engine::ClipPlayer>() : nullptr;
  playFly();
}

void EnemyController::update() {
  if (!_GameController || !_PlayerController || !tPlayer) return;
  if (_GameController->_GameState._GamePause) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 player = tPlayer->position();
  engine::Vec3 enemy = tEnemy->position();

  if (_PlayerController->_IsEvict) {
    if (engine::Time::time() < startTime + fChaseTime)
      enemy.x = engine::lerp(enemy.x, player.x - _DistanceVissible, dt * _MoveSpeed);
    else _PlayerController->_IsEvict = false;  // x stays: the character runs away from it
  }
  // In the air the enemy holds its height: it must not bob with every jump.
  if (!_PlayerController->isInAir()) enemy.y = engine::lerp(enemy.y, player.y + fEnemyPositionY, dt * _MoveSpeed);
  enemy.z = engine::lerp(enemy.z, player.z, dt * _FowarSpeed);
  tEnemy->setPosition(enemy);
}

void EnemyController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyController::PlayGame() {
  if (_ani) _ani->rewind(kFlyClip);  // every run's flight starts on the same wing beat
  playFly();
  if (engine::Animator* grip = childAnimator()) {
    grip->play("Empty");
    grip->speed = 1.0f;  // a capture slowed it down
  }
  if (tEnemy) tEnemy->setPosition(kWaitingPosition);
}

void EnemyController::PullPlayer() { playFly(); }

void EnemyController::setChaseTimeStart() { startTime = engine::Time::time(); }

void EnemyController::playFly() {
  if (!_ani) return;
  _ani->play(kFlyClip);
  _ani->setSpeed(kFlyClip, 1.0f);
}

engine::Animator* EnemyController::childAnimator() const {
  return object().getComponentInChildren<engine::Animator>(true);
}
