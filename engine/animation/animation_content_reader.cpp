/*
 * Turns one animation JSON file into controllers and clips, and stops at the first mistake in its
 * layout with a ContentError naming the file and the place as a JSON pointer. A FileReader walks
 * the tree from the root down, and each step hands its children a longer place string. Within a
 * controller the order matters: parameters and states come first, since the default state and the
 * transitions look them up by name and keep their indices. The clips that states play are not
 * looked up here but handed over as a list of uses, for the caller to link once the clips of all
 * files are known.
 */
#include "engine/animation/internal/animation_content_reader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/content/json_reading.h"

namespace engine {

namespace {

using nlohmann::json;
using ClipUse = AnimationContentReader::ClipUse;
using FileContent = AnimationContentReader::FileContent;

// "/controllers" + "Player" -> "/controllers/Player", with the two characters
// a JSON pointer reserves escaped, so the place can be looked up as written.
std::string pointer(const std::string& base, std::string_view key) { return base + ContentError::step(key); }

// An index is digits alone, so nothing needs escaping: "/clips/Run/tracks" and 2 give
// "/clips/Run/tracks/2".
std::string pointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

// Serves a single file: read() moves the gathered content out at the end, so a new reader is made
// for each one.
class FileReader {
public:
  explicit FileReader(std::string file) { content_.file = std::move(file); }

  FileContent read(const json& root) {
    if (!root.is_object()) fail("", "expected an object with \"controllers\" and/or \"clips\"");
    onlyKeys(root, "", {"controllers", "clips"});
    // Both sections may be left out; an empty object is accepted and gives empty content.
    if (auto c = root.find("controllers"); c != root.end()) {
      object(*c, "/controllers", "an object of controllers by name");
      for (const auto& [name, node] : c->items()) readController(name, node, pointer("/controllers", name));
    }
    if (auto c = root.find("clips"); c != root.end()) {
      object(*c, "/clips", "an object of clips by name");
      for (const auto& [name, node] : c->items()) readClip(name, node, pointer("/clips", name));
    }
    // The move has to be written out: content_ is a member, not a local, and the unique_ptrs
    // inside it cannot be copied.
    return std::move(content_);
  }

private:
  // Being noreturn lets functions with a result, such as stateIndex and wrapMode, end in fail()
  // without a return after it. The root's own place is the empty string, which is shown as "/".
  [[noreturn]] void fail(const std::string& place, const std::string& expected) const {
    throw ContentError(content_.file, place.empty() ? "/" : place, expected);
  }

  void object(const json& v, const std::string& place, const char* what) const {
    if (!v.is_object()) fail(place, std::string("expected ") + what + ", found " + JsonReading::describe(v));
  }

  // A misspelt key would otherwise be ignored and its value silently default.
  void onlyKeys(const json& v, const std::string& place, std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : v.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        std::string known;
        for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        // The place ends in the unknown key itself: "lenght" in the state Run is reported at
        // ".../states/Run/lenght", together with the keys that are known there.
        fail(pointer(place, key), "an unknown key (expected one of " + known + ")");
      }
  }

  // JSON permits "" as a key, so names taken from keys need this check of their own.
  void name(const std::string& n, const std::string& place, const char* what) const {
    if (n.empty()) fail(place, std::string("expected a non-empty ") + what + " name");
  }

  std::string text(const json& v, const std::string& place, const char* what) const {
    if (!v.is_string() || v.get<std::string>().empty())
      fail(place, std::string("expected ") + what + ", found " + JsonReading::describe(v));
    return v.get<std::string>();
  }

  // Checks only that the value is a finite number, whole or fractional. Limits such as "above 0"
  // stay with the caller, even when `what` mentions them in the message.
  double number(const json& v, const std::string& place, const char* what) const {
    if (!v.is_number() || !std::isfinite(v.get<double>()))
      fail(place, std::string("expected ") + what + ", found " + JsonReading::describe(v));
    return v.get<double>();
  }

  bool flag(const json& v, const std::string& place) const {
    if (!v.is_boolean()) fail(place, std::string("expected true or false, found ") + JsonReading::describe(v));
    return v.get<bool>();
  }

