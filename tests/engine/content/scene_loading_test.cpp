// A scene file becomes objects with their hierarchy, names, tags, layers,
// active flags, poses, components and every kind of field value.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "content_fixture.h"
#include "engine/content/content_error.h"
#include "engine/core/layers.h"
#include "engine/core/type_desc_of.h"
#include "test_components.h"

namespace content_test {
namespace {

using engine::Layers;
using engine::SceneObject;
using engine::Vec3;

// For values that come out of rotation arithmetic; values stored as given are compared exactly. A
// NaN on any axis makes its comparison false, so it does not count as near.
bool near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

class SceneLoading : public ContentTest {
protected:
  // Writes the files the tests share but does not load them: a test adds its scene file first,
  // then calls load().
  void SetUp() override {
    write("layers.json", R"({"layers": {"8": "Ground", "9": "Obstacles"}})");
    write("templates/pickups.json", R"({"templates": {"Coin": {"components": [{"type": "Gauge"}]}}})");
  }
};

TEST_F(SceneLoading, ObjectsKeepTheirHierarchyNamesTagsLayersAndActiveFlags) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "World", "tag": "Respawn", "layer": "Ground", "children": [
      {"name": "Track", "layer": 9, "active": false, "children": [{"name": "End", "layer": "Water"}]},
      {"name": "Sky"}
    ]},
    {"name": "Camera", "active": true}
  ]})");
  load();
  engine::Scene& scene = build();

  ASSERT_EQ(scene.roots().size(), 2u);
  SceneObject* world = scene.roots()[0];
  EXPECT_EQ(world->name(), "World");
  EXPECT_EQ(world->tag(), "Respawn");
  EXPECT_EQ(world->layer(), 8);
  ASSERT_EQ(world->children().size(), 2u);
  EXPECT_EQ(world->child(0)->name(), "Track");
  EXPECT_EQ(world->child(1)->name(), "Sky");
  EXPECT_EQ(scene.roots()[1]->name(), "Camera");

  SceneObject* track = scene.findPath("World/Track");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->layer(), 9);
  EXPECT_FALSE(track->activeSelf());
  EXPECT_EQ(track->tag(), "Untagged");  // left alone when the file gives none
  SceneObject* end = scene.findPath("World/Track/End");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->layer(), Layers::nameToLayer("Water"));  // the built-in names stay beside the file's
  EXPECT_TRUE(end->activeSelf());
  // End is active itself, but its parent Track is not, which is enough to make it inactive in the
  // hierarchy.
  EXPECT_FALSE(end->activeInHierarchy());
  EXPECT_TRUE(world->activeSelf());
  // World, Track, End, Sky and Camera: inactive objects count too.
  EXPECT_EQ(scene.objectCount(), 5u);
}

// The expected world position of Arm is (0, 1, 3) doubled to (0, 2, 6), turned 90 degrees about y
// to (6, 2, 0), then moved by (10, 0, 0) to (16, 2, 0). Arm's own rotation and scale play no part
// in it.
TEST_F(SceneLoading, LocalPoseIsSetUnderTheParent) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "Base", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
      {"name": "Arm", "position": [0, 1, 3], "rotation": [30, 0, 0], "scale": [1, 0.5, 4]}
    ]}
  ]})");
  load();
  engine::Scene& scene = build();
  SceneObject* arm = scene.findPath("Base/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->transform().localPosition(), (Vec3{0, 1, 3}));
  EXPECT_TRUE(near(arm->transform().localEulerAngles(), {30, 0, 0})) << arm->transform().localEulerAngles().x;
  EXPECT_EQ(arm->transform().localScale(), (Vec3{1, 0.5f, 4}));
  // Under the turned, doubled base: local +z becomes world +x, twice as far.
  EXPECT_TRUE(near(arm->transform().position(), {16, 2, 0}));
  EXPECT_TRUE(near(scene.findPath("Base")->transform().localEulerAngles(), {0, 90, 0}));
}

