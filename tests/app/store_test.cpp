// The store through the console, each case from a fresh data folder: the
// buttons pressed as a player presses them, the banks and records read back.
#include <string>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

// The trailing slash lets the helpers below append a path relative to the card:
// PowerUpsPage/Row2/Button becomes UI/Store/Card/Face/PowerUpsPage/Row2/Button. Objects outside
// the card, such as those of the worlds panel, are reached through clickIn and shownIn instead.
const std::string kFace = "UI/Store/Card/Face/";

// A bank of `coins` in the saved record, the menu (which loads it), then the
// store, on its power-up tab.
std::string openStoreWith(int coins, const std::string& records = "") {
  // The order matters: the money record and any extra records are written before the menu opens,
  // because that is when they are loaded. Text passed in `records` is pasted straight into the
  // script, so each command in it must end with its own newline.
  return "store set Money.txt " + std::to_string(coins) + "*0*10\n" + records +
         "frames 300\n"
         "call UIManager.HidePanelStart\n"
         "call UIManager.ShowPopupMenu\n"
         "frames 2\n"
         "click UI/Menu/Buttons/Store\n"
         "frames 1\n";
}

// Builds a line of script and presses nothing itself; the press happens when play runs the text.
// The newline at the end lets the helpers be joined with + in the order the commands are to run.
std::string click(const std::string& path) { return "click " + kFace + path + "\n"; }
// A button the bank cannot pay is greyed and takes no press (the console's
// click refuses it); its handler, called all the same, refuses it too.
std::string enabled(const std::string& path) { return "get " + kFace + path + ":Button.interactable\n"; }
// The console answers with the path, the field and True or False, as in
// "Row1/New:SceneObject.active = True", and the expectations below match on the tail of such
// lines.
std::string shown(const std::string& path) { return "get " + kFace + path + ":SceneObject.active\n"; }
// The worlds panel lies over the store's card, not in it.
std::string clickIn(const std::string& path) { return "click UI/Store/" + path + "\n"; }
std::string shownIn(const std::string& path) { return "get UI/Store/" + path + ":SceneObject.active\n"; }
// Back to the menu, then into the store again (the menu reloads the banks).
const std::string kReopen = click("Back") + "frames 1\nclick UI/Menu/Buttons/Store\nframes 1\n";

