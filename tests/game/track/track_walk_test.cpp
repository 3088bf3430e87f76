// Long walks over the game's own track, both environments: the piece
// sequence over many switches, and a stand-in runner that goes along the
// paths, turns the corners and lets the placement and the spawn points work,
// after which every pooled copy is back in the stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/render/render_settings.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/track/ElementsGenerator.h"
#include "game/track/MapScripts.h"
#include "game/track/ObjectPool.h"
#include "game/track/ObstacleScript.h"
#include "game/track/PatchesRandomizer.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr double kFrame = 0.02;  // one physics step a frame

class TrackWalkTest : public ::testing::TestWithParam<std::tuple<bool, int>> {
protected:
  void SetUp() override {
    registerGameTypes();
    engine::EngineOptions options;
    options.contentDir = RUNNER_CONTENT;
    options.memoryStore = true;
    options.seed = std::get<1>(GetParam());
    engine_ = std::make_unique<engine::Engine>(options);
    engine::addStandardServices(*engine_);
    engine_->start();
    engine_->log().setCapture(true);
    engine_->loadScene("Scene1");
    // The stand-in runner exists before the first frame, as the character
    // does in the game, so the spawn points find it when they start.
    SceneObject* runner = engine_->scene()->createObject("Player");
    runner->setTag("Player");
    player_ = runner->addComponent<PlayerControler>();
    engine_->frame(kFrame);
    sequencer_ = PatchesRandomizer::instance;
    paths_ = CheckPointsMain::instance;
    pool_ = ObjectPool::instance;
    ASSERT_TRUE(sequencer_ && paths_ && pool_ && GameController::instance);
    if (!environmentA()) {
      sequencer_->ispatchtrue = false;
      sequencer_->InitMapStartGame();
    }
  }

  bool environmentA() const { return std::get<0>(GetParam()); }

  static int indexOf(const SceneObject* patch) { return patch->getComponent<MapScripts>()->Index; }

  std::string sky() const { return engine::RenderSettings::current()->skybox(); }

  int logLinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : engine_->log().lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<engine::Engine> engine_;
  PlayerControler* player_ = nullptr;
  PatchesRandomizer* sequencer_ = nullptr;
  CheckPointsMain* paths_ = nullptr;
  ObjectPool* pool_ = nullptr;
};

// What the next number may be after `k`, by the block rule.
struct BlockRule {
  bool repeat = true;

  // Checks one step from `k` to `next`; `newSky` tells whether the sky was
  // set on this switch.
  void check(int k, int next, bool newSky) {
    if (k % 7 == 0 && repeat) {
      EXPECT_EQ(next, k - 6) << "after " << k << " the block is played again";
      EXPECT_FALSE(newSky);
      repeat = false;
    } else if (k % 7 == 0) {
      EXPECT_EQ((next - 1) % 7, 0) << "after " << k << " a new block begins";
      EXPECT_GE(next, 1);
      EXPECT_LE(next, 36);
      EXPECT_TRUE(newSky);
      repeat = true;
    } else {
      EXPECT_EQ(next, k + 1);
      EXPECT_FALSE(newSky);
    }
  }
};

// Many switches with nothing but the sequencer: each switch retires the
// piece behind by hand, as the character's progress would.
TEST_P(TrackWalkTest, TenThousandSwitchesFollowTheBlockRule) {
  ASSERT_EQ(indexOf(sequencer_->goCurrentPatch), 0);
  const int first = indexOf(sequencer_->goNextPatch);
  if (environmentA()) {
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 42);
  } else {
    EXPECT_EQ(first, 1);
  }
  const std::vector<std::string>& skies = sequencer_->materialname;
  BlockRule rule;
  int k = first;
  for (int i = 0; i < 10000; ++i) {
    SceneObject* before = sequencer_->goNextPatch;
    const size_t logged = engine_->log().lines().size();
    sequencer_->createNewPatch();
    ASSERT_NE(sequencer_->goNextPatch, before) << "nothing placed after " << k << " at switch " << i;
    bool newSky = false;
    for (size_t line = logged; line < engine_->log().lines().size(); ++line)
      if (engine_->log().lines()[line] == "False") newSky = true;
    if (newSky) {
      EXPECT_NE(std::find(skies.begin(), skies.end(), sky()), skies.end());
    }
    const int next = indexOf(sequencer_->goNextPatch);
    rule.check(k, next, newSky);
    if (::testing::Test::HasFailure()) return;
    k = next;
    sequencer_->goPreviousPatch->setActive(false);
  }
}