TEST_F(SceneLoading, EveryKindOfFieldIsSet) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Gauge", "enabled": false,
      "flag": true, "amount": -2147483648, "speed": 2.5, "label": "over the hill",
      "offset": [0.5, -1, 4], "lane": "Left", "mask": "Ground, Water", "steps": [3, 1, 2, 9],
      "slots": [7, 8, 9], "spawn": {"count": 4, "delay": 0.25, "offset": [1, 0, 0], "anchor": "A"},
      "partner": "B", "target": "B/Child", "prefab": "Coin"}]},
    {"name": "B", "components": [{"type": "Gauge", "amount": 2147483647, "lane": 1, "mask": "",
      "steps": [], "target": null, "prefab": null}],
      "children": [{"name": "Child"}]}
  ]})");
  load();
  engine::Scene& scene = build();
  SceneObject* a = scene.findPath("A");
  SceneObject* b = scene.findPath("B");
  ASSERT_TRUE(a && b);
  Gauge* g = a->getComponent<Gauge>();
  Gauge* h = b->getComponent<Gauge>();
  ASSERT_TRUE(g && h);

  EXPECT_FALSE(g->enabled());
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->amount, INT32_MIN);
  EXPECT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->label, "over the hill");
  EXPECT_EQ(g->offset, (Vec3{0.5f, -1, 4}));
  EXPECT_EQ(g->lane, Lane::Left);
  // A mask has one bit for each named layer: Ground is 8 and the built-in Water is 4, so 256 + 16
  // = 272.
  EXPECT_EQ(g->mask.value, (1u << 8) | (1u << 4));
  // The list takes its length from the file, while slots is an array of exactly three.
  EXPECT_EQ(g->steps, (std::vector<int32_t>{3, 1, 2, 9}));
  EXPECT_EQ(g->slots, (std::array<int32_t, 3>{7, 8, 9}));
  EXPECT_EQ(g->spawn.count, 4);
  EXPECT_EQ(g->spawn.delay, 0.25f);
  EXPECT_EQ(g->spawn.offset, (Vec3{1, 0, 0}));
  // A reference inside a nested record resolves like one directly on the component, here to the
  // object that carries it.
  EXPECT_EQ(g->spawn.anchor, a);
  EXPECT_EQ(g->partner, h);  // a component reference to an object later in the file
  EXPECT_EQ(g->target, scene.findPath("B/Child"));
  // The same address, not an equal copy: the field points into the library, which must therefore
  // outlive the scene.
  EXPECT_EQ(g->prefab, library_->findTemplate("Coin"));

  EXPECT_TRUE(h->enabled());
  // No float holds this value, the nearest being 2147483648, so a whole number read by way of a
  // float would fail here.
  EXPECT_EQ(h->amount, INT32_MAX);
  EXPECT_EQ(h->lane, Lane::Right);  // an enumeration by its number
  EXPECT_EQ(h->mask.value, 0u);
  EXPECT_TRUE(h->steps.empty());
  // An explicit null is accepted and means no object, where a path that finds nothing would be a
  // different matter.
  EXPECT_EQ(h->target, nullptr);
  EXPECT_EQ(h->prefab, nullptr);
  EXPECT_EQ(h->label, "");  // fields the file leaves out keep their defaults
}

// Numbers land in float fields and vectors exactly as the fields' own text
// reading would put them, to the last bit, at the edges of the float range
// too; what that reading refuses is still refused.
TEST_F(SceneLoading, NumbersAreSetAsTheirTextReadsThem) {
  // The edges: 16777217 is 2^24 + 1, the first whole number a float cannot hold; 3.4028234e38 is
  // just under the largest float and 3.5e38 above it; 1.1754942e-38 is just under the smallest
  // normal float; 1e-320 is a double too small for even a subnormal float.
  const char* numbers[] = {"0.1",
                           "-0",
                           "2.5e-3",
                           "16777217",
                           "3.4028234e38",
                           "1.1754942e-38",
                           "1e-45",
                           "1e-320",
                           "3.5e38",
                           "123456789012345678901234567890",
                           "-7"};
  for (const char* n : numbers) {
    float expected = 0;
    std::string why;
    // The expected value comes from the JSON library's own rendering of the number. -0 has no
    // fraction or exponent, so it is parsed as the integer 0 and loses its sign before the float
    // is read.
    const bool reads = engine::typeDescOf<float>().fromText(&expected, nlohmann::json::parse(n).dump(), why);
    // The number goes in unquoted, once as a plain float and twice inside a vector, so both routes
    // face the same text.
    write("scenes/Main.json", std::string(R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "speed": )") +
                                  n + R"(, "offset": [)" + n + ", 1, " + n + "]}]}]}");
    load();
    if (!reads) {
      // load() stands outside the check, so the file must still load and the refusal must come
      // from building the scene. The scene left half built is dropped by the next load().
      EXPECT_THROW(build(), engine::ContentError) << n;
      continue;
    }
    const Gauge* g = build().findPath("A")->getComponent<Gauge>();
    ASSERT_NE(g, nullptr) << n;
    // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(g->speed), std::signbit(expected)) << n;
    EXPECT_EQ(g->speed, expected) << n;
    EXPECT_EQ(g->offset, (Vec3{expected, 1, expected})) << n;
  }
}

// A field named like a key the loader keeps for itself ("type") is given in
// "fields"; any field may be.
TEST_F(SceneLoading, FieldsGivenInFieldsAreSetLikeTheOthers) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Gauge", "speed": 2.5, "fields": {"amount": 7, "lane": "Right"}}]}
  ]})");
  load();
  const Gauge* g = build().findPath("A")->getComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->amount, 7);
  EXPECT_EQ(g->lane, Lane::Right);
  // A field written beside "type" is still set when "fields" is present.
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
}

