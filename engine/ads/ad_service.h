#pragma once
// The advertising networks A, B and C as a service of the engine. It reads
// content/settings/ads.json at start and, at the end of every frame (in
// unscaled time, so a paused game still gets its advertisements), answers
// the loads that are due, runs the full-screen overlay and hands out the
// frame's events.
//
// Headless, a shown interstitial or rewarded video ends on the next frame. In
// a window the overlay stays up with its countdown until the player closes
// it: an interstitial once the countdown has run out, a rewarded video at any
// time (before the end of its countdown that skips it).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_types.h"
#include "engine/core/engine_service.h"

namespace engine {

class AdListener;

class AdService : public EngineService {
public:
  enum class Display { Headless, Window };

  explicit AdService(Display display = Display::Headless);
  ~AdService() override;

  void start(const std::filesystem::path& contentDir) override;
  void endFrame(double unscaledDt) override;

  Display display() const { return display_; }
  AdNetwork* network(std::string_view name) const;
  const std::vector<std::unique_ptr<AdNetwork>>& networks() const { return networks_; }

  // What the window draws over the game.
  const AdOverlay& overlay() const { return overlay_; }
  // The player's close control; false when nothing is up or the close
  // control is not there yet (an interstitial still counting down).
  bool closeOverlay();

  // For the networks.
  double now() const;
  void post(AdNetwork& from, AdEvent event, AdListener* target);
  void openOverlay(AdNetwork& from, AdKind kind, std::string placement, AdListener* target);
  // A listener that goes: no event reaches it any more.
  void forget(AdListener* listener);

private:
  struct Pending {
    AdEvent event;
    AdNetwork* network;
    AdListener* target;
  };

  void runOverlay(double unscaledDt);
  void finishOverlay(bool watchedToEnd);
  void postFromOverlay(AdEvent::Type type, int reward = 0);
  void deliver();
  static std::string describe(const AdEvent& event);

  Display display_;
  std::vector<std::unique_ptr<AdNetwork>> networks_;
  AdOverlay overlay_;
  AdNetwork* overlayNetwork_ = nullptr;
  AdListener* overlayListener_ = nullptr;
  int64_t overlayFrame_ = 0;
  bool overlayRewarded_ = false;  // its completion has been posted
  std::vector<Pending> pending_;
  std::vector<Pending>* delivering_ = nullptr;  // the batch being handed out
  AdService* previous_ = nullptr;
};

}  // namespace engine
