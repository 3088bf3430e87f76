// Spawn points: when an approaching character makes them borrow an obstacle,
// where they put it, when they re-arm, and what they do when held back or
// when the pool has nothing left of their kinds.
#include "game/track/InitStructControler.h"

#include <set>

#include "engine/core/scene_object.h"
#include "game/player/PlayerControler.h"
#include "game/player/TutorialManager.h"
#include "game/track/ObjectPool.h"
#include "placement_fixture.h"

namespace placement_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Positions near 1000 are floats about 0.00006 apart, so results of arithmetic are compared with
// this tolerance, far below any offset tested here.
constexpr float kNear = 0.01f;

class SpawnPoints : public PlacementTest {
protected:
  void SetUp() override {
    PlacementTest::SetUp();
    open();
  }
  // Runs no frame, so a test can still change the point's fields before it first sees the
  // character. The list holds addresses of the templates themselves, not copies.
  InitStructControler* point(Vec3 at, std::initializer_list<const char*> kinds) {
    SceneObject* o = scene_->createObject("SpawnPoint");
    o->transform().setPosition(at);
    InitStructControler* p = o->addComponent<InitStructControler>();
    for (const char* k : kinds) p->_StrucEnable.push_back(&templateNamed(k));
    return p;
  }
  // Moving the character has no effect by itself; the frame that follows lets the points react to
  // the new position.
  void standAt(Vec3 at) {
    player_->tPlayer->setPosition(at);
    frame();
  }
  // Ahead of the point at (1000, kRootHeight, z), then more than 100 past it
  // (the point re-arms and its obstacle goes back to the pool).
  std::vector<SceneObject*> approach(float z = 0.0f) {
    // 50 short of the point and in line with it, well inside the range of 100. The list is taken
    // before the next move, which sends the obstacle back.
    standAt(Vec3(950, kRootHeight, z));
    std::vector<SceneObject*> spawned = out("Obstruct");
    standAt(Vec3(1101, kRootHeight, z));
    EXPECT_TRUE(out("Obstruct").empty());
    // The pointers stay usable after the return, because the pool keeps its copies, and a copy
    // keeps its position. Its parent and active state are no longer those of the loan.
    return spawned;
  }
  void returnObstacles() {
    for (SceneObject* o : out("Obstruct")) pool_->PoolObject(o);
  }
  // Lends every crate and keeps it off the track.
  std::vector<SceneObject*> lendAllCrates() {
    std::vector<SceneObject*> held;
    while (SceneObject* c = pool_->GetObjectForType("Obstruct_Crate", true)) held.push_back(c);
    // Lent copies come out active. Switched off, they stay out of the list that approach() expects
    // to be empty.
    for (SceneObject* c : held) c->setActive(false);
    return held;
  }
};

