/*
 * Keeps the live colliders sorted by creation index, so that a point query can stop at its first
 * match.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"

namespace engine {

std::vector<Collider2D*>& Physics2D::live() {
  static std::vector<Collider2D*> colliders;  // creation order
  return colliders;
}

Collider2D* Physics2D::overlapPoint(Vec2 worldPoint) {
  for (Collider2D* c : live())
    if (c->overlapPoint(worldPoint)) return c;
  return nullptr;
}

void Physics2D::add(Collider2D& c) {
  auto& list = live();
  auto at = std::lower_bound(list.begin(), list.end(), &c, [](const Collider2D* x, const Collider2D* y) {
    return x->creationIndex() < y->creationIndex();
  });
  // A collider already listed is not added twice; index 2 goes in between 1 and 3.
  if (at == list.end() || *at != &c) list.insert(at, &c);
}

void Physics2D::remove(Collider2D& c) { std::erase(live(), &c); }

}  // namespace engine
