#pragma once
// What a game object implements to hear about its advertisements. A listener
// is given to one load or show, or added to a network to hear all of its
// events. Events arrive at the end of a frame, never inside the call that
// caused them, so a listener may load or show again from any of them.
//
// A listener that is destroyed is forgotten by every network, including the
// events already on their way to it.
#include "engine/ads/ad_types.h"

namespace engine {

class AdListener {
public:
  AdListener() = default;
  AdListener(const AdListener&) = delete;
  AdListener& operator=(const AdListener&) = delete;
  virtual ~AdListener();

  virtual void onAdLoaded(const AdEvent&) {}
  virtual void onAdFailedToLoad(const AdEvent&) {}
  virtual void onAdFailedToShow(const AdEvent&) {}
  virtual void onAdOpened(const AdEvent&) {}
  // A rewarded video watched to its end; event.reward is what it earns.
  virtual void onAdCompleted(const AdEvent&) {}
  virtual void onAdSkipped(const AdEvent&) {}
  virtual void onAdClosed(const AdEvent&) {}

  // Calls the method that matches the event's type.
  void deliver(const AdEvent& event);
};

}  // namespace engine
