#pragma once
// The front turn trigger of a corner piece: entering it opens the turn
// window. Its trigger handling comes with the character's turning.
#include "engine/core/component.h"

class PatchesRandomizer;
class PlayerControler;

class CheckTurnFrontControler : public engine::Component {
public:
  static inline CheckTurnFrontControler* instance = nullptr;  // the last one made

  PlayerControler* player = nullptr;
  PatchesRandomizer* _PatchRandom = nullptr;

  void awake() override;
  void onDestroy() override;
};
