#include "game/player/PlayerControler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/ads/ads.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/math/quat.h"
#include "engine/math/vector_ops.h"
#include "engine/physics/physics.h"
#include "game/audio/SoundEnemyController.h"
#include "game/audio/SoundObstructController.h"
#include "game/audio/SoundPlayerControler.h"
#include "game/camera/CameraController1.h"
#include "game/core/GameController.h"
#include "game/enemies/ChaseController.h"
#include "game/enemies/EnemyController.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerRunLinks.h"
#include "game/player/SwipeControls.h"
#include "game/player/TutorialManager.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/DestroyByTime.h"
#include "game/track/PatchesRandomizer.h"

using engine::Animator;
using engine::Physics;
using engine::SceneObject;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kRootAboveGround = 4.0f;
constexpr float kShadowAboveGround = 0.7f;  // the blob shadow over the ground, clear of z-fighting
constexpr float kNoGround = -10000.0f;
constexpr float kFrontProbeAhead = 7.0f;
constexpr float kDuckedProbeDrop = -2.0f;
constexpr float kFlyingWalkSpeed = 250.0f;
constexpr float kLookAhead = 300.0f;
// A jump over flat ground comes back to its take-off height after 35 steps
// and lands on the 36th; float rounding must not land it a step early.
constexpr float kLandingTolerance = 1e-3f;
// Where the character waits while the opening flight begins.
const Vec3 kRunStart(-106.0f, 12.0f, -6.0f);

engine::Transform* childTransform(const SceneObject& root, std::string_view path) {
  SceneObject* child = root.findChild(path);
  return child ? &child->transform() : nullptr;
}

