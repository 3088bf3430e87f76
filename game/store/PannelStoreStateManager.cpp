#include "game/store/PannelStoreStateManager.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/progress/Data.h"

void PannelStoreStateManager::start() {
  instance = this;
  Data::LoadMoney();
  setlbCoin(Data::_CoinAll);
  setlbGem(Data::_GemAll);
}

// The header shows again over the menu after every run: the banks it shows
// are the ones the menu has just loaded, not those of its first showing.
void PannelStoreStateManager::onEnable() {
  setlbCoin(Data::_CoinAll);
  setlbGem(Data::_GemAll);
}

void PannelStoreStateManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PannelStoreStateManager::setlbCoin(int32_t numCoin) {
  if (_lbCoin) _lbCoin->text = std::to_string(numCoin);
}

void PannelStoreStateManager::setlbGem(int32_t numGem) {
  if (_lbGem) _lbGem->text = std::to_string(numGem);
}

PannelStoreStateManager* PannelStoreStateManager::find(const engine::Scene& scene) {
  engine::SceneObject* header = scene.find("PanelStoreState");
  return header ? header->getComponent<PannelStoreStateManager>() : nullptr;
}
