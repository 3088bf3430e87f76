#pragma once
// The front probe, 7 units ahead of the character's root: decides what an
// obstacle does to the character and reacts to the zone markers of the track.
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class GameController;
class PlayerControler;
class PlayerSidesColliderScript;
class SoundPlayerControler;

class PlayerFrontColliderScript : public engine::Component {
public:
  static inline PlayerFrontColliderScript* instance = nullptr;

  bool bFrontColliderFlag = true;  // obstacles are handled
  PlayerSidesColliderScript* hPlayerSidesColliderScript = nullptr;
  GameController* _GameController = nullptr;
  PlayerControler* _PlayerController = nullptr;
  SoundPlayerControler* _SoundPlayerController = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onCollisionEnter(const engine::Collision& collision) override;

  bool isFrontColliderActive() const { return bFrontColliderFlag; }
  void activateFrontCollider() { bFrontColliderFlag = true; }
  void deactivateFrontCollider() { bFrontColliderFlag = false; }

private:
  void hitObstacle(engine::SceneObject& other);
  void zoneMarker(engine::SceneObject& other);
  // The music layer for a zone: the cave's, the snow's or the background.
  static void zoneSound(bool cave, bool snow, bool background);
  void setAnim(std::string_view name, bool value);
};
