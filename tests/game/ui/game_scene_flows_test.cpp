// What a player meets in the game scene itself: the death's advertisement
// and the save-me offer after it, the keys under an advertisement, the
// revival video, the countdown before a resumed run and the HUD's item
// pop-up. Each runs in the scene loaded from the game's content.
#include <cmath>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/game_time.h"
#include "engine/input/input_system.h"
#include "engine/input/tilt_status.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/tilt_preferences.h"
#include "engine/render/material_library.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/CameraShake.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupScript.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerControler.h"
#include "game/player/SwipeControls.h"
#include "game/ui/PanelSaveMeController.h"
#include "game/ui/ResumeCountdown.h"
#include "game/ui/SettingsPanelController.h"
#include "game/ui/UIManager.h"
#include "real_game_scene.h"

namespace {

using engine::Time;

constexpr const char* kSaveMe = "UI/SaveMe";
constexpr const char* kPause = "UI/Pause";
constexpr const char* kAdClose = "AdOverlay/Shade/Close";

// No scene is loaded by the fixture itself: each test calls load() first, because game()
// dereferences the controller's instance. load(true) puts advertisements up as overlays that stay
// until they are closed or have played out; plain load() lets them finish within a few frames, so
// no close click is needed.
class GameSceneFlows : public scene_test::RealGameScene {
protected:
  GameController& game() { return *GameController::instance; }
  // Tells a revival apart from a panel that merely closed: the save-me panel also hides when the
  // offer runs out, but then this stays true.
  bool dead() { return game()._GameState._IsDie; }

