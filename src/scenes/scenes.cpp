#include "scenes.h"
#include "state/scene_index.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    using state::SceneIndex;
    engine.RegisterScene(state::ToInt(SceneIndex::MainMenu), "MainMenu", BuildMainMenu);
    engine.RegisterScene(state::ToInt(SceneIndex::City), "City", BuildCity);
    engine.RegisterScene(state::ToInt(SceneIndex::Farm), "Farm", BuildFarm);
    engine.RegisterScene(state::ToInt(SceneIndex::Store1), "Store1", BuildStore1);
    engine.RegisterScene(state::ToInt(SceneIndex::Store2), "Store2", BuildStore2);
    engine.RegisterScene(state::ToInt(SceneIndex::Store3), "Store3", BuildStore3);
    engine.RegisterScene(state::ToInt(SceneIndex::Store4), "Store4", BuildStore4);
}

}  // namespace scenes
