// Dynamic bodies: moved by the simulation and written back to their objects.
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityAndLandsOnABox) {
  BoxCollider* ground = box("Ground", {0, -1, 0}, {20, 2, 20});
  Recorder* onGround = recorder(ground);
  BoxCollider* crate = box("Crate", {0, 10, 0}, {1, 1, 1});
  RigidBody* body = crate->object().addComponent<RigidBody>();
  Recorder* onCrate = recorder(crate);

  steps(25);  // half a second: about g t^2 / 2 = 1.2 units down
  const float y = crate->transform().position().y;
  // The closed form gives a drop of 1.23, and summing 0.02 s steps gives 9.81 * 0.0004 * 325 =
  // 1.28. The window from 1.1 to 1.4 leaves room for either.
  EXPECT_LT(y, 10 - 1.1f);
  EXPECT_GT(y, 10 - 1.4f);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 0.1f);
  EXPECT_TRUE(onCrate->calls.empty());

  steps(100);
  // The ground is 2 high around y = -1, so its top is at 0 and a crate of height 1 rests with its
  // centre at 0.5.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "resting on the ground's top";
  EXPECT_NEAR(body->velocity().y, 0, 0.05f);
  // The whole list is compared, so a second report while the crate goes on resting there would
  // fail too.
  EXPECT_EQ(onCrate->calls, (std::vector<std::string>{"hit Ground/Untagged"}));
  EXPECT_EQ(onGround->calls, (std::vector<std::string>{"hit Crate/Untagged"}));
  EXPECT_NEAR(onCrate->collisions.front().normal.y, 1, 1e-3f) << "pointing from the ground up to the crate";
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({0, 5, 0}, {0, -5, 0}, LayerMask{~0u}, &hit));
  EXPECT_EQ(hit.name(), "Crate") << "casts see the body where the simulation put it";
}

TEST_F(PhysicsTest, AFastBodyIsCastAgainstWhereTheStepLeftIt) {
  BoxCollider* dart = box("Dart", {0, 0, 0}, {1, 1, 1});
  RigidBody* body = dart->object().addComponent<RigidBody>();
  body->setUseGravity(false);
  body->setVelocity({100, 0, 0});
  steps();
  // One step of 0.02 s at speed 100 moves the dart 2 units, twice its own width. The cast at x = 2
  // must therefore find it, and the one at x = 0 must find its old place empty.
  ASSERT_NEAR(dart->transform().position().x, 2, 1e-3f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({2, 10, 0}, {2, -10, 0}, LayerMask{~0u}, &hit));
  EXPECT_EQ(hit.name(), "Dart");
  EXPECT_FALSE(Physics::lineCast({0, 10, 0}, {0, -10, 0}, LayerMask{~0u}));
}

TEST_F(PhysicsTest, AChildBodyIsWrittenBackUnderItsParent) {
  SceneObject* holder = scene_->createObject("Holder");
  holder->transform().setPosition({100, 0, 0});
  BoxCollider* crate = box("Crate", {0, 10, 0}, {1, 1, 1}, holder);
  // Puts the shape one unit above its object, at (100, 11, 0) in the world. Writing back has to
  // take off both this offset and the parent's position, so the local x stays 0.
  crate->setCenter({0, 1, 0});
  crate->object().addComponent<RigidBody>()->setUseGravity(false);
  crate->object().getComponent<RigidBody>()->setVelocity({0, 0, 5});
  steps(50);
  const Vec3 p = crate->transform().position();
  EXPECT_NEAR(p.x, 100, 1e-3f);
  EXPECT_NEAR(p.y, 10, 1e-3f) << "the centre offset is not added on the way back";
  EXPECT_NEAR(p.z, 5, 1e-2f);
  EXPECT_NEAR(crate->transform().localPosition().x, 0, 1e-3f);
}

