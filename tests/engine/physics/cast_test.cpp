// Line and ray casts: what they hit, where, and how they follow objects that
// move, turn, scale, switch off and come back, with no physics step between.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

constexpr float kNear = 1e-3f;
// Sets all 32 bits, so a cast with this mask leaves out no layer.
const LayerMask kEverything{~0u};

// Compares one component at a time, so a failure names the axis that is off, and what tells which
// of several calls it was.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kNear) << what;
  EXPECT_NEAR(actual.y, expected.y, kNear) << what;
  EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

// Two walls across the track: one at x = 50 (near), one at x = 80 (far).
class TrackCast : public PhysicsTest {
protected:
  // Both walls are 2 thick, so their faces lie at x = 49 and 51, and at 79 and 81; the casts below
  // take their expected numbers from these. Separate layers let a mask pick one wall. A new
  // fixture is built for each test, so a wall moved in one test is back in place for the next.
  void SetUp() override {
    near_ = box("NearWall", {50, 0, 0}, {2, 10, 10});
    near_->object().setTag("Obstruct");
    near_->object().setLayer(8);
    far_ = box("FarWall", {80, 0, 0}, {2, 10, 10});
    far_->object().setLayer(9);
  }
  BoxCollider* near_ = nullptr;
  BoxCollider* far_ = nullptr;
};

TEST_F(TrackCast, LineCastHitsTheFirstBoxWithPointNormalDistanceNameAndTag) {
  RaycastHit hit;
  // The cast runs off centre, at y = 1 and z = 2, so a hit point taken from the box's centre
  // instead of the line would be noticed. The normal points back against the cast.
  ASSERT_TRUE(Physics::lineCast({0, 1, 2}, {120, 1, 2}, kEverything, &hit));
  expectNear(hit.point, {49, 1, 2}, "point");
  expectNear(hit.normal, {-1, 0, 0}, "normal");
  EXPECT_NEAR(hit.distance, 49, kNear);
  EXPECT_EQ(hit.collider, near_);
  EXPECT_EQ(hit.name(), "NearWall");
  EXPECT_EQ(hit.tag(), "Obstruct");
  EXPECT_EQ(hit.object(), &near_->object());
}

TEST_F(TrackCast, ACastBackwardsMeetsTheOtherFaceFirst) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({120, 0, 0}, {0, 0, 0}, kEverything, &hit));
  EXPECT_EQ(hit.name(), "FarWall");
  expectNear(hit.point, {81, 0, 0}, "point");
  expectNear(hit.normal, {1, 0, 0}, "normal");
  // The far wall's outer face is at 81, so the distance from the start is 120 - 81 = 39.
  EXPECT_NEAR(hit.distance, 39, kNear);
}

TEST_F(TrackCast, TheMaskChoosesWhichLayersCount) {
  struct Case {
    const char* what;
    LayerMask mask;
    const char* expected;  // null: a miss
  };
  const Case cases[] = {
      {"both layers", maskOf({8, 9}), "NearWall"},  {"far layer only", maskOf({9}), "FarWall"},
      {"near layer only", maskOf({8}), "NearWall"}, {"other layers", maskOf({0, 10}), nullptr},
      {"empty mask", LayerMask{}, nullptr},
  };
  for (const Case& c : cases) {
    // A new hit for each case, so that a name found by an earlier one can't be mistaken for this
    // result.
    RaycastHit hit;
    const bool found = Physics::lineCast({0, 0, 0}, {120, 0, 0}, c.mask, &hit);
    EXPECT_EQ(found, c.expected != nullptr) << c.what;
    if (found && c.expected) {
      EXPECT_EQ(hit.name(), c.expected) << c.what;
    }
  }
}

