#include "game/core/GameController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/ads/ads.h"
#include "engine/animation/animator.h"
#include "engine/camera_path/camera_path.h"
#include "engine/content/content_library.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/storage/store_transaction.h"
#include "engine/ui/label.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraController1.h"
#include "game/audio/SoundControler.h"
#include "game/audio/SoundObstructController.h"
#include "game/camera/CameraShake.h"
#include "game/challenges/ChallengeController.h"
#include "game/enemies/ChaseController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyLeftController.h"
#include "game/pickups/PanelItemScipts.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/progress/Leaderboard.h"
#include "game/scenery/Anim.h"
#include "game/track/ElementsGenerator.h"
#include "game/track/PatchesRandomizer.h"
#include "game/ui/PanelMainController.h"
#include "game/ui/PanelSaveMeController.h"
#include "game/ui/ScreenNotice.h"
#include "game/ui/UIManager.h"

namespace {

using Limits = std::numeric_limits<int32_t>;

constexpr float kMetresPerUnit = 0.25f;  // 4 units of x make one metre of the run
constexpr int32_t kNoticeStep = 500;     // a distance notice every 500 metres
constexpr int32_t kHeadStartEnd = 1000;
constexpr int32_t kMegaHeadStartEnd = 2500;
constexpr int32_t kRunMultiplierBonus = 5;
constexpr double kSaveMeDelay = 3.0;
constexpr double kPanelItemDelay = 5.0;
constexpr float kPanelItemFade = 0.1f;
constexpr double kLegColliderHold = 0.6;
constexpr const char* kCharacterSelectionScene = "CharacterSelection";

int32_t saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
}

