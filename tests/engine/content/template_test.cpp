// Templates: their references point inside each copy, copies are independent
// of one another, a scene may place them with a pose and name of its own, and
// the check at load time builds them without running any of their code.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/content/content_error.h"
#include "test_components.h"

namespace content_test {
namespace {

using engine::ContentError;
using engine::SceneObject;
using engine::Vec3;

// A gate: its root aims at itself (".") and at its lamp, which comes later in
// the file; the lamp's record points back at the post.
constexpr const char* kGates = R"({"templates": {
  "Gate": {"scale": [2, 2, 2], "tag": "Gate", "components": [
      {"type": "Gauge", "amount": 5, "target": ".", "partner": "Post/Lamp", "spawn": {"anchor": "Post"}}],
    "children": [
      {"name": "Post", "position": [0, 3, 0], "children": [
        {"name": "Lamp", "components": [{"type": "Gauge", "target": "Post"}]}]}
    ]},
  "Coin": {"components": [{"type": "Probe", "target": "Sparkle", "gauge": "."},
                          {"type": "Gauge", "amount": 7, "target": "Sparkle"}],
           "children": [{"name": "Sparkle"}]},
  "Row": {"components": [{"type": "Gauge", "target": "Right/Sparkle", "partner": "Left"}],
          "children": [{"template": "Coin", "name": "Left", "position": [-1, 0, 0]},
                       {"template": "Coin", "name": "Right", "position": [1, 0, 0]}]}
}})";

class Templates : public ContentTest {
protected:
  void SetUp() override { write("templates/gates.json", kGates); }
};

// What a correct copy of Gate looks like, wherever it is.
void expectAGate(SceneObject* root) {
  ASSERT_NE(root, nullptr);
  SceneObject* post = root->findChild("Post");
  SceneObject* lamp = root->findChild("Post/Lamp");
  ASSERT_TRUE(post && lamp);
  Gauge* g = root->getComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->target, root);
  EXPECT_EQ(g->partner, lamp->getComponent<Gauge>());
  EXPECT_EQ(g->spawn.anchor, post);
  EXPECT_EQ(lamp->getComponent<Gauge>()->target, post);
}

TEST_F(Templates, ReferencesResolveFromTheTemplateRoot) {
  load();
  engine::Scene& scene = emptyScene();
  SceneObject* gate = scene.instantiate(templateNamed("Gate"));
  expectAGate(gate);
  EXPECT_EQ(gate->name(), "Gate");  // a template's root is named after the template
  EXPECT_EQ(gate->tag(), "Gate");
  EXPECT_EQ(gate->transform().localScale(), (Vec3{2, 2, 2}));
}

// The point of templates: each copy is whole and its own, and changing one
// changes neither the other nor the next copy made.
TEST_F(Templates, TwoCopiesAreIndependentAndPointInsideThemselves) {
  load();
  engine::Scene& scene = emptyScene();
  SceneObject* one = scene.instantiate(templateNamed("Gate"));
  SceneObject* two = scene.instantiate(templateNamed("Gate"), Vec3{4, 0, 0}, engine::Quat::identity());
  ASSERT_NE(one, two);
  expectAGate(one);
  expectAGate(two);
  EXPECT_NE(one->findChild("Post"), two->findChild("Post"));
  EXPECT_NE(one->getComponent<Gauge>()->partner, two->getComponent<Gauge>()->partner);
  EXPECT_EQ(two->transform().position(), (Vec3{4, 0, 0}));
  EXPECT_EQ(one->transform().position(), (Vec3{0, 0, 0}));

  one->getComponent<Gauge>()->amount = 99;
  one->findChild("Post")->setName("Moved");
  EXPECT_EQ(two->getComponent<Gauge>()->amount, 5);
  SceneObject* three = scene.instantiate(templateNamed("Gate"));
  expectAGate(three);
  EXPECT_EQ(three->getComponent<Gauge>()->amount, 5);
}

