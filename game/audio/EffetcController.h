#pragma once
// An effect that attaches itself, each time it is shown, to the character
// ("point") or to the scene's effect root, and is destroyed when its
// lifetime is over.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class SceneObject;
}

class EffetcController : public engine::Component {
public:
  std::string ID;
  float customDestroyTime = 0.0f;  // seconds; 0 or less: half a second
  engine::SceneObject* effetcsRoot = nullptr;

  void onEnable() override;
  engine::Routine CheckIfAlive();
};
