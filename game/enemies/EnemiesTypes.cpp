// The flying enemy, the opening flyers and the simple pursuer.
#include "game/GameTypes.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/type_builder.h"
#include "game/audio/SoundEnemyController.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyCenterController.h"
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

void registerFlyingEnemy(TypeRegistry& registry) {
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
  registry.addEnum<PlayerEnemyStates>("PlayerEnemyStates", {{"Idle", PlayerEnemyStates::Idle},
                                                            {"chasing", PlayerEnemyStates::chasing},
                                                            {"attack", PlayerEnemyStates::attack},
                                                            {"movingBack", PlayerEnemyStates::movingBack},
                                                            {"none", PlayerEnemyStates::none}});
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
  registry.add<OpeningFlyer>("OpeningFlyer")
      .field("_isFlyStart", &OpeningFlyer::_isFlyStart)
      .field("_isPlayGame", &OpeningFlyer::_isPlayGame)
      .field("timeStart", &OpeningFlyer::timeStart)
      .field("timeAc", &OpeningFlyer::timeAc)
      .field("_ani", &OpeningFlyer::_ani)
      .method("PlayGame", &OpeningFlyer::PlayGame)
      .method("StartGame", &OpeningFlyer::StartGame);
  registry.add<EnemyCenterController>("EnemyCenterController")
      .base<OpeningFlyer>()
      .instance(&EnemyCenterController::instance);
  registry.add<EnemyRightController>("EnemyRightController")
      .base<OpeningFlyer>()
      .instance(&EnemyRightController::instance);
}

}  // namespace

void registerEnemiesTypes(TypeRegistry& registry) {
  registerFlyingEnemy(registry);
  registerPursuer(registry);
  registerFlyers(registry);
}