TEST_F(SceneLoading, ARecordBehindAGetterAndSetterIsSetThroughThem) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Holder", "spawn": {"count": 3, "offset": [0, 2, 0]}}]}
  ]})");
  load();
  Holder* holder = build().findPath("A")->getComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  // Two of the record's fields are given, and both must arrive: setting the second must not put
  // the first back to its default.
  EXPECT_EQ(holder->kept.count, 3);
  EXPECT_EQ(holder->kept.offset, (Vec3{0, 2, 0}));
}

TEST_F(SceneLoading, SeveralComponentsOnOneObjectKeepTheirOrder) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Gauge", "amount": 1}, {"type": "Probe"}, {"type": "Gauge", "amount": 2}]}
  ]})");
  load();
  SceneObject* a = build().findPath("A");
  // The Probe between the two Gauges is skipped here but counted in the total of three below.
  const std::vector<Gauge*> gauges = a->getComponents<Gauge>();
  ASSERT_EQ(gauges.size(), 2u);
  EXPECT_EQ(gauges[0]->amount, 1);
  EXPECT_EQ(gauges[1]->amount, 2);
  EXPECT_EQ(a->components().size(), 3u);
}

// References go by path from the scene root, whatever the order of the file:
// forward, backward, into inactive objects, and into nested children.
TEST_F(SceneLoading, ReferencesResolveByPathFromTheSceneRoot) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "First", "components": [
      {"type": "Gauge", "target": "Last/Deep/Deeper", "partner": "Last/Deep"},
      {"type": "Probe", "target": "First", "gauge": "First"}]},
    {"name": "Last", "active": false, "children": [
      {"name": "Deep", "components": [{"type": "Gauge", "target": "First"}], "children": [{"name": "Deeper"}]}
    ]}
  ]})");
  load();
  engine::Scene& scene = build();
  SceneObject* first = scene.findPath("First");
  SceneObject* deep = scene.findPath("Last/Deep");
  Gauge* g = first->getComponent<Gauge>();
  // Last comes after First in the file, so this path can resolve only once the later objects
  // exist.
  EXPECT_EQ(g->target, scene.findPath("Last/Deep/Deeper"));
  // The path names an object, but the field holds a component, so it gets the Gauge found on that
  // object. Below, the one path "First" gives Probe an object for target and a Gauge for gauge.
  EXPECT_EQ(g->partner, deep->getComponent<Gauge>());
  EXPECT_EQ(deep->getComponent<Gauge>()->target, first);
  Probe* p = first->getComponent<Probe>();
  EXPECT_EQ(p->target, first);
  EXPECT_EQ(p->gauge, g);
}

TEST_F(SceneLoading, LayerNamesComeFromLayersJsonAndMayBeGivenByNumber) {
  write("scenes/Main.json", R"({"objects": [
    {"name": "A", "layer": "Obstacles", "components": [{"type": "Gauge", "mask": "Obstacles,Ground"}]},
    {"name": "B", "layer": 31},
    {"name": "C", "layer": "Default"}
  ]})");
  load();
  engine::Scene& scene = build();
  EXPECT_EQ(Layers::nameToLayer("Ground"), 8);
  EXPECT_EQ(Layers::nameToLayer("Obstacles"), 9);
  EXPECT_EQ(scene.findPath("A")->layer(), 9);
  // Neither the order of the names nor a missing space after the comma matters: 512 + 256 = 768.
  EXPECT_EQ(scene.findPath("A")->getComponent<Gauge>()->mask.value, (1u << 8) | (1u << 9));
  // Layer 31 has no name in layers.json; a number is taken without one.
  EXPECT_EQ(scene.findPath("B")->layer(), 31);
  EXPECT_EQ(scene.findPath("C")->layer(), 0);
}

// Stands outside the fixture because SetUp would write a layers.json. It therefore registers the
// types and resets the layer names itself, so that names from an earlier test cannot affect the
// result.
TEST(SceneLoadingWithoutLayers, AContentFolderWithoutLayersJsonKeepsTheBuiltInNames) {
  registerTypes();
  Layers::reset();
  TempFolder folder;
  folder.write("scenes/Main.json", R"({"objects": [{"name": "A", "layer": "UI"}]})");
  // Locals are destroyed in reverse order, so the scene goes before the clock and library it was
  // built with, and the folder goes last.
  engine::ContentLibrary library(folder.path());
  library.loadAll();
  engine::GameTime clock;
  engine::Scene scene(clock);
  library.buildScene("Main", scene);
  EXPECT_EQ(scene.findPath("A")->layer(), 5);
  // A scene is known by its file's name without the extension.
  EXPECT_TRUE(library.hasScene("Main"));
  EXPECT_FALSE(library.hasScene("Other"));
}

}  // namespace
}  // namespace content_test
