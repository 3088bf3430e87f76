#include "game/camera/CameraShake.h"

#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"
#include "game/ui/PlayerSettings.h"

namespace {

// A jolt of 0.3 losing 0.02 a frame: 16 frames in float arithmetic.
constexpr float kJoltIntensity = 0.3f;
constexpr float kJoltDecay = 0.02f;
constexpr float kRotationShare = 0.2f;

}  // namespace

void CameraShake::awake() { instance = this; }

void CameraShake::start() { Shaking = false; }

void CameraShake::update() {
  if (ShakeIntensity > 0.0f) {
    engine::Transform& t = transform();
    t.setPosition(OriginalPos + engine::Random::insideUnitSphere() * ShakeIntensity);
    auto wobble = [this] { return kRotationShare * engine::Random::range(-ShakeIntensity, ShakeIntensity); };
    const float x = OriginalRot.x + wobble();
    const float y = OriginalRot.y + wobble();
    const float z = OriginalRot.z + wobble();
    const float w = OriginalRot.w + wobble();
    t.setRotation(engine::normalized(engine::Quat{x, y, z, w}));
    ShakeIntensity -= ShakeDecay;
  } else if (Shaking) {
    Shaking = false;  // the object stays where the last jolt left it
  }
}

void CameraShake::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraShake::DoShake() {
  if (PlayerSettings::current().reducedMotion) return;  // the player asked for a steady picture
  OriginalPos = transform().position();
  OriginalRot = transform().rotation();
  ShakeDecay = kJoltDecay;
  ShakeIntensity = kJoltIntensity;
  Shaking = true;
}
