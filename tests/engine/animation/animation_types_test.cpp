/*
 * Reads, writes and calls animation components through text paths such as
 * "Player/Model:Animator.speed". The fixture writes an animation file and a scene, starts the
 * engine and loads the scene. Its helpers turn a path into text: a value, "ok", or "error: " and
 * the reason, so one string comparison checks success and failure alike. The last test needs no
 * engine and tries the type registry's hook for fields looked up by name at run time.
 */
#include "engine/animation/animation_types.h"

#include "animation_test_support.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/type_builder.h"
#include "engine/core/value_path.h"

namespace {

using engine::Animator;
using engine::ClipPlayer;
using engine::SceneObject;
using engine::ValuePath;

// "speed" is both a registered field of Animator and a parameter here: the
// field must win.
constexpr const char* kAnimation = R"({
  "controllers": {"Runner": {
    "parameters": {"Jump": "trigger", "isDuck": "bool", "speed": "bool"},
    "defaultState": "Run",
    "states": {"Run": {"loop": true}, "Jump": {"length": 0.5}, "Duck": {}},
    "transitions": [
      {"from": "Run", "to": "Jump", "conditions": [{"param": "Jump"}]},
      {"from": "Jump", "to": "Run", "exitTime": 1}
    ]}},
  "clips": {"Fall": {"length": 1, "wrap": "clamp", "tracks": [
    {"path": ".", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 0, 80]]]}]}}
})";

class AnimationPaths : public animation_test::AnimationTest {
protected:
  void SetUp() override {
    writeContent("animation/a.json", kAnimation);
    writeContent("scenes/Park.json", R"({"objects": [
        {"name": "Player", "children": [{"name": "Model",
           "components": [{"type": "Animator", "controller": "Runner", "speed": 1.5}]}]},
        {"name": "Tree", "components": [{"type": "ClipPlayer", "clips": ["Fall"], "playAutomatically": false}]}
      ]})");
    // The content has to be written by now, because the engine starts on what the folder holds. It
    // opens an empty scene first, so the animator is looked up in engine_->scene() once Park has
    // been loaded.
    startEngine();
    engine_->loadScene("Park");
    animator = engine_->scene()->findPath("Player/Model")->getComponent<Animator>();
  }

  // Resolves the path anew on each call, so a result shows the present value and not one kept from
  // an earlier read.
  std::string get(const std::string& path) {
    std::string why;
    auto v = ValuePath::resolveValue(path, engine_->scene(), why);
    if (!v) return "error: " + why;
    return v->toText();
  }
  // Fails either because the path does not resolve or because the value refuses the text. "ok"
  // means only that the text was accepted: writing an unknown state name also gives "ok" and shows
  // up in the log instead.
  std::string set(const std::string& path, const std::string& text) {
    std::string why;
    auto v = ValuePath::resolveValue(path, engine_->scene(), why);
    if (!v) return "error: " + why;
    if (!v->fromText(text, why)) return "error: " + why;
    return "ok";
  }
  // A method that hands back no result leaves the optional empty, which reads as "ok".
  std::string call(const std::string& path, const std::string& arg = "") {
    std::string why;
    auto m = ValuePath::resolveMethod(path, engine_->scene(), why);
    if (!m) return "error: " + why;
    std::optional<std::string> result;
    if (!m->call(arg, result, why)) return "error: " + why;
    return result.value_or("ok");
  }

  Animator* animator = nullptr;
};

TEST_F(AnimationPaths, ContentNamesTheControllerAndItIsResolvedWhenTheAnimatorWakes) {
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->hasController());
  EXPECT_EQ(get("Player/Model:Animator.controller"), "Runner");
  EXPECT_EQ(get("Player/Model:Animator.speed"), "1.5");
  EXPECT_EQ(get("Tree:ClipPlayer.clips"), "[Fall]");
}

TEST_F(AnimationPaths, ParametersAreFieldsByName) {
  EXPECT_EQ(get("Player/Model:Animator.isDuck"), "False");
  EXPECT_EQ(set("Player/Model:Animator.isDuck", "True"), "ok");
  EXPECT_TRUE(animator->getBool("isDuck"));
  EXPECT_EQ(get("Player/Model:Animator.isDuck"), "True");
  EXPECT_EQ(set("Player/Model:Animator.Jump", "True"), "ok");  // sets the trigger
  // Transitions are taken during a frame, so the trigger needs one to act. Taking the transition
  // clears it, which is why it reads False while the jump has only begun.
  frames(1);
  EXPECT_EQ(get("Player/Model:Animator.state"), "Jump");
  EXPECT_EQ(get("Player/Model:Animator.Jump"), "False") << "consumed";
  EXPECT_EQ(set("Player/Model:Animator.isDuck", "maybe"), "error: expected True or False, got \"maybe\"");
}

TEST_F(AnimationPaths, UnknownParametersAndRegisteredFieldsComeBeforeParameters) {
  EXPECT_EQ(get("Player/Model:Animator.isFly"), "error: Animator has no field isFly");
  EXPECT_EQ(get("Player/Model:Animator.speed"), "1.5") << "the field, not the parameter of that name";
  EXPECT_EQ(set("Player/Model:Animator.speed", "2"), "ok");
  EXPECT_FLOAT_EQ(animator->speed, 2);
  // getBool looks among the parameters, so this shows that writing 2 went to the field and left
  // the parameter of the same name alone.
  EXPECT_FALSE(animator->getBool("speed"));
}

