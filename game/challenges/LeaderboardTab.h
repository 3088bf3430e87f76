#pragma once
// What the leaderboard's two tabs share: selecting one shows its content and
// selected look and switches the other tab off.
#include <array>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class LeaderboardTab : public engine::Component {
public:
  std::array<engine::SceneObject*, 2> _ListObjTab{};  // 0: content and selected look; 1: unselected look

  void setTab(bool isOn);

protected:
  // The other tab's published instance, or none.
  virtual LeaderboardTab* other() const = 0;
};
