#pragma once
// The game scene's one controller of the run. What the track needs of it is
// here: the run state and the run's pre-run items, published through
// `instance` when it is created.
#include <cstdint>

#include "engine/core/component.h"
#include "game/core/GameState.h"
#include "game/core/UseItem.h"

class GameController : public engine::Component {
public:
  static inline GameController* instance = nullptr;

  GameState _GameState;
  UseItem _UseItem;
  int32_t _distanceNoti = 500;  // the next distance at which a notice shows

  void awake() override;
  void onDestroy() override;

  bool isGamePaused() const { return _GameState._GamePause; }
};
