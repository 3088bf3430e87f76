/*
 * Picks a parent by ID whenever the effect is enabled, attaches to it if the scene has one, and
 * starts the countdown that ends in the object's destruction.
 */
#include "game/audio/EffetcController.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace {

constexpr double kDefaultLifetime = 0.5;

}  // namespace

void EffetcController::onEnable() {
  effetcsRoot = scene().find(ID == "point" ? "Player" : "EffetcsRoot");
  if (effetcsRoot) object().setParent(effetcsRoot);
  startRoutine("CheckIfAlive", CheckIfAlive());
}

engine::Routine EffetcController::CheckIfAlive() {
  co_await engine::WaitSeconds{customDestroyTime > 0.0f ? static_cast<double>(customDestroyTime) : kDefaultLifetime};
  scene().destroy(&object());
}
