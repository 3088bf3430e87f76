#pragma once
// Static facade over the current physics world, so game code reads
// Physics::lineCast(from, to, mask, &hit) the way its rules are written. The
// world binds itself when it is made; without one every cast misses.
#include "engine/core/layers.h"
#include "engine/math/vec3.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class PhysicsWorld;

class Physics {
public:
  static void bind(PhysicsWorld* world);
  static PhysicsWorld* world();

  // The first collider on a layer in `mask` that the segment from `from` to
  // `to` meets. `hit` is left alone on a miss.
  static bool lineCast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit = nullptr);
  // The same along `direction` (any length) for at most `maxDistance` units.
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit = nullptr);

  // The layer collision matrix: by default every layer touches every layer.
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);

  static Vec3 gravity();
  static void setGravity(Vec3 gravity);
};

}  // namespace engine
