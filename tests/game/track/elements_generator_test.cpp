// The element placement: which kind is drawn, when a group is laid, how a
// coin row follows the ground, obstacles and corners, when coins become
// double, where single pickups go, and that the pool's stock comes back.
#include "game/track/ElementsGenerator.h"

#include <cmath>
#include <optional>
#include <set>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupScript.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/track/ObjectPool.h"
#include "game/track/PatchesRandomizer.h"
#include "placement_fixture.h"

namespace placement_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kNear = 0.01f;

float xOf(const SceneObject* o) { return o->transform().position().x; }
float yOf(const SceneObject* o) { return o->transform().position().y; }
float zOf(const SceneObject* o) { return o->transform().position().z; }

// ---------------------------------------------------------------- the kind

class ElementKinds : public PlacementTest {
protected:
  void SetUp() override {
    PlacementTest::SetUp();
    open();
  }
  double share(int kind, int draws = 20000) {
    int hits = 0;
    for (int i = 0; i < draws; ++i) hits += gen_->getRandomElement() == kind ? 1 : 0;
    return static_cast<double>(hits) / draws;
  }
};

TEST_F(ElementKinds, TheHeavierOfWeightsTenAndFiveWinsThreeTimesInFour) {
  gen_->_NumPowerUp = 2;  // coins (10) and bonus pickups (5)
  EXPECT_NEAR(share(kCoin), 0.75, 0.015) << "a draw in proportion to the weights would give 2 in 3";
}

TEST_F(ElementKinds, ShowPickupsRaisesTheBonusWeightByAFifth) {
  gen_->_NumPowerUp = 2;
  EXPECT_NEAR(share(kBonus), 0.25, 0.015);
  game_->_UseItem._ShowPickups = true;
  EXPECT_NEAR(share(kBonus), 0.30, 0.015) << "weight 6 against 10";
}

TEST_F(ElementKinds, OnlyThePickupKindsAmongTheFirstOnesAreDrawn) {
  struct Case {
    int32_t numPowerUp;
    std::set<int> expected;
  };
  const Case cases[] = {
      {0, {kCoin}},
      {-1, {kCoin}},
      {1, {kCoin}},
      {3, {kCoin, kBonus, kGem}},
      // Obstacle kinds have no weight, and kinds past the pool's end none either.
      {9, {kCoin, kBonus, kGem}},
  };
  for (const Case& c : cases) {
    gen_->_NumPowerUp = c.numPowerUp;
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(gen_->getRandomElement());
    EXPECT_EQ(seen, c.expected) << "_NumPowerUp " << c.numPowerUp;
  }
  EXPECT_EQ(scene_->findObjectsWithTag("Coin").size(), 0u) << "reading a kind's weight puts nothing on the track";
}

// ------------------------------------------------------- the group routine

class Generation : public PlacementTest {
protected:
  void SetUp() override {
    PlacementTest::SetUp();
    open();
    gen_->_NumPowerUp = 1;  // every group a coin row
  }
  // Moves the character to x for a frame: the x of the first coin laid then.
  std::optional<float> passTo(float x) {
    movePlayer(x);
    frame();
    const std::vector<SceneObject*> coins = out("Coin");
    std::optional<float> first;
    if (!coins.empty()) first = xOf(coins.front());
    giveBack();
    return first;
  }
  struct Step {
    float playerX;
    std::optional<float> firstCoin;
  };
  void expectSteps(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      const std::optional<float> got = passTo(s.playerX);
      ASSERT_EQ(got.has_value(), s.firstCoin.has_value()) << "character at " << s.playerX;
      if (got) {
        EXPECT_NEAR(*got, *s.firstCoin, kNear) << "character at " << s.playerX;
      }
    }
  }
};

TEST_F(Generation, AGroupEachTimeTheCharacterPassesTheMarkThenSixHundredOn) {
  gen_->StartGame();
  // Each group starts 100 ahead of the character's place in the piece.
  expectSteps({{199, std::nullopt}, {201, 300.0f}, {799, std::nullopt}, {801, 900.0f}, {1399, std::nullopt}});
  EXPECT_FLOAT_EQ(gen_->_PosInitCoin, 1400.0f);
}

