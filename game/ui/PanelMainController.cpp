#include "game/ui/PanelMainController.h"

#include <cstdio>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progress/Data.h"

void PanelMainController::awake() { instance = this; }

void PanelMainController::onDestroy() {
  if (instance == this) instance = nullptr;
}

// A HUD without its labels (a scene that leaves them out) shows nothing.

// The score can be negative for the first steps of a run (the character
// starts behind the track's origin): the label keeps its last value then.
void PanelMainController::ShowScore(int score) {
  if (score < 0 || !_lbScore) return;
  _lbScore->text = std::to_string(score);
}

void PanelMainController::ShowCoin(int coin) {
  if (coin < 0 || !_lbCoin) return;
  _lbCoin->text = std::to_string(coin);
}

void PanelMainController::LoadPowerIcon() {
  for (size_t i = 0; i < Data::_ChoosePowerUp.size(); ++i) {
    if (!Data::_ChoosePowerUp[i]) continue;
    if (i < _ListSpritePower.size() && _PowerUpIcon) _PowerUpIcon->sprite = _ListSpritePower[i];
    return;
  }
}

void PanelMainController::ShowDistanceNoti(int distance) {
  if (!_lbDestanceNoti) return;
  _lbDestanceNoti->text = distanceText(distance) + " (m)";
  // The pop-up lives on the label or one of its holders.
  for (engine::SceneObject* o = &_lbDestanceNoti->object(); o; o = o->parent()) {
    auto* animator = o->getComponent<engine::Animator>();
    if (!animator) continue;
    animator->rebind();
    animator->play("ScoreNoti", 0.0f);
    animator->speed = 0.5f;
    return;
  }
}

std::string PanelMainController::distanceText(int distance) {
  if (distance < 1000) return std::to_string(distance);
  // Thousands groups from the lowest up, each written with its leading zeros.
  std::string groups;
  int rest = distance;
  while (rest >= 1000) {
    char group[8];
    std::snprintf(group, sizeof group, ".%03d", rest % 1000);
    groups.insert(0, group);
    rest /= 1000;
  }
  return std::to_string(rest) + groups;
}
