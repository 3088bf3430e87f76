#pragma once
// Puts a prepared coin arrangement by once the character is well past it
// (the element placement lays it again further on).
#include "engine/core/component.h"

class PlayerControler;

class DestroyModelCoin : public engine::Component {
public:
  float _Distance = 100.0f;
  PlayerControler* _PlayerController = nullptr;

  void start() override;
  void update() override;
  void onDestroy() override;
};
