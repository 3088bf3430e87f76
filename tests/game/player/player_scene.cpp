#include "player_scene.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/CheckTurnFrontControler.h"
#include "game/player/PlayerControler.h"
#include "game/player/PlayerFrontColliderScript.h"
#include "game/player/PlayerRunLinks.h"
#include "game/player/PlayerSidesColliderScript.h"
#include "game/player/SwipeControls.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/MapScripts.h"
#include "game/track/ObstacleScript.h"
#include "game/track/PatchesRandomizer.h"
#include "game/track/PathLineDrawer.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;
using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec3;

// ---------------------------------------------------------------------------
// The test double of the character's links: deaths are recorded, and the run
// stops at once as the game controller's death does; the tutorial has no
// prompts in these scenes.

std::vector<int>& recordedDeaths() {
  // One list serves the whole process, so deaths stay readable after a scene is destroyed, until
  // the next PlayerScene constructor clears them.
  static std::vector<int> deaths;
  return deaths;
}

void PlayerRunLinks::collidedWithObstacle(GameController* game, int typeOver) {
  recordedDeaths().push_back(typeOver);
  // The death is recorded even without a game controller; only the stopping of the run is skipped.
  if (game) {
    game->_GameState._GameActive = false;
    game->_GameState._IsDie = true;
  }
}

void PlayerRunLinks::hideJumpPrompt(TutorialManager*) {}
void PlayerRunLinks::hideDuckPrompt(TutorialManager*) {}
void PlayerRunLinks::hideTurnPrompt(TutorialManager*) {}
void PlayerRunLinks::tutorialGameOver(TutorialManager*) {}

// ---------------------------------------------------------------------------

SceneObject* CodeTemplate::instantiate(engine::Scene& scene, SceneObject* parent) const {
  scene.beginBuild();
  SceneObject* root = scene.createObject(name_, parent);
  build_(*root);
  scene.endBuild();
  return root;
}

