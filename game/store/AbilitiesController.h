#pragma once
// The store's abilities tab: five abilities raised from level 0 to 5 for
// coins, one level a purchase, along each ability's price ladder.
#include <array>
#include <string>
#include <vector>

#include "game/store/StoreTab.h"

class PowerUpController;
class UtilitiesController;

class AbilitiesController : public StoreTab {
public:
  static inline AbilitiesController* instance = nullptr;

  std::vector<std::string> _ListSpriteAbilities;  // element 1: a reached level's pip (2, 3: the button's looks)
  std::array<engine::SceneObject*, 5> _ListObjImageAbilities{};  // background image, then the five pips
  std::array<engine::Label*, 5> _ListTextPrice{};                // the next level's price
  PowerUpController* Power = nullptr;
  UtilitiesController* Uti = nullptr;
  // Not in the abilities' own fields: each ability's upgrade button, for
  // its enabled look.
  std::array<engine::SceneObject*, 5> _ListButton{};

  void awake() override;
  void onDestroy() override;

  void LoadAbilities();
  void btnUpdate(int index);

  // The price of raising ability `index` from `level` by one, from its ladder.
  static int32_t priceAt(size_t index, int32_t level);

protected:
  int32_t tabIndex() const override { return 1; }
  void refreshContent() override { LoadAbilities(); }
  int32_t newCount() const override;
  bool isNew(size_t item) const override;
  std::array<StoreTab*, 2> fetchOthers() override;
  void showLooks() override;

private:
  void showPip(size_t index, int32_t level);
  void showNextPrice(size_t index);
};
