#pragma once
// A simpler pursuer: a figure that runs forward at a speed easing toward a
// top speed, can be hit by projectiles, loses health and dies, and takes
// chase and attack cues.
#include "engine/core/component.h"
#include "engine/math/vec3.h"
#include "game/enemies/PlayerEnemyStates.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

class PlayerEnemyController : public engine::Component {
public:
  static inline PlayerEnemyController* Static = nullptr;

  float increaseSpeedTime = 0.0f;  // easing factor a physics step
  float presentSpeed = 10.0f;
  float TopSpeed = 10.0f;
  float health = 100.0f;
  float damage = 0.0f;
  engine::Transform* enemy = nullptr;
  engine::SceneObject* hitParticles = nullptr;
  engine::Animator* enemyAnims = nullptr;
  float CamZPosition = -64.4f;
  PlayerEnemyStates currentEnemyState = PlayerEnemyStates::none;
  engine::Vec3 enemyTargetposition{0.0f, 0.0f, -64.4f};
  float speed = 20.0f;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroy() override;

  void ResetToChase();
  void moveBackToCamera();
  void QuickHideEnemy();
  void HideHitEnim();
  void gameOver();
};
