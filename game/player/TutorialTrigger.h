#pragma once
// A trigger volume on the first track pieces that shows one of the
// tutorial's prompts as the character's front probe enters it; the player's
// answer (the swipe, the duck, the completed turn) hides it again.
#include <string>

#include "engine/core/component.h"

class TutorialTrigger : public engine::Component {
public:
  // Which prompt: "Nghieng" (tilt), "Up", "Down", "Turn", "Left" or "Right".
  std::string lesson = "Up";

  void onTriggerEnter(engine::Collider& other) override;
};
