// A bad track description stops the builder with a message that names the
// file, the place in it and what was expected there.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "patch_builder.h"
#include "track_description.h"

namespace {

using nlohmann::json;
using track_builder::PatchBuilder;
using track_builder::TrackDescription;

// The smallest sound description: 43 plain pieces, a right corner at 7.
json validDescription() {
  // nlohmann::json turns a braced list into an object when each element is a pair starting with a
  // string, and into an array otherwise. json::array marks the places where a list of objects is
  // meant, so that the reading does not hang on the count of braces.
  json d = {
      {"environment", "T"},
      {"look",
       {{"ground", "T_Ground"},
        {"terrain", "T_Land"},
        {"wall", "T_Wall"},
        {"deadEnd", "T_Wall"},
        {"chasm", "T_Deep"},
        {"water", "T_Water"},
        {"snow", "T_Snow"},
        {"tunnel", "T_Wall"},
        {"wallHeight", 4},
        {"props",
         {{"tree",
           json::array({{{"mesh", "Cone"}, {"material", "T_Leaf"}, {"position", {0, 5, 0}}, {"scale", {6, 10, 6}}}})}}},
        {"scenery", json::array({{{"kinds", {"tree"}}, {"perHundred", 0.5}, {"distance", {40, 100}}}})}}},
      {"spawnDistance", 300},
      {"patches", json::array()}};
  // Each piece's number equals its position, so /patches/7 in a message and piece 7 are the same
  // thing. The cases below rely on this.
  for (int i = 0; i < TrackDescription::kPatchCount; ++i)
    d["patches"].push_back({{"index", i}, {"length", 800}, {"kind", "Simple"}});
  // This replaces the plain piece from the loop. With the pivot at 600 of 900, there are 600 units
  // before the turn and 300 after it; the corner cases below are measured against these figures.
  d["patches"][7] = {{"index", 7}, {"length", 900}, {"kind", "Ro_TR"}, {"pivot", 600}};
  return d;
}

// One way to spoil the description and the error it must bring. A case should break a single rule,
// since only the first error thrown is seen.
struct BadCase {
  // Becomes part of the gtest name, so it must be unique and made of letters and digits, without
  // spaces.
  const char* name;
  std::function<void(json&)> spoil;
  // Compared in full. A missing key has no place of its own, so the object that lacks it is named:
  // /patches/9/track/0 when a lane is absent, and / for a missing spawnDistance.
  const char* place;
  const char* expected;  // words the message must hold
};

const BadCase kCases[] = {
    {"MissingNumber", [](json& d) { d["patches"][17]["index"] = 7; }, "/patches/17/index",
     "already used at /patches/7"},
    {"ANumberOutOfRange", [](json& d) { d["patches"][3]["index"] = 43; }, "/patches/3/index", "0 to 42"},
    {"ShortPiece", [](json& d) { d["patches"][3]["length"] = 500; }, "/patches/3/length", "from 601"},
    {"UnknownKind", [](json& d) { d["patches"][2]["kind"] = "Corner"; }, "/patches/2/kind", "Ro_TR"},
    {"MisspeltKey", [](json& d) { d["patches"][4]["lenght"] = 900; }, "/patches/4/lenght", "unknown key"},
    {"GapTooLong",
     [](json& d) {
       // Outer braces make the list, the next pair the object, the innermost its keys and values,
       // which is why the error is at gaps/0. The length of 80 is over the limit of 60.
       d["patches"][5]["gaps"] = {{{"at", 300}, {"length", 80}}};
     },
     "/patches/5/gaps/0/length", "30 to 60"},
    {"SpawnInAGap",
     [](json& d) {
       // A length of 40 is within 30 to 60, so the gap itself is sound and the error falls on the
       // spawn point.
       d["patches"][5]["gaps"] = {{{"at", 300}, {"length", 40}}};
       d["patches"][5]["spawns"] = {{{"at", 320}, {"kinds", {"Obstruct_Crate"}}}};
     },
     "/patches/5/spawns/0/at", "not in a gap"},
    {"ObstacleAtTheStart",
     [](json& d) {
       d["patches"][0]["spawns"] = {{{"at", 250}, {"kinds", {"Obstruct_Crate"}}}};
     },
     "/patches/0/spawns/0/at", "first 400 units"},
    {"NoKinds",
     [](json& d) {
       // json::array() is needed because empty braces cannot express an empty array in
       // nlohmann::json.
       d["patches"][1]["spawns"] = {{{"at", 250}, {"kinds", json::array()}}};
     },
     "/patches/1/spawns/0/kinds", "obstacle template names"},
    {"PivotOnAStraight", [](json& d) { d["patches"][6]["pivot"] = 400; }, "/patches/6/pivot", "only on a corner"},
    {"CornerWithoutRoomToExit", [](json& d) { d["patches"][7]["pivot"] = 800; }, "/patches/7/pivot", "from 250 to 700"},
    {"BendOnACorner",
     [](json& d) {
       // The bend ends at 400, well short of the pivot at 600, and is refused all the same.
       d["patches"][7]["bend"] = {{"from", 100}, {"to", 400}, {"offset", 5}};
     },
     "/patches/7/bend", "runs straight through the pivot"},
    {"ZoneAcrossThePivot",
     [](json& d) {
       // From 300 to 800 takes in the pivot at 600.
       d["patches"][7]["zones"] = {{{"type", "snow"}, {"from", 300}, {"to", 800}}};
     },
     "/patches/7/zones/0", "before the pivot"},
    {"UnknownZone",
     [](json& d) {
       d["patches"][9]["zones"] = {{{"type", "rain"}, {"from", 100}, {"to", 300}}};
     },
     "/patches/9/zones/0/type", "idle, snow, dogs, dog1, splash"},
    {"AnotherEnvironmentsMaterial", [](json& d) { d["look"]["ground"] = "A_Grass"; }, "/look/ground",
     "starting with \"T_\""},
    {"CornerStart",
     [](json& d) {
       // Length and pivot would suit a corner elsewhere, as 500 lies within 250 to 700. Only its
       // being piece 0 is wrong.
       d["patches"][0] = {{"index", 0}, {"length", 900}, {"kind", "Ro_TL"}, {"pivot", 500}};
     },
     "/patches/0/kind", "straight start piece"},
    {"UnknownLesson",
     [](json& d) {
       d["patches"][2]["prompts"] = {{{"at", 100}, {"lesson", "Fly"}}};
     },
     "/patches/2/prompts/0/lesson", "Nghieng, Up, Down, Turn, Left, Right"},
    {"UnknownRoadsideKind",
     [](json& d) {
       d["patches"][9]["roadside"] = {{{"at", 300}, {"kind", "Roadside_Dragon"}, {"side", "left"}}};
     },
     "/patches/9/roadside/0/kind", "Roadside_Monkey, Roadside_Snake"},
    {"RoadsideInTheMiddle",
     [](json& d) {
       // "middle" is a word for a lane and is accepted there, but the roadside has only two sides.
       d["patches"][9]["roadside"] = {{{"at", 300}, {"kind", "Roadside_Snake"}, {"side", "middle"}}};
     },
     "/patches/9/roadside/0/side", "\"left\" or \"right\""},
    {"RoadsideOnAJunction",
     [](json& d) {
       // The position is derived from the pivot, 600 + 40 = 640, so the case stays inside the 100
       // units if the sample corner is moved.
       d["patches"][7]["roadside"] = {
           {{"at", d["patches"][7]["pivot"].get<double>() + 40}, {"kind", "Roadside_Enemy"}, {"side", "right"}}};
     },
     "/patches/7/roadside/0/at", "100 units or more away from the pivot"},
    {"UnknownTrackKind",
     [](json& d) {
       d["patches"][9]["track"] = {{{"at", 300}, {"kind", "Track_Wall"}}};
     },
     "/patches/9/track/0/kind", "Track_Door, Track_Shuttle"},
    {"LaneKindWithoutALane",
     [](json& d) {
       // The counterpart of the door case below: a cube must name its lane, while a door has none
       // to name and treats the key as unknown.
       d["patches"][9]["track"] = {{{"at", 300}, {"kind", "Track_Cube"}}};
     },
     "/patches/9/track/0", "lane"},
    {"DoorGivenALane",
     [](json& d) {
       d["patches"][9]["track"] = {{{"at", 300}, {"kind", "Track_Door"}, {"lane", "left"}}};
     },
     "/patches/9/track/0/lane", "unknown key"},
    {"LaneOffTheTrack",
     [](json& d) {
       d["patches"][9]["track"] = {{{"at", 300}, {"kind", "Track_Plant"}, {"lane", "roadside"}}};
     },
     "/patches/9/track/0/lane", "\"left\", \"middle\" or \"right\""},
    {"CrossingOnACorner",
     [](json& d) {
       // 300 is a good 300 units before the pivot, so the error concerns the kind and not the
       // position.
       d["patches"][7]["track"] = {{{"at", 300}, {"kind", "Track_Shuttle"}}};
     },
     "/patches/7/track/0/kind", "straight piece"},
    {"DoorInTheTurn",
     [](json& d) {
       // 100 units before the pivot at 600, where a door needs 200.
       d["patches"][7]["track"] = {{{"at", 500}, {"kind", "Track_Door"}}};
     },
     "/patches/7/track/0/at", "200 before the pivot"},
    {"DoorOverAGap",
     [](json& d) {
       // The door is exactly 150 from the gap's own `at`, which the rule would allow; it is
       // refused because the gap's length of 40 counts too.
       d["patches"][5]["gaps"] = {{{"at", 300}, {"length", 40}}};
       d["patches"][5]["track"] = {{{"at", 450}, {"kind", "Track_Door"}}};
     },
     "/patches/5/track/0/at", "150 units or more from a gap"},
    {"BoardBesideACrate",
     [](json& d) {
       // 100 units apart where 150 are needed. Naming a lane for the board does not exempt it, as
       // a spawn point has no lane.
       d["patches"][5]["spawns"] = {{{"at", 300}, {"kinds", {"Obstruct_Crate"}}}};
       d["patches"][5]["track"] = {{{"at", 400}, {"kind", "Track_Skateboard"}, {"lane", "left"}}};
     },
     "/patches/5/track/0/at", "150 units or more from a spawn point"},
    {"TwoThingsTooClose",
     [](json& d) {
       // 80 units apart and in different lanes: the spacing of 100 is kept across lanes, and the
       // later of the two is blamed.
       d["patches"][5]["track"] = {{{"at", 300}, {"kind", "Track_Cube"}, {"lane", "left"}},
                                   {{"at", 380}, {"kind", "Track_Plant"}, {"lane", "right"}}};
     },
     "/patches/5/track/1/at", "100 units or more from the one before"},
    {"GapInACornersCoinRow",
     [](json& d) {
       // 100 units past the pivot, where a corner needs 320 before a gap may start.
       d["patches"][7]["gaps"] = {{{"at", 700}, {"length", 40}}};
     },
     "/patches/7/gaps/0/at", "320 after it"},
    {"ObstacleJustPastTheTurn",
     [](json& d) {
       // 200 units past the pivot, short of the 250 required.
       d["patches"][7]["spawns"] = {{{"at", 800}, {"kinds", {"Obstruct_Crate"}}}};
     },
     "/patches/7/spawns/0/at", "250 after it"},
    {"ObstaclesShownTooLate", [](json& d) { d["spawnDistance"] = 100; }, "/spawnDistance",
     "a second before the character reaches it"},
    {"OneObstacleShownTooLate",
     [](json& d) {
       // One unit below the minimum. A spawn point's own distance is held to the limit even though
       // the description's spawnDistance of 300 is sound.
       d["patches"][5]["spawns"] = {{{"at", 300}, {"kinds", {"Obstruct_Crate"}}, {"distance", 229}}};
     },
     "/patches/5/spawns/0/distance", "at least 230"},
    {"NoSpawnDistance", [](json& d) { d.erase("spawnDistance"); }, "/", "expected \"spawnDistance\""},
    {"UnknownProp", [](json& d) { d["look"]["scenery"][0]["kinds"][0] = "palm"; }, "/look/scenery/0/kinds/0",
     "prop in /look/props"},
};

class BadDescription : public ::testing::TestWithParam<BadCase> {};

// The untouched description is parsed first. If a new rule ever made it invalid, that check would
// fail, instead of each case reporting an error it did not cause.
TEST_P(BadDescription, NamesTheFileThePlaceAndWhatWasExpected) {
  json d = validDescription();
  ASSERT_NO_THROW(TrackDescription::parse(d.dump(), "tracks/T.json"));
  GetParam().spoil(d);
  try {
    TrackDescription::parse(d.dump(), "tracks/T.json");
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "tracks/T.json");
    EXPECT_EQ(e.place(), GetParam().place) << e.what();
    // Only a fragment is matched, so the message can be reworded around it; file and place above
    // must be exact.
    EXPECT_NE(e.expected().find(GetParam().expected), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDescription, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadDescriptionText, ASyntaxErrorNamesItsLineAndColumn) {
  try {
    TrackDescription::parse("{\n  \"environment\": \"T\",\n  \"look\": {,\n}", "tracks/T.json");
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "tracks/T.json");
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
}

// A number no double holds stops the builder with one message, not an abort.
TEST(BadDescriptionText, ANumberOutOfRangeNamesItsLineAndColumn) {
  // 1e999 is well-formed JSON but beyond the largest double, about 1.8e308, so it is the
  // conversion that fails and not the syntax.
  try {
    TrackDescription::parse("{\n  \"environment\": \"T\",\n  \"look\": {\"fog\": 1e999}\n}", "tracks/T.json");
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "tracks/T.json");
    EXPECT_EQ(e.place(), "line 3, column 23");
    EXPECT_NE(e.expected().find("a number a double can hold"), std::string::npos) << e.what();
  }
}

// Only the bake knows how long a bend makes the path: a bend too strong for
// the piece's length is refused when the piece is built.
TEST(BadDescriptionText, ABendThatStretchesThePathPastOnePercentIsRefused) {
  json d = validDescription();
  // 601 is the shortest length allowed, so a given stretch weighs most here: one percent is about
  // 6 units.
  d["patches"][4]["length"] = 601;
  d["patches"][4]["bend"] = {{"from", 100}, {"to", 300}, {"offset", 12}};
  // Parsing stands outside the try block because it must succeed; the refusal has to come from
  // build.
  const TrackDescription t = TrackDescription::parse(d.dump(), "tracks/T.json");
  try {
    PatchBuilder(t, t.patches()[4]).build();
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.place(), "/patches/4/bend");
    EXPECT_NE(e.expected().find("within 1%"), std::string::npos) << e.what();
  }
  // A gentle one on the same piece is fine.
  d["patches"][4]["bend"]["offset"] = 4;
  const TrackDescription gentle = TrackDescription::parse(d.dump(), "tracks/T.json");
  EXPECT_NO_THROW(PatchBuilder(gentle, gentle.patches()[4]).build());
}

}  // namespace
