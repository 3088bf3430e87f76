/*
 * Each button changes one setting and ends in refresh, which rewrites the labels and bars from the
 * values now held. The player settings live in PlayerSettings::current() and pass through
 * changed(), which saves, applies and redraws. The tilt is different: it is read from the store
 * whenever it is needed, and both the buttons and the dragged bars reach it through setTilt.
 * Without an engine there is no store, and the steps that need one are skipped.
 */
#include "game/ui/SettingsPanelController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/debug.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/platform/tilt_preferences.h"
#include "engine/render/material_library.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"
#include "game/audio/SoundSwitches.h"
#include "game/progress/Data.h"

using engine::TiltPreferences;
using engine::Vec3;

namespace {

// One material's replacement colours, found in the library by name. A name the library lacks is
// passed over.
struct SafeColours {
  const char* material;
  Vec3 color, emissive, patternColor;
};

// Told apart by brightness and by blue against orange, which stay distinct
// without red-green vision (the Okabe-Ito colours): coins a deep orange
// that stands out from the pale track, double coins sky blue, gems white
// (the authored purple gem and blue double coin look alike without green
// cones), bonuses blue and white, obstacles near-black or vermilion.
constexpr SafeColours kSafePalette[] = {
    {"Coin", {0.9f, 0.5f, 0.0f}, {0.14f, 0.06f, 0.0f}, {0, 0, 0}},
    {"CoinDouble", {0.34f, 0.71f, 0.91f}, {0.08f, 0.18f, 0.24f}, {0, 0, 0}},
    {"Gem", {0.96f, 0.96f, 1.0f}, {0.3f, 0.3f, 0.36f}, {0, 0, 0}},
    {"Bonus", {0.0f, 0.45f, 0.7f}, {0.0f, 0.12f, 0.2f}, {0.96f, 0.96f, 1.0f}},
    {"Warning", {0.84f, 0.37f, 0.0f}, {0.12f, 0.05f, 0.0f}, {0.05f, 0.05f, 0.05f}},
    {"Crate", {0.16f, 0.16f, 0.2f}, {0, 0, 0}, {0, 0, 0}},
    {"Wood", {0.3f, 0.18f, 0.08f}, {0, 0, 0}, {0, 0, 0}},
};

// Null when no engine is running or it has no renderer; applyPalette then leaves the colours
// alone.
engine::MaterialLibrary* materials() {
  engine::Engine* e = engine::Engine::current();
  engine::Renderer* r = e ? e->service<engine::Renderer>() : nullptr;
  return r ? &r->materials() : nullptr;
}

engine::KeyValueStore* store() {
  engine::Engine* e = engine::Engine::current();
  return e ? &e->store() : nullptr;
}

std::string onOff(const char* what, bool on) { return std::string(what) + (on ? " ON" : " OFF"); }

std::string valueText(const char* what, float v) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %.2f", what, static_cast<double>(v));
  return text;
}