void show(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

engine::CameraPath* openingFlight(const std::array<engine::SceneObject*, 2>& paths) {
  return paths[1] ? paths[1]->getComponent<engine::CameraPath>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GameController::awake() {
  instance = this;
  Data::LoadAll();
  _GameState = GameState{};
  _GameState._GameActive = false;
  _GameState._IsDie = true;
  _GameState._GamePause = true;
}

void GameController::start() {
  Data::LoadMoney();
  show(adPanel, false);
  show(ExitPannel, false);
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  _PatchesRandom = PatchesRandomizer::instance;
  _UIManager = UIManager::instance;
  _PanelItemScript = PanelItemScipts::instance;
  _CameraController = CameraController1::instance;
  _ElementsGenerator = ElementsGenerator::instance;
  _EnemyStartGame = EnemyLeftController::instance;
  _EnemyController = EnemyController::instance;
  _PanelMainController = PanelMainController::instance;
  _SoundController = SoundControler::instance;
  // The run camera gets no physics steps until the opening flight is over.
  if (_CameraController) _CameraController->setEnabled(false);
  Data::AddSaturated(Data::_LoginTotal, 1);
  Data::SaveTotalRun();
}

void GameController::onDestroy() {
  if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- the run

void GameController::StartGame() {
  // A death or an item panel still waiting from the last run must not reach into this one.
  stopRoutine("waitShowSaveMe");
  stopRoutine("waitPlayPanelItem");

  show(ExitPannel, false);
  show(adPanel, false);
  if (_UIManager) _UIManager->StartGame();

  if (_CameraController) _CameraController->setEnabled(false);
  if (_SoundController) _SoundController->StartGame();
  if (_CameraController) _CameraController->launchGame();

  show(_CameraPathStart[0], false);
  show(_CameraPathStart[1], true);
  cameraMainActive = false;
  if (engine::CameraPath* flight = openingFlight(_CameraPathStart)) {
    flight->stop();
    flight->play();  // the opening flight always restarts from its beginning
  }

  _UseItem = UseItem{};
  for (size_t i = 0; i < Data::_ChoosePowerUp.size(); ++i)
    if (Data::_ChoosePowerUp[i]) _UseItem._PowerUpIndex = static_cast<int32_t>(i);  // the last chosen wins

  _PlayerController = PlayerControler::instance;
  // Nothing of the last run may reach into this one: the character and its
  // probes go back to the start before the track is laid around them, and
  // the power-ups' clocks stop.
  if (_PlayerController) _PlayerController->ClearRun();
  if (PowerupsMainController::instance) PowerupsMainController::instance->ClearRun();
  if (_PatchesRandom) _PatchesRandom->InitMapStartGame();
  if (_ElementsGenerator) _ElementsGenerator->StartGame();

  startRoutine("waitPlayPanelItem", waitPlayPanelItem());
  if (_EnemyStartGame) _EnemyStartGame->PlayGame();

  _GameState._GameActive = true;
  _GameState._IsDie = false;
  _GameState._GamePause = false;

  if (_EnemyController) _EnemyController->PlayGame();
  _distanceNoti = kNoticeStep;
  engine::Time::setTimeScale(1);

  if (_PlayerController) _PlayerController->StartGame();
  Data::Reset();

  if (_lbCoin) _lbCoin->text = std::to_string(Data::_CoinCurrent);
  if (_PanelItemScript) {
    _PanelItemScript->ItemSort();
    _PanelItemScript->ShowNumGem();
  }

  if (!_PanelMainController) _PanelMainController = PanelMainController::instance;
  if (_PanelMainController) {
    _PanelMainController->LoadPowerIcon();
    _PanelMainController->ShowCoin(0);
  }

  if (PanelSaveMeController::instance) PanelSaveMeController::instance->_GemNumSaveMeCurrent = 1;
  if (Anim::instance) Anim::instance->PlayAnim();
  // The ground chaser runs its preview behind the character as a run begins.
  if (ChaseController::instance && ChaseController::instance->isActiveAndEnabled()) {
    ChaseController::instance->Reset(false);
    ChaseController::instance->StartGame();
  }

  setPlayerRunOrIdle();
  for (const char* name : {"Jump", "Duck", "SlideLeft", "SlideRight", "Trip", "Death", "Fly", "Jump1", "Jump2", "Hit"})
    setPlayerBool(name, false);
}

engine::Routine GameController::waitPlayPanelItem() {
  co_await engine::WaitSeconds{kPanelItemDelay};
  // Where a drag steers, every run says how once the item panel, which
  // covers the notice's line, goes.
  ScreenNotice::SayHowToSteer();
  if (!_PanelItem) co_return;
  if (auto* animator = _PanelItem->getComponent<engine::Animator>()) {
    animator->rebind();
    animator->crossFade("PanelItem", kPanelItemFade);
  }
}

void GameController::onApplicationPause(bool paused) {
  if (!paused || !_GameState._GameActive || _GameState._IsDie || _GameState._GamePause) return;
  if (UIManager* ui = _UIManager ? _UIManager : UIManager::instance) ui->ShowPanelPause();
  else PauseGame();
}

void GameController::fixedUpdate() {
  if (!_GameState._GameActive) return;
  scoreStep();
  endHeadStart();
  endOpeningFlight();
  distanceNoticeStep();
}

int32_t GameController::distanceAt(float rootX) {
  const double metres = std::trunc(static_cast<double>(rootX) * kMetresPerUnit);
  if (std::isnan(metres)) return 0;
  // Clamped before the conversion: a float past the 32-bit range would not convert.
  return static_cast<int32_t>(
      std::clamp(metres, static_cast<double>(Limits::min()), static_cast<double>(Limits::max())));
}

int32_t GameController::scoreOf(int32_t multiplier, int32_t coins, int32_t distance, int32_t gems, int32_t bonuses,
                                int32_t scoreBonuses) {
  // Summed in 64 bits (it cannot overflow there) and held in the 32-bit range
  // before the product, so the product fits too; a score past the range stays
  // at its limit rather than wrapping to the other sign.
  const int64_t points = 5 * int64_t{coins} + 2 * int64_t{distance} + 1000 * int64_t{gems} + 2500 * int64_t{bonuses} +
                         3000 * int64_t{scoreBonuses};
  return saturate(int64_t{multiplier} * saturate(points));
}

int32_t GameController::runMultiplier() const {
  if (_UseItem._Multiplier) return saturate(int64_t{Data::_Multiplier} + Data::_ValueAbilities[1]);
  if (_UseItem._RunMultiplier) return saturate(int64_t{Data::_Multiplier} + kRunMultiplierBonus);
  return Data::_Multiplier;
}

void GameController::scoreStep() {
  if (_PlayerController) Data::_Distance1RunCurrent = distanceAt(_PlayerController->transform().position().x);
  Data::_Score1RunCurrent = scoreOf(runMultiplier(), Data::_CoinCurrent, Data::_Distance1RunCurrent, Data::_GemCurrent,
                                    Data::_ItemBonusCurrent, Data::_ItemBonusScoreCurrent);
  if (_PanelMainController) _PanelMainController->ShowScore(Data::_Score1RunCurrent);
}

void GameController::endHeadStart() {
  // At most one of the two ends per step: with both items the plain one ends
  // the flight at 1000 and the mega one ends it again at 2500.
  bool ended = false;
  if (_UseItem._MegaHeadStart && Data::_Distance1RunCurrent >= kMegaHeadStartEnd) {
    _UseItem._MegaHeadStart = false;
    ended = true;
  } else if (_UseItem._HeadStart && Data::_Distance1RunCurrent >= kHeadStartEnd) {
    _UseItem._HeadStart = false;
    ended = true;
  }
  if (ended && _PlayerController) _PlayerController->ActiveFly(false);
}

void GameController::endOpeningFlight() {
  if (cameraMainActive) return;
  engine::CameraPath* flight = openingFlight(_CameraPathStart);
  if (flight && flight->isPlaying()) return;
  show(_CameraPathStart[1], false);
  cameraMainActive = true;
  if (_CameraController) {
    _CameraController->setEnabled(true);
    _CameraController->launchGame();
  }
}

void GameController::distanceNoticeStep() {
  if (_distanceNoti >= Data::_Distance1RunCurrent) return;
  // The notice shows the mark that was passed, not the exact distance.
  if (_PanelMainController) _PanelMainController->ShowDistanceNoti(_distanceNoti);
  _distanceNoti = saturate(int64_t{_distanceNoti} + kNoticeStep);
}

// ---------------------------------------------------------------- death and revival

void GameController::collidedWithObstacle(int typeOver) {
  if (_PlayerController) {
    _PlayerController->ActiveFly(false);
    _PlayerController->ActiveDefence(false);
    _PlayerController->Die(typeOver);
  }
  engine::Debug::log("Oi die");
  if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
  if (typeOver == 1 && CameraShake::instance) CameraShake::instance->DoShake();
  // The alternative run camera, when it drives, shakes its own way.
  if (typeOver == 1 && CameraController::instance && CameraController::instance->isActiveAndEnabled())
    CameraController::instance->Shake();
  startRoutine("waitShowSaveMe", waitShowSaveMe(typeOver));
}

engine::Routine GameController::waitShowSaveMe(int typeOver) {
  // This first step runs at once: the world stops on the frame of the death.
  _GameState._GameActive = false;
  _GameState._IsDie = true;
  co_await engine::WaitSeconds{kSaveMeDelay};
  // The death's advertisement may still cover the game: the offer and its
  // countdown wait for it, or the player would never see them.
  while (engine::Ads::isOverlayUp()) co_await engine::NextFrame{};
  ShowSaveMe(typeOver);
}

void GameController::ShowSaveMe(int typeOver) {
  _GameState._IsDie = true;
  if (_SoundController) _SoundController->OverGame();
  PanelSaveMeController* saveMe = PanelSaveMeController::instance;
  // A capture is never offered a revival; the gems tested are the banked
  // ones, before the save-me panel moves the run's gems in.
  const int32_t price = saveMe ? saveMe->_GemNumSaveMeCurrent : 1;
  if (typeOver != 1 || !saveMe || Data::_GemAll < price) {
    OverGame();
    return;
  }
  if (_UIManager) _UIManager->ShowPanelSaveMe();
  saveMe->Reset();
}

void GameController::SaveMe() { revive(true); }

void GameController::SaveLife() { revive(false); }

void GameController::revive(bool payWithGems) {
  PanelSaveMeController* saveMe = PanelSaveMeController::instance;
  const int32_t price = saveMe ? saveMe->_GemNumSaveMeCurrent : 1;
  if (Data::_GemAll < price) {
    // The run stays dead and the countdown goes on.
    if (_UIManager) _UIManager->ShowPanelBuyCoin();
    return;
  }
  _GameState._GameActive = true;
  _GameState._IsDie = false;
  _GameState._GamePause = false;
  if (_CameraController) _CameraController->SaveMeGame();
  if (_PlayerController) _PlayerController->SaveMe();
  if (payWithGems) Data::_GemAll -= price;  // saved with the next SaveMoney
  if (saveMe) {
    saveMe->_isShowSaveMe = false;
    saveMe->_GemNumSaveMeCurrent = saturate(int64_t{price} * 2);
  }
  if (_UIManager) _UIManager->HidePaneSaveMe();
  if (_EnemyController) _EnemyController->PlayGame();
  if (_SoundController) _SoundController->SaveMe();
  engine::Time::setTimeScale(1);
}

void GameController::OverGame() {
  if (_PlayerController) _PlayerController->_Active = false;
  _GameState._GameActive = false;
  _GameState._IsDie = true;

  // The end of a run is one action: its bests, totals and bank are
  // committed together, so a kill finds the run wholly saved or not at all.
  engine::StoreTransaction endOfRun;
  Data::_ScoreMax1Run = std::max(Data::_ScoreMax1Run, Data::_Score1RunCurrent);
  Data::_DistanceMax1Run = std::max(Data::_DistanceMax1Run, Data::_Distance1RunCurrent);
  Data::_GemMax1Run = std::max(Data::_GemMax1Run, Data::_GemCurrent);
  Data::_CoinMax1Run = std::max(Data::_CoinMax1Run, Data::_CoinCurrent);
  Data::Save1Run();

  Data::AddSaturated(Data::_DistanceTotal, Data::_Distance1RunCurrent);
  Data::AddSaturated(Data::_CoinTotal, Data::_CoinCurrent);
  Data::AddSaturated(Data::_GemTotal, Data::_GemCurrent);
  Data::SaveTotalRun();
  Data::SaveMoney();
  // The challenges and the leaderboard see the run merged, and are saved
  // with it as part of the same action.
  if (ChallengeController::instance) ChallengeController::instance->OverGame();
  Leaderboard::AddRun();
  endOfRun.commit();

  engine::Time::setTimeScale(0);
  if (_UIManager) _UIManager->ShowPopupPanelOverGame();
}

// ---------------------------------------------------------------- pause and menus

void GameController::PauseGame() {
  engine::Time::setTimeScale(engine::Time::timeScale() == 0.0f ? 1.0f : 0.0f);
  if (engine::Time::timeScale() == 1.0f) {
    _GameState._GamePause = false;
    if (_SoundController) _SoundController->Pause(false);
    return;
  }
  engine::Debug::log("pause");
  if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
  if (_SoundController) _SoundController->Pause(true);
  _GameState._GamePause = true;
}

void GameController::ShowStoreMenu() {
  // The run is abandoned: nothing is merged into the record or saved.
  _GameState._GameActive = false;
  _GameState._IsDie = true;
  if (_PlayerController) _PlayerController->_Active = false;
  if (_UIManager) _UIManager->ShowPopupMenu();
}

// ---------------------------------------------------------------- advertising

void GameController::VideoAd() {
  if (AdmobAds::instance) AdmobAds::instance->ShowVideoAd();
  else engine::Debug::log("VideoAd: no advertising in this scene");
}

void GameController::ViewAds() {
  if (AdmobAds::instance) AdmobAds::instance->ShowRewardedAd();
  else engine::Debug::log("ViewAds: no advertising in this scene");
}

void GameController::ShowRewardedAds() {
  if (RewardedAdsButton::instance) RewardedAdsButton::instance->ShowAd();
  else engine::Debug::log("ShowRewardedAds: no rewarded video button in this scene");
}

// ---------------------------------------------------------------- other buttons

void GameController::QuitApp() { show(ExitPannel, true); }

void GameController::ExitGame() { engine::Application::quit(); }

// The page opens outside the game, or cannot open at all here: either way
// the player is told on screen, where a silent button looks broken.
void GameController::MoreApp() { openPage("MoreApp", "more games"); }

void GameController::PrivacyLink() { openPage("PrivacyLink", "the privacy policy"); }

void GameController::openPage(const char* key, const char* what) {
  if (engine::Application::openURL(key)) ScreenNotice::Say(std::string("Opening ") + what + " in the web browser");
  else ScreenNotice::Say(std::string("Cannot open ") + what + ": no web browser here");
}

void GameController::CharacterSelection() {
  // Loading a scene drops the current one before building the next, and a
  // scene that is not there stops the game: ask first and stay put.
  engine::Engine* engine = engine::Engine::current();
  if (!engine || !engine->content().hasScene(kCharacterSelectionScene)) {
    engine::Debug::log(std::string("CharacterSelection: there is no scene \"") + kCharacterSelectionScene +
                       "\" yet; staying here");
    return;
  }
  show(loadingScreen, true);
  // The menu after a run stands at time scale 0, and the scale belongs to
  // the engine, not to the scene: the selection screen's glides and its
  // silent seconds need time to pass.
  engine::Time::setTimeScale(1);
  engine::SceneManager::loadScene(kCharacterSelectionScene);
}

// ---------------------------------------------------------------- attack button

void GameController::HitAnemyDown() {
  ++count;
  setLegCollider(true);
  engine::Debug::log("Clickbtn");
  // Two presses play "Hit" then "Attack"; the third starts again with "Hit".
  SoundObstructController* sound = SoundObstructController::instance;
  if (count == 2) {
    if (sound) sound->PlayerAttack(true);
    setPlayerBool("Attack", true);
    count = 0;
  } else if (count == 1) {
    if (sound) sound->PlayerAttack(true);
    setPlayerBool("Hit", true);
  }
  setPlayerBool("Run", false);
  setPlayerBool("Idle", false);
}

void GameController::HitAnemyUp() {
  setPlayerBool("Hit", false);
  setPlayerBool("Attack", false);
  setPlayerRunOrIdle();
  startRoutine("waitLegColliderOff", waitLegColliderOff());
}

engine::Routine GameController::waitLegColliderOff() {
  co_await engine::WaitSeconds{kLegColliderHold};
  setLegCollider(false);
}

void GameController::setLegCollider(bool on) {
  engine::SceneObject* leg = scene().findWithTag("leg");
  if (!leg) return;
  if (auto* box = leg->getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

void GameController::setPlayerRunOrIdle() {
  if (_PlayerController && _PlayerController->IsIdleState) setPlayerBool("Idle", true);
  else setPlayerBool("Run", true);
}

void GameController::setPlayerBool(const char* name, bool value) {
  if (_PlayerController && _PlayerController->aPlayer1) _PlayerController->aPlayer1->setBool(name, value);
}
