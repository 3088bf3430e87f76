#pragma once
// One track piece as the track description gives it, in the path's frame:
// x is the distance along the path from the piece's start, z the side
// offset (+z left of the character, -z right). For a corner the stretch past
// the pivot is described as the character meets it after the turn; the
// builder lays it on the exit branch.
#include <optional>
#include <string>
#include <vector>

#include "game/track/MapType.h"

namespace track_builder {

// A stretch with no ground: the character must jump it.
struct Gap {
  float at = 0.0f;  // where the gap begins
  float length = 0.0f;
};

// Where an obstacle of one of the listed kinds (template names) is set as
// the character comes within its distance. A tutorial spawn point is held
// back until the tutorial lets it go (InitStructControler._InitEnable false).
struct Spawn {
  float at = 0.0f;
  std::vector<std::string> kinds;
  bool tutorial = false;
  float distance = 0.0f;  // how near the character comes before the obstacle is set
};

// The ten zone-marker tags come in five pairs: a marker where the stretch
// begins and one where it ends.
enum class ZoneType { Idle, Snow, Dogs, Dog1, Splash };

struct Zone {
  ZoneType type = ZoneType::Idle;
  float from = 0.0f;
  float to = 0.0f;
};

// A strip of water on the stream layer across the track at ground level.
struct Stream {
  float at = 0.0f;  // its near edge
  float width = 0.0f;
};

// A tutorial prompt shown as the character's front probe enters a trigger
// across the track: "Nghieng" (tilt), "Up", "Down", "Turn", "Left", "Right".
struct Prompt {
  float at = 0.0f;
  std::string lesson;
};

// A roadside prop or enemy (a template of content/templates/roadside.json)
// standing off the track on one side, between the track's edge and the side
// wall, facing the path; the right-hand side is the left's mirror.
struct Roadside {
  float at = 0.0f;
  std::string kind;
  bool right = false;  // the character's right-hand side (-z)
};

// Something standing on the track itself (a template of
// content/templates/track_hazards.json): in a lane, or across the whole
// track (a door, the crossing cart).
struct TrackHazard {
  float at = 0.0f;
  std::string kind;
  float offset = 0.0f;  // its lane's offset from the path: +15 left, 0, -15 right
};

// A gentle S-bend: the path swings to `offset` on one side and as far to
// the other, and is back on z = 0, running straight, at `to`.
struct Bend {
  float from = 0.0f;
  float to = 0.0f;
  float offset = 0.0f;
};

struct PatchDescription {
  int index = 0;
  float length = 0.0f;
  MapType kind = MapType::None;
  float pivot = 0.0f;  // corners only: x of the pivot on the path
  std::optional<Bend> bend;
  std::vector<Gap> gaps;
  std::vector<Spawn> spawns;
  std::vector<Zone> zones;
  std::vector<Stream> streams;
  std::vector<Prompt> prompts;
  std::vector<Roadside> roadside;
  std::vector<TrackHazard> track;
  float props = 1.0f;  // scenery density, a factor on the environment's
  std::string place;   // where the piece is in its file, for messages
};

}  // namespace track_builder
