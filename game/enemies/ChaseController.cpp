#include "game/enemies/ChaseController.h"

#include <cstdio>
#include <string>

#include "engine/animation/clip_player.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector_ops.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;  // the rate the steps were set at
constexpr float kSmoothWithin = 2.0f;      // squared distance of the last stretch
constexpr float kRayLift = 1.0f;
constexpr float kRootAboveGround = 4.0f;  // the character's root over the ground it runs on
// "Without limit": far below any ground the track has, and finite for the physics.
constexpr float kRayReach = 100000.0f;

}  // namespace

float ChaseController::perFrame(float perSixtieth, float dt) { return perSixtieth * dt * kFramesPerSecond; }

void ChaseController::awake() { instance = this; }

void ChaseController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ChaseController::start() {
  thisTransform = &transform();
  thisAnimation = object().getComponent<engine::ClipPlayer>();
  gameManager = GameController::instance;
  thisTransform->setPosition(spawnPosition);
  thisTransform->setEulerAngles(spawnRotation);
  // This track lays its ground on the Ground layer; the other names are kept
  // for scenes that split the ground into platforms and floors.
  platformLayer = engine::Layers::mask({"Platform", "PlatformJump", "Floor", "Ground"});
}

void ChaseController::StartGame() {
  playerController = PlayerControler::instance;
  playerTransform = playerController ? &playerController->transform() : nullptr;
  startTime = engine::Time::time();
  approachTime = -visibleDuration;
}

void ChaseController::Approach() { approachTime = engine::Time::time(); }

bool ChaseController::IsVisible() const { return engine::Time::time() < approachTime + visibleDuration; }

// Reset and TransitionHeight may come before the first frame (a run started
// at once): they work on the transform itself, not on the cached one.
void ChaseController::TransitionHeight(float amount) {
  transform().setPosition(transform().position() - engine::Vec3(0, amount, 0));
}

void ChaseController::Reset(bool fromRespawn) {
  if (!fromRespawn) {
    transform().setPosition(spawnPosition);
    transform().setEulerAngles(spawnRotation);
  }
  if (attackParticles) {
    attackParticles->stop();
    attackParticles->clear();
  }
  // From the first beat of its clip, as in the first run.
  if (engine::ClipPlayer* clips = object().getComponent<engine::ClipPlayer>()) {
    clips->rewind(idleAnimationName);
    clips->play(idleAnimationName);
  }
}

void ChaseController::GamePaused(bool paused) {
  if (thisAnimation) thisAnimation->setEnabled(!paused);
  const float now = engine::Time::time();
  if (paused) {
    pauseTime = now;
  } else if (paused_) {
    startTime += now - pauseTime;
    approachTime += now - pauseTime;
  }
  paused_ = paused;
}

void ChaseController::update() {
  if (paused_ || !playerTransform || !gameManager || !gameManager->_GameState._GameActive) return;
  const float dt = engine::Time::deltaTime();
  closeIn(dt);
  turnToHeading(dt);
}

bool ChaseController::inWindow(float now) const {
  return now < approachTime + visibleDuration || now < startTime + previewDuration;
}

void ChaseController::closeIn(float dt) {
  const float step = perFrame(moveSpeed, dt);
  const engine::Vec3 at = thisTransform->position();
  if (!inWindow(engine::Time::time())) {
    const engine::Vec3 hidden = playerTransform->transformPoint(hiddenDistance);
    if (at != hidden) thisTransform->setPosition(engine::stepToward(at, hidden, step));
    return;
  }
  const engine::Vec3 target = playerTransform->transformPoint(visibleDistance);
  if (at != target) {
    engine::Vec3 velocity = engine::Vec3::zero();  // taken as still at every frame
    const bool lastStretch = engine::sqrLength(at - target) < kSmoothWithin;
    thisTransform->setPosition(lastStretch ? engine::smoothDamp(at, target, velocity, smoothMoveTime, dt)
                                           : engine::stepToward(at, target, step));
  }
  if (playerController->isInAir()) keepToGround();
}

void ChaseController::keepToGround() {
  const engine::Vec3 at = thisTransform->position();
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(at + engine::Vec3(0, kRayLift, 0), -thisTransform->up(), kRayReach, platformLayer,
                                &hit))
    return;
  // The visible point is taken from the character's root, which runs 4 above
  // the ground: the same 4 keep the chaser at the height it has on the flat
  // while the character is up in a jump, rather than sunk into the ground.
  const float y = hit.point.y + kRootAboveGround + visibleDistance.y;
  thisTransform->setPosition({at.x, y, at.z});
  // Written as std::to_string writes a float, into a line on the stack: the
  // chaser logs this every frame it closes in.
  char line[64];
  std::snprintf(line, sizeof line, "targetPosition.y: %f", static_cast<double>(y));
  engine::Debug::log(line);
}

void ChaseController::turnToHeading(float dt) {
  const engine::Quat wanted = engine::Quat::fromEuler({0, playerTransform->eulerAngles().y, 0});
  const engine::Quat now = thisTransform->rotation();
  if (now != wanted) thisTransform->setRotation(engine::turnToward(now, wanted, perFrame(rotateSpeed, dt)));
}
