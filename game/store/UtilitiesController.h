#pragma once
// The store's utilities tab: five consumables bought for coins up to
// _MaxNum of each, spent with a gem on the pre-run items. The first two grow
// cheaper with the levels of abilities 0 and 1.
#include <array>

#include "game/store/StoreTab.h"

class AbilitiesController;
class PowerUpController;

class UtilitiesController : public StoreTab {
public:
  static inline UtilitiesController* instance = nullptr;

  std::array<engine::Label*, 5> _ListlbNum{};      // how many of each are owned
  std::array<engine::Label*, 5> _ListTextPrice{};  // each one's current price
  int32_t _MaxNum = 9;
  PowerUpController* Power = nullptr;
  AbilitiesController* Abi = nullptr;
  // Not in the utilities' own fields: each utility's buy button, for its
  // enabled look.
  std::array<engine::SceneObject*, 5> _ListButton{};

  void awake() override;
  void onDestroy() override;

  void LoadNum();
  void btnBuy(int index);

  // The undiscounted prices, and the price of utility `index` with the
  // discount its ability's level gives (utilities 0 and 1 only).
  static constexpr std::array<int32_t, 5> kBasePrices{500, 1000, 1500, 5000, 7000};
  static int32_t discountedPrice(size_t index, int32_t abilityLevel);

protected:
  int32_t tabIndex() const override { return 2; }
  void refreshContent() override { LoadNum(); }
  int32_t newCount() const override;
  bool isNew(size_t item) const override;
  std::array<StoreTab*, 2> fetchOthers() override;
  void showLooks() override;

private:
  void showCount(size_t index);
};