engine::Transform* namedTransform(const engine::Scene& scene, std::string_view name) {
  SceneObject* o = scene.find(name);
  return o ? &o->transform() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Start-up

void PlayerControler::awake() {
  instance = this;
  tPlayer = namedTransform(scene(), "Player");
  if (!tPlayer) tPlayer = &transform();
}

void PlayerControler::start() {
  show(Cart, false);
  show(player2, false);
  show(player3, false);
  _GameController = GameController::instance;
  tPlayer = &transform();
  tPlayerRotation = childTransform(object(), "PlayerRotation");
  // The figure shown is the character chosen for the game (the others
  // under PlayerAni are switched off at creation).
  if (SceneObject* figures = object().findChild("PlayerRotation/PlayerAni"))
    aPlayer1 = figures->getComponentInChildren<Animator>();
  tBlobShadowPlane = childTransform(object(), "BlobShadowPlane");
  tPlayerSidesCollider = namedTransform(scene(), "PlayerSidesCollider");
  tFrontCollider = namedTransform(scene(), "PlayerFrontCollider");
  if (tFrontCollider) v3BNCDefaultScale = tFrontCollider->localScale();
  if (tPlayerSidesCollider) v3BFCDefaultScale = tPlayerSidesCollider->localScale();
  if (tFrontCollider) v3FrontProbeStart_ = tFrontCollider->position();
  if (tPlayerSidesCollider) v3SidesProbeStart_ = tPlayerSidesCollider->position();
  if (tBlobShadowPlane) v3ShadowStart_ = tBlobShadowPlane->localPosition();
  hCheckPointsMain = CheckPointsMain::instance;
  fCurrentWalkSpeed = fTempWalkSpeed = fStartingWalkSpeed;
  fCurrentDistanceOnPath = 0.0f;
  bDirectionQueueFlag = false;
  bMouseReleased = false;
  directionQueue = SwipeDirection::Null;
  swipeLogic = getComponent<SwipeControls>();
  _SoundPlayer = SoundPlayerControler::instance;
  _SoundEnemyController = SoundEnemyController::instance;
  _SoundObstruct = SoundObstructController::instance;
  _EnemyController = EnemyController::instance;
  _cameraController = CameraController1::instance;
  _PathchesRandom = PatchesRandomizer::instance;
  _Tuto = TutorialManager::instance;
  makeLandingDust();
  startRoutine("waitUpdate", waitUpdate());
}

void PlayerControler::makeLandingDust() {
  if (!_EffectDuck) return;
  for (SceneObject*& dust : landingDust_) {
    dust = scene().instantiate(*_EffectDuck, Vec3(), engine::Quat::identity());
    if (!dust) continue;
    // Kept for the next landing, not destroyed a second after this one.
    if (auto* timer = dust->getComponent<DestroyByTime>()) timer->setEnabled(false);
    dust->setActive(false);
  }
}

void PlayerControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Routine PlayerControler::waitUpdate() {
  for (;;) co_await engine::WaitSeconds{1.0};
}

// Whatever the last run left behind goes: it may have ended in the air, in a
// corner's turn window, flying, ducking, tripping or at full speed, and its
// probes stand where it died, on a piece the next track may lay again. The
// character is back where every run starts, with the state of a fresh scene.
void PlayerControler::ClearRun() {
  stopRunRoutines();
  tPlayer->setPosition(kRunStart);
  if (tPlayerRotation) tPlayerRotation->setLocalEulerAngles(Vec3());
  tCurrentAngle = 0.0f;
  clearMotion();
  clearActions();
  // Shield, flight and invulnerability simply go: ending a flight the usual
  // way would start the invulnerability of a landing.
  ActiveDefence(false);
  _IsFly = false;
  show(_Fly, false);
  ActiveUndie(false);
  // Their clips stop too: the next time they show, they start afresh.
  for (SceneObject* visual : {_Fly, _Defence, _UnDie})
    if (visual)
      for (engine::ClipPlayer* clips : visual->getComponentsInChildren<engine::ClipPlayer>(true)) clips->stop();
  // A capture slows the figure down to be pulled away.
  if (Animator* a = rootAnimator()) a->speed = 1.0f;
  // The shadow and the probes turn with the path: back to its start too.
  if (tBlobShadowPlane) {
    tBlobShadowPlane->setLocalPosition(v3ShadowStart_);
    tBlobShadowPlane->setLocalEulerAngles(Vec3());
  }
  if (tFrontCollider) {
    tFrontCollider->setPosition(v3FrontProbeStart_);
    tFrontCollider->setLocalEulerAngles(Vec3());
  }
  if (tPlayerSidesCollider) {
    tPlayerSidesCollider->setPosition(v3SidesProbeStart_);
    tPlayerSidesCollider->setLocalEulerAngles(Vec3());
  }
  setProbeScales(1.0f);
}

void PlayerControler::stopRunRoutines() {
  for (const char* routine : {"waitStart", "waitRepeat", "WaitFinishStrafe", "waitDeactivateUndie"})
    stopRoutine(routine);
  cancelInvoke();
}

void PlayerControler::clearMotion() {
  fCurrentHeight = 0.0f;
  fContactPointY = 0.0f;
  fCurrentUpwardVelocity = 0.0f;
  fHorizontalDistance = 0.0f;
  CurrentDirection = Vec3();
  fCurrentDistanceOnPath = 0.0f;
  JumpAnimationFirstTime = true;
  bInAir = bJumpFlag = bInTrip = bInJump = bInDuck = bDiveFlag = bExecuteLand = false;
  hitInfo = engine::RaycastHit{};
  hitObstruct = engine::RaycastHit{};
  bGroundhit = false;
  fForwardAccleration = 0.0f;
  fCurrentForwardSpeed = 0.0f;
  fJumpForwardFactor = 0.0f;
  fCurrentWalkSpeed = fTempWalkSpeed = fStartingWalkSpeed;
}

void PlayerControler::clearActions() {
  count = 0;
  isParticle = false;
  bMouseReleased = false;
  if (swipeLogic) swipeLogic->Reset();
  bDirectionQueueFlag = false;
  directionQueue = SwipeDirection::Null;
  _DistanceForward = 0.0f;
  _CheckTurn = false;
  _TurnDirection = StrafeDirection::straight;
  _IsStafe = false;
  _IsEvict = false;
  _Active = false;
}

void PlayerControler::StartGame() {
  IsIdleState = false;
  show(Cart, false);
  show(player2, false);
  show(player3, false);
  show(playerWaterParticle, false);
  tPlayer->setPosition(kRunStart);
  if (Animator* a = rootAnimator()) a->play("Empty");
  startRoutine("waitStart", waitStart());
}

engine::Routine PlayerControler::waitStart() {
  co_await engine::WaitSeconds{0.5};
  tPlayer->setPosition(Vec3(-100.0f, 12.0f, -6.0f));
  RunPlayer();
  fCurrentDistanceOnPath = 0.0f;
  _TurnDirection = StrafeDirection::straight;
  fCurrentWalkSpeed = fTempWalkSpeed = fStartingWalkSpeed;
  _SpeedRotation = _SpeedRotationDefaul;
  _IsEvict = false;
  ActiveDefence(false);
  ActiveFly(false);
  ActiveUndie(false);
  _Active = true;
}

// ---------------------------------------------------------------------------
// Every physics step

void PlayerControler::fixedUpdate() {
  if (!_Active || !runActive()) return;
  setForwardSpeed();
  SetTransform();
  setShadow();
  airAnimations();
  takeOff();
  rampWalkSpeed();
  fellOutOfTheWorld();
}

// A fall that nothing stops (invulnerable or flying over a gap's fall, off a
// corner turned before a revival) would go on for ever: far below the track
// it ends the run as a crash.
void PlayerControler::fellOutOfTheWorld() {
  constexpr float kOutOfTheWorld = -400.0f;
  if (tPlayer->position().y < kOutOfTheWorld && !_GameController->_GameState._IsDie)
    PlayerRunLinks::collidedWithObstacle(_GameController, 1);
}

void PlayerControler::setForwardSpeed() {
  const ForwardStep step =
      forwardSpeedStep(fCurrentForwardSpeed, fCurrentWalkSpeed, bInAir, bInJump, Time::deltaTime());
  fForwardAccleration = step.acceleration;
  fJumpForwardFactor = step.jumpFactor;
  fCurrentForwardSpeed = step.forwardSpeed;
}

PlayerControler::ForwardStep PlayerControler::forwardSpeedStep(float forwardSpeed, float walkSpeed, bool inAir,
                                                               bool inJump, float fdt) {
  ForwardStep step{};
  step.acceleration = inAir ? 1.0f : 2.0f;
  step.jumpFactor = 50.0f / walkSpeed + 1.0f;
  float target = walkSpeed * fdt;
  if (inJump) target *= step.jumpFactor;
  // Eased, not set: the speed comes up to the walk speed over a few steps.
  step.forwardSpeed = engine::lerp(forwardSpeed, target, fdt * step.acceleration);
  return step;
}

void PlayerControler::SetTransform() {
  // A turn step: the character stands still on the path while the piece turns.
  if (_IsStafe || !hCheckPointsMain) return;
  streamProbes();

  tCurrentAngle = hCheckPointsMain->getCurrentAngle();
  const Vec3 turn = rootTurn();
  tPlayerRotation->setLocalEulerAngles(Vec3(turn.x, -tCurrentAngle, turn.z));

  fCurrentDistanceOnPath = hCheckPointsMain->SetNextMidPointandRotation(fCurrentDistanceOnPath, fCurrentForwardSpeed);
  const Vec3 p = calculateHorizontalPosition(_DistanceForward);
  bGroundhit = Physics::lineCast(p + Vec3(0.0f, 20.0f, 0.0f), p + Vec3(0.0f, -100.0f, 0.0f), _LayerMask, &hitInfo);
  // The lateral axis of the next step comes from this step's direction.
  CurrentDirection = hCheckPointsMain->getCurrentDirection();

  if (!bGroundhit || characterDead()) {
    fContactPointY = kNoGround;
    if (!bInAir) {  // a fall begins: the jump curve from a standstill
      bInAir = true;
      fCurrentUpwardVelocity = 0.0f;
      fCurrentHeight = tPlayer->position().y;
    }
  } else {
    fContactPointY = hitInfo.point.y + kRootAboveGround;
  }
  float y = fContactPointY;
  if (bInAir) {
    if (bDiveFlag) setCurrentDiveHeight();
    else setCurrentJumpHeight();
    y = fCurrentHeight;
  }
  // x and height follow the path at once; the lateral z eases toward its goal.
  const Vec3 at = tPlayer->position();
  tPlayer->setPosition(Vec3(p.x, y, at.z));
  tPlayer->translate(Vec3(0.0f, 0.0f, (p.z - at.z) * _SpeedPlayerToward), engine::Space::World);
}

// The stream sound is switched by two probes along the track from the last
// ground hit: a stream behind switches it off, one ahead on, but only while
// the track's sound source is free (an animal's call is not cut short).
void PlayerControler::streamProbes() {
  const Vec3 from = hitInfo.point;
  if (Physics::lineCast(from, from - Vec3(kLookAhead, 0.0f, 0.0f), _MapStream, &hitObstruct) && _SoundObstruct)
    _SoundObstruct->PlayTream(false);
  if (Physics::lineCast(from, from + Vec3(kLookAhead, 0.0f, 0.0f), _MapStream, &hitObstruct) && _SoundObstruct &&
      !_SoundObstruct->CheckPlayTream())
    _SoundObstruct->PlayTream(true);
}

// The shadow reads the turn a step gave the root, and the next step reads
// it again: the angles are worked out once for each rotation it takes.
Vec3 PlayerControler::rootTurn() {
  const engine::Quat q = tPlayerRotation->localRotation();
  if (!rootTurnKnown_ || std::memcmp(&q, &rootTurnOf_, sizeof q) != 0) {
    rootTurnOf_ = q;
    rootTurn_ = q.toEuler();
    rootTurnKnown_ = true;
  }
  return rootTurn_;
}

Vec2 PlayerControler::rotateAlongZAxis(Vec2 inputVector, float angletoRotate) {
  // 57.3, not 180/pi: the headings of the stored paths were made with it.
  const float r = angletoRotate / engine::kDegreesPerRadian;
  return {inputVector.x * std::cos(r) - inputVector.y * std::sin(r),
          inputVector.x * std::sin(r) + inputVector.y * std::cos(r)};
}

Vec3 PlayerControler::calculateHorizontalPosition(float iStrafeDirection) {
  fHorizontalDistance = swipeControlsEnabled
                            ? tiltOffset(_DistanceForward, _DistanceForwardMax)
                            : strafeOffset(fHorizontalDistance, iStrafeDirection, fCurrentForwardSpeed);
  const Vec2 xz = besidePath(hCheckPointsMain->getCurrentMidPoint(), Vec2{CurrentDirection.x, CurrentDirection.z},
                             fHorizontalDistance);
  return Vec3(xz.x, tPlayerRotation->position().y, xz.y);
}

float PlayerControler::tiltOffset(float tilt, float bound) { return std::clamp(-tilt, -bound, bound); }

// Eased twice a step, so the gap to the lane shrinks to (1 - t)^2 of itself
// a step rather than to 1 - t: the strafe settles the sooner for it.
float PlayerControler::strafeOffset(float offset, float strafeDirection, float forwardSpeed) {
  const float goal = strafeDirection * -40.0f;
  offset = engine::lerp(offset, goal, forwardSpeed * 0.05f);
  return engine::lerp(offset, goal, forwardSpeed * 0.05f);
}

Vec2 PlayerControler::besidePath(Vec2 midPoint, Vec2 direction, float offset) {
  const Vec2 axis = engine::normalized(rotateAlongZAxis(direction, 90.0f));
  return midPoint + axis * offset;
}

void PlayerControler::setCurrentJumpHeight() {
  if (!takeAirStep(jumpStep(fCurrentUpwardVelocity, fCurrentHeight, fContactPointY, fJumpPush, Time::deltaTime())))
    return;
  if (!bDiveFlag && !_IsFly) {
    RunPlayer();
    landingEffect();
  }
}

bool PlayerControler::takeAirStep(const AirStep& step) {
  fCurrentUpwardVelocity = step.upwardVelocity;
  fCurrentHeight = step.height;
  if (!step.landed) return false;
  bInAir = false;
  bInJump = false;
  return true;
}

PlayerControler::AirStep PlayerControler::jumpStep(float upwardVelocity, float height, float contactY, float jumpPush,
                                                   float fdt) {
  AirStep step{};
  step.upwardVelocity = std::clamp(upwardVelocity + fdt * -50.0f, -jumpPush, jumpPush);
  step.height = height + step.upwardVelocity * (fdt / 0.1f);
  step.landed = contactY > step.height + kLandingTolerance;
  if (step.landed) step.height = contactY;
  return step;
}

void PlayerControler::landingEffect() {
  if (!_EffectDuck) return;
  // The dust lies flat-ish: its tilt of 90 was meant in degrees but is read
  // as radians, about 116.6 degrees about x.
  const float tilt = static_cast<float>(90.0 * 180.0 / std::numbers::pi);
  // Made at the start; made here if the dust was given later.
  if (!landingDust_[0]) makeLandingDust();
  const Vec3 at = tPlayer->position();
  SceneObject* dust = landingDust_[nextLandingDust_];
  nextLandingDust_ = (nextLandingDust_ + 1) % kLandingDusts;
  if (!dust) return;
  // Switched off and on again: its burst starts afresh where it is placed.
  dust->setActive(false);
  dust->transform().setPosition(Vec3(at.x + 10.0f, fContactPointY - 3.0f, at.z));
  dust->transform().setRotation(engine::Quat::fromEuler(Vec3(tilt, 0.0f, 0.0f)));
  dust->setActive(true);
}

void PlayerControler::setCurrentDiveHeight() {
  if (!takeAirStep(diveStep(fCurrentUpwardVelocity, fCurrentHeight, fContactPointY, fJumpPush, Time::deltaTime())))
    return;
  duckPlayer();
  bDiveFlag = false;
}

PlayerControler::AirStep PlayerControler::diveStep(float upwardVelocity, float height, float contactY, float jumpPush,
                                                   float fdt) {
  AirStep step{};
  step.upwardVelocity = std::clamp(upwardVelocity + fdt * -2000.0f, -jumpPush, jumpPush);
  // No division by 0.1 here: a dive comes down at most 18 units a second.
  step.height = height + step.upwardVelocity * fdt;
  step.landed = step.height <= contactY;
  if (step.landed) step.height = contactY;
  return step;
}

void PlayerControler::setShadow() {
  if (tBlobShadowPlane) {
    if (engine::sqrLength(hitInfo.normal) > 0.0f) tBlobShadowPlane->setUp(hitInfo.normal);
    const Vec3 at = tBlobShadowPlane->position();
    // On the ground, just above it: fContactPointY is where the root runs,
    // 4 units up, and a shadow there lies across the character's legs.
    tBlobShadowPlane->setPosition(Vec3(at.x, fContactPointY - kRootAboveGround + kShadowAboveGround, at.z));
    const Vec3 e = tBlobShadowPlane->localEulerAngles();
    tBlobShadowPlane->setLocalEulerAngles(Vec3(e.x, rootTurn().y, e.z));
  }
  placeProbes();
}

void PlayerControler::placeProbes() {
  const float h = anim("Duck") ? kDuckedProbeDrop : 0.0f;
  const Vec3 root = tPlayer->position();
  // Both probes turn as the shadow does: the turn is made once for the two.
  const engine::Quat turn = engine::Quat::fromEuler(tBlobShadowPlane ? tBlobShadowPlane->localEulerAngles() : Vec3());
  if (tPlayerSidesCollider) {
    tPlayerSidesCollider->setPosition(root + Vec3(0.0f, h, 0.0f));
    tPlayerSidesCollider->setLocalRotation(turn);
  }
  if (tFrontCollider) {
    tFrontCollider->setPosition(root + Vec3(kFrontProbeAhead, h, 0.0f));
    tFrontCollider->setLocalRotation(turn);
  }
}

void PlayerControler::airAnimations() {
  if (!bInAir) {
    if (bExecuteLand) {
      bExecuteLand = false;
      JumpAnimationFirstTime = true;
    }
    return;
  }
  if (!JumpAnimationFirstTime) return;
  if (_IsFly) {
    hideSplash();
    JumpAnimationFirstTime = false;
    bInDuck = false;
    IsIdleState = false;
    show(_Duck, false);
    setAnim("Fly", true);
    setAnim("Run", false);
    setAnim("Idle", false);
  } else if (bInJump) {
    hideSplash();
    JumpAnimationFirstTime = false;
    bInDuck = false;
    count += 1;
    show(_Duck, false);
    // Successive jumps cycle through the three jump animations.
    if (count == 3) {
      setAnim("Jump2", true);
      engine::Debug::log("count3");
      count = 0;
    }
    if (count == 2) {
      setAnim("Jump1", true);
      engine::Debug::log("count2");
    }
    if (count == 1) {
      setAnim("Jump", true);
      engine::Debug::log("count1");
    }
    setAnim("Run", false);
    setAnim("Idle", false);
  }
}

void PlayerControler::hideSplash() {
  show(playerWaterParticle, false);
  if (isParticle) startRoutine("waitRepeat", waitRepeat());
}

engine::Routine PlayerControler::waitRepeat() {
  show(playerWaterParticle, false);
  co_await engine::WaitSeconds{0.2};
}

// The jump curve starts on the next step, from the root's height now.
void PlayerControler::takeOff() {
  if (!bJumpFlag) return;
  bExecuteLand = true;
  bInJump = true;
  bInAir = true;
  bJumpFlag = false;
  fCurrentUpwardVelocity = fJumpPush;
  fCurrentHeight = tPlayer->position().y;
}

// The cap is tested before the addition, so the speed may end a little
// above it.
void PlayerControler::rampWalkSpeed() {
  const WalkStep step = walkSpeedStep(fCurrentWalkSpeed, fTempWalkSpeed, fEndingWalkSpeed, fCurrentWalkAccleration,
                                      _IsFly, Time::deltaTime());
  fCurrentWalkSpeed = step.walkSpeed;
  fTempWalkSpeed = step.rememberedSpeed;
}

// The cap is tested before the gain is added, so the speed may end a little
// past it; a flight holds its own speed and leaves the remembered one alone.
PlayerControler::WalkStep PlayerControler::walkSpeedStep(float walkSpeed, float rememberedSpeed, float endingSpeed,
                                                         float acceleration, bool flying, float fdt) {
  if (flying) return {kFlyingWalkSpeed, rememberedSpeed};
  if (!(walkSpeed < endingSpeed)) return {walkSpeed, rememberedSpeed};
  walkSpeed += acceleration * fdt;
  return {walkSpeed, walkSpeed};
}

// ---------------------------------------------------------------------------
// Input, every frame

void PlayerControler::update() {
  // Nothing reaches the run through an advertisement that covers it.
  if (engine::Ads::isOverlayUp()) return;
  if (_Active && runActive() && bControlsEnabled) SwipeMovementControl();
}

void PlayerControler::SwipeMovementControl() {
  readQueuedCommand();
  readTilt();
  const SwipeDirection d = swipeLogic ? swipeLogic->getSwipeDirection() : SwipeDirection::Null;
  // Swipes while dead or during the camera's fly-in are consumed and lost.
  const bool pursuit = _cameraController && _cameraController->_isTargetPursuit;
  if (d != SwipeDirection::Null && !characterDead() && !pursuit) {
    bMouseReleased = false;
    actOnSwipe(d);
  }
  if (engine::Input::getMouseButtonUp(0)) bMouseReleased = true;
  bool stop = false;
  endOfDuck(stop);
  if (stop) return;
  endOfTrip();
}

// A jump swiped in the air runs on landing, a duck swiped in a jump once the
// jump is over.
void PlayerControler::readQueuedCommand() {
  if (!bDirectionQueueFlag) return;
  if (!bInAir && directionQueue == SwipeDirection::Jump) {
    jumpSound();
    bJumpFlag = true;
    bDirectionQueueFlag = false;
  }
  if (directionQueue == SwipeDirection::Duck && !bInDuck && !bInJump && !_IsFly) {
    duckPlayer();
    bDirectionQueueFlag = false;
  }
}

// A positive tilt moves the character to its right-hand side (-z).
void PlayerControler::readTilt() {
  Vec3 tilt = engine::Input::acceleration();
  if (engine::sqrLength(tilt) > 1.0f) tilt = engine::normalized(tilt);
  const float bound = _DistanceForwardMax + 1.0f;
  _DistanceForward = std::clamp(_SpeedFoward * tilt.x, -bound, bound);
}

void PlayerControler::actOnSwipe(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Duck: swipeDuck(); break;
    case SwipeDirection::Jump: swipeJump(); break;
    case SwipeDirection::Right: swipeSideways(StrafeDirection::right); break;
    case SwipeDirection::Left: swipeSideways(StrafeDirection::left); break;
    case SwipeDirection::Null: break;
  }
}

