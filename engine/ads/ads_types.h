#pragma once
// Registers what the console may do with the advertisements: see whether an
// overlay is up and close it, as the player's close control would.
namespace engine {

class TypeRegistry;

void registerAdsTypes(TypeRegistry& registry);

}  // namespace engine
