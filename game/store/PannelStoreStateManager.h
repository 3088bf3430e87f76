#pragma once
// The store's header: the coin and gem banks. It is the scene object named
// "PanelStoreState"; the tabs' purchases find it by that name.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

class PannelStoreStateManager : public engine::Component {
public:
  static inline PannelStoreStateManager* instance = nullptr;

  engine::Label* _lbCoin = nullptr;
  engine::Label* _lbGem = nullptr;

  void start() override;
  void onEnable() override;
  void onDestroy() override;

  void setlbCoin(int32_t numCoin);
  void setlbGem(int32_t numGem);

  // The header of `scene`, by its object's name; null when there is none.
  static PannelStoreStateManager* find(const engine::Scene& scene);
};
