// A real scene played headless: finding objects by the names the control protocol uses,
// reading what they show, tapping them and running frames.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

struct SceneFixture : ::testing::Test {
    pulpora::Session s;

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
