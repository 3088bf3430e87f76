#pragma once
// Many short line casts inside one box while nothing moves (a look along the
// track ahead, piece by piece): the colliders on the chosen layers whose
// bounds meet the box are gathered from the broadphase once, and each cast
// tries only those, with the result a full cast gives. A cast reaching
// outside the box, on other layers, or made after anything in the world
// moved, is an ordinary full cast.
#include <vector>

#include "engine/core/layers.h"
#include "engine/math/vec3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class LineCastBatch {
public:
  // Room for more colliders than a gathering box meets.
  LineCastBatch() { entries_.reserve(1024); }
  // Gathers in the world bound to Physics (none: every cast misses).
  void gather(Vec3 lo, Vec3 hi, LayerMask mask);
  // As Physics::lineCast.
  bool lineCast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit = nullptr) const;
  // How many colliders the last gathering found.
  size_t size() const { return entries_.size(); }

private:
  bool inside(Vec3 p) const;

  PhysicsWorld* world_ = nullptr;
  Vec3 lo_, hi_;
  PhysicsWorld::GatherStamp stamp_;
  std::vector<PhysicsWorld::CastLeaf> entries_;  // kept, so that gathering again allocates nothing
};

}  // namespace engine