TEST_F(Generation, WithTheCoinMeterAtLevelTwoGroupsComeEveryFiveHundredForty) {
  game_->_UseItem._CoinMeter = true;
  Data::_ValueAbilities[2] = 2;
  gen_->StartGame();
  expectSteps({{201, 300.0f}, {739, std::nullopt}, {741, 840.0f}});
  EXPECT_FLOAT_EQ(gen_->_PosInitCoin, 1280.0f);
}

TEST_F(Generation, WhilePausedNothingIsLaidAndTheMarkWaits) {
  gen_->StartGame();
  game_->_GameState._GamePause = true;
  expectSteps({{1000, std::nullopt}, {1001, std::nullopt}});
  EXPECT_FLOAT_EQ(gen_->_PosInitCoin, 200.0f);
  game_->_GameState._GamePause = false;
  expectSteps({{201, 300.0f}});
}

TEST_F(Generation, AGroupBeyondTheCurrentPieceLiesOnTheNextOne) {
  gen_->_DistanceInitCoinWithPlayer = 900;  // 1100: 100 into the next piece
  gen_->StartGame();
  expectSteps({{201, kStartLength + 100.0f}});
  EXPECT_FALSE(gen_->isStart);
}

TEST_F(Generation, StartGameTakesAwayTheArrangementsOfTheLastRun) {
  SceneObject* left = scene_->instantiate(templateNamed("CoinModel_Medium"));
  left->transform().setPosition(Vec3(400, kRootHeight, 0));
  gen_->StartGame();
  frame();
  EXPECT_TRUE(scene_->findObjectsWithTag("ModelCoin").empty());
}

// ------------------------------------------------------------- coin rows

class CoinRows : public PlacementTest {
protected:
  // Lays one coin row from `location` of the current piece: its coins, in
  // order of x.
  std::vector<SceneObject*> row(float location, bool* onCurrent = nullptr) {
    bool flag = true;
    gen_->generateElements(kCoin, location, onCurrent ? *onCurrent : flag);
    return out("Coin");
  }
  // Until a row of at least `atLeast` coins comes: the random state that
  // lays it, and its coins' count, first x and lane. Nothing stays out.
  struct Peek {
    engine::RandomSource before;
    size_t count;
    float firstX, z;
  };
  Peek peekRow(float location, size_t atLeast) {
    for (;;) {
      const engine::RandomSource before = engine_->random();
      const std::vector<SceneObject*> coins = row(location);
      const Peek p{before, coins.size(), coins.empty() ? 0.0f : xOf(coins.front()),
                   coins.empty() ? 0.0f : zOf(coins.front())};
      giveBack();
      if (p.count >= atLeast) return p;
    }
  }
  void clearTrack(std::initializer_list<SceneObject*> extra) {
    giveBack();
    for (SceneObject* o : scene_->findObjectsWithTag("ModelCoin")) scene_->destroy(o);
    for (SceneObject* o : extra) scene_->destroy(o);
    frame();
  }
};