TEST_F(Templates, ACopyGoesUnderTheParentItIsGiven) {
  load();
  engine::Scene& scene = emptyScene();
  SceneObject* holder = scene.createObject("Holder");
  SceneObject* gate = scene.instantiate(templateNamed("Gate"), holder);
  EXPECT_EQ(gate->parent(), holder);
  EXPECT_EQ(scene.findPath("Holder/Gate/Post/Lamp"), gate->findChild("Post/Lamp"));
  expectAGate(gate);
}

TEST_F(Templates, AScenePlacesTemplatesWithTheirOwnNameAndPose) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "Track", "children": [
      {"template": "Gate", "name": "North", "position": [0, 0, 10], "rotation": [0, 180, 0], "layer": 4,
       "tag": "Finish", "children": [{"name": "Flag"}],
       "components": [{"type": "Probe", "target": "Track/South/Post", "gauge": "Track/North"}]},
      {"template": "Gate", "name": "South", "position": [0, 0, -10], "scale": [1, 1, 1], "active": false}
    ]}
  ]})");
  load();
  engine::Scene& scene = build();
  SceneObject* north = scene.findPath("Track/North");
  SceneObject* south = scene.findPath("Track/South");
  expectAGate(north);
  expectAGate(south);
  EXPECT_EQ(north->transform().localPosition(), (Vec3{0, 0, 10}));
  EXPECT_NEAR(north->transform().localEulerAngles().y, 180, 1e-3);
  EXPECT_EQ(north->transform().localScale(), (Vec3{2, 2, 2}));  // what the placement leaves out, the template gives
  EXPECT_EQ(north->layer(), 4);
  EXPECT_EQ(north->tag(), "Finish");
  EXPECT_NE(scene.findPath("Track/North/Flag"), nullptr);
  EXPECT_EQ(south->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(south->activeSelf());
  EXPECT_EQ(scene.findPath("Track/Gate"), nullptr);

  // The placement's own component refers by scene paths, into the copies.
  Probe* p = north->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->target, scene.findPath("Track/South/Post"));
  EXPECT_EQ(p->gauge, north->getComponent<Gauge>());
}

TEST_F(Templates, ATemplateMayPlaceOtherTemplatesAndReferIntoThem) {
  load();
  engine::Scene& scene = emptyScene();
  SceneObject* row = scene.instantiate(templateNamed("Row"));
  SceneObject* left = row->findChild("Left");
  SceneObject* right = row->findChild("Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(row->getComponent<Gauge>()->target, right->findChild("Sparkle"));
  EXPECT_EQ(row->getComponent<Gauge>()->partner, left->getComponent<Gauge>());
  EXPECT_EQ(left->getComponent<Gauge>()->target, left->findChild("Sparkle"));
  EXPECT_EQ(right->getComponent<Gauge>()->target, right->findChild("Sparkle"));
  EXPECT_EQ(left->transform().localPosition(), (Vec3{-1, 0, 0}));
}

// A template made from another one, with changes, is still named after
// itself, so that paths through it use its own name.
TEST_F(Templates, ATemplateMadeFromAnotherIsNamedAfterItself) {
  write("templates/variants.json", R"({"templates": {
    "BigCoin": {"template": "Coin", "scale": [3, 3, 3], "components": [{"type": "Gauge", "target": "Sparkle"}]}
  }})");
  write("scenes/Main.json", R"({"objects": [
    {"template": "BigCoin"},
    {"name": "Watcher", "components": [{"type": "Gauge", "target": "BigCoin/Sparkle"}]}
  ]})");
  load();
  engine::Scene& scene = build();
  SceneObject* big = scene.findPath("BigCoin");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->transform().localScale(), (Vec3{3, 3, 3}));
  const std::vector<Gauge*> gauges = big->getComponents<Gauge>();
  ASSERT_EQ(gauges.size(), 2u);
  EXPECT_EQ(gauges[1]->target, big->findChild("Sparkle"));
  EXPECT_EQ(scene.findPath("Watcher")->getComponent<Gauge>()->target, big->findChild("Sparkle"));
}

