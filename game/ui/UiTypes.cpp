// The panel manager, the HUD and the run's panels.
#include "game/GameTypes.h"

#include "engine/core/type_registry.h"

void registerUiTypes(engine::TypeRegistry& /*registry*/) {}
