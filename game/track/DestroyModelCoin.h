#pragma once
// Destroys a prepared coin arrangement once the character is well past it.
#include "engine/core/component.h"

class PlayerControler;

class DestroyModelCoin : public engine::Component {
public:
  float _Distance = 100.0f;
  PlayerControler* _PlayerController = nullptr;

  void start() override;
  void update() override;
};
