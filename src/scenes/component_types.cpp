#include "scenes/component_types.h"

#include <span>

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
#undef PULPORA_COMPONENT_TYPE
}  // namespace

eng::Component* AddComponentOfType(eng::GameObject* object, std::string_view type) {
    for (std::span<const ComponentType> types :
         {std::span<const ComponentType>(kTypes), std::span<const ComponentType>(kCityTypes),
          std::span<const ComponentType>(kTutorialTypes), std::span<const ComponentType>(kFarmRowTypes)})
        for (const ComponentType& t : types)
            if (t.name == type) return t.add(object);
    return nullptr;
}

}  // namespace scenes
