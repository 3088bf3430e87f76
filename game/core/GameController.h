#pragma once
// The game scene's one controller of the run: the run state, the start,
// scoring every physics step, death and the save-me decision, revival at
// doubling gem prices, the end of a run with bests and totals merged and
// saved, pause, and the buttons that have no caller in the game itself.
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/GameState.h"
#include "game/core/UseItem.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

class CameraController1;
class ElementsGenerator;
class EnemyController;
class EnemyLeftController;
class PanelItemScipts;
class PanelMainController;
class PatchesRandomizer;
class PlayerControler;
class SoundControler;
class UIManager;

class GameController : public engine::Component {
public:
  static inline GameController* instance = nullptr;

  int32_t count = 0;  // attack-button presses since the last double press
  engine::SceneObject* ExitPannel = nullptr;
  engine::Label* _lbCoin = nullptr;
  GameState _GameState;
  engine::SceneObject* adPanel = nullptr;
  engine::SceneObject* characterSelection = nullptr;
  engine::SceneObject* loadingScreen = nullptr;  // shown while the selection scene is built
  engine::SceneObject* _PanelItem = nullptr;     // the pre-run item panel ("PanelItem" state)
  // Opening camera flights: [1] plays at every run start, [0] is hidden then.
  std::array<engine::SceneObject*, 2> _CameraPathStart{};
  PlayerControler* _PlayerController = nullptr;
  PatchesRandomizer* _PatchesRandom = nullptr;
  UIManager* _UIManager = nullptr;
  PanelItemScipts* _PanelItemScript = nullptr;
  PanelMainController* _PanelMainController = nullptr;
  ElementsGenerator* _ElementsGenerator = nullptr;
  CameraController1* _CameraController = nullptr;
  EnemyLeftController* _EnemyStartGame = nullptr;
  bool cameraMainActive = false;  // the run camera has taken over from the opening flight
  EnemyController* _EnemyController = nullptr;
  SoundControler* _SoundController = nullptr;
  UseItem _UseItem;
  int32_t _distanceNoti = 500;  // the next distance at which a notice shows

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;
  // The window went to the background: a run in progress pauses with its
  // panel up, as Esc pauses it.
  void onApplicationPause(bool paused) override;

  bool isGamePaused() const { return _GameState._GamePause; }

  // The character has died: 1 a crash, 2 caught by the flying enemy.
  void collidedWithObstacle(int typeOver);
  void ShowSaveMe(int typeOver);
  void PauseGame();
  void OverGame();

  // Buttons.
  void StartGame();
  void SaveMe();
  void SaveLife();
  void VideoAd();
  void ViewAds();
  void ShowRewardedAds();
  void ShowStoreMenu();
  void QuitApp();
  void ExitGame();
  void MoreApp();
  void PrivacyLink();
  void CharacterSelection();
  void HitAnemyDown();
  void HitAnemyUp();

  // The run's distance and score for a root at world x, as every physics
  // step computes them; both stop at the 32-bit limits instead of wrapping.
  static int32_t distanceAt(float rootX);
  static int32_t scoreOf(int32_t multiplier, int32_t coins, int32_t distance, int32_t gems, int32_t bonuses,
                         int32_t scoreBonuses);
  // The multiplier of the current run, from its items and the progress record.
  int32_t runMultiplier() const;

private:
  engine::Routine waitPlayPanelItem();
  engine::Routine waitShowSaveMe(int typeOver);
  engine::Routine waitLegColliderOff();

  void scoreStep();
  void endHeadStart();
  void endOpeningFlight();
  void distanceNoticeStep();
  void revive(bool payWithGems);
  void setPlayerRunOrIdle();
  void setLegCollider(bool on);
  void setPlayerBool(const char* name, bool value);
  void openPage(const char* key, const char* what);
};
