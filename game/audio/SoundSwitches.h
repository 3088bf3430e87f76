#pragma once
// The menu's music and sound switches: each press flips the setting, saves
// it and applies it at once (music off stops every music source, music on
// starts the layer for where the game is; sound off stops every effect).
// The labels show the settings whenever the menu is shown.
#include "engine/core/component.h"

namespace engine {
class Label;
}

class SoundSwitches : public engine::Component {
public:
  static inline SoundSwitches* instance = nullptr;

  engine::Label* _lbMusic = nullptr;
  engine::Label* _lbSound = nullptr;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  // Buttons.
  void ToggleMusic();
  void ToggleSound();
  // The labels from the settings.
  void ShowSwitches();

private:
  static void applyMusic();
  static void applySound();
};
