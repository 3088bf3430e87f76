// Contacts and triggers: what begins and ends between steps, told to every
// component of both objects, once, in creation order, and ended when a
// collider leaves the world however it leaves.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;
using Calls = std::vector<std::string>;

// A turn trigger on a track piece and the character's front probe, a
// kinematic box the test walks along +x two units a step.
class TriggerPass : public PhysicsTest {
public:
  void SetUp() override {
    piece_ = scene_->createObject("Piece");
    trigger_ = box("TurnTrigger", {50, 0, 0}, {4, 10, 30}, piece_);
    trigger_->setIsTrigger(true);
    trigger_->object().setTag("Turn");
    onTrigger_ = recorder(trigger_);
    alsoOnTrigger_ = recorder(trigger_);
    probe_ = probe("PlayerFrontCollider", {40, 0, 0}, {1, 1, 1});
    probe_->object().setTag("Player");
    onProbe_ = recorder(probe_);
  }
  // Moves the probe to x and runs one step.
  void walkTo(float x) {
    probe_->transform().setPosition({x, 0, 0});
    steps();
  }
  void walkIn() {
    for (float x = 40; x <= 48; x += 2) walkTo(x);
    ASSERT_EQ(onProbe_->calls, (Calls{"enter TurnTrigger/Turn"}));
  }

  SceneObject* piece_ = nullptr;
  BoxCollider* trigger_ = nullptr;
  BoxCollider* probe_ = nullptr;
  Recorder* onTrigger_ = nullptr;
  Recorder* alsoOnTrigger_ = nullptr;
  Recorder* onProbe_ = nullptr;
};

TEST_F(TriggerPass, EnteredOnceWhileInsideAndLeftOnBothObjects) {
  for (float x = 40; x <= 46; x += 2) walkTo(x);
  EXPECT_TRUE(onProbe_->calls.empty());
  walkTo(48);
  EXPECT_EQ(onProbe_->calls, (Calls{"enter TurnTrigger/Turn"}));
  EXPECT_EQ(onTrigger_->calls, (Calls{"enter PlayerFrontCollider/Player"}));
  EXPECT_EQ(alsoOnTrigger_->calls, onTrigger_->calls) << "every component of the object is told";
  walkTo(50);
  walkTo(52);
  EXPECT_EQ(onProbe_->calls.size(), 1u) << "staying inside is not entering again";
  walkTo(54);
  EXPECT_EQ(onProbe_->calls, (Calls{"enter TurnTrigger/Turn", "exit TurnTrigger/Turn"}));
  EXPECT_EQ(onTrigger_->calls, (Calls{"enter PlayerFrontCollider/Player", "exit PlayerFrontCollider/Player"}));
  walkTo(56);
  EXPECT_EQ(onProbe_->calls.size(), 2u);
  EXPECT_TRUE(onProbe_->collisions.empty()) << "a trigger pair is no collision";
}

TEST_F(TriggerPass, AProbeStandingStillIsNotPushedByTheTrigger) {
  walkIn();
  steps(5);
  EXPECT_EQ(probe_->transform().position(), (Vec3{48, 0, 0}));
  EXPECT_EQ(onProbe_->calls.size(), 1u);
}

TEST_F(TriggerPass, LeavingTheWorldEndsThePairOnTheNextStepAndComingBackStartsItAgain) {
  struct Case {
    const char* what;
    void (*leave)(TriggerPass&);
    void (*back)(TriggerPass&);
  };
  const Case cases[] = {
      {"track piece retired", [](TriggerPass& t) { t.piece_->setActive(false); },
       [](TriggerPass& t) { t.piece_->setActive(true); }},
      {"trigger collider disabled", [](TriggerPass& t) { t.trigger_->setEnabled(false); },
       [](TriggerPass& t) { t.trigger_->setEnabled(true); }},
      {"probe object deactivated", [](TriggerPass& t) { t.probe_->object().setActive(false); },
       [](TriggerPass& t) { t.probe_->object().setActive(true); }},
      {"probe collider disabled", [](TriggerPass& t) { t.probe_->setEnabled(false); },
       [](TriggerPass& t) { t.probe_->setEnabled(true); }},
  };
  walkIn();
  for (const Case& c : cases) {
    onProbe_->calls.clear();
    onTrigger_->calls.clear();
    c.leave(*this);
    EXPECT_TRUE(onProbe_->calls.empty()) << c.what << ": nothing is told before the step";
    steps();
    EXPECT_EQ(onProbe_->calls, (Calls{"exit TurnTrigger/Turn"})) << c.what;
    EXPECT_EQ(onTrigger_->calls, (Calls{"exit PlayerFrontCollider/Player"})) << c.what;
    steps(2);
    EXPECT_EQ(onProbe_->calls.size(), 1u) << c.what;
    c.back(*this);
    steps();
    EXPECT_EQ(onProbe_->calls, (Calls{"exit TurnTrigger/Turn", "enter TurnTrigger/Turn"})) << c.what;
  }
}