void PlayerControler::swipeDuck() {
  if (bInDuck && !_IsFly) {
    bDirectionQueueFlag = true;
    directionQueue = SwipeDirection::Duck;
  }
  if (bInJump && !_IsFly) {
    bDirectionQueueFlag = true;
    directionQueue = SwipeDirection::Duck;
  }
  if (!bInAir) {
    if (!bInJump && !bInDuck && !_IsFly) duckPlayer();
    return;
  }
  // A duck while falling turns the fall into a dive.
  if (!bInJump && !bInDuck && !_IsFly) bDiveFlag = true;
}

void PlayerControler::swipeJump() {
  PlayerRunLinks::hideJumpPrompt(_Tuto);
  if (!bInAir) {
    jumpSound();
    bJumpFlag = true;
  } else {
    bDirectionQueueFlag = true;
    directionQueue = SwipeDirection::Jump;
  }
}

// Inside a corner's turn window a sideways swipe chooses the turn; anywhere
// else it is a stumble, fatal while the flying enemy is still close behind.
void PlayerControler::swipeSideways(StrafeDirection turn) {
  if (!swipeControlsEnabled) return;
  if (_CheckTurn) {
    _TurnDirection = turn;
    return;
  }
  if (_IsFly) return;
  if (!_IsEvict) TripPlayer();
  else PlayerRunLinks::collidedWithObstacle(_GameController, 2);
}

