// The advertising glue.
#include "game/GameTypes.h"

#include "engine/core/type_registry.h"

void registerAdsTypes(engine::TypeRegistry& /*registry*/) {}
