#pragma once
// The on-screen lessons of the controls. The spawn points read whether every
// lesson has been learnt (`_isTuto`) before they place held-back obstacles.
#include "engine/core/component.h"

class TutorialManager : public engine::Component {
public:
  static inline TutorialManager* instance = nullptr;

  bool _isTuto = false;  // every lesson learnt

  void awake() override;
  void onDestroy() override;
};
