#pragma once
// The carnivorous plant's snapping: its sound 1.1 seconds after it starts,
// then every 2 seconds for as long as the plant is active.
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class Obstruct_AniEvent : public engine::Component {
public:
  engine::AudioSource* audio = nullptr;  // from the plant's own object up its parents

  void start() override;
  void CallSoundCarlivorousPlant(bool isShow);

private:
  engine::Routine snapping();
};
