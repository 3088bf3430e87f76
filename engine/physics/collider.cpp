#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace {
uint64_t nextCreationIndex = 0;
}

// The world makes the collider's body now, with the rest of the object,
// rather than when it first goes live in play.
Collider::Collider() : creationIndex_(nextCreationIndex++) {
  if (PhysicsWorld* w = Physics::world()) w->colliderMade();
}

Collider::~Collider() = default;

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider::setCenter(Vec3 center) {
  if (center_ == center) return;
  center_ = center;
  shapeChanged();
}

RigidBody* Collider::attachedRigidBody() const { return getComponent<RigidBody>(); }

void Collider::shapeChanged() {
  if (link_.world) link_.world->colliderChanged(*this);
}

void Collider::onEnable() {
  if (PhysicsWorld* w = Physics::world()) w->addCollider(*this);
}

void Collider::onDisable() {
  if (link_.world) link_.world->removeCollider(*this);
}

void Collider::onDestroy() {
  // Not in any world now (onDisable ran, or the object was inactive), but a
  // pair it left may still wait for its exit.
  if (link_.parkedIn) link_.parkedIn->dropParked(*this);
  if (PhysicsWorld* w = Physics::world()) w->colliderDestroyed(*this);
}

}  // namespace engine
