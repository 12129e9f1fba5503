#include "scenes.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    engine.RegisterScene(0, "MainMenu", BuildMainMenu);
    engine.RegisterScene(2, "Farm", BuildFarm);
    engine.RegisterScene(3, "Store1", BuildStore1);
}

}  // namespace scenes
