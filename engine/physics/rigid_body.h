#pragma once
// Makes the collider on its object a body. Kinematic bodies follow their
// transform (the game moves them) and touch everything; dynamic ones are moved
// by the simulation, under gravity if they use it, and write their pose back
// to the transform after each step. With several colliders on one object the
// first one made is the simulated one; the others follow the transform.
#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {

class RigidBody : public Component {
public:
  // World units per second; written back after each step for dynamic bodies.
  Vec3 velocity() const { return velocity_; }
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
  void addForce(Vec3 force) { force_ += force; }

  void awake() override;

private:
  friend class PhysicsWorld;
  // The colliders of the object take the new settings at the next cast or step.
  void settingsChanged();

  Vec3 velocity_ = Vec3::zero();
  Vec3 force_ = Vec3::zero();
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool velocitySet_ = false;  // the game set it since the last step
};

}  // namespace engine
