#pragma once
// A ground enemy beside the track with a body of its own: it watches until
// the character comes within 70, runs at it at 30 units a second, attacks
// within 5 and backs off within 10. An enemy tagged "deadenemy" is left
// alone; out of sight it comes to rest.
//
// Its track piece comes round again and again: each time the piece is laid
// (its object comes back on) the enemy is back at its post, standing, so
// that one that ran off in an earlier pass is not left standing in a lane.
#include "engine/core/component.h"
#include "engine/math/quat.h"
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

  void awake() override;
  void start() override;
  void onEnable() override;
  void fixedUpdate() override;

private:
  void run(engine::Vec3 v);
  void attack();
  void faceCharacter();
  bool inState(const char* name) const;
  engine::Vec3 postPosition_;
  engine::Quat postRotation_;
};
