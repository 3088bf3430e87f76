#pragma once
// The front turn trigger of a corner piece: entering it opens the turn
// window and arms the turn trigger; leaving it with a turn chosen leans the
// character into the turn.
#include "engine/core/component.h"

class PatchesRandomizer;
class PlayerControler;

class CheckTurnFrontControler : public engine::Component {
public:
  static inline CheckTurnFrontControler* instance = nullptr;  // the last one made

  PlayerControler* player = nullptr;
  PatchesRandomizer* _PatchRandom = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};
