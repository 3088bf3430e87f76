/*
 * Routes each advertisement event to the listener method for its type, and has a listener
 * forgotten as it is destroyed.
 */
#include "engine/ads/ad_listener.h"

#include "engine/ads/ads.h"

namespace engine {

AdListener::~AdListener() { Ads::forget(this); }

void AdListener::deliver(const AdEvent& event) {
  // There is no default, so a type outside these cases calls nothing.
  switch (event.type) {
    case AdEvent::Type::Loaded: onAdLoaded(event); break;
    case AdEvent::Type::FailedToLoad: onAdFailedToLoad(event); break;
    case AdEvent::Type::FailedToShow: onAdFailedToShow(event); break;
    case AdEvent::Type::Opened: onAdOpened(event); break;
    case AdEvent::Type::Completed: onAdCompleted(event); break;
    case AdEvent::Type::Skipped: onAdSkipped(event); break;
    case AdEvent::Type::Closed: onAdClosed(event); break;
  }
}

}  // namespace engine
