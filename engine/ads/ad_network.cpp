/*
 * Moves each advertisement through the states of one slot per kind and placement: a load turns
 * Empty into Loading, advance() settles it as Ready or Empty once it is due, and a show empties it
 * again. No listener is called from here: post() queues the outcome with the AdService, which
 * delivers it after advancing the networks. Loads and shows are refused until initialise()
 * succeeds, and configure() undoes that start.
 */
#include "engine/ads/ad_network.h"

#include <algorithm>

#include "engine/ads/ad_service.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"

namespace engine {

AdNetwork::AdNetwork(AdService& owner, std::string name) : owner_(&owner), name_(std::move(name)) { configure({}); }

// Added listeners and the banner position survive this; the slots, the wanted banner and the
// started state do not, so initialise() must be called again.
void AdNetwork::configure(AdSettings::Network settings) {
  ids_ = std::move(settings.ids);
  testMode_ = settings.testMode;
  simulation_ = settings.simulation;
  fill_.seed(simulation_.seed);
  initialised_ = false;
  bannerWanted_ = false;
  slots_.clear();
}

void AdNetwork::reseed(uint64_t seed) {
  simulation_.seed = seed;
  fill_.seed(seed);
}

bool AdNetwork::initialise(std::initializer_list<std::string_view> idKeys) {
  for (std::string_view key : idKeys) {
    auto it = ids_.find(key);
    if (it == ids_.end() || it->second.empty()) {
      // The key's name only: the ids themselves never reach the log.
      Debug::log("Ads: network " + name_ + " cannot start: no \"" + std::string(key) + "\" in its settings");
      return false;
    }
  }
  // Every key has passed by now, so a refused call changes no state. A repeated start succeeds
  // without a second log line.
  if (!initialised_) Debug::log("Ads: network " + name_ + " started" + (testMode_ ? " in test mode" : ""));
  initialised_ = true;
  return true;
}

// Creates the slot on first use. The reference holds only until another slot is added, since the
// vector may then move them.
AdNetwork::Slot& AdNetwork::slot(AdKind kind, std::string_view placement) {
  for (Slot& s : slots_)
    if (s.kind == kind && s.placement == placement) return s;
  slots_.push_back(Slot{kind, std::string(placement)});
  return slots_.back();
}

const AdNetwork::Slot* AdNetwork::findSlot(AdKind kind, std::string_view placement) const {
  for (const Slot& s : slots_)
    if (s.kind == kind && s.placement == placement) return &s;
  return nullptr;
}

void AdNetwork::post(AdEvent::Type type, const Slot& s, AdListener* target, AdError error) {
  AdEvent e;
  e.type = type;
  e.network = name_;
  e.kind = s.kind;
  e.placement = s.placement;
  e.error = std::move(error);
  owner_->post(*this, std::move(e), target);
}

void AdNetwork::load(AdKind kind, std::string_view placement, AdListener* listener) {
  Slot& s = slot(kind, placement);
  if (!initialised_) {
    post(AdEvent::Type::FailedToLoad, s, listener, {"NOT_INITIALIZED", "the network has not started"});
    return;
  }
  switch (s.state) {
    case SlotState::Ready:
      // Already there: say so again, to whoever asks this time.
      post(AdEvent::Type::Loaded, s, listener);
      return;
    case SlotState::Loading:
      // One load serves all who ask while it runs: the latest non-null listener gets the answer,
      // and a null keeps the earlier one.
      if (listener) s.listener = listener;
      return;
    case SlotState::Empty:
      s.state = SlotState::Loading;
      // With the clock at 10.0 and a delay of 0.5 this is 10.5; the first advance() within
      // kEpsilon of that, or past it, answers.
      s.dueAt = owner_->now() + simulation_.loadDelay;
      s.listener = listener;
      return;
  }
}

void AdNetwork::answer(Slot& s) {
  AdListener* listener = s.listener;
  s.listener = nullptr;
  // A forced failure returns before the draw, so it uses up no number of the seeded sequence.
  if (simulation_.forceFailure) {
    s.state = SlotState::Empty;
    post(AdEvent::Type::FailedToLoad, s, listener, {"NETWORK_ERROR", "the network could not be reached"});
    return;
  }
  // Draws start at 0 and stay below 1: a rate of 0 never fills, and at 0.25 a draw of 0.2 fills
  // while 0.3 does not.
  const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(fill_);
  if (draw < simulation_.fillRate) {
    s.state = SlotState::Ready;
    post(AdEvent::Type::Loaded, s, listener);
  } else {
    s.state = SlotState::Empty;
    post(AdEvent::Type::FailedToLoad, s, listener, {"NO_FILL", "no advertisement is available"});
  }
}

void AdNetwork::advance(double now) {
  // By index: a slot made while answering (none is today) would move them.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].state == SlotState::Loading && now + GameTime::kEpsilon >= slots_[i].dueAt) answer(slots_[i]);
}

bool AdNetwork::show(AdKind kind, std::string_view placement, AdListener* listener) {
  Slot& s = slot(kind, placement);
  AdError why;
  // The first reason that applies wins. A refusal leaves the slot as it was, so an advertisement
  // loaded while another is up stays Ready.
  if (!initialised_) why = {"NOT_INITIALIZED", "the network has not started"};
  else if (owner_->overlay().up) why = {"ALREADY_SHOWING", "another advertisement is on screen"};
  else if (s.state != SlotState::Ready) why = {"NOT_READY", "no advertisement is loaded for this placement"};
  if (!why.code.empty()) {
    post(AdEvent::Type::FailedToShow, s, listener, std::move(why));
    return false;
  }
  s.state = SlotState::Empty;
  owner_->openOverlay(*this, kind, s.placement, listener);
  return true;
}

void AdNetwork::requestBanner(BannerPosition position) {
  bannerPosition_ = position;
  load(AdKind::Banner, kDefaultPlacement, nullptr);
}

// showBanner() may come before the load has answered: the banner counts as showing once both
// conditions hold.
bool AdNetwork::isBannerShowing() const {
  const Slot* s = findSlot(AdKind::Banner, kDefaultPlacement);
  return bannerWanted_ && s && s->state == SlotState::Ready;
}

void AdNetwork::loadInterstitial(std::string_view placement, AdListener* listener) {
  load(AdKind::Interstitial, placement, listener);
}

bool AdNetwork::isInterstitialLoaded(std::string_view placement) const {
  const Slot* s = findSlot(AdKind::Interstitial, placement);
  return s && s->state == SlotState::Ready;
}

bool AdNetwork::showInterstitial(std::string_view placement, AdListener* listener) {
  return show(AdKind::Interstitial, placement, listener);
}

void AdNetwork::loadRewarded(std::string_view placement, AdListener* listener) {
  load(AdKind::Rewarded, placement, listener);
}

bool AdNetwork::isRewardedReady(std::string_view placement) const {
  const Slot* s = findSlot(AdKind::Rewarded, placement);
  return s && s->state == SlotState::Ready;
}

bool AdNetwork::showRewarded(std::string_view placement, AdListener* listener) {
  return show(AdKind::Rewarded, placement, listener);
}

void AdNetwork::addListener(AdListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void AdNetwork::removeListener(AdListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Loads under way carry on without it and still answer to the network's other listeners; the
// service clears its own queued events.
void AdNetwork::forget(AdListener* listener) {
  removeListener(listener);
  for (Slot& s : slots_)
    if (s.listener == listener) s.listener = nullptr;
}

}  // namespace engine
