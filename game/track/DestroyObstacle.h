#pragma once
// Gives an obstacle back to the pool once the character is well past it.
#include "engine/core/component.h"

class PlayerControler;

class DestroyObstacle : public engine::Component {
public:
  float _Distance = 100.0f;
  PlayerControler* _PlayerController = nullptr;

  void start() override;
  void update() override;
};
