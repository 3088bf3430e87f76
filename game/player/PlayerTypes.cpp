// The character, its probes and turns, and the tutorial.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/animation/animator.h"
#include "engine/physics/raycast_hit.h"
#include "game/audio/SoundEnemyController.h"
#include "game/audio/SoundObstructController.h"
#include "game/audio/SoundPlayerControler.h"
#include "game/camera/CameraController1.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/CheckTurnFrontControler.h"
#include "game/player/PlayerControler.h"
#include "game/player/PlayerFrontColliderScript.h"
#include "game/player/PlayerSidesColliderScript.h"
#include "game/player/StrafeDirection.h"
#include "game/player/SwipeControls.h"
#include "game/player/SwipeDirection.h"
#include "game/player/TutorialManager.h"
#include "game/player/TutorialTrigger.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/PatchesRandomizer.h"

using engine::TypeRegistry;

namespace {

// Describes the types to the registry one chain at a time: add opens a type, each field or method
// call adds a member, and the semicolon ends it. The compiler checks the member pointers but not
// the quoted names. Renaming a member therefore breaks the build here until its pointer is
// changed, while a quoted name left behind goes unnoticed and a lookup by the new name would miss.
// A new member does not appear by itself; it needs its own line.
void registerPlayer(TypeRegistry& registry) {
  // The look-ahead and ground probes' hits, as the console shows them.
  registry.add<engine::RaycastHit>("RaycastHit")
      .field("point", &engine::RaycastHit::point)
      .field("normal", &engine::RaycastHit::normal)
      .field("distance", &engine::RaycastHit::distance);
  // Null means no swipe. SwipeControls picks the others from the slope once the pointer has gone
  // far enough: a movement of 30 across and 90 up has slope 3 and is Jump, 90 across and 30 down
  // has slope -0.33 and is Right, and 50 by 50 lies exactly on the diagonal and stays Null. The
  // list is kept by hand, so an enumerator added to SwipeDirection has to be added here too.
  registry.addEnum<SwipeDirection>("SwipeDirection", {{"Null", SwipeDirection::Null},
                                                      {"Duck", SwipeDirection::Duck},
                                                      {"Jump", SwipeDirection::Jump},
                                                      {"Right", SwipeDirection::Right},
                                                      {"Left", SwipeDirection::Left}});
  // The names are lower case, as in the enum itself, unlike those of SwipeDirection. The neutral
  // value straight is 2, not 0, so a zero-initialised StrafeDirection reads as left; code that
  // wants no turn has to set straight explicitly.
  registry.addEnum<StrafeDirection>(
      "StrafeDirection",
      {{"left", StrafeDirection::left}, {"right", StrafeDirection::right}, {"straight", StrafeDirection::straight}});
  // Several of these fields steer the front probe directly. _IsFly or _IsUndie makes it pass over
  // obstacles, _IsDefence lets the shield take a single-lane hit, and _IsEvict turns what would be
  // a trip into a crash. It also writes IsIdleState and isParticle, and shows or hides Cart,
  // player2 and player3. Names that look alike, such as _Defence and _IsDefence or _Fly and
  // _IsFly, are separate members, and the probe reads the _Is ones. The quoted names repeat the
  // members' spelling letter for letter, so copy them rather than retype them.
  registry.add<PlayerControler>("PlayerControler")
      .instance(&PlayerControler::instance)
      .field("count", &PlayerControler::count)
      .field("Cart", &PlayerControler::Cart)
      .field("player2", &PlayerControler::player2)
      .field("player3", &PlayerControler::player3)
      .field("playerWaterParticle", &PlayerControler::playerWaterParticle)
      .field("_LayerMask", &PlayerControler::_LayerMask)
      .field("_MapStream", &PlayerControler::_MapStream)
      .field("_LayerObstruct", &PlayerControler::_LayerObstruct)
      .field("_LayerNodeDie", &PlayerControler::_LayerNodeDie)
      .field("_UnDie", &PlayerControler::_UnDie)
      .field("_Defence", &PlayerControler::_Defence)
      .field("_Fly", &PlayerControler::_Fly)
      .field("_Duck", &PlayerControler::_Duck)
      .field("IsIdleState", &PlayerControler::IsIdleState)
      .field("tPlayer", &PlayerControler::tPlayer)
      .field("aPlayer1", &PlayerControler::aPlayer1)
      .field("tPlayerSidesCollider", &PlayerControler::tPlayerSidesCollider)
      .field("tFrontCollider", &PlayerControler::tFrontCollider)
      .field("v3BNCDefaultScale", &PlayerControler::v3BNCDefaultScale)
      .field("v3BFCDefaultScale", &PlayerControler::v3BFCDefaultScale)
      .field("tBlobShadowPlane", &PlayerControler::tBlobShadowPlane)
      .field("tCurrentAngle", &PlayerControler::tCurrentAngle)
      .field("hCheckPointsMain", &PlayerControler::hCheckPointsMain)
      .field("bControlsEnabled", &PlayerControler::bControlsEnabled)
      .field("swipeControlsEnabled", &PlayerControler::swipeControlsEnabled)
      .field("tPlayerRotation", &PlayerControler::tPlayerRotation)
      .field("fCurrentHeight", &PlayerControler::fCurrentHeight)
      .field("fContactPointY", &PlayerControler::fContactPointY)
      .field("fCurrentUpwardVelocity", &PlayerControler::fCurrentUpwardVelocity)
      .field("fHorizontalDistance", &PlayerControler::fHorizontalDistance)
      .field("fJumpPush", &PlayerControler::fJumpPush)
      .field("CurrentDirection", &PlayerControler::CurrentDirection)
      .field("fCurrentDistanceOnPath", &PlayerControler::fCurrentDistanceOnPath)
      .field("JumpAnimationFirstTime", &PlayerControler::JumpAnimationFirstTime)
      .field("bInAir", &PlayerControler::bInAir)
      .field("bJumpFlag", &PlayerControler::bJumpFlag)
      .field("bInTrip", &PlayerControler::bInTrip)
      .field("bInJump", &PlayerControler::bInJump)
      .field("bInDuck", &PlayerControler::bInDuck)
      .field("bDiveFlag", &PlayerControler::bDiveFlag)
      .field("bExecuteLand", &PlayerControler::bExecuteLand)
      .field("isParticle", &PlayerControler::isParticle)
      .field("hitInfo", &PlayerControler::hitInfo)
      .field("hitObstruct", &PlayerControler::hitObstruct)
      .field("bGroundhit", &PlayerControler::bGroundhit)
      .field("fForwardAccleration", &PlayerControler::fForwardAccleration)
      .field("fStartingWalkSpeed", &PlayerControler::fStartingWalkSpeed)
      .field("fEndingWalkSpeed", &PlayerControler::fEndingWalkSpeed)
      .field("fCurrentWalkSpeed", &PlayerControler::fCurrentWalkSpeed)
      .field("fCurrentForwardSpeed", &PlayerControler::fCurrentForwardSpeed)
      .field("fTempWalkSpeed", &PlayerControler::fTempWalkSpeed)
      .field("fCurrentWalkAccleration", &PlayerControler::fCurrentWalkAccleration)
      .field("fJumpForwardFactor", &PlayerControler::fJumpForwardFactor)
      .field("bDirectionQueueFlag", &PlayerControler::bDirectionQueueFlag)
      .field("directionQueue", &PlayerControler::directionQueue)
      .field("swipeLogic", &PlayerControler::swipeLogic)
      .field("bMouseReleased", &PlayerControler::bMouseReleased)
      .field("_DistanceForward", &PlayerControler::_DistanceForward)
      .field("_DistanceForwardMax", &PlayerControler::_DistanceForwardMax)
      .field("_SpeedFoward", &PlayerControler::_SpeedFoward)
      .field("_SpeedPlayerToward", &PlayerControler::_SpeedPlayerToward)
      .field("_CheckTurn", &PlayerControler::_CheckTurn)
      .field("_TurnDirection", &PlayerControler::_TurnDirection)
      .field("_IsStafe", &PlayerControler::_IsStafe)
      .field("_GameController", &PlayerControler::_GameController)
      .field("_IsDefence", &PlayerControler::_IsDefence)
      .field("_IsEvict", &PlayerControler::_IsEvict)
      .field("_IsFly", &PlayerControler::_IsFly)
      .field("_IsUndie", &PlayerControler::_IsUndie)
      .field("_SpeedRotationDefaul", &PlayerControler::_SpeedRotationDefaul)
      .field("_EffectDuck", &PlayerControler::_EffectDuck)
      .field("_SpeedRotation", &PlayerControler::_SpeedRotation)
      .field("_SoundPlayer", &PlayerControler::_SoundPlayer)
      .field("_SoundEnemyController", &PlayerControler::_SoundEnemyController)
      .field("_SoundObstruct", &PlayerControler::_SoundObstruct)
      .field("_EnemyController", &PlayerControler::_EnemyController)
      .field("_Active", &PlayerControler::_Active)
      .field("_cameraController", &PlayerControler::_cameraController)
      .field("_PathchesRandom", &PlayerControler::_PathchesRandom)
      .field("_Tuto", &PlayerControler::_Tuto)
      .method("getCurrentPlayerRotation", &PlayerControler::getCurrentPlayerRotation)
      .method("calculateHorizontalPosition", &PlayerControler::calculateHorizontalPosition)
      .method("setForwardSpeed", &PlayerControler::setForwardSpeed)
      .method("SetTransform", &PlayerControler::SetTransform)
      .method("setShadow", &PlayerControler::setShadow)
      .method("setCurrentJumpHeight", &PlayerControler::setCurrentJumpHeight)
      .method("setCurrentDiveHeight", &PlayerControler::setCurrentDiveHeight)
      .method("StartGame", &PlayerControler::StartGame)
      .method("SwipeMovementControl", &PlayerControler::SwipeMovementControl)
      .method("hitLayerObstruct", &PlayerControler::hitLayerObstruct)
      .method("hitLayerNodeDie", &PlayerControler::hitLayerNodeDie)
      .method("RunPlayer", &PlayerControler::RunPlayer)
      .method("duckPlayer", &PlayerControler::duckPlayer)
      .method("DuckFalse", &PlayerControler::DuckFalse)
      .method("TripPlayer", &PlayerControler::TripPlayer)
      .method("TripFalse", &PlayerControler::TripFalse)
      .method("SlidePlayer", &PlayerControler::SlidePlayer)
      .method("SlideFalse", &PlayerControler::SlideFalse)
      .method("strafePlayer", &PlayerControler::strafePlayer)
      .method("Die", &PlayerControler::Die)
      .method("DeathFalse", &PlayerControler::DeathFalse)
      .method("ActiveFly", &PlayerControler::ActiveFly)
      .method("ActiveDefence", &PlayerControler::ActiveDefence)
      .method("ActiveUndie", &PlayerControler::ActiveUndie)
      .method("setEvict", &PlayerControler::setEvict)
      .method("SaveMe", &PlayerControler::SaveMe)
      .method("OverGame", &PlayerControler::OverGame)
      .method("isInAir", &PlayerControler::isInAir)
      .method("isPlayingDuck", &PlayerControler::isPlayingDuck)
      .method("isPlayingTrip", &PlayerControler::isPlayingTrip)
      .method("isPlayingSlide", &PlayerControler::isPlayingSlide);
  // getSwipeDirection hands a swipe out once and then clears it, so a call made from anywhere else
  // takes the move away from the character. swipeDirection clears nothing but rewrites inputX,
  // inputY, slope and fDistance from the stored points. fSensitivity divides the screen width to
  // give the shortest swipe: at a width of 1080 and a value of 10 the pointer must travel more
  // than 108, and exactly 108 is still too short. A larger value accepts shorter swipes, and at 0
  // the limit is infinite and no swipe is recognised.
  registry.add<SwipeControls>("SwipeControls")
      .field("fSensitivity", &SwipeControls::fSensitivity)
      .field("fInitialX", &SwipeControls::fInitialX)
      .field("fInitialY", &SwipeControls::fInitialY)
      .field("fFinalX", &SwipeControls::fFinalX)
      .field("fFinalY", &SwipeControls::fFinalY)
      .field("inputX", &SwipeControls::inputX)
      .field("inputY", &SwipeControls::inputY)
      .field("slope", &SwipeControls::slope)
      .field("fDistance", &SwipeControls::fDistance)
      .field("iTouchStateFlag", &SwipeControls::iTouchStateFlag)
      .field("sSwipeDirection", &SwipeControls::sSwipeDirection)
      .method("getSwipeDirection", &SwipeControls::getSwipeDirection)
      .method("swipeDirection", &SwipeControls::swipeDirection);
  // instance is given by address, so the registry is handed the static pointer itself and not the
  // value it has at registration; that value is null until awake runs and may become null again in
  // onDestroy. bFrontColliderFlag and the three methods govern obstacles alone: with the flag off,
  // zone markers still switch music and props. hitObstacle and zoneMarker are private, so their
  // addresses cannot be taken here, and both rely on checks made by onCollisionEnter.
  registry.add<PlayerFrontColliderScript>("PlayerFrontColliderScript")
      .instance(&PlayerFrontColliderScript::instance)
      .field("bFrontColliderFlag", &PlayerFrontColliderScript::bFrontColliderFlag)
      .field("hPlayerSidesColliderScript", &PlayerFrontColliderScript::hPlayerSidesColliderScript)
      .field("_GameController", &PlayerFrontColliderScript::_GameController)
      .field("_PlayerController", &PlayerFrontColliderScript::_PlayerController)
      .field("_SoundPlayerController", &PlayerFrontColliderScript::_SoundPlayerController)
      .method("isFrontColliderActive", &PlayerFrontColliderScript::isFrontColliderActive)
      .method("activateFrontCollider", &PlayerFrontColliderScript::activateFrontCollider)
      .method("deactivateFrontCollider", &PlayerFrontColliderScript::deactivateFrontCollider);
  // The game pointer is spelled _GameContrller in this class and _GameController in the front
  // probe, so a name that works for one type does not work for the other. bSidesColliderFlag goes
  // false when the front probe meets a multi-lane obstacle; start and activateSidesCollider set it
  // true again.
  registry.add<PlayerSidesColliderScript>("PlayerSidesColliderScript")
      .instance(&PlayerSidesColliderScript::instance)
      .field("bSidesColliderFlag", &PlayerSidesColliderScript::bSidesColliderFlag)
      .field("_GameContrller", &PlayerSidesColliderScript::_GameContrller)
      .field("hPlayerFrontColliderScript", &PlayerSidesColliderScript::hPlayerFrontColliderScript)
      .field("_PlayerController", &PlayerSidesColliderScript::_PlayerController)
      .method("isSidesColliderActive", &PlayerSidesColliderScript::isSidesColliderActive)
      .method("activateSidesCollider", &PlayerSidesColliderScript::activateSidesCollider)
      .method("deactivateSidesCollider", &PlayerSidesColliderScript::deactivateSidesCollider);
  // Registered without an instance, so unlike the tutorial manager below, a trigger cannot be
  // reached through its type alone.
  registry.add<TutorialTrigger>("TutorialTrigger").field("lesson", &TutorialTrigger::lesson);
  // PlayerRunLinks reads the flags ending in Active to decide whether a prompt has to be hidden;
  // _isUp, _isDown and the other short names are separate fields that it does not look at. With
  // _isUpActive true, a jump leads to TutoUp(false); with it false, TutoUp is not called, whatever
  // _isUp holds. GameOver is called on death without a look at any flag, so it has to cope with no
  // prompt showing.
  registry.add<TutorialManager>("TutorialManager")
      .instance(&TutorialManager::instance)
      .field("_TutoObj", &TutorialManager::_TutoObj)
      .field("_ListObj", &TutorialManager::_ListObj)
      .field("_isTuto", &TutorialManager::_isTuto)
      .field("_isNghieng", &TutorialManager::_isNghieng)
      .field("_isUp", &TutorialManager::_isUp)
      .field("_isTurn", &TutorialManager::_isTurn)
      .field("_isDown", &TutorialManager::_isDown)
      .field("_isTurnLeft", &TutorialManager::_isTurnLeft)
      .field("_isTurnRight", &TutorialManager::_isTurnRight)
      .field("_isNghiengActive", &TutorialManager::_isNghiengActive)
      .field("_isUpActive", &TutorialManager::_isUpActive)
      .field("_isTurnActive", &TutorialManager::_isTurnActive)
      .field("_isDownActive", &TutorialManager::_isDownActive)
      .field("_isTurnLeftActive", &TutorialManager::_isTurnLeftActive)
      .field("_isTurnRightActive", &TutorialManager::_isTurnRightActive)
      .field("_numUp", &TutorialManager::_numUp)
      .field("_numTurn", &TutorialManager::_numTurn)
      .field("_numDown", &TutorialManager::_numDown)
      .field("_ani", &TutorialManager::_ani)
      .method("TutoNghieng", &TutorialManager::TutoNghieng)
      .method("TutoUp", &TutorialManager::TutoUp)
      .method("TutoDown", &TutorialManager::TutoDown)
      .method("TutoTurn", &TutorialManager::TutoTurn)
      .method("TutoLeft", &TutorialManager::TutoLeft)
      .method("TutoRight", &TutorialManager::TutoRight)
      .method("GameOver", &TutorialManager::GameOver);
  // This class and CheckTurnControler below are separate types, each with its own instance and its
  // own player and _PatchRandom. Those field names are unique only together with the type name, so
  // changing one type's entry leaves the other's as it was.
  registry.add<CheckTurnFrontControler>("CheckTurnFrontControler")
      .instance(&CheckTurnFrontControler::instance)
      .field("player", &CheckTurnFrontControler::player)
      .field("_PatchRandom", &CheckTurnFrontControler::_PatchRandom);
  // Only fields are listed for the two turn classes, no methods, so their turning logic cannot be
  // called by name through these entries. This chain is the last in the function; a further player
  // type can follow it as a statement of its own.
  registry.add<CheckTurnControler>("CheckTurnControler")
      .instance(&CheckTurnControler::instance)
      .field("_PatchRandom", &CheckTurnControler::_PatchRandom)
      .field("player", &CheckTurnControler::player)
      .field("_IsRotation", &CheckTurnControler::_IsRotation)
      .field("_angleChange", &CheckTurnControler::_angleChange)
      .field("_angleCount", &CheckTurnControler::_angleCount)
      .field("_GameController", &CheckTurnControler::_GameController)
      .field("_Tuto", &CheckTurnControler::_Tuto);
}

}  // namespace

// The one way into this file from outside: registerPlayer sits in the unnamed namespace and cannot
// be linked to from elsewhere. The registry is passed on by reference, so the entries land in the
// caller's own object and not in a copy.
void registerPlayerTypes(TypeRegistry& registry) { registerPlayer(registry); }
