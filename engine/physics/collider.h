#pragma once
// The base of the 3D colliders. A collider takes part in casts and contacts
// while its object is active and it is enabled; it follows its object's
// transform (moving, turning or scaling the object or any parent moves it
// before the next cast or step). With a RigidBody on its object it is a
// body: a kinematic one follows the transform, a dynamic one is moved by the
// simulation and moves the object.
//
// Contacts are reported only for pairs in which at least one side has a
// RigidBody: two colliders without one never touch, however they are moved
// (a track piece turning at a corner does not "hit" the next piece), and two
// colliders of one object never touch each other.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {

class PhysicsKey;
class PhysicsWorld;
class RigidBody;
struct ColliderShape;
struct PhysicsBody;

class Collider : public Component {
public:
  Collider();
  ~Collider() override;

  // A trigger reports enter and exit and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  // The shape's centre in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

  // The order colliders were made in: contacts are reported in this order.
  uint64_t creationIndex() const { return creationIndex_; }
  RigidBody* attachedRigidBody() const;
  virtual ColliderShape shape() const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // What the physics world keeps on the collider; only the physics module
  // holds the key.
  struct WorldLink {
    // Set while the collider is in a world.
    PhysicsWorld* world = nullptr;
    PhysicsBody* body = nullptr;
    // Set while it is out of the world with its Bullet side kept for its return.
    PhysicsWorld* parkedIn = nullptr;
    PhysicsBody* parked = nullptr;
  };
  WorldLink& link(const PhysicsKey&) { return link_; }
  const WorldLink& link(const PhysicsKey&) const { return link_; }

protected:
  // Subclasses call this when their shape's parameters change.
  void shapeChanged();

private:
  bool isTrigger_ = false;
  Vec3 center_ = Vec3::zero();
  uint64_t creationIndex_;
  WorldLink link_;
};

}  // namespace engine
