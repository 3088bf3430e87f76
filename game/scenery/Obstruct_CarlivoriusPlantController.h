#pragma once
// The carnivorous plant: hisses once as the character comes within 300 of
// it, and is knocked down by a hit on its hit box (HitEnemy), falling under
// physics with a burst of particles. `instance` is the plant that started
// last, the one a hit acts on.
#include "game/scenery/ProximityTrigger.h"

namespace engine {
class Animator;
class RigidBody;
class SceneObject;
}  // namespace engine

class Obstruct_CarlivoriusPlantController : public ProximityTrigger {
public:
  static inline Obstruct_CarlivoriusPlantController* instance = nullptr;

  engine::Animator* enemy = nullptr;         // the object's own when unset
  engine::RigidBody* rb = nullptr;           // the object's own when unset
  engine::SceneObject* particles = nullptr;  // the death burst, hidden until a hit

  Obstruct_CarlivoriusPlantController() { _DistanceAni = 300.0f; }
  void start() override;
  void onDestroy() override;

protected:
  bool waitsForClip() const override { return false; }
  bool rearms() const override { return false; }
  void spring() override;
};
