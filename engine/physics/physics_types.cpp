/*
 * Describes the collider and rigid body components to a type registry, by name. Properties pair a
 * getter with a setter, so a write goes through the component's own setter, while fields are bound
 * straight to a data member. One entry point runs the three helpers, at most once for a registry.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

namespace {

void registerColliders(TypeRegistry& registry) {
  // Holds what the 3D shapes share; each names it as base instead of listing these properties
  // again.
  registry.add<Collider>("Collider")
      .property(
          "enabled", [](Collider& c) { return c.enabled(); }, [](Collider& c, bool on) { c.setEnabled(on); })
      .property(
          "isTrigger", [](Collider& c) { return c.isTrigger(); }, [](Collider& c, bool on) { c.setIsTrigger(on); })
      .property(
          "center", [](Collider& c) { return c.center(); }, [](Collider& c, Vec3 v) { c.setCenter(v); });
  registry.add<BoxCollider>("BoxCollider")
      .base<Collider>()
      .property(
          "size", [](BoxCollider& c) { return c.size(); }, [](BoxCollider& c, Vec3 v) { c.setSize(v); });
  registry.add<SphereCollider>("SphereCollider")
      .base<Collider>()
      .property(
          "radius", [](SphereCollider& c) { return c.radius(); }, [](SphereCollider& c, float r) { c.setRadius(r); });
  // The world clamps a capsule's direction to 0, 1 or 2 (x, y, z) when it measures the shape, so 5
  // is built along z.
  registry.add<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .property(
          "radius", [](CapsuleCollider& c) { return c.radius(); }, [](CapsuleCollider& c, float r) { c.setRadius(r); })
      .property(
          "height", [](CapsuleCollider& c) { return c.height(); }, [](CapsuleCollider& c, float h) { c.setHeight(h); })
      .property(
          "direction", [](CapsuleCollider& c) { return c.direction(); },
          [](CapsuleCollider& c, int axis) { c.setDirection(axis); });
}

void registerBodies(TypeRegistry& registry) {
  // At the next fixed step the world hands a newly set velocity and the gathered force to a
  // simulated body, and drops both for a kinematic one.
  registry.add<RigidBody>("RigidBody")
      .property(
          "velocity", [](RigidBody& r) { return r.velocity(); }, [](RigidBody& r, Vec3 v) { r.setVelocity(v); })
      .property(
          "isKinematic", [](RigidBody& r) { return r.isKinematic(); },
          [](RigidBody& r, bool on) { r.setIsKinematic(on); })
      .property(
          "mass", [](RigidBody& r) { return r.mass(); }, [](RigidBody& r, float m) { r.setMass(m); })
      .property(
          "useGravity", [](RigidBody& r) { return r.useGravity(); }, [](RigidBody& r, bool on) { r.setUseGravity(on); })
      .method("addForce", &RigidBody::addForce);
}

void registerFlatColliders(TypeRegistry& registry) {
  registry.add<Collider2D>("Collider2D")
      .property(
          "enabled", [](Collider2D& c) { return c.enabled(); }, [](Collider2D& c, bool on) { c.setEnabled(on); })
      .field("offset", &Collider2D::offset);
  registry.add<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
}

}  // namespace

// Only Collider is looked up, and it stands for the whole set: once it has fields, none of the
// helpers run. An entry without fields does not count as done.
void registerPhysicsTypes(TypeRegistry& registry) {
  // Registering adds fields to what is there: twice would list them twice.
  if (const TypeInfo* done = registry.find(typeid(Collider)); done && !done->fields.empty()) return;
  registerColliders(registry);
  registerBodies(registry);
  registerFlatColliders(registry);
}

}  // namespace engine
