// The character selection scene through the console, each case from a fresh
// data folder: the menu's button, the unlock and its records, select and
// home back to the game scene, the silent start, and fifty trips that leave
// nothing behind.
#include <string>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

// A bank of `coins` in the saved record, the game scene's menu, then the
// Characters button: the selection screen is up after the next frame.
std::string selectionWith(int coins, const std::string& records = "") {
  // The bank is written before any frames run, with coins in the first field, so 3000 becomes
  // "3000*0*10". The text of `records` is pasted in as it is, so each command in it must end with
  // its own newline. The loading panel is read right after the click and the scene's name one
  // frame later, because the change of scene happens in that next frame.
  return "store set Money.txt " + std::to_string(coins) + "*0*10\n" + records +
         "frames 300\n"
         "call UIManager.HidePanelStart\n"
         "call UIManager.ShowPopupMenu\n"
         "frames 2\n"
         "click UI/Menu/Buttons/Characters\n"
         "get UI/Loading:SceneObject.active\n"
         "frames 1\n"
         "get scene.name\n";
}

// Each click gets a frame of its own, so the steps are handled one by one. With no choice stored,
// right(2) arrives at index 2, whose unlock record is the one-based Vehicle3.
std::string right(int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += "click UI/Right\nframes 1\n";
  return s;
}

// The order matters to the fifty trips test, which cuts its blocks from the scene.name line up to
// the words audio.voices. A new count belongs between those two to be compared.
const std::string kCounts =
    "get scene.name\nget scene.objects\nget scene.routines\nget scene.calls\nget audio.sources\nget audio.voices\n";

