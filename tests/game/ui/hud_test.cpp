// The HUD: plain score and coin numbers that ignore negative values, the
// chosen power-up's icon and the distance notice grouped by thousands with
// its pop-up replayed from the start at half speed.
#include "game/ui/PanelMainController.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "game/progress/Data.h"
#include "ui_fixture.h"

namespace {

// Relies on UiTest::SetUp having built the canvas, since hud() dereferences the singleton without
// a check.
class HudTest : public UiTest {
protected:
  PanelMainController& hud() const { return *PanelMainController::instance; }
  engine::Animator* notice() const { return at("HUD/DistanceNoti")->getComponent<engine::Animator>(); }
};

// distanceText is static, so a plain TEST does without the canvas. The rows sit on both sides of
// each new dot (999 and 1000, 999999 and 1000000), 1001 and 10050 must keep their inner zeros, and
// the last row is the largest 32-bit int.
TEST(HudDistanceText, GroupsThousandsWithDotsFromOneThousandOn) {
  const struct {
    int distance;
    const char* text;
  } cases[] = {
      {0, "0"},
      {500, "500"},
      {999, "999"},
      {1000, "1.000"},
      {1001, "1.001"},
      {1500, "1.500"},
      {10050, "10.050"},
      {999999, "999.999"},
      {1000000, "1.000.000"},
      {2500000, "2.500.000"},
      {2147483647, "2.147.483.647"},
  };
  for (const auto& c : cases) EXPECT_EQ(PanelMainController::distanceText(c.distance), c.text) << c.distance;
}

TEST_F(HudTest, NumbersArePlainAndNegativeOnesLeaveTheLabels) {
  hud().ShowScore(1234567);
  hud().ShowCoin(42);
  EXPECT_EQ(text("HUD/Score/Value"), "1234567");
  EXPECT_EQ(text("HUD/CoinCounter/Value"), "42");
  // The first steps of a run score below zero.
  hud().ShowScore(-26);
  hud().ShowCoin(-1);
  EXPECT_EQ(text("HUD/Score/Value"), "1234567");
  EXPECT_EQ(text("HUD/CoinCounter/Value"), "42");
  // Zero is the edge that still gets written: the labels drop only what lies below it.
  hud().ShowScore(0);
  hud().ShowCoin(0);
  EXPECT_EQ(text("HUD/Score/Value"), "0");
  EXPECT_EQ(text("HUD/CoinCounter/Value"), "0");
}

TEST_F(HudTest, PowerIconIsTheFirstChosenPowerUpsOrStays) {
  engine::Image* icon = hud()._PowerUpIcon;
  // Stops the test on a wrong size, because sprite 3 is read by index below.
  ASSERT_EQ(hud()._ListSpritePower.size(), 5u);
  // Power-ups 3 and 4 are both chosen; the lower index gives the icon.
  Data::_ChoosePowerUp = {false, false, false, true, true};
  hud().LoadPowerIcon();
  EXPECT_EQ(icon->sprite, hud()._ListSpritePower[3]);
  // With none chosen, LoadPowerIcon leaves the sprite set by the call before.
  Data::_ChoosePowerUp = {false, false, false, false, false};
  hud().LoadPowerIcon();
  EXPECT_EQ(icon->sprite, hud()._ListSpritePower[3]);
}

TEST_F(HudTest, EachNoticeReplaysThePopUpFromItsStartAtHalfSpeed) {
  UIManager::instance->StartGame();
  engine::Animator* animator = notice();
  ASSERT_NE(animator, nullptr);
  for (int mark : {500, 1000, 1500, 2000}) {
    SCOPED_TRACE(mark);
    hud().ShowDistanceNoti(mark);
    EXPECT_EQ(text("HUD/DistanceNoti/Text"), PanelMainController::distanceText(mark) + " (m)");
    EXPECT_EQ(animator->currentStateName(), "ScoreNoti");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    // Half a second moves the clip off its start, so the zero expected at the next mark has to
    // come from a restart.
    seconds(0.5);
    EXPECT_GT(animator->normalizedTime(), 0.0f);
  }
  EXPECT_EQ(text("HUD/DistanceNoti/Text"), "2.000 (m)");
}

}  // namespace
