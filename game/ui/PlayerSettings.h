#pragma once
// What the player sets in the settings panel besides music, sound and the
// tilt (which keep their own records): reduced motion, the colour-blind-safe
// palette, the frame-rate cap and the debug log on the terminal. Kept in the
// key-value store as integers, all written and committed together:
//
//   settings.reducedMotion   0 / 1   no camera shake
//   settings.colourSafe      0 / 1   pickups and obstacles in colours told apart without red-green
//   settings.frameCap        60, 120 or 0 (unlimited)
//   settings.debugLog        0 / 1   the window's terminal prints the debug log
//
// A missing or unreadable value keeps its default.
#include <array>
#include <cstdint>

namespace engine {
class KeyValueStore;
}

struct PlayerSettings {
  static constexpr const char* kReducedMotionKey = "settings.reducedMotion";
  static constexpr const char* kColourSafeKey = "settings.colourSafe";
  static constexpr const char* kFrameCapKey = "settings.frameCap";
  static constexpr const char* kDebugLogKey = "settings.debugLog";
  // The caps offered, in the order the button steps through them.
  static constexpr std::array<int, 3> kFrameCaps{60, 120, 0};

  bool reducedMotion = false;
  bool colourSafe = false;
  int frameCap = 60;
  bool debugLog = false;

  static PlayerSettings load(const engine::KeyValueStore& store);
  // Writes every value and commits them at once; false when the store refused.
  bool save(engine::KeyValueStore& store) const;
  // The cap after `cap` in kFrameCaps (an unknown one goes to the first).
  static int nextFrameCap(int cap);

  // The settings in force, which the game's rules read (the camera shake).
  static PlayerSettings& current();
};
