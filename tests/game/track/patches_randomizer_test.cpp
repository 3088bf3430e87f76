// The patch sequence: the start of a run, blocks of seven played twice with a
// new sky for every new block, the distance of finished patches, retiring the
// patch behind the character, and buying the second environment.
#include "game/track/PatchesRandomizer.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_settings.h"
#include "engine/storage/store.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/MapScripts.h"
#include "game/track/ObjectPool.h"
#include "track_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using track_test::PatchPlan;

class PatchesRandomizerTest : public track_test::TrackTest {
protected:
  bool logged(const std::string& line) const {
    const std::vector<std::string>& lines = engine_->log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool isSky(const std::string& name) const {
    return std::find(pr_->materialname.begin(), pr_->materialname.end(), name) != pr_->materialname.end();
  }
  // Numbers of the next patch, the first as placed by the start of the run,
  // then one after each finished patch; and whether that switch set a sky.
  struct Walk {
    std::vector<int> next;
    std::vector<bool> sky;
  };
  Walk walk(int switches) {
    Walk w{{nextNumber()}, {false}};
    for (int i = 0; i < switches; ++i) {
      sky_->setSkybox("");
      finishPatch();
      w.next.push_back(nextNumber());
      w.sky.push_back(!sky_->skybox().empty());
      if (w.sky.back()) {
        EXPECT_TRUE(isSky(sky_->skybox())) << sky_->skybox();
      }
    }
    return w;
  }
};

TEST_F(PatchesRandomizerTest, TheCopiesAreMadeOnceAndWaitInactive) {
  buildTrack(track_test::fortyThree());
  ASSERT_EQ(pr_->_ListMapObj.size(), 43u);
  ASSERT_EQ(pr_->_ListMapObj2.size(), 43u);
  for (size_t k = 0; k < 43; ++k) {
    EXPECT_EQ(pr_->_ListMapObj[k]->getComponent<MapScripts>()->Index, static_cast<int>(k));
    EXPECT_EQ(pr_->_ListMapObj[k]->parent(), pr_->_MapParent);
    EXPECT_EQ(pr_->_ListMapObj2[k]->parent(), pr_->_MapParent2);
    EXPECT_FALSE(pr_->_ListMapObj2[k]->activeSelf());
    const bool inUse = pr_->_ListMapObj[k] == pr_->goCurrentPatch || pr_->_ListMapObj[k] == pr_->goNextPatch;
    EXPECT_EQ(pr_->_ListMapObj[k]->activeSelf(), inUse) << k;
  }
  EXPECT_EQ(engine::Store::getInt("Env"), 1);
}

// Every run starts with patch 0 at the origin and a first next patch
// numbered 2 to 42 right behind it, never 0 or 1.
TEST_F(PatchesRandomizerTest, ARunStartsWithZeroThenTwoToFortyTwo) {
  buildTrack(track_test::fortyThree());
  std::set<int> firsts;
  for (int run = 0; run < 400; ++run) {
    if (run > 0) {
      // as a turned corner would leave them
      pr_->goCurrentPatch->transform().setEulerAngles({0, 90, 0});
      pr_->goNextPatch->transform().setEulerAngles({0, -90, 0});
      pr_->InitMapStartGame();
    }
    ASSERT_EQ(currentNumber(), 0);
    ASSERT_EQ(pr_->goCurrentPatch, pr_->_ListMapObj[0]);
    EXPECT_TRUE(pr_->goCurrentPatch->activeSelf());
    EXPECT_EQ(pr_->goCurrentPatch->transform().position(), Vec3());
    EXPECT_LT(engine::length(pr_->goCurrentPatch->transform().eulerAngles()), 1e-3f);
    EXPECT_LT(engine::length(pr_->goNextPatch->transform().eulerAngles()), 1e-3f);
    EXPECT_EQ(pr_->goPreviousPatch, nullptr);
    const int first = nextNumber();
    ASSERT_GE(first, 2);
    ASSERT_LE(first, 42);
    EXPECT_TRUE(pr_->goNextPatch->activeSelf());
    EXPECT_EQ(pr_->goNextPatch->transform().position(), Vec3(800, 0, 0));
    EXPECT_EQ(pr_->indexMap, first);
    EXPECT_EQ(pr_->fPatchDistanceStartCurrent, 0.0f);
    EXPECT_EQ(pr_->fPatchDistanceRandomNext, 1600.0f);
    EXPECT_EQ(pr_->getCoveredDistance(), 0.0f);
    EXPECT_TRUE(pr_->repeatPatch);
    firsts.insert(first);
  }
  EXPECT_EQ(firsts.size(), 41u) << "every number from 2 to 42 comes up";
  EXPECT_TRUE(logged("index == " + std::to_string(nextNumber())));
  EXPECT_TRUE(engine_->log().contains("PatchA0at index numberPatchA0"));
}

// From the first random number the track runs to the next multiple of 7,
// plays that block of seven again, then draws a new block 7j+1..7j+7 with a
// new sky, plays it twice, and so on.
TEST_F(PatchesRandomizerTest, BlocksOfSevenArePlayedTwiceThenANewBlockWithANewSky) {
  buildTrack(track_test::fortyThree({{5, 800, MapType::Ro_TL}, {20, 800, MapType::Ro_TT}, {33, 800, MapType::Ro_TR}}));
  std::set<int> blocks;
  for (uint64_t seed : {1u, 7u, 42u, 1234u, 99991u, 31337u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine_->random().fixSeed(seed);
    pr_->InitMapStartGame();
    const Walk w = walk(80);
    size_t i = 0;
    // the first stretch: r, r+1, ... up to the multiple of 7
    const int r = w.next[0];
    const int m = (r + 6) / 7 * 7;
    for (int k = r; k <= m; ++k, ++i) EXPECT_EQ(w.next[i], k) << i;
    for (int k = m - 6; k <= m; ++k, ++i) EXPECT_EQ(w.next[i], k) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(w.sky[j]) << j;
    // then new blocks, each played twice, each new one with a sky
    while (i + 14 <= w.next.size()) {
      const int b = w.next[i];
      ASSERT_EQ(b % 7, 1) << i;
      ASSERT_LE(b, 36);
      blocks.insert(b);
      for (int round = 0; round < 2; ++round)
        for (int k = b; k < b + 7; ++k, ++i) {
          EXPECT_EQ(w.next[i], k) << i;
          EXPECT_EQ(w.sky[i], round == 0 && k == b) << i;
        }
    }
  }
  EXPECT_EQ(blocks, (std::set<int>{1, 8, 15, 22, 29, 36}));
}

// Environment B has no random start: 0, 1 ... 7, then 1 ... 7 again.
TEST_F(PatchesRandomizerTest, EnvironmentBCountsUpFromOne) {
  buildTrack(track_test::fortyThree());
  pr_->ispatchtrue = false;
  pr_->InitMapStartGame();
  EXPECT_EQ(pr_->goCurrentPatch, pr_->_ListMapObj2[0]);
  const Walk w = walk(14);
  EXPECT_EQ(std::vector<int>(w.next.begin(), w.next.begin() + 14),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(std::count(w.sky.begin(), w.sky.end(), true), 1);
  EXPECT_EQ(w.next[14] % 7, 1);
  EXPECT_TRUE(w.sky[14]);
}

TEST_F(PatchesRandomizerTest, TheRepeatFlagAtFourteen) {
  buildTrack(track_test::fortyThree());
  for (SceneObject* p : pr_->_ListMapObj) p->setActive(false);
  pr_->indexMap = 14;
  pr_->repeatPatch = true;
  sky_->setSkybox("");
  pr_->createNewPatch();
  EXPECT_EQ(nextNumber(), 8);
  EXPECT_FALSE(pr_->repeatPatch);
  EXPECT_TRUE(sky_->skybox().empty());
  EXPECT_TRUE(logged("index = 14"));
  EXPECT_TRUE(logged("true"));
  EXPECT_TRUE(logged("index === 8"));

  for (SceneObject* p : pr_->_ListMapObj) p->setActive(false);
  pr_->indexMap = 14;
  pr_->createNewPatch();
  EXPECT_EQ(nextNumber() % 7, 1);
  EXPECT_LE(nextNumber(), 36);
  EXPECT_EQ(pr_->indexMap, nextNumber());
  EXPECT_TRUE(pr_->repeatPatch);
  EXPECT_TRUE(isSky(sky_->skybox()));
  EXPECT_TRUE(logged("False"));
}

// Only the first next patch of a run has its corner trigger switched on at
// placement; later corners wait for the front trigger.
TEST_F(PatchesRandomizerTest, OnlyTheFirstNextCornerHasItsTriggerOn) {
  std::vector<PatchPlan> corners = track_test::fortyThree();
  const MapType kinds[] = {MapType::Ro_TT, MapType::Ro_TL, MapType::Ro_TR};
  for (int k = 1; k < 43; ++k) corners[static_cast<size_t>(k)].type = kinds[k % 3];
  buildTrack(corners);
  const MapScripts* first = pr_->goNextPatch->getComponent<MapScripts>();
  EXPECT_TRUE(first->_CheckTurnCollider->enabled());
  finishPatch();
  const MapScripts* later = pr_->goNextPatch->getComponent<MapScripts>();
  ASSERT_NE(later, first);
  EXPECT_FALSE(later->_CheckTurnCollider->enabled());
  EXPECT_FALSE(pr_->goNextPatch->activeSelf()) << "hidden while a corner is current";
}

// The next patch stands at the height of its own finish marker.
TEST_F(PatchesRandomizerTest, ANextPatchStandsAtItsFinishHeight) {
  std::vector<PatchPlan> b = track_test::fortyThree();
  b[2].finishHeight = -12.0f;
  buildTrack(track_test::fortyThree(), b);
  pr_->ispatchtrue = false;
  pr_->InitMapStartGame();
  finishPatch();
  EXPECT_EQ(pr_->goNextPatch->transform().position(), Vec3(1600, -12, 0));
}

// Patches of 800, 900 and 700 finished: 2400, wherever the character is in
// the fourth, and nothing again at the next run.
TEST_F(PatchesRandomizerTest, CoveredDistanceSumsTheFinishedPatches) {
  std::vector<PatchPlan> b = track_test::fortyThree();
  b[1].length = 900.0f;
  b[2].length = 700.0f;
  b[3].length = 1000.0f;  // the fourth, unfinished
  buildTrack(track_test::fortyThree(), b);
  pr_->ispatchtrue = false;
  pr_->InitMapStartGame();
  float d = 0.0f;
  while (currentNumber() != 3) d = cpm_->SetNextMidPointandRotation(d, 3.7f);
  EXPECT_FLOAT_EQ(pr_->getCoveredDistance(), 2400.0f);
  for (int i = 0; i < 50; ++i) d = cpm_->SetNextMidPointandRotation(d, 3.7f);
  EXPECT_FLOAT_EQ(pr_->getCoveredDistance(), 2400.0f);
  EXPECT_EQ(pr_->fPatchDistanceStartCurrent, 2400.0f);
  EXPECT_NEAR(cpm_->getCurrentMidPoint().x, 2400.0f + d, 0.05f);
  pr_->InitMapStartGame();
  EXPECT_EQ(pr_->getCoveredDistance(), 0.0f);
}

// The patch behind goes once the character is more than 600 into the
// current one, not while the game is paused; its coins go back to the pool.
TEST_F(PatchesRandomizerTest, ThePreviousPatchIsRetiredPastSixHundred) {
  buildTrack(track_test::fortyThree());
  game_->_GameState._GamePause = false;
  cpm_->SetNextMidPointandRotation(CheckPointsMain::fPathLength - 1.0f, 1.0f);
  SceneObject* previous = pr_->goPreviousPatch;
  ASSERT_NE(previous, nullptr);
  ASSERT_TRUE(previous->activeSelf());
  SceneObject* coinBehind = pool_->GetObjectForType("CurrencyCoin", true);
  SceneObject* coinBehind2 = pool_->GetObjectForType("CurrencyCoin", true);
  SceneObject* coinAhead = pool_->GetObjectForType("CurrencyCoin", true);
  coinBehind->setParent(previous);
  coinBehind2->setParent(previous);
  coinAhead->setParent(pr_->goCurrentPatch);
  const float start = pr_->fPatchDistanceStartCurrent;
  ASSERT_EQ(start, 800.0f);

  player_->tPlayer->setPosition({start + 600.0f, 4, 0});
  frame();
  EXPECT_TRUE(previous->activeSelf()) << "600 in is not enough";

  game_->_GameState._GamePause = true;
  player_->tPlayer->setPosition({start + 5000.0f, 4, 0});
  frame();
  EXPECT_TRUE(previous->activeSelf()) << "paused";
  EXPECT_EQ(coinBehind->parent(), previous);

  game_->_GameState._GamePause = false;
  player_->tPlayer->setPosition({start + 600.5f, 4, 0});
  frame();
  EXPECT_FALSE(previous->activeSelf());
  EXPECT_EQ(pr_->goPreviousPatch, previous) << "nothing clears it";
  for (SceneObject* coin : {coinBehind, coinBehind2}) {
    EXPECT_EQ(coin->parent(), pool_->containerObject);
    EXPECT_FALSE(coin->activeSelf());
  }
  EXPECT_EQ(pool_->pooledObjects[0].size(), 5u);
  EXPECT_EQ(coinAhead->parent(), pr_->goCurrentPatch);
  EXPECT_TRUE(coinAhead->activeInHierarchy());
  EXPECT_NE(previous->findChild("CheckPoints"), nullptr) << "only coins leave the patch";
  frame();  // again on later frames, harmlessly
  EXPECT_EQ(pool_->pooledObjects[0].size(), 5u);
}

TEST_F(PatchesRandomizerTest, BuyingTheSecondEnvironment) {
  buildTrack(track_test::fortyThree());
  const struct {
    int32_t coins;
    bool bought;
  } cases[] = {{6999, false}, {7000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    pr_->ispatchtrue = true;
    pr_->envHide->setActive(true);
    pr_->envPanel->setActive(false);
    pr_->insufficientCoinPanel->setActive(false);
    engine::Store::deleteKey("Env");
    engine::Store::deleteKey(Data::_linkMoney);
    Data::_CoinCurrent = 0;
    Data::_CoinAll = c.coins;
    pr_->changeEnv();
    EXPECT_EQ(Data::_CoinAll, c.coins);
    EXPECT_EQ(pr_->ispatchtrue, !c.bought);
    EXPECT_EQ(pr_->envPanel->activeSelf(), c.bought);
    EXPECT_EQ(pr_->envHide->activeSelf(), !c.bought);
    EXPECT_EQ(pr_->insufficientCoinPanel->activeSelf(), !c.bought);
    EXPECT_EQ(engine::Store::hasKey("Env"), c.bought);
    EXPECT_EQ(engine::Store::hasKey(Data::_linkMoney), c.bought);
  }
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 7000);
  pr_->InitMapStartGame();
  EXPECT_EQ(pr_->goCurrentPatch, pr_->_ListMapObj2[0]);
  EXPECT_EQ(nextNumber(), 1);
  EXPECT_EQ(pr_->goNextPatch, pr_->_ListMapObj2[1]);
}

// A number missing from the list places nothing: the next patch stays the
// one that has just become current, and the sequence goes on after it.
TEST_F(PatchesRandomizerTest, AMissingNumberPlacesNothing) {
  std::vector<PatchPlan> b = track_test::fortyThree();
  b.erase(b.begin() + 3);
  buildTrack(track_test::fortyThree(), b);
  pr_->ispatchtrue = false;
  pr_->InitMapStartGame();
  finishPatch();  // 1 current, 2 next
  finishPatch();  // 2 current, 3 wanted
  EXPECT_EQ(currentNumber(), 2);
  EXPECT_EQ(pr_->goNextPatch, pr_->goCurrentPatch);
  EXPECT_TRUE(logged("index === 3"));
  finishPatch();  // the same patch again; now 4
  EXPECT_EQ(currentNumber(), 2);
  EXPECT_EQ(nextNumber(), 4);
}

// A patch never retired (no frame passed) cannot be chosen again: when the
// block comes round, 7 stays the next patch instead of 1.
TEST_F(PatchesRandomizerTest, APatchStillInUseIsNotChosenAgain) {
  buildTrack(track_test::fortyThree());
  pr_->ispatchtrue = false;
  pr_->InitMapStartGame();
  for (int i = 0; i < 7; ++i) cpm_->SetNextMidPointandRotation(CheckPointsMain::fPathLength - 1.0f, 1.0f);
  EXPECT_EQ(currentNumber(), 7);
  EXPECT_TRUE(pr_->_ListMapObj2[1]->activeSelf());
  EXPECT_EQ(pr_->goNextPatch, pr_->goCurrentPatch);
}

// A list without a start patch: nothing is current, and nothing breaks.
TEST_F(PatchesRandomizerTest, AListWithoutAStartPatchPlacesOnlyTheNext) {
  std::vector<PatchPlan> a = track_test::fortyThree();
  a.erase(a.begin());
  buildTrack(a);
  EXPECT_EQ(pr_->goCurrentPatch, nullptr);
  ASSERT_NE(pr_->goNextPatch, nullptr);
  EXPECT_EQ(pr_->goNextPatch->transform().position(), Vec3());
  cpm_->SetNextMidPointandRotation(0.0f, 5.0f);
}

}  // namespace
