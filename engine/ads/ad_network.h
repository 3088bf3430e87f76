#pragma once
// One simulated advertising network ("A", "B" or "C"). Nothing leaves the
// machine: a load answers after the network's load delay (unscaled time),
// filled with the chance of its fill rate drawn from a generator of its own,
// so a seeded run asks for and gets the same advertisements every time.
//
// Advertisements are kept per kind and placement (the unit or location the
// game names; "Default" when it names none). A shown advertisement leaves its
// placement empty: the game loads the next one, even while this one is up.
// Events reach the listener given to the call and every listener added to
// the network, at the end of the frame (see AdListener).
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_settings.h"
#include "engine/ads/ad_types.h"

namespace engine {

class AdListener;
class AdService;

class AdNetwork {
public:
  static constexpr std::string_view kDefaultPlacement = "Default";

  AdNetwork(AdService& owner, std::string name);
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const std::string& name() const { return name_; }

  // Takes the network's settings (the service does, at start); forgets
  // whatever was loaded.
  void configure(AdSettings::Network settings);

  // Starts the network with the ids of its settings under these keys (its
  // application id, a signature...). It fails, with a log line that names
  // the missing key, when one of them is missing or empty.
  bool initialise(std::initializer_list<std::string_view> idKeys = {"appId"});
  bool isInitialised() const { return initialised_; }
  bool isTestMode() const { return testMode_; }

  // A banner is requested once and stays loaded; show and hide only say
  // whether it is on screen.
  void requestBanner(BannerPosition position = BannerPosition::Top);
  void showBanner() { bannerWanted_ = true; }
  void hideBanner() { bannerWanted_ = false; }
  bool isBannerShowing() const;
  BannerPosition bannerPosition() const { return bannerPosition_; }

  void loadInterstitial(std::string_view placement = kDefaultPlacement, AdListener* listener = nullptr);
  bool isInterstitialLoaded(std::string_view placement = kDefaultPlacement) const;
  // False (and a FailedToShow event) when none is loaded, the network has not
  // started or another advertisement is up.
  bool showInterstitial(std::string_view placement = kDefaultPlacement, AdListener* listener = nullptr);

  void loadRewarded(std::string_view placement = kDefaultPlacement, AdListener* listener = nullptr);
  bool isRewardedReady(std::string_view placement = kDefaultPlacement) const;
  bool showRewarded(std::string_view placement = kDefaultPlacement, AdListener* listener = nullptr);

  void addListener(AdListener* listener);
  void removeListener(AdListener* listener);
  const std::vector<AdListener*>& listeners() const { return listeners_; }

  // Fill rate, delay, forced failure, skipping: tests and tools change them
  // between calls. reseed() restarts the fill draws.
  AdSettings::Simulation& simulation() { return simulation_; }
  void reseed(uint64_t seed);

  // The service's frame: answers the loads that are due.
  void advance(double now);
  void forget(AdListener* listener);

private:
  enum class SlotState { Empty, Loading, Ready };
  struct Slot {
    AdKind kind;
    std::string placement;
    SlotState state = SlotState::Empty;
    double dueAt = 0;
    AdListener* listener = nullptr;
  };

  Slot& slot(AdKind kind, std::string_view placement);
  const Slot* findSlot(AdKind kind, std::string_view placement) const;
  void load(AdKind kind, std::string_view placement, AdListener* listener);
  void answer(Slot& s);
  bool show(AdKind kind, std::string_view placement, AdListener* listener);
  void post(AdEvent::Type type, const Slot& s, AdListener* target, AdError error = {});

  AdService* owner_;
  std::string name_;
  std::map<std::string, std::string, std::less<>> ids_;
  AdSettings::Simulation simulation_;
  std::mt19937_64 fill_;
  bool testMode_ = true;
  bool initialised_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  bool bannerWanted_ = false;
  std::vector<Slot> slots_;
  std::vector<AdListener*> listeners_;
};

}  // namespace engine