  // Reads the parts in the order they depend on each other, whatever their order in the file. The
  // controller lives on the heap from the start, so its address stays the same when the pointer
  // moves into content_; the clip uses noted by readStates hold that address.
  void readController(const std::string& controllerName, const json& node, const std::string& place) {
    name(controllerName, place, "controller");
    object(node, place, "a controller object");
    onlyKeys(node, place, {"parameters", "defaultState", "states", "transitions"});
    auto c = std::make_unique<AnimatorController>();
    c->name = controllerName;
    if (auto p = node.find("parameters"); p != node.end()) readParameters(*c, *p, place + "/parameters");
    auto states = node.find("states");
    if (states == node.end()) fail(place, "expected \"states\": {NAME: {\"length\": ..., \"loop\": ...}, ...}");
    readStates(*c, *states, place + "/states");
    auto def = node.find("defaultState");
    if (def == node.end()) fail(place, "expected \"defaultState\": the name of the state the animator starts in");
    c->defaultState = stateIndex(*c, *def, place + "/defaultState", false);
    if (auto t = node.find("transitions"); t != node.end()) readTransitions(*c, *t, place + "/transitions");
    // Comes after the last transition is added, so that the index can cover them all.
    c->indexTransitions();
    content_.controllers.push_back({std::move(c), place});
  }

  // The position in c.parameters is what conditions refer to later. A controller may have no
  // parameters, but then a condition in it cannot name one and fails.
  void readParameters(AnimatorController& c, const json& node, const std::string& place) const {
    object(node, place, "an object of parameter names and kinds (\"bool\" or \"trigger\")");
    for (const auto& [paramName, kind] : node.items()) {
      const std::string at = pointer(place, paramName);
      name(paramName, at, "parameter");
      // A kind that is not a string becomes "" here and so fails the next test with the same
      // message as a wrong word.
      const std::string k = kind.is_string() ? kind.get<std::string>() : "";
      if (k != "bool" && k != "trigger") fail(at, "expected \"bool\" or \"trigger\"");
      c.parameters.push_back({paramName, k == "bool" ? ParameterKind::Bool : ParameterKind::Trigger});
    }
  }

  void readStates(AnimatorController& c, const json& node, const std::string& place) {
    object(node, place, "an object of states by name");
    if (node.empty()) fail(place, "expected at least one state");
    // nlohmann::json keeps object keys sorted, so states are numbered by name and not by their
    // order in the file: "Run" followed by "Jump" gives Jump index 0 and Run index 1.
    for (const auto& [stateName, s] : node.items()) {
      const std::string at = pointer(place, stateName);
      name(stateName, at, "state");
      if (stateName == "Any") fail(at, "\"Any\" names every state in a transition's \"from\"; choose another name");
      object(s, at, "a state object {\"length\": seconds, \"loop\": true|false, \"clip\": NAME}");
      onlyKeys(s, at, {"length", "loop", "clip"});
      AnimatorState state;
      state.name = stateName;
      const auto length = s.find("length");
      if (length != s.end()) {
        state.length = number(*length, at + "/length", "a length in seconds above 0");
        if (state.length <= 0) fail(at + "/length", "expected a length in seconds above 0");
      }
      if (auto loop = s.find("loop"); loop != s.end()) state.loop = flag(*loop, at + "/loop");
      // Noted before the push below, while states.size() is still the index this state is about to
      // get. An index is kept because a pointer into the vector would dangle when it grows. The
      // flag records whether a length was written: {"clip": "JumpClip"} gives false, and the
      // library then takes the clip's length.
      if (auto clip = s.find("clip"); clip != s.end())
        content_.clipUses.push_back(
            {&c, c.states.size(), text(*clip, at + "/clip", "the name of a clip"), length != s.end(), at + "/clip"});
      c.states.push_back(std::move(state));
    }
  }

  // Finds a state's position by name. `allowAny` changes only the wording of the error: the caller
  // deals with "Any" beforehand, and here it matches nothing, since readStates refuses it as a
  // name.
  size_t stateIndex(const AnimatorController& c, const json& v, const std::string& place, bool allowAny) const {
    const std::string n = text(v, place, allowAny ? "a state name or \"Any\"" : "a state name");
    if (auto i = c.findState(n)) return *i;
    fail(place, "no state named \"" + n + "\" in this controller");
  }

