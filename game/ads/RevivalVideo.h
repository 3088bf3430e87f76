#pragma once
// The save-me card's "Watch video": a rewarded video that, watched to its
// end, revives the character for free (the game controller's SaveLife). A
// video closed early or one that does not show revives nothing; the save-me
// countdown holds while the video is up and goes on after it.
#include "engine/ads/ad_listener.h"
#include "engine/core/component.h"

class RevivalVideo : public engine::Component, public engine::AdListener {
public:
  static inline RevivalVideo* instance = nullptr;

  void awake() override;
  void onDestroy() override;

  // The button: B's rewarded video, else C's, else a word that there is none.
  void Show();

  void onAdCompleted(const engine::AdEvent& event) override;
  void onAdSkipped(const engine::AdEvent& event) override;
  void onAdFailedToShow(const engine::AdEvent& event) override;

  bool isWaiting() const { return waiting_; }

private:
  bool waiting_ = false;  // a video of ours is up
};