TEST_F(CoinRows, FifteenToTwentyNineCoinsTenApartOnTheGroundInOneLane) {
  open();
  std::set<float> lanes;
  size_t fewest = 99, most = 0;
  for (int i = 0; i < 300; ++i) {
    const std::vector<SceneObject*> coins = row(0.1f);
    ASSERT_FALSE(coins.empty());
    fewest = std::min(fewest, coins.size());
    most = std::max(most, coins.size());
    EXPECT_NEAR(xOf(coins.front()), 100.0f, kNear);
    for (size_t k = 0; k < coins.size(); ++k) {
      const SceneObject* c = coins[k];
      if (k > 0) {
        EXPECT_NEAR(xOf(c) - xOf(coins[k - 1]), 10.0f, kNear);
      }
      EXPECT_NEAR(yOf(c), kGround + 4.0f, kNear);
      EXPECT_EQ(zOf(c), zOf(coins.front()));
      EXPECT_NEAR(c->transform().up().y, 1.0f, 1e-4f) << "upright on flat ground";
      EXPECT_EQ(c->parent(), track_->goCurrentPatch);
      EXPECT_EQ(c->getComponent<PowerupScript>()->PUState, 0);
      // Picked up and given back: the next loan must start waiting again.
      c->getComponent<PowerupScript>()->PUState = 1;
    }
    lanes.insert(zOf(coins.front()));
    giveBack();
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(fewest, 15u);
  EXPECT_EQ(most, 29u);
  EXPECT_EQ(lanes, (std::set<float>{-15.0f, 0.0f, 15.0f}));
}

TEST_F(CoinRows, ARowCrossingTheEndOfThePieceGoesOnAlongTheNextOne) {
  open();
  gen_->isStart = true;
  bool& onCurrent = gen_->isStart;
  const std::vector<SceneObject*> coins = row(0.955f, &onCurrent);
  ASSERT_GE(coins.size(), 15u);
  // The next piece is 800 long: its percents are converted, so the row
  // keeps its spacing in the world.
  for (size_t k = 0; k < coins.size(); ++k) {
    EXPECT_NEAR(xOf(coins[k]), 955.0f + 10.0f * static_cast<float>(k), kNear) << k;
    EXPECT_NEAR(yOf(coins[k]), kGround + 4.0f, kNear) << k;
  }
  EXPECT_GT(xOf(coins.back()), kStartLength);
  EXPECT_FALSE(gen_->isStart);
}

TEST_F(CoinRows, AnObstacleAheadGetsOneArrangementChosenByTheCoinsLeft) {
  open();
  struct Case {
    size_t left;
    const char* arrangement;
  };
  const Case cases[] = {{20, "CoinModel_Large"}, {8, "CoinModel_Large"},  {7, "CoinModel_Medium"},
                        {5, "CoinModel_Medium"}, {4, "CoinModel_Medium"}, {3, "CoinModel_Small"},
                        {2, "CoinModel_Small"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " coins left");
    const Peek p = peekRow(0.1f, c.left);
    const size_t before = p.count - c.left;  // coins laid before the obstacle is seen
    const float spot = p.firstX + 10.0f * static_cast<float>(before);
    // 35 ahead of that spot: the coin before it, 45 away, does not see it.
    SceneObject* block = obstacle(spot + 35.0f, p.z, 12.0f, Action::Jump);
    engine_->random() = p.before;
    const std::vector<SceneObject*> coins = row(0.1f);

    const std::vector<SceneObject*> arrangements = scene_->findObjectsWithTag("ModelCoin");
    ASSERT_EQ(arrangements.size(), 1u);
    EXPECT_EQ(arrangements[0]->name(), c.arrangement);
    const Vec3 at = arrangements[0]->transform().position();
    EXPECT_NEAR(at.x, spot, kNear);
    EXPECT_NEAR(at.y, kGround + 4.0f, kNear);
    EXPECT_NEAR(at.z, p.z, kNear);
    EXPECT_EQ(arrangements[0]->transform().rotation(), engine::Quat::identity());
    // No coin from the arrangement's spot up to the obstacle (seen ahead),
    // nor within 70 past it (seen behind). A probe that starts inside the
    // obstacle sees nothing, so the spot inside it is left out.
    const float front = spot + 35.0f, back = front + 10.0f;
    size_t ahead = 0;
    for (const SceneObject* coin : coins) {
      const float x = xOf(coin);
      if (x < spot) ++ahead;
      EXPECT_FALSE(x >= spot - kNear && x < front) << x;
      EXPECT_FALSE(x > back && x < back + 70.0f) << x;
    }
    EXPECT_EQ(ahead, before);
    clearTrack({block});
  }
}

TEST_F(CoinRows, AnObstacleToDuckUnderDoesNotStopTheCoins) {
  open();
  const Peek p = peekRow(0.1f, 15);
  SceneObject* bar = obstacle(p.firstX + 60.0f, p.z, 12.0f, Action::Down);
  engine_->random() = p.before;
  EXPECT_EQ(row(0.1f).size(), p.count);
  EXPECT_TRUE(scene_->findObjectsWithTag("ModelCoin").empty());
  clearTrack({bar});
  // The same obstacle to jump over does stop them.
  obstacle(p.firstX + 60.0f, p.z, 12.0f, Action::Jump);
  engine_->random() = p.before;
  EXPECT_LT(row(0.1f).size(), p.count);
}

TEST_F(CoinRows, BeforeACornerTheRowKeepsToTheLaneOfItsSide) {
  struct Case {
    MapType type;
    float lane;
  };
  const Case cases[] = {{MapType::Ro_TL, 15.0f}, {MapType::Ro_TR, -15.0f}, {MapType::Ro_TT, -15.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    open({.startType = c.type});
    for (int i = 0; i < 20; ++i) {
      const std::vector<SceneObject*> coins = row(0.1f);
      ASSERT_GE(coins.size(), 15u);
      for (const SceneObject* coin : coins) EXPECT_EQ(zOf(coin), c.lane);
      giveBack();
    }
  }
}

TEST_F(CoinRows, AtADeadEndTheRowTurnsIntoTheSideBranchFromTheCornerCentre) {
  // The dead-end probe (80 ahead) first meets the wall at x = 549 from the
  // coin at 470: from there, if that spot has ground, the row runs out from
  // the pivot (x = 500) along the branch, one lane short of the pivot's x.
  struct Case {
    const char* what;
    MapType type;
    float side;  // the branch's direction in z
    bool gap;    // no ground at 470: that coin is skipped, the turn starts at 480
    float firstTurn;
  };
  const Case cases[] = {{"left corner", MapType::Ro_TL, 1.0f, false, 470.0f},
                        {"right corner", MapType::Ro_TR, -1.0f, false, 470.0f},
                        {"left corner, gap before the junction", MapType::Ro_TL, 1.0f, true, 480.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({.startType = c.type, .corner = true, .groundGap = c.gap});
    bool onCurrent = true;
    gen_->generateElements(kCoin, 0.4f, onCurrent);
    const std::vector<SceneObject*> laid = scene_->findObjectsWithTag("Coin");  // a fresh pool lends in order
    ASSERT_GE(laid.size(), 14u);
    float pathX = 400.0f;
    for (size_t k = 0; k < laid.size(); ++k, pathX += 10.0f) {
      if (pathX >= 470.0f && pathX < c.firstTurn) pathX = c.firstTurn;
      const Vec3 at = laid[k]->transform().position();
      if (pathX < 470.0f) {
        EXPECT_NEAR(at.x, pathX, kNear) << k;
        EXPECT_NEAR(at.z, 15.0f * c.side, kNear) << k;
      } else {
        EXPECT_NEAR(at.x, 485.0f, kNear) << k;
        EXPECT_NEAR(at.z, (pathX - 470.0f) * c.side, kNear) << k;
      }
      EXPECT_NEAR(at.y, kGround + 4.0f, kNear) << k;
    }
  }
}

// ------------------------------------------------------------ double coins

TEST_F(PlacementTest, DoubleCoinsOneInFourFromTheRunsThreshold) {
  open();
  Data::_ValueAbilities[3] = 2;
  struct Case {
    bool item;
    int32_t distance;
    bool doubles;  // one coin in four, or none
  };
  // Copies made double come back from the pool: later cases see them ordinary.
  const Case cases[] = {{false, 2500, true}, {false, 2499, false}, {true, 1750, true}, {true, 1749, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item ? "with" : "without") + " the item at " + std::to_string(c.distance));
    game_->_UseItem._DoubleCoin = c.item;
    Data::_Distance1RunCurrent = c.distance;
    int doubles = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
      SceneObject* coin = gen_->instantiateElement(kCoin, Vec3(300, kGround + 4, 0), Vec3(0, 1, 0));
      ASSERT_NE(coin, nullptr);
      const CurrencyTypeScript* currency = coin->getComponent<CurrencyTypeScript>();
      const bool isDouble = currency->_CurrencyType == CurrencyType::Double;
      EXPECT_EQ(coin->getComponent<engine::MeshRenderer>()->material(), isDouble ? "CoinDouble" : "Coin");
      if (!isDouble) {
        EXPECT_EQ(currency->_CurrencyType, CurrencyType::Ordinary);
      }
      doubles += isDouble ? 1 : 0;
      pool_->PoolObject(coin);
    }
    if (c.doubles) EXPECT_NEAR(static_cast<double>(doubles) / draws, 0.25, 0.03);
    else EXPECT_EQ(doubles, 0);
  }
}

// ---------------------------------------------------------- single pickups

TEST_F(PlacementTest, ASinglePickupFloatsOnTheCentreLineUnlessAnObstacleIsNear) {
  open();
  struct Case {
    const char* what;
    std::optional<float> obstacleFrom;  // near face in x (ahead) or far face (behind, negative offset)
    bool placed;
  };
  // The probe reaches 60 ahead and 90 behind.
  const Case cases[] = {{"nothing near", std::nullopt, true},
                        {"50 ahead", 50.0f, false},
                        {"70 ahead", 70.0f, true},
                        {"80 behind", -80.0f, false},
                        {"100 behind", -100.0f, true}};
  const float x = 300.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* block = nullptr;
    if (c.obstacleFrom)
      block =
          obstacle(*c.obstacleFrom > 0 ? x + *c.obstacleFrom : x + *c.obstacleFrom - 10.0f, 0.0f, 60.0f, Action::Jump);
    bool onCurrent = true;
    gen_->generateElements(kBonus, x / kStartLength, onCurrent);
    const std::vector<SceneObject*> bonus = out("ItemBonus");
    ASSERT_EQ(bonus.size(), c.placed ? 1u : 0u);
    if (c.placed) {
      EXPECT_NEAR(xOf(bonus[0]), x, kNear);
      EXPECT_NEAR(yOf(bonus[0]), kGround + 20.0f, kNear);
      EXPECT_NEAR(zOf(bonus[0]), 0.0f, kNear) << "whatever lane was drawn";
      EXPECT_EQ(bonus[0]->parent(), track_->goCurrentPatch);
    }
    EXPECT_TRUE(out("Coin").empty());
    giveBack();
    if (block) scene_->destroy(block);
    frame();
  }
}