  void readTransitions(AnimatorController& c, const json& node, const std::string& place) const {
    if (!node.is_array())
      fail(place, std::string("expected an array of transitions, found ") + JsonReading::describe(node));
    // An array keeps the order of the file, so the transitions are stored in the order they were
    // written.
    for (size_t i = 0; i < node.size(); ++i) {
      const json& t = node[i];
      const std::string at = pointer(place, i);
      object(t, at, "a transition {\"from\", \"to\", \"conditions\", \"exitTime\", \"duration\"}");
      onlyKeys(t, at, {"from", "to", "conditions", "exitTime", "duration"});
      AnimatorTransition tr;
      auto from = t.find("from");
      if (from == t.end()) fail(at, "expected \"from\": a state name or \"Any\"");
      // "Any" leaves tr.from at its default. The type is tested first because get<std::string>()
      // throws its own exception on another type; such a value goes on to stateIndex, which
      // reports it with its place.
      if (!(from->is_string() && from->get<std::string>() == "Any")) tr.from = stateIndex(c, *from, at + "/from", true);
      auto to = t.find("to");
      if (to == t.end()) fail(at, "expected \"to\": a state name");
      tr.to = stateIndex(c, *to, at + "/to", false);
      if (auto cond = t.find("conditions"); cond != t.end()) readConditions(c, tr, *cond, at + "/conditions");
      // null counts as left out, so tr.exitTime stays empty. Values above 1 are accepted.
      if (auto e = t.find("exitTime"); e != t.end() && !e->is_null()) {
        tr.exitTime = number(*e, at + "/exitTime", "null or a normalized time of 0 or more");
        if (*tr.exitTime < 0) fail(at + "/exitTime", "expected null or a normalized time of 0 or more");
      }
      if (auto d = t.find("duration"); d != t.end()) {
        tr.duration = number(*d, at + "/duration", "a duration in seconds of 0 or more");
        if (tr.duration < 0) fail(at + "/duration", "expected a duration in seconds of 0 or more");
      }
      // Asks whether an exit time is present, not what it is: an exitTime of 0 is enough without
      // conditions. An empty "conditions" array counts as having none.
      if (tr.conditions.empty() && !tr.exitTime)
        fail(at, "expected conditions or an exitTime: without either the transition fires every frame");
      c.transitions.push_back(std::move(tr));
    }
  }

  // Turns each named parameter into its index, so the parameters must already be read.
  void readConditions(const AnimatorController& c, AnimatorTransition& tr, const json& node,
                      const std::string& place) const {
    if (!node.is_array())
      fail(place, std::string("expected an array of conditions, found ") + JsonReading::describe(node));
    for (size_t i = 0; i < node.size(); ++i) {
      const json& cond = node[i];
      const std::string at = pointer(place, i);
      object(cond, at, "a condition {\"param\": NAME} or {\"param\": NAME, \"value\": true|false}");
      onlyKeys(cond, at, {"param", "value"});
      auto param = cond.find("param");
      if (param == cond.end()) fail(at, "expected \"param\": the name of a parameter");
      const std::string p = text(*param, at + "/param", "the name of a parameter");
      const auto index = c.findParameter(p);
      if (!index) fail(at + "/param", "no parameter named \"" + p + "\" in this controller");
      // Without a "value" the condition expects true: {"param": "isDuck"} holds while isDuck is
      // true.
      TransitionCondition tc{*index, true};
      if (auto value = cond.find("value"); value != cond.end()) {
        // Even "value": true is refused for a trigger.
        if (c.parameters[*index].kind == ParameterKind::Trigger)
          fail(at + "/value", "a trigger condition takes no value: it holds while the trigger is set");
        tc.value = flag(*value, at + "/value");
      }
      tr.conditions.push_back(tc);
    }
  }

  // Reads the length before the tracks, because readKey measures key times against it. With the
  // default of 1 still in place, a key at 1.5 in a clip of length 1.5 would be refused.
  void readClip(const std::string& clipName, const json& node, const std::string& place) {
    name(clipName, place, "clip");
    object(node, place, "a clip object {\"length\", \"wrap\", \"tracks\"}");
    onlyKeys(node, place, {"length", "wrap", "tracks"});
    auto clip = std::make_unique<AnimationClip>();
    clip->name = clipName;
    auto length = node.find("length");
    if (length == node.end()) fail(place, "expected \"length\": the clip's length in seconds");
    clip->length = number(*length, place + "/length", "a length in seconds above 0");
    if (clip->length <= 0) fail(place + "/length", "expected a length in seconds above 0");
    if (auto wrap = node.find("wrap"); wrap != node.end()) clip->wrap = wrapMode(*wrap, place + "/wrap");
    auto tracks = node.find("tracks");
    if (tracks == node.end()) fail(place, "expected \"tracks\": [{\"path\", \"property\", \"keys\"}, ...]");
    if (!tracks->is_array())
      fail(place + "/tracks", std::string("expected an array of tracks, found ") + JsonReading::describe(*tracks));
    // The clip is passed along so that a track can be compared with those already added. An empty
    // array is accepted and gives a clip that moves nothing.
    for (size_t i = 0; i < tracks->size(); ++i) readTrack(*clip, (*tracks)[i], pointer(place + "/tracks", i));
    content_.clips.push_back({std::move(clip), place});
  }

  // Names must match exactly, case included: "Loop" is refused.
  WrapMode wrapMode(const json& v, const std::string& place) const {
    static const std::pair<const char*, WrapMode> modes[] = {{"once", WrapMode::Once},
                                                             {"loop", WrapMode::Loop},
                                                             {"pingpong", WrapMode::PingPong},
                                                             {"clamp", WrapMode::Clamp}};
    if (v.is_string())
      for (const auto& [n, mode] : modes)
        if (v.get<std::string>() == n) return mode;
    fail(place, "expected \"once\", \"loop\", \"pingpong\" or \"clamp\"");
  }

