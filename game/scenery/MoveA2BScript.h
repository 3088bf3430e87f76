#pragma once
// A prop that crosses between world z = -67 and z = 20 at 10 units a second,
// turning round at each end.
#include "engine/core/component.h"

class MoveA2BScript : public engine::Component {
public:
  bool forwardcheck = true;
  bool backcheck = false;

  void update() override;
};
