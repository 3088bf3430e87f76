// Pickups caught by their distance to the character, and what happens to
// them after: coins fly to the character and on to the counter, gems and
// bonus pickups go back at once.
#include "pickups_scene.h"

namespace pickups_test {
namespace {

// It adds nothing to the scene; it only gives these tests a suite name of their own.
class PickupCatchTest : public PickupsScene {};

TEST_F(PickupCatchTest, CaughtByTheSquaredDistanceToTheCharacter) {
  struct Case {
    const char* what;
    PowerUps kind;
    Vec3 offset;
    bool magnet;
    bool caught;
  };
  // The cases sit just either side of each limit. A coin's squared distance is held against 10, or
  // 2310 under the magnet: 3 gives 9 and 3.2 gives 10.24, while 48 gives 2304 and 48.2 gives
  // 2323.24. Gems have a limit of their own between 98.01 and 102.01, and the one at 20 shows that
  // the magnet does not widen it.
  const Case cases[] = {
      {"a coin 3 units away", PowerUps::Currency, {3.0f, 0.0f, 0.0f}, false, true},
      {"a coin 3.2 units away", PowerUps::Currency, {3.2f, 0.0f, 0.0f}, false, false},
      {"a coin 3.2 units above a ducking character", PowerUps::Currency, {0.0f, 3.2f, 0.0f}, false, false},
      {"a coin 48 units away under the magnet", PowerUps::Currency, {0.0f, 0.0f, 48.0f}, true, true},
      {"a coin 48.2 units away under the magnet", PowerUps::Currency, {48.2f, 0.0f, 0.0f}, true, false},
      {"a gem 9.9 units away", PowerUps::Gem, {0.0f, 9.9f, 0.0f}, false, true},
      {"a gem 10.1 units away", PowerUps::Gem, {0.0f, 10.1f, 0.0f}, false, false},
      {"a gem 20 units away under the magnet", PowerUps::Gem, {20.0f, 0.0f, 0.0f}, true, false},
      {"a bonus pickup 9.9 units away", PowerUps::ItemBonus, {9.9f, 0.0f, 0.0f}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The radius is set directly, without collecting a magnet, so no timer is running that could
    // reset it between cases.
    powers_->fMangetismRadius =
        powers_->fMagnetismDefaultRadius + (c.magnet ? PowerupsMainController::kMagnetReach : 0.0f);
    // The counters run on from case to case, so a catch is seen as a change from these values.
    const int32_t coins = Data::_CoinCurrent, gems = Data::_GemCurrent, bonuses = Data::_ItemBonusCurrent;
    PowerupScript* p = pickup(c.kind, c.offset);
    frames(1);
    const bool counted = Data::_CoinCurrent != coins || Data::_GemCurrent != gems || Data::_ItemBonusCurrent != bonuses;
    EXPECT_EQ(counted, c.caught);
    // A caught pickup may still be on its way in state 1 or already be put away, and either counts
    // as caught.
    EXPECT_EQ(p->PUState == 1 || !p->object().activeSelf(), c.caught);
    // A pickup that was missed would otherwise stay near the character: the coin at 3.2 units
    // would be caught in a later magnet case and counted there.
    engine_->scene()->destroy(&p->object());
  }
}

TEST_F(PickupCatchTest, ADoubleCoinCountsTwoInTheCoinsAndTheGauge) {
  pickup(PowerUps::Currency, {2.0f, 0.0f, 0.0f}, CurrencyType::Double);
  frames(1);
  EXPECT_EQ(Data::_CoinCurrent, 2);
  EXPECT_EQ(powers_->_TotalPowerCoinCurrent, 2);
  // The gauge is full at 130, so one double coin fills 2/130 of it.
  EXPECT_FLOAT_EQ(gauge_->fillAmount, 2.0f / 130.0f);
  EXPECT_EQ(hud_->_lbCoin->text, "2");
  pickup(PowerUps::Currency, {-2.0f, 0.0f, 0.0f});  // the flag follows the coin being caught
  frames(1);
  // The ordinary coin adds 1 to the 2 already there; a doubling left over from the first coin
  // would give 4.
  EXPECT_EQ(Data::_CoinCurrent, 3);
}

TEST_F(PickupCatchTest, ACoinFliesToTheCharacterThenToTheCounterAndGoesBackAtItsSize) {
  PowerupScript* coin = pickup(PowerUps::Currency, {0.0f, 0.0f, 2.5f});
  frames(1);
  ASSERT_EQ(coin->PUState, 1);
  EXPECT_EQ(Data::_CoinCurrent, 1);  // counted when caught, the flight is only shown
  // The guard is shared by both loops: the first leg gets up to 60 frames and the whole flight
  // 120, or 2.4 s, so a coin that never arrives fails the test and does not hang it.
  int guard = 0;
  while (!coin->moveFinish && ++guard < 60) frames(1);
  ASSERT_TRUE(coin->moveFinish);
  // The first leg ends above the root's x and z at a fixed height, not at the root's own height.
  EXPECT_LT(engine::distance(coin->transform().position(), Vec3(kRoot.x, PowerupScript::kFlightHeight, kRoot.z)), 1.0f);
  while (coin->object().activeSelf() && ++guard < 120) frames(1);
  EXPECT_FALSE(coin->object().activeSelf());
  EXPECT_LT(std::abs(coin->transform().position().y - kCounter.y), PowerupScript::kCounterHeight);
  EXPECT_EQ(coin->transform().localScale(), Vec3(0.4f, 0.4f, 0.4f));
  // Reaching the counter must not count the coin a second time.
  EXPECT_EQ(Data::_CoinCurrent, 1);
}

// Hidden in its arrangement until the arrangement is laid again.
TEST_F(PickupCatchTest, AnArrangementsCoinIsHiddenAtTheCounter) {
  pickup(PowerUps::Currency, {1.0f, 0.0f, 0.0f}, CurrencyType::ModelCoin);
  bool gone = false;
  for (int i = 0; i < 120 && !gone; ++i) {
    frames(1);
    // The coin is looked up by name on each frame and no pointer to it is kept, so nothing here
    // depends on the object after it goes.
    gone = engine_->scene()->find("Pickup") == nullptr;
  }
  EXPECT_TRUE(gone);
}

TEST_F(PickupCatchTest, GemsAndBonusPickupsGoBackTheFrameAfterTheyAreCaught) {
  for (PowerUps kind : {PowerUps::Gem, PowerUps::ItemBonus}) {
    // It is made out of reach because pickup() runs a frame of its own to start the component, and
    // a catch there would put the frames below one off. Moved to 5 units, its squared distance is
    // 25 and the next frame catches it.
    PowerupScript* p = pickup(kind, {50.0f, 0.0f, 0.0f});
    p->transform().setPosition(kRoot + Vec3(5.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_EQ(p->PUState, 1);
    EXPECT_TRUE(p->object().activeSelf());
    frames(1);
    EXPECT_EQ(p->PUState, 0);
    EXPECT_FALSE(p->object().activeSelf());
  }
  EXPECT_EQ(Data::_GemCurrent, 1);
  EXPECT_EQ(Data::_ItemBonusCurrent, 1);
}

TEST_F(PickupCatchTest, WhilePausedNothingIsCaughtAndFlyingCoinsStop) {
  PowerupScript* flying = pickup(PowerUps::Currency, {0.0f, 0.0f, 3.0f});
  // By now the coin is counted and in flight, so the pause has both a moving coin and a waiting
  // one to hold.
  frames(2);
  ASSERT_EQ(flying->PUState, 1);
  game_->_GameState._GamePause = true;
  const Vec3 at = flying->transform().position();
  PowerupScript* waiting = pickup(PowerUps::Currency, {1.0f, 0.0f, 0.0f});
  frames(10);
  EXPECT_EQ(flying->transform().position(), at);
  EXPECT_EQ(waiting->PUState, 0);
  EXPECT_EQ(Data::_CoinCurrent, 1);
  game_->_GameState._GamePause = false;
  // One frame is enough for both: the waiting coin is counted and the flying one moves on.
  frames(1);
  EXPECT_EQ(Data::_CoinCurrent, 2);
  EXPECT_NE(flying->transform().position(), at);
}

TEST_F(PickupCatchTest, AScoreBonusCountsAsABonusPickupAndAScoreBonus) {
  // This must come right before the collection, since any other draw from the shared random source
  // in between would change the effect.
  nextBonusDraws(PowerupsMainController::kScore);
  // The bonus is collected by a direct call, with no pickup object, while the gem and the coin are
  // caught by distance in the frame below.
  powers_->collectedPowerup(static_cast<int>(PowerUps::ItemBonus));
  pickup(PowerUps::Gem, {-1.0f, 0.0f, 0.0f});
  pickup(PowerUps::Currency, {0.0f, 1.0f, 0.0f});
  frames(1);
  EXPECT_EQ(label_->text, "Score");
  // One bonus raises two counters, the general one and the one for score bonuses.
  EXPECT_EQ(Data::_ItemBonusCurrent, 1);
  EXPECT_EQ(Data::_ItemBonusScoreCurrent, 1);
  EXPECT_EQ(Data::_GemCurrent, 1);
  EXPECT_EQ(Data::_CoinCurrent, 1);
}

}  // namespace
}  // namespace pickups_test
