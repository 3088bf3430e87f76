#pragma once
// The statistics panel: the best single-run values and the lifetime totals
// of the progress record, filled each time the panel is shown.
#include <array>

#include "engine/core/component.h"

namespace engine {
class Label;
}

class PanelStatController : public engine::Component {
public:
  static inline PanelStatController* instance = nullptr;

  // "20x", best score, distance, coins and gems of one run, times played,
  // total distance, coins and gems.
  std::array<engine::Label*, 9> _ListText{};

  void awake() override;
  void onDestroy() override;

  void ShowStat();
  void btnBack();
};
