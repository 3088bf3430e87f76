#pragma once
// The 3D physics world of one engine. Each fixed step it moves the colliders
// whose objects moved, steps the simulation by 0.02 s, writes dynamic bodies
// back to their transforms, then reports what began and stopped touching
// since the previous step: onCollisionEnter for solid pairs, onTriggerEnter /
// onTriggerExit when either side is a trigger, on every component of both
// objects, in the order the colliders were made.
//
// A pair whose collider is disabled or whose object is deactivated gets its
// exit on the next step (a track piece retired while the character stands in
// its trigger is left); one whose collider is destroyed gets it as the
// collider goes, since the object is freed before the next step.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/core/layers.h"
#include "engine/math/vec3.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

class PhysicsWorld : public EngineService {
public:
  // Binds the Physics facade to this world until it goes.
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void start(const std::filesystem::path& contentDir) override;
  void fixedStep() override;
  void sceneUnloading(Scene& scene) override;
  void sceneLoaded(Scene& scene) override;

  bool lineCast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit);
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit);

  void ignoreLayerCollision(int layerA, int layerB, bool ignore);
  bool layersCollide(int layerA, int layerB) const;
  Vec3 gravity() const;
  void setGravity(Vec3 gravity);
  // Whether casts see triggers (they do by default).
  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool on);

  // Colliders taking part now (active objects, enabled colliders).
  size_t colliderCount() const;

private:
  friend class Collider;
  friend class RigidBody;
  friend class LineCastBatch;

  // A broadphase entry (opaque) with a copy of the bounds the broadphase
  // tests it by and of its collider's layer, kept side by side so that a
  // cast runs along them in one sweep.
  struct CastLeaf {
    Vec3 lo, hi;
    const void* proxy = nullptr;
    int layer = 0;
  };
  // For LineCastBatch: the broadphase entries on a layer in `mask` whose
  // bounds meet the box, with a stamp of the world as it was; and a cast
  // that tries only those, or nothing when anything changed since.
  struct GatherStamp {
    uint64_t changes = 0, layerChanges = 0;
    uint32_t mask = 0;
  };
  GatherStamp gather(Vec3 lo, Vec3 hi, LayerMask mask, std::vector<CastLeaf>& out);
  std::optional<bool> castAmong(const std::vector<CastLeaf>& entries, const GatherStamp& stamp, Vec3 from, Vec3 to,
                                LayerMask mask, RaycastHit* hit);

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  void colliderMade();
  void colliderDestroyed(Collider& c);
  void dropParked(Collider& c);
  void rigidBodyChanged(SceneObject& o);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace engine
