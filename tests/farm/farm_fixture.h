// The real farm scene, headless, on a save that has been through the first run.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "farm/farm_manager.h"
#include "farm/farm_time_manager.h"
#include "farm/plant_manager.h"
#include "farm/scroll_camera_manager.h"
#include "state/keys.h"

namespace farmtest {

// The fruit names in fruit order, as the rows are named.
inline std::vector<std::string> FruitNames() {
    std::vector<std::string> names;
    for (state::Fruit f : state::kFruits) names.emplace_back(state::FruitName(f));
    return names;
}

struct FarmFixture : ::testing::Test {
    pulpora::Session s;

    // What the city's first start leaves behind.
    void FirstRunSave() {
        auto& p = s.prefs();
        p.SetString("firstSet", "No");
        p.SetInt("Money", 30);
        for (state::Fruit f : state::kFruits) p.SetInt(state::StockKey(f), 0);
        p.SetInt("cOrange", 5);
        p.SetInt("cBlueberry", 5);
        p.SetInt("cLemon", 5);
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

    void LoadFarm() { ASSERT_TRUE(s.Load(2)); }

    eng::GameObject* Obj(const std::string& path) {
        std::string why;
        eng::GameObject* o = s.Find(path, &why);
        EXPECT_NE(o, nullptr) << path << ": " << why;
        return o;
    }
    template <class T>
    T* Get(const std::string& path) {
        eng::GameObject* o = Obj(path);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    bool Shown(const std::string& path) {
        eng::GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        auto* t = Get<eng::Text>(path);
        return t ? t->text : "<none>";
    }
    bool Interactable(const std::string& path) {
        auto* b = Get<eng::Button>(path);
        return b && b->interactable;
    }
    void Tap(const std::string& path) {
        std::string why;
        EXPECT_TRUE(s.Tap(path, &why)) << path << ": " << why;
    }
    PlantManager* Row(const std::string& fruit) { return Get<PlantManager>(fruit); }
    FarmTimeManager* Clock() { return s.engine().FindObjectOfType<FarmTimeManager>(); }
    int Int(const std::string& key, int def = -1) { return s.prefs().GetInt(key, def); }

    std::vector<std::string> Sounds() { return s.engine().TakeSounds(); }
    static int Count(const std::vector<std::string>& v, const std::string& name) {
        return static_cast<int>(std::count(v.begin(), v.end(), name));
    }
    // Runs frames until `done` holds or `seconds` of game time have passed.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            s.Frames(1);
        }
        return done();
    }
};

}  // namespace farmtest
