/*
 * Answers questions about a cast's hit by going through its collider on each call, after a null
 * check.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {
// Static because name() and tag() return references that must outlive the call.
const std::string kNoText;
}

SceneObject* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

const std::string& RaycastHit::name() const { return collider ? collider->object().name() : kNoText; }

const std::string& RaycastHit::tag() const { return collider ? collider->object().tag() : kNoText; }

}  // namespace engine
