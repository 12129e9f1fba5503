#include "scenes.h"

#include <string>
#include <utility>

#include "city/city_keys.h"
#include "engine/engine.h"
#include "frontend/catalogue.h"
#include "scenes/scene_file.h"
#include "settings_part.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "stores/store_keys.h"

namespace scenes {

namespace {
// A scene is built with its words in English; the catalogue puts them in the saved language.
// Every scene has the settings button; the city and the stores also keys of their own.
enum class Keys { Menu, Plain, City, Store };
eng::FocusHints* SceneHints(eng::Engine& e, Keys keys) {
    if (keys == Keys::City) return city::AddCityKeys(e);
    if (keys == Keys::Store) return stores::AddStoreKeys(e);
    return nullptr;
}
eng::SceneBuilder Translated(eng::SceneBuilder build, Keys keys = Keys::Plain) {
    return [build = std::move(build), keys](eng::Engine& e) {
        build(e);
        AddSettings(e, keys != Keys::Menu, SceneHints(e, keys));
        frontend::TranslateLabels(e);
    };
}
}  // namespace

void RegisterAll(eng::Engine& engine, const std::string& sceneFolder) {
    SetSceneFolder(sceneFolder);
    using state::SceneIndex;
    engine.RegisterScene(state::ToInt(SceneIndex::MainMenu), "MainMenu", Translated(BuildMainMenu, Keys::Menu));
    engine.RegisterScene(state::ToInt(SceneIndex::City), "City", Translated(BuildCity, Keys::City));
    engine.RegisterScene(state::ToInt(SceneIndex::Farm), "Farm", Translated(BuildFarm));
    // Store n is the scene "Store<n>".
    for (int store = 1; store <= state::kStoreCount; ++store)
        engine.RegisterScene(state::ToInt(state::StoreScene(store)), "Store" + std::to_string(store),
                             Translated([store](eng::Engine& e) { BuildStore(e, store); }, Keys::Store));
}

}  // namespace scenes
