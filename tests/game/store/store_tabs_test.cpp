// The store's tabs in the game scene: switching hides the badges of the tab
// left behind, the chosen power-up is the one the next run takes and shows,
// and the header shows the banks the menu has just loaded.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_time.h"
#include "engine/storage/store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"
#include "game/store/PannelStoreStateManager.h"
#include "game/store/PowerUpController.h"
#include "game/ui/PanelMainController.h"
#include "game/ui/PanelMenuController.h"
#include "game/ui/UIManager.h"
#include "real_game_scene.h"

namespace {

const std::string kFace = "UI/Store/Card/Face/";

class StoreTabsTest : public scene_test::RealGameScene {
protected:
  // The menu over a bank of `coins`, then the store.
  void openStore(int coins, bool badges = false) {
    engine::Store::setString("Money.txt", std::to_string(coins) + "*0*10");
    UIManager::instance->HidePanelStart();
    UIManager::instance->ShowPopupMenu();
    frames(1);
    Data::LoadNumNew();  // as a game over counts them
    PanelMenuController::instance->_IsShowNew = badges;
    click("UI/Menu/Buttons/Store");
    frames(1);
  }
};

TEST_F(StoreTabsTest, SwitchingShowsOnePageAndHidesTheBadgesOfTheTabLeftBehind) {
  load();
  openStore(6000, true);
  EXPECT_EQ(Data::_IndexCurrentPageStore, 0);
  EXPECT_TRUE(shown(kFace + "PowerUpsPage/TabOn/Badge"));
  EXPECT_TRUE(shown(kFace + "AbilitiesTab/Badge"));

  click(kFace + "AbilitiesTab");
  EXPECT_EQ(Data::_IndexCurrentPageStore, 1);
  EXPECT_TRUE(shown(kFace + "AbilitiesPage"));
  EXPECT_FALSE(shown(kFace + "PowerUpsPage"));
  EXPECT_FALSE(shown(kFace + "AbilitiesTab"));
  EXPECT_TRUE(shown(kFace + "PowerUpsTab"));
  // The power-up tab's badge and markers have been seen; the others stay.
  EXPECT_FALSE(shown(kFace + "PowerUpsTab/Badge"));
  EXPECT_TRUE(shown(kFace + "AbilitiesPage/TabOn/Badge"));
  EXPECT_TRUE(shown(kFace + "UtilitiesTab/Badge"));

  click(kFace + "UtilitiesTab");
  EXPECT_EQ(Data::_IndexCurrentPageStore, 2);
  EXPECT_FALSE(shown(kFace + "AbilitiesTab/Badge"));
  EXPECT_TRUE(shown(kFace + "UtilitiesPage/TabOn/Badge"));

  // Back hides every tab's badges, and the menu shows no store badge.
  click(kFace + "Back");
  EXPECT_TRUE(shown("UI/Menu"));
  EXPECT_FALSE(shown("UI/Menu/Buttons/Store/Badge"));
  for (const char* badge : {"PowerUpsTab/Badge", "AbilitiesTab/Badge", "UtilitiesPage/TabOn/Badge"})
    EXPECT_FALSE(object(kFace + badge)->activeSelf()) << badge;
}

TEST_F(StoreTabsTest, TheChosenPowerUpIsTheRunsAndItsIconIsOnTheHud) {
  load();
  openStore(2000);
  click(kFace + "PowerUpsPage/Row3/Button");  // bought: 500 left
  EXPECT_TRUE(Data::_ChoosePowerUp[0]);
  EXPECT_EQ(object(kFace + "PowerUpsPage/Row3/Button")->getComponent<engine::Image>()->sprite, "StoreChoose");
  openStore(1500);
  click(kFace + "PowerUpsPage/Row3/Button");  // chosen
  EXPECT_EQ(object(kFace + "PowerUpsPage/Row3/Button")->getComponent<engine::Image>()->sprite, "StoreInUse");
  EXPECT_EQ(object(kFace + "PowerUpsPage/Row0/Button")->getComponent<engine::Image>()->sprite, "StoreChoose");
  EXPECT_EQ(object(kFace + "PowerUpsPage/Row3/Price")->getComponent<engine::Label>()->text, "");
  EXPECT_FALSE(object(kFace + "PowerUpsPage/Row3/Price/Coin")->activeSelf());

  GameController::instance->StartGame();
  frames(2);
  EXPECT_EQ(GameController::instance->_UseItem._PowerUpIndex, 3);
  EXPECT_EQ(PanelMainController::instance->_PowerUpIcon->sprite, PanelMainController::instance->_ListSpritePower[3]);
}

TEST_F(StoreTabsTest, TheHeaderShowsTheBanksTheMenuHasJustLoaded) {
  load();
  openStore(300);
  EXPECT_EQ(PannelStoreStateManager::instance->_lbCoin->text, "300");
  // A run (which hides the header) brings its coins into the record; the
  // menu after it reloads the banks, and the header shows them.
  UIManager::instance->StartGame();
  frames(1);
  engine::Store::setString("Money.txt", "800*4*10");
  UIManager::instance->ShowPopupMenu();
  frames(1);
  EXPECT_EQ(PannelStoreStateManager::instance->_lbCoin->text, "800");
  EXPECT_EQ(PannelStoreStateManager::instance->_lbGem->text, "4");
}

}  // namespace

namespace {

// After a game over the game stands still (time scale 0) and the menu sets
// it going again. The buy-coin panel, opened from the store on the way,
// must leave it as it found it.
TEST_F(StoreTabsTest, TheBuyCoinPanelOverTheStoreAfterAGameOverLeavesTheMenuRunning) {
  load();
  GameController::instance->StartGame();
  seconds(2);
  GameController::instance->OverGame();
  frames(2);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  click("UI/GameOver/Card/Face/Store");
  click(kFace + "GetCoins");
  click("UI/BuyCoin/Card/Face/Close");
  click(kFace + "Back");
  frames(1);
  EXPECT_TRUE(shown("UI/Menu"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
