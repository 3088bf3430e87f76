#include "game/enemies/EnemyScript.h"

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"
#include "engine/physics/rigid_body.h"

void EnemyScript::awake() {
  postPosition_ = transform().localPosition();
  postRotation_ = transform().localRotation();
}

void EnemyScript::onEnable() {
  transform().setLocalPosition(postPosition_);
  transform().setLocalRotation(postRotation_);
  if (enemyRB) enemyRB->setVelocity(engine::Vec3::zero());
}

void EnemyScript::start() {
  playerObject = scene().findWithTag("Player");
  if (!enemyRB) enemyRB = object().getComponent<engine::RigidBody>();
  if (!enemyAnim) enemyAnim = object().getComponent<engine::Animator>();
}

void EnemyScript::fixedUpdate() {
  if (object().compareTag("deadenemy") || !playerObject || !enemyRB) return;
  const engine::Vec3 toward = playerObject->transform().position() - transform().position();
  const float d = engine::length(toward);
  const engine::Vec3 v = engine::normalized(toward) * enemySpeed;
  if (enemyShootThreshold < d && d < enemyWatchThreshold) {
    run(v);
  } else if (d < enemyCloseThreshold) {
    // Only reached within 5: too close, it steps back while it strikes.
    enemyRB->setVelocity({-v.x, enemyRB->velocity().y, -v.z});
  }
  if (d < enemyShootThreshold) attack();
  // Out of sight it is left to the ground it stands on, whose friction brings
  // it to rest. The land beside this track is only drawn, with nothing to
  // rub against: without this an enemy that ran at the character would glide
  // on for ever, across the track and into the lanes of later passes.
  if (d >= enemyWatchThreshold) enemyRB->setVelocity({0.0f, enemyRB->velocity().y, 0.0f});
}

void EnemyScript::run(engine::Vec3 v) {
  enemyRB->setVelocity({v.x, enemyRB->velocity().y, v.z});
  if (enemyAnim) {
    if (inState("Attack")) enemyAnim->setTrigger("stop");
    enemyAnim->setTrigger("run");
  }
  faceCharacter();
}

void EnemyScript::attack() {
  if (enemyAnim) {
    if (inState("Run")) enemyAnim->setTrigger("stop");
    enemyAnim->setTrigger("attack");
  }
  faceCharacter();
}

void EnemyScript::faceCharacter() {
  const engine::Vec3 p = playerObject->transform().position();
  transform().lookAt({p.x, transform().position().y, p.z});
}

bool EnemyScript::inState(const char* name) const { return enemyAnim->currentStateName() == name; }
