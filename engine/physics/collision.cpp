#include "engine/physics/collision.h"

#include "engine/core/scene_object.h"

namespace engine {

namespace {
const std::string noText;
}

const std::string& Collision::name() const { return object ? object->name() : noText; }

const std::string& Collision::tag() const { return object ? object->tag() : noText; }

}  // namespace engine
