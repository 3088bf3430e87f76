// The physics world's list of bodies: a collider leaving the world takes out
// its own body, found at the slot the body notes. Where invariants are checked
// a collider whose link names another's body stops the program before the
// list is touched.
#include <gtest/gtest.h>

#include "engine/core/invariant.h"
#include "engine/core/scene_object.h"
#include "engine/physics/internal/physics_key.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

using PhysicsDeathTest = PhysicsTest;

TEST_F(PhysicsDeathTest, AColliderLinkedToAnotherBodyStopsTheProgramAsItLeaves) {
  if (!kInvariantsChecked) GTEST_SKIP() << "a release build does not check invariants";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  BoxCollider* a = box("A", {0, 0, 0}, {1, 1, 1});
  BoxCollider* b = box("B", {5, 0, 0}, {1, 1, 1});
  steps(1);
  EXPECT_DEATH(
      {
        a->link(PhysicsKey{}).body = b->link(PhysicsKey{}).body;
        a->object().setActive(false);
      },
      "physics_world\\.cpp:[0-9]+: broken invariant: at < bodies\\.size\\(\\) && bodies\\[at\\]\\.get\\(\\) == b "
      "&& b->collider == &c");
  EXPECT_EQ(world_->colliderCount(), 2u) << "the test's own world is untouched";
}

}  // namespace
}  // namespace physics_test
