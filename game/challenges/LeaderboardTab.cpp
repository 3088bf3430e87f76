/*
 * Swaps a tab's two looks; only switching on calls the other tab, so the calls end there.
 */
#include "game/challenges/LeaderboardTab.h"

#include "engine/core/scene_object.h"

void LeaderboardTab::setTab(bool isOn) {
  if (_ListObjTab[0]) _ListObjTab[0]->setActive(isOn);
  if (_ListObjTab[1]) _ListObjTab[1]->setActive(!isOn);
  if (!isOn) return;
  if (LeaderboardTab* tab = other()) tab->setTab(false);
}
