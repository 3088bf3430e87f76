#pragma once
// Makes the collider on its object a body. Kinematic bodies follow their
// transform (the game moves them) and touch everything; dynamic ones are moved
// by the simulation, under gravity if they use it, and write their pose back
// to the transform after each step. With several colliders on one object the
// first one made is the simulated one; the others follow the transform.
#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {

class PhysicsKey;

class RigidBody : public Component {
public:
  // World units per second; written back after each step for dynamic bodies.
  Vec3 velocity() const { return motion_.velocity; }
  void setVelocity(Vec3 v);
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);
  float mass() const { return mass_; }
  // A mass of zero or less is taken as the smallest positive mass.
  void setMass(float mass);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);

  // A force in world units (mass times units per second squared), applied
  // over the next physics step only.
  void addForce(Vec3 force) { motion_.force += force; }

  void awake() override;

  // What the physics world takes at a step and writes back after it; only
  // the physics module holds the key.
  struct Motion {
    Vec3 velocity = Vec3::zero();
    Vec3 force = Vec3::zero();
    bool velocitySet = false;  // the game set it since the last step
  };
  Motion& motion(const PhysicsKey&) { return motion_; }

private:
  // The colliders of the object take the new settings at the next cast or step.
  void settingsChanged();

  Motion motion_;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace engine
