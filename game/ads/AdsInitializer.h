#pragma once
// Starts network C with the game id of the platform and its test mode.
#include <string>

#include "engine/core/component.h"

class AdsInitializer : public engine::Component {
public:
  static inline AdsInitializer* instance = nullptr;

  bool _testMode = true;

  void awake() override;
  void onDestroy() override;
};
