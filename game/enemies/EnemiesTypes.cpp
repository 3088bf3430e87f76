// The flying enemy, the opening flyers and the simple pursuer.
#include "game/GameTypes.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/type_builder.h"
#include "game/audio/SoundEnemyController.h"
#include "game/core/GameController.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/audio/SoundObstructController.h"
#include "game/enemies/AttackEnemy.h"
#include "game/enemies/ChaseController.h"
#include "game/enemies/EnemyCenterController.h"
#include "game/enemies/EnemyScript.h"
#include "game/enemies/HitEnemy.h"
#include "game/scenery/ProximityTriggerFields.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyLeftController.h"
#include "game/enemies/EnemyRightController.h"
#include "game/enemies/OpeningFlyer.h"
#include "game/enemies/PlayerEnemyController.h"
#include "game/enemies/PlayerEnemyStates.h"
#include "game/player/PlayerControler.h"
#include "game/ui/UIManager.h"

using engine::TypeRegistry;

namespace {

// The quoted names are plain strings: renaming a C++ member does not rename its entry, so the two
// are kept in step by hand.
void registerFlyingEnemy(TypeRegistry& registry) {
  // `.instance` takes the address of the static pointer, not its value, which is null until
  // `awake`. `start` looks up `_ani` on `_EnemyObj`, so a value put in `_ani` earlier is lost.
  // `setChaseTimeStart` only restarts the clock: called at time 12 with `fChaseTime` 5, it lets
  // the enemy close in until 17, and only while the character's `_IsEvict` is up.
  registry.add<EnemyController>("EnemyController")
      .instance(&EnemyController::instance)
      .field("_EnemyObj", &EnemyController::_EnemyObj)
      .field("tEnemy", &EnemyController::tEnemy)
      .field("tPlayer", &EnemyController::tPlayer)
      .field("_GameController", &EnemyController::_GameController)
      .field("_PlayerController", &EnemyController::_PlayerController)
      .field("fEnemyPositionY", &EnemyController::fEnemyPositionY)
      .field("startTime", &EnemyController::startTime)
      .field("fChaseTime", &EnemyController::fChaseTime)
      .field("_MoveSpeed", &EnemyController::_MoveSpeed)
      .field("_FowarSpeed", &EnemyController::_FowarSpeed)
      .field("_DistanceVissible", &EnemyController::_DistanceVissible)
      .field("_ani", &EnemyController::_ani)
      .method("PlayGame", &EnemyController::PlayGame)
      .method("PullPlayer", &EnemyController::PullPlayer)
      .method("setChaseTimeStart", &EnemyController::setChaseTimeStart);
}

void registerPursuer(TypeRegistry& registry) {
  // Each label is paired with its enumerator explicitly, so reordering the enum does not shift the
  // names, but a new state has no label until it is added here.
  registry.addEnum<PlayerEnemyStates>("PlayerEnemyStates", {{"Idle", PlayerEnemyStates::Idle},
                                                            {"chasing", PlayerEnemyStates::chasing},
                                                            {"attack", PlayerEnemyStates::attack},
                                                            {"movingBack", PlayerEnemyStates::movingBack},
                                                            {"none", PlayerEnemyStates::none}});
  // The shared pointer of this class is called `Static`, not `instance`.
  registry.add<PlayerEnemyController>("PlayerEnemyController")
      .instance(&PlayerEnemyController::Static)
      .field("increaseSpeedTime", &PlayerEnemyController::increaseSpeedTime)
      .field("presentSpeed", &PlayerEnemyController::presentSpeed)
      .field("TopSpeed", &PlayerEnemyController::TopSpeed)
      .field("health", &PlayerEnemyController::health)
      .field("damage", &PlayerEnemyController::damage)
      .field("enemy", &PlayerEnemyController::enemy)
      .field("hitParticles", &PlayerEnemyController::hitParticles)
      .field("enemyAnims", &PlayerEnemyController::enemyAnims)
      .field("CamZPosition", &PlayerEnemyController::CamZPosition)
      .field("currentEnemyState", &PlayerEnemyController::currentEnemyState)
      .field("enemyTargetposition", &PlayerEnemyController::enemyTargetposition)
      .field("speed", &PlayerEnemyController::speed)
      .method("ResetToChase", &PlayerEnemyController::ResetToChase)
      .method("moveBackToCamera", &PlayerEnemyController::moveBackToCamera)
      .method("QuickHideEnemy", &PlayerEnemyController::QuickHideEnemy)
      .method("HideHitEnim", &PlayerEnemyController::HideHitEnim)
      .method("gameOver", &PlayerEnemyController::gameOver);
}

void registerFlyers(TypeRegistry& registry) {
  // Derives from Component, not OpeningFlyer, so it lists its own copies of the flyer fields.
  // `timeStart` and `timeAc` time the fidgets, while `_timeStart` is the moment the pursuit began.
  // A pursuit begun at 20 starts lowering the anchor after 23, from 105.2 by 2 a frame, and stops
  // after 28 steps at 49.2, the first height not above 50. `_PlayFirst` holds until the first
  // `PlayGame`, which runs all three flyers at the slower 0.7.
  registry.add<EnemyLeftController>("EnemyLeftController")
      .instance(&EnemyLeftController::instance)
      .field("_isFlyStart", &EnemyLeftController::_isFlyStart)
      .field("_isPlayGame", &EnemyLeftController::_isPlayGame)
      .field("timeStart", &EnemyLeftController::timeStart)
      .field("timeAc", &EnemyLeftController::timeAc)
      .field("_EnemyStart", &EnemyLeftController::_EnemyStart)
      .field("_CameraPath", &EnemyLeftController::_CameraPath)
      .field("_SoundEnemyController", &EnemyLeftController::_SoundEnemyController)
      .field("ui", &EnemyLeftController::ui)
      .field("_isFlapping", &EnemyLeftController::_isFlapping)
      .field("_timeStart", &EnemyLeftController::_timeStart)
      .field("_PlayFirst", &EnemyLeftController::_PlayFirst)
      .field("_ani", &EnemyLeftController::_ani)
      .method("PlayGame", &EnemyLeftController::PlayGame)
      .method("Reset", &EnemyLeftController::Reset)
      .method("SaveMe", &EnemyLeftController::SaveMe);
  // No instance pointer at this level: the center and right flyers are addressed separately by the
  // left one, and a single shared pointer could hold only one of them.
  registry.add<OpeningFlyer>("OpeningFlyer")
      .field("_isFlyStart", &OpeningFlyer::_isFlyStart)
      .field("_isPlayGame", &OpeningFlyer::_isPlayGame)
      .field("timeStart", &OpeningFlyer::timeStart)
      .field("timeAc", &OpeningFlyer::timeAc)
      .field("_ani", &OpeningFlyer::_ani)
      .method("PlayGame", &OpeningFlyer::PlayGame)
      .method("StartGame", &OpeningFlyer::StartGame);
  // Naming the base spares repeating the flyer fields; only the instance pointer is its own.
  registry.add<EnemyCenterController>("EnemyCenterController")
      .base<OpeningFlyer>()
      .instance(&EnemyCenterController::instance);
  registry.add<EnemyRightController>("EnemyRightController")
      .base<OpeningFlyer>()
      .instance(&EnemyRightController::instance);
}

void registerRoadside(TypeRegistry& registry) {
  // `start` replaces `playerObject` with the object tagged "Player", but looks up `enemyRB` and
  // `enemyAnim` only when they are null. The thresholds are distances meant to grow from close
  // through shoot to watch. With 5, 10 and 20, the enemy runs at the character from 15 away,
  // strikes from 7, strikes while backing off from 4, and loses its horizontal speed from 20 on.
  registry.add<EnemyScript>("EnemyScript")
      .field("playerObject", &EnemyScript::playerObject)
      .field("enemyRB", &EnemyScript::enemyRB)
      .field("enemyAnim", &EnemyScript::enemyAnim)
      .field("enemySpeed", &EnemyScript::enemySpeed)
      .field("enemyWatchThreshold", &EnemyScript::enemyWatchThreshold)
      .field("enemyShootThreshold", &EnemyScript::enemyShootThreshold)
      .field("enemyCloseThreshold", &EnemyScript::enemyCloseThreshold);
  // The helper's result is chained like a plain `add`, so only the field AttackEnemy itself
  // declares is named here.
  registerTrigger<AttackEnemy>(registry, "AttackEnemy").field("_Speed", &AttackEnemy::_Speed);
  registry.add<HitEnemy>("HitEnemy").field("_SoundObstruct", &HitEnemy::_SoundObstruct);
}

void registerChaser(TypeRegistry& registry) {
  // `start` and `StartGame` overwrite the cached pointers and `platformLayer`, whereas the spawn,
  // distance, speed and duration fields are only read. `StartGame` sets `approachTime` to minus
  // `visibleDuration`, so that window ends at 0 and only the preview window brings the chaser
  // close at first. `GamePaused` shifts both start times on resuming: an approach at 10 lasting 3,
  // paused at 11 and resumed at 16, becomes 15 and still has 2 seconds left. `IsVisible` tests the
  // approach window alone, not the preview.
  registry.add<ChaseController>("ChaseController")
      .instance(&ChaseController::instance)
      .field("spawnPosition", &ChaseController::spawnPosition)
      .field("spawnRotation", &ChaseController::spawnRotation)
      .field("hiddenDistance", &ChaseController::hiddenDistance)
      .field("visibleDistance", &ChaseController::visibleDistance)
      .field("moveSpeed", &ChaseController::moveSpeed)
      .field("rotateSpeed", &ChaseController::rotateSpeed)
      .field("smoothMoveTime", &ChaseController::smoothMoveTime)
      .field("previewDuration", &ChaseController::previewDuration)
      .field("visibleDuration", &ChaseController::visibleDuration)
      .field("attackParticles", &ChaseController::attackParticles)
      .field("idleAnimationName", &ChaseController::idleAnimationName)
      .field("startTime", &ChaseController::startTime)
      .field("approachTime", &ChaseController::approachTime)
      .field("pauseTime", &ChaseController::pauseTime)
      .field("platformLayer", &ChaseController::platformLayer)
      .field("playerController", &ChaseController::playerController)
      .field("gameManager", &ChaseController::gameManager)
      .field("playerTransform", &ChaseController::playerTransform)
      .field("thisTransform", &ChaseController::thisTransform)
      .field("thisAnimation", &ChaseController::thisAnimation)
      .method("StartGame", &ChaseController::StartGame)
      .method("Approach", &ChaseController::Approach)
      .method("IsVisible", &ChaseController::IsVisible)
      .method("TransitionHeight", &ChaseController::TransitionHeight)
      .method("Reset", &ChaseController::Reset)
      .method("GamePaused", &ChaseController::GamePaused)
      .method("GameOver", &ChaseController::GameOver);
}

}  // namespace

// The one function here visible outside the file. The helpers above sit in an unnamed namespace,
// so a new one takes effect only once it is called from this list.
void registerEnemiesTypes(TypeRegistry& registry) {
  registerRoadside(registry);
  registerChaser(registry);
  registerFlyingEnemy(registry);
  registerPursuer(registry);
  registerFlyers(registry);
}
