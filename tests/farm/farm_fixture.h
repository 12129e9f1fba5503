// The real farm scene, headless, on a save that has been through the first run.
#pragma once
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/ui/slider.h"
#include "farm/farm_manager.h"
#include "farm/farm_time_manager.h"
#include "farm/plant_manager.h"
#include "farm/scroll_camera_manager.h"
#include "state/keys.h"
#include "support/scene_fixture.h"

namespace farmtest {

// The fruit names in fruit order, as the rows are named.
inline std::vector<std::string> FruitNames() {
    std::vector<std::string> names;
    for (state::Fruit f : state::kFruits) names.emplace_back(state::FruitName(f));
    return names;
}

struct FarmFixture : testsupport::SceneFixture {
    // What the city's first start leaves behind.
    void FirstRunSave() {
        auto& p = s.prefs();
        p.SetString(state::key::firstSet, "No");
        p.SetInt(state::key::Money, 30);
        for (state::Fruit f : state::kFruits) p.SetInt(state::StockKey(f), 0);
        for (state::Fruit f : {state::Fruit::Orange, state::Fruit::Blueberry, state::Fruit::Lemon})
            p.SetInt(state::StockKey(f), 5);
    }
    void SetUp() override { FirstRunSave(); }

    // A plant row whose keys say it is at `level`, as upgrades leave it.
    void RowAtLevel(const std::string& fruit, int level) {
        auto& p = s.prefs();
        p.SetInt(fruit + "lvl", level);
        p.SetInt(fruit + "give", level);
        p.SetFloat(fruit + "time", 10.0f * level);
        p.SetInt(fruit + "upgrade", 10 * level);
    }

    void LoadFarm() { Load(state::SceneIndex::Farm); }

    PlantManager* Row(const std::string& fruit) { return Get<PlantManager>(fruit); }
    FarmTimeManager* Clock() { return s.engine().FindObjectOfType<FarmTimeManager>(); }
};

}  // namespace farmtest
