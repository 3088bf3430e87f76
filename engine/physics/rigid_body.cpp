/*
 * Keeps a body's settings and notifies the physics world when one really changes; a new velocity
 * is only stored and flagged.
 */
#include "engine/physics/rigid_body.h"

#include <limits>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {

void RigidBody::setVelocity(Vec3 v) {
  motion_.velocity = v;
  motion_.velocitySet = true;
}

void RigidBody::setIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  settingsChanged();
}

void RigidBody::setMass(float mass) {
  // The negated test also catches NaN; clamping before the comparison means setting 0 twice
  // notifies once.
  if (!(mass > 0)) mass = std::numeric_limits<float>::min();
  if (mass_ == mass) return;
  mass_ = mass;
  settingsChanged();
}

void RigidBody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  settingsChanged();
}

// Colliders made before the body were static until now.
void RigidBody::awake() { settingsChanged(); }

void RigidBody::settingsChanged() {
  // Without a world the new value just stays in its field.
  if (PhysicsWorld* w = Physics::world()) w->rigidBodyChanged(object());
}

}  // namespace engine
