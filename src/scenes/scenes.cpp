#include "scenes.h"
#include "state/scene_index.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    using state::SceneIndex;
    engine.RegisterScene(state::ToInt(SceneIndex::MainMenu), "MainMenu", BuildMainMenu);
    engine.RegisterScene(state::ToInt(SceneIndex::Farm), "Farm", BuildFarm);
    engine.RegisterScene(state::ToInt(SceneIndex::Store1), "Store1", BuildStore1);
}

}  // namespace scenes
