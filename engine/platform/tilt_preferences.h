#pragma once
// How the player has set up tilting on this machine, kept in the key-value
// store so that it survives a restart: the dead zone and the sensitivity of
// the keys, the stick and a real accelerometer (see desktop_controls.h), and
// the neutral tilt, the reading of the accelerometer when the player holds
// the device the way that should steer straight ahead.
//
//   tilt.deadZone      text, a float in [0, kMaxDeadZone]
//   tilt.sensitivity   text, a float in [kMinSensitivity, kMaxSensitivity]
//   tilt.neutral       text, "(x, y, z)" in g
//
// A value that is missing or does not read back leaves that setting at its
// default, so a store written by an older build never stops the game.
#include <cstdint>
#include <utility>

#include "engine/input/desktop_controls.h"
#include "engine/math/vec3.h"

namespace engine {

class KeyValueStore;

struct TiltPreferences {
  static constexpr const char* kDeadZoneKey = "tilt.deadZone";
  static constexpr const char* kSensitivityKey = "tilt.sensitivity";
  static constexpr const char* kNeutralKey = "tilt.neutral";
  static constexpr float kMaxDeadZone = 0.9f;
  static constexpr float kMinSensitivity = 0.1f;
  static constexpr float kMaxSensitivity = 1.0f;
  static constexpr Vec3 kFlat{0.0f, 0.0f, -1.0f};

  TiltSettings settings;
  Vec3 neutral = kFlat;

  static TiltPreferences load(const KeyValueStore& store);
  // Writes all three and commits them; false when the store refused.
  bool save(KeyValueStore& store) const;

  // The game's settings panel saves new values and announces them; a
  // window reads them back before its next frame. A calibration asked for
  // there is made by the window, which has the accelerometer's reading.
  static void announceChange() { ++revision_; }
  static uint64_t revision() { return revision_; }
  static void requestCalibration() { calibrationWanted_ = true; }
  static bool takeCalibrationRequest() { return std::exchange(calibrationWanted_, false); }

  // Changes by `delta`, kept inside its range.
  void adjustDeadZone(float delta);
  void adjustSensitivity(float delta);

  // What the game reads for a raw accelerometer reading (in g, game axes):
  // turned so that the neutral tilt reads flat, then through the same dead
  // zone and sensitivity as the stick, a device on its edge being a full
  // deflection.
  Vec3 reading(Vec3 raw) const;

private:
  static inline uint64_t revision_ = 0;
  static inline bool calibrationWanted_ = false;
};

}  // namespace engine
