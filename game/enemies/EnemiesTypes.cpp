// The flying enemy, the opening flyers and the simple pursuer.
#include "game/GameTypes.h"

#include "engine/core/type_registry.h"

void registerEnemiesTypes(engine::TypeRegistry& /*registry*/) {}
