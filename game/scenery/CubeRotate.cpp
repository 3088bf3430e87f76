/*
 * Keeps the cube's rigid body from start and releases it to physics when a matching collider
 * enters.
 */
#include "game/scenery/CubeRotate.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace {

constexpr float kKnock = 10.0f;

}  // namespace

void CubeRotate::start() { rb = object().getComponent<engine::RigidBody>(); }

void CubeRotate::onTriggerEnter(engine::Collider& other) {
  // The tag only has to contain "hit"; without a rigid body the trigger is ignored.
  if (!rb || other.object().tag().find("hit") == std::string::npos) return;
  engine::Debug::log("iskinamatic");
  rb->addForce(engine::Vec3::forward() * kKnock);
  rb->setIsKinematic(false);
}
