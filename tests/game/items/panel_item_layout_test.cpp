// The panel's layout from what the store unlocked, its counts, and its own
// animation closing it five seconds into a run.
#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/input/screen.h"
#include "engine/ui/label.h"
#include "item_panel_fixture.h"

namespace items_test {
namespace {

// Both columns share this baseline, with the ability buttons at minus kBaseX and the utility
// buttons at plus kBaseX, as anchored positions on the panel.
constexpr float kBaseX = 323.7f;
constexpr float kBaseY = -423.9f;

class ItemLayoutTest : public ItemPanelTest {
protected:
  // The spacing is read from the first ability button's height, so the expected places follow the
  // template's button size.
  float step() const { return ability(0)->getComponent<engine::RectTransform>()->sizeDelta().y; }
  // Where the button was drawn at the last frame (pixels, y up).
  static const engine::UiRect& drawn(engine::SceneObject* button) {
    // This changes only when a frame is drawn, so move the panel and run a frame before reading
    // it.
    return button->getComponent<engine::RectTransform>()->rect();
  }
  bool boardShown() const { return panel_->_Board->activeInHierarchy(); }
};

TEST_F(ItemLayoutTest, EachColumnStacksItsOfferedButtonsUpFromOneBaselineInItemOrder) {
  // With a step of zero, stacked buttons would share one place and the checks below could not tell
  // them apart.
  ASSERT_GT(step(), 0.0f);
  // Ability button i follows the ability value at i + 1, so values at 1 and 3 offer buttons 0 and
  // 2. Utility buttons use the same index as their count.
  own(3, {0, 3, 0, 1, 2}, {0, 2, 0, 1, 0});
  startRun();
  struct Expect {
    engine::SceneObject* button;
    bool offered;
    float x, y;
  };
  // A button that is not offered leaves no gap: utility 2 is missing, so utility 3 sits one step
  // up and utility 4 two.
  const Expect expected[] = {
      {ability(0), true, -kBaseX, kBaseY},  // multiplier at the baseline
      {ability(1), false, 0, 0},
      {ability(2), true, -kBaseX, kBaseY + step()},  // double coin one step up
      {ability(3), false, 0, 0},
      {utility(0), false, 0, 0},
      {utility(1), true, kBaseX, kBaseY},
      {utility(2), false, 0, 0},
      {utility(3), true, kBaseX, kBaseY + step()},
      {utility(4), true, kBaseX, kBaseY + 2 * step()},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.button->name());
    EXPECT_EQ(e.button->activeSelf(), e.offered);
    // A hidden button's place is not checked, so the zeros in its row carry no meaning.
    if (!e.offered) continue;
    EXPECT_FLOAT_EQ(placeOf(e.button).x, e.x);
    EXPECT_FLOAT_EQ(placeOf(e.button).y, e.y);
  }
  EXPECT_EQ(panel_->_lbNumGem->text, "3");
  const char* counts[] = {"0", "3", "0", "1", "2"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(panel_->_ListLbNumItem[i]->text, counts[i]) << i;
}

TEST_F(ItemLayoutTest, AButtonUsedInOneRunIsOfferedAgainInTheNextOnlyWhileStillOwned) {
  // Three uses take 5 gems to 2, the single head start to 0 and the two pickup showers to 1. The
  // ability value is not used up.
  own(5, {0, 1, 0, 2, 0}, {0, 1, 0, 0, 0});
  startRun();
  panel_->UseItemMultiplier();
  panel_->UseHeadStart();
  panel_->UseShowPickups();
  EXPECT_FALSE(ability(0)->activeSelf());
  EXPECT_FALSE(utility(3)->activeSelf());
  game_->OverGame();
  // No new stock is recorded between the runs, so this layout rests on what the uses left.
  startRun();
  EXPECT_TRUE(ability(0)->activeSelf());
  EXPECT_FALSE(utility(1)->activeSelf());  // the only head start went
  EXPECT_TRUE(utility(3)->activeSelf());
  EXPECT_FLOAT_EQ(placeOf(utility(3)).y, kBaseY);  // now alone at the baseline
  EXPECT_EQ(panel_->_lbNumGem->text, "2");
}

TEST_F(ItemLayoutTest, ThePanelSlidesAwayFiveSecondsIntoTheRunAndComesBackForTheNext) {
  own(2, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0});
  EXPECT_FALSE(boardShown());  // nothing over the menu
  startRun();
  EXPECT_TRUE(boardShown());
  auto* animator = game_->_PanelItem->getComponent<engine::Animator>();
  const float screenWidth = static_cast<float>(engine::Screen::width());
  // With the step taken by startRun() this is 4.92 s of the run, just short of the close; the next
  // wait brings it to 5.92 s.
  seconds(4.9);
  EXPECT_EQ(animator->currentStateName(), "Shown");
  EXPECT_GT(drawn(ability(0)).xMin, 0.0f);
  EXPECT_LT(drawn(utility(0)).xMax, screenWidth);
  seconds(1.0);
  EXPECT_EQ(animator->currentStateName(), "PanelItem");
  EXPECT_LT(drawn(ability(0)).xMax, 0.0f);  // off the screen, each column to its own side
  EXPECT_GT(drawn(utility(0)).xMin, screenWidth);

  game_->OverGame();
  // steps() loops until the fixed step count moves on, so game time has to be running before it is
  // called.
  engine::Time::setTimeScale(1);
  steps(1);
  EXPECT_FALSE(boardShown());
  startRun();
  EXPECT_EQ(animator->currentStateName(), "Shown");
  EXPECT_GT(drawn(ability(0)).xMin, 0.0f);
}

TEST_F(ItemLayoutTest, ThePanelHidesWhileTheGameIsPaused) {
  startRun();
  game_->PauseGame();
  // A single frame is run directly because steps() would wait for the physics step count, which
  // need not advance during a pause.
  engine_->frame(engine::GameTime::kFixedStep);
  EXPECT_FALSE(boardShown());
  // The same call ends the pause, so the panel is expected back.
  game_->PauseGame();
  steps(1);
  EXPECT_TRUE(boardShown());
}

}  // namespace
}  // namespace items_test