  // A run that has gone on for two seconds, with gems for one revival.
  void startRun() {
    // Set before StartGame(), so the gems are there before the crash that brings the save-me
    // offer.
    Data::_GemAll = 3;
    game().StartGame();
    seconds(2);
  }
  // Calls the collision handler directly, so a death comes at a known moment whatever obstacles
  // the track has laid.
  void crash() { game().collidedWithObstacle(1); }
};

// ---------------------------------------------------------------- the death's advertisement

TEST_F(GameSceneFlows, TheSaveMeOfferWaitsUntilTheDeathsAdvertisementIsClosed) {
  // Times from the death: without an overlay the offer comes at 3 s, so its absence at 3.5 s shows
  // that it is waiting. The click comes at about 5.5 s, after the close control has appeared.
  load(/*adOverlays=*/true);
  startRun();
  crash();
  frames(1);
  ASSERT_TRUE(adUp()) << "a death shows an interstitial";
  seconds(3.5);
  EXPECT_FALSE(shown(kSaveMe)) << "not under the advertisement";
  seconds(2);  // its close control is there after 5 s
  click(kAdClose);
  frames(2);
  ASSERT_FALSE(adUp());
  EXPECT_TRUE(shown(kSaveMe)) << "offered as soon as the game can be seen";
  // The countdown starts now, so the player has all of its five seconds.
  seconds(4.8);
  // 4.8 s and then 5.2 s after closing bracket the five-second countdown. Had it started under the
  // advertisement, the panel would already be gone at the first check.
  EXPECT_TRUE(shown(kSaveMe));
  seconds(0.4);
  EXPECT_FALSE(shown(kSaveMe));
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the run is over";
}

TEST_F(GameSceneFlows, HeadlessTheSaveMeOfferComesThreeSecondsAfterTheDeathAsBefore) {
  load();
  startRun();
  crash();
  // 2.95 s and then 3.05 s bracket the three-second delay, which pins it to within a tenth of a
  // second.
  seconds(2.95);
  EXPECT_FALSE(shown(kSaveMe));
  seconds(0.1);
  EXPECT_TRUE(shown(kSaveMe));
}

// ---------------------------------------------------------------- no input under an advertisement

TEST_F(GameSceneFlows, ThePauseKeysDoNotResumeTheRunUnderThePauseAdvertisement) {
  load(/*adOverlays=*/true);
  startRun();
  engine::SceneObject* pause = object(kPause);
  UIManager::instance->TogglePanelPause();  // Esc
  frames(1);
  ASSERT_TRUE(adUp()) << "pausing shows an interstitial";
  // The number of presses has to be odd. From the pause panel one press starts the countdown and
  // the next returns to the panel, so if the presses got through, three would leave the countdown
  // running and the checks below would fail. After two or four, the panel would be back and look
  // untouched.
  for (int press = 0; press < 3; ++press) {  // Esc, P, the pad's start
    UIManager::instance->TogglePanelPause();
    frames(1);
  }
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(game()._GameState._GamePause);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FALSE(ResumeCountdown::instance->isCounting());
}

TEST_F(GameSceneFlows, ASwipeUnderThePauseAdvertisementIsNoSwipe) {
  load(/*adOverlays=*/true);
  startRun();
  UIManager::instance->TogglePanelPause();
  frames(1);
  ASSERT_TRUE(adUp());
  // The swipe is scripted at the input system rather than set on SwipeControls, so the check
  // covers the way from the input to the character. The 20 frames give the motion time to play
  // out.
  engine_->service<engine::InputSystem>()->script().swipe(engine::SwipeMotion::Up);
  frames(20);
  EXPECT_EQ(PlayerControler::instance->swipeLogic->sSwipeDirection, SwipeDirection::Null);
}

// ---------------------------------------------------------------- the revival video

TEST_F(GameSceneFlows, WatchingTheSaveMeVideoToItsEndRevivesWithoutCoinsOrGems) {
  load();
  startRun();
  crash();
  seconds(3.1);
  ASSERT_TRUE(shown(kSaveMe));
  // Read after the crash and just before the click, so coins gathered during the run do not count
  // as a change.
  const int32_t coins = Data::_CoinAll, gems = Data::_GemAll;
  click("UI/SaveMe/Card/Face/WatchVideo");
  frames(3);
  EXPECT_FALSE(dead()) << "revived through SaveLife";
  EXPECT_FALSE(shown(kSaveMe));
  EXPECT_EQ(Data::_CoinAll, coins) << "a revival, not 100 coins";
  EXPECT_EQ(Data::_GemAll, gems);
  // The price rises from 1 to 2 although this revival was paid for with a video and no gems were
  // spent.
  EXPECT_EQ(PanelSaveMeController::instance->_GemNumSaveMeCurrent, 2) << "the next revival costs double";
}

TEST_F(GameSceneFlows, ASaveMeVideoClosedEarlyRevivesNothingAndTheCountdownGoesOn) {
  load();
  // Makes network B report its rewarded video as skipped, so the click below opens a video that
  // ends without a reward. It has to be set before that click.
  engine::Ads::network("B")->simulation().skipRewarded = true;
  startRun();
  crash();
  seconds(3.1);
  click("UI/SaveMe/Card/Face/WatchVideo");
  frames(3);
  EXPECT_TRUE(dead());
  EXPECT_TRUE(shown(kSaveMe));
  // The offer opened about 3 s after the death and lasts five, so it ends near 8 s; this wait
  // reaches about 8.1 s. The skipped video neither restarted nor stopped the countdown.
  seconds(5);
  EXPECT_FALSE(shown(kSaveMe));
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the run ended";
}

TEST_F(GameSceneFlows, TheSaveMeCountdownHoldsWhileTheVideoIsUp) {
  load(/*adOverlays=*/true);
  startRun();
  crash();
  frames(1);
  // Past the 5 s after which the interstitial can be closed; the offer's own five seconds begin at
  // the close.
  seconds(5.2);
  click(kAdClose);
  frames(2);
  ASSERT_TRUE(shown(kSaveMe));
  seconds(3);  // two seconds of the offer left
  click("UI/SaveMe/Card/Face/WatchVideo");
  frames(1);
  ASSERT_TRUE(adUp());
  seconds(4);  // the offer would have run out under the video
  EXPECT_TRUE(dead());
  EXPECT_TRUE(shown(kSaveMe));
  // 4 + 1.2 = 5.2 s since the video opened. The character was still dead at 4 s, so the revival
  // comes from the video's end and not from the click that started it.
  seconds(1.2);  // the video has played to its end
  EXPECT_FALSE(dead());
  EXPECT_FALSE(shown(kSaveMe));
}

// Counterpart of the revival test: a video asked for outside the save-me panel pays 100 coins. No
// frame runs between the call and the check, so without overlays the reward has to arrive inside
// VideoAd() itself.
TEST_F(GameSceneFlows, TheBuyCoinVideoStillPaysCoins) {
  load();
  seconds(1.5);  // B's video has loaded
  const int32_t coins = Data::_CoinAll;
  GameController::instance->VideoAd();
  EXPECT_EQ(Data::_CoinAll, coins + 100);
}

// ---------------------------------------------------------------- the resume countdown

TEST_F(GameSceneFlows, ResumeCountsThreeTwoOneBeforeTheRunMoves) {
  load();
  startRun();
  UIManager::instance->TogglePanelPause();
  frames(2);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  click("UI/Pause/Card/Face/Resume");
  frames(1);
  auto* label = object("UI/ResumeCountdown")->getComponent<engine::Label>();
  EXPECT_FALSE(shown(kPause));
  EXPECT_TRUE(shown("UI/ResumeCountdown"));
  EXPECT_EQ(label->text, "3");
  // The label is read at 1.1 s, 2.1 s and 3.1 s, each just past a whole second, so that frame
  // rounding cannot show the previous number. Time scale is 0 throughout the count, so the
  // countdown must not depend on scaled time or it would stay at 3.
  seconds(1.1);
  EXPECT_EQ(label->text, "2");
  seconds(1.0);
  EXPECT_EQ(label->text, "1");
  EXPECT_EQ(Time::timeScale(), 0.0f) << "still standing";
  EXPECT_TRUE(game()._GameState._GamePause);
  seconds(1.0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(game()._GameState._GamePause);
  EXPECT_FALSE(shown("UI/ResumeCountdown"));
}

TEST_F(GameSceneFlows, ThePauseKeyResumesThroughTheCountdownAndAgainPausesDuringIt) {
  load();
  startRun();
  UIManager::instance->TogglePanelPause();
  frames(2);
  UIManager::instance->TogglePanelPause();  // from the pause panel: the countdown
  frames(1);
  EXPECT_TRUE(ResumeCountdown::instance->isCounting());
  UIManager::instance->TogglePanelPause();  // during it: back to the panel
  frames(1);
  EXPECT_FALSE(ResumeCountdown::instance->isCounting());
  EXPECT_TRUE(shown(kPause));
  // Longer than the whole three-second count: a countdown that was hidden but still running would
  // have resumed the game by now.
  seconds(4);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused";
}

TEST_F(GameSceneFlows, TheHudsPauseButtonDuringTheCountdownKeepsTheGamePaused) {
  load();
  startRun();
  click("UI/HUD/Pause");
  frames(1);
  click("UI/Pause/Card/Face/Resume");
  frames(30);
  // Pressed while the count is still running, through the HUD's button instead of the key; both
  // must cancel the countdown and bring the pause panel back.
  click("UI/HUD/Pause");
  frames(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(shown(kPause));
  seconds(4);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "no countdown left to resume it";
}

// The countdown belongs to the interface's way of resuming, the Resume button and
// TogglePanelPause(). PauseGame() is a bare toggle that takes effect within the call, which is why
// no frame is run between the checks.
TEST_F(GameSceneFlows, PauseGameItselfStillResumesAtOnce) {
  load();
  startRun();
  game().PauseGame();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  game().PauseGame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// ---------------------------------------------------------------- lookups under the hidden HUD

TEST_F(GameSceneFlows, TheBonusNameShowsInTheHudsPopUp) {
  load();
  game().StartGame();
  seconds(1);
  PowerupsMainController::instance->collectedPowerup(1);
  frames(1);
  auto* label = object("UI/HUD/ItemNoti/lbItem")->getComponent<engine::Label>();
  // Compares pointers: the controller must have found this very label, even though it was hidden
  // when looked up. The text is only required not to be empty, so the bonus may be renamed freely.
  EXPECT_EQ(PowerupsMainController::instance->_lbTest, label);
  EXPECT_FALSE(label->text.empty());
}

TEST_F(GameSceneFlows, EveryPickupKnowsWhereCollectedCoinsFlyTo) {
  load();
  game().StartGame();
  seconds(4);  // pickups laid on the track have started
  engine::SceneObject* finish = object("UI/HUD/CoinCounter/Icon/FinishCoin");
  int pickups = 0;
  for (engine::SceneObject* root : engine_->scene()->roots())
    for (PowerupScript* p : root->getComponentsInChildren<PowerupScript>()) {
      ++pickups;
      // Compares addresses, since each pickup must point at the counter's live transform and not
      // at some other object.
      EXPECT_EQ(p->_PosFinishCoin, &finish->transform()) << p->object().name();
    }
  // Without this the test would pass on a track with no pickups, where the loop checks nothing.
  EXPECT_GT(pickups, 0);
}

// ---------------------------------------------------------------- the web pages

TEST_F(GameSceneFlows, MoreGamesAndPrivacySayOnScreenWhatHappened) {
  load();
  for (const char* button : {"UI/Menu/Buttons/MoreGames", "UI/Menu/Buttons/Privacy"}) {
    UIManager::instance->ShowPopupMenu();
    frames(1);
    click(button);
    frames(1);
    ASSERT_TRUE(shown("UI/Notice")) << button;
    EXPECT_NE(object("UI/Notice")->getComponent<engine::Label>()->text.find("web browser"), std::string::npos);
    // Also clears the notice before the second round, so Privacy has to raise its own and cannot
    // pass on the one left by MoreGames.
    seconds(3);
    EXPECT_FALSE(shown("UI/Notice")) << "briefly";
  }
}

// ---------------------------------------------------------------- steering without tilt

TEST_F(GameSceneFlows, WhereADragSteersTheGameSaysSoAtTheMenuAndAfterEachRunsItemPanel) {
  using engine::TiltStatus;
  // The steering status is static and outlives this test's engine. A destructor puts it back even
  // when an ASSERT leaves the test early; otherwise later tests, such as the one on tilt steering
  // below, would start with Drag set.
  struct BackToTilt {
    ~BackToTilt() { TiltStatus::set(TiltStatus::Steering::Tilt, ""); }
  } restore;
  load();
  // Gives an empty string while the notice is hidden, so one call checks both its visibility and
  // its text.
  auto notice = [&] { return shown("UI/Notice") ? object("UI/Notice")->getComponent<engine::Label>()->text : ""; };

  TiltStatus::set(TiltStatus::Steering::Drag, "this browser has no motion sensor");
  frames(1);
  EXPECT_NE(notice().find("this browser has no motion sensor"), std::string::npos) << notice();
  EXPECT_NE(notice().find("drag sideways"), std::string::npos) << notice();
  seconds(3);
  ASSERT_EQ(notice(), "");

  // Found out in a run, it waits for the run's own word: the item panel
  // covers the notice's line for the first five seconds.
  startRun();
  TiltStatus::set(TiltStatus::Steering::Drag, "motion sensors were not allowed");
  frames(1);
  EXPECT_EQ(notice(), "");
  // startRun() has used 2 s, so this reaches about 5.1 s into the run, just after the item panel
  // has gone.
  seconds(3.1);
  EXPECT_NE(notice().find("motion sensors were not allowed"), std::string::npos) << notice();
}

TEST_F(GameSceneFlows, WhereTheTiltSteersARunSaysNothingOfSteering) {
  load();
  startRun();
  // 2 + 3.5 = 5.5 s into the run, past the moment at which the drag notice would have shown.
  seconds(3.5);
  EXPECT_FALSE(shown("UI/Notice"));
}

// ---------------------------------------------------------------- readability

TEST_F(GameSceneFlows, TheGameOverPanelShowsTheBestScoreBesideTheRuns) {
  load();
  // Set far above what a one-second run can score, so the run does not replace it and the label's
  // text is known exactly.
  Data::_ScoreMax1Run = 987654;
  game().StartGame();
  seconds(1);
  game().OverGame();
  frames(1);
  EXPECT_EQ(object("UI/GameOver/Card/Face/Score/Best")->getComponent<engine::Label>()->text, "BEST 987654");
}

// ---------------------------------------------------------------- settings

class SettingsFlows : public GameSceneFlows {
protected:
  SettingsPanelController& settings() { return *SettingsPanelController::instance; }
  // Reads the store directly, past the settings classes. The default of -1 tells a key that was
  // not written from a stored 0.
  int64_t stored(const char* key) { return engine_->store().getInt(key, -1); }
};

TEST_F(SettingsFlows, TheSettingsPanelOpensFromTheMenuAndFromThePausePanel) {
  load();
  UIManager::instance->ShowPopupMenu();
  frames(1);
  click("UI/Menu/Switches/Settings");
  EXPECT_TRUE(shown("UI/Settings"));
  click("UI/Settings/Card/Face/Back");
  EXPECT_FALSE(shown("UI/Settings"));
  startRun();
  UIManager::instance->TogglePanelPause();
  frames(1);
  click("UI/Pause/Card/Face/Settings");
  EXPECT_TRUE(shown("UI/Settings"));
}

TEST_F(SettingsFlows, EveryChangeIsSavedAtOnceAndReadByTheNextGame) {
  load();
  settings().ToggleReducedMotion();
  settings().ToggleColourSafe();
  settings().NextFrameCap();
  settings().ToggleDebugLog();
  settings().SensitivityUp();
  settings().DeadZoneDown();
  EXPECT_EQ(stored(PlayerSettings::kReducedMotionKey), 1);
  EXPECT_EQ(stored(PlayerSettings::kColourSafeKey), 1);
  EXPECT_EQ(stored(PlayerSettings::kFrameCapKey), 120);
  EXPECT_EQ(stored(PlayerSettings::kDebugLogKey), 1);
  // Loads a new record from the same store, as the next start would. Nothing asked for a save in
  // between, so each change must have written itself.
  const PlayerSettings read = PlayerSettings::load(engine_->store());
  EXPECT_TRUE(read.reducedMotion && read.colourSafe && read.debugLog);
  EXPECT_EQ(read.frameCap, 120);
  const engine::TiltPreferences tilt = engine::TiltPreferences::load(engine_->store());
  EXPECT_FLOAT_EQ(tilt.settings.sensitivity, 0.75f);
  EXPECT_FLOAT_EQ(tilt.settings.deadZone, 0.15f);
  EXPECT_EQ(object("UI/Settings/Card/Face/SensitivityLabel")->getComponent<engine::Label>()->text,
            "TILT SENSITIVITY 0.75");
}

TEST_F(SettingsFlows, AFingerOnATiltSliderSetsItsValueWhereItIs) {
  load();
  settings().Show();
  frames(1);
  const engine::UiRect bar = object("UI/Settings/Card/Face/DeadZoneBar")->getComponent<engine::RectTransform>()->rect();
  ASSERT_GT(bar.width(), 0.0f);
  auto& input = engine_->service<engine::InputSystem>()->script();
  // The middle of the bar gives 0.5 * 0.9 = 0.45, which is exactly nine steps of 0.05, so rounding
  // to a step does not move it. The finger stays down for two frames so that the slider sees the
  // press before the release.
  input.press({bar.xMin + 0.5f * bar.width(), bar.center().y});
  frames(2);
  input.release();
  frames(1);
  // Half way along 0 to 0.9, in steps of 0.05.
  EXPECT_NEAR(engine::TiltPreferences::load(engine_->store()).settings.deadZone, 0.45f, 1e-4f);
  EXPECT_EQ(object("UI/Settings/Card/Face/DeadZoneLabel")->getComponent<engine::Label>()->text, "DEAD ZONE 0.45");
}

TEST_F(SettingsFlows, ReducedMotionStopsTheCameraShake) {
  load();
  settings().ToggleReducedMotion();
  CameraShake::instance->DoShake();
  EXPECT_FALSE(CameraShake::instance->Shaking);
  // The second half shows that the same call does shake once the switch is off again, so the first
  // check cannot pass merely because shaking is broken.
  settings().ToggleReducedMotion();
  CameraShake::instance->DoShake();
  EXPECT_TRUE(CameraShake::instance->Shaking);
}

TEST_F(SettingsFlows, TheColourSafePaletteRecoloursPickupsAndObstaclesAndComesBack) {
  load();
  auto& materials = engine_->service<engine::Renderer>()->materials();
  // The colours are copied by value. The palette changes the materials in place, so references
  // would compare each colour with itself.
  const engine::Vec3 coin = materials.find("Coin")->color, crate = materials.find("Crate")->color;
  settings().ToggleColourSafe();
  EXPECT_NE(materials.find("Coin")->color, coin);
  EXPECT_NE(materials.find("Crate")->color, crate);
  settings().ToggleColourSafe();
  EXPECT_EQ(materials.find("Coin")->color, coin);
  EXPECT_EQ(materials.find("Crate")->color, crate);
}

TEST_F(SettingsFlows, TheFrameRateCapStepsThroughSixtyHundredTwentyAndUnlimited) {
  load();
  EXPECT_EQ(engine::Application::frameRateCap(), 60);
  // 0 stands for unlimited. The third step wraps round to 60, the cap the game starts with.
  const int caps[] = {120, 0, 60};
  for (int cap : caps) {
    settings().NextFrameCap();
    EXPECT_EQ(engine::Application::frameRateCap(), cap);
  }
}

TEST_F(SettingsFlows, TheDebugLogSwitchLetsTheTerminalHearTheLog) {
  load();
  // The sink throws its text away; what matters is whether the log echoes. With a sink in place
  // and echoing turned off, the switch alone decides the result.
  engine_->log().setEcho([](std::string_view) {});
  engine_->log().setEchoWanted(false);  // as the window starts
  settings().ToggleDebugLog();
  EXPECT_TRUE(engine_->log().echoing());
  settings().ToggleDebugLog();
  EXPECT_FALSE(engine_->log().echoing());
}

TEST_F(SettingsFlows, CalibrateAsksTheWindowForALevelReading) {
  load();
  settings().Calibrate();
  // The panel leaves a static request that the window picks up later; the test takes it in the
  // window's place.
  EXPECT_TRUE(engine::TiltPreferences::takeCalibrationRequest());
}

// Needs no engine or scene, since load() works on a bare store. Each value is wrong in its own
// way: 7 is neither 0 nor 1, 75 is not one of the caps 60, 120 and 0, and the last is text where a
// number belongs. Reading 7 as true or keeping 75 would fail here.
TEST(PlayerSettingsRecord, UnreadableValuesKeepTheirDefaults) {
  auto store = engine::KeyValueStore::openInMemory();
  store->setInt(PlayerSettings::kReducedMotionKey, 7);
  store->setInt(PlayerSettings::kFrameCapKey, 75);
  store->setString(PlayerSettings::kDebugLogKey, "yes");
  const PlayerSettings s = PlayerSettings::load(*store);
  EXPECT_FALSE(s.reducedMotion);
  EXPECT_EQ(s.frameCap, 60);
  EXPECT_FALSE(s.debugLog);
}

}  // namespace
