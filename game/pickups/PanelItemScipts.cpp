#include "game/pickups/PanelItemScipts.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec2.h"
#include "engine/storage/store_transaction.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"

namespace {

// Both columns start from the same baseline, one on each side of the screen.
constexpr engine::Vec2 kAbilityColumn{-323.7f, -423.9f};
constexpr engine::Vec2 kUtilityColumn{323.7f, -423.9f};
constexpr const char* kUseItemState = "UseItem";
constexpr float kUseItemFade = 0.1f;

constexpr int kMegaHeadStart = 4;
constexpr int kHeadStart = 5;
constexpr int kFirstUtilityItem = PanelItemScipts::kAbilityItems;

void show(engine::SceneObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

float heightOf(const engine::SceneObject* button) {
  // The buttons are anchored at a point, so their height is their size.
  const auto* rect = button ? button->getComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta().y : 0.0f;
}

void place(engine::SceneObject* button, engine::Vec2 at) {
  if (auto* rect = button->getComponent<engine::RectTransform>()) rect->setAnchoredPosition(at);
}

// Activates and stacks the offered buttons from `base` upward, no gaps.
template <size_t N>
void stack(const std::array<engine::SceneObject*, N>& buttons, engine::Vec2 base, float step, auto offered) {
  engine::Vec2 at = base;
  for (size_t i = 0; i < N; ++i) {
    if (!buttons[i] || !offered(i)) continue;
    show(buttons[i], true);
    place(buttons[i], at);
    at.y += step;
  }
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PanelItemScipts::awake() { instance = this; }

void PanelItemScipts::start() {
  _GameController = GameController::instance;
  _PlayerController = PlayerControler::instance;
  show(_Board, runLive());
}

void PanelItemScipts::update() { show(_Board, runLive()); }

void PanelItemScipts::onDestroy() {
  if (instance == this) instance = nullptr;
}

bool PanelItemScipts::runLive() const {
  if (!_GameController) return false;
  const GameState& state = _GameController->_GameState;
  return state._GameActive && !state._IsDie && !state._GamePause;
}

// ---------------------------------------------------------------- layout and labels

void PanelItemScipts::ItemSort() {
  for (engine::SceneObject* b : _ListItemAbilities) show(b, false);
  for (engine::SceneObject* b : _ListItemUtilities) show(b, false);

  const float step = heightOf(_ListItemAbilities[0]);
  // Ability 0 only discounts a utility in the store: it has no item.
  stack(_ListItemAbilities, kAbilityColumn, step, [](size_t i) { return Data::_ValueAbilities[i + 1] > 0; });
  stack(_ListItemUtilities, kUtilityColumn, step, [](size_t i) { return Data::_NumUtilities[i] > 0; });

  // A new run: the panel comes back in and no pop-up lingers from the last one.
  restart(&object());
  if (_ShowUseItem) restart(_ShowUseItem);
  show(_Board, runLive());
}

void PanelItemScipts::ShowNumGem() {
  showGemBank();
  for (size_t i = 0; i < _ListLbNumItem.size(); ++i)
    if (_ListLbNumItem[i]) _ListLbNumItem[i]->text = std::to_string(Data::_NumUtilities[i]);
}

void PanelItemScipts::showGemBank() {
  const std::string gems = std::to_string(Data::_GemAll);
  if (_2bNumGem) _2bNumGem->text = gems;
  if (_lbNumGem) _lbNumGem->text = gems;
}

void PanelItemScipts::ShowUseItem(int index) {
  if (index < 0 || index >= kItemCount) return;
  if (_ImgUseItem) _ImgUseItem->sprite = _ImgItem[static_cast<size_t>(index)];
  if (index >= kFirstUtilityItem) show(_ListItemUtilities[static_cast<size_t>(index - kFirstUtilityItem)], false);
  else show(_ListItemAbilities[static_cast<size_t>(index)], false);
  if (!_ShowUseItem) return;
  if (auto* animator = _ShowUseItem->getComponent<engine::Animator>()) {
    animator->rebind();
    animator->crossFade(kUseItemState, kUseItemFade);
  }
}

void PanelItemScipts::restart(engine::SceneObject* animated) {
  if (auto* animator = animated->getComponent<engine::Animator>()) animator->rebind();
}

// ---------------------------------------------------------------- the rules every item follows

bool PanelItemScipts::mayUse(bool UseItem::*flag, bool UseItem::*excluded) const {
  if (!_GameController) return false;
  const GameState& state = _GameController->_GameState;
  if (!state._GameActive || state._IsDie || Data::_GemAll <= 0) return false;
  const UseItem& items = _GameController->_UseItem;
  return !(items.*flag) && !(excluded && items.*excluded);
}

bool PanelItemScipts::mayUseUtility(bool UseItem::*flag, int utility, bool UseItem::*excluded) const {
  return mayUse(flag, excluded) && Data::_NumUtilities[static_cast<size_t>(utility)] > 0;
}

void PanelItemScipts::payGem(bool UseItem::*flag) {
  _GameController->_UseItem.*flag = true;
  Data::_GemAll -= 1;
  showGemBank();
  Data::SaveMoney();  // a gem spent is stored at once, whatever happens to the run
}

void PanelItemScipts::consumeUtility(int utility) {
  Data::_NumUtilities[static_cast<size_t>(utility)] -= 1;
  Data::SaveUtilities();
  ShowNumGem();
}

void PanelItemScipts::useAbilityItem(bool UseItem::*flag, int item, bool UseItem::*excluded) {
  if (!mayUse(flag, excluded)) return;
  engine::StoreTransaction action;  // a pre-run item is one action
  payGem(flag);
  ShowUseItem(item);
}

void PanelItemScipts::useUtilityItem(bool UseItem::*flag, int item, bool UseItem::*excluded) {
  const int utility = item - kFirstUtilityItem;
  if (!mayUseUtility(flag, utility, excluded)) return;
  engine::StoreTransaction action;  // the gem and the utility are saved together
  payGem(flag);
  consumeUtility(utility);
  ShowUseItem(item);
}

void PanelItemScipts::useHeadStart(bool UseItem::*flag, int item, int other) {
  const int utility = item - kFirstUtilityItem;
  if (!mayUseUtility(flag, utility)) return;
  // The flight starts at once; the game controller lands it at the item's
  // distance. It also outruns a chase already under way.
  if (PlayerControler* player = _PlayerController ? _PlayerController : PlayerControler::instance) {
    player->ActiveFly(true);
    player->_IsEvict = false;
  }
  payGem(flag);
  consumeUtility(utility);
  // Either head start takes both buttons away; the pop-up ends on the one used.
  ShowUseItem(other);
  ShowUseItem(item);
}

// ---------------------------------------------------------------- the nine items

// The two multipliers add to the same score multiplier: one or the other.
void PanelItemScipts::UseItemMultiplier() { useAbilityItem(&UseItem::_Multiplier, 0, &UseItem::_RunMultiplier); }

void PanelItemScipts::UseItemCoinMeter() { useAbilityItem(&UseItem::_CoinMeter, 1); }

void PanelItemScipts::UseDoubleCoin() { useAbilityItem(&UseItem::_DoubleCoin, 2); }

void PanelItemScipts::UsePowerUp() { useAbilityItem(&UseItem::_PowerUp, 3); }

void PanelItemScipts::UseMegaHeadStart() { useHeadStart(&UseItem::_MegaHeadStart, kMegaHeadStart, kHeadStart); }

void PanelItemScipts::UseHeadStart() { useHeadStart(&UseItem::_HeadStart, kHeadStart, kMegaHeadStart); }

void PanelItemScipts::UseStubleProof() { useUtilityItem(&UseItem::_StubleProof, 6); }

void PanelItemScipts::UseShowPickups() { useUtilityItem(&UseItem::_ShowPickups, 7); }

void PanelItemScipts::UseRunMultiplier() { useUtilityItem(&UseItem::_RunMultiplier, 8, &UseItem::_Multiplier); }
