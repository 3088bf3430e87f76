#pragma once
// Which pairs of colliders touch, step after step, and the enter and exit
// calls that follow from the difference. The world fills in the pairs it
// found after each step; the tracker sorts them by creation order, compares
// them with the previous step and calls the components. It holds colliders by
// pointer, so the world tells it when one leaves (its pairs end at the next
// step) and when one is destroyed (its pairs end at once).
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

class Collider;

struct ContactPair {
  Collider* a = nullptr;  // the one made first
  Collider* b = nullptr;
  bool trigger = false;
  Vec3 point;
  Vec3 normal;  // from b toward a
};

class ContactTracker {
public:
  // Room for more touching pairs than a scene has at once, so that a step
  // with more than ever before still allocates nothing.
  ContactTracker();
  // The list to fill with this step's touching pairs (a pair may appear more
  // than once and in either order).
  std::vector<ContactPair>& beginStep();
  // Compares with the previous step and delivers the calls. Callbacks may
  // disable colliders and deactivate objects: the calls go out from a list of
  // their own.
  void endStep();

  void colliderRemoved(const Collider& c);
  void colliderDestroyed(const Collider& c);
  // Forgets every pair without a call (the scene is going).
  void clear();

  bool touching(const Collider& a, const Collider& b) const;

private:
  struct Event {
    ContactPair pair;
    bool enter;
  };
  static void deliver(const Event& e);
  void normalise(std::vector<ContactPair>& pairs) const;

  std::vector<ContactPair> previous_, current_, pendingExits_;
  std::vector<Event> events_;
};

}  // namespace engine
