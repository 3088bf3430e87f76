#pragma once
// The side probe at the character's root; it has no contacts of its own and
// is there for other objects' triggers.
#include "engine/core/component.h"

class GameController;
class PlayerControler;
class PlayerFrontColliderScript;

class PlayerSidesColliderScript : public engine::Component {
public:
  static inline PlayerSidesColliderScript* instance = nullptr;

  bool bSidesColliderFlag = true;
  GameController* _GameContrller = nullptr;
  PlayerFrontColliderScript* hPlayerFrontColliderScript = nullptr;
  PlayerControler* _PlayerController = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  bool isSidesColliderActive() const { return bSidesColliderFlag; }
  void activateSidesCollider() { bSidesColliderFlag = true; }
  void deactivateSidesCollider() { bSidesColliderFlag = false; }
};
