#pragma once
// Registers every game class with the reflection registry, by the names the
// content, the buttons and the console use. Called once, before the engine
// reads the content.

void registerGameTypes();
