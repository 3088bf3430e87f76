#pragma once
// The character: it runs along the current piece's path every physics step,
// steered sideways by the tilt, jumping, ducking and diving on swipes, and
// carries every action the probes, the power-ups and the game controller
// trigger (duck, trip, slide, the turn step, death, flight, shield,
// invulnerability, the chase flag, revival).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/StrafeDirection.h"
#include "game/player/SwipeDirection.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

class CameraController1;
class CheckPointsMain;
class EnemyController;
class GameController;
class PatchesRandomizer;
class SoundEnemyController;
class SoundObstructController;
class SoundPlayerControler;
class SwipeControls;
class TutorialManager;

class PlayerControler : public engine::Component {
public:
  static inline PlayerControler* instance = nullptr;

  int32_t count = 0;  // jump counter for the three jump animations
  engine::SceneObject* Cart = nullptr;
  engine::SceneObject* player2 = nullptr;
  engine::SceneObject* player3 = nullptr;
  engine::SceneObject* playerWaterParticle = nullptr;
  engine::LayerMask _LayerMask;      // ground
  engine::LayerMask _MapStream;      // streams
  engine::LayerMask _LayerObstruct;  // obstacles, for the look-ahead probe
  engine::LayerMask _LayerNodeDie;   // dead ends, for the look-ahead probe
  engine::SceneObject* _UnDie = nullptr;
  engine::SceneObject* _Defence = nullptr;
  engine::SceneObject* _Fly = nullptr;
  engine::SceneObject* _Duck = nullptr;
  bool IsIdleState = false;
  engine::Transform* tPlayer = nullptr;
  engine::Animator* aPlayer1 = nullptr;
  engine::Transform* tPlayerSidesCollider = nullptr;
  engine::Transform* tFrontCollider = nullptr;
  engine::Vec3 v3BNCDefaultScale;
  engine::Vec3 v3BFCDefaultScale;
  engine::Transform* tBlobShadowPlane = nullptr;
  float tCurrentAngle = 0.0f;
  CheckPointsMain* hCheckPointsMain = nullptr;
  bool bControlsEnabled = true;
  bool swipeControlsEnabled = true;
  engine::Transform* tPlayerRotation = nullptr;
  float fCurrentHeight = 0.0f;
  float fContactPointY = 0.0f;
  float fCurrentUpwardVelocity = 0.0f;
  float fHorizontalDistance = 0.0f;
  float fJumpPush = 18.0f;
  engine::Vec3 CurrentDirection;
  float fCurrentDistanceOnPath = 19.0f;
  bool JumpAnimationFirstTime = true;
  bool bInAir = false;
  bool bJumpFlag = false;
  bool bInTrip = false;
  bool bInJump = false;
  bool bInDuck = false;
  bool bDiveFlag = false;
  bool bExecuteLand = false;
  bool isParticle = false;
  engine::RaycastHit hitInfo;
  engine::RaycastHit hitObstruct;
  bool bGroundhit = false;
  float fForwardAccleration = 0.0f;
  float fStartingWalkSpeed = 150.0f;
  float fEndingWalkSpeed = 230.0f;
  float fCurrentWalkSpeed = 0.0f;
  float fCurrentForwardSpeed = 0.0f;
  float fTempWalkSpeed = 0.0f;
  float fCurrentWalkAccleration = 100.0f;
  float fJumpForwardFactor = 0.0f;
  bool bDirectionQueueFlag = false;
  SwipeDirection directionQueue = SwipeDirection::Null;
  SwipeControls* swipeLogic = nullptr;
  bool bMouseReleased = true;
  float _DistanceForward = 0.0f;      // tilt value; its negation is the wanted offset
  float _DistanceForwardMax = 15.0f;  // lateral bound, also the lane spacing
  float _SpeedFoward = 1.0f;          // tilt gain
  float _SpeedPlayerToward = 0.0f;    // fraction of the lateral gap closed a step
  bool _CheckTurn = false;            // a corner's turn window is open
  StrafeDirection _TurnDirection = StrafeDirection::left;
  bool _IsStafe = false;  // a turn step: the character stands still
  GameController* _GameController = nullptr;
  bool _IsDefence = false;
  bool _IsEvict = false;  // the chase flag
  bool _IsFly = false;
  bool _IsUndie = false;
  float _SpeedRotationDefaul = 0.0f;
  const engine::Template* _EffectDuck = nullptr;  // landing dust
  float _SpeedRotation = 0.0f;
  SoundPlayerControler* _SoundPlayer = nullptr;
  SoundEnemyController* _SoundEnemyController = nullptr;
  SoundObstructController* _SoundObstruct = nullptr;
  EnemyController* _EnemyController = nullptr;
  bool _Active = false;
  CameraController1* _cameraController = nullptr;
  PatchesRandomizer* _PathchesRandom = nullptr;
  TutorialManager* _Tuto = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

  // Locomotion.
  float getCurrentPlayerRotation() const { return tCurrentAngle; }
  static engine::Vec2 rotateAlongZAxis(engine::Vec2 inputVector, float angletoRotate);
  engine::Vec3 calculateHorizontalPosition(float iStrafeDirection);
  void setForwardSpeed();
  void SetTransform();
  void setShadow();
  void setCurrentJumpHeight();
  void setCurrentDiveHeight();

