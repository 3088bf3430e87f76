#pragma once
// Registers every game class with the reflection registry, by the names the
// content, the buttons and the console use. Called once, before the engine
// reads the content. Each subsystem registers its own classes.

namespace engine {
class TypeRegistry;
}

void registerGameTypes();

void registerProgressTypes(engine::TypeRegistry& registry);
void registerCoreTypes(engine::TypeRegistry& registry);
void registerPlayerTypes(engine::TypeRegistry& registry);
void registerTrackTypes(engine::TypeRegistry& registry);
void registerPickupsTypes(engine::TypeRegistry& registry);
void registerEnemiesTypes(engine::TypeRegistry& registry);
void registerCameraTypes(engine::TypeRegistry& registry);
void registerUiTypes(engine::TypeRegistry& registry);
void registerStoreTypes(engine::TypeRegistry& registry);
void registerAdsTypes(engine::TypeRegistry& registry);
void registerItemsTypes(engine::TypeRegistry& registry);
void registerAudioTypes(engine::TypeRegistry& registry);
void registerSceneryTypes(engine::TypeRegistry& registry);
void registerChallengesTypes(engine::TypeRegistry& registry);
