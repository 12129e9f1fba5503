#include "scenes.h"

#include <string>

#include "engine/engine.h"
#include "frontend/catalogue.h"
#include "scenes/scene_file.h"
#include "state/keys.h"
#include "state/scene_index.h"

namespace scenes {

namespace {
// A scene is built with its words in English; the catalogue puts them in the saved language.
eng::SceneBuilder Translated(void (*build)(eng::Engine&)) {
    return [build](eng::Engine& e) {
        build(e);
        frontend::TranslateLabels(e);
    };
}
}  // namespace

void RegisterAll(eng::Engine& engine, const std::string& sceneFolder) {
    SetSceneFolder(sceneFolder);
    using state::SceneIndex;
    engine.RegisterScene(state::ToInt(SceneIndex::MainMenu), "MainMenu", Translated(BuildMainMenu));
    engine.RegisterScene(state::ToInt(SceneIndex::City), "City", Translated(BuildCity));
    engine.RegisterScene(state::ToInt(SceneIndex::Farm), "Farm", Translated(BuildFarm));
    // Store n is the scene "Store<n>".
    void (*const stores[state::kStoreCount])(eng::Engine&) = {BuildStore1, BuildStore2, BuildStore3, BuildStore4};
    for (int store = 1; store <= state::kStoreCount; ++store)
        engine.RegisterScene(state::ToInt(state::StoreScene(store)), "Store" + std::to_string(store),
                             Translated(stores[store - 1]));
}

}  // namespace scenes
