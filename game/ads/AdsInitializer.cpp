// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ads/AdsInitializer.h"

#include "engine/core/scene_object.h"

void AdsInitializer::awake() { instance = this; }

void AdsInitializer::onDestroy() {
  if (instance == this) instance = nullptr;
}