TEST_F(PlacementTest, NoSinglePickupWhereThereIsNoGround) {
  open({.groundGap = true});
  for (const float x : {630.0f, 300.0f}) {
    bool onCurrent = true;
    gen_->generateElements(kGem, x / kStartLength, onCurrent);
    EXPECT_EQ(out("Gem").size(), x == 300.0f ? 1u : 0u) << x;
  }
}

// ------------------------------------------------------------- the stock

TEST_F(PlacementTest, RetiringThePieceGivesEveryCoinBack) {
  open({.coinStock = 60});
  gen_->_NumPowerUp = 1;
  gen_->StartGame();
  // What the run places is made as it starts (the kind's sample, one of each
  // arrangement); laying rows and retiring the piece make nothing more.
  const size_t objects = scene_->objectCount();
  for (const float x : {201.0f, 801.0f}) {
    movePlayer(x);
    frame();
  }
  SceneObject* start = track_->goCurrentPatch;
  const std::vector<SceneObject*> coins = out("Coin");
  ASSERT_GE(coins.size(), 30u);
  EXPECT_GT(xOf(coins.back()), kStartLength) << "the second row runs on into the next piece";
  for (const SceneObject* coin : coins) EXPECT_EQ(coin->parent(), start);
  EXPECT_EQ(freeCopies(kCoin) + coins.size(), 60u);
  gen_->stopRoutine("generation");

  // Off the end of the start piece, then far enough on for it to be retired.
  path_->SetNextMidPointandRotation(kStartLength - 1.0f, 5.0f);
  ASSERT_EQ(track_->goPreviousPatch, start);
  movePlayer(kStartLength + 601.0f);
  frame();
  EXPECT_FALSE(start->activeSelf());
  EXPECT_TRUE(out("Coin").empty());
  EXPECT_EQ(freeCopies(kCoin), 60u);
  EXPECT_EQ(scene_->objectCount(), objects) << "something was made after the run started";
}

TEST_F(PlacementTest, WithTheStockOutNothingIsLaidAndThatIsLoggedOnce) {
  open({.coinStock = 20});
  std::vector<SceneObject*> held;
  while (SceneObject* c = pool_->GetObjectForType("CurrencyCoin", true)) held.push_back(c);
  for (SceneObject* c : held) c->setActive(false);  // out, but not on the track
  for (int i = 0; i < 3; ++i) {
    bool onCurrent = true;
    gen_->generateElements(kCoin, 0.1f, onCurrent);
  }
  EXPECT_TRUE(out("Coin").empty());
  EXPECT_EQ(logCount("pool empty"), 1u);
  pool_->PoolObject(held.back());
  bool onCurrent = true;
  gen_->generateElements(kCoin, 0.1f, onCurrent);
  const std::vector<SceneObject*> coins = out("Coin");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_NEAR(xOf(coins[0]), 100.0f, kNear) << "the first spot of the row takes the one free copy";
  EXPECT_EQ(logCount("pool empty"), 1u);
}

}  // namespace
}  // namespace placement_test
