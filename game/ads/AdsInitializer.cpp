#include "game/ads/AdsInitializer.h"

#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/ads.h"
#include "engine/core/debug.h"
#include "engine/platform/application.h"

const char* AdsInitializer::gameIdKey() {
  return engine::Application::platform() == engine::RuntimePlatform::IPhone ? kIosGameIdKey : kAndroidGameIdKey;
}

void AdsInitializer::awake() {
  instance = this;
  engine::AdNetwork* c = engine::Ads::network("C");
  if (!c) return;
  // The key's name only: the game id itself stays inside the network.
  c->initialise({gameIdKey()});
  // The networks take their test flag from the advertising settings; a
  // scene that asks for another one is told so rather than ignored silently.
  if (c->isTestMode() != _testMode)
    engine::Debug::log(std::string("Ads: network C runs with test mode ") + (c->isTestMode() ? "on" : "off") +
                       " as its settings say, not as this scene asks");
}

void AdsInitializer::onDestroy() {
  if (instance == this) instance = nullptr;
}
