/*
 * Turns the JSON description of a track environment into a checked TrackDescription, or throws a
 * ContentError that names the file, the place within it and what was expected there. Reading goes
 * from the root down through the look and the pieces, and a place string grows along with it so
 * that a failure can point at the exact value. Each piece is first read value by value, then its
 * features are checked against one another, and at the end the pieces are checked as a set. That
 * order matters, because later steps index, dereference and compare without repeating the tests
 * made earlier. Nothing is repaired or skipped: the first failure ends the reading.
 */
#include "description_reader.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/json_reading.h"
#include "game/track/MapType.h"

namespace track_builder {

using engine::ContentError;
using engine::JsonReading;
using nlohmann::json;

namespace {

// The start piece is where a run begins: the character needs a quiet stretch
// to get going before the first obstacle.
constexpr float kStartQuiet = 400.0f;
// A corner's front trigger stands 175 units before the pivot; the piece
// needs room for it and for the exit branch beyond the junction.
constexpr float kMinApproach = 250.0f;
constexpr float kMinExit = 200.0f;
// A spawn point on the exit branch is approached only once the piece has
// turned, with the character on the junction, a little past the pivot:
// nearer to the pivot than a second at the top speed and the junction's
// width, its obstacle would show too late.
constexpr float kExitSpawnClear = 250.0f;
// A coin row that meets a corner's dead end is laid along the exit branch,
// up to 29 coins 10 apart from about 30 before the pivot: a gap there would
// leave its coins floating over the hole.
constexpr float kExitGapClear = 320.0f;
// An obstacle is set when the character comes within its spawn point's
// distance: at the top walk speed of 230 units a second, anything nearer
// than 230 shows less than a second before it is reached, too late to see,
// decide and swipe.
constexpr float kMinSpawnDistance = 230.0f;
// At the top speed of 230 units a second, 600 units are about 2.6 seconds of sight.
constexpr float kMaxSpawnDistance = 600.0f;

// Pairs rather than a map, so that names() can list the accepted words in this order in an error
// message.
const std::vector<std::pair<std::string, ZoneType>> kZones = {{"idle", ZoneType::Idle},
                                                              {"snow", ZoneType::Snow},
                                                              {"dogs", ZoneType::Dogs},
                                                              {"dog1", ZoneType::Dog1},
                                                              {"splash", ZoneType::Splash}};
// The roadside templates (content/templates/roadside.json).
const char* const kRoadsideKinds[] = {"Roadside_Monkey", "Roadside_Snake", "Roadside_Animal",
                                      "Roadside_Plant",  "Roadside_Enemy", "Roadside_Ambusher",
                                      "Roadside_Cart",   "Roadside_Wheel", "Roadside_Tree"};
// Clear of the junction (25 about the pivot) and of the exit branch's side
// walls, with room for the widest prop.
constexpr float kRoadsideCornerClear = 100.0f;

// The templates that stand on the track (content/templates/track_hazards.json):
// the lane kinds are given a lane, the others span the track.
// Each keeps room to read it and deal with it before the next thing: at the
// top speed about two thirds of a second for what trips or kills, less for
// what the character only knocks over.
struct TrackKind {
  const char* name;
  bool inLane;
  bool straightOnly;  // the crossing cart runs in world z, across a straight piece
  // Units kept free on both sides of the hazard; between two hazards the larger of their two
  // values counts.
  float clear;
};
const TrackKind kTrackKinds[] = {{"Track_Door", false, false, 150.0f},
                                 {"Track_Shuttle", false, true, 150.0f},
                                 {"Track_Skateboard", true, false, 150.0f},
                                 {"Track_Cube", true, false, 100.0f},
                                 {"Track_Plant", true, false, 100.0f}};

// The pointer refers to the static table, so it stays valid. An unknown name gives null, which
// readTrack turns into a failure; checkTrack relies on that and dereferences the result untested.
const TrackKind* trackKind(const std::string& name) {
  for (const TrackKind& k : kTrackKinds)
    if (name == k.name) return &k;
  return nullptr;
}
// A turn is chosen from 175 before the pivot; the exit branch is met only
// once the piece has turned.
constexpr float kTrackBeforePivot = 200.0f;

// Built from the table itself, so the error message follows when a kind is added or removed.
std::string trackKinds() {
  std::string out;
  for (const TrackKind& k : kTrackKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

std::string roadsideKinds() {
  std::string out;
  for (const char* k : kRoadsideKinds) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// The message in readProp spells these four names out, so a change here needs the same change
// there.
const std::vector<std::string> kMeshes = {"Box", "Cylinder", "Sphere", "Cone"};

std::string num(float v) { return JsonReading::numberText(v); }

// Extends a place by an array index: at("/patches", 3) gives "/patches/3".
std::string at(const std::string& place, size_t i) { return place + "/" + std::to_string(i); }

// Works for a table of pairs that has size() and an index operator, whatever the second half of
// the pair is; both kZones and kMapTypeNames go through it.
template <class T>
std::string names(const T& table) {
  std::string out;
  for (size_t i = 0; i < table.size(); ++i) out += (i ? ", " : "") + std::string(table[i].first);
  return out;
}

// Strict on both sides, so stretches that merely touch do not overlap: 160 to 200 and 200 to 720
// are apart, 161 to 201 and 200 to 720 are not.
bool overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

}  // namespace

// Does not return. The callers count on this: the code after a failed test uses the value as if
// the test had passed. The root has an empty place, which is shown as "/".
void DescriptionReader::fail(const std::string& place, const std::string& expected) const {
  throw ContentError(file_, place.empty() ? "/" : place, expected);
}

// Refuses misspelt keys, which would otherwise pass unnoticed wherever a key is optional. It does
// not ask for any key to be present; that is left to member(). Since it also insists on an object,
// code that runs after it can look keys up without testing the node's type.
void DescriptionReader::onlyKeys(const json& node, const std::string& place,
                                 std::initializer_list<std::string_view> keys) const {
  if (!node.is_object()) fail(place, "expected an object, found " + JsonReading::describe(node));
  for (const auto& [key, _] : node.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      std::string known;
      for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
      fail(place + ContentError::step(key), "unknown key \"" + key + "\" (expected one of " + known + ")");
    }
}

// Returns a reference into the parsed document, so the result must not outlive it. A node that is
// not an object has no members to find and is reported as lacking the key.
const json& DescriptionReader::member(const json& node, const std::string& place, const char* key) const {
  auto it = node.find(key);
  if (it == node.end()) fail(place, std::string("expected \"") + key + "\"");
  return *it;
}

// Both limits are allowed values. The comparison is made on the double before narrowing to float,
// so a value just outside the range cannot be rounded into it.
float DescriptionReader::number(const json& node, const std::string& place, const char* key, float min,
                                float max) const {
  const json& v = member(node, place, key);
  const std::string here = place + ContentError::step(key);
  if (!v.is_number()) fail(here, "expected a number, found " + JsonReading::describe(v));
  const double d = v.get<double>();
  // Negating the range test, rather than testing for below or above, also refuses a value that
  // compares false with everything.
  if (!(d >= min && d <= max))
    fail(here, "expected a number from " + num(min) + " to " + num(max) + ", found " + v.dump());
  return static_cast<float>(d);
}

// Tests the lower limit first merely to give the reason in the message; number() then handles a
// missing key, a value of another type and the upper limit. So 200 fails with the explanation, 700
// fails with the plain range, and 230 passes.
float DescriptionReader::sightDistance(const json& node, const std::string& place, const char* key) const {
  const json& v = member(node, place, key);
  if (v.is_number() && v.get<double>() < kMinSpawnDistance)
    fail(place + ContentError::step(key), "expected at least " + num(kMinSpawnDistance) +
                                              " (an obstacle must show a second before the character reaches it at "
                                              "the top speed of 230), found " +
                                              v.dump());
  return number(node, place, key, kMinSpawnDistance, kMaxSpawnDistance);
}

std::optional<float> DescriptionReader::optionalNumber(const json& node, const std::string& place, const char* key,
                                                       float min, float max) const {
  // Only a missing key counts as absent: a key that is present with null goes on to number() and
  // fails there as not a number.
  if (!node.contains(key)) return std::nullopt;
  return number(node, place, key, min, max);
}

std::string DescriptionReader::text(const json& node, const std::string& place, const char* key) const {
  const json& v = member(node, place, key);
  // The type test has to come first, because get<std::string>() throws the JSON library's own
  // exception on another type, without the file and place that fail() adds.
  if (!v.is_string() || v.get<std::string>().empty())
    fail(place + ContentError::step(key), "expected a name, found " + JsonReading::describe(v));
  return v.get<std::string>();
}

// Each number must lie strictly between minus and plus one million. Negative numbers and zero are
// accepted, as positions need them; readProp adds the stricter rule for scales.
engine::Vec3 DescriptionReader::vector(const json& node, const std::string& place) const {
  if (!node.is_array() || node.size() != 3 || !std::all_of(node.begin(), node.end(), [](const json& e) {
        return e.is_number() && std::abs(e.get<double>()) < 1e6;
      }))
    fail(place, "expected three numbers like [0, 5, 0]");
  return {node[0].get<float>(), node[1].get<float>(), node[2].get<float>()};
}

// A missing key is read as an empty array, so callers loop over the result without a special case.
// The empty array is static because a reference to it is returned. A key that is present but holds
// something else, null included, is a failure.
const json& DescriptionReader::array(const json& node, const std::string& place, const char* key) const {
  static const json empty = json::array();
  auto it = node.find(key);
  if (it == node.end()) return empty;
  if (!it->is_array()) fail(place + ContentError::step(key), "expected an array, found " + JsonReading::describe(*it));
  return *it;
}

// The look is read before the material names are checked, and the sequence is checked before the
// pieces are sorted. Each piece keeps the place it was read from, so messages point at its
// position in the file and not at its index.
TrackDescription DescriptionReader::read(const json& root) const {
  onlyKeys(root, "", {"environment", "look", "spawnDistance", "patches"});
  TrackDescription d;
  d.file_ = file_;
  d.environment_ = text(root, "", "environment");
  // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
  // bytes outside ASCII. The text is already known not to be empty, a case all_of would let
  // through.
  if (!std::all_of(d.environment_.begin(), d.environment_.end(),
                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    fail("/environment", "expected letters and digits only (it starts the names of the templates and materials)");
  d.look_ = readLook(member(root, "", "look"), "/look");
  // Every material of an environment carries its prefix, so two
  // environments never share (or overwrite) one another's look.
  const std::string prefix = d.environment_ + "_";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. For
  // an environment "Cave" the prefix is "Cave_": "Cave_Wall" passes, "CaveWall" and
  // "Old_Cave_Wall" do not.
  auto own = [&](const std::string& material, const std::string& place) {
    if (material.rfind(prefix, 0) != 0)
      fail(place, "expected a material of environment " + d.environment_ + " (a name starting with \"" + prefix +
                      "\"), found \"" + material + "\"");
  };
  // The index operator on constant JSON requires the key to exist. readLook has already shown that
  // these keys are there and hold strings; a material key added here must be read there too.
  for (const char* key : {"ground", "terrain", "wall", "deadEnd", "chasm", "water", "snow", "tunnel"})
    own(root["look"][key].get<std::string>(), std::string("/look/") + key);
  // readLook has checked the shape of the props as well, so each part is known to have a material
  // that is a string.
  for (const auto& [name, parts] : root["look"]["props"].items())
    for (size_t i = 0; i < parts.size(); ++i)
      own(parts[i]["material"].get<std::string>(), at("/look/props" + ContentError::step(name), i) + "/material");

  const json& patches = member(root, "", "patches");
  if (!patches.is_array()) fail("/patches", "expected an array of pieces");
  for (size_t i = 0; i < patches.size(); ++i) d.patches_.push_back(readPatch(patches[i], at("/patches", i)));
  checkSequence(d.patches_, "/patches");
  // Every spawn point shows its obstacle from the environment's distance
  // unless it gives its own.
  const float spawnDistance = sightDistance(root, "");
  // A distance of 0 marks a spawn point that gave none. It cannot be confused with a given one,
  // since sightDistance accepts nothing below 230.
  for (PatchDescription& p : d.patches_)
    for (Spawn& s : p.spawns)
      if (s.distance == 0.0f) s.distance = spawnDistance;
  // checkSequence has shown that each index from 0 on occurs exactly once, so after sorting the
  // piece with index i stands at position i.
  std::sort(d.patches_.begin(), d.patches_.end(),
            [](const PatchDescription& a, const PatchDescription& b) { return a.index < b.index; });
  return d;
}

EnvironmentLook DescriptionReader::readLook(const json& node, const std::string& place) const {
  onlyKeys(
      node, place,
      {"ground", "terrain", "wall", "deadEnd", "chasm", "water", "snow", "tunnel", "wallHeight", "props", "scenery"});
  EnvironmentLook look;
  look.ground = text(node, place, "ground");
  look.terrain = text(node, place, "terrain");
  look.wall = text(node, place, "wall");
  look.deadEnd = text(node, place, "deadEnd");
  look.chasm = text(node, place, "chasm");
  look.water = text(node, place, "water");
  look.snow = text(node, place, "snow");
  look.tunnel = text(node, place, "tunnel");
  look.wallHeight = number(node, place, "wallHeight", 1, 20);
  const json& props = member(node, place, "props");
  // At least one prop is required, while the scenery that refers to props may be left out.
  if (!props.is_object() || props.empty()) fail(place + "/props", "expected an object of prop kinds by name");
  for (const auto& [name, parts] : props.items())
    look.props[name] = readProp(parts, place + "/props" + ContentError::step(name));
  const json& bands = array(node, place, "scenery");
  // The bands must come after the props: readBand looks its kinds up in look.props, and would
  // refuse every name if the props were not filled in yet.
  for (size_t i = 0; i < bands.size(); ++i) look.scenery.push_back(readBand(bands[i], at(place + "/scenery", i), look));
  return look;
}

std::vector<PropPart> DescriptionReader::readProp(const json& node, const std::string& place) const {
  if (!node.is_array() || node.empty() || node.size() > 4)
    fail(place, "expected an array of one to four parts (a prop is a few meshes)");
  std::vector<PropPart> parts;
  for (size_t i = 0; i < node.size(); ++i) {
    const std::string here = at(place, i);
    onlyKeys(node[i], here, {"mesh", "material", "position", "scale"});
    PropPart part;
    part.mesh = text(node[i], here, "mesh");
    if (std::find(kMeshes.begin(), kMeshes.end(), part.mesh) == kMeshes.end())
      fail(here + "/mesh", "expected Box, Cylinder, Sphere or Cone, found \"" + part.mesh + "\"");
    part.material = text(node[i], here, "material");
    part.position = vector(member(node[i], here, "position"), here + "/position");
    part.scale = vector(member(node[i], here, "scale"), here + "/scale");
    // Zero is refused along with negative sizes: a zero would flatten the mesh and a negative one
    // would mirror it.
    if (part.scale.x <= 0 || part.scale.y <= 0 || part.scale.z <= 0)
      fail(here + "/scale", "expected three sizes above 0");
    parts.push_back(part);
  }
  return parts;
}

SceneryBand DescriptionReader::readBand(const json& node, const std::string& place, const EnvironmentLook& look) const {
  onlyKeys(node, place, {"kinds", "perHundred", "distance"});
  SceneryBand band;
  const json& kinds = member(node, place, "kinds");
  if (!kinds.is_array() || kinds.empty()) fail(place + "/kinds", "expected an array of prop names");
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (!kinds[i].is_string() || !look.props.count(kinds[i].get<std::string>()))
      fail(at(place + "/kinds", i), "expected the name of a prop in /look/props, found " + kinds[i].dump());
    band.kinds.push_back(kinds[i].get<std::string>());
  }
  // A density of 0 is accepted, so a band can stay in the description without asking for any
  // props.
  band.perHundred = number(node, place, "perHundred", 0, 5);
  const json& distance = member(node, place, "distance");
  // The tests run from left to right, so the two elements are converted only once the array is
  // known to hold two numbers. The limits 35 and 1000 are themselves allowed, but the band needs
  // some width: [35, 36] passes and [50, 50] fails.
  if (!distance.is_array() || distance.size() != 2 || !distance[0].is_number() || !distance[1].is_number() ||
      distance[0].get<double>() < 35 || distance[1].get<double>() <= distance[0].get<double>() ||
      distance[1].get<double>() > 1000)
    fail(place + "/distance", "expected [nearest, farthest] off the path, 35 <= nearest < farthest <= 1000");
  band.nearest = distance[0].get<float>();
  band.farthest = distance[1].get<float>();
  return band;
}

// Index, length and kind are read first because the rest depends on them: the length limits every
// position along the piece, and the kind decides whether a pivot is required or forbidden.
// checkFeatures comes last, as it compares features that must all have been read.
PatchDescription DescriptionReader::readPatch(const json& node, const std::string& place) const {
  onlyKeys(node, place,
           {"index", "length", "kind", "pivot", "bend", "gaps", "spawns", "zones", "streams", "prompts", "roadside",
            "track", "props", "note"});
  PatchDescription p;
  p.place = place;
  const json& index = member(node, place, "index");
  // A number written as 3.0 is refused, since the parser holds it as a float. The range is tested
  // on 64 bits before narrowing to int, so a huge value cannot wrap round into a valid index.
  // checkSequence uses the index to address an array and depends on this test.
  if (!index.is_number_integer() || index.get<int64_t>() < 0 || index.get<int64_t>() >= TrackDescription::kPatchCount)
    fail(place + "/index", "expected a whole number from 0 to 42, found " + index.dump());
  p.index = index.get<int>();
  // The sequencer retires the piece behind once the character is 600 units
  // into the current one: a shorter piece would keep its predecessor in use.
  p.length = number(node, place, "length", 601, 2000);
  const std::string kind = text(node, place, "kind");
  auto k = std::find_if(kMapTypeNames.begin(), kMapTypeNames.end(), [&](const auto& e) { return kind == e.first; });
  if (k == kMapTypeNames.end())
    fail(place + "/kind", "expected one of " + names(kMapTypeNames) + ", found \"" + kind + "\"");
  p.kind = k->second;
  // A note is checked for its type but its text is not kept.
  if (node.contains("note") && !node["note"].is_string()) fail(place + "/note", "expected a string");
  readCorner(node, place, p);
  readFeatures(node, place, p);
  checkFeatures(p);
  return p;
}

// The pivot is stored for corners alone, so other code may use it only after testing isCorner, as
// the checks below do.
void DescriptionReader::readCorner(const json& node, const std::string& place, PatchDescription& p) const {
  if (!isCorner(p.kind)) {
    if (node.contains("pivot")) fail(place + "/pivot", "a pivot only on a corner (Ro_TT, Ro_TL, Ro_TR)");
    return;
  }
  // The limits depend on the length: a piece of 601 units takes a pivot from 250 to 401, one of
  // 2000 units from 250 to 1800.
  p.pivot = number(node, place, "pivot", kMinApproach, p.length - kMinExit);
  // This runs before readFeatures, which therefore reads a bend without asking about the kind of
  // piece.
  if (node.contains("bend")) fail(place + "/bend", "no bend on a corner: its path runs straight through the pivot");
}

void DescriptionReader::readFeatures(const json& node, const std::string& place, PatchDescription& p) const {
  const float L = p.length;
  if (auto b = node.find("bend"); b != node.end()) {
    const std::string here = place + "/bend";
    onlyKeys(*b, here, {"from", "to", "offset"});
    // Values in braces are evaluated from left to right, so with several bad values the first of
    // from, to and offset is the one reported.
    Bend bend{number(*b, here, "from", 0, L), number(*b, here, "to", 0, L), number(*b, here, "offset", -12, 12)};
    // The difference also catches a reversed stretch: from 500 to 300 gives -200 and fails like a
    // bend that is too short.
    if (bend.to - bend.from < 200) fail(here + "/to", "expected the bend to run at least 200 units (a gentle one)");
    p.bend = bend;
  }
  const json& gaps = array(node, place, "gaps");
  // With the start at most L - 120 and the length at most 60, at least 60 units of ground remain
  // between a gap and the end of the piece.
  for (size_t i = 0; i < gaps.size(); ++i) {
    const std::string here = at(place + "/gaps", i);
    onlyKeys(gaps[i], here, {"at", "length"});
    // 30 to 60 units: wide enough to need a jump, narrow enough for one
    // (a jump carries the character about 200 units).
    p.gaps.push_back({number(gaps[i], here, "at", 100, L - 120), number(gaps[i], here, "length", 30, 60)});
  }
  const json& spawns = array(node, place, "spawns");
  for (size_t i = 0; i < spawns.size(); ++i) {
    const std::string here = at(place + "/spawns", i);
    onlyKeys(spawns[i], here, {"at", "kinds", "tutorial", "distance"});
    Spawn s;
    s.at = number(spawns[i], here, "at", 20, L - 20);
    // A spawn point without its own distance is left unset here, and read() fills in the
    // environment's once all the pieces are read.
    if (spawns[i].contains("distance")) s.distance = sightDistance(spawns[i], here, "distance");
    const json& kinds = member(spawns[i], here, "kinds");
    if (!kinds.is_array() || kinds.empty()) fail(here + "/kinds", "expected an array of obstacle template names");
    for (size_t k = 0; k < kinds.size(); ++k) {
      // Unlike roadside and track kinds, these names are not compared with a list here; any text
      // that is not empty is accepted.
      if (!kinds[k].is_string() || kinds[k].get<std::string>().empty())
        fail(at(here + "/kinds", k), "expected an obstacle template name, found " + kinds[k].dump());
      s.kinds.push_back(kinds[k].get<std::string>());
    }
    if (auto t = spawns[i].find("tutorial"); t != spawns[i].end()) {
      if (!t->is_boolean()) fail(here + "/tutorial", "expected true or false");
      s.tutorial = t->get<bool>();
    }
    p.spawns.push_back(s);
  }
  const json& zones = array(node, place, "zones");
  for (size_t i = 0; i < zones.size(); ++i) {
    const std::string here = at(place + "/zones", i);
    onlyKeys(zones[i], here, {"type", "from", "to"});
    const std::string type = text(zones[i], here, "type");
    auto z = std::find_if(kZones.begin(), kZones.end(), [&](const auto& e) { return e.first == type; });
    if (z == kZones.end()) fail(here + "/type", "expected one of " + names(kZones) + ", found \"" + type + "\"");
    Zone zone{z->second, number(zones[i], here, "from", 0, L), number(zones[i], here, "to", 0, L)};
    // As with the bend, a reversed stretch gives a negative difference and is refused too.
    if (zone.to - zone.from < 20) fail(here + "/to", "expected the stretch to end at least 20 units after it begins");
    p.zones.push_back(zone);
  }
  const json& prompts = array(node, place, "prompts");
  for (size_t i = 0; i < prompts.size(); ++i) {
    const std::string here = at(place + "/prompts", i);
    onlyKeys(prompts[i], here, {"at", "lesson"});
    const std::string lesson = text(prompts[i], here, "lesson");
    // The message below repeats these words by hand, so both lists have to change together.
    static const char* const kLessons[] = {"Nghieng", "Up", "Down", "Turn", "Left", "Right"};
    if (std::find(std::begin(kLessons), std::end(kLessons), lesson) == std::end(kLessons))
      fail(here + "/lesson", "expected one of Nghieng, Up, Down, Turn, Left, Right, found \"" + lesson + "\"");
    p.prompts.push_back({number(prompts[i], here, "at", 0, L), lesson});
  }
  readRoadside(node, place, p);
  readTrack(node, place, p);
  const json& streams = array(node, place, "streams");
  for (size_t i = 0; i < streams.size(); ++i) {
    const std::string here = at(place + "/streams", i);
    onlyKeys(streams[i], here, {"at", "width"});
    // The limit on the start leaves room for the narrowest stream only, hence the separate test of
    // the end. On a piece of 700 units, a stream at 680 may be 20 wide, ending exactly at 700, but
    // not 30.
    p.streams.push_back({number(streams[i], here, "at", 0, L - 10), number(streams[i], here, "width", 10, 60)});
    if (p.streams.back().at + p.streams.back().width > L)
      fail(here + "/width", "expected the stream to end within the piece");
  }
  // When the key is missing, the density that PatchDescription starts with stays in place.
  if (auto d = optionalNumber(node, place, "props", 0, 4)) p.props = *d;
}

void DescriptionReader::readRoadside(const json& node, const std::string& place, PatchDescription& p) const {
  const json& roadside = array(node, place, "roadside");
  for (size_t i = 0; i < roadside.size(); ++i) {
    const std::string here = at(place + "/roadside", i);
    onlyKeys(roadside[i], here, {"at", "kind", "side"});
    Roadside r;
    r.at = number(roadside[i], here, "at", 20, p.length - 20);
    r.kind = text(roadside[i], here, "kind");
    if (std::find(std::begin(kRoadsideKinds), std::end(kRoadsideKinds), r.kind) == std::end(kRoadsideKinds))
      fail(here + "/kind", "expected one of " + roadsideKinds() + ", found \"" + r.kind + "\"");
    const std::string side = text(roadside[i], here, "side");
    if (side != "left" && side != "right")
      fail(here + "/side", "expected \"left\" or \"right\", found \"" + side + "\"");
    r.right = side == "right";
    p.roadside.push_back(r);
  }
}

// The kind is read before the keys are checked, because it decides which keys are allowed: a lane
// is required for the lane kinds and is an unknown key for those that span the track.
void DescriptionReader::readTrack(const json& node, const std::string& place, PatchDescription& p) const {
  const json& track = array(node, place, "track");
  for (size_t i = 0; i < track.size(); ++i) {
    const std::string here = at(place + "/track", i);
    TrackHazard h;
    h.kind = text(track[i], here, "kind");
    const TrackKind* kind = trackKind(h.kind);
    if (!kind) fail(here + "/kind", "expected one of " + trackKinds() + ", found \"" + h.kind + "\"");
    if (kind->inLane) onlyKeys(track[i], here, {"at", "kind", "lane"});
    else onlyKeys(track[i], here, {"at", "kind"});
    h.at = number(track[i], here, "at", 20, p.length - 20);
    if (kind->inLane) {
      const std::string lane = text(track[i], here, "lane");
      if (lane != "left" && lane != "middle" && lane != "right")
        fail(here + "/lane", "expected \"left\", \"middle\" or \"right\", found \"" + lane + "\"");
      // Left is the positive offset and right the negative one. Kinds that span the track skip
      // this block and keep the offset they start with.
      h.offset = lane == "left" ? TrackDescription::kLane : lane == "right" ? -TrackDescription::kLane : 0.0f;
    }
    if (kind->straightOnly && isCorner(p.kind))
      fail(here + "/kind", "expected " + h.kind + " on a straight piece (it crosses in world z)");
    p.track.push_back(h);
  }
}

void DescriptionReader::checkTrack(const PatchDescription& p) const {
  const bool corner = isCorner(p.kind);
  for (size_t i = 0; i < p.track.size(); ++i) {
    const TrackHazard& h = p.track[i];
    const std::string here = at(p.place + "/track", i) + "/at";
    const float clear = trackKind(h.kind)->clear;
    // Widens a stretch by the clearance on both sides; exactly the clearance away is still
    // accepted. For a Track_Door (150) and a gap at 500 that is 40 long, positions between 350 and
    // 690 are refused, while 350 and 690 themselves pass.
    auto near = [&](float x, float from, float to) { return x > from - clear && x < to + clear; };
    if (p.index == 0 && h.at < kStartQuiet)
      fail(here, "expected nothing on the track in the first 400 units of the start piece");
    // With the pivot at 400, positions strictly between 200 and 650 are refused.
    if (corner && h.at > p.pivot - kTrackBeforePivot && h.at < p.pivot + kExitSpawnClear)
      fail(here, "expected nothing on the track from " + num(kTrackBeforePivot) + " before the pivot (" + num(p.pivot) +
                     ") to " + num(kExitSpawnClear) + " after it");
    for (const Gap& g : p.gaps)
      if (near(h.at, g.at, g.at + g.length)) fail(here, "expected it " + num(clear) + " units or more from a gap");
    // A spawn point is handled as a stretch of no length.
    for (const Spawn& s : p.spawns)
      if (near(h.at, s.at, s.at)) fail(here, "expected it " + num(clear) + " units or more from a spawn point");
    // Comparing with the earlier entries alone still covers each pair once, so hazards need not be
    // listed in order along the piece.
    for (size_t j = 0; j < i; ++j) {
      // The pair keeps the larger clearance: a Track_Door (150) and a Track_Cube (100) stand at
      // least 150 apart, two cubes at least 100.
      const float both = std::max(clear, trackKind(p.track[j].kind)->clear);
      if (std::abs(h.at - p.track[j].at) < both)
        fail(here, "expected it " + num(both) + " units or more from the one before it on the track");
    }
    // Zones of the other types may have hazards on the track.
    for (const Zone& z : p.zones)
      if (z.type == ZoneType::Idle && h.at > z.from && h.at < z.to)
        fail(here, "expected nothing on the track in an idle stretch (the cart's cave)");
  }
}

// Runs on a piece whose values have each passed their own range, so what remains is how they lie
// relative to one another, to the pivot and to the start. Hazards on the track are checked first,
// so their failures are reported before those of gaps and spawn points.
void DescriptionReader::checkFeatures(const PatchDescription& p) const {
  checkTrack(p);
  const bool corner = isCorner(p.kind);
  const float c = p.pivot;
  for (size_t i = 0; i < p.gaps.size(); ++i) {
    const Gap& g = p.gaps[i];
    const std::string here = at(p.place + "/gaps", i);
    // Looking at the previous gap is enough, because the same test has already put the earlier
    // ones in order. After a gap at 300 that is 40 long, the next may begin at 440 or later.
    if (i > 0 && g.at < p.gaps[i - 1].at + p.gaps[i - 1].length + 100)
      fail(here + "/at", "expected gaps in order along the piece, each at least 100 units after the one before");
    if (p.index == 0 && g.at < kStartQuiet)
      fail(here + "/at", "expected no gap in the first 400 units of the start piece");
    // The whole hole counts, not just its start. With the pivot at 400 the closed stretch is 200
    // to 720: a gap 40 long may begin at 160, where it ends just at 200, or at 720 and beyond.
    if (corner && overlaps(g.at, g.at + g.length, c - 200, c + kExitGapClear))
      fail(here + "/at",
           "expected no gap from 200 before the pivot (" + num(c) + ") to " + num(kExitGapClear) + " after it");
  }
  for (size_t i = 0; i < p.spawns.size(); ++i) {
    const Spawn& s = p.spawns[i];
    const std::string here = at(p.place + "/spawns", i) + "/at";
    if (p.index == 0 && s.at < kStartQuiet)
      fail(here, "expected no obstacle in the first 400 units of the start piece");
    // The margin of 15 units on each side keeps the point off the edges: for a gap at 500 that is
    // 40 long, it must be at 485 or before, or at 555 or after.
    for (const Gap& g : p.gaps)
      if (s.at > g.at - 15 && s.at < g.at + g.length + 15)
        fail(here, "expected the spawn point on ground, not in a gap");
    // Far more room is needed after the pivot than before it: with the pivot at 400, a spawn point
    // may stand at 340 or earlier, or at 650 or later.
    if (corner && s.at > c - 60 && s.at < c + kExitSpawnClear)
      fail(here, "expected no spawn point from 60 before the pivot (" + num(c) + ") to " + num(kExitSpawnClear) +
                     " after it");
  }
  // Roadside props stand clear of a corner's junction and of its exit
  // branch, which runs off sideways from it.
  for (size_t i = 0; i < p.roadside.size(); ++i) {
    const Roadside& r = p.roadside[i];
    if (corner && r.at > c - kRoadsideCornerClear && r.at < c + kRoadsideCornerClear)
      fail(at(p.place + "/roadside", i) + "/at", "expected the roadside prop " + num(kRoadsideCornerClear) +
                                                     " units or more away from the pivot (" + num(c) + ")");
  }
  // A zone stays on one side of a corner's pivot: its markers and its
  // cover turn with the stretch they belong to.
  for (size_t i = 0; i < p.zones.size(); ++i)
    if (corner && !(p.zones[i].to <= c - 30 || p.zones[i].from >= c + 30))
      fail(at(p.place + "/zones", i),
           "expected the zone to end 30 units before the pivot (" + num(c) + ") or to begin 30 units after it");
  // A stream counts with its full width, and may end exactly 30 units before the pivot or begin
  // exactly 30 after it.
  for (size_t i = 0; i < p.streams.size(); ++i)
    if (corner && overlaps(p.streams[i].at, p.streams[i].at + p.streams[i].width, c - 30, c + 30))
      fail(at(p.place + "/streams", i), "expected the stream 30 units or more away from the pivot (" + num(c) + ")");
}

// Fills one slot per index. readPatch has limited the index to the size of this table, and the
// pointers hold because the list is not changed here. A duplicate is reported before a missing
// index, with the places of both pieces.
void DescriptionReader::checkSequence(const std::vector<PatchDescription>& patches, const std::string& place) const {
  std::vector<const PatchDescription*> byIndex(TrackDescription::kPatchCount, nullptr);
  for (const PatchDescription& p : patches) {
    if (byIndex[static_cast<size_t>(p.index)])
      fail(p.place + "/index", "the index " + std::to_string(p.index) + " is already used at " +
                                   byIndex[static_cast<size_t>(p.index)]->place);
    byIndex[static_cast<size_t>(p.index)] = &p;
  }
  // No slot may stay empty. Together with the refusal of duplicates, this means there are exactly
  // kPatchCount pieces.
  for (int i = 0; i < TrackDescription::kPatchCount; ++i)
    if (!byIndex[static_cast<size_t>(i)])
      fail(place, "expected a piece with index " + std::to_string(i) + " (every number 0 to 42 is played)");
  // Must follow the loop above, which shows that slot 0 is filled before it is dereferenced.
  if (isCorner(byIndex[0]->kind)) fail(byIndex[0]->place + "/kind", "expected a straight start piece (index 0)");
}

}  // namespace track_builder
