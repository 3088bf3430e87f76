// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/player/PlayerControler.h"

#include "engine/core/scene_object.h"

void PlayerControler::awake() {
  instance = this;
  tPlayer = &transform();
}

void PlayerControler::start() {}

void PlayerControler::update() {}

void PlayerControler::fixedUpdate() {}

void PlayerControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Vec2 PlayerControler::rotateAlongZAxis(engine::Vec2 /*inputVector*/, float /*angletoRotate*/) { return {}; }

engine::Vec3 PlayerControler::calculateHorizontalPosition(float /*iStrafeDirection*/) { return {}; }

void PlayerControler::setForwardSpeed() {}

void PlayerControler::SetTransform() {}

void PlayerControler::setShadow() {}

void PlayerControler::setCurrentJumpHeight() {}

void PlayerControler::setCurrentDiveHeight() {}

void PlayerControler::StartGame() {}

void PlayerControler::SwipeMovementControl() {}

engine::RaycastHit PlayerControler::hitLayerObstruct() const { return {}; }

engine::RaycastHit PlayerControler::hitLayerNodeDie() const { return {}; }

void PlayerControler::RunPlayer() {}

void PlayerControler::duckPlayer() {}

void PlayerControler::DuckFalse() {}

void PlayerControler::TripPlayer() {}

void PlayerControler::TripFalse() {}

void PlayerControler::SlidePlayer(StrafeDirection /*_dir*/) {}

void PlayerControler::SlideFalse() {}

void PlayerControler::strafePlayer(StrafeDirection /*strafeDirection*/) {}

void PlayerControler::Die(int /*typeDie*/) {}

void PlayerControler::DeathFalse() {}

void PlayerControler::ActiveFly(bool /*isShow*/) {}

void PlayerControler::ActiveDefence(bool /*isShow*/) {}

void PlayerControler::ActiveUndie(bool /*isShow*/) {}

void PlayerControler::setEvict(bool /*isEvict*/) {}

void PlayerControler::SaveMe() {}

void PlayerControler::OverGame() {}

bool PlayerControler::isPlayingDuck() const { return {}; }

bool PlayerControler::isPlayingTrip() const { return {}; }

bool PlayerControler::isPlayingSlide() const { return {}; }
