#pragma once
// A prop that calls out once as the character comes within `_DistanceAni`
// of it from behind, through the track's sound controller, and is re-armed
// once the character has passed it. Ahead and past compare world x only
// (the running direction before any turn).
#include "engine/core/component.h"

namespace engine {
class Transform;
}

class SoundObstructController;

class ProximitySound : public engine::Component {
public:
  float _DistanceAni = 100.0f;
  engine::Transform* _Player = nullptr;
  bool _isLoad = false;  // called out, not yet re-armed
  SoundObstructController* _SoundObstruct = nullptr;

  void start() override;
  void update() override;

protected:
  virtual void callOut() = 0;
  // Every frame while the character is past the prop.
  virtual void rearm() { _isLoad = false; }
};
