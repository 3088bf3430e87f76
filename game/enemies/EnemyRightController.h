#pragma once
// An opening flyer that only animates itself: fly-in, fidgets while the
// menu shows, pursuit when a run starts.
#include "engine/core/component.h"

namespace engine {
class ClipPlayer;
}

class EnemyRightController : public engine::Component {
public:
  static inline EnemyRightController* instance = nullptr;

  bool _isFlyStart = true;
  bool _isPlayGame = false;
  float timeStart = 0.0f;
  float timeAc = 5.0f;
  engine::ClipPlayer* _ani = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void PlayGame(float speed);
  void StartGame();
};
