/*
 * Loading starts from the struct's defaults and replaces a value only when the stored one is among
 * those allowed. current() holds one shared copy for the process, which neither load nor save
 * touches by itself.
 */
#include "game/ui/PlayerSettings.h"

#include <algorithm>

#include "engine/storage/key_value_store.h"

namespace {

bool readFlag(const engine::KeyValueStore& store, const char* key, bool fallback) {
  if (!store.hasKey(key)) return fallback;
  // The -1 handed in as getInt's default is no flag value, so it ends in the fallback, as a stored
  // 2 does.
  const int64_t v = store.getInt(key, -1);
  return v == 0 || v == 1 ? v == 1 : fallback;
}

}  // namespace

PlayerSettings PlayerSettings::load(const engine::KeyValueStore& store) {
  PlayerSettings s;
  s.reducedMotion = readFlag(store, kReducedMotionKey, s.reducedMotion);
  s.colourSafe = readFlag(store, kColourSafeKey, s.colourSafe);
  s.debugLog = readFlag(store, kDebugLogKey, s.debugLog);
  // Here 0 is a real cap, so -1 stands for none.
  const int64_t cap = store.hasKey(kFrameCapKey) ? store.getInt(kFrameCapKey, -1) : -1;
  if (std::find(kFrameCaps.begin(), kFrameCaps.end(), cap) != kFrameCaps.end()) s.frameCap = static_cast<int>(cap);
  return s;
}

bool PlayerSettings::save(engine::KeyValueStore& store) const {
  bool ok = store.setInt(kReducedMotionKey, reducedMotion ? 1 : 0);
  // The write stands before "&& ok" so that an earlier failure does not skip it.
  ok = store.setInt(kColourSafeKey, colourSafe ? 1 : 0) && ok;
  ok = store.setInt(kFrameCapKey, frameCap) && ok;
  ok = store.setInt(kDebugLogKey, debugLog ? 1 : 0) && ok;
  return store.flush() && ok;
}

int PlayerSettings::nextFrameCap(int cap) {
  const auto* it = std::find(kFrameCaps.begin(), kFrameCaps.end(), cap);
  if (it == kFrameCaps.end() || ++it == kFrameCaps.end()) return kFrameCaps.front();
  return *it;
}

PlayerSettings& PlayerSettings::current() {
  static PlayerSettings settings;
  return settings;
}
