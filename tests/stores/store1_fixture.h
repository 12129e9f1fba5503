// The first store's real scene, headless, with the helpers its tests share.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/ui/text.h"
#include "stores/blender01.h"
#include "stores/game_manager.h"
#include "stores/spawn_idle01.h"

namespace store1test {

using pulpora::Session;

inline std::string Capital(const std::string& fruit) {
    std::string s = fruit;
    s[0] = static_cast<char>(std::toupper(s[0]));
    return s;
}

inline bool Contains(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

class Store1 : public ::testing::Test {
protected:
    explicit Store1(std::uint64_t seed = 1) : session({.seed = seed}) {}

    Session session;
    gameManager* gm = nullptr;
    blender01* blender = nullptr;
    SpawnIdle01* spot[3] = {};

    eng::KeyValueStore& prefs() { return session.prefs(); }
    eng::Engine& engine() { return session.engine(); }

    void Open() {
        ASSERT_TRUE(session.Load(3));
        gm = Obj("gameManager")->GetComponent<gameManager>();
        blender = Obj("blender")->GetComponent<blender01>();
        for (int i = 0; i < 3; ++i) spot[i] = Obj("spawner" + std::to_string(i + 1))->GetComponent<SpawnIdle01>();
        ASSERT_TRUE(gm && blender && spot[0] && spot[1] && spot[2]);
    }
    eng::GameObject* Obj(const std::string& path) {
        std::string error;
        eng::GameObject* o = session.Find(path, &error);
        EXPECT_NE(o, nullptr) << error;
        return o;
    }
    bool Visible(const std::string& path) {
        eng::GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    // Runs frames until the condition holds; false if it never did within the time.
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < std::lround(seconds * 60); ++i) {
            if (done()) return true;
            session.Frames(1);
        }
        return done();
    }
    void DropCupOnBlender() { ASSERT_TRUE(session.Drag("Cups", "blender")); }
    void MakeJuice(const std::string& fruit) {
        DropCupOnBlender();
        ASSERT_TRUE(Visible("blenderPanel"));
        ASSERT_TRUE(session.Tap("Make" + Capital(fruit)));
    }
    // The first spot (from the cups' side) with an open order; -1 if none came.
    int WaitForOrder(float seconds, const std::string& tag = "") {
        int found = -1;
        WaitUntil(
            [&] {
                for (int i = 0; i < 3; ++i)
                    if (!spot[i]->neededTag.empty() && (tag.empty() || spot[i]->neededTag == tag)) {
                        found = i;
                        return true;
                    }
                return false;
            },
            seconds);
        return found;
    }
    // Leaves only spot i running; the others stand still, as the tutorial's hidden spots do.
    void KeepOnlySpot(int i) {
        for (int k = 0; k < 3; ++k)
            if (k != i) spot[k]->gameObject->SetActive(false);
    }
    // Serves the open order of spot i with a freshly made juice.
    void Serve(int i) {
        std::string want = spot[i]->neededTag;
        MakeJuice(want);
        session.Wait(2.3f);
        ASSERT_TRUE(Visible(want + "Cup"));
        ASSERT_TRUE(session.Drag(want + "Cup", "spawner" + std::to_string(i + 1)));
        ASSERT_TRUE(spot[i]->neededTag.empty());
    }
    std::string TextOf(const std::string& path) { return Obj(path)->GetComponent<eng::Text>()->text; }
    eng::Color TextColour(const std::string& path) { return Obj(path)->GetComponent<eng::Text>()->color; }
};

}  // namespace store1test
