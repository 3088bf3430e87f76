/*
 * Passes static calls on to the one bound service. While none is bound, lookups give null and
 * closing gives false.
 */
#include "engine/ads/ads.h"

#include "engine/ads/ad_service.h"

namespace engine {

namespace {
AdService* bound = nullptr;
}

void Ads::bind(AdService* service) { bound = service; }
AdService* Ads::current() { return bound; }

AdNetwork* Ads::network(std::string_view name) { return bound ? bound->network(name) : nullptr; }

const AdOverlay& Ads::overlay() {
  // Static because a reference is returned: the empty overlay has to outlive the call.
  static const AdOverlay none;
  return bound ? bound->overlay() : none;
}

bool Ads::closeOverlay() { return bound && bound->closeOverlay(); }

void Ads::forget(AdListener* listener) {
  if (bound) bound->forget(listener);
}

}  // namespace engine
