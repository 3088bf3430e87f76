#pragma once
// The save-me countdown after a death: while its bar empties the player may
// pay gems to revive; when it runs out the run ends.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Label;
class ScrollBar;
}  // namespace engine

class GameController;
class UIManager;

class PanelSaveMeController : public engine::Component {
public:
  static inline PanelSaveMeController* instance = nullptr;

  int32_t _GemNumSaveMeCurrent = 1;  // gem price of the next revival
  float _timeSaveMe = 5.0f;
  float _timeCount = 0.0f;
  engine::ScrollBar* _ScrollBar = nullptr;
  GameController* _GameController = nullptr;
  UIManager* _UIManager = nullptr;
  bool _isShowSaveMe = false;
  // Shows the price of the revival on the panel (set in the scene; may be unset).
  engine::Label* _lbGemPrice = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void Reset();
  void EndShowSaveMe();
  void Pause(bool isPause);
};