namespace {

constexpr float kPivot = 200.0f;
constexpr float kCornerLength = 400.0f;
constexpr float kTrackHalfWidth = 25.0f;

// The position is local to the parent, so coordinates given to the piece builders stay in the
// piece's frame when the piece is placed or turned.
SceneObject* child(SceneObject& parent, const std::string& name, Vec3 at = Vec3()) {
  SceneObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(at);
  return o;
}

BoxCollider* box(SceneObject& o, Vec3 size, bool trigger = false) {
  auto* b = o.addComponent<BoxCollider>();
  b->setSize(size);
  b->setIsTrigger(trigger);
  return b;
}

// Ground from x0 to x1 (and z0..z1), top at y = 0, in the piece's frame.
void ground(SceneObject& patch, const std::string& name, float x0, float x1, float z0 = -kTrackHalfWidth,
            float z1 = kTrackHalfWidth) {
  // The box is centred at y = -1 with height 2, so it spans -2 to 0. For x0 = 0 and x1 = 175 the
  // centre is x = 87.5 and the width 175. Keep x0 < x1 and z0 < z1, or the size is zero or
  // negative.
  SceneObject* g = child(patch, name, Vec3((x0 + x1) / 2, -1.0f, (z0 + z1) / 2));
  g->setLayer(engine::Layers::nameToLayer("Ground"));
  box(*g, Vec3(x1 - x0, 2.0f, z1 - z0));
}

// A baked straight record: 51 points at equal spacing along +x with the
// extrapolated ends.
void path(SceneObject& patch, float length) {
  SceneObject* group = child(patch, "CheckPoints");
  auto* drawer = group->addComponent<PathLineDrawer>();
  drawer->fPathLength = length;
  drawer->Parameterized_CPPositions.assign(PathLineDrawer::kBakedPoints, Vec3());
  // Point 1 is the start of the piece and point 51 its end; one point lies outside on either side.
  // For a length of 400 the spacing is 8: point 0 is at -8, point 1 at 0, point 51 at 400 and
  // point 52 at 408.
  for (int i = 0; i < PathLineDrawer::kBakedPoints; ++i)
    drawer->Parameterized_CPPositions[static_cast<size_t>(i)] = Vec3(length * static_cast<float>(i - 1) / 50.0f, 0, 0);
}

MapScripts* mapScripts(SceneObject& patch, int index, MapType type) {
  auto* map = patch.addComponent<MapScripts>();
  // The index follows the order in which buildTrack makes the pieces: 0 start, 1 filler, 2 second,
  // 3 the one after.
  map->Index = index;
  map->_MapType = type;
  return map;
}

void straightPatch(SceneObject& patch, int index, float length, std::optional<Gap> gap) {
  mapScripts(patch, index, MapType::None);
  path(patch, length);
  // The gap removes ground but leaves the path record whole. A gap from 300 to 340 on a 1000-unit
  // piece gives ground over 0..300 and 340..1000; both boxes need a positive width, so from must
  // be above 0 and to below the length.
  if (gap) {
    ground(patch, "Ground", 0, gap->from);
    ground(patch, "GroundAfterGap", gap->to, length);
  } else {
    ground(patch, "Ground", 0, length);
  }
}

// No ground continues along +x past the junction, which ends at x = 225. The way on is an exit
// branch, which comes to lie along +x once the piece has been turned about its centre.
void cornerPatch(SceneObject& patch, int index, MapType type, float angleChange) {
  MapScripts* map = mapScripts(patch, index, type);
  path(patch, kCornerLength);
  ground(patch, "Approach", 0, kPivot - kTrackHalfWidth);
  ground(patch, "Junction", kPivot - kTrackHalfWidth, kPivot + kTrackHalfWidth);
  // With the constants above this is 400 - 200 - 25 = 175, so a branch runs from the junction's
  // edge at 25 out to 200 from the pivot, where the exit marker stands.
  const float branch = kCornerLength - kPivot - kTrackHalfWidth;
  if (type == MapType::Ro_TR || type == MapType::Ro_TT) {
    ground(patch, "ExitRight", kPivot - kTrackHalfWidth, kPivot + kTrackHalfWidth, -kTrackHalfWidth - branch,
           -kTrackHalfWidth);
    child(patch, "ExitEndRight", Vec3(kPivot, 0, -(kCornerLength - kPivot)));
  }
  if (type == MapType::Ro_TL || type == MapType::Ro_TT) {
    ground(patch, "ExitLeft", kPivot - kTrackHalfWidth, kPivot + kTrackHalfWidth, kTrackHalfWidth,
           kTrackHalfWidth + branch);
    child(patch, "ExitEndLeft", Vec3(kPivot, 0, kCornerLength - kPivot));
  }
  map->_CenterObj = child(patch, "Center", Vec3(kPivot, 0, 0));
  SceneObject* frontTrigger = child(patch, "CheckTurnFront", Vec3(150, 10, 0));
  box(*frontTrigger, Vec3(20, 60, 60), true);
  frontTrigger->addComponent<CheckTurnFrontControler>();
  // Centred at 193 and 6 deep, it ends 4 units before the pivot. The front trigger must come first
  // on the way in, because passing it opens the turn window and enables this box again.
  SceneObject* turnTrigger = child(patch, "CheckTurn", Vec3(193, 10, 0));
  map->_CheckTurnCollider = box(*turnTrigger, Vec3(6, 60, 60), true);
  // Degrees turned per frame. With 30, three frames turn the piece by 90 and the fourth completes
  // the turn; with 20, it stops at 80.
  turnTrigger->addComponent<CheckTurnControler>()->_angleChange = angleChange;
}

// A probe: a kinematic box that the character places every step.
template <class Script>
Script* probe(engine::Scene& scene, const std::string& name, Vec3 size) {
  SceneObject* o = scene.createObject(name);
  o->setLayer(engine::Layers::nameToLayer("Player"));
  box(*o, size);
  o->addComponent<engine::RigidBody>()->setIsKinematic(true);
  return o->addComponent<Script>();
}

}  // namespace

