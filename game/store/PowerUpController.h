#pragma once
// The store's power-up tab: five power-ups bought once with coins, then
// chosen; the chosen one is the power-up the runs take (and the HUD shows).
// Its badges are refreshed last when the store opens, and it is the tab that
// clears the menu's permission to show them.
#include <array>
#include <string>
#include <vector>

#include "game/store/StoreTab.h"

namespace engine {
class Image;
}

class AbilitiesController;
class UtilitiesController;

class PowerUpController : public StoreTab {
public:
  static inline PowerUpController* instance = nullptr;

  std::vector<std::string> _ListPriteButton;         // 0 for sale, 1 owned, 2 chosen
  std::array<engine::Image*, 5> _ListImageButton{};  // each power-up's buy/choose button
  std::array<engine::Label*, 5> _ListTextPrice{};    // emptied once owned
  AbilitiesController* Abi = nullptr;
  UtilitiesController* Uti = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShowPowerUp();
  void btnBuy(int index);
  void btnBack();

protected:
  int32_t tabIndex() const override { return 0; }
  int32_t newCount() const override;
  bool isNew(size_t item) const override;
  void afterLoadNew() override;
  std::array<StoreTab*, 2> fetchOthers() override;
  void showLooks() override;

private:
  void setButtonSprite(size_t index, size_t look);
  void choose(size_t index);
  void buy(size_t index);
};
