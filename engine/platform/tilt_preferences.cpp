/*
 * Loads, saves and adjusts the tilt settings, and turns raw accelerometer readings into the tilt
 * the game reads. load starts from the defaults and replaces each value on its own, so one bad
 * entry does not cost the others.
 */
#include "engine/platform/tilt_preferences.h"

#include <algorithm>

#include "engine/core/value_text.h"
#include "engine/math/quat.h"
#include "engine/storage/key_value_store.h"

namespace engine {

namespace {

std::optional<float> readFloat(const KeyValueStore& store, const char* key, float lo, float hi) {
  if (!store.hasKey(key)) return std::nullopt;
  const auto v = ValueText::parseFloat(store.getString(key));
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!v || !(*v >= lo && *v <= hi)) return std::nullopt;
  return static_cast<float>(*v);
}

}  // namespace

TiltPreferences TiltPreferences::load(const KeyValueStore& store) {
  TiltPreferences p;
  if (auto dz = readFloat(store, kDeadZoneKey, 0.0f, kMaxDeadZone)) p.settings.deadZone = *dz;
  if (auto s = readFloat(store, kSensitivityKey, kMinSensitivity, kMaxSensitivity)) p.settings.sensitivity = *s;
  if (store.hasKey(kNeutralKey)) {
    // A neutral tilt of no length has no direction to calibrate against.
    const auto n = ValueText::parseVec3(store.getString(kNeutralKey));
    if (n && sqrLength(*n) > 0.01f) p.neutral = normalized(*n);
  }
  return p;
}

bool TiltPreferences::save(KeyValueStore& store) const {
  // The chain stops at the first refused write; the flush below still runs, since it stands before
  // the &&.
  const bool written = store.setString(kDeadZoneKey, ValueText::formatFloat(settings.deadZone)) &&
                       store.setString(kSensitivityKey, ValueText::formatFloat(settings.sensitivity)) &&
                       store.setString(kNeutralKey, ValueText::formatVec3(neutral));
  return store.flush() && written;
}

void TiltPreferences::adjustDeadZone(float delta) {
  settings.deadZone = std::clamp(settings.deadZone + delta, 0.0f, kMaxDeadZone);
}

void TiltPreferences::adjustSensitivity(float delta) {
  settings.sensitivity = std::clamp(settings.sensitivity + delta, kMinSensitivity, kMaxSensitivity);
}

Vec3 TiltPreferences::reading(Vec3 raw) const {
  if (sqrLength(raw) == 0.0f) return kFlat;  // free fall: nothing to steer by
  // The reading's length is dropped, so only its direction steers. A device held at neutral gives
  // (0, 0, -1), whose x and y are both 0.
  const Vec3 level = Quat::fromToRotation(neutral, kFlat) * normalized(raw);
  return tiltFromAxes({level.x, level.y}, settings);
}

}  // namespace engine
