#pragma once
// A ground enemy beside the track with a body of its own: it watches until
// the character comes within 70, runs at it at 30 units a second, attacks
// within 5 and backs off within 10. An enemy tagged "deadenemy" is left
// alone.
#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {
class Animator;
class RigidBody;
class SceneObject;
}  // namespace engine

class EnemyScript : public engine::Component {
public:
  engine::SceneObject* playerObject = nullptr;
  engine::RigidBody* enemyRB = nullptr;
  engine::Animator* enemyAnim = nullptr;
  float enemySpeed = 30.0f;
  float enemyWatchThreshold = 70.0f;
  float enemyShootThreshold = 5.0f;
  float enemyCloseThreshold = 10.0f;

  void start() override;
  void fixedUpdate() override;

private:
  void run(engine::Vec3 v);
  void attack();
  void faceCharacter();
  bool inState(const char* name) const;
};
