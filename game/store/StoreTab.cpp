/*
 * Switches between the store's tabs and keeps their badges and buttons in step with the bank.
 * Selecting a tab refreshes and shows it, then turns the others off; LoadNew draws or hides one
 * tab's badges by the menu's _IsShowNew, and ReloadNew recounts and does so for the others too.
 * The tabs share the current page index in Data, and each supplies its own rules through the
 * virtual hooks.
 */
#include "game/store/StoreTab.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/progress/Data.h"
#include "game/ui/PanelMenuController.h"

void StoreTab::setTab(bool isOn) {
  // Switching off ends here, so the setTab(false) calls below never lead back into another round
  // of switching.
  if (!isOn) {
    if (_ListObjTab[0]) _ListObjTab[0]->setActive(false);
    if (_ListObjTab[1]) _ListObjTab[1]->setActive(true);
    return;
  }
  refreshContent();
  if (_ListObjTab[0]) _ListObjTab[0]->setActive(true);
  if (_ListObjTab[1]) _ListObjTab[1]->setActive(false);
  const std::array<StoreTab*, 2> others = fetchOthers();
  for (StoreTab* other : others)
    if (other) other->setTab(false);
  // The badges of the tab the player leaves have been seen.
  for (StoreTab* other : others)
    if (other && other->tabIndex() == Data::_IndexCurrentPageStore) other->HideNew();
  // Must follow the loop above, which finds the tab being left by the old index.
  Data::_IndexCurrentPageStore = tabIndex();
  showLooks();  // the refresh may have read other levels and counts
}

void StoreTab::LoadNew() {
  const PanelMenuController* menu = PanelMenuController::instance;
  if (menu && menu->_IsShowNew) {
    showBadges(newCount());
    for (size_t i = 0; i < _listImgBtnNew.size(); ++i)
      if (_listImgBtnNew[i]) _listImgBtnNew[i]->setActive(isNew(i));
  } else {
    HideNew();
  }
  afterLoadNew();
  // Every purchase and every opening passes here: the bank may have changed.
  showLooks();
}

void StoreTab::showBadges(int32_t count) {
  for (size_t i = 0; i < _imgNew.size(); ++i) {
    // At a count of 0 the old text stays, since the badge around it is hidden.
    if (count > 0 && _lbNew[i]) _lbNew[i]->text = std::to_string(count);
    if (_imgNew[i]) _imgNew[i]->setActive(count > 0);
  }
}

void StoreTab::HideNew() {
  for (engine::SceneObject* badge : _imgNew)
    if (badge) badge->setActive(false);
  for (engine::SceneObject* marker : _listImgBtnNew)
    if (marker) marker->setActive(false);
}

void StoreTab::ReloadNew() {
  // The recount comes first because LoadNew shows newCount, which for the power-ups is
  // Data::_SumPower.
  Data::LoadNumNew();
  LoadNew();
  for (StoreTab* other : fetchOthers())
    if (other) other->LoadNew();
}

void StoreTab::showPrice(engine::Label* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  if (engine::SceneObject* coin = label->object().findChild("Coin")) coin->setActive(!text.empty());
}

void StoreTab::setInteractable(engine::SceneObject* button, bool on) {
  if (auto* b = button ? button->getComponent<engine::Button>() : nullptr) b->interactable = on;
}
