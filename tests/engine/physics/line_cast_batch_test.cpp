// Casts through a gathered batch: the same hits as full casts wherever the
// segment lies, and nothing stale once something moved, switched off, went
// or changed layer after the gathering.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/line_cast_batch.h"
#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

// Includes layers that the lane's gathering leaves out, such as 9, so a batch can't answer it from
// the gathered colliders alone.
const LayerMask kEverything{~0u};

// A lane with obstacles along it, one turned, one round, one on another
// layer, and ground below.
class BatchCast : public PhysicsTest {
protected:
  // Along +x at y = 3 and z = 0, the layer 9 box comes first with its face at x = 29 and the layer
  // 8 wall next at x = 49, so the mask decides which one a cast meets. The ground's top lies at y
  // = 0.
  void SetUp() override {
    wall_ = box("Wall", {50, 5, 0}, {2, 10, 10});
    wall_->object().setLayer(8);
    turned_ = box("Turned", {90, 5, 3}, {4, 6, 4});
    turned_->object().setLayer(8);
    turned_->object().transform().setLocalEulerAngles({0, 35, 0});
    SceneObject* ball = scene_->createObject("Ball");
    ball->transform().setLocalPosition({130, 5, -2});
    ball->setLayer(8);
    ball->addComponent<SphereCollider>()->setRadius(3);
    other_ = box("Other", {30, 5, 0}, {2, 10, 10});
    other_->object().setLayer(9);
    box("Ground", {100, -1, 0}, {400, 2, 40})->object().setLayer(10);
  }
  // Layer 9 is left out on purpose, and the box ends at x = 200, so that cases can ask for more
  // than was gathered in either way.
  void gather() { batch_.gather({-10, -5, -20}, {200, 20, 20}, maskOf({8, 10})); }

  // Compares exactly, with no tolerance: a batched hit must carry the very same floats as a full
  // one. On a miss the hit records are not looked at. The ASSERT leaves only this helper, so the
  // calling test goes on to its next case.
  static void expectSame(bool full, const RaycastHit& a, bool batched, const RaycastHit& b, const std::string& what) {
    ASSERT_EQ(full, batched) << what;
    if (!full) return;
    EXPECT_EQ(a.collider, b.collider) << what;
    EXPECT_EQ(a.distance, b.distance) << what;
    EXPECT_EQ(a.point, b.point) << what;
    EXPECT_EQ(a.normal, b.normal) << what;
  }
  void expectAsFullCast(Vec3 from, Vec3 to, LayerMask mask, const std::string& what) {
    RaycastHit a, b;
    const bool full = Physics::lineCast(from, to, mask, &a);
    const bool batched = batch_.lineCast(from, to, mask, &b);
    expectSame(full, a, batched, b, what);
  }

  BoxCollider* wall_ = nullptr;
  BoxCollider* turned_ = nullptr;
  BoxCollider* other_ = nullptr;
  LineCastBatch batch_;
};

TEST_F(BatchCast, HitsAsAFullCastDoes) {
  steps();
  gather();
  EXPECT_GT(batch_.size(), 0u);
  struct Case {
    const char* what;
    Vec3 from, to;
    LayerMask mask;
  };
  // Hits and misses are both covered. The first piece ends at x = 40, past the box on layer 9 and
  // short of the wall at 49, so it misses; the second piece starts there and meets the wall.
  // Downwards, a cast from y = 10 to -4 meets the ground at 0, while one that stops at 4 meets
  // nothing.
  const Case cases[] = {
      {"the lane, piece by piece: first piece", {0, 3, 0}, {40, 3, 0}, maskOf({8})},
      {"into the wall", {40, 3, 0}, {80, 3, 0}, maskOf({8})},
      {"the turned box", {80, 4, 3}, {120, 4, 3}, maskOf({8})},
      {"the ball", {120, 5, -2}, {160, 5, -2}, maskOf({8})},
      {"slanting past the turned box's corner", {80, 2, 8}, {120, 2, -2}, maskOf({8})},
      {"a layer left out of the gathering is a full cast", {0, 3, 0}, {60, 3, 0}, maskOf({9})},
      {"every layer", {0, 3, 0}, {60, 3, 0}, kEverything},
      {"down to the ground", {70, 10, 10}, {70, -4, 10}, maskOf({10})},
      {"down through nothing", {70, 10, 10}, {70, 4, 10}, maskOf({10})},
      {"leaving the box is a full cast", {150, 3, 0}, {400, 3, 0}, maskOf({8})},
      {"no length", {10, 3, 0}, {10, 3, 0}, maskOf({8})},
  };
  for (const Case& c : cases) expectAsFullCast(c.from, c.to, c.mask, c.what);
}

