#pragma once
// Registers the drawing components under the names content uses.
namespace engine {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& registry);

}  // namespace engine
