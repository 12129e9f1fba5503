/*
 * Gives the engine a number, a name and a builder function for each scene, so that it can build
 * one by index.
 */
#include "scenes.h"

#include <string>

#include "engine/engine.h"
#include "state/keys.h"
#include "state/scene_index.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    using state::SceneIndex;
    engine.RegisterScene(state::ToInt(SceneIndex::MainMenu), "MainMenu", BuildMainMenu);
    engine.RegisterScene(state::ToInt(SceneIndex::City), "City", BuildCity);
    engine.RegisterScene(state::ToInt(SceneIndex::Farm), "Farm", BuildFarm);
    // Store n is the scene "Store<n>".
    const eng::SceneBuilder stores[state::kStoreCount] = {BuildStore1, BuildStore2, BuildStore3, BuildStore4};
    // Stores count from 1 and the array from 0: store 2 is scene 4, "Store2", built by stores[1].
    for (int store = 1; store <= state::kStoreCount; ++store)
        engine.RegisterScene(state::ToInt(state::StoreScene(store)), "Store" + std::to_string(store),
                             stores[store - 1]);
}

}  // namespace scenes