// A world of a few colliders and one of many are cast through in different
// ways; the lane gives the same hits, batched or not, either way.
TEST_F(BatchCast, ACrowdedWorldIsCastThroughAsASparseOneIs) {
  struct Cast {
    Vec3 from, to;
    LayerMask mask;
  };
  const Cast casts[] = {
      {{0, 3, 0}, {40, 3, 0}, maskOf({8})},       {{40, 3, 0}, {80, 3, 0}, maskOf({8})},
      {{80, 4, 3}, {120, 4, 3}, maskOf({8})},     {{120, 5, -2}, {160, 5, -2}, maskOf({8})},
      {{70, 10, 10}, {70, -4, 10}, maskOf({10})}, {{0, 3, 0}, {60, 3, 0}, kEverything},
  };
  struct Seen {
    bool full, batched;
    RaycastHit a, b;
  };
  // Gathers afresh on each call, so the second round's batch is taken from the crowded world and
  // not carried over from the sparse one.
  auto castAll = [&] {
    steps();
    gather();
    std::vector<Seen> seen;
    for (const Cast& c : casts) {
      Seen s;
      s.full = Physics::lineCast(c.from, c.to, c.mask, &s.a);
      s.batched = batch_.lineCast(c.from, c.to, c.mask, &s.b);
      seen.push_back(s);
    }
    return seen;
  };
  const std::vector<Seen> sparse = castAll();
  // These share the lane's layer but stand at z = 5000, out of reach of the casts and of the
  // gathered box, so only the number of colliders in the world changes.
  for (int i = 0; i < 100; ++i) box("Far", {float(i) * 10, 0, 5000}, {2, 2, 2})->object().setLayer(8);
  const std::vector<Seen> crowded = castAll();
  // Like is compared with like, full with full and batched with batched. The lane's colliders live
  // through both rounds, so their pointers can be compared.
  for (size_t i = 0; i < sparse.size(); ++i) {
    const std::string what = "cast " + std::to_string(i);
    expectSame(sparse[i].full, sparse[i].a, crowded[i].full, crowded[i].a, what + " in full");
    expectSame(sparse[i].batched, sparse[i].b, crowded[i].batched, crowded[i].b, what + " batched");
  }
}

// Each change on a lane of its own, far to the side of the others.
TEST_F(BatchCast, SeesWhatChangedAfterTheGathering) {
  struct Lane {
    BoxCollider* wall;
    BoxCollider* other;
    float z;
  };
  // A std::function and not a plain function pointer, because some changes capture the fixture.
  struct Case {
    const char* what;
    std::function<void(const Lane&)> change;
  };
  const Case cases[] = {
      {"the wall moved closer",
       [](const Lane& l) {
         l.wall->object().transform().setLocalPosition({20, 5, l.z});
       }},
      {"the wall switched off", [](const Lane& l) { l.wall->object().setActive(false); }},
      {"the wall destroyed",
       [this](const Lane& l) {
         scene_->destroy(&l.wall->object());
         engine_->frame(0.001);  // gone at the frame's end, well before the next physics step
       }},
      {"the other layer's box joined the layer", [](const Lane& l) { l.other->object().setLayer(8); }},
      {"a new box in the lane",
       [this](const Lane& l) {
         box("New", {15, 5, l.z}, {2, 10, 10})->object().setLayer(8);
       }},
  };
  float z = 1000;
  for (const Case& c : cases) {
    // Lanes lie 100 apart, while a gathering reaches 20 to each side and a box 5, so what earlier
    // cases leave behind stays out of later ones.
    z += 100;
    const Lane lane{box("LaneWall", {50, 5, z}, {2, 10, 10}), box("LaneOther", {30, 5, z}, {2, 10, 10}), z};
    lane.wall->object().setLayer(8);
    lane.other->object().setLayer(9);
    steps();
    batch_.gather({-10, -5, z - 20}, {200, 20, z + 20}, maskOf({8}));
    // The change comes after the gathering and is followed at once by the casts, with no physics
    // step asked for between them.
    c.change(lane);
    // The short cast stops at x = 40, before the wall's face at 49, so it turns from a miss into a
    // hit when something comes nearer, as when the moved wall's face is at 19. The long cast below
    // reaches the wall, and so shows when it is gone.
    expectAsFullCast({0, 3, z}, {40, 3, z}, maskOf({8}), c.what);
    expectAsFullCast({0, 3, z}, {100, 3, z}, maskOf({8}), c.what);
    RaycastHit hit;
    if (batch_.lineCast({0, 3, z}, {100, 3, z}, maskOf({8}), &hit)) {
      EXPECT_NE(hit.collider, nullptr) << c.what;
    }
  }
}

}  // namespace
}  // namespace physics_test