void show(engine::Label* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void SettingsPanelController::awake() { instance = this; }

void SettingsPanelController::onDestroy() {
  if (instance == this) instance = nullptr;
}

// The stored settings must be in current() before apply and refresh read it. With no store,
// whatever current() already holds is applied.
void SettingsPanelController::start() {
  if (engine::KeyValueStore* s = store()) PlayerSettings::current() = PlayerSettings::load(*s);
  apply();
  refresh();
}

void SettingsPanelController::Show() {
  refresh();
  if (_Panel) _Panel->setActive(true);
}

void SettingsPanelController::Hide() {
  if (_Panel) _Panel->setActive(false);
}

void SettingsPanelController::ToggleMusic() {
  if (SoundSwitches::instance) SoundSwitches::instance->ToggleMusic();
  refresh();
}

void SettingsPanelController::ToggleSound() {
  if (SoundSwitches::instance) SoundSwitches::instance->ToggleSound();
  refresh();
}

void SettingsPanelController::update() {
  // This polls the held button each frame instead of waiting for a click, so the bars follow a
  // drag. A hidden panel must not react, hence the test of the whole hierarchy.
  if (!_Panel || !_Panel->activeInHierarchy() || !engine::Input::getMouseButton(0)) return;
  engine::KeyValueStore* s = store();
  if (!s) return;
  const TiltPreferences tilt = TiltPreferences::load(*s);
  float sensitivity = tilt.settings.sensitivity, deadZone = tilt.settings.deadZone;
  // In steps of kTiltStep, so a finger resting on the bar writes nothing new.
  auto stepped = [](float v) { return std::round(v / kTiltStep) * kTiltStep; };
  // The fraction along the bar is spread over the allowed range: were that range 0.5 to 2.5, a
  // pointer a quarter of the way along would give 1.0 before rounding to a step. A pointer off the
  // bar keeps the loaded value.
  if (const float f = pointerAlong(_barSensitivity); f >= 0.0f)
    sensitivity = stepped(TiltPreferences::kMinSensitivity +
                          f * (TiltPreferences::kMaxSensitivity - TiltPreferences::kMinSensitivity));
  if (const float f = pointerAlong(_barDeadZone); f >= 0.0f) deadZone = stepped(f * TiltPreferences::kMaxDeadZone);
  // Compared with a tolerance, since rounding to steps in floats can miss the stored number by a
  // hair, and a plain comparison would then save again on each frame of a drag.
  if (std::abs(sensitivity - tilt.settings.sensitivity) > 1e-4f || std::abs(deadZone - tilt.settings.deadZone) > 1e-4f)
    setTilt(sensitivity, deadZone);
}

float SettingsPanelController::pointerAlong(const engine::ScrollBar* bar) {
  const auto* rt = bar ? bar->object().getComponent<engine::RectTransform>() : nullptr;
  // A width of 0 would divide by zero below. The answer is -1 and not 0 because 0 is a valid
  // place, the bar's left end.
  if (!rt || rt->rect().width() <= 0.0f) return -1.0f;
  const engine::UiRect& r = rt->rect();
  const engine::Vec2 at = engine::Input::mousePosition();
  if (!r.contains(at)) return -1.0f;
  // On a bar from x 100 to 300, a pointer at 150 gives 0.25.
  return std::clamp((at.x - r.xMin) / r.width(), 0.0f, 1.0f);
}

void SettingsPanelController::setTilt(float sensitivity, float deadZone) {
  engine::KeyValueStore* s = store();
  if (!s) return;
  TiltPreferences tilt = TiltPreferences::load(*s);
  // The preferences take changes, not targets, so the difference from the freshly loaded value is
  // passed.
  tilt.adjustSensitivity(sensitivity - tilt.settings.sensitivity);  // kept inside its range
  tilt.adjustDeadZone(deadZone - tilt.settings.deadZone);
  if (!tilt.save(*s)) engine::Debug::log("settings: the tilt could not be saved");
  // Announced after the save, so that a listener reading the store in answer finds the new values.
  TiltPreferences::announceChange();
  refresh();
}

void SettingsPanelController::SensitivityDown() { changeTilt(-kTiltStep, 0.0f); }
void SettingsPanelController::SensitivityUp() { changeTilt(kTiltStep, 0.0f); }
void SettingsPanelController::DeadZoneDown() { changeTilt(0.0f, -kTiltStep); }
void SettingsPanelController::DeadZoneUp() { changeTilt(0.0f, kTiltStep); }

void SettingsPanelController::changeTilt(float sensitivityDelta, float deadZoneDelta) {
  engine::KeyValueStore* s = store();
  if (!s) return;
  // From the store: the window's keys may have changed the tilt meanwhile.
  const TiltPreferences tilt = TiltPreferences::load(*s);
  setTilt(tilt.settings.sensitivity + sensitivityDelta, tilt.settings.deadZone + deadZoneDelta);
}

void SettingsPanelController::Calibrate() {
  // The window holds the accelerometer's reading: it takes it as level
  // before its next frame.
  TiltPreferences::requestCalibration();
  engine::Debug::log("settings: calibrating the tilt");
}

void SettingsPanelController::ToggleReducedMotion() {
  PlayerSettings::current().reducedMotion = !PlayerSettings::current().reducedMotion;
  changed();
}

void SettingsPanelController::ToggleColourSafe() {
  PlayerSettings::current().colourSafe = !PlayerSettings::current().colourSafe;
  changed();
}

void SettingsPanelController::NextFrameCap() {
  PlayerSettings::current().frameCap = PlayerSettings::nextFrameCap(PlayerSettings::current().frameCap);
  changed();
}

void SettingsPanelController::ToggleDebugLog() {
  PlayerSettings::current().debugLog = !PlayerSettings::current().debugLog;
  changed();
}

void SettingsPanelController::changed() {
  // A failed save is only logged: the new setting still takes effect below and lasts until the
  // program ends.
  if (engine::KeyValueStore* s = store(); s && !PlayerSettings::current().save(*s))
    engine::Debug::log("settings: could not be saved");
  apply();
  refresh();
}

void SettingsPanelController::apply() {
  const PlayerSettings& s = PlayerSettings::current();
  // Each call here sets a full state, not a difference, so apply can be repeated freely, at start
  // and after any change.
  engine::Application::setFrameRateCap(s.frameCap);
  if (engine::Engine* e = engine::Engine::current()) e->log().setEchoWanted(s.debugLog);
  applyPalette(s.colourSafe);
}

void SettingsPanelController::applyPalette(bool safe) {
  engine::MaterialLibrary* library = materials();
  if (!library) return;
  // The authored colours are copied once, before the first replacement. Copied later, they could
  // be the safe colours, and switching the palette off would have nothing to return to. If no
  // material was found the list stays empty and the next call tries again.
  if (authored_.empty())
    for (const SafeColours& c : kSafePalette)
      if (const engine::Material* m = library->find(c.material))
        authored_.push_back({c.material, m->color, m->emissive, m->patternColor});
  for (const Colours& original : authored_) {
    engine::Material* m = library->findMutable(original.material);
    if (!m) continue;
    // The authored colours go back first in both cases. For the safe palette they are then
    // overwritten; for the normal one this is the whole job.
    m->color = original.color;
    m->emissive = original.emissive;
    m->patternColor = original.patternColor;
    if (!safe) continue;
    for (const SafeColours& c : kSafePalette)
      if (original.material == c.material) {
        m->color = c.color;
        m->emissive = c.emissive;
        // A material without a pattern keeps its authored pattern colour; the black entries in the
        // table are fillers for such materials.
        if (m->pattern != engine::MaterialPattern::None) m->patternColor = c.patternColor;
      }
  }
}

std::string SettingsPanelController::frameCapText(int cap) {
  return cap > 0 ? std::to_string(cap) + " FPS" : "UNLIMITED";
}

void SettingsPanelController::refresh() {
  const PlayerSettings& s = PlayerSettings::current();
  show(_lbMusic, onOff("MUSIC", Data::_Music));
  show(_lbSound, onOff("SOUND", Data::_Sound));
  show(_lbReducedMotion, onOff("REDUCED MOTION", s.reducedMotion));
  show(_lbColourSafe, onOff("COLOUR-BLIND SAFE", s.colourSafe));
  show(_lbFrameCap, "FRAME RATE " + frameCapText(s.frameCap));
  show(_lbDebugLog, onOff("SHOW DEBUG LOG", s.debugLog));
  engine::KeyValueStore* st = store();
  // The labels above need no store; without one, the tilt labels and bars below keep what they
  // last showed.
  if (!st) return;
  const TiltPreferences tilt = TiltPreferences::load(*st);
  show(_lbSensitivity, valueText("TILT SENSITIVITY", tilt.settings.sensitivity));
  show(_lbDeadZone, valueText("DEAD ZONE", tilt.settings.deadZone));
  // The handle's end marks the value along the bar.
  auto place = [](engine::ScrollBar* bar, float fraction) {
    if (!bar) return;
    bar->value = 0.0f;
    bar->size = fraction;
  };
  // The reverse of the mapping in update: in a range of 0.5 to 2.5, a sensitivity of 1.0 fills
  // 0.25 of the bar, so the handle ends where the finger was, to the nearest step.
  place(_barSensitivity, (tilt.settings.sensitivity - TiltPreferences::kMinSensitivity) /
                             (TiltPreferences::kMaxSensitivity - TiltPreferences::kMinSensitivity));
  // The dead zone's range starts at 0, so no minimum is subtracted.
  place(_barDeadZone, tilt.settings.deadZone / TiltPreferences::kMaxDeadZone);
}
