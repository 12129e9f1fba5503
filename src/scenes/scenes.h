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
void BuildStore1(eng::Engine& engine);
// Stores 2, 3 and 4.
void BuildStore2(eng::Engine& engine);
void BuildStore3(eng::Engine& engine);
void BuildStore4(eng::Engine& engine);
void BuildFarm(eng::Engine& engine);
void BuildCity(eng::Engine& engine);

}  // namespace scenes
