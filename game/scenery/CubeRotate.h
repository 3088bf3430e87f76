#pragma once
// A cube resting on the track side that a hit knocks loose: a collider
// tagged with "hit" entering its trigger pushes it along world +z and hands
// it to physics.
#include "engine/core/component.h"

namespace engine {
class RigidBody;
}

class CubeRotate : public engine::Component {
public:
  engine::RigidBody* rb = nullptr;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
