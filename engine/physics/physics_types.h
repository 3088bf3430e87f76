#pragma once
// Registers the physics components under the names content and the console use.
namespace engine {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
