// The real city scene, headless, with its house video, on an in-memory save.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/money_reward_manager.h"
#include "app/session.h"
#include "city/city_manager.h"
#include "city/level.h"
#include "city/loading_manager.h"
#include "city/task_panel.h"
#include "city/task_script.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/house_video.h"

namespace citytest {

struct CityFixture : ::testing::Test {
    pulpora::Session s;

    eng::KeyValueStore& prefs() { return s.prefs(); }
    int Int(const std::string& key, int def = -1) { return prefs().GetInt(key, def); }

    // Opens the city and waits out its loading screen.
    void Open(bool waitForLoading = true) {
        ASSERT_TRUE(s.Load(1));
        if (waitForLoading) s.Wait(3.1f);
    }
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
    CityManager* City() { return s.engine().FindObjectOfType<CityManager>(); }
    TaskPanel* Panel() { return s.engine().FindObjectOfType<TaskPanel>(); }
    Level* LevelBar() { return s.engine().FindObjectOfType<Level>(); }
    std::vector<std::string> Sounds() { return s.engine().TakeSounds(); }
    std::vector<std::string> Log() { return s.engine().TakeLog(); }
    static int Count(const std::vector<std::string>& v, const std::string& name) {
        return static_cast<int>(std::count(v.begin(), v.end(), name));
    }
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            s.Frames(1);
        }
        return done();
    }
    // Pulls the task list down and waits until it has arrived.
    void OpenTasks() {
        Tap("PullTask");
        ASSERT_TRUE(RunUntil([&] { return !Panel()->pulledUp; }, 2));
    }
};

}  // namespace citytest