PlayerScene::PlayerScene(PlayerSceneOptions options) : options_(options) {
  recordedDeaths().clear();
  registerGameTypes();
  // The process id and test name keep test processes running at once apart. A scene can be built
  // only while a test is running, since current_test_info is null otherwise, and two scenes alive
  // in one test would share this directory.
  dir_ = fs::temp_directory_path() / ("player-" + std::to_string(::getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Leftovers from an aborted run would make copy_file throw, as it refuses to overwrite by
  // default.
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "animation");
  const fs::path content = RUNNER_CONTENT;
  fs::copy_file(content / "layers.json", dir_ / "layers.json");
  // The character's controller and the figure's clips it plays.
  fs::copy_file(content / "animation" / "player.json", dir_ / "animation" / "player.json");
  fs::copy_file(content / "animation" / "player_clips.json", dir_ / "animation" / "player_clips.json");
  engine_ = test_support::startTestEngine({.content = dir_, .seed = options_.seed});
  engine_->newScene("PlayerTest");

  SceneObject* control = scene().createObject("GameController");
  game = control->addComponent<GameController>();
  enemy = scene().createObject("Enemy")->addComponent<EnemyController>();
  buildTrack();
  buildCharacter();
  front = probe<PlayerFrontColliderScript>(scene(), "PlayerFrontCollider", Vec3(4, 12, 6));
  sides = probe<PlayerSidesColliderScript>(scene(), "PlayerSidesCollider", Vec3(6, 12, 6));
  engine_->frame(0.02);  // everything starts
}

PlayerScene::~PlayerScene() {
  // The explicit reset matters: members are destroyed in reverse order, so templates_ would
  // otherwise go before the engine, whose sequencer holds raw pointers to the templates. The
  // fixture's object pointers dangle from here on.
  engine_.reset();
  fs::remove_all(dir_);
}

engine::Scene& PlayerScene::scene() { return *engine_->scene(); }

engine::InputSystem& PlayerScene::input() { return *engine_->service<engine::InputSystem>(); }

engine::Animator& PlayerScene::animator() { return *player->aPlayer1; }

bool PlayerScene::anim(const char* name) { return animator().getBool(name); }

void PlayerScene::buildTrack() {
  SceneObject* track = scene().createObject("Track");
  patches = track->addComponent<PatchesRandomizer>();
  track->addComponent<CheckPointsMain>();
  // The lambdas capture a copy of the options, so they do not depend on this fixture object
  // whenever the sequencer calls them.
  const PlayerSceneOptions o = options_;
  templates_.push_back(std::make_unique<CodeTemplate>(
      "Patch_Start", [o](SceneObject& p) { straightPatch(p, 0, o.startLength, o.gap); }));
  templates_.push_back(
      std::make_unique<CodeTemplate>("Patch_Filler", [](SceneObject& p) { straightPatch(p, 1, 400, {}); }));
  if (isCorner(o.second))
    templates_.push_back(std::make_unique<CodeTemplate>(
        "Patch_Corner", [o](SceneObject& p) { cornerPatch(p, 2, o.second, o.angleChange); }));
  else
    templates_.push_back(
        std::make_unique<CodeTemplate>("Patch_Second", [](SceneObject& p) { straightPatch(p, 2, 400, {}); }));
  // The sequencer gets raw pointers while templates_ keeps ownership. Adding Patch_After later may
  // reallocate the vector, but that moves the unique_ptrs, not the templates they point to.
  for (const auto& t : templates_) patches->patchesTemplates.push_back(t.get());
  // The piece after the second one is not drawn by the sequencer (only the
  // second is, whatever the seed); it waits in the list, inactive.
  templates_.push_back(
      std::make_unique<CodeTemplate>("Patch_After", [](SceneObject& p) { straightPatch(p, 3, 1000, {}); }));
  SceneObject* after = scene().instantiate(*templates_.back());
  after->setActive(false);
  patches->_ListMapObj.push_back(after);
}

void PlayerScene::buildCharacter() {
  SceneObject* root = scene().createObject("Player");
  swipes = root->addComponent<SwipeControls>();  // recognises before the character reads it
  player = root->addComponent<PlayerControler>();
  SceneObject* rotation = child(*root, "PlayerRotation");
  SceneObject* figure = child(*child(*rotation, "PlayerAni"), "Player");
  // The parts the figure's clips move, as the figure has them.
  SceneObject* body = child(*figure, "Body");
  child(*body, "Head");
  child(*child(*body, "ArmL"), "ForearmL");
  child(*child(*body, "ArmR"), "ForearmR");
  child(*child(*figure, "LegL"), "ShinL");
  child(*child(*figure, "LegR"), "ShinR");
  figure->addComponent<engine::Animator>()->setController("Player");
  child(*root, "BlobShadowPlane");
  cart = child(*root, "Cart");
  // The dogs are created at the scene's top level, so unlike the cart and the effects they do not
  // move with the character's root.
  dog = scene().createObject("Dog");
  dog1 = scene().createObject("Dog1");
  splash = child(*root, "WaterSplash");
  undie = child(*root, "UnDie");
  shield = child(*root, "Defence");
  fly = child(*root, "FlyCreature");
  duck = child(*root, "DuckEffect");
  player->Cart = cart;
  player->player2 = dog;
  player->player3 = dog1;
  player->playerWaterParticle = splash;
  player->_UnDie = undie;
  player->_Defence = shield;
  player->_Fly = fly;
  player->_Duck = duck;
  // These masks must agree with the layers the builders use: ground() puts its boxes on Ground and
  // addObstacle on Obstacle. Nothing built here is on DeadEnd.
  player->_LayerMask = engine::Layers::mask({"Ground"});
  player->_LayerObstruct = engine::Layers::mask({"Obstacle"});
  player->_LayerNodeDie = engine::Layers::mask({"DeadEnd"});
  player->_SpeedPlayerToward = 1.0f;
  player->fStartingWalkSpeed = options_.startingWalkSpeed;
}

void PlayerScene::startRun() {
  game->_GameState._GameActive = true;
  game->_GameState._IsDie = false;
  game->_GameState._GamePause = false;
  player->StartGame();
  // The limit is 100 steps, or 2 s, well above the half-second wait. A failed assertion returns
  // from this function only, so the calling test carries on.
  ASSERT_TRUE(stepUntil([&] { return player->_Active; }, 100));
}

void PlayerScene::step() {
  // Tests count frames as physics steps, so a frame that ran none or two would shift their
  // expectations; the comparison catches that at once.
  const int64_t before = engine_->time().fixedStepCount();
  engine_->frame(0.02);
  ASSERT_EQ(engine_->time().fixedStepCount(), before + 1);
}

void PlayerScene::steps(int n) {
  for (int i = 0; i < n; ++i) step();
}

bool PlayerScene::stepUntil(const std::function<bool()>& done, int limit) {
  // The condition is checked before each step, so one that already holds costs no step, and once
  // more after the last, so the effect of the final step counts.
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

SceneObject* PlayerScene::addObstacle(float x, ElementType kind) {
  SceneObject* o = scene().createObject("Obstacle");
  o->setTag("Obstruct");
  o->setLayer(engine::Layers::nameToLayer("Obstacle"));
  // The centre is shifted by half the depth so that the near face is at x: for x = 100 the box
  // covers 100..105, rises from the ground to 10 and spans z from -6 to 6.
  o->transform().setPosition(Vec3(x + 2.5f, 5.0f, 0.0f));
  box(*o, Vec3(5, 10, 12));
  o->addComponent<ObstacleScript>()->obstacleAreaType = kind;
  return o;
}

SceneObject* PlayerScene::addMarker(float x, const std::string& tag) {
  SceneObject* o = scene().createObject("Marker");
  o->setTag(tag);
  // The marker covers x to x + 1 and the full track width, z from -25 to 25, so a character off
  // the centre line still meets it.
  o->transform().setPosition(Vec3(x + 0.5f, 10.0f, 0.0f));
  box(*o, Vec3(1, 20, 50));
  return o;
}

// This relies on the sequencer having appended the second piece behind Patch_After, which
// buildTrack put in the list first.
SceneObject* PlayerScene::secondPatch() const { return patches->_ListMapObj.back(); }

CheckTurnControler* PlayerScene::turnTrigger() const {
  // A straight second piece has no such child, so the result is null unless the options asked for
  // a corner.
  SceneObject* t = secondPatch()->findChild("CheckTurn");
  return t ? t->getComponent<CheckTurnControler>() : nullptr;
}