TEST_F(SpawnPoints, OnlyACloseApproachFromBehindSpawns) {
  const Vec3 at(1000, kRootHeight, 0);
  struct Case {
    const char* what;
    Vec3 player;
    bool spawns;
  };
  // Distance is measured in a straight line: 80 and 70 give about 106, 80 and 50 about 94. It is
  // not the whole rule, since 30 and 70 give about 76 and still must not spawn.
  const Case cases[] = {
      {"exactly 100 straight behind", {900, kRootHeight, 0}, false},
      {"99.5 straight behind", {900.5f, kRootHeight, 0}, true},
      {"80 behind and 70 aside: 106 away", {920, kRootHeight, 70}, false},
      {"80 behind and 50 aside: 94 away", {920, kRootHeight, 50}, true},
      {"on a corner's exit before the turn: 30 behind, 70 aside", {970, kRootHeight, 70}, false},
      {"level with it", {1000, kRootHeight, 5}, false},
      {"just past it", {1000.5f, kRootHeight, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitStructControler* p = point(at, {"Obstruct_Fence"});
    standAt(c.player);
    EXPECT_EQ(out("Obstruct").size(), c.spawns ? 1u : 0u);
    EXPECT_EQ(p->_IsInstance, c.spawns);
    returnObstacles();
    // The old point has to go, or it would answer the next case's position as well and spoil the
    // count of one.
    scene_->destroy(&p->object());
    frame();
  }
}

TEST_F(SpawnPoints, OneObstaclePerApproachAndAgainOnlyOnceMoreThan100Past) {
  InitStructControler* p = point(Vec3(1000, kRootHeight, 0), {"Obstruct_Fence"});
  int spawns = 0;
  size_t before = 0;
  // Counts rises in the number of obstacles out, so one that stays out over many steps counts
  // once.
  auto stepTo = [&](float x) {
    standAt(Vec3(x, kRootHeight, 0));
    const size_t now = out("Obstruct").size();
    if (now > before) ++spawns;
    before = now;
  };
  // Multiples of 5 are exact in a float, so the last step lands on exactly 1100, where the point
  // must still be spent.
  for (float x = 850; x <= 1100; x += 5) stepTo(x);
  EXPECT_EQ(spawns, 1);
  EXPECT_TRUE(p->_IsInstance) << "exactly 100 past is not yet left behind";
  // Back in spawning range, but the flag is still set, so no second obstacle may come.
  stepTo(950);
  EXPECT_EQ(spawns, 1);
  stepTo(1100.5f);
  EXPECT_FALSE(p->_IsInstance);
  EXPECT_TRUE(out("Obstruct").empty()) << "its obstacle went back to the pool";
  stepTo(950);
  EXPECT_EQ(spawns, 2);
}

TEST_F(SpawnPoints, ASingleLaneObstacleMovesToASideLaneMirroredOnThePlusSide) {
  const float z = 7.0f;
  point(Vec3(1000, kRootHeight, z), {"Obstruct_Crate"});
  std::set<float> sides;
  // With one crate out at a time and four in stock, each copy comes round every fourth pass, so
  // sides change on reused copies too. If both sides are equally likely, 40 draws all but rule out
  // seeing just one.
  for (int i = 0; i < 40; ++i) {
    const std::vector<SceneObject*> spawned = approach(z);
    ASSERT_EQ(spawned.size(), 1u);
    const engine::Transform& t = spawned[0]->transform();
    EXPECT_NEAR(t.position().x, 1000.0f, kNear);
    EXPECT_NEAR(t.position().y, kRootHeight, kNear);
    // Measured from the point's own z of 7, so the crate stands at -8 or 22, not at -15 or 15.
    const float side = t.position().z - z;
    EXPECT_NEAR(std::abs(side), 15.0f, kNear);
    // The template's own x and y scale stay; z is 1 at -15 and -1 at +15,
    // also for a copy that was mirrored on its last loan.
    EXPECT_EQ(t.localScale(), (Vec3{2, 3, side < 0 ? 1.0f : -1.0f}));
    sides.insert(side < 0 ? -1.0f : 1.0f);
  }
  EXPECT_EQ(sides, (std::set<float>{-1.0f, 1.0f}));
}

TEST_F(SpawnPoints, AMultiLaneObstacleStaysOnThePointUnderTheHandlesGroup) {
  point(Vec3(1000, kRootHeight, 7), {"Obstruct_Fence"});
  // Not approach(), which would send the obstacle back and so lose the parent checked below.
  standAt(Vec3(950, kRootHeight, 0));
  const std::vector<SceneObject*> spawned = out("Obstruct");
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->transform().position(), (Vec3{1000, kRootHeight, 7}));
  EXPECT_EQ(spawned[0]->transform().localScale(), Vec3::one());
  ASSERT_NE(spawned[0]->parent(), nullptr);
  EXPECT_EQ(spawned[0]->parent()->name(), "PFHandlesGroup");
}

TEST_F(SpawnPoints, AHeldBackPointStartsOnlyOnceTheTutorialIsLearnt) {
  struct Case {
    bool tutorialLearnt;
    std::vector<size_t> perApproach;
  };
  // The first approach after the tutorial brings nothing even when it is learnt; obstacles start
  // with the second.
  const Case cases[] = {{true, {0, 1, 1}}, {false, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tutorialLearnt ? "tutorial learnt" : "tutorial going on");
    // True means the tutorial is already learnt, whatever the name suggests.
    tuto_->_isTuto = c.tutorialLearnt;
    InitStructControler* p = point(Vec3(1000, kRootHeight, 0), {"Obstruct_Fence"});
    p->_InitEnable = false;
    for (size_t i = 0; i < c.perApproach.size(); ++i) EXPECT_EQ(approach().size(), c.perApproach[i]) << i;
    // The point lifts its own hold; the test never sets the flag back.
    EXPECT_EQ(p->_InitEnable, c.tutorialLearnt);
    scene_->destroy(&p->object());
    frame();
  }
}

TEST_F(SpawnPoints, WithEveryListedKindOutNothingIsSpawnedAndThatIsLoggedOnce) {
  std::vector<SceneObject*> held = lendAllCrates();
  ASSERT_EQ(held.size(), 4u);
  point(Vec3(1000, kRootHeight, 0), {"Obstruct_Crate"});
  EXPECT_TRUE(approach().empty());
  EXPECT_TRUE(approach().empty());
  EXPECT_EQ(logCount("placed nothing"), 1u);
  // One crate back is enough: the two failed approaches must not have put the point out of action.
  pool_->PoolObject(held.back());
  EXPECT_EQ(approach().size(), 1u);
  EXPECT_EQ(logCount("placed nothing"), 1u);
}

TEST_F(SpawnPoints, AKindThatIsOutLeavesTheDrawToTheOthers) {
  lendAllCrates();
  point(Vec3(1000, kRootHeight, 0), {"Obstruct_Crate", "Obstruct_Fence"});
  // If the draw still counted the missing crate as an equal choice, ten fences in a row would come
  // up about once in 1024 runs.
  for (int i = 0; i < 10; ++i) {
    const std::vector<SceneObject*> spawned = approach();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->name(), "Obstruct_Fence");
  }
  EXPECT_EQ(logCount("placed nothing"), 0u);
}

}  // namespace
}  // namespace placement_test
