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

void HitEnemy::onCollisionEnter(const engine::Collision& collision) {
  if (collision.tag() != "hit") return;
  engine::Debug::log("Hit Animation");
  setProbe(false);
  if (_SoundObstruct) _SoundObstruct->EnemyCrash(true);
  if (Obstruct_CarlivoriusPlantController* plant = Obstruct_CarlivoriusPlantController::instance) {
    if (plant->particles) plant->particles->setActive(true);
    if (plant->enemy) {
      plant->enemy->setBool("dead", true);
      plant->enemy->setBool("Attack", false);
    }
    if (plant->rb) plant->rb->setIsKinematic(false);
  }
  startRoutine("afterHit", afterHit());
}

engine::Routine HitEnemy::afterHit() {
  co_await engine::WaitSeconds{kBurstTime};
  if (Obstruct_CarlivoriusPlantController* plant = Obstruct_CarlivoriusPlantController::instance)
    if (plant->particles) plant->particles->setActive(false);
  setProbe(true);
}