class CharacterSelectionRun : public RunnerTest {
protected:
  // The fixed seed makes the random track the same in each run. A failed status is reported with
  // the error text, yet the output is still returned, so the caller's own checks run as well.
  std::string play(const std::string& text) {
    const Outcome r = script(text, {"--seed", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  // A plain substring search: a part made of several lines matches only when those lines stand
  // next to each other in that order. The expected texts therefore have to follow the order of the
  // script's get commands.
  static bool has(const std::string& out, const std::string& part) { return out.find(part) != std::string::npos; }
};

// The bank equals the price, which is the edge where buying must still succeed: 3000 - 3000 = 0.
// The zero is then looked for in the live data, the label and the stored record, and once more
// after the game scene has been loaded.
TEST_F(CharacterSelectionRun, UnlockingCharacterTwoWithExactlyItsPriceLeavesNothingAndTheGameSceneKeepsItSpent) {
  const std::string out =
      play(selectionWith(3000) + right(2) +
           "get VehicleSelection1.priceTxt.text\n"
           "click UI/Buy\nframes 1\nget UI/UnlockDialog/Card/Question:Label.text\n"
           "click UI/UnlockDialog/Card/Yes\nframes 1\n"
           "get Data._CoinAll\nget UI/Top/Coins/Value:Label.text\nget UI/UnlockDialog:SceneObject.active\n"
           "store get Vehicle3\nstore get Money.txt\nget UI/Select:SceneObject.active\n"
           "click UI/Select\nframes 1\nget scene.name\nget Data._CoinAll\n"
           "call UIManager.HidePanelStart\ncall UIManager.ShowPopupMenu\nframes 2\n"
           "get UI/Menu/Banks/Coin/Value:Label.text\nstore get Money.txt\n");
  EXPECT_TRUE(has(out, "UI/Loading:SceneObject.active = True\nscene.name = CharacterSelection\n")) << out;
  EXPECT_TRUE(has(out, "VehicleSelection1.priceTxt.text = 3000\n")) << out;
  EXPECT_TRUE(has(out, "Question:Label.text = Unlock Bruno for 3000 coins?\n")) << out;
  // The dialog has to be closed and Select showing in the same frame that stores the purchase,
  // since only one frame runs between the click on Yes and these reads.
  EXPECT_TRUE(has(out,
                  "Data._CoinAll = 0\nUI/Top/Coins/Value:Label.text = 0\nUI/UnlockDialog:SceneObject.active = False\n"
                  "Vehicle3 = 1\nMoney.txt = 0*0*10\nUI/Select:SceneObject.active = True\n"))
      << out;
  EXPECT_TRUE(has(out, "scene.name = Scene1\nData._CoinAll = 0\n")) << out;
  EXPECT_TRUE(has(out, "Coin/Value:Label.text = 0\nMoney.txt = 0*0*10\n")) << out;
}

// One coin below the price of 3000. The question still accepts a Yes, and the refusal comes after
// it, so the test checks that the bank stays at 2999, that Vehicle3 has no record ("none") and
// that the character remains locked.
TEST_F(CharacterSelectionRun, WithACoinTooFewTheNotEnoughCoinsDialogShowsAndNothingIsStored) {
  const std::string out = play(selectionWith(2999) + right(2) +
                               "click UI/Buy\nframes 1\n"
                               "click UI/UnlockDialog/Card/Yes\nframes 1\n"
                               "get UI/NotEnoughCoins:SceneObject.active\nget Data._CoinAll\n"
                               "store get Vehicle3\nstore get Money.txt\nget VehicleSelection1.isLocked\n"
                               "click UI/NotEnoughCoins/Card/OK\nframes 1\nget UI/NotEnoughCoins:SceneObject.active\n");
  EXPECT_TRUE(has(out, "UI/NotEnoughCoins:SceneObject.active = True\nData._CoinAll = 2999\nVehicle3 = none\n"
                       "Money.txt = 2999*0*10\nVehicleSelection1.isLocked = True\n"
                       "UI/NotEnoughCoins:SceneObject.active = False\n"))
      << out;
}

TEST_F(CharacterSelectionRun, SelectingCharacterThreeShowsOnlyItsFigureInTheGameSceneAndRunsWithIt) {
  // Indices 0 to 5 are all asked for, so a second figure left showing beside the chosen one would
  // be caught too.
  std::string checks;
  for (int i = 0; i < 6; ++i) checks += "get Levels.players[" + std::to_string(i) + "]:SceneObject.active\n";
  // Vehicle4 is stored as unlocked beforehand, which lets an empty bank select it. Logging covers
  // only the frame after the click, the one that brings up the game scene, so the logged line
  // comes from that change. Three steps right give index 3, stored as v = 3 and shown as Player_4.
  const std::string out =
      play(selectionWith(0, "store setint Vehicle4 1\n") + right(3) + "get UI/Buy:SceneObject.active\n" +
           "click UI/Select\nlog on\nframes 1\nlog off\nstore get v\n" + checks +
           "get PlayerControler.aPlayer1\ncall GameController.StartGame\nseconds 3\n"
           "get Player/PlayerRotation/PlayerAni/Player_4:Animator.state\n");
  EXPECT_TRUE(has(out, "UI/Buy:SceneObject.active = False\n")) << out;
  EXPECT_TRUE(has(out, "log: Player_4 Selected.....\n")) << out;
  EXPECT_TRUE(has(out,
                  "v = 3\nLevels.players[0]:SceneObject.active = False\nLevels.players[1]:SceneObject.active = False\n"
                  "Levels.players[2]:SceneObject.active = False\nLevels.players[3]:SceneObject.active = True\n"
                  "Levels.players[4]:SceneObject.active = False\nLevels.players[5]:SceneObject.active = False\n"))
      << out;
  EXPECT_TRUE(has(out, "PlayerControler.aPlayer1 = Player/PlayerRotation/PlayerAni/Player_4\n")) << out;
  EXPECT_TRUE(has(out, "Player_4:Animator.state = Run\n")) << out;
}

TEST_F(CharacterSelectionRun, AStoredChoiceOfFiveShowsTheSixthAndOneNoFigureMatchesShowsTheFirstWithOneLine) {
  struct Case {
    const char* stored;  // a store command's value
    const char* logs;
  };
  // The edges of the range 0 to 5: the last valid index, one past it, one below zero, and a text
  // that is no number, written with set instead of setint. Each bad value falls back to index 0,
  // which is logged as Player_1.
  const Case cases[] = {
      {"setint v 5", "log: Player_6 Selected.....\n"},
      {"setint v 6", "log: Levels: the stored character \"6\" is not one of the 6; showing character 0\n"
                     "log: Player_1 Selected.....\n"},
      {"setint v -1", "log: Levels: the stored character \"-1\" is not one of the 6; showing character 0\n"
                      "log: Player_1 Selected.....\n"},
      {"set v four", "log: Levels: the stored character \"four\" is not one of the 6; showing character 0\n"
                     "log: Player_1 Selected.....\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The choice is stored before the scene is loaded, and logging is switched on in between so
    // that lines written during the load are caught.
    const std::string out =
        play(std::string("store ") + c.stored + "\nlog on\nload Scene1\nlog off\nget Levels.player\n");
    // This must hold for the comparison below to mean anything: find and rfind would also agree if
    // the line were missing altogether.
    EXPECT_TRUE(has(out, c.logs)) << out;
    // Said once, however many frames the scene runs.
    EXPECT_EQ(out.find("Selected....."), out.rfind("Selected.....")) << out;
    // The first figure's object is called plain "Player" although its log line says Player_1, so
    // the expected path differs from the log there.
    EXPECT_TRUE(has(out, std::string("Levels.player = Player/PlayerRotation/PlayerAni/") +
                             (std::string(c.stored) == "setint v 5" ? "Player_6" : "Player") + "\n"))
        << out;
  }
}

TEST_F(CharacterSelectionRun, TheFirstTwoSecondsAreSilentAndLeavingSoonerTakesNoSilenceAlong) {
  // The reads at 1.9 and 2.1 seconds stand on either side of the two-second limit. The second
  // visit is left after 30 frames, while the volume is still 0, to show that going home restores
  // it to 1. The third visit, with "volume" stored, ends with the script's last read, which is why
  // the final check takes the tail of the output.
  const std::string out =
      play(selectionWith(0) + "get audio.listenerVolume\nseconds 1.9\nget audio.listenerVolume\n"
                              "seconds 0.2\nget audio.listenerVolume\nget VehicleSelection1.background.isPlaying\n"
                              "click UI/Top/Home\nframes 1\nget scene.name\nget audio.listenerVolume\n"
                              "call GameController.CharacterSelection\nframes 30\nget audio.listenerVolume\n"
                              "click UI/Top/Home\nframes 1\nget scene.name\nget audio.listenerVolume\n"
                              "store setint volume 1\ncall GameController.CharacterSelection\nframes 1\n"
                              "get audio.listenerVolume\n");
  EXPECT_TRUE(has(out, "scene.name = CharacterSelection\naudio.listenerVolume = 0\naudio.listenerVolume = 0\n"
                       "audio.listenerVolume = 1\nVehicleSelection1.background.isPlaying = True\n"))
      << out;
  EXPECT_TRUE(has(out, "scene.name = Scene1\naudio.listenerVolume = 1\naudio.listenerVolume = 0\n"
                       "scene.name = Scene1\naudio.listenerVolume = 1\n"))
      << out;
  // With "volume" set the screen is not silenced at all.
  EXPECT_EQ(out.substr(out.rfind("audio.listenerVolume")), "audio.listenerVolume = 1\n") << out;
}

TEST_F(CharacterSelectionRun, MusicAndSoundSwitchedOffStaySilentOnTheSelectionScreen) {
  // Scene1 is loaded again after the settings are stored, so the game starts from them. Three
  // seconds then pass the silent start, so that what is found silent afterwards is due to the
  // switches.
  const std::string out = play("store set Setting.txt False*False\nload Scene1\n" + selectionWith(0) +
                               "seconds 3\n"
                               "click UI/Right\nframes 1\nget VehicleSelection1.background.isPlaying\n"
                               "get VehicleSelection1.click.isPlaying\nget audio.voices\n");
  EXPECT_TRUE(has(out, "background.isPlaying = False\nVehicleSelection1.click.isPlaying = False\naudio.voices = 0\n"))
      << out;
}

TEST_F(CharacterSelectionRun, HomeGoesBackKeepingTheEarlierChoice) {
  // One step right moves to another character without pressing Select. Browsing alone must not
  // write the choice, so v stays 4 and the game scene shows index 4, Player_5.
  const std::string out = play("store setint v 4\nstore setint Vehicle5 1\n" + selectionWith(0) + right(1) +
                               "click UI/Top/Home\nget UI/Loading:SceneObject.active\nframes 1\nget scene.name\n"
                               "store get v\nget Levels.player\n");
  EXPECT_TRUE(has(out, "UI/Loading:SceneObject.active = True\nscene.name = Scene1\nv = 4\n"
                       "Levels.player = Player/PlayerRotation/PlayerAni/Player_5\n"))
      << out;
}

TEST_F(CharacterSelectionRun, TheVideoCreditsAHundredCoinsAndSavesThem) {
  // 250 + 100 = 350 must appear in the data, the label and the record alike, with the record's
  // other two fields left as they were.
  const std::string out = play(selectionWith(250) + "seconds 5\nclick UI/Top/Video\nframes 1\nget Data._CoinAll\n"
                                                    "get UI/Top/Coins/Value:Label.text\nstore get Money.txt\n");
  EXPECT_TRUE(has(out, "Data._CoinAll = 350\nUI/Top/Coins/Value:Label.text = 350\nMoney.txt = 350*0*10\n")) << out;
}

// Fifty trips to the selection screen and back in one process: each scene,
// met again at the same moment of its life, holds what it held the first
// time, and the store's state is what it was.
TEST_F(CharacterSelectionRun, FiftyTripsLeaveNoObjectRoutineOrSoundBehindAndKeepTheStoresState) {
  // _CoinAll has to stay first and PowerUpActive.txt last, because the before and after texts are
  // cut out between these two names.
  const std::string state =
      "get Data._CoinAll\nget Data._GemAll\nget Data._Music\nget Data._Sound\nget Data._ChoosePowerUp[2]\n"
      "store get Money.txt\nstore get Setting.txt\nstore get PowerUpActive.txt\n";
  std::string trips;
  // Only trips 1 and 50 print their counts, both 150 frames into the selection screen. Each return
  // runs 300 frames, as many as the first load gets, so the game scene's two counts are also taken
  // at equal ages.
  for (int i = 1; i <= 50; ++i) {
    trips += "call GameController.CharacterSelection\nframes 150\n";
    if (i == 1 || i == 50) trips += kCounts;
    trips += "click UI/Top/Home\nframes 300\n";
  }
  const std::string out = play("store set Money.txt 4321*65*10\nstore set Setting.txt True*False\n"
                               "store set PowerUpActive.txt True:False*False:False*True:True*False:False*False:False\n"
                               "load Scene1\nframes 300\n" +
                               kCounts + state + trips + kCounts + state);
  // Takes the text from a block's start up to, but not including, the next audio.voices.
  const auto block = [&](size_t from) { return out.substr(from, out.find("audio.voices", from) - from); };
  const size_t firstGame = out.find("scene.name = Scene1");
  const size_t firstSelection = out.find("scene.name = CharacterSelection");
  const size_t lastSelection = out.rfind("scene.name = CharacterSelection");
  const size_t lastGame = out.rfind("scene.name = Scene1");
  // Equal positions would mean one block compared with itself, or a name not found at all, in
  // which case the cut below would throw. Either way the test stops here.
  ASSERT_NE(firstSelection, lastSelection) << out;
  ASSERT_NE(firstGame, lastGame) << out;
  EXPECT_EQ(block(firstSelection), block(lastSelection)) << out;
  // The game scene's scheduled calls are its shuttles' (as many as the track
  // pieces about hold, which the random track decides): not compared.
  const auto withoutCalls = [&](size_t from) {
    // Removes the whole scene.calls line with its newline, so the lines around it close up and
    // still compare as text.
    std::string b = block(from);
    const size_t calls = b.find("scene.calls");
    return b.erase(calls, b.find('\n', calls) + 1 - calls);
  };
  EXPECT_EQ(withoutCalls(firstGame), withoutCalls(lastGame)) << out;
  // Equality alone would also hold if both visits carried the same leftovers, so the selection
  // screen's routines and calls are pinned to zero.
  EXPECT_TRUE(has(block(firstSelection), "scene.routines = 0\nscene.calls = 0\n")) << out;
  const std::string before =
      out.substr(out.find("Data._CoinAll"), out.find("PowerUpActive.txt") - out.find("Data._CoinAll"));
  const std::string after =
      out.substr(out.rfind("Data._CoinAll"), out.rfind("PowerUpActive.txt") - out.rfind("Data._CoinAll"));
  EXPECT_EQ(before, after);
  // Checks that the starting state really came from the stored records, since two equally wrong
  // states would compare equal. For example, 4321*65*10 gives 4321 coins and 65 gems, and the
  // third power-up entry, True:True, gives True at index 2.
  EXPECT_TRUE(has(before, "Data._CoinAll = 4321\nData._GemAll = 65\nData._Music = True\nData._Sound = False\n"
                          "Data._ChoosePowerUp[2] = True\n"))
      << out;
}

}  // namespace