void PlayerControler::endOfDuck(bool& stop) {
  if (anim("Duck") || !bInDuck) return;
  if (tPlayerRotation) {
    const Vec3 e = rootTurn();
    tPlayerRotation->setLocalEulerAngles(Vec3(e.x, e.y, 0.0f));
  }
  if (tBlobShadowPlane) {
    const Vec3 at = tBlobShadowPlane->localPosition();
    tBlobShadowPlane->setLocalPosition(Vec3(0.0f, at.y, at.z));
  }
  bInDuck = false;
  // A duck swiped during this one follows on at once: standing up for a
  // step between the two would meet the bar the second duck was for.
  if (bDirectionQueueFlag && directionQueue == SwipeDirection::Duck && !bInJump && !_IsFly) {
    bDirectionQueueFlag = false;
    duckPlayer();
    return;
  }
  show(_Duck, false);
  setProbeScales(1.0f);
  if (bDiveFlag || _IsFly) {
    stop = true;
    return;
  }
  setAnim(locomotionBool(), true);
}

void PlayerControler::endOfTrip() {
  if (anim("Trip") || !bInTrip) return;
  bInTrip = false;
  setAnim(locomotionBool(), true);
}

void PlayerControler::setProbeScales(float factor) {
  if (tFrontCollider) tFrontCollider->setLocalScale(v3BNCDefaultScale * factor);
  if (tPlayerSidesCollider) tPlayerSidesCollider->setLocalScale(v3BFCDefaultScale * factor);
}