TEST_F(TriggerPass, ATriggerDestroyedIsLeftAsItGoes) {
  walkIn();
  scene_->destroy(piece_);
  steps();
  EXPECT_EQ(onProbe_->calls, (Calls{"enter TurnTrigger/Turn", "exit TurnTrigger/Turn"}));
  steps(3);
  EXPECT_EQ(onProbe_->calls.size(), 2u);
  EXPECT_EQ(world_->colliderCount(), 1u);
}

TEST_F(TriggerPass, ATriggerRetiredAndThenDestroyedIsLeftOnce) {
  walkIn();
  piece_->setActive(false);
  scene_->destroy(piece_);
  steps(3);
  EXPECT_EQ(onProbe_->calls, (Calls{"enter TurnTrigger/Turn", "exit TurnTrigger/Turn"}));
}

TEST_F(TriggerPass, IgnoredLayersPassThroughEachOtherButStillCast) {
  trigger_->object().setLayer(9);
  probe_->object().setLayer(8);
  Physics::ignoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
  for (float x = 40; x <= 50; x += 2) walkTo(x);
  EXPECT_TRUE(onProbe_->calls.empty());
  EXPECT_TRUE(Physics::lineCast({0, 0, 0}, {100, 0, 0}, maskOf({9})));
  Physics::ignoreLayerCollision(8, 9, false);
  steps();
  EXPECT_EQ(onProbe_->calls, (Calls{"enter TurnTrigger/Turn"}));
}

TEST_F(TriggerPass, AnObjectMovedOntoAnIgnoredLayerLeavesTheTrigger) {
  Physics::ignoreLayerCollision(8, 9);
  trigger_->object().setLayer(9);
  walkIn();
  probe_->object().setLayer(8);
  steps();
  EXPECT_EQ(onProbe_->calls, (Calls{"enter TurnTrigger/Turn", "exit TurnTrigger/Turn"}));
}

// The probe stands still just short of the trigger and is stretched into it
// and shrunk out of it again, as the probes are when the character ducks:
// the pair follows the size, and a cast meets the probe's new faces.
TEST_F(TriggerPass, AProbeScaledIntoAndOutOfTheTriggerEntersAndLeavesIt) {
  walkTo(47);  // spans 46.5 to 47.5; the trigger begins at 48
  struct Case {
    const char* what;
    Vec3 scale;
    Calls calls;
    float face;  // where a cast from +x meets the probe
  };
  const Case cases[] = {
      {"stretched into it", {3, 1, 1}, {"enter TurnTrigger/Turn"}, 48.5f},
      {"stretched further", {3.5f, 2, 1}, {"enter TurnTrigger/Turn"}, 48.75f},
      {"shrunk out of it", {1, 0.5f, 1}, {"enter TurnTrigger/Turn", "exit TurnTrigger/Turn"}, 47.5f},
      {"stretched into it again",
       {3, 1, 1},
       {"enter TurnTrigger/Turn", "exit TurnTrigger/Turn", "enter TurnTrigger/Turn"},
       48.5f},
  };
  world_->setQueriesHitTriggers(false);
  for (const Case& c : cases) {
    probe_->transform().setLocalScale(c.scale);
    RaycastHit hit;
    ASSERT_TRUE(Physics::lineCast({60, 0.1f, 0.1f}, {40, 0.1f, 0.1f}, LayerMask{~0u}, &hit)) << c.what;
    EXPECT_NEAR(hit.point.x, c.face, 1e-4f) << c.what;
    steps();
    EXPECT_EQ(onProbe_->calls, c.calls) << c.what;
  }
}