TEST_F(TrackCast, ACastThatEndsShortOfTheBoxMissesAndLeavesTheHitAlone) {
  RaycastHit hit;
  // A value no cast would report, so that any write to the hit on a miss shows up.
  hit.distance = -7;
  EXPECT_FALSE(Physics::lineCast({0, 0, 0}, {48.9f, 0, 0}, kEverything, &hit));
  EXPECT_EQ(hit.distance, -7);
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_FALSE(Physics::lineCast({0, 0, 0}, {0, 0, 0}, kEverything, &hit)) << "a cast of no length";
  EXPECT_TRUE(Physics::lineCast({0, 0, 0}, {49.1f, 0, 0}, kEverything));
}

TEST_F(TrackCast, ACastThatStartsInsideABoxSeesWhatLiesBeyond) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({50, 0, 0}, {120, 0, 0}, kEverything, &hit));
  EXPECT_EQ(hit.name(), "FarWall");
  // The cast starts at the near wall's centre. That wall is passed over, also on the way out
  // through its face at 51, and the distance is 79 - 50 = 29.
  EXPECT_NEAR(hit.distance, 29, kNear);
}

TEST_F(TrackCast, ARayReachesAsFarAsItsMaximumDistance) {
  struct Case {
    Vec3 direction;
    float maxDistance;
    const char* expected;
  };
  const Case cases[] = {
      {{1, 0, 0}, 48.9f, nullptr},       {{1, 0, 0}, 49.1f, "NearWall"},
      {{5, 0, 0}, 49.1f, "NearWall"},  // the direction's length does not matter
      {{1, 0, 0}, INFINITY, "NearWall"}, {{-1, 0, 0}, 1000, nullptr},
      {{0, 0, 0}, 1000, nullptr},        {{1, 0, 0}, 0, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::raycast({0, 0, 0}, c.direction, c.maxDistance, kEverything, &hit);
    EXPECT_EQ(found, c.expected != nullptr) << c.direction.x << " for " << c.maxDistance;
    if (found && c.expected) {
      EXPECT_EQ(hit.name(), c.expected);
      // The same 49 holds for the direction {5, 0, 0}, so distances are in world units; counted in
      // multiples of the direction it would be 9.8.
      EXPECT_NEAR(hit.distance, 49, kNear);
    }
  }
}

// A box far down the track, met from every side, head on and slanting, by
// short casts and long ones: each finds the face it reaches, and one that
// ends short of the box or passes beside it finds nothing.
TEST_F(PhysicsTest, ABoxFarDownTheTrackIsHitFromEverySide) {
  // Neighbouring floats near 60000 are about 0.004 apart, which is why the points below are
  // allowed 0.02 and not kNear.
  const Vec3 c{60000, 20, -300};
  box("Far", c, {4, 6, 8});
  struct Case {
    const char* what;
    Vec3 from, to;
    bool hits;
    Vec3 point;
  };
  // All places are relative to the box's centre, and its faces are 2, 3 and 4 away in x, y and z.
  // The first slanting cast reaches y = 3 after two thirds of its way, at x = -1, so it meets the
  // top. The second reaches x = -2 after two thirds, at y = 2.33, which is below the top, so it
  // meets the side.
  const Case cases[] = {
      {"from -x", {-10, 0, 0}, {0, 0, 0}, true, {-2, 0, 0}},
      {"from +x", {10, 1, 1}, {0, 1, 1}, true, {2, 1, 1}},
      {"from below", {0.5f, -9, 0}, {0.5f, 0, 0}, true, {0.5f, -3, 0}},
      {"from above, down the whole sky", {0, 5000, 0}, {0, -5000, 0}, true, {0, 3, 0}},
      {"from -z", {1, 1, -10}, {1, 1, 0}, true, {1, 1, -4}},
      {"from +z", {0, 0, 4.5f}, {0, 0, 3.9f}, true, {0, 0, 4}},
      {"slanting down onto the top", {-3, 9, 0}, {0, 0, 0}, true, {-1, 3, 0}},
      {"slanting down into the side", {-6, 7, 0}, {0, 0, 0}, true, {-2, 2.3333f, 0}},
      {"ending just short of the face", {-10, 0, 0}, {-2.01f, 0, 0}, false, {}},
      {"passing just beside the box", {-10, 0, 4.02f}, {10, 0, 4.02f}, false, {}},
      {"passing under it, slanting", {-10, -3.5f, 0}, {10, -3.1f, 0}, false, {}},
  };
  for (const Case& k : cases) {
    RaycastHit hit;
    const bool found = Physics::lineCast(c + k.from, c + k.to, kEverything, &hit);
    // An assertion, because the points compared below mean nothing when the cast and the
    // expectation disagree.
    ASSERT_EQ(found, k.hits) << k.what;
    if (found) {
      EXPECT_NEAR(hit.point.x - c.x, k.point.x, 0.02f) << k.what;
      EXPECT_NEAR(hit.point.y - c.y, k.point.y, 0.02f) << k.what;
      EXPECT_NEAR(hit.point.z - c.z, k.point.z, 0.02f) << k.what;
    }
  }
}

TEST_F(TrackCast, ABoxMovedIsHitWhereItNowIsWithoutAStep) {
  // The wall is 10 deep, so it now spans z from 35 to 45 and leaves the line at z = 0 free. No
  // step runs before the casts, so they have to take in the move themselves.
  near_->transform().setPosition({50, 0, 40});
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, kEverything, &hit));
  EXPECT_EQ(hit.name(), "FarWall");
  ASSERT_TRUE(Physics::lineCast({0, 0, 40}, {120, 0, 40}, kEverything, &hit));
  EXPECT_EQ(hit.name(), "NearWall");
}