  TrackProperty property(const json& v, const std::string& place) const {
    static const std::pair<const char*, TrackProperty> properties[] = {
        {"localPosition", TrackProperty::LocalPosition},
        {"localEulerAngles", TrackProperty::LocalEulerAngles},
        {"localScale", TrackProperty::LocalScale}};
    if (v.is_string())
      for (const auto& [n, p] : properties)
        if (v.get<std::string>() == n) return p;
    fail(place, "expected \"localPosition\", \"localEulerAngles\" or \"localScale\"");
  }

  void readTrack(AnimationClip& clip, const json& node, const std::string& place) const {
    object(node, place, "a track {\"path\", \"property\", \"keys\"}");
    onlyKeys(node, place, {"path", "property", "keys"});
    AnimationTrack track;
    auto path = node.find("path");
    if (path == node.end()) fail(place, "expected \"path\": a child path, or \".\" for the object itself");
    track.path = text(*path, place + "/path", "a child path, or \".\" for the object itself");
    // Refuses paths with an empty step: "/Trunk", "Trunk/" and "Trunk//Crown". text() has already
    // turned away the empty string, so front() and back() have a character to read.
    if (track.path != "." &&
        (track.path.front() == '/' || track.path.back() == '/' || track.path.find("//") != std::string::npos))
      fail(place + "/path", "expected a child path like \"Trunk/Crown\", or \".\" for the object itself");
    auto prop = node.find("property");
    if (prop == node.end()) fail(place, "expected \"property\": localPosition, localEulerAngles or localScale");
    track.property = property(*prop, place + "/property");
    // Only the pair has to be unique: "Trunk" may have one track for its position and another for
    // its angles.
    for (const AnimationTrack& other : clip.tracks)
      if (other.path == track.path && other.property == track.property)
        fail(place, "another track of this clip already drives this property of \"" + track.path + "\"");
    auto keys = node.find("keys");
    if (keys == node.end()) fail(place, "expected \"keys\": [[time, [x, y, z]], ...]");
    if (!keys->is_array() || keys->empty()) fail(place + "/keys", "expected at least one key [time, [x, y, z]]");
    // Each key is added before the next is read, since readKey compares a time with the last key
    // in the track.
    for (size_t i = 0; i < keys->size(); ++i)
      track.keys.push_back(readKey(clip, track, (*keys)[i], pointer(place + "/keys", i)));
    // Has to follow the last key, as each key is prepared with the one after it in view. For [0,
    // [0, 0, 0]] and [1.5, [90, 0, 0]] only x changes, so the first key gets turning axis 0; the
    // last has no successor and keeps -1.
    if (track.property == TrackProperty::LocalEulerAngles) track.prepareRotations();
    clip.tracks.push_back(std::move(track));
  }

  AnimationKey readKey(const AnimationClip& clip, const AnimationTrack& track, const json& node,
                       const std::string& place) const {
    if (!node.is_array() || node.size() != 2) fail(place, "expected a key [time, [x, y, z]]");
    AnimationKey key;
    key.time = number(node[0], place + "/0", "a time in seconds");
    // Both ends are allowed: in a clip of length 1.5, keys at 0 and 1.5 pass and one at 1.6 fails.
    // The first key need not be at 0.
    if (key.time < 0 || key.time > clip.length)
      fail(place + "/0", "expected a time from 0 to the clip's length (" + JsonReading::numberText(clip.length) + ")");
    // Times must rise strictly, so equal ones are refused too. AnimationTrack::keyAfter relies on
    // this order for its binary search.
    if (!track.keys.empty() && key.time <= track.keys.back().time)
      fail(place + "/0", "expected a time after the previous key's");
    const json& v = node[1];
    if (!v.is_array() || v.size() != 3) fail(place + "/1", "expected a value [x, y, z]");
    // Numbers are kept as written, with no wrapping of angles: 360 stays 360 and makes a full turn
    // from 0.
    key.value = {static_cast<float>(number(v[0], place + "/1/0", "a number")),
                 static_cast<float>(number(v[1], place + "/1/1", "a number")),
                 static_cast<float>(number(v[2], place + "/1/2", "a number"))};
    return key;
  }

  // Grows as the walk goes on. Its file name is set in the constructor, because fail() puts it
  // into each error.
  FileContent content_;
};

}  // namespace

// The result holds copies of the names and values, so the parsed tree can go when this returns.
AnimationContentReader::FileContent AnimationContentReader::read(const std::filesystem::path& file) {
  const json root = JsonReading::parseFile(file, file.string());
  return FileReader(file.string()).read(root);
}

}  // namespace engine