TEST_F(Templates, TemplateFieldsNameTemplatesFromAnyFile) {
  write("templates/more/spawners.json", R"({"templates": {
    "Dispenser": {"components": [{"type": "Gauge", "prefab": "Row"}, {"type": "Spawner", "prefab": "Dispenser"}]}
  }})");
  load();
  EXPECT_EQ(library_->templateNames(), (std::vector<std::string>{"Coin", "Dispenser", "Gate", "Row"}));
  SceneObject* d = emptyScene().instantiate(templateNamed("Dispenser"));
  EXPECT_EQ(d->getComponent<Gauge>()->prefab, &templateNamed("Row"));
  EXPECT_EQ(d->getComponent<Spawner>()->prefab, &templateNamed("Dispenser"));
}

// A template that holds a copy of itself, directly or through another, has
// no end: it is a content error, not a stack overflow.
TEST_F(Templates, ATemplateThatHoldsItselfIsAnError) {
  struct Case {
    const char* text;
    const char* place;
  };
  const Case cases[] = {
      {R"({"templates": {"Loop": {"children": [{"name": "A", "children": [{"template": "Loop"}]}]}}})",
       "/templates/Loop/children/0/children/0/template"},
      {R"({"templates": {"Ping": {"children": [{"template": "Pong"}]}, "Pong": {"template": "Ping"}}})",
       "/templates/Pong/template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write("templates/loops.json", c.text);
    try {
      load();
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), (folder_.path() / "templates/loops.json").string());
      EXPECT_EQ(e.place(), c.place);
      EXPECT_NE(e.expected().find("copy of itself"), std::string::npos) << e.what();
    }
  }
}

// A template already built whole inside an earlier one's check is not built
// again; every fault still shows, the first in name order, where it is.
TEST_F(Templates, FaultsShowWhetherATemplateIsCheckedAloneOrInsideAnother) {
  struct Case {
    const char* what;
    const char* text;
    const char* place;
  };
  const Case cases[] = {
      {"in a template held by an earlier one",
       R"({"templates": {"A": {"children": [{"template": "B"}]}, "B": {"nmae": "x"}}})", "/templates/B/nmae"},
      {"in one after a held one that is sound",
       R"({"templates": {"A": {"children": [{"template": "C"}]}, "B": {"nmae": "x"}, "C": {}}})", "/templates/B/nmae"},
      {"in the holder, after what it holds",
       R"({"templates": {"A": {"children": [{"template": "C"}, {"nmae": "x"}]}, "C": {}}})",
       "/templates/A/children/1/nmae"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("templates/t.json", c.text);
    try {
      load();
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), (folder_.path() / "templates/t.json").string());
      EXPECT_EQ(e.place(), c.place);
    }
  }
}

// Making a copy of oneself when woken is ordinary game code (a spawner), not a
// template that holds itself; the library must tell the two apart.
TEST_F(Templates, AComponentMayCopyItsOwnTemplateWhenItWakes) {
  write("templates/spawners.json", R"({"templates": {
    "Breeder": {"components": [{"type": "Spawner", "prefab": "Breeder"}, {"type": "Probe"}]}
  }})");
  load();
  engine::Scene& scene = emptyScene();
  Spawner::budget() = 2;
  SceneObject* first = scene.instantiate(templateNamed("Breeder"));
  Spawner* s = first->getComponent<Spawner>();
  ASSERT_NE(s->made, nullptr);
  ASSERT_NE(s->made->getComponent<Spawner>()->made, nullptr);
  EXPECT_EQ(s->made->getComponent<Spawner>()->made->getComponent<Spawner>()->made, nullptr);
  EXPECT_EQ(scene.roots().size(), 3u);
  for (SceneObject* root : scene.roots()) EXPECT_TRUE(root->getComponent<Probe>()->woke);
}

}  // namespace
}  // namespace content_test
