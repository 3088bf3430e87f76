#pragma once
// Static facade over the engine's advertising service, so game code reads
//   if (AdNetwork* b = Ads::network("B"); b && b->isRewardedReady()) b->showRewarded();
// Without a service (a tool that runs no advertisements) there is no network
// and no overlay.
#include <string_view>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_types.h"

namespace engine {

class AdListener;
class AdService;

class Ads {
public:
  // The service binds itself when it is made and unbinds when it goes.
  static void bind(AdService* service);
  static AdService* current();

  // "A", "B" or "C"; null without a service.
  static AdNetwork* network(std::string_view name);
  static const AdOverlay& overlay();
  static bool isOverlayUp() { return overlay().up; }
  static bool closeOverlay();
  static void forget(AdListener* listener);
};

}  // namespace engine