// ---------------------------------------------------------------------------
// Look-ahead probes

engine::RaycastHit PlayerControler::hitLayerObstruct() const {
  engine::RaycastHit hit;
  Physics::lineCast(hitInfo.point, hitInfo.point + Vec3(kLookAhead, 0.0f, 0.0f), _LayerObstruct, &hit);
  return hit;
}

engine::RaycastHit PlayerControler::hitLayerNodeDie() const {
  engine::RaycastHit hit;
  Physics::lineCast(hitInfo.point, hitInfo.point + Vec3(kLookAhead, 0.0f, 0.0f), _LayerNodeDie, &hit);
  return hit;
}

// ---------------------------------------------------------------------------
// Actions

void PlayerControler::RunPlayer() {
  setAnim(locomotionBool(), true);
  for (std::string_view b : {"Jump", "Duck", "SlideLeft", "SlideRight", "Trip", "Death", "Fly", "Jump1", "Jump2"})
    setAnim(b, false);
  if (_SoundPlayer) _SoundPlayer->PlayRun(true);
}

void PlayerControler::jumpSound() {
  if (_SoundPlayer) _SoundPlayer->PlayJump(true);
}

void PlayerControler::hurtSound() {
  if (_SoundPlayer) _SoundPlayer->PlayHurt(true);
}

