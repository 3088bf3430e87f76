#include "game/ui/PanelSaveMeController.h"

#include <algorithm>
#include <string>

#include "engine/ads/ads.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"
#include "game/ui/UIManager.h"

void PanelSaveMeController::awake() { instance = this; }

void PanelSaveMeController::start() {
  _GameController = GameController::instance;
  _UIManager = UIManager::instance;
}

void PanelSaveMeController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PanelSaveMeController::Reset() {
  if (_ScrollBar) _ScrollBar->size = 1.0f;
  _timeCount = engine::Time::time();
  // From now on the run's gems can pay for the revival: they go to the bank.
  Data::AddSaturated(Data::_GemAll, Data::_GemCurrent);
  Data::AddSaturated(Data::_GemTotal, Data::_GemCurrent);
  Data::_GemCurrent = 0;
  _isShowSaveMe = true;
  // The price doubles with each revival of a run: show the one asked now.
  if (_lbGemPrice) _lbGemPrice->text = std::to_string(_GemNumSaveMeCurrent);
}

void PanelSaveMeController::EndShowSaveMe() { _isShowSaveMe = false; }

void PanelSaveMeController::Pause(bool isPause) { engine::Time::setTimeScale(isPause ? 0.0f : 1.0f); }

void PanelSaveMeController::update() {
  if (!_isShowSaveMe) return;
  // Under an advertisement (the revival video) the countdown holds: the
  // player cannot see it run out.
  if (engine::Ads::isOverlayUp()) {
    _timeCount += engine::Time::deltaTime();
    return;
  }
  // Game time: the countdown stands still while the buy-coin panel freezes
  // the game. The tolerance keeps 300 frames of 1/60 s, summed in floats,
  // from falling short of five seconds.
  constexpr float kTolerance = 1e-4f;
  if (engine::Time::time() - _timeCount < _timeSaveMe - kTolerance) {
    if (_ScrollBar) _ScrollBar->size = std::max(0.0f, _ScrollBar->size - engine::Time::deltaTime() / _timeSaveMe);
    return;
  }
  _GemNumSaveMeCurrent = 1;
  // A panel tried out on its own has no game controller or manager.
  if (_GameController) _GameController->OverGame();
  _isShowSaveMe = false;
  if (_UIManager) _UIManager->HidePaneSaveMe();
}
