// The panel manager: which panels each operation shows and hides, what it
// prepares as it shows them, and how the pause and the save-me countdown
// follow the menu and the buy-coin panel.
#include "game/ui/UIManager.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/ui/scroll_bar.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"
#include "game/ui/PanelSaveMeController.h"
#include "ui_fixture.h"
#include "game/ui/ResumeCountdown.h"

namespace {

using Op = void (*)(UIManager&);

// One row of the table below. The masks use the bit order of UiTest::Panel, and a panel in neither
// mask must keep the state it had, shown or hidden.
struct Switch {
  const char* name;
  Op op;
  unsigned on;   // shown afterwards
  unsigned off;  // hidden afterwards
};

class PanelManagerTest : public UiTest {};

// Each operation from a screen where every panel is shown, and from one where
// none is: what it shows and what it hides, whatever was before.
TEST_F(PanelManagerTest, EachOperationSwitchesItsPanels) {
  using P = PanelManagerTest;
  // Two operations have no row here: ShowPopupMenu is checked with its bank labels further down,
  // and TogglePanelPause depends on the state of the run, which is why kPause appears in no mask.
  const std::vector<Switch> cases = {
      {"HidePopupMenu", [](UIManager& m) { m.HidePopupMenu(); }, 0, bit(P::kMenu)},
      {"ShowPopupStore", [](UIManager& m) { m.ShowPopupStore(); }, bit(P::kStoreHeader) | bit(P::kStore),
       bit(P::kHud) | bit(P::kMenu) | bit(P::kGameOver)},
      {"HidePopupStore", [](UIManager& m) { m.HidePopupStore(); }, 0, bit(P::kStore)},
      {"ShowPopupStoreState", [](UIManager& m) { m.ShowPopupStoreState(); }, bit(P::kStoreHeader), 0},
      {"HidePopupStoreState", [](UIManager& m) { m.HidePopupStoreState(); }, 0, bit(P::kStoreHeader)},
      {"ShowPopupPanelMain", [](UIManager& m) { m.ShowPopupPanelMain(); }, bit(P::kHud), 0},
      {"HidePopupPanelMain", [](UIManager& m) { m.HidePopupPanelMain(); }, 0, bit(P::kHud)},
      {"ShowPopupPanelStat", [](UIManager& m) { m.ShowPopupPanelStat(); }, bit(P::kStatistics), bit(P::kMenu)},
      {"HidePopupPanelStat", [](UIManager& m) { m.HidePopupPanelStat(); }, 0, bit(P::kStatistics)},
      {"ShowPopupPanelLeaderboad", [](UIManager& m) { m.ShowPopupPanelLeaderboad(); }, bit(P::kLeaderboard),
       bit(P::kMenu)},
      {"HidePopupPaneLeaderboad", [](UIManager& m) { m.HidePopupPaneLeaderboad(); }, 0, bit(P::kLeaderboard)},
      {"ShowPopupPanelChallenges", [](UIManager& m) { m.ShowPopupPanelChallenges(); }, bit(P::kChallenges),
       bit(P::kMenu)},
      {"HidePopupPaneChallenges", [](UIManager& m) { m.HidePopupPaneChallenges(); }, 0, bit(P::kChallenges)},
      {"ShowPopupPanelOverGame", [](UIManager& m) { m.ShowPopupPanelOverGame(); }, bit(P::kGameOver), bit(P::kMenu)},
      {"HidePopupPaneOverGame", [](UIManager& m) { m.HidePopupPaneOverGame(); }, 0, bit(P::kGameOver)},
      {"ShowPanelSaveMe", [](UIManager& m) { m.ShowPanelSaveMe(); }, bit(P::kSaveMe), 0},
      {"HidePaneSaveMe", [](UIManager& m) { m.HidePaneSaveMe(); }, 0, bit(P::kSaveMe)},
      {"ShowPanelStart", [](UIManager& m) { m.ShowPanelStart(); }, bit(P::kStart), 0},
      {"HidePanelStart", [](UIManager& m) { m.HidePanelStart(); }, 0, bit(P::kStart)},
      {"ShowPanelBuyCoin", [](UIManager& m) { m.ShowPanelBuyCoin(); }, bit(P::kBuyCoin), 0},
      {"HidePanelBuyCoin", [](UIManager& m) { m.HidePanelBuyCoin(); }, 0, bit(P::kBuyCoin)},
      {"ShowPanelQuitGame", [](UIManager& m) { m.ShowPanelQuitGame(); }, bit(P::kQuitGame), 0},
      {"HidePanelQuitGame", [](UIManager& m) { m.HidePanelQuitGame(); }, 0, bit(P::kQuitGame)},
      {"StartGame", [](UIManager& m) { m.StartGame(); }, bit(P::kHud),
       bit(P::kMenu) | bit(P::kStore) | bit(P::kLeaderboard) | bit(P::kStatistics) | bit(P::kStoreHeader) |
           bit(P::kChallenges) | bit(P::kGameOver) | bit(P::kStart)},
  };
  for (const Switch& c : cases) {
    // Both starting screens are needed. With everything shown, an operation that forgets to show
    // its panel would still pass; with nothing shown, one that forgets to hide would.
    for (bool allShown : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (allShown ? " from every panel shown" : " from none shown"));
      // There are 13 panels, so the full mask is (1 << 13) - 1 = 8191, bits 0 to 12.
      const unsigned before = allShown ? (1u << kPanelCount) - 1 : 0u;
      // The panels are set directly, so a row does not inherit what the operation before it left
      // on screen.
      for (size_t i = 0; i < kPanelCount; ++i) panel(i)->setActive(before & bit(i));
      c.op(*UIManager::instance);
      // StartGame from an empty screen gives (0 | 8) & ~off = 8, the HUD alone. From a full screen
      // its eight hidden bits drop out, leaving the HUD, save-me, buy-coin, pause and quit panels.
      const unsigned expected = (before | c.on) & ~c.off;
      // Comparing the whole mask also catches a panel that the operation should have left alone.
      EXPECT_EQ(shownMask(), expected);
    }
  }
}