// A pooled obstacle is put by and brought back, perhaps changed while it
// was away: it comes back as it now is, to casts and to the trigger alike.
TEST_F(TriggerPass, AProbeSwitchedOffChangedAndSwitchedOnIsWhereAndWhatItNowIs) {
  struct Case {
    const char* what;
    void (*change)(TriggerPass&);
    bool inside;
    float face;  // where a cast from +x meets the probe
  };
  const Case cases[] = {
      {"unchanged", [](TriggerPass&) {}, true, 48.5f},
      {"moved away",
       [](TriggerPass& t) {
         t.probe_->transform().setPosition({60, 0, 0});
       },
       false, 60.5f},
      {"scaled into the trigger",
       [](TriggerPass& t) {
         t.probe_->transform().setPosition({46, 0, 0});
         t.probe_->transform().setLocalScale({5, 1, 1});
       },
       true, 48.5f},
      {"resized into the trigger",
       [](TriggerPass& t) {
         t.probe_->transform().setPosition({46, 0, 0});
         t.probe_->setSize({5, 1, 1});
       },
       true, 48.5f},
      {"moved onto a layer the trigger ignores", [](TriggerPass& t) { t.probe_->object().setLayer(8); }, false, 48.5f},
  };
  Physics::ignoreLayerCollision(8, 9);
  trigger_->object().setLayer(9);
  world_->setQueriesHitTriggers(false);
  for (const Case& c : cases) {
    probe_->transform().setPosition({48, 0, 0});
    probe_->transform().setLocalScale({1, 1, 1});
    probe_->setSize({1, 1, 1});
    probe_->object().setLayer(0);
    steps();
    onProbe_->calls.clear();
    probe_->object().setActive(false);
    steps();
    c.change(*this);
    probe_->object().setActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::lineCast({80, 0.1f, 0.1f}, {40, 0.1f, 0.1f}, LayerMask{~0u}, &hit)) << c.what;
    EXPECT_NEAR(hit.point.x, c.face, 1e-4f) << c.what;
    steps();
    const Calls expected =
        c.inside ? Calls{"exit TurnTrigger/Turn", "enter TurnTrigger/Turn"} : Calls{"exit TurnTrigger/Turn"};
    EXPECT_EQ(onProbe_->calls, expected) << c.what;
    probe_->object().setActive(false);  // leaves for the next case
    steps();
    probe_->object().setActive(true);
  }
}

// Retires the track piece of every trigger it enters, from inside the call.
class Retirer : public Component {
public:
  void onTriggerEnter(Collider& other) override { other.object().setActive(false); }
};

TEST_F(PhysicsTest, ACallbackMaySwitchCollidersOffWhileCallsAreGoingOut) {
  BoxCollider* first = box("First", {10, 0, 0}, {4, 4, 4});
  BoxCollider* second = box("Second", {11, 0, 0}, {4, 4, 4});
  first->setIsTrigger(true);
  second->setIsTrigger(true);
  BoxCollider* p = probe("Probe", {0, 0, 0}, {1, 1, 1});
  p->object().addComponent<Retirer>();
  Recorder* onProbe = recorder(p);
  Recorder* onSecond = recorder(second);
  p->transform().setPosition({10.5f, 0, 0});
  steps();
  EXPECT_EQ(onProbe->calls, (Calls{"enter First/Untagged", "enter Second/Untagged"}));
  steps();
  EXPECT_EQ(onProbe->calls,
            (Calls{"enter First/Untagged", "enter Second/Untagged", "exit First/Untagged", "exit Second/Untagged"}));
  EXPECT_EQ(onSecond->calls, (Calls{"enter Probe/Untagged", "exit Probe/Untagged"}));
}

// The probe is walked one unit a step along a path; the wall stands at x = 60.
TEST_F(PhysicsTest, AKinematicBoxMovedIntoAStaticBoxBeginsOneCollision) {
  struct Case {
    const char* what;
    std::vector<float> path;
    size_t hits;
  };
  const Case cases[] = {
      {"pressing into the wall", {55, 56, 57, 58, 58.8f, 59, 59, 59, 59}, 1},
      {"passing through", {55, 57, 59, 60, 61, 63, 65}, 1},
      {"stopping short", {55, 56, 57, 58, 58.4f, 58.4f}, 0},
      {"in, out and in again", {58, 59, 60, 62, 64, 62, 60}, 2},
  };
  for (const Case& c : cases) {
    SceneObject* area = scene_->createObject("Area");
    BoxCollider* wall = box("Wall", {60, 0, 0}, {2, 10, 10}, area);
    wall->object().setTag("Obstruct");
    BoxCollider* p = probe("Probe", {50, 0, 0}, {1, 1, 1});
    Recorder* onProbe = recorder(p);
    Recorder* onWall = recorder(wall);
    for (float x : c.path) {
      p->transform().setPosition({x, 0, 0});
      steps();
    }
    EXPECT_EQ(onProbe->calls, Calls(c.hits, "hit Wall/Obstruct")) << c.what;
    EXPECT_EQ(onWall->calls, Calls(c.hits, "hit Probe/Untagged")) << c.what;
    if (!onProbe->collisions.empty()) {
      const Collision& hit = onProbe->collisions.front();
      EXPECT_EQ(hit.collider, wall) << c.what;
      EXPECT_EQ(hit.name(), "Wall");
      EXPECT_EQ(hit.tag(), "Obstruct");
      EXPECT_NEAR(hit.normal.x, -1, 1e-3f) << c.what << ": the normal points from the wall to the probe";
      EXPECT_NEAR(onWall->collisions.front().normal.x, 1, 1e-3f) << c.what;
      EXPECT_NEAR(hit.point.x, 59, 0.6f) << c.what;
    }
    scene_->destroy(area);
    scene_->destroy(&p->object());
    steps();
  }
}