// A ball in empty space without gravity, pushed for one second.
TEST_F(PhysicsTest, VelocityAndForceMoveABody) {
  struct Case {
    const char* what;
    float mass;
    Vec3 velocity;
    Vec3 forcePerStep;
    Vec3 velocityAfter;
    float xAfter;
  };
  // A force acts over its step: the speed grows by F / m every 0.02 s, and
  // the position by the speed reached in each step.
  const Case cases[] = {
      {"coasting", 1, {3, 0, 0}, {0, 0, 0}, {3, 0, 0}, 3},
      {"pushed", 2, {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 0.02f * 0.02f * 5 * (50 * 51 / 2)},
      {"braked", 1, {4, 0, 0}, {-4, 0, 0}, {0, 0, 0}, 4 - 0.02f * 0.02f * 4 * (50 * 51 / 2)},
  };
  for (const Case& c : cases) {
    SceneObject* o = scene_->createObject("Ball");
    o->addComponent<SphereCollider>();
    RigidBody* body = o->addComponent<RigidBody>();
    body->setUseGravity(false);
    body->setMass(c.mass);
    body->setVelocity(c.velocity);
    for (int i = 0; i < 50; ++i) {
      body->addForce(c.forcePerStep);
      steps();
    }
    // The sum 1 + 2 + ... + 50 is 1275. The pushed ball gains 0.1 a step and covers 0.0004 * 5 *
    // 1275 = 2.55, while the braked one comes to rest at 4 - 2.04 = 1.96.
    EXPECT_NEAR(body->velocity().x, c.velocityAfter.x, 1e-3f) << c.what;
    EXPECT_NEAR(o->transform().position().x, c.xAfter, 1e-3f) << c.what;
    EXPECT_NEAR(o->transform().position().y, 0, 1e-4f) << c.what;
    // The next ball starts at the origin and moves the same way, so one left here could be struck
    // by it.
    scene_->destroy(o);
  }
}

// A cart with a box and, ahead of it, a sphere: the box (made first) is the
// simulated body, the sphere rides along.
TEST_F(PhysicsTest, AnObjectWithTwoCollidersMovesAsOneBody) {
  // Made before the cart so that it comes first. Switching it off later disturbs the order with
  // the cart's two colliders already in use.
  BoxCollider* other = box("Other", {0, -50, 0}, {1, 1, 1});
  BoxCollider* cart = box("Cart", {0, 0, 0}, {2, 2, 2});
  SphereCollider* front = cart->object().addComponent<SphereCollider>();
  front->setCenter({5, 0, 0});
  RigidBody* body = cart->object().addComponent<RigidBody>();
  body->setUseGravity(false);
  steps();
  other->setEnabled(false);  // the world's list is reordered
  for (int i = 0; i < 50; ++i) {
    body->addForce({10, 0, 0});
    steps();
  }
  const float x = cart->transform().position().x;
  // Fifty pushes of 10 come to 0.004 * 1275 = 5.1. If the reordering made the sphere the simulated
  // body, or the force were counted once per collider, this would not hold.
  EXPECT_NEAR(x, 0.02f * 0.02f * 10 * (50 * 51 / 2), 1e-3f);
  EXPECT_NEAR(body->velocity().x, 10, 1e-3f);
  steps();
  RaycastHit hit;
  const float now = cart->transform().position().x;
  // The sphere has no motion of its own, so finding it 5 ahead of the cart's present place shows
  // that it is carried along.
  ASSERT_TRUE(Physics::lineCast({now + 5, 10, 0}, {now + 5, -10, 0}, LayerMask{~0u}, &hit));
  EXPECT_EQ(hit.collider, front);
  ASSERT_TRUE(Physics::lineCast({now, 10, 0}, {now, -10, 0}, LayerMask{~0u}, &hit));
  EXPECT_EQ(hit.collider, cart);
}

TEST_F(PhysicsTest, TurningABodyKinematicStopsTheSimulationMovingIt) {
  BoxCollider* crate = box("Crate", {0, 10, 0}, {1, 1, 1});
  RigidBody* body = crate->object().addComponent<RigidBody>();
  steps(10);
  const float y = crate->transform().position().y;
  EXPECT_LT(y, 10);
  body->setIsKinematic(true);
  steps(10);
  // Exact equality is meant: the crate was falling when it became kinematic, and not even a
  // remainder of that speed may move it.
  EXPECT_EQ(crate->transform().position().y, y);
  crate->transform().setPosition({0, 20, 0});
  body->setIsKinematic(false);
  // Starting from rest makes the drop of the single step known, 9.81 * 0.0004 = 0.004, well inside
  // the window. It also shows that the fall resumes from 20, where the object was put by hand.
  body->setVelocity({0, 0, 0});
  steps();
  EXPECT_LT(crate->transform().position().y, 20);
  EXPECT_GT(crate->transform().position().y, 19.9f);
}

TEST_F(PhysicsTest, ABodyAddedToAnObjectWithAColliderMakesItDynamic) {
  BoxCollider* crate = box("Crate", {0, 10, 0}, {1, 1, 1});
  // Stepping first means the box has already been simulated as a fixed shape when the RigidBody
  // arrives, so the later fall shows that it was changed over.
  steps(5);
  EXPECT_EQ(crate->transform().position().y, 10);
  crate->object().addComponent<RigidBody>();
  steps(5);
  EXPECT_LT(crate->transform().position().y, 10);
}

}  // namespace
}  // namespace physics_test
