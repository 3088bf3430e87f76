#pragma once
// The menu's two new-item badges, and its way back to the game-over panel.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

class PanelMenuController : public engine::Component {
public:
  static inline PanelMenuController* instance = nullptr;

  bool _IsShowNew = false;
  std::array<engine::SceneObject*, 2> _ListImgNew{};  // challenge badge, store badge
  std::array<engine::Label*, 2> _ListTextNew{};

  void awake() override;
  void onDestroy() override;

  void ShowNew();
  void HideStoreNew();
  void HideChallengeNew();
  void btnBack();

private:
  // Shows the badge with its count when the count is above 0, else hides it.
  void showBadge(size_t index, int32_t count);
};