  // The arithmetic of the steps above, apart from the scene: each takes
  // the state it reads and gives back what it changes.
  struct ForwardStep {
    float acceleration;  // easing rate: 2 on the ground, 1 in the air
    float jumpFactor;    // a jump carries the character this much farther
    float forwardSpeed;  // distance along the path this step
  };
  static ForwardStep forwardSpeedStep(float forwardSpeed, float walkSpeed, bool inAir, bool inJump, float fdt);
  struct WalkStep {
    float walkSpeed;
    float rememberedSpeed;  // the speed to go back to when a flight ends
  };
  static WalkStep walkSpeedStep(float walkSpeed, float rememberedSpeed, float endingSpeed, float acceleration,
                                bool flying, float fdt);
  struct AirStep {
    float upwardVelocity;
    float height;
    bool landed;  // the height is then the ground's
  };
  // A jump or a fall: gravity of 50 a second, height moving ten times faster.
  static AirStep jumpStep(float upwardVelocity, float height, float contactY, float jumpPush, float fdt);
  // A dive: a far stronger pull, but the height moves at the velocity itself.
  static AirStep diveStep(float upwardVelocity, float height, float contactY, float jumpPush, float fdt);
  // The lateral offset the tilt asks for, held within the track's bound.
  static float tiltOffset(float tilt, float bound);
  // The lateral offset without swipe controls: eased toward 40 units a
  // strafe direction, twice a step.
  static float strafeOffset(float offset, float strafeDirection, float forwardSpeed);
  // The point `offset` units to the left of a path running along `direction`.
  static engine::Vec2 besidePath(engine::Vec2 midPoint, engine::Vec2 direction, float offset);
  void StartGame();
  // Puts the character back as a fresh scene has it, before the track of a
  // new run is laid.
  void ClearRun();

  // Input, every frame of a run.
  void SwipeMovementControl();

  // Look-ahead probes: 300 units on in +x from the last ground hit.
  engine::RaycastHit hitLayerObstruct() const;
  engine::RaycastHit hitLayerNodeDie() const;

  // Actions.
  void RunPlayer();
  void duckPlayer();
  void DuckFalse();
  void TripPlayer();
  void TripFalse();
  void SlidePlayer(StrafeDirection _dir);
  void SlideFalse();
  void strafePlayer(StrafeDirection strafeDirection);
  void Die(int typeDie);
  void DeathFalse();
  void ActiveFly(bool isShow);
  void ActiveDefence(bool isShow);
  void ActiveUndie(bool isShow);
  void setEvict(bool isEvict);
  void SaveMe();
  void OverGame();
  bool isInAir() const { return bInAir || bJumpFlag || bInJump || bDiveFlag; }
  bool isPlayingDuck() const;
  bool isPlayingTrip() const;
  bool isPlayingSlide() const;
  // Switches the invulnerability off after `second` seconds; an earlier
  // switch-off is not cancelled by a later one.
  engine::Routine waitDeactivateUndie(float second);

private:
  void stopRunRoutines();
  void clearMotion();
  void clearActions();
  float revivalDistance() const;
  void standOnTheTrack();
  void fellOutOfTheWorld();
  engine::Routine waitUpdate();
  engine::Routine waitStart();
  engine::Routine waitRepeat();
  engine::Routine WaitFinishStrafe(float seconds);

  // The landing dust: a few copies made at the start and lent in turn, each
  // burst over long before its turn comes again (a landing is at least a
  // jump apart); made afresh at every landing they cost the heap a frame.
  static constexpr size_t kLandingDusts = 3;
  std::array<engine::SceneObject*, kLandingDusts> landingDust_{};
  size_t nextLandingDust_ = 0;

  bool runActive() const;
  bool characterDead() const;
  // The animator's booleans; nothing happens without an animator.
  void setAnim(std::string_view name, bool value);
  bool anim(std::string_view name) const;
  // "Idle" in an idle stretch, "Run" otherwise.
  std::string_view locomotionBool() const { return IsIdleState ? "Idle" : "Run"; }
  // The animator the direct state changes act on: the first under the root.
  engine::Animator* rootAnimator() const;
  static void show(engine::SceneObject* o, bool on);

  void streamProbes();
  // tPlayerRotation's local Euler angles, as localEulerAngles() gives them.
  engine::Vec3 rootTurn();
  // Through the character's sounds, when the scene has them.
  void jumpSound();
  void hurtSound();
  void placeProbes();
  void airAnimations();
  void hideSplash();
  void takeOff();
  void rampWalkSpeed();
  // Takes the height and velocity of a step in the air; true at a landing,
  // which has put the character back on the ground.
  bool takeAirStep(const AirStep& step);
  void landingEffect();
  void makeLandingDust();
  void readQueuedCommand();
  void readTilt();
  void actOnSwipe(SwipeDirection d);
  void swipeDuck();
  void swipeJump();
  void swipeSideways(StrafeDirection turn);
  void endOfDuck(bool& stop);
  void endOfTrip();
  void setProbeScales(float factor);

  // Where the scene puts the probes and the shadow: every run starts with
  // them there.
  engine::Vec3 v3FrontProbeStart_, v3SidesProbeStart_, v3ShadowStart_;

  engine::Quat rootTurnOf_;  // the rotation rootTurn_ was worked out from
  engine::Vec3 rootTurn_;
  bool rootTurnKnown_ = false;
};
