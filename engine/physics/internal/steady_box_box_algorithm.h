#pragma once
// Box against box, as Bullet tests it, but not again for two boxes that no
// simulation moves (static or kinematic) while both stand exactly where they
// stood at the last test, once a test from there has been seen to leave the
// pair's contacts exactly as they were: the test would only write the same
// contacts again. A track piece's plant and the hit box it carries, resting
// on the ground, are tested once and then left alone until one of them moves.
//
// Only the contacts' age (their count of tests) stops while a test is
// skipped; nothing the world reads depends on it.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

#include <array>

class btPersistentManifold;

namespace engine {

class SteadyBoxBoxAlgorithm final : public btBoxBoxCollisionAlgorithm {
public:
  SteadyBoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1);

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;

  // Makes the algorithm in the dispatcher's pool, as Bullet's own is made.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

private:
  // Where the two boxes stood at the last test: each pose's rotation rows and
  // origin, bit for bit (a zero's sign can change a result).
  using Pose = std::array<float, 12>;
  static Pose poseOf(const btCollisionObjectWrapper* w);
  bool standsAsTested(const Pose& p0, const Pose& p1) const;
  void testKeepingWatch(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result);

  btPersistentManifold* manifold_ = nullptr;
  Pose pose0_{}, pose1_{};
  bool tested_ = false;  // the poses above are those of a test
  bool steady_ = false;  // and a test from there changed nothing
};

}  // namespace engine
