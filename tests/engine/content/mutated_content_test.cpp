// Robustness: a few hundred damaged versions of a valid content folder, made
// from a fixed seed, each either loads or stops with a ContentError, never
// with a crash, another exception or a sanitizer report.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content_fixture.h"
#include "engine/content/content_error.h"
#include "engine/core/layers.h"
#include "test_components.h"

namespace content_test {
namespace {

using nlohmann::json;

constexpr const char* kLayers = R"({"layers": {"8": "Ground", "9": "Obstacles"}})";

// Row holds two copies of Coin and refers into one of them, so damage in Coin can break Row:
// renaming Sparkle takes away the object that Right/Sparkle names.
constexpr const char* kTemplates = R"({"templates": {
  "Coin": {"layer": "Ground", "components": [{"type": "Probe", "gauge": ".", "target": "Sparkle"},
                                             {"type": "Gauge", "amount": 1, "target": "Sparkle"}],
           "children": [{"name": "Sparkle", "position": [0, 1, 0]}]},
  "Row": {"components": [{"type": "Gauge", "partner": "Left", "target": "Right/Sparkle", "prefab": "Coin"}],
          "children": [{"template": "Coin", "name": "Left"}, {"template": "Coin", "name": "Right", "active": false}]}
}})";

constexpr const char* kScene = R"({"objects": [
  {"name": "World", "tag": "Respawn", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1],
   "components": [{"type": "Gauge", "flag": true, "amount": -4, "speed": 2.5, "label": "x", "offset": [0, 1, 0],
                   "lane": "Right", "mask": "Ground, Obstacles", "steps": [1, 2], "slots": [1, 2, 3],
                   "spawn": {"count": 2, "delay": 0.5, "offset": [1, 0, 0], "anchor": "World/Track"},
                   "partner": "Other", "target": "World/Track/Row", "prefab": "Row"},
                  {"type": "Holder", "spawn": {"count": 3}}],
   "children": [{"name": "Track", "children": [{"template": "Row", "name": "Row", "position": [0, 0, 5]}]}]},
  {"name": "Other", "active": false,
   "components": [{"type": "Gauge", "enabled": false}, {"type": "Probe", "gauge": "World"}]}
]})";

// Values a damaged file may hold instead of the right one.
const std::vector<json> kReplacements = {
    nullptr,
    true,
    false,
    0,
    -1,
    31,
    32,
    4294967304ULL,
    1.5,
    1e39,
    -1e300,
    "",
    ".",
    "/",
    "World",
    "World/Track",
    "Other",
    "Coin",
    "Row",
    "Ground",
    "Gauge",
    "Probe",
    "Holder",
    "Left",
    "Sparkle",
    json::array(),
    json::array({1, 2, 3}),
    json::array({1, 2}),
    json::object(),
    json::object({{"template", "Row"}}),
    json::object({{"template", "Coin"}, {"name", "Row"}}),
    json::object({{"name", "X"}, {"children", json::array({json::object({{"template", "Row"}})})}})};

// Some pieces keep the JSON valid and change its meaning. The "template" piece, put just after the
// opening brace of Coin's Sparkle child, makes Coin contain Row, which contains Coin again.
const std::vector<std::string> kTokens = {"{",
                                          "}",
                                          "[",
                                          "]",
                                          ",",
                                          ":",
                                          "\"",
                                          "null",
                                          "-",
                                          "1e39",
                                          "\\u0000",
                                          "\"template\": \"Row\", ",
                                          "\"target\": \".\", ",
                                          "\xff",
                                          "0"};

// Every place in a document, as JSON pointers.
void collectPlaces(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  // The place itself goes in before its children, so the list is never empty: {"a": [5]} gives the
  // root, /a and /a/0.
  out.push_back(at);
  if (j.is_object())
    for (const auto& [key, value] : j.items()) collectPlaces(value, at / key, out);
  else if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) collectPlaces(j[i], at / i, out);
}

