// The tutorials' objects in each scene: the text panel with its continue button, the
// pointing hands and the markers they point at, wired into the scene's tutorial.
#pragma once
#include "engine/engine.h"

class CityManager;

namespace scenes {

// Call once the city's panels and top bar are built, before its loading screen.
void AddCityTutorial(eng::Engine& e, CityManager* city);

// Call at the end of the farm's builder, once its rows and top bar are built.
void AddFarmTutorial(eng::Engine& e);

// Call at the end of the first store's builder.
void AddStore1Tutorial(eng::Engine& e);

// Call at the end of the second store's builder.
void AddStore2Tutorial(eng::Engine& e);

}  // namespace scenes
