#include "game/camera/CameraSwitch.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraController1.h"
#include "game/camera/CameraController2.h"
#include "game/core/GameController.h"

namespace {

bool runCameraDrives() {
  const GameController* game = GameController::instance;
  return !game || game->cameraMainActive;
}

void enable(engine::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

}  // namespace

void CameraSwitch::awake() { instance = this; }

void CameraSwitch::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraSwitch::Next() { view = (view + 1) % kViews; }

int32_t CameraSwitch::wanted() const { return runCameraDrives() ? view : 0; }

// The game switches the run camera on at every run's start and revival: while
// another view drives, it is switched off again before it moves anything.
void CameraSwitch::update() {
  const int32_t v = wanted();
  if (v != applied_) apply(v);
  if (applied_ != 0) enable(CameraController1::instance, false);
}

void CameraSwitch::apply(int32_t v) {
  CameraController* flyIn = CameraController::instance;
  CameraController2* follow = object().getComponent<CameraController2>();
  enable(flyIn, v == 1);
  enable(follow, v == 2);
  // Back to the run camera during a run; in a flight the game switches it on.
  if (v == 0 && runCameraDrives()) enable(CameraController1::instance, true);
  if (v == 1 && flyIn) flyIn->StartGame(false);
  if (v == 2) transform().setEulerAngles(followRotation);
  applied_ = v;
}

engine::Component* CameraSwitch::driving() const {
  if (applied_ == 1) return CameraController::instance;
  if (applied_ == 2) return object().getComponent<CameraController2>();
  return CameraController1::instance;
}
