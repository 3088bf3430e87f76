#pragma once
// What the store's three tabs share: switching between them and the
// new-item badges. Each tab names its own index, content refresh, badge
// count and marker rule; tab index 0 power-ups, 1 abilities, 2 utilities.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

class StoreTab : public engine::Component {
public:
  std::array<engine::SceneObject*, 2> _ListObjTab{};     // 0: content and selected look; 1: unselected look
  std::array<engine::SceneObject*, 2> _imgNew{};         // the tab's badge, twice (on either look)
  std::array<engine::Label*, 2> _lbNew{};                // the count inside each badge
  std::array<engine::SceneObject*, 5> _listImgBtnNew{};  // a marker on each item

  void setTab(bool isOn);
  void LoadNew();
  void HideNew();
  void ReloadNew();

protected:
  virtual int32_t tabIndex() const = 0;
  // What selecting the tab reloads first (nothing for the power-ups).
  virtual void refreshContent() {}
  virtual int32_t newCount() const = 0;
  virtual bool isNew(size_t item) const = 0;
  // Steps that follow the badges whatever _IsShowNew says (the power-up tab's).
  virtual void afterLoadNew() {}
  // Fetches the other two tabs' instances into the tab's own fields and
  // returns them, in the order ReloadNew refreshes them.
  virtual std::array<StoreTab*, 2> fetchOthers() = 0;
  // Buttons enabled where the bank pays, and the states' looks.
  virtual void showLooks() {}

  // The coin icon beside a price shows only while there is a price.
  static void showPrice(engine::Label* label, const std::string& text);
  static void setInteractable(engine::SceneObject* button, bool on);

private:
  void showBadges(int32_t count);
};
