#pragma once
// A prop that springs its animation, with a sound, as the character comes
// within `_DistanceAni` of it from behind: a tree that falls across the
// track, a skateboard that rolls out, a door that drops, a plant that wakes.
// The re-arming kinds are wound back half a second after the character has
// passed, ready for the next approach; the others fire once. Ahead and past
// compare world x only (the running direction before any turn).
#include "engine/core/component.h"

namespace engine {
class ClipPlayer;
class Transform;
}  // namespace engine

class SoundObstructController;
class SpecialEffect;

class ProximityTrigger : public engine::Component {
public:
  float _DistanceAni = 100.0f;
  engine::Transform* _Player = nullptr;
  engine::ClipPlayer* _Ani = nullptr;  // with the clip "Down"; the object's own when unset
  bool _isLoad = false;                // fired, not yet re-armed
  SoundObstructController* _SoundObstruct = nullptr;
  // Shown as the prop springs and hidden as it is wound back (a door's dust,
  // a board's sparks); optional.
  SpecialEffect* effect = nullptr;

  void start() override;
  void update() override;
  // Back to the start of "Down", the prop in its waiting pose.
  void ResetAnim();

protected:
  // The clip kinds wait until a drop still playing has finished.
  virtual bool waitsForClip() const { return true; }
  virtual bool rearms() const { return true; }
  virtual void spring() = 0;
  // "Down" at `speed` with the tree's crash.
  void dropAt(float speed);
};
