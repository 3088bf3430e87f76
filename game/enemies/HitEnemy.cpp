/*
 * A matching collision starts the fall at once and leaves the clean-up to a coroutine, which looks
 * the plant up again after the wait instead of holding a pointer across it. The plant's parts are
 * optional: each is tested before use, so a plant without particles, animator or body still gets
 * the rest.
 */
#include "game/enemies/HitEnemy.h"

#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/audio/SoundObstructController.h"
#include "game/player/PlayerFrontColliderScript.h"
#include "game/scenery/Obstruct_CarlivoriusPlantController.h"

namespace {

constexpr double kBurstTime = 0.7;  // seconds

void setProbe(bool on) {
  PlayerFrontColliderScript* probe = PlayerFrontColliderScript::instance;
  if (!probe) return;
  if (on) probe->activateFrontCollider();
  else probe->deactivateFrontCollider();
}

}  // namespace

void HitEnemy::start() { _SoundObstruct = SoundObstructController::instance; }

// With a plant on every few pieces, the one published last is seldom the
// one struck: the hit box's own plant falls.
Obstruct_CarlivoriusPlantController* HitEnemy::plant() const {
  // The walk starts at the hit box's own object and climbs parent by parent, so the nearest plant
  // wins. The fallback can be null, which is why both callers test the result.
  for (engine::SceneObject* o = &object(); o; o = o->parent())
    if (auto* own = o->getComponent<Obstruct_CarlivoriusPlantController>()) return own;
  return Obstruct_CarlivoriusPlantController::instance;
}

void HitEnemy::onCollisionEnter(const engine::Collision& collision) {
  if (collision.tag() != "hit") return;
  engine::Debug::log("Hit Animation");
  setProbe(false);
  if (_SoundObstruct) _SoundObstruct->EnemyCrash(true);
  Obstruct_CarlivoriusPlantController* struck = plant();
  if (struck) {
    if (struck->particles) struck->particles->setActive(true);
    if (struck->enemy) {
      struck->enemy->setBool("dead", true);
      struck->enemy->setBool("Attack", false);
    }
    if (struck->rb) struck->rb->setIsKinematic(false);
  }
  startRoutine("afterHit", afterHit());
}

// Only the burst and the probe are undone; "dead" and the loosened body stay as the collision left
// them.
engine::Routine HitEnemy::afterHit() {
  co_await engine::WaitSeconds{kBurstTime};
  Obstruct_CarlivoriusPlantController* struck = plant();
  if (struck && struck->particles) struck->particles->setActive(false);
  setProbe(true);
}
