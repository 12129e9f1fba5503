#include "scenes/component_types.h"

#include <span>
#include <string>

#include "ads/money_reward_manager.h"
#include "audio/audio_manager_city.h"
#include "audio/audio_manager_farm.h"
#include "city/city_manager.h"
#include "city/level.h"
#include "city/loading_manager.h"
#include "city/task_panel.h"
#include "city/task_script.h"
#include "city/walkers.h"
#include "engine/component.h"
#include "farm/farm_manager.h"
#include "farm/farm_time_manager.h"
#include "farm/floating_price.h"
#include "farm/harvest_gain.h"
#include "farm/plant_manager.h"
#include "farm/scroll_camera_manager.h"
#include "frontend/language_manager.h"
#include "frontend/main_menu_manager.h"
#include "state/store_table.h"
#include "stores/blender01.h"
#include "stores/customer_spot.h"
#include "stores/game_manager.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"
#include "stores/reactions.h"
#include "stores/spawn_idle01.h"
#include "tutorials/tip_marker.h"
#include "tutorials/tutorial_manager_city.h"
#include "tutorials/tutorial_manager_farm.h"
#include "tutorials/tutorial_manager_store01.h"
#include "tutorials/tutorial_manager_store2.h"

namespace scenes {

namespace {
struct ComponentType {
    std::string_view name;
    eng::Component* (*add)(eng::GameObject*);
};
#define PULPORA_COMPONENT_TYPE(unused, Type) \
    ComponentType{#Type, [](eng::GameObject* o) -> eng::Component* { return o->AddComponent<Type>(); }},
// The types a scene file names: the menu's, the farm's and the city's managers.
constexpr ComponentType kTypes[] = {PULPORA_FOR_EACH(
    PULPORA_COMPONENT_TYPE, unused, MainMenuManager, LanguageManager, FarmTimeManager, AudioManagerFarm, FarmManager,
    ScrollCameraManager, AudioManagerCity, CityManager, Level, LoadingManager, MoneyRewardManager)};
// The city's walkers and task list.
constexpr ComponentType kCityTypes[] = {
    PULPORA_FOR_EACH(PULPORA_COMPONENT_TYPE, unused, WalkerSpawn, WalkersManager, TaskPanel, TaskGrid, taskScript)};
// The tutorials' managers and the points their fingers go to.
constexpr ComponentType kTutorialTypes[] = {PULPORA_FOR_EACH(PULPORA_COMPONENT_TYPE, unused, TutorialManagerCity,
                                                             TutorialManagerFarm, TutorialManagerStore01,
                                                             TutorialManagerStore2, TipMarker)};
// The farm's plant rows and their effects.
constexpr ComponentType kFarmRowTypes[] = {
    PULPORA_FOR_EACH(PULPORA_COMPONENT_TYPE, unused, PlantManager, HarvestGain, FloatingPrice)};
// What every store shows alike.
constexpr ComponentType kStoreTypes[] = {PULPORA_FOR_EACH(PULPORA_COMPONENT_TYPE, unused, JuiceRefusal)};
#undef PULPORA_COMPONENT_TYPE

// A store's components, built with the store's row: which class plays each named part follows
// from the row's kind of counter.
using StoreAdd = eng::Component* (*)(eng::GameObject*, const state::StoreRow&);
template <class T>
eng::Component* AddForStore(eng::GameObject* o, const state::StoreRow& row) {
    return o->AddComponent<T>(row);
}
struct StorePart {
    std::string_view state::StoreComponentNames::*name;
    StoreAdd press;
    StoreAdd mixer;
};
constexpr StorePart kStoreParts[] = {
    {&state::StoreComponentNames::counter, AddForStore<gameManager>, AddForStore<JuiceCounter>},
    {&state::StoreComponentNames::blender, AddForStore<blender01>, AddForStore<IngredientBlender>},
    {&state::StoreComponentNames::spot, AddForStore<SpawnIdle01>, AddForStore<CustomerSpot>},
};

// The named store component, or null when the name is no store's (`fault` is left empty) or
// names another store's than the one played in the object's scene.
eng::Component* AddStoreComponent(eng::GameObject* object, std::string_view type, std::string& fault) {
    for (const state::StoreRow& row : state::ActiveStoreTable())
        for (const StorePart& part : kStoreParts) {
            if (row.componentNames.*part.name != type) continue;
            const state::StoreRow* here =
                state::StoreRowOfScene(static_cast<state::SceneIndex>(object->engine()->activeSceneIndex()));
            if (!here || here->number != row.number) {
                fault = "\"" + std::string(type) + "\" belongs to store " + std::to_string(row.number) +
                        (here ? ", not to store " + std::to_string(here->number) : ", and this scene is no store");
                return nullptr;
            }
            return (row.counter == state::CounterKind::Press ? part.press : part.mixer)(object, row);
        }
    return nullptr;
}
}  // namespace

eng::Component* AddComponentOfType(eng::GameObject* object, std::string_view type, std::string& fault) {
    for (std::span<const ComponentType> types :
         {std::span<const ComponentType>(kTypes), std::span<const ComponentType>(kCityTypes),
          std::span<const ComponentType>(kTutorialTypes), std::span<const ComponentType>(kFarmRowTypes),
          std::span<const ComponentType>(kStoreTypes)})
        for (const ComponentType& t : types)
            if (t.name == type) return t.add(object);
    if (eng::Component* made = AddStoreComponent(object, type, fault)) return made;
    if (fault.empty()) fault = "\"" + std::string(type) + "\" is not a component type";
    return nullptr;
}

}  // namespace scenes