TEST_F(TrackCast, AResizedOrRecentredBoxIsHitAsItNowIs) {
  RaycastHit hit;
  near_->setSize({6, 10, 10});
  ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, kEverything, &hit));
  // Half of the new size is 3, and 50 - 3 = 47. The centre then shifts by -10 with the size kept,
  // which puts the face at 40 - 3 = 37.
  EXPECT_NEAR(hit.point.x, 47, kNear);
  near_->setCenter({-10, 0, 0});
  ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, kEverything, &hit));
  EXPECT_NEAR(hit.point.x, 37, kNear);
}

TEST_F(TrackCast, AColliderSwitchedOffIsNotHitAndComesBackWhenSwitchedOn) {
  SceneObject* piece = scene_->createObject("Piece");
  // The parent gives the last case something to switch off above the wall, with the wall's own
  // object and collider left as they are.
  near_->object().setParent(piece);
  struct Case {
    const char* what;
    // Each pair takes both the collider and the parent, so one loop can drive all three ways of
    // switching off. Lambdas without captures convert to these plain function pointers.
    void (*off)(BoxCollider&, SceneObject&);
    void (*on)(BoxCollider&, SceneObject&);
  };
  const Case cases[] = {
      {"collider disabled", [](BoxCollider& c, SceneObject&) { c.setEnabled(false); },
       [](BoxCollider& c, SceneObject&) { c.setEnabled(true); }},
      {"object inactive", [](BoxCollider& c, SceneObject&) { c.object().setActive(false); },
       [](BoxCollider& c, SceneObject&) { c.object().setActive(true); }},
      {"parent inactive", [](BoxCollider&, SceneObject& p) { p.setActive(false); },
       [](BoxCollider&, SceneObject& p) { p.setActive(true); }},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    c.off(*near_, *piece);
    ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, kEverything, &hit)) << c.what;
    EXPECT_EQ(hit.name(), "FarWall") << c.what;
    // A step passes while the wall is away, so its return can't depend on the simulation having
    // stood still.
    steps();
    // Moved while away: it comes back where its object now is.
    near_->transform().setPosition({60, 0, 0});
    c.on(*near_, *piece);
    ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, kEverything, &hit)) << c.what;
    EXPECT_EQ(hit.name(), "NearWall") << c.what;
    EXPECT_NEAR(hit.point.x, 59, kNear) << c.what;
    // Undoes the move, so that the next case starts from the same place as the first.
    near_->transform().setPosition({50, 0, 0});
  }
}