// A stand-in runner along the paths at a steady 250 units a second (its
// height on the ground, its lateral place on the centre line), turning each
// corner about its pivot as the turn trigger does.
class Walker {
public:
  Walker(engine::Engine& engine, PlayerControler& player) : engine_(engine), player_(player) {}

  void run(int switches) {
    PatchesRandomizer& sequencer = *PatchesRandomizer::instance;
    CheckPointsMain& paths = *CheckPointsMain::instance;
    GameController::instance->_GameState._GamePause = false;
    GameController::instance->_GameState._GameActive = true;
    ElementsGenerator::instance->StartGame();
    float d = 0.0f;
    SceneObject* current = sequencer.goCurrentPatch;
    int done = 0;
    while (done < switches) {
      d = paths.SetNextMidPointandRotation(d, kStep);
      if (sequencer.goCurrentPatch != current) {
        current = sequencer.goCurrentPatch;
        turned_ = false;
        ++done;
      }
      const engine::Vec2 mid = paths.getCurrentMidPoint();
      player_.tPlayer->setPosition(Vec3(mid.x, 4.0f, mid.y));
      travelled_ += kStep;
      Data::_Distance1RunCurrent = static_cast<int32_t>(travelled_ / 4.0f);
      turnCornerWhenAtPivot(sequencer);
      engine_.frame(kFrame);
      inspectNewCoins(sequencer);
      countNewObstacles();
    }
  }

  int coins = 0, pickups = 0, coinsUnderDuckBars = 0, branchCoins = 0, obstacles = 0;
  float nearestSet = 1e9f;  // the least distance ahead at which an obstacle appeared
  std::vector<std::string> misplaced;

private:
  static constexpr float kStep = 5.0f;

  void turnCornerWhenAtPivot(PatchesRandomizer& sequencer) {
    SceneObject* patch = sequencer.goCurrentPatch;
    const MapScripts* map = patch->getComponent<MapScripts>();
    if (turned_ || !isCorner(map->_MapType) || !map->_CenterObj) return;
    const Vec3 pivot = map->_CenterObj->transform().position();
    if (player_.tPlayer->position().x < pivot.x) return;
    // A left corner turns clockwise seen from above, a right one (and the
    // both-ways corner, taken to the right) the other way.
    const float angle = map->_MapType == MapType::Ro_TL ? 90.0f : -90.0f;
    patch->transform().rotateAround(pivot, Vec3::up(), angle);
    sequencer.goNextPatch->setActive(true);
    turned_ = true;
  }

  void inspectNewCoins(PatchesRandomizer& sequencer) {
    for (SceneObject* patch : {sequencer.goPreviousPatch, sequencer.goCurrentPatch}) {
      if (!patch || !patch->activeInHierarchy()) continue;
      for (SceneObject* child : patch->children())
        if (child->compareTag("Coin") && child->activeSelf() && seen_.insert(child).second) inspect(*child);
    }
    // A copy back in the pool may be lent again: forget the ones that went.
    for (auto it = seen_.begin(); it != seen_.end();) it = (*it)->activeInHierarchy() ? std::next(it) : seen_.erase(it);
  }

