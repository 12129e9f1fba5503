// The game's scenes, by index: 0 main menu, 1 city, 2 farm, 3..6 the four stores.
#pragma once
#include <string>

#include "engine/engine.h"
#include "scenes/notification_panel.h"

namespace scenes {

// Registers every scene this build has with the engine; their files are read from
// `sceneFolder` the first time each is built.
void RegisterAll(eng::Engine& engine, const std::string& sceneFolder);

void BuildMainMenu(eng::Engine& engine);
// Store 1 to kStoreCount, from its scene file "store<n>" and its row of the store table, read
// when the scene is built.
void BuildStore(eng::Engine& engine, int store);
void BuildFarm(eng::Engine& engine);
void BuildCity(eng::Engine& engine);

}  // namespace scenes
