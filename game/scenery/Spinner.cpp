#include "game/scenery/Spinner.h"

#include "engine/core/game_time.h"
#include "engine/core/transform.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;  // the frame rate the angles were set at

}  // namespace

engine::Vec3 Spinner::turnFor(engine::Vec3 perSixtieth, float dt) { return perSixtieth * (dt * kFramesPerSecond); }

void Spinner::update() { transform().rotate(turnFor(perSixtieth(), engine::Time::deltaTime())); }
