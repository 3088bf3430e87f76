#pragma once
// A figure that runs after the character on the ground: close behind it for
// `previewDuration` seconds after a run starts and for `visibleDuration`
// seconds after each Approach (every stumble), otherwise back at a hidden
// point farther off. It always turns to the character's heading, and while
// the character is in the air it keeps to the ground below itself.
//
// Its straight steps and turns are given per sixtieth of a second and
// scaled by the frame's time, so it closes in as fast at 120 or 144 frames
// a second as at 60.
#include <string>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/vec3.h"

namespace engine {
class ClipPlayer;
class ParticleSystem;
class Transform;
}  // namespace engine

class GameController;
class PlayerControler;

class ChaseController : public engine::Component {
public:
  static inline ChaseController* instance = nullptr;

  engine::Vec3 spawnPosition;
  engine::Vec3 spawnRotation;
  engine::Vec3 hiddenDistance;   // in the character's frame
  engine::Vec3 visibleDistance;  // in the character's frame
  float moveSpeed = 0.0f;        // units per sixtieth of a second
  float rotateSpeed = 0.0f;      // degrees per sixtieth of a second
  float smoothMoveTime = 0.0f;
  float previewDuration = 0.0f;
  float visibleDuration = 0.0f;
  engine::ParticleSystem* attackParticles = nullptr;
  std::string idleAnimationName = "Idle";

  float startTime = 0.0f;
  float approachTime = 0.0f;
  float pauseTime = 0.0f;
  engine::LayerMask platformLayer;
  PlayerControler* playerController = nullptr;
  GameController* gameManager = nullptr;
  engine::Transform* playerTransform = nullptr;
  engine::Transform* thisTransform = nullptr;
  engine::ClipPlayer* thisAnimation = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void StartGame();
  void Approach();
  bool IsVisible() const;
  void TransitionHeight(float amount);
  void Reset(bool fromRespawn);
  void GamePaused(bool paused);
  void GameOver() {}

  // The largest step of a frame lasting `dt` seconds, for a step given per sixtieth.
  static float perFrame(float perSixtieth, float dt);

private:
  bool inWindow(float now) const;
  void closeIn(float dt);
  void keepToGround();
  void turnToHeading(float dt);
  bool paused_ = false;
};