TEST_F(AnimationPaths, StateReadsTheCurrentStateAndWritingItPlaysOne) {
  EXPECT_EQ(get("Player/Model:Animator.state"), "Run");
  EXPECT_EQ(set("Player/Model:Animator.state", "Duck"), "ok");
  EXPECT_EQ(animator->currentStateName(), "Duck");
  EXPECT_EQ(set("Player/Model:Animator.state", "Swim"), "ok");  // reported in the log
  EXPECT_EQ(get("Player/Model:Animator.state"), "Duck");
  EXPECT_EQ(logCount("no state named \"Swim\""), 1);
  EXPECT_EQ(call("Player/Model:Animator.setTrigger", "Jump"), "ok");
  // No frame has run since the call, so the trigger is still waiting to be used.
  EXPECT_TRUE(animator->getBool("Jump"));
  EXPECT_EQ(call("Player/Model:Animator.rebind"), "ok");
  EXPECT_EQ(get("Player/Model:Animator.state"), "Run");
  EXPECT_EQ(get("Player/Model:Animator.isInTransition"), "False");
}

TEST_F(AnimationPaths, TheClipPlayerPlaysAndStopsByName) {
  EXPECT_EQ(get("Tree:ClipPlayer.isPlaying"), "False");
  EXPECT_EQ(call("Tree:ClipPlayer.play", "Fall"), "ok");
  EXPECT_EQ(get("Tree:ClipPlayer.isPlaying"), "True");
  // 30 frames are 0.5 s, half of the one-second turn from 0 to 80 degrees, hence the 40 below.
  frames(30);
  EXPECT_EQ(call("Tree:ClipPlayer.stop"), "ok");
  EXPECT_EQ(get("Tree:ClipPlayer.isPlaying"), "False");
  EXPECT_EQ(get("Tree:Transform.localEulerAngles"), "(0, 0, 40)") << "stopped where it was";
  // Rewinding poses the object at once: the next line reads the first key with no frame in
  // between.
  EXPECT_EQ(call("Tree:ClipPlayer.rewind", "Fall"), "ok");
  EXPECT_EQ(get("Tree:Transform.localEulerAngles"), "(0, 0, 0)");
  EXPECT_EQ(set("Tree:ClipPlayer.isPlaying", "True"), "error: the field isPlaying cannot be set");
}

// The registry's hook on its own, with a class made for it: a bag of named
// numbers, each reachable as a field.
struct Bag {
  // The name "fixed" exists twice, here as 7 and in the values as 99, so the text read back tells
  // which of the two answered.
  int fixed = 7;
  std::vector<std::pair<std::string, int>> values{{"apples", 3}, {"fixed", 99}};
  // Keeps the descriptions the hook hands out alive, since callers receive pointers into this
  // vector.
  std::vector<engine::FieldInfo> fields;
  // Counts the calls of the hook, including those that find nothing.
  int asked = 0;
};

TEST(DynamicFields, AreAskedAfterTheRegisteredOnesAndOnlyWithAnOwner) {
  auto builder = engine::TypeRegistry::global().add<Bag>("AnimationTestBag");
  builder.field("fixed", &Bag::fixed);
  // The hook captures nothing and reaches the bag through owner alone. On a hit it may point owner
  // at something else, and the field is then read from there.
  builder.info().dynamicField = [](std::string_view name, void*& owner) -> const engine::FieldInfo* {
    Bag& bag = *static_cast<Bag*>(owner);
    ++bag.asked;
    for (size_t i = 0; i < bag.values.size(); ++i) {
      if (bag.values[i].first != name) continue;
      engine::FieldInfo& f = bag.fields.emplace_back();
      f.name = bag.values[i].first;
      f.type = &engine::typeDescOf<int>();
      // Returns its argument unchanged, because owner already points at the number when the field
      // is read.
      f.address = [](void* o) -> void* { return o; };
      owner = &bag.values[i].second;  // the field reads the number itself
      return &f;
    }
    return nullptr;
  };
  Bag bag;
  // With room reserved, adding a field does not move the earlier ones, so pointers already
  // returned stay valid up to four fields.
  bag.fields.reserve(4);
  const engine::TypeInfo& info = builder.info();

  void* owner = &bag;
  const engine::FieldInfo* apples = info.field("apples", owner);
  ASSERT_NE(apples, nullptr);
  EXPECT_EQ(apples->toText(owner), "3");
  EXPECT_EQ(owner, &bag.values[0].second);

  // The lookup of "apples" moved owner to an int. It must point at the bag again, or the hook
  // would treat that int as a Bag.
  owner = &bag;
  const engine::FieldInfo* fixed = info.field("fixed", owner);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->toText(owner), "7") << "the registered field wins";
  EXPECT_EQ(bag.asked, 1);

  owner = &bag;
  EXPECT_EQ(info.field("pears", owner), nullptr);
  EXPECT_EQ(owner, &bag) << "a miss leaves the owner as it was";
  EXPECT_EQ(info.field("apples"), nullptr) << "without an owner there is nothing to ask";
  // Only "apples" and "pears" reached the hook.
  EXPECT_EQ(bag.asked, 2);
}

}  // namespace
