#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "math_expect.h"

namespace core_test {
namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Space;
using engine::Transform;
using engine::Vec3;
using math_expect::sameRotation;
using math_expect::vecNear;

struct Pose {
  Vec3 position;
  Vec3 euler;  // pitch, yaw, roll in degrees
  Vec3 scale = Vec3::one();
};

void place(Transform& t, const Pose& p) {
  t.setLocalPosition(p.position);
  t.setLocalEulerAngles(p.euler);
  t.setLocalScale(p.scale);
}

class TransformTest : public CoreTest {
protected:
  SceneObject* make(const std::string& name, SceneObject* parent, const Pose& pose) {
    SceneObject* o = scene_.createObject(name, parent);
    place(o->transform(), pose);
    return o;
  }
};

// --- World from local ---------------------------------------------------------

struct ChainCase {
  const char* name;
  Pose grand, parent;
  Vec3 childLocal;
  Vec3 childWorld;
  Vec3 childForward;  // the child has no rotation of its own
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class TransformChain : public TransformTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransformChain, WorldPoseComposesTheAncestors) {
  const ChainCase& c = GetParam();
  SceneObject* grand = make("Grand", nullptr, c.grand);
  SceneObject* parent = make("Parent", grand, c.parent);
  SceneObject* child = make("Child", parent, {c.childLocal, {}});
  const Transform& t = child->transform();
  EXPECT_TRUE(vecNear(t.position(), c.childWorld));
  EXPECT_TRUE(vecNear(t.forward(), c.childForward));
  EXPECT_TRUE(sameRotation(t.rotation(), grand->transform().rotation() * parent->transform().localRotation()));
  EXPECT_TRUE(vecNear(t.localPosition(), c.childLocal));  // the local pose is kept as given
  EXPECT_TRUE(vecNear(t.lossyScale(), scale(c.grand.scale, c.parent.scale)));
}

INSTANTIATE_TEST_SUITE_P(
    Transform, TransformChain,
    ::testing::Values(
        ChainCase{"NoRotation", {{1, 2, 3}, {}}, {{10, 0, 0}, {}}, {0, 0, 5}, {11, 2, 8}, Vec3::forward()},
        // yaw 90 turns forward onto the track (+x) and right onto -z
        ChainCase{"Yaw90", {{10, 0, 0}, {0, 90, 0}}, {{}, {}}, {0, 0, 5}, {15, 0, 0}, Vec3::right()},
        ChainCase{"Yaw90Right", {{10, 0, 0}, {0, 90, 0}}, {{}, {}}, {3, 0, 0}, {10, 0, -3}, Vec3::right()},
        ChainCase{
            "ScaledThenYawed", {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}}, {{}, {}}, {1, 0, 0}, {10, 0, -2}, Vec3::right()},
        // a positive pitch tilts forward down
        ChainCase{"Pitch90", {{0, 5, 0}, {90, 0, 0}, {3, 3, 3}}, {{}, {}}, {0, 0, 1}, {0, 2, 0}, Vec3::down()},
        // the parent's position is in the grandparent's scaled, turned frame
        ChainCase{"Nested",
                  {{}, {0, 90, 0}, {2, 2, 2}},
                  {{0, 0, 5}, {}, {0.5f, 0.5f, 0.5f}},
                  {0, 0, 4},
                  {14, 0, 0},
                  Vec3::right()},
        ChainCase{
            "NonUniformScale", {{}, {}, {1, 2, 4}}, {{0, 1, 1}, {0, 90, 0}}, {0, 0, 1}, {1, 2, 4}, Vec3::right()}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Setting world values under a parent -----------------------------------------

TEST_F(TransformTest, SetPositionUnderATurnedScaledParentLandsThere) {
  SceneObject* parent = make("Parent", nullptr, {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}});
  SceneObject* child = make("Child", parent, {{1, 1, 1}, {0, 0, 0}});
  const Vec3 targets[] = {{10, 0, 10}, {0, 0, 0}, {-3.5f, 7, 250}, {10, 0, 0}};
  for (const Vec3 target : targets) {
    child->transform().setPosition(target);
    EXPECT_TRUE(vecNear(child->transform().position(), target));
  }
  // (10, 0, 10) lies 10 to the parent's left (its right is -z), halved by its scale
  child->transform().setPosition({10, 0, 10});
  EXPECT_TRUE(vecNear(child->transform().localPosition(), {-5, 0, 0}));
}

TEST_F(TransformTest, SetRotationUnderATurnedParentGivesThatWorldRotation) {
  SceneObject* parent = make("Parent", nullptr, {{}, {10, 90, 0}});
  SceneObject* child = make("Child", parent, {{}, {}});
  const Vec3 angles[] = {{0, 0, 0}, {18, 90, 0}, {0, 270, 0}, {-30, 45, 10}};
  for (const Vec3 e : angles) {
    child->transform().setEulerAngles(e);
    EXPECT_TRUE(sameRotation(child->transform().rotation(), Quat::fromEuler(e)));
    EXPECT_TRUE(sameRotation(Quat::fromEuler(child->transform().eulerAngles()), Quat::fromEuler(e)));
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  SceneObject* holder = make("Holder", nullptr, {{50, 0, 0}, {0, 90, 0}, {2, 2, 2}});
  SceneObject* o = make("Coin", nullptr, {{5, 4, 0}, {0, 0, 0}, {1, 3, 1}});
  o->setParent(holder, /*keepWorld=*/true);
  // a coin lent to a scaled patch keeps its place, its turn and its size
  EXPECT_TRUE(vecNear(o->transform().position(), {5, 4, 0}));
  EXPECT_TRUE(sameRotation(o->transform().rotation(), Quat::identity()));
  EXPECT_TRUE(vecNear(o->transform().lossyScale(), {1, 3, 1}));
  EXPECT_TRUE(vecNear(o->transform().transformPoint({1, 1, 1}), {6, 7, 1}, 1e-3f));

  o->setParent(nullptr, true);
  EXPECT_TRUE(vecNear(o->transform().localScale(), {1, 3, 1}));
  o->setParent(holder, /*keepWorld=*/false);
  EXPECT_TRUE(vecNear(o->transform().localPosition(), {5, 4, 0}));
  EXPECT_TRUE(vecNear(o->transform().position(), {50, 8, -10}));
  EXPECT_TRUE(vecNear(o->transform().lossyScale(), {2, 6, 2}));
}

struct MoveCase {
  const char* name;
  bool rotate;  // rotate(delta) rather than translate(delta)
  Space space;
  Vec3 delta;
  Vec3 position;
  Vec3 forward;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class TransformMove : public TransformTest, public ::testing::WithParamInterface<MoveCase> {};

// An object yawed 90 (facing +x) under a parent yawed 90 (so facing -z in the world).
TEST_P(TransformMove, TranslateAndRotateInOwnOrWorldAxes) {
  const MoveCase& c = GetParam();
  SceneObject* parent = make("Parent", nullptr, {{0, 0, 0}, {0, 90, 0}});
  SceneObject* o = make("Mover", parent, {{0, 0, 0}, {0, 90, 0}});
  Transform& t = o->transform();
  if (c.rotate) t.rotate(c.delta, c.space);
  else t.translate(c.delta, c.space);
  EXPECT_TRUE(vecNear(t.position(), c.position));
  EXPECT_TRUE(vecNear(t.forward(), c.forward));
}

INSTANTIATE_TEST_SUITE_P(
    Transform, TransformMove,
    ::testing::Values(MoveCase{"TranslateSelf", false, Space::Self, {0, 0, 3}, {0, 0, -3}, Vec3::back()},
                      MoveCase{"TranslateWorld", false, Space::World, {0, 0, 3}, {0, 0, 3}, Vec3::back()},
                      MoveCase{"RotateSelfYaw", true, Space::Self, {0, 90, 0}, {}, Vec3::left()},
                      // pitching about its own right axis tilts its forward down
                      MoveCase{"RotateSelfPitch", true, Space::Self, {90, 0, 0}, {}, Vec3::down()},
                      // pitching about the world's x axis turns the forward (-z) up
                      MoveCase{"RotateWorldPitch", true, Space::World, {90, 0, 0}, {}, Vec3::up()}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A corner piece turned about its pivot -----------------------------------------

struct CornerCase {
  const char* name;
  float exitZ;        // the exit branch leaves the junction toward -z (right) or +z (left)
  float stepDegrees;  // turned in equal steps, one per frame
  int steps;
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class CornerTurn : public TransformTest, public ::testing::WithParamInterface<CornerCase> {};

// The path runs along +x through the pivot and never moves; the piece turns
// about the vertical axis through the pivot until its exit branch lies on +x.
TEST_P(CornerTurn, TheExitBranchSwingsOntoThePath) {
  const CornerCase& c = GetParam();
  SceneObject* piece = make("Patch", nullptr, {{100, 0, 0}, {}});
  SceneObject* pivot = make("_CenterObj", piece, {{50, 0, 0}, {}});
  SceneObject* branch = make("Branch", piece, {{50, 0, c.exitZ * 20}, {}});
  SceneObject* branchEnd = make("End", branch, {{0, 0, c.exitZ * 20}, {}});
  SceneObject* coin = make("Coin", branchEnd, {{0, 4, 0}, {}});
  const Vec3 pivotPoint = pivot->transform().position();

  for (int i = 0; i < c.steps; ++i) piece->transform().rotateAround(pivotPoint, Vec3::up(), c.stepDegrees);

  EXPECT_TRUE(vecNear(pivot->transform().position(), {150, 0, 0}, 1e-3f));
  EXPECT_TRUE(vecNear(branchEnd->transform().position(), {190, 0, 0}, 1e-3f));
  EXPECT_TRUE(vecNear(coin->transform().position(), {190, 4, 0}, 1e-3f));
  // the piece's own start swings off the path, to the side the branch came from
  EXPECT_TRUE(vecNear(piece->transform().position(), {150, 0, c.exitZ * 50}, 1e-3f));
  // what pointed along the branch now points along the track
  EXPECT_TRUE(vecNear(branch->transform().transformDirection({0, 0, c.exitZ}), Vec3::right(), 1e-4f));
  EXPECT_TRUE(vecNear(piece->transform().up(), Vec3::up(), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Transform, CornerTurn,
                         ::testing::Values(CornerCase{"RightAtOnce", -1, -90, 1}, CornerCase{"RightBy15", -1, -15, 6},
                                           CornerCase{"RightBy18", -1, -18, 5}, CornerCase{"LeftBy30", +1, 30, 3},
                                           CornerCase{"LeftBy45", +1, 45, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Looking at a target --------------------------------------------------------------

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
  SceneObject* parent = make("Rig", nullptr, {{0, 10, 0}, {0, -135, 0}, {3, 3, 3}});
  SceneObject* camera = make("Camera", parent, {{0, 0, -2}, {}});
  const Vec3 targets[] = {{100, 10, 0}, {0, 0, 50}, {-20, 30, -20}, {5, 4, 0}};
  for (const Vec3 target : targets) {
    camera->transform().lookAt(target);
    const Vec3 from = camera->transform().position();
    EXPECT_TRUE(vecNear(camera->transform().forward(), normalized(target - from)));
    EXPECT_NEAR(camera->transform().right().y, 0.0f, 1e-5f);  // no roll
    EXPECT_GT(camera->transform().up().y, 0.0f);
  }
  // the game's camera: looking along the track from above turns it to yaw 90 and pitches it down
  SceneObject* follow = make("Follow", nullptr, {{0, 30, 0}, {}});
  follow->transform().lookAt({100, 30 - 100 * std::tan(18.0f * 3.14159265f / 180.0f), 0});
  EXPECT_TRUE(vecNear(follow->transform().eulerAngles(), {18, 90, 0}, 1e-3f));

  const Quat before = follow->transform().rotation();
  follow->transform().lookAt(follow->transform().position());  // no direction: stays as it was
  EXPECT_TRUE(sameRotation(follow->transform().rotation(), before));
}

TEST_F(TransformTest, PointsAndDirectionsRoundTripThroughTheHierarchy) {
  SceneObject* a = make("A", nullptr, {{10, -3, 7}, {20, 130, -15}, {2, 2, 2}});
  SceneObject* b = make("B", a, {{-4, 1, 9}, {-60, 10, 45}, {0.5f, 1.5f, 3}});
  SceneObject* c = make("C", b, {{0, 2, 0}, {0, 0, 90}, {1, 1, 1}});
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {-7, 3.5f, 12}, {100, -50, 0.25f}};
  for (SceneObject* o : {a, b, c}) {
    const Transform& t = o->transform();
    for (const Vec3 p : points) {
      EXPECT_TRUE(vecNear(t.inverseTransformPoint(t.transformPoint(p)), p, 1e-3f)) << o->name();
      EXPECT_TRUE(vecNear(t.transformPoint(t.inverseTransformPoint(p)), p, 1e-3f)) << o->name();
      EXPECT_TRUE(vecNear(t.inverseTransformDirection(t.transformDirection(p)), p, 1e-3f)) << o->name();
    }
    EXPECT_TRUE(vecNear(t.transformPoint(Vec3::zero()), t.position()));
  }
  // a child's local position is its place in its parent's frame
  EXPECT_TRUE(vecNear(b->transform().transformPoint(c->transform().localPosition()), c->transform().position(), 1e-4f));
}

// --- Change tracking ---------------------------------------------------------------------

TEST_F(TransformTest, ChangesRaiseTheVersionOfEveryDescendant) {
  SceneObject* grand = make("Grand", nullptr, {{}, {}});
  SceneObject* parent = make("Parent", grand, {{1, 0, 0}, {}});
  SceneObject* child = make("Child", parent, {{1, 0, 0}, {}});
  SceneObject* other = make("Other", nullptr, {{}, {}});
  SceneObject* all[] = {grand, parent, child, other};

  // What a collider does: read the pose, remember the version, compare later.
  struct Seen {
    uint64_t version;
    Vec3 position;
  };
  auto look = [&] {
    std::vector<Seen> seen;
    for (SceneObject* o : all) seen.push_back({o->transform().version(), o->transform().position()});
    return seen;
  };
  const struct {
    const char* name;
    std::function<void()> change;
    std::vector<bool> moved;  // grand, parent, child, other
  } cases[] = {
      {"MoveGrand",
       [&] {
         grand->transform().setPosition({0, 0, 5});
       },
       {true, true, true, false}},
      {"TurnGrand",
       [&] {
         grand->transform().rotate({0, 90, 0});
       },
       {true, true, true, false}},
      {"ScaleParent",
       [&] {
         parent->transform().setLocalScale({2, 2, 2});
       },
       {false, true, true, false}},
      {"MoveChild",
       [&] {
         child->transform().translate({0, 1, 0});
       },
       {false, false, true, false}},
      {"MoveTwice",
       [&] {
         grand->transform().setPosition({3, 0, 0});
         grand->transform().setPosition({4, 0, 0});
       },
       {true, true, true, false}},
      {"Reparent", [&] { parent->setParent(other); }, {false, true, true, false}},
      {"MoveOldGrand",
       [&] {
         grand->transform().setPosition({9, 0, 0});
       },
       {true, false, false, false}},
      {"MoveNewGrand",
       [&] {
         other->transform().setPosition({0, 9, 0});
       },
       {false, true, true, true}},
  };
  for (const auto& c : cases) {
    const std::vector<Seen> before = look();
    const uint64_t changesBefore = Transform::changeCount();
    c.change();
    EXPECT_GT(Transform::changeCount(), changesBefore) << c.name;
    const std::vector<Seen> after = look();
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(after[i].version != before[i].version, c.moved[i]) << c.name << " " << all[i]->name();
  }
}

// An observer that wants every change asks for the next one each time it is
// told; one that does not hears nothing more until the pose is read.
TEST_F(TransformTest, AnObserverThatListensAgainHearsEveryChangeAbove) {
  struct Counter : engine::TransformObserver {
    explicit Counter(Transform& t, bool again) : watched(&t), listensAgain(again) { t.addObserver(*this); }
    ~Counter() { watched->removeObserver(*this); }
    void transformMoved() override {
      ++heard;
      if (listensAgain) watched->listenAgain();
    }
    Transform* watched;
    bool listensAgain;
    int heard = 0;
  };
  SceneObject* grand = make("Grand", nullptr, {{}, {}});
  SceneObject* parent = make("Parent", grand, {{1, 0, 0}, {}});
  SceneObject* child = make("Child", parent, {{1, 0, 0}, {}});
  child->transform().position();  // the poses are up to date
  Counter eager(child->transform(), true), plain(child->transform(), false);

  const uint64_t versionBefore = child->transform().version();
  grand->transform().setLocalScale({2, 2, 2});
  parent->transform().setLocalPosition({0, 1, 0});
  grand->transform().setLocalScale({3, 3, 3});
  child->transform().setLocalPosition({0, 0, 1});
  EXPECT_EQ(eager.heard, 4);
  EXPECT_EQ(plain.heard, 4);  // the eager one keeps the version rising for both
  EXPECT_EQ(child->transform().version(), versionBefore + 4);
  // The pose read afterwards is the one all four changes give.
  EXPECT_TRUE(vecNear(child->transform().position(), {0, 3, 3}, 1e-5f));
}

TEST_F(TransformTest, APlainObserverHearsOnceUntilThePoseIsRead) {
  struct Counter : engine::TransformObserver {
    void transformMoved() override { ++heard; }
    int heard = 0;
  } counter;
  SceneObject* parent = make("Parent", nullptr, {{}, {}});
  SceneObject* child = make("Child", parent, {{1, 0, 0}, {}});
  child->transform().position();
  child->transform().addObserver(counter);
  parent->transform().setLocalPosition({0, 1, 0});
  parent->transform().setLocalPosition({0, 2, 0});
  EXPECT_EQ(counter.heard, 1);
  EXPECT_TRUE(vecNear(child->transform().position(), {1, 2, 0}, 1e-6f));
  parent->transform().setLocalPosition({0, 3, 0});
  EXPECT_EQ(counter.heard, 2);
  child->transform().removeObserver(counter);
}

// Children placed one after another under a parent that moves in between
// land where they are put each time (the parent's inverse follows it).
TEST_F(TransformTest, PlacingChildrenFollowsTheParentAsItMoves) {
  SceneObject* parent = make("Parent", nullptr, {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}});
  SceneObject* a = make("A", parent, {{}, {}});
  SceneObject* b = make("B", parent, {{}, {}});
  const Vec3 targets[] = {{5, 0, 0}, {0, 5, 0}, {-3, 1, 4}};
  for (const Vec3 target : targets) {
    a->transform().setPosition(target);
    b->transform().setPosition(target + Vec3{1, 0, 0});
    EXPECT_TRUE(vecNear(a->transform().position(), target, 1e-5f));
    EXPECT_TRUE(vecNear(b->transform().position(), target + Vec3{1, 0, 0}, 1e-5f));
    parent->transform().translate({0, 0, 2});
    parent->transform().rotate({0, 30, 0});
  }
}

}  // namespace
}  // namespace core_test
