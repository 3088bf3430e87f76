// Components wake only once everything they may look at is in place: every
// field and every reference of the scene or copy being built. The check of
// templates at load time builds them without waking anything.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "test_components.h"

namespace content_test {
namespace {

using engine::SceneObject;
using Log = std::vector<std::string>;

constexpr const char* kTemplates = R"({"templates": {
  "Lamp": {"components": [{"type": "Probe", "gauge": "Bulb", "target": "Bulb"}],
           "children": [{"name": "Bulb", "components": [{"type": "Gauge", "amount": 40, "target": "."}]}]},
  "DarkLamp": {"template": "Lamp", "active": false},
  "Street": {"children": [{"template": "Lamp", "name": "On"},
                          {"template": "Lamp", "name": "Off", "active": false},
                          {"template": "DarkLamp", "name": "Lit", "active": true}]}
}})";

class WakeOrder : public ContentTest {
protected:
  void SetUp() override { write("templates/lamps.json", kTemplates); }
};

TEST_F(WakeOrder, AwakeInASceneSeesReferencesToObjectsLaterInTheFile) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "Early", "components": [{"type": "Probe", "gauge": "Late/Inner", "target": "Late"}]},
    {"name": "Late", "children": [
      {"name": "Inner", "components": [{"type": "Gauge", "amount": 12, "target": "Early"}]}]}
  ]})");
  load();
  engine::Scene& scene = build();
  Probe* p = scene.findPath("Early")->getComponent<Probe>();
  ASSERT_TRUE(p->woke);
  EXPECT_EQ(p->sawTarget, scene.findPath("Late"));
  ASSERT_EQ(p->sawGauge, scene.findPath("Late/Inner")->getComponent<Gauge>());
  // The other component's own field and reference were set too.
  EXPECT_EQ(p->sawAmount, 12);
  EXPECT_EQ(p->sawGaugeTarget, scene.findPath("Early"));
  EXPECT_EQ(Probe::log(), (Log{"awake Early", "onEnable Early"}));
}

TEST_F(WakeOrder, AwakeInACopySeesItsReferencesInsideTheCopy) {
  load();
  engine::Scene& scene = emptyScene();
  SceneObject* one = scene.instantiate(templateNamed("Lamp"));
  SceneObject* two = scene.instantiate(templateNamed("Lamp"));
  for (SceneObject* lamp : {one, two}) {
    Probe* p = lamp->getComponent<Probe>();
    ASSERT_TRUE(p->woke);
    EXPECT_EQ(p->sawTarget, lamp->findChild("Bulb"));
    EXPECT_EQ(p->sawAmount, 40);
    EXPECT_EQ(p->sawGaugeTarget, lamp);  // the bulb's "." is the copy's root
  }
}

TEST_F(WakeOrder, ACopyPlacedInASceneWakesWithTheSceneAndSeesTheSceneReferences) {
  write("scenes/Main.json", R"({"objects": [
    {"template": "Lamp", "name": "Porch", "components": [{"type": "Probe", "gauge": "Garden/Gnome"}]},
    {"name": "Garden", "children": [{"name": "Gnome", "components": [{"type": "Gauge", "amount": 3}]}]}
  ]})");
  load();
  engine::Scene& scene = build();
  const std::vector<Probe*> probes = scene.findPath("Porch")->getComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->sawAmount, 40);  // the template's own
  EXPECT_EQ(probes[1]->sawAmount, 3);   // the placement's, aimed at a later object
}

// Nothing of a template runs while the library checks it, not even for copies
// it places inactive or active inside another template.
TEST_F(WakeOrder, TheLoadTimeCheckRunsNoComponentCode) {
  write("scenes/Main.json", R"({"objects": []})");
  load();
  EXPECT_EQ(Probe::log(), Log{});
}

// An active flag set on a placed copy before the build closes must not call
// onEnable or onDisable on components that have not woken: they would run
// before awake and before their references are set.
TEST_F(WakeOrder, PlacedCopiesWithTheirOwnActiveFlagWakeBeforeAnyOtherHook) {
  load();
  engine::Scene& scene = emptyScene();
  scene.instantiate(templateNamed("Street"));
  EXPECT_EQ(Probe::log(), (Log{"awake Street/On", "onEnable Street/On", "awake Street/Off", "awake Street/Lit",
                               "onEnable Street/Lit"}));
  Probe* lit = scene.findPath("Street/Lit")->getComponent<Probe>();
  EXPECT_EQ(lit->sawAmount, 40);
}

TEST_F(WakeOrder, ADisabledComponentWakesWithoutOnEnable) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "enabled": false}]},
    {"name": "B", "active": false, "components": [{"type": "Probe"}]}
  ]})");
  load();
  engine::Scene& scene = build();
  EXPECT_EQ(Probe::log(), (Log{"awake A", "awake B"}));
  scene.findPath("B")->setActive(true);
  EXPECT_EQ(Probe::log().back(), "onEnable B");
}

// A component that makes a copy of a template as it wakes gets a copy that
// has woken too, with its references inside it.
TEST_F(WakeOrder, ACopyMadeWhileTheSceneWakesWakesToo) {
  write("scenes/Main.json",
        R"({"objects": [{"name": "Maker", "components": [{"type": "Spawner", "prefab": "Lamp"}]}]})");
  load();
  Spawner::budget() = 1;
  engine::Scene& scene = build();
  SceneObject* made = scene.findPath("Maker")->getComponent<Spawner>()->made;
  ASSERT_NE(made, nullptr);
  Probe* p = made->getComponent<Probe>();
  ASSERT_TRUE(p->woke);
  EXPECT_EQ(p->sawAmount, 40);
}

}  // namespace
}  // namespace content_test
