/*
 * Builds track scenes in code instead of loading them: a patch template holds a closure that makes
 * its objects on demand, and buildTrack() gives such templates to the track, and a coin template
 * to the pool, before running the first frame. The constructor opens an empty scene and clears the
 * shared totals. buildTrack() has to run before finishPatch() or the number queries, which use the
 * pointers it sets. templates_ owns the templates; the components hold plain pointers to them.
 */
#include "track_fixture.h"

#include <unistd.h>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_settings.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/MapScripts.h"
#include "game/track/ObjectPool.h"
#include "game/track/PatchesRandomizer.h"
#include "game/track/PathLineDrawer.h"
#include "support/test_engine.h"

namespace track_test {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec3;

SceneObject* BuiltTemplate::instantiate(engine::Scene& scene, SceneObject* parent) const {
  scene.beginBuild();
  SceneObject* root = build_(scene, parent);
  scene.endBuild();
  return root;
}

// The index is cast to float before 1 is subtracted, since an unsigned 0 - 1 would wrap. With
// length 800 the step is 16: point 0 is at -16, point 1 at 0 and point 51 at 800.
std::vector<Vec3> straightRecord(float length) {
  std::vector<Vec3> q(PathLineDrawer::kBakedPoints);
  for (size_t i = 0; i < q.size(); ++i) q[i] = Vec3((static_cast<float>(i) - 1.0f) * length / 50.0f, 0.0f, 0.0f);
  return q;
}

// Plans are numbered 0 to 42 and sit at their own index, so a corner replaces the plan with its
// number. Its index must lie in that range, and of two corners with the same index the later one
// stays.
std::vector<PatchPlan> fortyThree(std::vector<PatchPlan> corners) {
  std::vector<PatchPlan> plans;
  for (int k = 0; k < 43; ++k) plans.push_back({k});
  for (const PatchPlan& c : corners) plans[static_cast<size_t>(c.index)] = c;
  return plans;
}

namespace {

std::unique_ptr<BuiltTemplate> patchTemplate(const std::string& env, const PatchPlan& plan) {
  // env and plan are captured by value because the closure runs after this call has returned.
  return std::make_unique<BuiltTemplate>(
      "Patch" + env + std::to_string(plan.index), [env, plan](engine::Scene& scene, SceneObject* parent) {
        SceneObject* root = scene.createObject("Patch" + env + std::to_string(plan.index), parent);
        MapScripts* map = root->addComponent<MapScripts>();
        map->Index = plan.index;
        map->_MapType = plan.type;
        SceneObject* group = scene.createObject("CheckPoints", root);
        PathLineDrawer* path = group->addComponent<PathLineDrawer>();
        path->fPathLength = plan.length;
        path->Parameterized_CPPositions = straightRecord(plan.length);
        SceneObject* finish = scene.createObject("Finish", root);
        finish->transform().setLocalPosition(Vec3(plan.length, plan.finishHeight, 0.0f));
        map->_Finish = &finish->transform();
        // The pivot sits 60 before the end of the path, at x = 340 for a length of 400. The turn
        // trigger starts disabled.
        if (isCorner(plan.type)) {
          SceneObject* pivot = scene.createObject("Center", root);
          pivot->transform().setLocalPosition(Vec3(plan.length - 60.0f, 0.0f, 0.0f));
          map->_CenterObj = pivot;
          SceneObject* trigger = scene.createObject("CheckTurn", root);
          map->_CheckTurnCollider = trigger->addComponent<engine::BoxCollider>();
          map->_CheckTurnCollider->setIsTrigger(true);
          map->_CheckTurnCollider->setEnabled(false);
        }
        return root;
      });
}

}  // namespace

TrackTest::TrackTest() {
  registerGameTypes();
  // The process id and the test name keep tests that run in parallel from sharing a directory.
  contentDir_ = fs::temp_directory_path() / ("track-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(contentDir_);
  engine_ = test_support::startTestEngine({.content = contentDir_, .seed = kSeed, .standardServices = false});
  engine_->newScene("Track");
  // The coin total and the path lengths are process-wide: each test starts
  // from nothing.
  Data::_CoinAll = 0;
  CheckPointsMain::fPathLength = 0.0f;
  CheckPointsMain::fNextPathLength = 0.0f;
}

TrackTest::~TrackTest() {
  engine_.reset();
  fs::remove_all(contentDir_);
}

void TrackTest::buildTrack(const std::vector<PatchPlan>& a, const std::vector<PatchPlan>& b) {
  engine::Scene& s = scene();
  sky_ = s.createObject("Sky")->addComponent<engine::RenderSettings>();
  game_ = s.createObject("GameController")->addComponent<GameController>();
  templates_.push_back(std::make_unique<BuiltTemplate>("CurrencyCoin", [](engine::Scene& sc, SceneObject* parent) {
    SceneObject* coin = sc.createObject("CurrencyCoin", parent);
    coin->setTag("Coin");
    return coin;
  }));
  SceneObject* poolObject = s.createObject("Pool");
  pool_ = poolObject->addComponent<ObjectPool>();
  // The template's address stays valid as templates_ grows, because the vector moves the owning
  // pointers and not the templates.
  pool_->objectTemplates = {templates_.back().get()};
  pool_->amountToBuffer = {6};
  player_ = s.createObject("Player")->addComponent<PlayerControler>();

  SceneObject* track = s.createObject("Track");
  pr_ = track->addComponent<PatchesRandomizer>();
  cpm_ = track->addComponent<CheckPointsMain>();
  for (const PatchPlan& plan : a) {
    templates_.push_back(patchTemplate("A", plan));
    pr_->patchesTemplates.push_back(templates_.back().get());
  }
  for (const PatchPlan& plan : b) {
    templates_.push_back(patchTemplate("B", plan));
    pr_->patchesTemplates2.push_back(templates_.back().get());
  }
  pr_->_MapParent = s.createObject("MapA");
  pr_->_MapParent2 = s.createObject("MapB");
  pr_->materialname = {"SkyDawn", "SkyNoon", "SkyDusk", "SkyNight"};
  pr_->envHide = s.createObject("EnvHide");
  pr_->envPanel = s.createObject("EnvPanel");
  pr_->envPanel->setActive(false);
  pr_->insufficientCoinPanel = s.createObject("NoCoins");
  pr_->insufficientCoinPanel->setActive(false);
  frame();  // the copies are made and the first run placed at the first frame
}

void TrackTest::finishPatch() {
  game_->_GameState._GamePause = false;
  // The state is set before the one frame that lets the track react: the path target is 1 short of
  // the end, 399 on a path of 400, and the player stands 601 past the start of the current patch.
  cpm_->SetNextMidPointandRotation(CheckPointsMain::fPathLength - 1.0f, 1.0f);
  player_->tPlayer->setPosition(Vec3(pr_->fPatchDistanceStartCurrent + 601.0f, 4.0f, 0.0f));
  frame();
}

// -1 stands for no patch, since 0 is a valid number.
int TrackTest::currentNumber() const {
  return pr_->goCurrentPatch ? pr_->goCurrentPatch->getComponent<MapScripts>()->Index : -1;
}

int TrackTest::nextNumber() const {
  return pr_->goNextPatch ? pr_->goNextPatch->getComponent<MapScripts>()->Index : -1;
}

}  // namespace track_test