void PlayerControler::duckPlayer() {
  PlayerRunLinks::hideDuckPrompt(_Tuto);
  bInDuck = true;
  if (_SoundPlayer) _SoundPlayer->PlayDuck(true);
  setAnim("Duck", true);
  setAnim("Run", false);
  setAnim("Idle", false);
  setAnim("Jump", false);
  invoke("DuckFalse", 0.7f);
  show(_Duck, true);
  // Half size (and 2 lower while "Duck" holds): a bar to duck under misses.
  setProbeScales(0.5f);
}

void PlayerControler::DuckFalse() { setAnim("Duck", false); }

void PlayerControler::TripPlayer() {
  hurtSound();
  bInTrip = true;
  setAnim("Trip", true);
  invoke("TripFalse", 0.3f);
  setEvict(true);
}

void PlayerControler::TripFalse() {
  setAnim("Trip", false);
  setAnim(locomotionBool(), true);
}

void PlayerControler::SlidePlayer(StrafeDirection _dir) {
  setAnim(_dir == StrafeDirection::left ? "SlideLeft" : "SlideRight", true);
  invoke("SlideFalse", 0.3f);
}

// Unlike the other resets it clears the locomotion boolean: the next turn
// step or landing sets it again.
void PlayerControler::SlideFalse() {
  setAnim("SlideLeft", false);
  setAnim("SlideRight", false);
  setAnim(locomotionBool(), false);
}