TEST_F(PanelManagerTest, MenuShowsTheFreshBanksAndClosesEverythingButTheStoreHeader) {
  // A finished run: 30 coins and 2 gems collected, already in the saved record.
  Data::_CoinAll = 100;
  Data::_GemAll = 4;
  Data::_CoinCurrent = 30;
  Data::_GemCurrent = 2;
  Data::SaveMoney();
  engine::Time::setTimeScale(0.0f);  // the game-over screen
  // Everything is up first, so a panel that the menu fails to close stays visible in the mask at
  // the end.
  showAll();
  UIManager::instance->ShowPopupMenu();
  // The run's takings must count once: 100 + 30 coins here, and 4 + 2 gems below.
  EXPECT_EQ(text("Menu/Banks/Coin/Value"), "130");
  EXPECT_EQ(text("Menu/Banks/Gem/Value"), "6");
  // The save-me, start and buy-coin panels are not the menu's business.
  EXPECT_EQ(shownMask(), bit(kMenu) | bit(kStoreHeader) | bit(kSaveMe) | bit(kStart) | bit(kBuyCoin));
}

TEST_F(PanelManagerTest, MenuAfterAGameOverRunsTimeAgain) {
  engine::Time::setTimeScale(0.0f);  // the game-over screen
  UIManager::instance->ShowPopupMenu();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The time scale and the pause flag are separate states, and opening the menu has to leave both
  // in the running position.
  EXPECT_FALSE(GameController::instance->_GameState._GamePause);
}

