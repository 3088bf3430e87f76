#pragma once
// The settings panel, reached from the menu and the pause panel: music and
// sound, the tilt's sensitivity and dead zone (sliders: a finger on the bar
// sets the value, the - and + buttons step it), "calibrate level", reduced
// motion, the colour-blind-safe palette, the frame-rate cap and the debug
// log on the terminal. Every change is saved at once (one commit) and
// applied at once; the saved settings are applied when the game scene starts.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec3.h"
#include "game/ui/PlayerSettings.h"

namespace engine {
class Label;
class ScrollBar;
class SceneObject;
}  // namespace engine

class SettingsPanelController : public engine::Component {
public:
  static inline SettingsPanelController* instance = nullptr;
  static constexpr float kTiltStep = 0.05f;

  engine::SceneObject* _Panel = nullptr;
  engine::Label* _lbMusic = nullptr;
  engine::Label* _lbSound = nullptr;
  engine::Label* _lbSensitivity = nullptr;
  engine::ScrollBar* _barSensitivity = nullptr;
  engine::Label* _lbDeadZone = nullptr;
  engine::ScrollBar* _barDeadZone = nullptr;
  engine::Label* _lbReducedMotion = nullptr;
  engine::Label* _lbColourSafe = nullptr;
  engine::Label* _lbFrameCap = nullptr;
  engine::Label* _lbDebugLog = nullptr;

  void awake() override;
  void start() override;
  // A finger held on a slider's bar sets its value where it is.
  void update() override;
  void onDestroy() override;

  void Show();
  void Hide();
  void ToggleMusic();
  void ToggleSound();
  void SensitivityDown();
  void SensitivityUp();
  void DeadZoneDown();
  void DeadZoneUp();
  void Calibrate();
  void ToggleReducedMotion();
  void ToggleColourSafe();
  void NextFrameCap();
  void ToggleDebugLog();

  // The frame-rate cap's label: "60 FPS", "120 FPS", "UNLIMITED".
  static std::string frameCapText(int cap);

private:
  struct Colours {
    std::string material;
    engine::Vec3 color, emissive, patternColor;
  };

  void changeTilt(float sensitivityDelta, float deadZoneDelta);
  // Where the pointer stands along `bar`, 0 to 1, or a negative number when it is not on it.
  static float pointerAlong(const engine::ScrollBar* bar);
  void setTilt(float sensitivity, float deadZone);
  void changed();  // save, apply, show
  void apply();
  void applyPalette(bool safe);
  void refresh();

  std::vector<Colours> authored_;  // the palette as the content gives it
};
