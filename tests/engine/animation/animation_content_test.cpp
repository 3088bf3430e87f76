/*
 * Loads animation JSON from disk and checks what the library holds afterwards and how it reports
 * faults. Small string builders make documents that are right but for one place, and a table pairs
 * each with the place and the message expected of the ContentError. Those tests call loadFolder on
 * temporary folders of their own; the others write files under animation/, start an engine and
 * look into its library.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "animation_test_support.h"
#include "engine/animation/animation_library.h"
#include "engine/content/content_error.h"

namespace {

namespace fs = std::filesystem;
using engine::AnimationLibrary;
using engine::ContentError;

class AnimationContent : public animation_test::AnimationTest {};

// A controller that is right, to be broken one place at a time.
std::string controller(const std::string& states, const std::string& transitions = "[]",
                       const std::string& parameters = R"({"Jump": "trigger", "Duck": "bool"})") {
  // The default state is fixed as Run, so states without a Run, such as {"Walk": {}}, put the
  // fault at defaultState.
  return R"({"controllers": {"C": {"parameters": )" + parameters + R"(, "defaultState": "Run", "states": )" + states +
         R"(, "transitions": )" + transitions + "}}}";
}
// Two valid states for the transition cases. The state Jump shares its name with the trigger Jump
// above without a clash, since states and parameters are looked up separately.
const std::string kStates = R"({"Run": {"length": 1, "loop": true}, "Jump": {"length": 0.5}})";
// Wraps a single transition in an array, so the faults inside it lie under
// /controllers/C/transitions/0.
std::string transition(const std::string& body) { return controller(kStates, "[" + body + "]"); }
// The extra text follows the length directly and so has to begin with a comma. The clip's length
// is 1, which is why a key at 1.5 is out of range.
std::string clip(const std::string& tracks, const std::string& extra = "") {
  return R"({"clips": {"K": {"length": 1)" + extra + R"(, "tracks": )" + tracks + "}}}";
}
// Gives a whole array with one track for the child A, ready to pass to clip(), so its faults lie
// under /clips/K/tracks/0.
std::string track(const std::string& keys, const std::string& property = "localPosition") {
  return R"([{"path": "A", "property": ")" + property + R"(", "keys": )" + keys + "}]";
}

TEST_F(AnimationContent, EveryFaultNamesTheFileThePlaceAndWhatWasExpected) {
  // One broken document and the fault it has to raise. Each document breaks one rule, so that
  // there is no doubt which fault should be reported.
  struct Case {
    std::string text;
    // Keys and array indexes joined by slashes, with "/" for the document itself. A slash inside a
    // key is written ~1, so the clip Tree/Fall is at /clips/Tree~1Fall. Text that isn't JSON has a
    // line and column instead.
    std::string place;
    std::string expected;  // a part of the message
  };
  // The first text is 11 characters long, so the parser runs out at column 12. Any stands for
  // every state in a transition's from, so it can neither name a state nor be a target. A
  // transition needs an exit time or a condition, or it would fire every frame; an exit time of
  // null counts as none. Key times have to rise strictly within the clip, so a second key at 0.5
  // is a fault. In keys/1/0 the 1 is the second key and the 0 its time; keys/0/1/1 is the y of the
  // first key.
  const Case cases[] = {
      {R"({"clips": {)", "line 1, column 12", "not valid JSON"},
      {"[]", "/", "expected an object with \"controllers\""},
      {R"({"clip": {}})", "/clip", "an unknown key"},
      {R"({"controllers": []})", "/controllers", "an object of controllers"},
      {controller(R"({"Run": {"length": -1}})"), "/controllers/C/states/Run/length", "above 0"},
      {controller(R"({"Run": {"length": "long"}})"), "/controllers/C/states/Run/length", "found a string"},
      {controller(R"({"Run": {"lenght": 1}})"), "/controllers/C/states/Run/lenght", "an unknown key"},
      {controller(R"({"Run": {"loop": 1}})"), "/controllers/C/states/Run/loop", "true or false"},
      {controller(R"({"Run": {"clip": ""}})"), "/controllers/C/states/Run/clip", "the name of a clip"},
      {controller(R"({"Run": {}, "Any": {}})"), "/controllers/C/states/Any", "every state"},
      {controller("{}"), "/controllers/C/states", "at least one state"},
      {controller(R"({"Walk": {}})"), "/controllers/C/defaultState", "no state named \"Run\""},
      {controller(kStates, "[]", R"({"Speed": "float"})"), "/controllers/C/parameters/Speed",
       "\"bool\" or \"trigger\""},
      {R"({"controllers": {"C": {"states": {"Run": {}}}}})", "/controllers/C", "expected \"defaultState\""},
      {transition(R"({"from": "Run", "to": "Fly", "exitTime": 1})"), "/controllers/C/transitions/0/to",
       "no state named \"Fly\""},
      {transition(R"({"from": "Walk", "to": "Run", "exitTime": 1})"), "/controllers/C/transitions/0/from",
       "no state named \"Walk\""},
      {transition(R"({"to": "Run", "exitTime": 1})"), "/controllers/C/transitions/0", "expected \"from\""},
      {transition(R"({"from": "Run", "to": "Any", "exitTime": 1})"), "/controllers/C/transitions/0/to",
       "no state named \"Any\""},
      {transition(R"({"from": "Run", "to": "Jump"})"), "/controllers/C/transitions/0", "fires every frame"},
      {transition(R"({"from": "Run", "to": "Jump", "exitTime": null})"), "/controllers/C/transitions/0",
       "fires every frame"},
      {transition(R"({"from": "Run", "to": "Jump", "exitTime": -0.5})"), "/controllers/C/transitions/0/exitTime",
       "0 or more"},
      {transition(R"({"from": "Run", "to": "Jump", "exitTime": 1, "duration": -1})"),
       "/controllers/C/transitions/0/duration", "0 or more"},
      {transition(R"({"from": "Run", "to": "Jump", "conditions": [{"param": "Fly"}]})"),
       "/controllers/C/transitions/0/conditions/0/param", "no parameter named \"Fly\""},
      {transition(R"({"from": "Run", "to": "Jump", "conditions": [{"param": "Jump", "value": true}]})"),
       "/controllers/C/transitions/0/conditions/0/value", "takes no value"},
      {transition(R"({"from": "Run", "to": "Jump", "conditions": [{"param": "Duck", "value": "no"}]})"),
       "/controllers/C/transitions/0/conditions/0/value", "true or false"},
      {transition(R"({"from": "Run", "to": "Jump", "conditions": [{"param": "Duck", "is": true}]})"),
       "/controllers/C/transitions/0/conditions/0/is", "an unknown key"},
      {transition(R"({"from": "Run", "to": "Jump", "conditions": {"param": "Duck"}})"),
       "/controllers/C/transitions/0/conditions", "an array of conditions"},
      {R"({"clips": {"K": {"tracks": []}}})", "/clips/K", "expected \"length\""},
      {clip("[]", R"(, "wrap": "bounce")"), "/clips/K/wrap", "\"once\", \"loop\", \"pingpong\" or \"clamp\""},
      {clip("{}"), "/clips/K/tracks", "an array of tracks"},
      {clip(track(R"([[0, [0, 0, 0]]])", "position")), "/clips/K/tracks/0/property", "\"localPosition\""},
      {clip(track("[]")), "/clips/K/tracks/0/keys", "at least one key"},
      {clip(track(R"([[0, [0, 0, 0]], [1.5, [1, 1, 1]]])")), "/clips/K/tracks/0/keys/1/0",
       "from 0 to the clip's length (1)"},
      {clip(track(R"([[0.5, [0, 0, 0]], [0.5, [1, 1, 1]]])")), "/clips/K/tracks/0/keys/1/0",
       "after the previous key's"},
      {clip(track(R"([[0, [0, 0]]])")), "/clips/K/tracks/0/keys/0/1", "[x, y, z]"},
      {clip(track(R"([[0, [0, "up", 0]]])")), "/clips/K/tracks/0/keys/0/1/1", "a number"},
      {clip(track(R"([[0, [0, 0, 0], 1]])")), "/clips/K/tracks/0/keys/0", "[time, [x, y, z]]"},
      {clip(R"([{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]]]}])"), "/clips/K/tracks/0/path",
       "a child path"},
      {clip(R"([{"path": "A//B", "property": "localScale", "keys": [[0, [1, 1, 1]]]}])"), "/clips/K/tracks/0/path",
       "a child path"},
      {clip(R"([{"path": "A", "property": "localScale", "keys": [[0, [1, 1, 1]]]},
                {"path": "A", "property": "localScale", "keys": [[0, [2, 2, 2]]]}])"),
       "/clips/K/tracks/1", "already drives"},
      {R"({"clips": {"Tree/Fall": {"length": 0, "tracks": []}}})", "/clips/Tree~1Fall/length", "above 0"},
      {controller(R"({"Run": {"clip": "Nowhere"}})"), "/controllers/C/states/Run/clip", "no clip named \"Nowhere\""},
  };
  for (const Case& c : cases) {
    // The whole table runs in one test, so a failure has to say which document it belongs to.
    SCOPED_TRACE(c.text);
    // loadFolder takes in the folder as a whole, so a bad file of an earlier case would be
    // reported in place of this one.
    const fs::path dir = animation_test::makeTempDir();
    const fs::path file = dir / "bad.json";
    std::ofstream(file) << c.text;
    // A new library too, so that names read in one case can't count as already used in the next.
    AnimationLibrary library;
    try {
      library.loadFolder(dir);
      // Reached when the load went through, so a broken document that is accepted fails its case.
      ADD_FAILURE() << "no ContentError";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_EQ(e.place(), c.place);
      // A part of the message is enough, which leaves its wording free to change around that part.
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
    // Stands after the catch, so the folder goes whether the load threw a ContentError or not.
    fs::remove_all(dir);
  }
}

TEST_F(AnimationContent, ANameDefinedInTwoFilesIsAFaultOfTheSecond) {
  const std::string clipK = R"({"clips": {"K": {"length": 1, "tracks": []}}})";
  const std::string controllerC = R"({"controllers": {"C": {"defaultState": "S", "states": {"S": {}}}}})";
  // Both files get the same valid text, once with a clip and once with a controller, so the
  // repeated name is the one fault there is.
  for (const std::string& text : {clipK, controllerC}) {
    SCOPED_TRACE(text);
    const fs::path dir = animation_test::makeTempDir();
    std::ofstream(dir / "a.json") << text;
    std::ofstream(dir / "b.json") << text;
    AnimationLibrary library;
    try {
      library.loadFolder(dir);
      ADD_FAILURE() << "no ContentError";
    } catch (const ContentError& e) {
      // The standard library lists a folder in no fixed order, so blaming b.json depends on the
      // library reading files in order of name. The message then points back to a.json, where the
      // name was first used.
      EXPECT_EQ(e.file(), (dir / "b.json").string());
      EXPECT_NE(e.expected().find("already used in " + (dir / "a.json").string()), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
  }
}

TEST_F(AnimationContent, AFaultStopsTheEngineAtStart) {
  // The file goes under animation/, the folder the engine's library reads; the ContentError then
  // passes through startEngine to the caller.
  writeContent("animation/bad.json", R"({"clips": {"K": {"length": -1, "tracks": []}}})");
  EXPECT_THROW(startEngine(), ContentError);
}

TEST_F(AnimationContent, NoAnimationFolderIsAnEmptyLibrary) {
  startEngine();
  EXPECT_TRUE(library_->controllerNames().empty());
  EXPECT_TRUE(library_->clipNames().empty());
  // The library the engine owns is also the one the static lookup finds.
  EXPECT_EQ(AnimationLibrary::current(), library_);
}

TEST_F(AnimationContent, FilesInSubfoldersAreReadAndStatesMayPlayClipsOfOtherFiles) {
  writeContent("animation/clips/flap.json",
               R"({"clips": {"Flap": {"length": 0.4, "wrap": "loop", "tracks": [
                   {"path": "Wing", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [0.4, [0, 0, 360]]]}]}}})");
  writeContent("animation/bird.json", R"({"controllers": {"Bird": {
      "defaultState": "Fly",
      "states": {"Fly": {"loop": true, "clip": "Flap"}, "Glide": {"length": 2}, "Perch": {}}}}})");
  // Its text isn't JSON, so reading it would raise a fault; the start going through shows that it
  // was passed over.
  writeContent("animation/notes.txt", "not read");
  startEngine();
  const engine::AnimatorController* bird = library_->findController("Bird");
  // Stops the test here, as the lines below go through the pointer.
  ASSERT_NE(bird, nullptr);
  ASSERT_EQ(bird->states.size(), 3u);
  // findState gives an index into states. It's dereferenced without a check because the content
  // above defines the name; a misspelt name here would be undefined behaviour, not a failed check.
  const engine::AnimatorState& fly = bird->states[*bird->findState("Fly")];
  // Compared by address: the state refers to the library's own clip and doesn't hold a copy.
  EXPECT_EQ(fly.clip, library_->findClip("Flap"));
  EXPECT_DOUBLE_EQ(fly.length, 0.4) << "a state without a length takes its clip's";
  EXPECT_TRUE(fly.loop);
  EXPECT_DOUBLE_EQ(bird->states[*bird->findState("Glide")].length, 2);
  EXPECT_DOUBLE_EQ(bird->states[*bird->findState("Perch")].length, 1) << "no clip, no length: one second";
  EXPECT_FALSE(bird->states[*bird->findState("Perch")].loop);
  EXPECT_EQ(library_->findClip("Flap")->wrap, engine::WrapMode::Loop);
}

TEST_F(AnimationContent, TransitionsKeepTheirOrderWithAnyStateOnesTriedFirst) {
  writeContent("animation/c.json", R"({"controllers": {"C": {
      "parameters": {"Go": "trigger", "Stop": "bool"},
      "defaultState": "A",
      "states": {"A": {}, "B": {}},
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"param": "Go"}], "duration": 0.25},
        {"from": "Any", "to": "A", "conditions": [{"param": "Stop"}]},
        {"from": "B", "to": "A", "exitTime": 0.9, "conditions": [{"param": "Stop", "value": false}]}
      ]}}})");
  startEngine();
  const engine::AnimatorController& c = *library_->findController("C");
  ASSERT_EQ(c.transitions.size(), 3u);
  // The transitions stay in one list in file order, and the lookups hold indexes into it. The one
  // from Any is entry 1 and appears in neither state's list, which leaves 0 for A and 2 for B.
  EXPECT_EQ(c.anyStateTransitions, std::vector<size_t>{1});
  EXPECT_EQ(c.transitionsFrom[*c.findState("A")], std::vector<size_t>{0});
  EXPECT_EQ(c.transitionsFrom[*c.findState("B")], std::vector<size_t>{2});
  EXPECT_DOUBLE_EQ(c.transitions[0].duration, 0.25);
  // An exit time left out is empty, not 0, because 0 is a valid exit time of its own.
  EXPECT_FALSE(c.transitions[0].exitTime.has_value());
  // The fallback of -1 can't come from a file, where exit times are 0 or more, so a lost value
  // fails the check.
  EXPECT_DOUBLE_EQ(c.transitions[2].exitTime.value_or(-1), 0.9);
  ASSERT_EQ(c.transitions[2].conditions.size(), 1u);
  // A condition on a bool may ask for false, and the false written in the file has to be kept.
  EXPECT_FALSE(c.transitions[2].conditions[0].value);
}

}  // namespace
