#pragma once
// Starts network C with the game id of the platform it runs on.
#include "engine/core/component.h"

class AdsInitializer : public engine::Component {
public:
  static inline AdsInitializer* instance = nullptr;

  // The settings' key of C's game id on an iPhone and everywhere else.
  static constexpr const char* kIosGameIdKey = "iosGameId";
  static constexpr const char* kAndroidGameIdKey = "androidGameId";

  bool _testMode = true;

  void awake() override;
  void onDestroy() override;

  static const char* gameIdKey();
};
