#include "scenes.h"

#include "state/scene_index.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    engine.RegisterScene(2, "Farm", BuildFarm);
    engine.RegisterScene(3, "Store1", BuildStore1);
    engine.RegisterScene(state::ToInt(state::SceneIndex::Store2), "Store2", BuildStore2);
    engine.RegisterScene(state::ToInt(state::SceneIndex::Store3), "Store3", BuildStore3);
    engine.RegisterScene(state::ToInt(state::SceneIndex::Store4), "Store4", BuildStore4);
}

}  // namespace scenes
