#pragma once
// The boosts offered at the start of every run: nine item buttons, each
// switching one boost on for this run for one gem. Abilities bought in the
// store offer items 0 to 3; utilities owned offer items 4 to 8 and are used
// up with them. The panel lays the buttons out, shows the gem bank and the
// utility counts, and sets the run's UseItem flags; the boosts themselves are
// carried out by whoever reads those flags.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "game/core/UseItem.h"

namespace engine {
class Image;
class Label;
class SceneObject;
}  // namespace engine

class GameController;
class PlayerControler;

class PanelItemScipts : public engine::Component {
public:
  static inline PanelItemScipts* instance = nullptr;

  static constexpr int kItemCount = 9;
  static constexpr int kAbilityItems = 4;  // items 0..3, abilities 1..4
  static constexpr int kUtilityItems = 5;  // items 4..8, utilities 0..4

  engine::Label* _lbNumGem = nullptr;
  engine::Label* _2bNumGem = nullptr;
  engine::SceneObject* _ShowUseItem = nullptr;  // the item-used pop-up, with its animator
  engine::Image* _ImgUseItem = nullptr;
  std::array<std::string, kItemCount> _ImgItem{};  // sprite names by item
  std::array<engine::Label*, kUtilityItems> _ListLbNumItem{};
  std::array<engine::SceneObject*, kAbilityItems> _ListItemAbilities{};
  std::array<engine::SceneObject*, kUtilityItems> _ListItemUtilities{};
  GameController* _GameController = nullptr;
  PlayerControler* _PlayerController = nullptr;
  // The panel's artwork: shown only while a run is live, so it is never
  // seen over the menu, the pause card or the end of a run.
  engine::SceneObject* _Board = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Stacks the offered buttons of each column upward from its baseline, in
  // item order, and brings the panel back in from where the last run's
  // animation slid it.
  void ItemSort();
  void ShowNumGem();
  void ShowUseItem(int index);

  void UseItemMultiplier();
  void UseItemCoinMeter();
  void UseDoubleCoin();
  void UsePowerUp();
  void UseMegaHeadStart();
  void UseHeadStart();
  void UseStubleProof();
  void UseShowPickups();
  void UseRunMultiplier();

private:
  bool runLive() const;
  // The checks every item makes: a live run, a gem in the bank, its flag
  // (and the one it excludes, if any) not set yet.
  bool mayUse(bool UseItem::*flag, bool UseItem::*excluded = nullptr) const;
  bool mayUseUtility(bool UseItem::*flag, int utility, bool UseItem::*excluded = nullptr) const;
  // Sets the flag and pays the gem, saved at once.
  void payGem(bool UseItem::*flag);
  // Takes one of the utility, saved at once, and shows the counts.
  void consumeUtility(int utility);
  void useAbilityItem(bool UseItem::*flag, int item, bool UseItem::*excluded = nullptr);
  void useUtilityItem(bool UseItem::*flag, int item, bool UseItem::*excluded = nullptr);
  void useHeadStart(bool UseItem::*flag, int item, int other);
  void showGemBank();
  static void restart(engine::SceneObject* animated);
};