// Each test joins its commands into one script, plays it, then searches the printed text. Expected
// strings that span several lines also check that the readings came out next to each other and in
// that order.
class StorePanelTest : public RunnerTest {
protected:
  // The status is checked with EXPECT because gtest's ASSERT macros return without a value and so
  // cannot be used in a function that returns a string. A failed script therefore still hands back
  // whatever it printed. Within one test, a second call starts a new process on the same data
  // folder, which is how the restart cases work.
  std::string play(const std::string& text) {
    const Outcome r = script(text);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
};

// Buying and choosing are two separate presses. The first takes 1000 coins down to 0 and leaves
// the power-up owned but not chosen. The second, after the bank is refilled, chooses it and takes
// nothing.
TEST_F(StorePanelTest, PowerUpTwoIsBoughtWithTheWholeBankAndChosenOnlyOnceTheBankHoldsItsPriceAgain) {
  // The handler is called directly for the refused press, since a click on the greyed button would
  // be turned away before reaching it. The refill only writes the saved record, so kReopen must
  // follow it to make the menu load the 1000 coins; without that the last press would still meet
  // an empty bank.
  const std::string out =
      play(openStoreWith(1000) + click("PowerUpsPage/Row2/Button") +
           "get Data._CoinAll\nget Data._ActivePowerUp[2]\nget Data._ChoosePowerUp[2]\n" +
           enabled("PowerUpsPage/Row2/Button") + "call PowerUpController.btnBuy 2\nget Data._ChoosePowerUp[2]\n" +
           "store set Money.txt 1000*0*10\n" + kReopen + click("PowerUpsPage/Row2/Button") +
           "get Data._ChoosePowerUp[0]\nget Data._ChoosePowerUp[2]\nget Data._CoinAll\n"
           "store get PowerUpActive.txt\nstore get Money.txt\n");
  EXPECT_NE(out.find("Data._CoinAll = 0\nData._ActivePowerUp[2] = True\nData._ChoosePowerUp[2] = False\n"),
            std::string::npos)
      << out;
  // The second press, with nothing in the bank, is refused: still not chosen.
  EXPECT_NE(out.find("Row2/Button:Button.interactable = False\nData._ChoosePowerUp[2] = False\n"), std::string::npos)
      << out;
  // Choosing needs the price in the bank but does not spend it: the 1000 coins are still there
  // afterwards.
  EXPECT_NE(out.find("Data._ChoosePowerUp[0] = False\nData._ChoosePowerUp[2] = True\nData._CoinAll = 1000\n"),
            std::string::npos)
      << out;
  // The record holds one pair for each power-up, split by *, with owned before the colon and
  // chosen after it. The third pair, True:True, is power-up 2; the first, True:False, is power-up
  // 0, owned but no longer chosen.
  EXPECT_NE(out.find("PowerUpActive.txt = True:False*False:False*True:True*False:False*False:False\n"
                     "Money.txt = 1000*0*10\n"),
            std::string::npos)
      << out;
}

// Unlike power-up 2, which asks for its price in the bank each time it is chosen, power-up 0 can
// be chosen with 0 coins.
TEST_F(StorePanelTest, PowerUpZeroCanBeChosenWithAnEmptyBank) {
  // Power-up 2 is bought and chosen first, so that the press on row 0 has a choice to take over.
  // Each change of the money record is followed by kReopen, or the store would go on using the
  // bank it had loaded.
  const std::string out =
      play(openStoreWith(1000) + click("PowerUpsPage/Row2/Button") + "store set Money.txt 1000*0*10\n" + kReopen +
           click("PowerUpsPage/Row2/Button") + "store set Money.txt 0*0*10\n" + kReopen +
           click("PowerUpsPage/Row0/Button") + "get Data._ChoosePowerUp[0]\nget Data._ChoosePowerUp[2]\n" + "get " +
           kFace + "PowerUpsPage/Row0/Button:Image.sprite\n");
  // One choice replaces the other: setting power-up 0 clears power-up 2.
  EXPECT_NE(out.find("Data._ChoosePowerUp[0] = True\nData._ChoosePowerUp[2] = False\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Row0/Button:Image.sprite = StoreInUse\n"), std::string::npos) << out;
}

// The bank holds the price and nothing more, so this also pins the boundary: 750 coins are enough
// to pay 750, and the bank ends at 0 rather than refusing.
TEST_F(StorePanelTest, AbilityThreeTakesExactly750ToLevelOneAndThenAsks2500) {
  const std::string out =
      play(openStoreWith(750) + click("AbilitiesTab") + click("AbilitiesPage/Row3/Button") +
           "get Data._CoinAll\nget Data._ValueAbilities[3]\nget AbilitiesController._ListTextPrice[3].text\n"
           "get " +
           kFace +
           "AbilitiesPage/Row3/Pips/Pip1:Image.sprite\n"
           "store get Abititi.txt\nstore get Money.txt\n");
  // The purchase has to show in four places at once: the bank in memory, the level, the row's next
  // price with its first pip filled, and both saved records. Ability 3 is the fourth field of
  // 0*0*0*1*0, as the fields count from zero.
  EXPECT_NE(
      out.find("Data._CoinAll = 0\nData._ValueAbilities[3] = 1\nAbilitiesController._ListTextPrice[3].text = 2500\n"
               "UI/Store/Card/Face/AbilitiesPage/Row3/Pips/Pip1:Image.sprite = PipFull\n"
               "Abititi.txt = 0*0*0*1*0\nMoney.txt = 0*0*10\n"),
      std::string::npos)
      << out;
}

// The bank of 100000 rules out a lack of coins as the cause, so the greyed button comes from the
// level alone.
TEST_F(StorePanelTest, AnAbilityAtLevelFiveShowsNoPriceAndTakesNoPress) {
  const std::string out =
      play(openStoreWith(100000, "store set Abititi.txt 0*0*0*5*0\n") + click("AbilitiesTab") +
           "get AbilitiesController._ListTextPrice[3].text\n" + enabled("AbilitiesPage/Row3/Button") + "get " + kFace +
           "AbilitiesPage/Row3/Button:Image.sprite\n" +
           "call AbilitiesController.btnUpdate 3\n"
           "get Data._ValueAbilities[3]\nget Data._CoinAll\nstore get Money.txt\n");
  // Nothing stands between the equals sign and the line break: at the top level the price text is
  // empty, not 0.
  EXPECT_NE(out.find("AbilitiesController._ListTextPrice[3].text = \n"
                     "UI/Store/Card/Face/AbilitiesPage/Row3/Button:Button.interactable = False\n"
                     "UI/Store/Card/Face/AbilitiesPage/Row3/Button:Image.sprite = StoreMax\n"),
            std::string::npos)
      << out;
  // The handler was called past the greyed button, and it changed neither the level nor the bank,
  // in memory or in the record.
  EXPECT_NE(out.find("Data._ValueAbilities[3] = 5\nData._CoinAll = 100000\nMoney.txt = 100000*0*10\n"),
            std::string::npos)
      << out;
}

// Nine is the most that can be held. With 100000 coins the price is no obstacle, so both the
// greyed button and the refusing handler answer to the count, the third field of 0*0*9*0*0.
TEST_F(StorePanelTest, NineStumbleProofsRefuseATenth) {
  const std::string out = play(openStoreWith(100000, "store set Uniliti.txt 0*0*9*0*0\n") + click("UtilitiesTab") +
                               enabled("UtilitiesPage/Row2/Button") +
                               "call UtilitiesController.btnBuy 2\n"
                               "get Data._NumUtilities[2]\nget Data._CoinAll\nstore get Uniliti.txt\n");
  EXPECT_NE(out.find("Row2/Button:Button.interactable = False\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Data._NumUtilities[2] = 9\nData._CoinAll = 100000\nUniliti.txt = 0*0*9*0*0\n"), std::string::npos)
      << out;
}

// Level three of ability 1 takes 150 off the head start's 1000. The tab's price and the badge's
// count must both use the reduced figure.
TEST_F(StorePanelTest, WithAbilityOneAtLevelThreeTheHeadStartCosts850InTheTabAndInTheBadgeCount) {
  // 1400 coins: a mega head start (500) leaves 900, which the head start's
  // 850 is below and its undiscounted 1000 is not.
  const std::string out = play(openStoreWith(1400, "store set Abititi.txt 0*3*0*0*0\n") + click("UtilitiesTab") +
                               "get UtilitiesController._ListTextPrice[1].text\n" + click("UtilitiesPage/Row0/Button") +
                               "get Data._CoinAll\nget Data._SumUniliti\n");
  EXPECT_NE(out.find("UtilitiesController._ListTextPrice[1].text = 850\n"), std::string::npos) << out;
  // 1400 less 500 leaves 900. The count of 2 includes the head start at 850; reckoned at the full
  // 1000 it would fall out and the count would be lower.
  EXPECT_NE(out.find("Data._CoinAll = 900\nData._SumUniliti = 2\n"), std::string::npos) << out;
}

// The two comparisons differ at the boundary: buying accepts a bank equal to the price, while the
// marker needs more than the price. At exactly 1500 the purchase goes through and leaves 0, yet
// the marker is off.
TEST_F(StorePanelTest, Exactly1500CoinsBuyAStumbleProofThoughItsMarkerStaysOff) {
  // The flag is set before the store opens, so that markers are shown at all. Row 1, which costs
  // less than 1500, serves as the control: its marker is on, so row 2's being off comes from the
  // price.
  const std::string out =
      play("set PanelMenuController._IsShowNew True\n" + openStoreWith(1500) + shown("UtilitiesPage/Row1/New") +
           shown("UtilitiesPage/Row2/New") + click("UtilitiesTab") + click("UtilitiesPage/Row2/Button") +
           "get Data._NumUtilities[2]\nget Data._CoinAll\n"
           "store get Uniliti.txt\nstore get Money.txt\n");
  EXPECT_NE(out.find("Row1/New:SceneObject.active = True\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Row2/New:SceneObject.active = False\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Data._NumUtilities[2] = 1\nData._CoinAll = 0\nUniliti.txt = 0*0*1*0*0\nMoney.txt = 0*0*10\n"),
            std::string::npos)
      << out;
}

// The 7000 coins are a condition and not a price: the bank still reads 7000 after the unlock.
// False in ispatchtrue stands for the desert, whose pieces have names starting with B_.
TEST_F(StorePanelTest, SevenThousandCoinsOpenTheDesertForTheRunsAfterARestart) {
  const std::string buy = openStoreWith(7000) + click("Worlds") + clickIn("EnvPanel/Card/Face/Desert/Unlock") +
                          "get PatchesRandomizer.ispatchtrue\nget Data._CoinAll\nstore get EnvUnlock\n" +
                          shownIn("EnvPanel/Card/Face/Desert/Unlock") + shownIn("EnvPanel/Card/Face/Choose");
  const std::string out = play(buy);
  EXPECT_NE(out.find("PatchesRandomizer.ispatchtrue = False\nData._CoinAll = 7000\nEnvUnlock = 1\n"), std::string::npos)
      << out;
  EXPECT_NE(
      out.find("Unlock:SceneObject.active = False\nUI/Store/EnvPanel/Card/Face/Choose:SceneObject.active = True\n"),
      std::string::npos)
      << out;
  // The same data folder, a new process: the next run is in the desert.
  const std::string later =
      play("frames 300\ncall GameController.StartGame\nseconds 1\n"
           "get PatchesRandomizer.ispatchtrue\nget PatchesRandomizer.goCurrentPatch:SceneObject.name\n");
  // The match stops at the B_ prefix, so whichever desert piece the run is on will do.
  EXPECT_NE(later.find("PatchesRandomizer.ispatchtrue = False\nPatchesRandomizer.goCurrentPatch:SceneObject.name = B_"),
            std::string::npos)
      << later;
}

// 6999 against the 7000 that suffice in the test above, which pins the limit to the coin.
TEST_F(StorePanelTest, OneCoinShortTheDesertShowsTheNotEnoughPanel) {
  const std::string out =
      play(openStoreWith(6999) + click("Worlds") + clickIn("EnvPanel/Card/Face/Desert/Unlock") +
           shownIn("EnvPanel/NotEnough") + "get PatchesRandomizer.ispatchtrue\nstore get EnvUnlock\n");
  EXPECT_NE(out.find("NotEnough:SceneObject.active = True\nPatchesRandomizer.ispatchtrue = True\nEnvUnlock = "),
            std::string::npos)
      << out;
  // The match above ends at "EnvUnlock = " and would accept whatever value follows, so the
  // unlocked value is ruled out here.
  EXPECT_EQ(out.find("EnvUnlock = 1"), std::string::npos) << out;
}

// The test of the unlock shows that a restart after it reads False. Reading True in the second
// process therefore means that the press on PlayA was saved over it.
TEST_F(StorePanelTest, OnceTheDesertIsOpenTheTrailCanBeChosenAgainAndStaysChosen) {
  const std::string out = play(openStoreWith(7000) + click("Worlds") + clickIn("EnvPanel/Card/Face/Desert/Unlock") +
                               clickIn("EnvPanel/Card/Face/Choose/PlayA") + "get PatchesRandomizer.ispatchtrue\n");
  EXPECT_NE(out.find("PatchesRandomizer.ispatchtrue = True\n"), std::string::npos) << out;
  const std::string later = play("frames 300\nget PatchesRandomizer.ispatchtrue\n");
  EXPECT_NE(later.find("PatchesRandomizer.ispatchtrue = True\n"), std::string::npos) << later;
}

// Logging is on only around the press, which keeps other log lines out of the output. The bank is
// read both in memory and from the record, since either could change without the other.
TEST_F(StorePanelTest, PackThreeNamesItsProductAndLeavesTheBanksAlone) {
  const std::string out = play(openStoreWith(1234) + click("GetCoins") +
                               "log on\nclick UI/BuyCoin/Card/Face/Pack3\nlog off\n"
                               "get Data._CoinAll\nget Data._GemAll\nstore get Money.txt\n");
  EXPECT_NE(out.find("log: thanh toán: tiro.gold.g3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Data._CoinAll = 1234\nData._GemAll = 0\nMoney.txt = 1234*0*10\n"), std::string::npos) << out;
}

// The store is reached here through a run and its game over, not through openStoreWith, because it
// is the game over that raises _IsShowNew.
TEST_F(StorePanelTest, AfterAGameOverTheThreeTabsBadgesShowOnceAndNotOnTheNextOpening) {
  const std::string badges =
      shown("PowerUpsPage/TabOn/Badge") + shown("AbilitiesTab/Badge") + shown("UtilitiesTab/Badge");
  const std::string out =
      play("store set Money.txt 6000*0*10\nframes 300\ncall GameController.StartGame\nseconds 2\n"
           "call GameController.OverGame\nframes 2\nget PanelMenuController._IsShowNew\n"
           "call UIManager.ShowPopupStore\nframes 1\n" +
           badges + "get " + kFace + "PowerUpsPage/TabOn/Badge/Count:Label.text\n" + kReopen + badges);
  EXPECT_NE(out.find("PanelMenuController._IsShowNew = True\n"), std::string::npos) << out;
  // The first line leaves out the card's prefix because a match may begin in the middle of a line;
  // the lines after it need their full paths.
  const std::string on = "PowerUpsPage/TabOn/Badge:SceneObject.active = True\n"
                         "UI/Store/Card/Face/AbilitiesTab/Badge:SceneObject.active = True\n"
                         "UI/Store/Card/Face/UtilitiesTab/Badge:SceneObject.active = True\n";
  const std::string off = "PowerUpsPage/TabOn/Badge:SceneObject.active = False\n"
                          "UI/Store/Card/Face/AbilitiesTab/Badge:SceneObject.active = False\n"
                          "UI/Store/Card/Face/UtilitiesTab/Badge:SceneObject.active = False\n";
  const size_t first = out.find(on);
  ASSERT_NE(first, std::string::npos) << out;
  // Four power-ups are for sale at 6000 coins.
  EXPECT_NE(out.find("Badge/Count:Label.text = 4\n"), std::string::npos) << out;
  // The search starts from the first opening, so the badges must be off after they were on. The
  // ASSERT above has to come first, as a search starting from npos would find nothing.
  EXPECT_NE(out.find(off, first), std::string::npos) << out;
}

}  // namespace