  void countNewObstacles() {
    SceneObject* group = engine_.scene()->find("PFHandlesGroup");
    for (SceneObject* obstacle : group->children())
      if (obstacle->activeSelf() && obstaclesSeen_.insert(obstacle).second) {
        ++obstacles;
        nearestSet = std::min(nearestSet, obstacle->transform().position().x - player_.tPlayer->position().x);
      }
    for (auto it = obstaclesSeen_.begin(); it != obstaclesSeen_.end();)
      it = (*it)->activeInHierarchy() && (*it)->parent() == group ? std::next(it) : obstaclesSeen_.erase(it);
  }

  // Coins lie 4 above the ground, gems and bonus pickups 20 above it.
  void inspect(SceneObject& coin) {
    const CurrencyTypeScript* currency = coin.getComponent<CurrencyTypeScript>();
    const float height = currency ? 4.0f : 20.0f;
    if (currency) ++coins;
    else ++pickups;
    const Vec3 p = coin.transform().position();
    const ElementsGenerator& placement = *ElementsGenerator::instance;
    engine::RaycastHit ground;
    if (!engine::Physics::lineCast(p + Vec3(0, 1, 0), p - Vec3(0, 30, 0), placement.layerMask, &ground) ||
        std::abs(ground.point.y + height - p.y) > 0.01f)
      misplaced.push_back(coin.name() + " off the ground at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                          ", " + std::to_string(p.z) + ") on " + coin.parent()->name());
    engine::RaycastHit inside;
    if (engine::Physics::lineCast(p - Vec3(0, 3, 0), p + Vec3(0, 3, 0), placement._ObstructLayerMask, &inside)) {
      const ObstacleScript* obstacle = inside.object()->getComponent<ObstacleScript>();
      if (obstacle && obstacle->_Action == Action::Down) ++coinsUnderDuckBars;
      else misplaced.push_back(coin.name() + " inside " + inside.name() + " at x " + std::to_string(p.x));
    }
    if (engine::Physics::lineCast(p + Vec3(0, 30, 0), p, placement._ObstructLayerMask, &inside)) {
      const ObstacleScript* obstacle = inside.object()->getComponent<ObstacleScript>();
      if (obstacle && obstacle->_Action == Action::Down) ++coinsUnderDuckBars;
    }
    if (std::abs(p.z) > 30.0f) ++branchCoins;
    if (currency && currency->_CurrencyType == CurrencyType::Double && Data::_Distance1RunCurrent < 2500)
      misplaced.push_back("a double coin at distance " + std::to_string(Data::_Distance1RunCurrent));
  }

  engine::Engine& engine_;
  PlayerControler& player_;
  bool turned_ = false;
  float travelled_ = 0.0f;
  std::set<SceneObject*> seen_;
  std::set<SceneObject*> obstaclesSeen_;
};

TEST_P(TrackWalkTest, ALongWalkPlacesOnTheGroundAndGivesEveryCopyBack) {
  std::vector<size_t> stock;
  for (const auto& free : pool_->pooledObjects) stock.push_back(free.size());
  Data::Reset();

  Walker walker(*engine_, *player_);
  walker.run(120);

  EXPECT_GT(walker.coins, 500);
  EXPECT_GT(walker.pickups, 5);
  EXPECT_GT(walker.branchCoins, 0) << "no coin row went into a corner's branch";
  for (const std::string& fault : walker.misplaced) ADD_FAILURE() << fault;
  EXPECT_EQ(logLinesWith("pool empty"), 0) << "a kind ran dry";
  EXPECT_GT(walker.obstacles, 100) << "the spawn points placed few obstacles";
  // A second ahead at the top walk speed of 230, even just past a corner.
  EXPECT_GE(walker.nearestSet, 230.0f);

  // A new run hands back what is still out; then the stock is whole again.
  sequencer_->InitMapStartGame();
  engine_->frame(kFrame);
  for (size_t i = 0; i < stock.size(); ++i)
    EXPECT_EQ(pool_->pooledObjects[i].size(), stock[i]) << pool_->objectTemplates[i]->name();
}

std::string walkName(const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
  return std::string(std::get<0>(info.param) ? "A" : "B") + "_seed" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(BothEnvironments, TrackWalkTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1, 7, 2026)), walkName);

}  // namespace
