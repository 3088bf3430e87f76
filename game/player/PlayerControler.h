#pragma once
// The character's controller on its root object. What the track reads of it
// is here: the root transform and the lateral bound, which is also the lane
// spacing of the element placement.
#include "engine/core/component.h"

namespace engine {
class Transform;
}

class PlayerControler : public engine::Component {
public:
  static inline PlayerControler* instance = nullptr;

  engine::Transform* tPlayer = nullptr;  // this component's root transform
  float _DistanceForwardMax = 15.0f;     // lateral offset bound about the path
  float fStartingWalkSpeed = 150.0f;
  float fCurrentWalkSpeed = 0.0f;

  void awake() override;
  void onDestroy() override;
};
