#pragma once
// A scene animation started with every run: its clip player cross-fades to
// "Down" when the game controller calls PlayAnim on `instance`.
#include "engine/core/component.h"

namespace engine {
class ClipPlayer;
}

class Anim : public engine::Component {
public:
  static inline Anim* instance = nullptr;

  engine::ClipPlayer* _Ani = nullptr;  // the object's own when unset

  void start() override;
  void onDestroy() override;
  void PlayAnim();
};
