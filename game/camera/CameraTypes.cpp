// The run camera and the shake.
#include "game/GameTypes.h"

#include "engine/core/type_registry.h"

void registerCameraTypes(engine::TypeRegistry& /*registry*/) {}
