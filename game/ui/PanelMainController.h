#pragma once
// The labels over the running game: score, the run's coins, the chosen
// power-up's icon and the distance notice every 500 metres.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class PanelMainController : public engine::Component {
public:
  static inline PanelMainController* instance = nullptr;

  engine::Image* _PowerUpIcon = nullptr;
  std::vector<std::string> _ListSpritePower;  // one sprite a power-up kind 0..4
  engine::Label* _lbScore = nullptr;
  engine::Label* _lbDestanceNoti = nullptr;
  engine::Label* _lbCoin = nullptr;

  void awake() override;
  void onDestroy() override;

  void ShowScore(int score);
  void ShowCoin(int coin);
  void LoadPowerIcon();
  void ShowDistanceNoti(int distance);
  // "500", "1.000", "2.500.000": grouped by thousands from 1000 on.
  static std::string distanceText(int distance);
};
