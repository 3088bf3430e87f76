#pragma once
// The physics module's key to what the world keeps on colliders and rigid
// bodies (Collider::link, RigidBody::motion). Those calls take one, and only a
// source that sees this module's internal headers can make one: the game and
// the other engine modules read and write none of that state.
namespace engine {

class PhysicsKey {
public:
  constexpr PhysicsKey() = default;
};

}  // namespace engine
