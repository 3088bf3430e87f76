/*
 * Writes a small run scene as JSON into a temporary directory, starts a test engine on it and
 * hands the tests pointers to the loaded components. ground() and box() make colliders, patch()
 * joins them to a baked path, and writeContent() puts it all on disk. open() runs these steps and
 * fills the pointers, so it has to come before the helpers that move, place, collect or count. The
 * counters in Data outlive the engine, so they are saved before a test and restored after it.
 */
#include "placement_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/player/TutorialManager.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/ElementsGenerator.h"
#include "game/track/MapType.h"
#include "game/track/ObjectPool.h"
#include "game/track/PatchesRandomizer.h"
#include "support/test_engine.h"

namespace placement_test {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A baked straight record: 51 points equally spaced along +x over `length`
// and the two extrapolated ends, so the path's x at percent t is t * length.
std::string straightRecord(float length) {
  // Index j is shifted by one so that the path starts at j = 1: with length 1000 the step is 20,
  // so j = 0 gives -20, j = 1 gives 0, j = 51 gives 1000 and j = 52 gives 1020.
  std::ostringstream out;
  out << "[";
  for (int j = 0; j < 53; ++j) out << (j ? ", " : "") << "[" << static_cast<float>(j - 1) * length / 50.0f << ", 0, 0]";
  out << "]";
  return out.str();
}

// A box collider child on a layer, from x0 to x1, y0 to y1 and z0 to z1.
std::string box(const std::string& name, const std::string& layer, float x0, float x1, float y0, float y1, float z0,
                float z1) {
  // The extents become a centre and a size: x0 = 549 and x1 = 555 give position 552 and size 6.
  // Name and layer go into the JSON unescaped, so they must hold no quotes or backslashes.
  std::ostringstream out;
  out << R"({"name": ")" << name << R"(", "layer": ")" << layer << R"(", "position": [)" << (x0 + x1) / 2 << ", "
      << (y0 + y1) / 2 << ", " << (z0 + z1) / 2 << R"(], "components": [{"type": "BoxCollider", "size": [)" << x1 - x0
      << ", " << y1 - y0 << ", " << z1 - z0 << "]}]}";
  return out.str();
}

std::string ground(const std::string& name, float x0, float x1, float z0 = -30, float z1 = 30) {
  return box(name, "Ground", x0, x1, kGround - 2, kGround, z0, z1);
}

// Each entry of extra must be a complete JSON object, as it is appended to the children after a
// comma. With centre set, extra also has to supply an object named Centre for _CenterObj to refer
// to.
std::string patch(int index, MapType type, float length, const std::vector<std::string>& extra, bool centre) {
  std::ostringstream out;
  out << R"({"components": [{"type": "MapScripts", "Index": )" << index << R"(, "_MapType": ")" << mapTypeName(type)
      << "\"" << (centre ? R"(, "_CenterObj": "Centre")" : "") << R"(}], "children": [)"
      << R"({"name": "CheckPoints", "components": [{"type": "PathLineDrawer", "fPathLength": )" << length
      << R"(, "Parameterized_CPPositions": )" << straightRecord(length) << "}]}";
  for (const std::string& e : extra) out << ", " << e;
  out << "]}";
  return out.str();
}

constexpr const char* kPooled = R"({"templates": {
  "CurrencyCoin": {"tag": "Coin", "layer": "Pickup", "components": [
    {"type": "MeshRenderer", "mesh": "cylinder", "material": "Coin"},
    {"type": "PowerupScript", "powerupType": "Currency", "frequency": 10},
    {"type": "CurrencyTypeScript", "_ListMaterial": ["Coin", "CoinDouble"], "_MeshRenderer": "."}]},
  "PowerUpBonus": {"tag": "ItemBonus", "layer": "Pickup", "components": [
    {"type": "PowerupScript", "powerupType": "ItemBonus", "frequency": 5}]},
  "GemPickup": {"tag": "Gem", "layer": "Pickup", "components": [
    {"type": "PowerupScript", "powerupType": "Gem", "frequency": 2}]},
  "Obstruct_Crate": {"tag": "Obstruct", "layer": "Obstacle", "scale": [2, 3, 1], "components": [
    {"type": "BoxCollider", "size": [5, 3, 6]},
    {"type": "ObstacleScript", "obstacleAreaType": "SingleLaneObstacle", "_Action": "Jump"},
    {"type": "DestroyObstacle"}]},
  "Obstruct_Fence": {"tag": "Obstruct", "layer": "Obstacle", "components": [
    {"type": "BoxCollider", "size": [4, 8, 50]},
    {"type": "ObstacleScript", "obstacleAreaType": "MultiLaneObstacle", "_Action": "Jump"},
    {"type": "DestroyObstacle"}]},
  "CoinModel_Large": {"tag": "ModelCoin", "components": [{"type": "DestroyModelCoin"}]},
  "CoinModel_Medium": {"tag": "ModelCoin", "components": [{"type": "DestroyModelCoin"}]},
  "CoinModel_Small": {"tag": "ModelCoin", "components": [{"type": "DestroyModelCoin"}]}
}})";

}  // namespace

