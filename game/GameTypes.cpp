/*
 * Fills the global type registry with the game's classes by calling each subsystem's register
 * function in turn; a static flag turns repeated calls into no-ops.
 */
#include "game/GameTypes.h"

#include "engine/core/type_registry.h"

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::TypeRegistry& registry = engine::TypeRegistry::global();
  registerProgressTypes(registry);
  registerCoreTypes(registry);
  registerPlayerTypes(registry);
  registerTrackTypes(registry);
  registerPickupsTypes(registry);
  registerEnemiesTypes(registry);
  registerCameraTypes(registry);
  // This is the game's own function from GameTypes.h, not engine::registerUiTypes. Including
  // engine/ui/ui_types.h here would make the call ambiguous, as the argument's namespace is
  // searched too.
  registerUiTypes(registry);
  registerStoreTypes(registry);
  registerAdsTypes(registry);
  registerItemsTypes(registry);
  registerAudioTypes(registry);
  registerSceneryTypes(registry);
  registerChallengesTypes(registry);
}
