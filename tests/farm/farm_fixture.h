// The real farm scene, headless, on a save that has been through the first run.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "city/first_run.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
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

struct FarmFixture : SceneFixture {
    // What the city's first start leaves behind.
    void FirstRunSave() { city::FirstRunSetup(s.prefs()); }
    void SetUp() override { FirstRunSave(); }

    // A plant row whose keys say it is at `level`, as upgrades leave it.
    void RowAtLevel(const std::string& fruit, int level) {
        auto& p = s.prefs();
        p.SetInt(fruit + "lvl", level);
        p.SetInt(fruit + "give", level);
        p.SetFloat(fruit + "time", 10.0f * level);
        p.SetInt(fruit + "upgrade", 10 * level);
    }

    void LoadFarm() { ASSERT_TRUE(s.Load(2)); }

    PlantManager* Row(const std::string& fruit) { return Get<PlantManager>(fruit); }
    FarmTimeManager* Clock() { return s.engine().FindObjectOfType<FarmTimeManager>(); }
};

}  // namespace farmtest
