#include "engine/ads/ad_service.h"

#include <algorithm>

#include "engine/ads/ad_listener.h"
#include "engine/ads/ads.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"

namespace engine {

AdService::AdService(Display display) : display_(display) {
  for (std::string_view name : AdSettings::kNetworkNames)
    networks_.push_back(std::make_unique<AdNetwork>(*this, std::string(name)));
  previous_ = Ads::current();
  Ads::bind(this);
}

AdService::~AdService() {
  if (Ads::current() == this) Ads::bind(previous_);
}

void AdService::start(const std::filesystem::path& contentDir) {
  AdSettings settings = AdSettings::load(contentDir);
  for (auto& n : networks_) n->configure(std::move(settings.networks[n->name()]));
}

AdNetwork* AdService::network(std::string_view name) const {
  for (const auto& n : networks_)
    if (n->name() == name) return n.get();
  return nullptr;
}

double AdService::now() const { return Time::current().unscaledTime(); }

void AdService::post(AdNetwork& from, AdEvent event, AdListener* target) {
  pending_.push_back(Pending{std::move(event), &from, target});
}

void AdService::openOverlay(AdNetwork& from, AdKind kind, std::string placement, AdListener* target) {
  overlay_ = AdOverlay{};
  overlay_.up = true;
  overlay_.network = from.name();
  overlay_.kind = kind;
  overlay_.placement = std::move(placement);
  overlay_.testMode = from.isTestMode();
  overlay_.secondsLeft = from.simulation().countdown;
  overlay_.closable = kind == AdKind::Rewarded || overlay_.secondsLeft <= 0;
  overlayNetwork_ = &from;
  overlayListener_ = target;
  overlayFrame_ = Time::current().frameCount();
  overlayRewarded_ = false;
  postFromOverlay(AdEvent::Type::Opened);
}

void AdService::postFromOverlay(AdEvent::Type type, int reward) {
  AdEvent e;
  e.type = type;
  e.network = overlay_.network;
  e.kind = overlay_.kind;
  e.placement = overlay_.placement;
  e.reward = reward;
  post(*overlayNetwork_, std::move(e), overlayListener_);
}

void AdService::finishOverlay(bool watchedToEnd) {
  if (overlay_.kind == AdKind::Rewarded && !overlayRewarded_) {
    if (watchedToEnd && !overlayNetwork_->simulation().skipRewarded)
      postFromOverlay(AdEvent::Type::Completed, overlayNetwork_->simulation().reward);
    else postFromOverlay(AdEvent::Type::Skipped);
  }
  postFromOverlay(AdEvent::Type::Closed);
  overlay_ = AdOverlay{};
  overlayNetwork_ = nullptr;
  overlayListener_ = nullptr;
}

bool AdService::closeOverlay() {
  if (!overlay_.up || !overlay_.closable) return false;
  // A rewarded video closed before its end was not watched: it is skipped.
  finishOverlay(overlay_.secondsLeft <= GameTime::kEpsilon);
  return true;
}

void AdService::runOverlay(double unscaledDt) {
  if (!overlay_.up) return;
  if (display_ == Display::Headless) {
    // Nobody is there to watch or close it: it ends on the frame after it opened.
    if (Time::current().frameCount() > overlayFrame_) finishOverlay(true);
    return;
  }
  if (Time::current().frameCount() == overlayFrame_) return;  // the countdown starts with the next frame
  overlay_.secondsLeft = std::max(0.0, overlay_.secondsLeft - unscaledDt);
  if (overlay_.secondsLeft > GameTime::kEpsilon) return;
  overlay_.secondsLeft = 0;
  overlay_.closable = true;
  // The video has played to its end: the reward is earned now, the close
  // control only takes it away.
  if (overlay_.kind == AdKind::Rewarded && !overlayRewarded_) {
    overlayRewarded_ = true;
    if (overlayNetwork_->simulation().skipRewarded) postFromOverlay(AdEvent::Type::Skipped);
    else postFromOverlay(AdEvent::Type::Completed, overlayNetwork_->simulation().reward);
  }
}

void AdService::endFrame(double unscaledDt) {
  runOverlay(unscaledDt);
  const double t = now();
  for (auto& n : networks_) n->advance(t);
  deliver();
}

void AdService::deliver() {
  // Only what is pending now: an event's listener may load or show again,
  // and what that causes comes out at the end of the next frame.
  std::vector<Pending> batch;
  batch.swap(pending_);
  delivering_ = &batch;
  for (Pending& p : batch) {
    Debug::log(describe(p.event));
    if (p.target) p.target->deliver(p.event);
    // A listener forgotten during this batch is cleared from what is left of
    // it too (see forget), so every pointer here is still alive.
    const std::vector<AdListener*> listeners = p.network->listeners();
    for (AdListener* l : listeners) {
      const auto& live = p.network->listeners();
      if (l != p.target && std::find(live.begin(), live.end(), l) != live.end()) l->deliver(p.event);
    }
  }
  delivering_ = nullptr;
}

void AdService::forget(AdListener* listener) {
  for (auto& n : networks_) n->forget(listener);
  for (Pending& p : pending_)
    if (p.target == listener) p.target = nullptr;
  if (delivering_)
    for (Pending& p : *delivering_)
      if (p.target == listener) p.target = nullptr;
  if (overlayListener_ == listener) overlayListener_ = nullptr;
}

std::string AdService::describe(const AdEvent& e) {
  static constexpr const char* kWhat[] = {"loaded",    "failed to load", "failed to show", "opened",
                                          "completed", "skipped",        "closed"};
  std::string line = "Ads: " + e.network + " " + std::string(adKindName(e.kind)) + " \"" + e.placement + "\" " +
                     kWhat[static_cast<int>(e.type)];
  if (!e.error.code.empty()) line += ": " + e.error.code + " - " + e.error.message;
  if (e.type == AdEvent::Type::Completed) line += " (reward " + std::to_string(e.reward) + ")";
  return line;
}

}  // namespace engine
