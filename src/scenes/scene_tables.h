// The game's tables as scene files see them, by the name a repeat goes "over".
#pragma once
#include <map>
#include <string>

#include "scenes/scene_file.h"

namespace scenes {

std::map<std::string, SceneTable, std::less<>> GameSceneTables();

}  // namespace scenes
