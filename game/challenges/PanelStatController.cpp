/*
 * Writes the player's records and lifetime totals into the labels of the statistics panel, and
 * leads back to the menu. The texts are taken from Data when ShowStat runs and do not follow later
 * changes, so it has to be called each time the panel opens.
 */
#include "game/challenges/PanelStatController.h"

#include <cstdint>
#include <string>

#include "engine/ui/label.h"
#include "game/progress/Data.h"
#include "game/ui/UIManager.h"

void PanelStatController::awake() { instance = this; }

void PanelStatController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PanelStatController::ShowStat() {
  // Plain decimal, no grouping and no unit.
  const std::array<std::string, 9> texts{"20x",
                                         std::to_string(Data::_ScoreMax1Run),
                                         std::to_string(Data::_DistanceMax1Run),
                                         std::to_string(Data::_CoinMax1Run),
                                         std::to_string(Data::_GemMax1Run),
                                         std::to_string(Data::_LoginTotal),
                                         std::to_string(Data::_DistanceTotal),
                                         std::to_string(Data::_CoinTotal),
                                         std::to_string(Data::_GemTotal)};
  // Texts and labels are matched by position, so a new figure needs its label in the same place.
  // The first text is fixed and does not come from Data.
  for (size_t i = 0; i < texts.size(); ++i)
    if (_ListText[i]) _ListText[i]->text = texts[i];
}

void PanelStatController::btnBack() {
  if (!UIManager::instance) return;
  UIManager::instance->ShowPopupMenu();
  UIManager::instance->HidePopupPanelStat();
}
