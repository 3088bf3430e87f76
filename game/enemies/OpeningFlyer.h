#pragma once
// What the centre and right opening flyers share: each plays its own
// fly-in when the scene starts, fidgets every 2 to 4 seconds while the menu
// shows, and switches to its pursuit clip when a run starts. Only the
// clips differ (and whether the fly-in's speed is set).
#include "engine/core/component.h"

namespace engine {
class ClipPlayer;
}

class OpeningFlyer : public engine::Component {
public:
  bool _isFlyStart = true;   // the fly-in is still to play
  bool _isPlayGame = false;  // the pursuit runs
  float timeStart = 0.0f;    // game time of the last fidget
  float timeAc = 5.0f;       // seconds to the next fidget
  engine::ClipPlayer* _ani = nullptr;

  void start() override;
  void update() override;

  void PlayGame(float speed);
  // Re-arms the fly-in.
  void StartGame();

protected:
  struct Clips {
    const char* flyIn;
    const char* fidget;
    const char* pursuit;
    bool flyInAtSpeedOne;  // the fly-in's speed is set to 1; otherwise it keeps its last speed
  };
  explicit OpeningFlyer(Clips clips) : clips_(clips) {}

private:
  Clips clips_;
};
