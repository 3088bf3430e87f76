// The run camera and the shake.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraController1.h"
#include "game/camera/CameraController2.h"
#include "game/camera/CameraSwitch.h"
#include "game/camera/MoveCamera.h"
#include "engine/core/transform.h"
#include "game/camera/CameraShake.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"

using engine::TypeRegistry;

namespace {

// Every entry pairs a text name with a pointer to a member. The compiler checks the pointer but
// not the text: renaming a C++ member breaks the build here, while a mistyped name still compiles.
// Keep the two in step by hand when a field changes.
void registerRunCamera(TypeRegistry& registry) {
  // "enabled" is given as a lambda because it is read through the enabled() call and not from a
  // data member. For this camera it changes from outside: CameraSwitch turns it off while view 1
  // or 2 drives, and MoveCamera turns it off while the player looks round.
  registry.add<CameraController1>("CameraController1")
      .instance(&CameraController1::instance)
      .property("enabled", [](CameraController1& c) { return c.enabled(); })
      .field("tCamera", &CameraController1::tCamera)
      .field("tPlayerMesh", &CameraController1::tPlayerMesh)
      .field("hInGameScript", &CameraController1::hInGameScript)
      .field("hControllerScript", &CameraController1::hControllerScript)
      .field("fCameraLerpValue", &CameraController1::fCameraLerpValue)
      .field("fCameraDistance", &CameraController1::fCameraDistance)
      .field("v3CamDirection", &CameraController1::v3CamDirection)
      .field("fCurrentCamDir", &CameraController1::fCurrentCamDir)
      .field("fCameraRotationX", &CameraController1::fCameraRotationX)
      .field("fCameraRotationZ", &CameraController1::fCameraRotationZ)
      .field("fCameraPositionY", &CameraController1::fCameraPositionY)
      .field("fCameraPositionX", &CameraController1::fCameraPositionX)
      .field("_Speed", &CameraController1::_Speed)
      .field("_targetStart", &CameraController1::_targetStart)
      .field("_SpeedForwar", &CameraController1::_SpeedForwar)
      .field("iCameraState", &CameraController1::iCameraState)
      .field("fCamShakeImpulse", &CameraController1::fCamShakeImpulse)
      .field("_isStart", &CameraController1::_isStart)
      .field("_isTargetPursuit", &CameraController1::_isTargetPursuit)
      .field("_targetY", &CameraController1::_targetY)
      .method("launchGame", &CameraController1::launchGame)
      .method("SaveMeGame", &CameraController1::SaveMeGame)
      .method("setCameraShakeImpulseValue", &CameraController1::setCameraShakeImpulseValue)
      .method("shakeCamera", &CameraController1::shakeCamera)
      .method("CameraMain", &CameraController1::CameraMain);
}

// The shake is a component of its own, apart from shakeCamera on CameraController1 and Shake on
// CameraController, so the three are registered with separate fields and a change to one does not
// carry over to the others.
void registerShake(TypeRegistry& registry) {
  registry.add<CameraShake>("CameraShake")
      .instance(&CameraShake::instance)
      .field("ShakeIntensity", &CameraShake::ShakeIntensity)
      .field("ShakeDecay", &CameraShake::ShakeDecay)
      .field("OriginalPos", &CameraShake::OriginalPos)
      .field("OriginalRot", &CameraShake::OriginalRot)
      .field("Shaking", &CameraShake::Shaking)
      .method("DoShake", &CameraShake::DoShake);
}

}  // namespace

// These are the alternatives to the run camera, the switch that picks between them and the free
// camera. CameraSwitch enables CameraController for view 1 and CameraController2 for view 2, and
// calls StartGame itself when view 1 takes over.
static void registerOtherCameras(TypeRegistry& registry) {
  // Which of the cameras on the main camera drives it shows in "enabled".
  registry.add<CameraController>("CameraController")
      .instance(&CameraController::instance)
      .property("enabled", [](CameraController& c) { return c.enabled(); })
      .field("inGamePosition", &CameraController::inGamePosition)
      .field("inGameRotation", &CameraController::inGameRotation)
      .field("smoothMoveTime", &CameraController::smoothMoveTime)
      .field("moveSpeed", &CameraController::moveSpeed)
      .field("rotationSpeed", &CameraController::rotationSpeed)
      .field("steadyHeight", &CameraController::steadyHeight)
      .field("shakeDuration", &CameraController::shakeDuration)
      .field("shakeIntensity", &CameraController::shakeIntensity)
      .field("isShaking", &CameraController::isShaking)
      .field("transitioning", &CameraController::transitioning)
      .field("verticalOffset", &CameraController::verticalOffset)
      .method("StartGame", &CameraController::StartGame)
      .method("IsInGameTransform", &CameraController::IsInGameTransform)
      .method("AdjustVerticalOffset", &CameraController::AdjustVerticalOffset)
      .method("Shake", &CameraController::Shake)
      .method("ResetValues", &CameraController::ResetValues)
      .method("GamePaused", &CameraController::GamePaused);
  // This camera is registered without an instance. CameraSwitch finds it with getComponent on its
  // own object, so the two have to sit on the same object for view 2 to work.
  registry.add<CameraController2>("CameraController2")
      .property("enabled", [](CameraController2& c) { return c.enabled(); })
      .field("distanceAway", &CameraController2::distanceAway)
      .field("distanceUp", &CameraController2::distanceUp)
      .field("smooth", &CameraController2::smooth)
      .field("fllow", &CameraController2::fllow)
      .field("target", &CameraController2::target);
  // "view" is the choice, not the camera that drives now: CameraSwitch::update applies it later,
  // and uses 0 as long as the run camera would not drive. Next wraps it, so 2 is followed by 0,
  // but a direct write skips that wrap, and only 0, 1 and 2 have a camera behind them.
  registry.add<CameraSwitch>("CameraSwitch")
      .instance(&CameraSwitch::instance)
      .field("view", &CameraSwitch::view)
      .field("followRotation", &CameraSwitch::followRotation)
      .method("Next", &CameraSwitch::Next);
  // The three drag flags are rewritten by MoveCamera::update from the mouse buttons, so a flag set
  // from outside is cleared at the next update unless its button is held. The pose and time scale
  // kept for the way back are private and not registered.
  registry.add<MoveCamera>("MoveCamera")
      .instance(&MoveCamera::instance)
      .method("Toggle", &MoveCamera::Toggle)
      .field("turnSpeed", &MoveCamera::turnSpeed)
      .field("panSpeed", &MoveCamera::panSpeed)
      .field("zoomSpeed", &MoveCamera::zoomSpeed)
      .field("isRotating", &MoveCamera::isRotating)
      .field("isPanning", &MoveCamera::isPanning)
      .field("isZooming", &MoveCamera::isZooming);
}

// The one function here that other files can call; the helpers are local to this file. A new
// camera type needs an entry in one of them, or a new helper called from here.
void registerCameraTypes(TypeRegistry& registry) {
  registerOtherCameras(registry);
  registerRunCamera(registry);
  registerShake(registry);
}