void PlacementTest::SetUp() {
  registerGameTypes();
  savedAbilities_ = Data::_ValueAbilities;
  savedDistance_ = Data::_Distance1RunCurrent;
}

void PlacementTest::TearDown() {
  // The engine goes first, so that nothing done while it shuts down can change the counters after
  // they are restored or need the directory after it is deleted.
  engine_.reset();
  Data::_ValueAbilities = savedAbilities_;
  Data::_Distance1RunCurrent = savedDistance_;
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

void PlacementTest::writeContent(const TrackLayout& layout) {
  // The process id keeps parallel test processes apart and the serial keeps repeated calls within
  // one process apart, as in placement-812-0 and placement-812-1.
  static int serial = 0;
  dir_ = fs::temp_directory_path() / ("placement-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "templates");
  fs::create_directories(dir_ / "scenes");
  // The stream is a temporary that closes at the end of its statement, so the file is complete on
  // disk before the engine reads it. The other files are written the same way.
  std::ofstream(dir_ / "layers.json")
      << R"({"layers": {"8": "Ground", "9": "Obstacle", "10": "DeadEnd", "12": "Player", "13": "Pickup"}})";
  std::ofstream(dir_ / "templates" / "pooled.json") << kPooled;

  std::vector<std::string> start;
  if (layout.corner) {
    // The junction slab spans x = 475 to 525 and reaches 400 to both sides. Without a gap the
    // straight ground overlaps it up to 525; with one it ends at 462, which leaves 13 units
    // without ground before the junction.
    start = {ground("Ground", 0, layout.groundGap ? 462 : 525), ground("Junction", 475, 525, -400, 400),
             box("DeadEnd", "DeadEnd", 549, 555, kGround, kGround + 30, -30, 30),
             R"({"name": "Centre", "position": [500, 0, 0]})"};
  } else if (layout.groundGap) {
    start = {ground("Ground", 0, 600), ground("GroundBeyond", 660, kStartLength)};
  } else {
    start = {ground("Ground", 0, kStartLength)};
  }
  const std::vector<std::string> straight = {ground("Ground", 0, kNextLength)};
  // Numbers 0, 2 and 3: the first next piece is always number 2, and a
  // switch of pieces brings number 3.
  std::ofstream(dir_ / "templates" / "patches.json")
      << R"({"templates": {"Patch_00": )" << patch(0, layout.startType, kStartLength, start, layout.corner)
      << R"(, "Patch_02": )" << patch(2, MapType::None, kNextLength, straight, false) << R"(, "Patch_03": )"
      << patch(3, MapType::None, kNextLength, straight, false) << "}}";

  // Amounts pair with objectTemplates by position, so coinStock belongs to CurrencyCoin. That list
  // must keep the order of Kind, because freeCopies() uses a Kind as its index.
  std::ofstream(dir_ / "scenes" / "Run.json") << R"({"objects": [
    {"name": "GameController", "components": [{"type": "GameController"}]},
    {"name": "Player", "position": [0, )" << kRootHeight
                                              << R"(, 0], "components": [{"type": "PlayerControler"}]},
    {"name": "Tutorial", "components": [{"type": "TutorialManager"}]},
    {"name": "Pool", "components": [{"type": "ObjectPool",
      "objectTemplates": ["CurrencyCoin", "PowerUpBonus", "GemPickup", "Obstruct_Crate", "Obstruct_Fence"],
      "amountToBuffer": [)" << layout.coinStock
                                              << R"(, 4, 4, 4, 4]}]},
    {"name": "Maps"},
    {"name": "Track", "components": [
      {"type": "PatchesRandomizer", "patchesTemplates": ["Patch_00", "Patch_02", "Patch_03"], "_MapParent": "Maps"},
      {"type": "CheckPointsMain"}]},
    {"name": "Elements", "components": [{"type": "ElementsGenerator",
      "_ListCoinModel": ["CoinModel_Large", "CoinModel_Medium", "CoinModel_Small"],
      "layerMask": "Ground", "_ObstructLayerMask": "Obstacle", "_NodeDieLayerMask": "DeadEnd"}]},
    {"name": "PFHandlesGroup"}]})";
}

// May be called again within a test: the old engine is dropped before its directory goes, and
// pointers taken from the earlier scene are then no longer valid.
void PlacementTest::open(const TrackLayout& layout) {
  engine_.reset();
  if (!dir_.empty()) fs::remove_all(dir_);
  writeContent(layout);
  // The seed overrides the time-of-day seed of the placement.
  engine_ =
      test_support::startTestEngine({.content = dir_, .seed = 20240611, .standardServices = false},
                                    [](engine::Engine& e) { e.addService(std::make_unique<engine::PhysicsWorld>()); });
  engine_->loadScene("Run");
  frame();
  scene_ = engine_->scene();
  gen_ = ElementsGenerator::instance;
  pool_ = ObjectPool::instance;
  track_ = PatchesRandomizer::instance;
  path_ = CheckPointsMain::instance;
  player_ = PlayerControler::instance;
  game_ = GameController::instance;
  tuto_ = TutorialManager::instance;
  ASSERT_TRUE(gen_ && pool_ && track_ && path_ && player_ && game_ && tuto_);
  ASSERT_NE(track_->goCurrentPatch, nullptr);
  ASSERT_EQ(track_->goCurrentPatch->name(), "Patch_00");
  game_->_GameState._GamePause = false;
}

void PlacementTest::frame(double dt) { engine_->frame(dt); }

void PlacementTest::movePlayer(float x, float z) { player_->tPlayer->setPosition(Vec3(x, kRootHeight, z)); }

// The position is the box's centre, hence half of the depth and height is added: nearX = 100 puts
// the centre at 105 and the faces at 100 and 110, with the bottom at kGround. The object does not
// come from the pool and gets no tag here, so giveBack() passes it by.
SceneObject* PlacementTest::obstacle(float nearX, float z, float width, Action action) {
  SceneObject* o = scene_->createObject("Obstacle");
  o->setLayer(engine::Layers::nameToLayer("Obstacle"));
  o->transform().setPosition(Vec3(nearX + 5.0f, kGround + 6.0f, z));
  o->addComponent<engine::BoxCollider>()->setSize(Vec3(10.0f, 12.0f, width));
  o->addComponent<ObstacleScript>()->_Action = action;
  return o;
}

// The sort is stable, so objects at the same x, such as items side by side, keep the order in
// which the scene returned them.
std::vector<SceneObject*> PlacementTest::out(const std::string& tag) const {
  std::vector<SceneObject*> found = scene_->findObjectsWithTag(tag);
  std::stable_sort(found.begin(), found.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  return found;
}

// out() returns a separate vector, so handing objects back does not disturb the loop. Crates and
// fences carry the tag Obstruct and stay on the track.
void PlacementTest::giveBack() {
  for (const char* tag : {"Coin", "ItemBonus", "Gem"})
    for (SceneObject* o : out(tag)) pool_->PoolObject(o);
}

size_t PlacementTest::freeCopies(Kind kind) const { return pool_->pooledObjects[static_cast<size_t>(kind)].size(); }

const engine::Template& PlacementTest::templateNamed(const std::string& name) const {
  const engine::Template* t = engine_->content().findTemplate(name);
  EXPECT_NE(t, nullptr) << name;
  return *t;
}

// Counts lines, not occurrences: a line that holds the text twice counts once, and an empty text
// matches each line.
size_t PlacementTest::logCount(const std::string& text) const {
  const std::vector<std::string>& lines = engine_->log().lines();
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace placement_test
