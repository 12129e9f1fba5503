// The city by keys: Escape pulls the task list back up and closes the shop, whose buttons
// open and close them, before it goes back to the main menu.
#pragma once
#include "frontend/settings_panel.h"

class CityKeys : public SceneKeys {
public:
    eng::GameObject* BackControl() const override;
};

namespace city {
CityKeys* AddCityKeys(eng::Engine& e);
}  // namespace city
