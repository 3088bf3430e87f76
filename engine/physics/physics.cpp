/*
 * Forwards each call to the one world held in a file-local pointer, which bind replaces without
 * taking ownership. The pointer is tested before each use, so with none bound the setters do
 * nothing and the queries return false or zero.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

namespace {
PhysicsWorld* bound = nullptr;
}

void Physics::bind(PhysicsWorld* world) { bound = world; }

PhysicsWorld* Physics::world() { return bound; }

bool Physics::lineCast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit) {
  return bound && bound->lineCast(from, to, mask, hit);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit) {
  return bound && bound->raycast(origin, direction, maxDistance, mask, hit);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (bound) bound->ignoreLayerCollision(layerA, layerB, ignore);
}

// A layer out of range reads as ignored, since layersCollide answers false for it.
bool Physics::getIgnoreLayerCollision(int layerA, int layerB) { return bound && !bound->layersCollide(layerA, layerB); }

Vec3 Physics::gravity() { return bound ? bound->gravity() : Vec3::zero(); }

void Physics::setGravity(Vec3 gravity) {
  if (bound) bound->setGravity(gravity);
}

}  // namespace engine