// Replaces, removes or renames one value somewhere in the document.
std::string mutateTree(const std::string& text, std::mt19937& random) {
  json doc = json::parse(text);
  std::vector<json::json_pointer> places;
  collectPlaces(doc, json::json_pointer(), places);
  // Plain remainders of the generator's output, unlike the standard distributions, give the same
  // choices with any standard library, so a failing round can be repeated.
  const json::json_pointer at = places[random() % places.size()];
  const unsigned how = random() % 4;
  // The root has no parent to be removed from, so it is replaced whatever was drawn. Elsewhere 0
  // and 1 replace, 2 removes and 3 renames.
  if (at.empty() || how < 2) {
    doc[at] = kReplacements[random() % kReplacements.size()];
  } else {
    json& parent = doc[at.parent_pointer()];
    const std::string& key = at.back();
    if (parent.is_object()) {
      // Copied out first, because erase destroys the value that a renamed key still needs.
      json value = parent[key];
      parent.erase(key);
      if (how == 3) parent[key + "x"] = std::move(value);  // a misspelt key
    } else {
      // An array element has no key to rename, so 2 and 3 both remove it and later elements move
      // down by one.
      parent.erase(std::stoul(key));
    }
  }
  // The result is still well-formed JSON, so this damage gets past the syntax check to the
  // loader's own checks.
  return doc.dump();
}

// Damages the bytes themselves: a changed, lost, doubled or inserted piece.
std::string mutateBytes(std::string text, std::mt19937& random) {
  // The text must not be empty, or the remainder divides by zero. A piece that would run past the
  // end is cut short by erase and substr.
  const size_t at = random() % text.size();
  const size_t length = 1 + random() % 8;
  switch (random() % 4) {
    // The literal has 14 characters, so a draw of 14 picks its closing null and puts a zero byte
    // into the text.
    case 0: text[at] = "{}[],:\"0-.e \\x"[random() % 15]; break;
    case 1: text.erase(at, length); break;
    case 2: text.insert(at, text.substr(at, length)); break;
    default: text.insert(at, kTokens[random() % kTokens.size()]); break;
  }
  return text;
}

// rfind from position 0 is a starts-with test. An empty place fails it, so an error that cannot
// say where the fault lies fails the round.
bool isPlace(const std::string& place) { return place.rfind("/", 0) == 0 || place.rfind("line ", 0) == 0; }

class MutatedContent : public ContentTest {
protected:
  // Loads the folder, builds the scene and makes a copy of every template.
  void loadEverything() {
    // The fixture's constructor runs once for all the rounds, so layer names and log entries left
    // by the last round are cleared here.
    engine::Layers::reset();
    Probe::log().clear();
    load();
    build("Main");
    // Copying the templates into a scene of their own also exercises those that a damaged scene
    // file no longer mentions.
    engine::Scene& scene = emptyScene();
    for (const std::string& name : library_->templateNames()) scene.instantiate(templateNamed(name));
  }
};

TEST_F(MutatedContent, LoadsOrStopsWithAContentError) {
  write("layers.json", kLayers);
  write("templates/pickups.json", kTemplates);
  write("scenes/Main.json", kScene);
  // Without this check, content that was broken from the start would make later refusals
  // meaningless.
  ASSERT_NO_THROW(loadEverything()) << "the undamaged content must load";

  std::mt19937 random(20250611);
  int loaded = 0;
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    // About a third of the rounds damage the templates and the rest the scene. Odd rounds damage
    // bytes and even ones the tree, 200 of each.
    const bool inTemplates = random() % 3 == 0;
    const std::string original = inTemplates ? kTemplates : kScene;
    const std::string damaged = round % 2 ? mutateBytes(original, random) : mutateTree(original, random);
    // Both files are written anew, so damage from an earlier round does not linger in the other
    // one.
    write("templates/pickups.json", inTemplates ? damaged : kTemplates);
    write("scenes/Main.json", inTemplates ? kScene : damaged);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + damaged);
    try {
      loadEverything();
      ++loaded;
    } catch (const engine::ContentError& e) {
      ++refused;
      EXPECT_TRUE(isPlace(e.place())) << e.what();
      EXPECT_FALSE(e.expected().empty()) << e.what();
    } catch (const std::exception& e) {
      // Records the failure and goes on, so one run can report several bad rounds.
      ADD_FAILURE() << "not a ContentError: " << e.what();
    }
  }
  // Both outcomes must occur, or the damage is not reaching the loader.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace content_test
