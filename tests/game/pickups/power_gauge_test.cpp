// The effects of bonus pickups and their timers, and the power gauge: fired
// by a double tap when full, emptied over the power-up's duration, by a trip
// and by the shield's hit.
#include "pickups_scene.h"

namespace pickups_test {
namespace {

class PowerGaugeTest : public PickupsScene {
protected:
  // The game time for which an effect's status stays up after one bonus pickup.
  double bonusLasts(int effect, size_t status) {
    nextBonusDraws(effect);
    powers_->collectedPowerup(static_cast<int>(PowerUps::ItemBonus));
    EXPECT_TRUE(powers_->bPowerupStatus[status]);
    const double from = engine::Time::time();
    while (powers_->bPowerupStatus[status] && engine::Time::time() - from < 60.0) frames(1);
    return engine::Time::time() - from;
  }
};

TEST_F(PowerGaugeTest, BonusEffectsLastTheirDurationLengthenedByThePowerUpItem) {
  struct Case {
    const char* what;
    int effect;
    bool item;
    double seconds;
  };
  const Case cases[] = {
      {"magnet with the item", PowerupsMainController::kMagnet, true, 23.0},
      {"flight with the item", PowerupsMainController::kFly, true, 11.5},
      {"magnet without", PowerupsMainController::kMagnet, false, 20.0},
      {"flight without", PowerupsMainController::kFly, false, 10.0},
  };
  Data::_ValueAbilities[4] = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_->_UseItem._PowerUp = c.item;
    EXPECT_NEAR(bonusLasts(c.effect, static_cast<size_t>(c.effect)), c.seconds, 2 * kFrame);
  }
  EXPECT_FLOAT_EQ(powers_->fMangetismRadius, powers_->fMagnetismDefaultRadius);
  EXPECT_FALSE(player_->_IsFly);
}

TEST_F(PowerGaugeTest, ASecondMagnetDoesNotLengthenTheFirst) {
  nextBonusDraws(PowerupsMainController::kMagnet);
  powers_->collectedPowerup(static_cast<int>(PowerUps::ItemBonus));
  EXPECT_EQ(label_->text, "Hút coin");
  EXPECT_FLOAT_EQ(powers_->fMangetismRadius, 2310.0f);
  seconds(10.0);
  nextBonusDraws(PowerupsMainController::kMagnet);
  powers_->collectedPowerup(static_cast<int>(PowerUps::ItemBonus));
  seconds(10.1);
  EXPECT_FALSE(powers_->bPowerupStatus[0]);  // the first timer ended it
  EXPECT_FLOAT_EQ(powers_->fMangetismRadius, 10.0f);
}

TEST_F(PowerGaugeTest, FiftyCoinsFromABonusDoNotFillTheGauge) {
  nextBonusDraws(PowerupsMainController::kCoins);
  powers_->collectedPowerup(static_cast<int>(PowerUps::ItemBonus));
  EXPECT_EQ(label_->text, "Nhận 50 coin");
  EXPECT_EQ(Data::_CoinCurrent, 50);
  EXPECT_EQ(hud_->_lbCoin->text, "50");
  EXPECT_EQ(powers_->_TotalPowerCoinCurrent, 0);
}

TEST_F(PowerGaugeTest, ADoubleTapBelowFullDoesNothing) {
  powers_->_TotalPowerCoinCurrent = 129;
  doubleTap();
  EXPECT_FALSE(powers_->bPowerupStatus[0]);
  EXPECT_FALSE(powers_->isRoutineRunning("WaitUsePowerUp"));
}

TEST_F(PowerGaugeTest, TwoDoubleTapsEmptyTheGaugeTwiceAsFast) {
  // The magnet, 20 seconds: one countdown leaves three quarters after 5 s, two leave half.
  for (int taps : {1, 2}) {
    SCOPED_TRACE(taps);
    fillGauge();
    for (int i = 0; i < taps; ++i) doubleTap();
    EXPECT_EQ(label_->text, "Hút coin");
    seconds(5.0);
    EXPECT_NEAR(gauge_->fillAmount, 1.0f - 0.25f * static_cast<float>(taps), 0.01f);
    seconds(20.0);
    EXPECT_FLOAT_EQ(gauge_->fillAmount, 0.0f);
    EXPECT_EQ(powers_->_TotalPowerCoinCurrent, 0);
    EXPECT_FALSE(powers_->_PowerUpEnable);
  }
}

TEST_F(PowerGaugeTest, TheGaugeFiresTheChosenPowerUp) {
  struct Case {
    int kind;
    const char* label;
  };
  const Case cases[] = {{1, "Nhận 50 coin"}, {2, "Score bonus"}, {3, "Quái bay"}, {4, "Vòng bảo vệ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    game_->_UseItem._PowerUpIndex = c.kind;
    fillGauge();
    doubleTap();
    EXPECT_EQ(label_->text, c.label);
    EXPECT_FALSE(player_->_IsFly);  // flight from the gauge is only its label
    EXPECT_EQ(player_->_IsDefence, c.kind == 4);
    seconds(25.0);
    EXPECT_FLOAT_EQ(gauge_->fillAmount, 0.0f);
    EXPECT_FALSE(player_->_IsDefence);  // the shield's own timer ended it
  }
  EXPECT_EQ(Data::_CoinCurrent, 50);
}

TEST_F(PowerGaugeTest, TheShieldsHitEndsTheGaugesRunButLeavesTheShieldUp) {
  game_->_UseItem._PowerUpIndex = PowerupsMainController::kShield;
  fillGauge();
  doubleTap();
  seconds(2.0);
  powers_->StopDefence();
  EXPECT_FLOAT_EQ(gauge_->fillAmount, 0.0f);
  EXPECT_EQ(powers_->_TotalPowerCoinCurrent, 0);
  EXPECT_FALSE(powers_->isRoutineRunning("WaitUsePowerUp"));
  EXPECT_TRUE(player_->_IsDefence);
  seconds(18.1);  // 20 s after it was fired
  EXPECT_FALSE(player_->_IsDefence);
}

TEST_F(PowerGaugeTest, ATripEmptiesTheGaugeEvenWhileItRuns) {
  fillGauge();
  doubleTap();
  seconds(1.0);
  player_->setEvict(true);
  EXPECT_FLOAT_EQ(gauge_->fillAmount, 0.0f);
  EXPECT_EQ(powers_->_TotalPowerCoinCurrent, 0);
  frames(1);
  EXPECT_FALSE(powers_->isRoutineRunning("WaitUsePowerUp"));
  EXPECT_FLOAT_EQ(gauge_->fillAmount, 0.0f);  // the countdown ended without touching it
}

}  // namespace
}  // namespace pickups_test
