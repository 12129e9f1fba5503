/*
 * Picks the control that Escape presses in the city, nearest layer first: an open panel's close
 * control, the pulled-down task list, the shop, then the corner control.
 */
#include "city/city_keys.h"

#include "city/city_manager.h"
#include "city/task_panel.h"

eng::GameObject* CityKeys::BackControl() const {
    if (eng::GameObject* close = CloseControl()) return close;
    const auto* tasks = engine().FindObjectOfType<TaskPanel>();
    // An unreachable button falls through to the next choice.
    if (tasks && !tasks->pulledUp)
        if (eng::GameObject* pull = Reachable("PullTask")) return pull;
    const auto* cm = engine().FindObjectOfType<CityManager>();
    if (cm && eng::IsShown(cm->storePanel))
        if (eng::GameObject* shop = Reachable("ShowHideStorePanel")) return shop;
    return CornerControl();
}

namespace city {
CityKeys* AddCityKeys(eng::Engine& e) {
    return e.CreateObject("cityKeys", eng::Space::World)->AddComponent<CityKeys>();
}
}  // namespace city
