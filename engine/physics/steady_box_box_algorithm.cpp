#include "engine/physics/internal/steady_box_box_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace engine {

namespace {

// A pair is left alone only between objects no simulation moves, each
// tested at its own pose (not as a part of a compound).
bool unsimulated(const btCollisionObjectWrapper* w) {
  const btCollisionObject* o = w->getCollisionObject();
  return o->isStaticOrKinematicObject() && &w->getWorldTransform() == &o->getWorldTransform();
}

// The pair's contacts as raw bytes, each contact's age set aside: a test
// that writes back the same contacts leaves these bytes as they were. (Bytes
// between the fields that a copy does not carry only make a pair look
// changed, and so tested again.)
struct ContactBytes {
  int count = 0;
  alignas(btManifoldPoint) unsigned char points[sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE];

  explicit ContactBytes(const btPersistentManifold& m) : count(m.getNumContacts()) {
    for (int i = 0; i < count; ++i) copyAgeless(m.getContactPoint(i), i);
  }
  void copyAgeless(const btManifoldPoint& p, int i) {
    unsigned char* at = points + i * sizeof(btManifoldPoint);
    std::memcpy(at, &p, sizeof(btManifoldPoint));
    const int zero = 0;
    std::memcpy(at + offsetof(btManifoldPoint, m_lifeTime), &zero, sizeof zero);
  }
  bool operator==(const ContactBytes& o) const {
    return count == o.count && std::memcmp(points, o.points, sizeof(btManifoldPoint) * count) == 0;
  }
};

}  // namespace

SteadyBoxBoxAlgorithm::SteadyBoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1)
    : btBoxBoxCollisionAlgorithm(nullptr, ci, body0, body1) {
  // The contact list Bullet's algorithm made for the pair, if any; the array
  // lends it one slot of its own, so that asking takes nothing from the heap.
  btPersistentManifold* slot[1] = {nullptr};
  btManifoldArray found;
  found.initializeFromBuffer(slot, 0, 1);
  getAllContactManifolds(found);
  if (found.size() == 1) manifold_ = found[0];
}

SteadyBoxBoxAlgorithm::Pose SteadyBoxBoxAlgorithm::poseOf(const btCollisionObjectWrapper* w) {
  const btTransform& t = w->getWorldTransform();
  Pose p;
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 3; ++k) p[3 * row + k] = t.getBasis()[row][k];
  for (int k = 0; k < 3; ++k) p[9 + k] = t.getOrigin()[k];
  return p;
}

bool SteadyBoxBoxAlgorithm::standsAsTested(const Pose& p0, const Pose& p1) const {
  return tested_ && std::memcmp(p0.data(), pose0_.data(), sizeof p0) == 0 &&
         std::memcmp(p1.data(), pose1_.data(), sizeof p1) == 0;
}

void SteadyBoxBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                             btManifoldResult* result) {
  if (!manifold_ || !unsimulated(body0) || !unsimulated(body1)) {
    tested_ = steady_ = false;
    btBoxBoxCollisionAlgorithm::processCollision(body0, body1, info, result);
    return;
  }
  const Pose p0 = poseOf(body0), p1 = poseOf(body1);
  if (!standsAsTested(p0, p1)) {
    steady_ = false;
    btBoxBoxCollisionAlgorithm::processCollision(body0, body1, info, result);
    pose0_ = p0;
    pose1_ = p1;
    tested_ = true;
    return;
  }
  if (steady_) {
    result->setPersistentManifold(manifold_);
    return;
  }
  testKeepingWatch(body0, body1, info, result);
}

// A second test from the same poses: if it leaves the contacts as they were,
// every further one would too.
void SteadyBoxBoxAlgorithm::testKeepingWatch(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                             btManifoldResult* result) {
  const ContactBytes before(*manifold_);
  btBoxBoxCollisionAlgorithm::processCollision(body0, body1, info, result);
  steady_ = ContactBytes(*manifold_) == before;
}

btCollisionAlgorithm* SteadyBoxBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* at = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SteadyBoxBoxAlgorithm));
  return new (at) SteadyBoxBoxAlgorithm(ci, body0, body1);
}

}  // namespace engine
