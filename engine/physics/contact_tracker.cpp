#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine {

namespace {

bool samePair(const ContactPair& x, const ContactPair& y) { return x.a == y.a && x.b == y.b; }

bool pairBefore(const ContactPair& x, const ContactPair& y) {
  if (x.a != y.a) return x.a->creationIndex() < y.a->creationIndex();
  return x.b->creationIndex() < y.b->creationIndex();
}

bool involves(const ContactPair& p, const Collider& c) { return p.a == &c || p.b == &c; }

// Every component of the object, including ones a callback adds on the way.
template <class Call>
void forEachComponent(SceneObject& o, Call call) {
  for (size_t i = 0; i < o.components().size(); ++i) call(*o.components()[i]);
}

}  // namespace

ContactTracker::ContactTracker() {
  constexpr size_t kPairs = 256;
  for (auto* list : {&previous_, &current_, &pendingExits_}) list->reserve(kPairs);
  events_.reserve(2 * kPairs);
}

std::vector<ContactPair>& ContactTracker::beginStep() {
  current_.clear();
  return current_;
}

void ContactTracker::normalise(std::vector<ContactPair>& pairs) const {
  for (ContactPair& p : pairs) {
    if (p.b->creationIndex() < p.a->creationIndex()) {
      std::swap(p.a, p.b);
      p.normal = -p.normal;
    }
  }
  // Bullet may keep more than one manifold for a pair; the first one stays,
  // so the sort is stable. An insertion sort: a step has a handful of pairs,
  // and std::stable_sort would take a buffer from the heap every step.
  for (size_t i = 1; i < pairs.size(); ++i)
    for (size_t k = i; k > 0 && pairBefore(pairs[k], pairs[k - 1]); --k) std::swap(pairs[k], pairs[k - 1]);
  pairs.erase(std::unique(pairs.begin(), pairs.end(), samePair), pairs.end());
}

void ContactTracker::endStep() {
  normalise(current_);
  events_.clear();
  // Pairs whose collider left since the last step end first, then a merge
  // of the two sorted lists gives the rest in creation order.
  for (const ContactPair& p : pendingExits_) events_.push_back({p, false});
  pendingExits_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && pairBefore(previous_[i], current_[j]))) {
      events_.push_back({previous_[i++], false});
    } else if (i == previous_.size() || pairBefore(current_[j], previous_[i])) {
      events_.push_back({current_[j++], true});
    } else {
      ++i;
      ++j;
    }
  }
  std::swap(previous_, current_);
  // The calls go out after the state is settled: a callback that disables a
  // collider moves its pairs from previous_ to the pending exits, which go
  // out at the next step, and never touches this list.
  for (size_t k = 0; k < events_.size(); ++k) {
    const Event e = events_[k];
    deliver(e);
  }
  events_.clear();
}

void ContactTracker::deliver(const Event& e) {
  Collider& a = *e.pair.a;
  Collider& b = *e.pair.b;
  if (e.pair.trigger) {
    if (e.enter) {
      forEachComponent(a.object(), [&](Component& c) { c.onTriggerEnter(b); });
      forEachComponent(b.object(), [&](Component& c) { c.onTriggerEnter(a); });
    } else {
      forEachComponent(a.object(), [&](Component& c) { c.onTriggerExit(b); });
      forEachComponent(b.object(), [&](Component& c) { c.onTriggerExit(a); });
    }
    return;
  }
  if (!e.enter) return;  // solid pairs report their start only
  const Collision toA{&b, &b.object(), e.pair.point, e.pair.normal};
  const Collision toB{&a, &a.object(), e.pair.point, -e.pair.normal};
  forEachComponent(a.object(), [&](Component& c) { c.onCollisionEnter(toA); });
  forEachComponent(b.object(), [&](Component& c) { c.onCollisionEnter(toB); });
}

void ContactTracker::colliderRemoved(const Collider& c) {
  for (const ContactPair& p : previous_)
    if (involves(p, c)) pendingExits_.push_back(p);
  std::erase_if(previous_, [&](const ContactPair& p) { return involves(p, c); });
  std::sort(pendingExits_.begin(), pendingExits_.end(), pairBefore);
}

void ContactTracker::colliderDestroyed(const Collider& c) {
  // Its object is freed at the end of this frame, before the next step could
  // report the exit: report it now.
  std::vector<Event> calls;
  for (const ContactPair& p : pendingExits_)
    if (involves(p, c)) calls.push_back({p, false});
  if (calls.empty()) return;
  std::erase_if(pendingExits_, [&](const ContactPair& p) { return involves(p, c); });
  for (const Event& e : calls) deliver(e);
}

void ContactTracker::clear() {
  previous_.clear();
  current_.clear();
  pendingExits_.clear();
  events_.clear();
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
  return std::any_of(previous_.begin(), previous_.end(),
                     [&](const ContactPair& p) { return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a); });
}

}  // namespace engine