// Called on every frame of a corner turn; the character stands still until
// 0.05 s after the last call.
void PlayerControler::strafePlayer(StrafeDirection /*strafeDirection*/) {
  _IsStafe = true;
  setAnim("Run", false);
  setAnim("Idle", false);
  stopRoutine("WaitFinishStrafe");
  startRoutine("WaitFinishStrafe", WaitFinishStrafe(0.05f));
}

engine::Routine PlayerControler::WaitFinishStrafe(float seconds) {
  co_await engine::WaitSeconds{seconds};
  _IsStafe = false;
  if (!_IsFly) RunPlayer();
}

void PlayerControler::Die(int typeDie) {
  PlayerRunLinks::tutorialGameOver(_Tuto);
  if (typeDie == 1) {
    show(_Duck, false);
    setAnim("Death", true);
    for (std::string_view b :
         {"Run", "Idle", "Attack", "Hit", "Jump", "Duck", "SlideLeft", "SlideRight", "Trip", "Fly", "Jump1", "Jump2"})
      setAnim(b, false);
    hurtSound();
    return;
  }
  // Caught: the flying enemy pulls the character away.
  IsIdleState = false;
  setAnim("Fly", true);
  setAnim("Run", false);
  setAnim("Idle", false);
  if (EnemyController* enemy = _EnemyController ? _EnemyController : EnemyController::instance) {
    enemy->PullPlayer();
    if (Animator* a = enemy->object().getComponentInChildren<Animator>()) {
      a->play("EPullPlayer");
      a->speed = 0.5f;
    }
  }
  if (Animator* a = rootAnimator()) {
    a->play("PullPlayer");
    a->speed = 0.8f;
  }
}

void PlayerControler::DeathFalse() {
  setAnim("Death", false);
  setAnim(locomotionBool(), true);
}