TEST_F(TrackCast, AnObjectChangingLayerIsCastAgainstOnItsNewLayer) {
  near_->object().setLayer(9);
  RaycastHit hit;
  // The far wall is on layer 9 too, so nothing is left on layer 8. With the mask for 9 both walls
  // count and the near one is met first.
  EXPECT_FALSE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, maskOf({8}), &hit));
  ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, maskOf({9}), &hit));
  EXPECT_EQ(hit.name(), "NearWall");
}

TEST_F(TrackCast, TriggersAreSeenUnlessTheWorldIsToldOtherwise) {
  near_->setIsTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, kEverything, &hit));
  EXPECT_EQ(hit.name(), "NearWall");
  // The near wall remains a trigger throughout; only the world's setting changes, and the same
  // cast now passes through to the far wall.
  world_->setQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {120, 0, 0}, kEverything, &hit));
  EXPECT_EQ(hit.name(), "FarWall");
}

// A child box under a parent that is turned a quarter about y and scaled
// (2, 3, 2): the child's local +z becomes world +x, its size doubles across
// and triples in height.
TEST_F(PhysicsTest, AColliderUnderATurnedAndScaledParentIsHitWhereItIsDrawn) {
  SceneObject* parent = scene_->createObject("Parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 3, 2});
  BoxCollider* child = box("Child", {0, 0, 5}, {1, 1, 1}, parent);
  // The local z of 5 is doubled to 10 and turned onto +x, then added to the parent's 10. If this
  // were wrong, the casts below would be aimed at the wrong place, so the test stops here.
  ASSERT_NEAR(child->transform().position().x, 20, kNear);

  struct Case {
    Vec3 from;
    bool hits;
  };
  // Straight down onto the top (y = 1.5), inside and just outside each side.
  const Case cases[] = {
      {{20, 10, 0}, true},    {{20.9f, 10, 0}, true},  {{21.1f, 10, 0}, false}, {{18.9f, 10, 0}, false},
      {{20, 10, 0.9f}, true}, {{20, 10, 1.1f}, false}, {{20, 10, -0.9f}, true}, {{10, 10, 0}, false},
  };
  // The scaled box is 2 by 3 by 2, so it spans x from 19 to 21 and z from -1 to 1. The casts go
  // down 0.1 to either side of those edges.
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::lineCast(c.from, c.from - Vec3{0, 20, 0}, kEverything, &hit);
    EXPECT_EQ(found, c.hits) << c.from.x << ", " << c.from.z;
    if (found) {
      EXPECT_NEAR(hit.point.y, 1.5f, kNear);
    }
  }
  // Scaled again: the shape follows before the next cast.
  parent->transform().setLocalScale({2, 6, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({20, 10, 0}, {20, -10, 0}, kEverything, &hit));
  // The child's height is now 1 * 6, so its top is at half of that, 3.
  EXPECT_NEAR(hit.point.y, 3, kNear);
}

// A right corner: the exit branch leaves the pivot toward -z. Turned about
// the pivot's vertical axis it swings onto +x, under the fixed path, and must
// be solid there at once.
TEST_F(PhysicsTest, ACornerPieceTurnedAboutItsPivotIsSolidWhereItIsDrawn) {
  SceneObject* piece = scene_->createObject("Corner");
  piece->transform().setPosition({300, 0, 0});
  SceneObject* pivot = scene_->createObject("_CenterObj", piece);
  pivot->transform().setLocalPosition({20, 0, 0});
  box("Junction", {20, -1, 0}, {30, 2, 30}, piece);
  box("ExitBranch", {20, -1, -75}, {30, 2, 120}, piece);

  // Names what lies within 10 units above or below a point, or gives "none", so the checks before
  // and after the turn read alike.
  auto groundUnder = [&](Vec3 at) {
    RaycastHit hit;
    return Physics::lineCast(at + Vec3{0, 10, 0}, at - Vec3{0, 10, 0}, kEverything, &hit) ? hit.name()
                                                                                          : std::string("none");
  };
  EXPECT_EQ(groundUnder({320, 0, -100}), "ExitBranch");
  EXPECT_EQ(groundUnder({400, 0, 0}), "none");

  // Read once as a value before turning. The pivot lies on the axis and stays put while the
  // piece's own origin swings round it.
  const Vec3 centre = pivot->transform().position();
  // Six turns of -15 make -90, which takes -z onto +x. The branch, from z = -135 to -15 before,
  // then runs from x = 335 to 455.
  for (int i = 0; i < 6; ++i) piece->transform().rotateAround(centre, Vec3::up(), -15);
  EXPECT_EQ(groundUnder({420, 0, 0}), "ExitBranch");
  EXPECT_EQ(groundUnder({320, 0, 0}), "Junction");
  EXPECT_EQ(groundUnder({320, 0, -100}), "none");
  RaycastHit hit;
  // The cast runs 1 above the tops at y = 0, so it would catch a box that the turn had tilted or
  // lifted into the way.
  EXPECT_FALSE(Physics::lineCast({300, 1, 0}, {500, 1, 0}, kEverything)) << "nothing stands on the path";
  // The branch is 30 wide, so after the turn it reaches 15 to each side of the path: z = 14 is
  // over it and z = 16 beside it.
  ASSERT_TRUE(Physics::lineCast({440, 10, 14}, {440, -10, 14}, kEverything, &hit));
  EXPECT_NEAR(hit.point.y, 0, kNear);
  EXPECT_FALSE(Physics::lineCast({440, 10, 16}, {440, -10, 16}, kEverything));
}

TEST_F(PhysicsTest, SpheresAndCapsulesAreHitOnTheirSurface) {
  SceneObject* ball = scene_->createObject("Ball");
  ball->transform().setPosition({10, 0, 0});
  ball->addComponent<SphereCollider>()->setRadius(2);
  SceneObject* post = scene_->createObject("Post");
  post->transform().setPosition({30, 0, 0});
  CapsuleCollider* capsule = post->addComponent<CapsuleCollider>();
  capsule->setRadius(1);
  capsule->setHeight(6);  // from y = -3 to y = 3, caps included

  struct Case {
    Vec3 from, to;
    const char* name;
    Vec3 point;
  };
  // The last cast crosses the post at y = 2, where the straight part ends and the cap begins (3
  // minus the radius of 1). The surface is still a full radius out there, at 30 - 1 = 29.
  const Case cases[] = {
      {{0, 0, 0}, {20, 0, 0}, "Ball", {8, 0, 0}},
      {{10, 10, 0}, {10, -10, 0}, "Ball", {10, 2, 0}},
      {{30, 10, 0}, {30, -10, 0}, "Post", {30, 3, 0}},
      {{20, 2, 0}, {40, 2, 0}, "Post", {29, 2, 0}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::lineCast(c.from, c.to, kEverything, &hit)) << c.name;
    EXPECT_EQ(hit.name(), c.name);
    EXPECT_NEAR(distance(hit.point, c.point), 0, 0.02f) << c.name;
  }
  capsule->setDirection(0);  // now lying along x, from 27 to 33
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({20, 0, 0}, {40, 0, 0}, kEverything, &hit));
  EXPECT_NEAR(hit.point.x, 27, 0.02f);
  // Ends 0.1 above the lying capsule, whose radius is 1. Standing up it reached y = 3 and would be
  // hit, so the miss shows that the old shape is gone.
  EXPECT_FALSE(Physics::lineCast({30, 10, 0}, {30, 1.1f, 0}, kEverything));
}

TEST(PhysicsFacade, WithoutAWorldEveryCastMisses) {
  // This test uses no fixture, so no world should be set. It stops here if one is, for instance
  // left behind by an earlier test, since the misses below would then prove nothing.
  ASSERT_EQ(Physics::world(), nullptr);
  EXPECT_FALSE(Physics::lineCast({0, 0, 0}, {1, 0, 0}, kEverything));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 10, kEverything));
}

}  // namespace
}  // namespace physics_test
