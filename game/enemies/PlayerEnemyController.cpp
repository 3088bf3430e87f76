/*
 * Cues arrive as a value in currentEnemyState, which fixedUpdate acts on and clears before it
 * eases the speed and moves the figure. Projectile hits come in through the trigger, lower the
 * health and leave the follow-up to delayed calls: HideHitEnim ends the hit effects, gameOver
 * finishes a death.
 */
#include "game/enemies/PlayerEnemyController.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"
#include "engine/physics/collider.h"
#include "game/player/PlayerControler.h"

namespace {

// The figure waits this far back in z from the camera; a cue brings it to
// kCuedZ, in front of the camera, and it goes back when the cue is over.
constexpr float kHiddenZ = -64.4f;
constexpr float kCuedZ = 10.0f;
constexpr engine::Vec3 kHiddenTarget{0.0f, 0.0f, kHiddenZ};
constexpr float kMoveBackDelay = 5.0f;
constexpr float kHideHitDelay = 0.3f;
constexpr float kGameOverDelay = 0.5f;
// Projectiles are tagged by kind with extra words around the kind.
constexpr const char* kProjectileTags[] = {"bottleshoot", "gunshoot"};

bool isProjectile(const std::string& tag) {
  // The kind may stand anywhere in the tag: "big gunshoot" matches, "gun" alone does not.
  for (const char* kind : kProjectileTags)
    if (tag.find(kind) != std::string::npos) return true;
  return false;
}

}  // namespace

void PlayerEnemyController::awake() { Static = this; }

void PlayerEnemyController::start() {
  // Replaces a health value set before start; damage keeps its configured value.
  health = 100.0f;
  if (hitParticles) hitParticles->setActive(false);
  Static = this;
  currentEnemyState = PlayerEnemyStates::none;
  enemyTargetposition = kHiddenTarget;
}

void PlayerEnemyController::fixedUpdate() {
  // Each branch puts the state back to none, so a cue acts in one physics step only. Left
  // standing, it would schedule the move back or set the attack trigger again at every step.
  if (currentEnemyState == PlayerEnemyStates::chasing) {
    CamZPosition = kCuedZ;
    enemyTargetposition = kHiddenTarget;
    invoke("moveBackToCamera", kMoveBackDelay, [this] { moveBackToCamera(); });
    currentEnemyState = PlayerEnemyStates::none;
  } else if (currentEnemyState == PlayerEnemyStates::attack) {
    engine::Debug::log("play attack animation here");
    enemyTargetposition = kHiddenTarget;
    cancelInvoke("CamZPositionReset");
    CamZPosition = kCuedZ;
    if (enemyAnims) enemyAnims->setTrigger("attack");
    currentEnemyState = PlayerEnemyStates::none;
  }
  // The factor applies once a step to the gap that remains: from 20 toward 10 with a factor of
  // 0.1, the speed goes 20, 19, 18.1. At the default factor of 0 it keeps its value.
  speed = engine::lerp(speed, TopSpeed, increaseSpeedTime);
  presentSpeed = speed;
  if (enemy) enemy->translate(engine::Vec3::forward() * speed * engine::Time::deltaTime(), engine::Space::World);
}

void PlayerEnemyController::onTriggerEnter(engine::Collider& other) {
  if (!isProjectile(other.object().tag())) return;
  if (hitParticles) hitParticles->setActive(true);
  // With a damage of 25 the fourth hit takes 100 to 0 and enters the death branch below; with the
  // default of 0 a hit shows its effects but costs no health.
  health -= damage;
  engine::Debug::log("trigger");
  if (enemyAnims) enemyAnims->setBool("Hit", true);
  transform().rotate({engine::Time::deltaTime() * -6.0f, 0.0f, 0.0f});  // a small flinch
  scene().destroy(&other.object());
  invoke("HideHitEnim", kHideHitDelay, [this] { HideHitEnim(); });
  if (health <= 0.0f) {
    speed = 0.0f;
    if (PlayerControler* player = PlayerControler::instance) player->_SpeedFoward = 25.0f;
    if (enemyAnims) {
      enemyAnims->setBool("Run", false);
      enemyAnims->setBool("Death", true);
    }
    // The player's forward speed, set to 25 above, is set to 0 by this call half a second later.
    invoke("gameOver", kGameOverDelay, [this] { gameOver(); });
  }
}

void PlayerEnemyController::onDestroy() {
  // A newer controller may already have taken Static over, so only the current holder clears it.
  if (Static == this) Static = nullptr;
}

void PlayerEnemyController::ResetToChase() {
  currentEnemyState = PlayerEnemyStates::none;
  if (enemyAnims) enemyAnims->setBool("Run", true);
  CamZPosition = kHiddenZ;
  enemyTargetposition = kHiddenTarget;
}

void PlayerEnemyController::moveBackToCamera() {
  CamZPosition = kHiddenZ;
  enemyTargetposition = kHiddenTarget;
}

// Unlike moveBackToCamera, which only changes the stored values, this also places the figure
// itself, in its parent's space.
void PlayerEnemyController::QuickHideEnemy() {
  CamZPosition = kHiddenZ;
  if (enemy) enemy->setLocalPosition(kHiddenTarget);
  enemyTargetposition = kHiddenTarget;
}

void PlayerEnemyController::HideHitEnim() {
  if (enemyAnims) enemyAnims->setBool("Hit", false);
  if (hitParticles) hitParticles->setActive(false);
}

void PlayerEnemyController::gameOver() {
  if (enemyAnims) enemyAnims->setBool("Run", false);
  if (enemy) {
    // Only the height changes: the figure is put at world height 0 where it stands, keeping x and
    // z.
    engine::Vec3 p = enemy->position();
    p.y = 0.0f;
    enemy->setPosition(p);
  }
  if (PlayerControler* player = PlayerControler::instance) player->_SpeedFoward = 0.0f;
}
