/*
 * Without an object, name and tag return a reference to one static string, which outlives the
 * call.
 */
#include "engine/physics/collision.h"

#include "engine/core/scene_object.h"

namespace engine {

namespace {
const std::string kNoText;
}

const std::string& Collision::name() const { return object ? object->name() : kNoText; }

const std::string& Collision::tag() const { return object ? object->tag() : kNoText; }

}  // namespace engine
