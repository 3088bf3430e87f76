#pragma once
// The animation data of the game: animator controllers and clips, read at
// start from every .json file under content/animation (in name order; the
// folder may be missing). Components reach it through current().
//
// A file holds "controllers", "clips" or both; a name is defined once across
// all files. Every key is checked: a misspelt one is an error, not a default.
//
//   {"controllers": {
//      "Player": {
//        "parameters": {"Jump": "trigger", "isDuck": "bool", "isFly": "bool"},  // all start false
//        "defaultState": "Run",
//        "states": {
//          "Run":  {"length": 0.8, "loop": true, "clip": "RunClip"},
//          "Jump": {"clip": "JumpClip"},    // length: the clip's; loop: false
//          "Duck": {"length": 0.7},
//          "Empty": {}                      // no clip: length 1, drives nothing
//        },
//        "transitions": [                   // tried "Any" first, then in this order
//          {"from": "Run", "to": "Jump", "conditions": [{"param": "Jump"}], "duration": 0.1},
//          {"from": "Any", "to": "Duck",
//           "conditions": [{"param": "isDuck"}, {"param": "isFly", "value": false}]},
//          {"from": "Duck", "to": "Run", "conditions": [{"param": "isDuck", "value": false}]},
//          {"from": "Jump", "to": "Run", "exitTime": 1.0, "duration": 0.1}
//        ]}},
//    "clips": {
//      "RunClip": {"length": 0.8, "wrap": "loop", "tracks": [...]},
//      "JumpClip": {"length": 0.5, "tracks": [...]},
//      "TreeFall": {"length": 1.5, "wrap": "clamp",
//        "tracks": [{"path": "Trunk", "property": "localEulerAngles",
//                    "keys": [[0, [0, 0, 0]], [1.5, [90, 0, 0]]]}]}}}
//
// States: "length" in seconds above 0 (the clip's length when a clip is
// given, otherwise 1); "loop" (default false): past its length a looping
// state starts over, another holds its end; "clip": the clip it plays,
// stretched over the state's length (the state's "loop", not the clip's
// wrap, decides what happens past the end). "Any" is not a state name.
//
// Transitions: "from" a state or "Any" (every state but the destination),
// "to" a state. "conditions" (all must hold): {"param": P} holds while the
// trigger P is set or the bool P is true; {"param": P, "value": false} while
// the bool P is false. Triggers a transition uses are consumed when it fires.
// "exitTime" (null or a normalized time >= 0): the transition waits until the
// source state's normalized time reaches it (a looping state: each time it
// passes it). "duration" (seconds of state time, default 0): the cross-fade.
// A transition needs conditions or an exit time. None is tried while another
// is fading.
//
// Clips: "length" in seconds above 0; "wrap": "once" (default: stops at the
// end and goes back to its first pose), "loop", "pingpong", "clamp" (stops at
// the end and holds the last pose). "tracks": "path" is a child path from the
// object that plays the clip ("." for that object), "property" is
// localPosition, localEulerAngles (degrees) or localScale, "keys" are
// [time, [x, y, z]] with times increasing from 0 to the length; values between
// keys are interpolated linearly. A (path, property) pair has one track.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/engine_service.h"

namespace engine {

class AnimationLibrary : public EngineService {
public:
  // Binds itself as current(); the one it replaced comes back when it goes.
  AnimationLibrary();
  ~AnimationLibrary() override;
  AnimationLibrary(const AnimationLibrary&) = delete;
  AnimationLibrary& operator=(const AnimationLibrary&) = delete;

  static AnimationLibrary* current();

  // Reads contentDir/animation. Throws ContentError.
  void start(const std::filesystem::path& contentDir) override;
  // Reads every .json file under `folder` (the tools and start use it).
  void loadFolder(const std::filesystem::path& folder);

  const AnimatorController* findController(std::string_view name) const;
  const AnimationClip* findClip(std::string_view name) const;
  std::vector<std::string> controllerNames() const;
  std::vector<std::string> clipNames() const;

private:
  template <class T>
  struct Defined {
    std::unique_ptr<T> value;
    std::string file;
  };

  std::map<std::string, Defined<AnimatorController>, std::less<>> controllers_;
  std::map<std::string, Defined<AnimationClip>, std::less<>> clips_;
  AnimationLibrary* previous_ = nullptr;
};

}  // namespace engine