TEST_F(PanelManagerTest, StoreFromTheGameOverPanelReplacesItAndTheMenu) {
  UIManager& ui = *UIManager::instance;
  ui.ShowPopupPanelOverGame();
  // ShowPopupPanelOverGame has just hidden the menu, so it is turned on by hand to have both
  // panels up when the store opens.
  panel(kMenu)->setActive(true);
  ui.ShowPopupStore();
  EXPECT_FALSE(shown(kGameOver));
  EXPECT_FALSE(shown(kMenu));
  EXPECT_TRUE(shown(kStoreHeader));
  EXPECT_TRUE(shown(kStore));
}

TEST_F(PanelManagerTest, BuyCoinFreezesTheCountdownUntilItCloses) {
  build(false);  // the countdown runs out: no game controller to end a run
  // Both references are taken after build(false), which destroys the engine and scene made by
  // SetUp; taken earlier they would refer to the old panels.
  UIManager& ui = *UIManager::instance;
  PanelSaveMeController& saveMe = *PanelSaveMeController::instance;
  ui.ShowPanelSaveMe();
  saveMe.Reset();
  // Uses up one of the countdown's five seconds.
  seconds(1.0);
  ui.ShowPanelBuyCoin();
  EXPECT_TRUE(shown(kBuyCoin));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float bar = saveMe._ScrollBar->size;
  // Ten seconds of frames is twice the full countdown, but at time scale 0 no game time passes, so
  // neither the flag nor the bar may move.
  seconds(10.0);
  EXPECT_TRUE(saveMe._isShowSaveMe);
  EXPECT_FLOAT_EQ(saveMe._ScrollBar->size, bar);
  ui.HidePanelBuyCoin();
  EXPECT_FALSE(shown(kBuyCoin));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Game time is now 1 + 3.5 = 4.5 seconds, still inside the five.
  seconds(3.5);
  EXPECT_TRUE(saveMe._isShowSaveMe) << "one second ran before the freeze, 3.5 after";
  // 4.5 + 0.6 = 5.1 seconds, just past the end, so the countdown stops and hides its own panel.
  seconds(0.6);
  EXPECT_FALSE(saveMe._isShowSaveMe);
  EXPECT_FALSE(shown(kSaveMe));
}

TEST_F(PanelManagerTest, StartPanelEntersFromItsFirstPoseEachTime) {
  UIManager& ui = *UIManager::instance;
  auto* animator = panel(kStart)->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ui.ShowPanelStart();
  EXPECT_EQ(animator->currentStateName(), "PanelStartIn");
  // Moves the clip off its first pose; otherwise the zero expected after the second showing would
  // prove nothing.
  seconds(0.3);
  EXPECT_GT(animator->normalizedTime(), 0.0f);
  ui.HidePanelStart();
  ui.ShowPanelStart();
  EXPECT_EQ(animator->currentStateName(), "PanelStartIn");
  // Read before another frame runs, so a rewound clip stands at exactly zero, while one that
  // resumed would still be where hiding left it.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

}  // namespace

// Esc and the pad's start toggle the pause panel during a run, and do
// nothing on the menu or after a game over.
TEST_F(PanelManagerTest, TheKeyboardsPauseOnlyActsDuringARun) {
  GameState& state = GameController::instance->_GameState;
  UIManager& ui = *UIManager::instance;
  ui.TogglePanelPause();
  EXPECT_FALSE(shown(kPause));
  // The fixture's game controller never starts a run, so the three flags that describe a live,
  // unpaused one are set by hand.
  state._GameActive = true;
  state._IsDie = false;
  state._GamePause = false;
  ui.TogglePanelPause();
  EXPECT_TRUE(shown(kPause));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(state._GamePause);
  ui.TogglePanelPause();  // back to the run, after its countdown
  EXPECT_FALSE(shown(kPause));
  // Hiding the pause panel does not restart time: it stays at 0 while the resume countdown is
  // running.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_NE(ResumeCountdown::instance, nullptr);
  EXPECT_TRUE(ResumeCountdown::instance->isCounting());
}
