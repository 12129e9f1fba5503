// The shared fixture for behaviour tests on scenes: a real headless game, objects found by
// the names the control protocol uses, and a check that no delayed call named an
// operation that no component has (a misspelt name would otherwise do nothing, silently).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/scene_kit.h"
#include "state/scene_index.h"

namespace testsupport {

// Parameterised suites mix in ::testing::WithParamInterface<T>.
class SceneFixture : public ::testing::Test {
public:
    explicit SceneFixture(pulpora::SessionOptions options = {}) : s(std::move(options)) {
        auto forward = s.engine().logSink;
        s.engine().logSink = [this, forward](const std::string& line) {
            if (line.find("unknown operation") != std::string::npos) unknownCalls_.push_back(line);
            if (forward) forward(line);
        };
    }
    void TearDown() override { ExpectNoUnknownCalls(); }

    // Fails for each delayed call of an unknown operation since the last check.
    void ExpectNoUnknownCalls() {
        for (const std::string& line : unknownCalls_) ADD_FAILURE() << line;
        unknownCalls_.clear();
    }

    pulpora::Session s;

    eng::Engine& engine() { return s.engine(); }
    eng::KeyValueStore& prefs() { return s.prefs(); }
    int Int(const std::string& key, int def = -1) { return s.prefs().GetInt(key, def); }

    void Load(int scene) {
        std::string why;
        ASSERT_TRUE(s.Load(scene, &why)) << why;
    }
    void Load(state::SceneIndex scene) { Load(state::ToInt(scene)); }

    // The object at a path; a test failure (and null) when there is none or several.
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
    // Shown, its parents included.
    bool Shown(const std::string& path) {
        eng::GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    // A label's text, or a button's caption.
    std::string TextOf(const std::string& path) {
        eng::GameObject* o = Obj(path);
        if (!o) return "<none>";
        auto* t = o->GetComponent<eng::Text>();
        if (!t && o->GetComponent<eng::Button>()) t = o->GetComponentInChildren<eng::Text>();
        EXPECT_NE(t, nullptr) << path << " has no text";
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
    void Drag(const std::string& from, const std::string& to) {
        std::string why;
        EXPECT_TRUE(s.Drag(from, to, &why)) << from << " -> " << to << ": " << why;
    }

    // Runs frames until `done` holds or `seconds` of game time have passed.
    template <class F>
    bool WaitUntil(F done, float seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) {
            if (done()) return true;
            s.Frames(1);
        }
        return done();
    }

    std::vector<std::string> Sounds() { return s.game().TakeSounds(); }
    static bool Contains(const std::vector<std::string>& v, const std::string& item) {
        return std::find(v.begin(), v.end(), item) != v.end();
    }
    static int Count(const std::vector<std::string>& v, const std::string& item) {
        return static_cast<int>(std::count(v.begin(), v.end(), item));
    }

    // For scenes that go to one this build does not have yet: a scene that is only a camera
    // and a root named `root`, so a test can see that it arrived. A real scene is kept.
    void RegisterStandIn(state::SceneIndex scene, const std::string& root) {
        const int index = state::ToInt(scene);
        if (s.engine().HasScene(index)) return;
        s.engine().RegisterScene(index, "stand-in " + root, [root](eng::Engine& e) {
            kit::MainCamera(e);
            e.CreateObject(root, eng::Space::Screen);
        });
    }
    void RegisterStandInCity() { RegisterStandIn(state::SceneIndex::City, "standInCity"); }

private:
    std::vector<std::string> unknownCalls_;
};

}  // namespace testsupport