// A probe at rest in a trigger plate that stands still for many steps: the
// pair stays as it is, with nothing told, until one of the two moves, turns
// or shrinks, however long both stood still before.
TEST_F(PhysicsTest, BoxesAtRestStayTouchingUntilEitherChanges) {
  struct Case {
    const char* what;
    void (*change)(BoxCollider& plate, BoxCollider& probe);
    bool leaves;
  };
  // Most changes leave the two close enough for the broadphase to keep
  // the pair, so the boxes themselves must be tested again.
  const Case cases[] = {
      {"the probe slides just clear of the face",
       [](BoxCollider&, BoxCollider& p) {
         p.transform().setPosition({1.05f, 0, 6});
       },
       true},
      {"the plate steps just clear",
       [](BoxCollider& w, BoxCollider&) {
         w.transform().setPosition({-1.05f, 0, 0});
       },
       true},
      {"the plate is carried off",
       [](BoxCollider& w, BoxCollider&) {
         w.transform().setPosition({0, 40, 0});
       },
       true},
      {"the plate turns away, staying where it is",
       [](BoxCollider& w, BoxCollider&) {
         w.transform().setLocalEulerAngles({0, 45, 0});
       },
       true},
      {"the plate shrinks away from the probe",
       [](BoxCollider& w, BoxCollider&) {
         w.transform().setLocalScale({1, 1, 0.2f});
       },
       true},
      {"the probe moves a hair, still inside",
       [](BoxCollider&, BoxCollider& p) {
         p.transform().setPosition({0, 0, 6.001f});
       },
       false},
  };
  for (const Case& c : cases) {
    // Thin across x, wide along z: the probe sits near one end.
    BoxCollider* plate = box("Plate", {0, 0, 0}, {1, 10, 20});
    plate->setIsTrigger(true);
    BoxCollider* p = probe("Probe", {0, 0, 6}, {1, 1, 1});
    Recorder* onProbe = recorder(p);
    steps(40);
    ASSERT_EQ(onProbe->calls, Calls{"enter Plate/Untagged"}) << c.what;
    c.change(*plate, *p);
    steps(3);
    const Calls left{"enter Plate/Untagged", "exit Plate/Untagged"};
    EXPECT_EQ(onProbe->calls, c.leaves ? left : Calls{"enter Plate/Untagged"}) << c.what;
    scene_->destroy(&plate->object());
    scene_->destroy(&p->object());
    steps();
  }
}

// Back at the same place after a long rest elsewhere, a solid pair begins
// again where and as it began the first time.
TEST_F(PhysicsTest, APairBegunAgainAfterARestIsAsItWasTheFirstTime) {
  BoxCollider* wall = box("Wall", {60, 0, 0}, {2, 10, 10});
  wall->object().setTag("Obstruct");
  BoxCollider* p = probe("Probe", {59, 1, 2}, {1, 1, 1});
  Recorder* onProbe = recorder(p);
  steps(20);
  p->transform().setPosition({40, 1, 2});
  steps(20);
  p->transform().setPosition({59, 1, 2});
  steps(20);
  ASSERT_EQ(onProbe->calls, Calls(2, "hit Wall/Obstruct"));
  const Collision& first = onProbe->collisions[0];
  const Collision& again = onProbe->collisions[1];
  EXPECT_EQ(again.point, first.point);
  EXPECT_EQ(again.normal, first.normal);
}

TEST_F(PhysicsTest, CollidersWithoutABodyNeverTouch) {
  SceneObject* piece = scene_->createObject("Piece");
  BoxCollider* ground = box("Ground", {0, 0, 0}, {10, 1, 10}, piece);
  BoxCollider* turn = box("Turn", {0, 0, 0}, {2, 4, 2});
  turn->setIsTrigger(true);
  Recorder* onGround = recorder(ground);
  Recorder* onTurn = recorder(turn);
  for (int i = 0; i < 5; ++i) {
    piece->transform().rotateAround(Vec3::zero(), Vec3::up(), 10);
    steps();
  }
  EXPECT_TRUE(onGround->calls.empty());
  EXPECT_TRUE(onTurn->calls.empty());
}

TEST_F(PhysicsTest, ContactsGoOutInTheOrderTheCollidersWereMade) {
  BoxCollider* p = probe("Probe", {0, 0, 0}, {1, 1, 1});
  Recorder* onProbe = recorder(p);
  // Made in the order C, A, B, placed so that Bullet meets them otherwise.
  for (const char* name : {"C", "A", "B"}) {
    BoxCollider* t = box(name, {0, 0, 0}, {2 + float(name[0] - 'A'), 2, 2});
    t->setIsTrigger(true);
  }
  steps();
  EXPECT_EQ(onProbe->calls, (Calls{"enter C/Untagged", "enter A/Untagged", "enter B/Untagged"}));
}

}  // namespace
}  // namespace physics_test
