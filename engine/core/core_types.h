#pragma once
// Registers the engine's own types (an object's active flag, name, tag and
// layer; a transform's pose) under the names content and the console use.

namespace engine {

class TypeRegistry;

void registerCoreTypes(TypeRegistry& registry);

}  // namespace engine
