#pragma once
// Destroys its object a few seconds of game time after its first frame (a
// paused game holds the count).
#include "engine/core/component.h"

class DestroyByTime : public engine::Component {
public:
  float _TimeOut = 3.0f;
  float _timeStart = 0.0f;

  void start() override;
  void update() override;
};