void PlayerControler::ActiveFly(bool isShow) {
  if (isShow) {
    show(_Fly, true);
    _IsFly = true;
    bDiveFlag = false;
    setAnim("Idle", false);
    setAnim("Run", false);
    setAnim("Fly", true);
    if (engine::ClipPlayer* wings = _Fly ? _Fly->getComponent<engine::ClipPlayer>() : nullptr) {
      wings->rewind("Fly");
      wings->play("Fly");
      wings->setSpeed("Fly", 1.0f);
    }
    if (Animator* a = rootAnimator()) {
      a->rebind();
      a->play("FlyPlayer");
      a->speed = 0.5f;
    }
    return;
  }
  RunPlayer();
  _IsFly = false;
  if (Animator* a = rootAnimator()) a->play("Empty");
  fCurrentWalkSpeed = fTempWalkSpeed;  // the speed reached before the flight
  ActiveUndie(true);
  startRoutine("waitDeactivateUndie", waitDeactivateUndie(5.0f));
  show(_Fly, false);
}

void PlayerControler::ActiveDefence(bool isShow) {
  _IsDefence = isShow;
  show(_Defence, isShow);
}

void PlayerControler::ActiveUndie(bool isShow) {
  _IsUndie = isShow;
  show(_UnDie, isShow);
}

engine::Routine PlayerControler::waitDeactivateUndie(float second) {
  co_await engine::WaitSeconds{second};
  ActiveUndie(false);
}

// The chase flag: the flying enemy closes in, its chase clock restarts and
// the power gauge empties, full or not.
void PlayerControler::setEvict(bool isEvict) {
  _IsEvict = isEvict;
  if (!isEvict) return;
  if (EnemyController* enemy = _EnemyController ? _EnemyController : EnemyController::instance)
    enemy->startTime = Time::time();
  // The ground chaser closes in with the flying enemy, where the player sees the chase begin.
  if (ChaseController::instance) ChaseController::instance->Approach();
  if (PowerupsMainController::instance) PowerupsMainController::instance->ResetPower();
}

// Back on the current piece's path at distance 100, invulnerable for 5 s.
void PlayerControler::SaveMe() {
  fCurrentDistanceOnPath = revivalDistance();
  ActiveUndie(true);
  _IsEvict = false;
  RunPlayer();
  if (Animator* a = rootAnimator()) a->play("Empty");
  startRoutine("waitDeactivateUndie", waitDeactivateUndie(5.0f));
  standOnTheTrack();
}

// Distance 100 of a corner piece that has been turned lies on its swung-away
// entry, over nothing: the character would fall and die with the gem spent.
// It comes back at the first place from 100 on where the path has ground.
float PlayerControler::revivalDistance() const {
  constexpr float kRevival = 100.0f, kStep = 10.0f;
  const float length = CheckPointsMain::fPathLength;
  if (!hCheckPointsMain || length <= kRevival) return kRevival;
  for (float d = kRevival; d < length; d += kStep) {
    const Vec3 p = CheckPointsMain::Interp(hCheckPointsMain->CPPositions, d / length);
    if (Physics::lineCast(p + Vec3(0.0f, 20.0f, 0.0f), p + Vec3(0.0f, -100.0f, 0.0f), _LayerMask)) return d;
  }
  return kRevival;
}

// A character that died falling (into a gap, off a turned corner) would be
// revived where it fell, below the ground probe's reach, and fall on for
// ever: it is put back on its feet at the height of the current piece.
void PlayerControler::standOnTheTrack() {
  const PatchesRandomizer* sequencer = _PathchesRandom ? _PathchesRandom : PatchesRandomizer::instance;
  const engine::SceneObject* patch = sequencer ? sequencer->goCurrentPatch : nullptr;
  const float trackY = patch ? patch->transform().position().y : 0.0f;
  engine::Vec3 root = tPlayer->position();
  root.y = trackY + 4.0f;
  tPlayer->setPosition(root);
  bInAir = false;
  bInJump = false;
  bJumpFlag = false;
  bDiveFlag = false;
  fCurrentUpwardVelocity = 0.0f;
  fCurrentHeight = root.y;
}

void PlayerControler::OverGame() { _Active = false; }

bool PlayerControler::isPlayingDuck() const { return anim("Duck"); }

bool PlayerControler::isPlayingTrip() const { return anim("Trip"); }

bool PlayerControler::isPlayingSlide() const { return anim("SlideLeft") || anim("SlideRight"); }

// ---------------------------------------------------------------------------
// Helpers

bool PlayerControler::runActive() const { return _GameController && _GameController->_GameState._GameActive; }

bool PlayerControler::characterDead() const { return _GameController && _GameController->_GameState._IsDie; }

void PlayerControler::setAnim(std::string_view name, bool value) {
  if (aPlayer1) aPlayer1->setBool(name, value);
}

bool PlayerControler::anim(std::string_view name) const { return aPlayer1 && aPlayer1->getBool(name); }

Animator* PlayerControler::rootAnimator() const { return object().getComponentInChildren<Animator>(); }

void PlayerControler::show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
