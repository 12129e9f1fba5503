// The first store's real scene, headless, with the helpers its tests share.
#pragma once
#include <cctype>
#include <string>

#include "engine/ui/text.h"
#include "stores/blender01.h"
#include "stores/game_manager.h"
#include "stores/spawn_idle01.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace store1test {

using pulpora::Session;

inline std::string Capital(const std::string& fruit) {
    std::string s = fruit;
    s[0] = static_cast<char>(std::toupper(s[0]));
    return s;
}

class Store1 : public testsupport::SceneFixture {
protected:
    explicit Store1(std::uint64_t seed = 1) : SceneFixture({.seed = seed}) { testsupport::PastTheTutorials(s.prefs()); }

    gameManager* gm = nullptr;
    blender01* blender = nullptr;
    SpawnIdle01* spot[3] = {};

    void Open() {
        Load(state::SceneIndex::Store1);
        gm = Get<gameManager>("gameManager");
        blender = Get<blender01>("blender");
        for (int i = 0; i < 3; ++i) spot[i] = Get<SpawnIdle01>("spawner" + std::to_string(i + 1));
        ASSERT_TRUE(gm && blender && spot[0] && spot[1] && spot[2]);
    }
    void DropCupOnBlender() { ASSERT_TRUE(s.Drag("Cups", "blender")); }
    void MakeJuice(const std::string& fruit) {
        DropCupOnBlender();
        ASSERT_TRUE(Shown("blenderPanel"));
        ASSERT_TRUE(s.Tap("Make" + Capital(fruit)));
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
        s.Wait(2.3f);
        ASSERT_TRUE(Shown(want + "Cup"));
        ASSERT_TRUE(s.Drag(want + "Cup", "spawner" + std::to_string(i + 1)));
        ASSERT_TRUE(spot[i]->neededTag.empty());
    }
    // Opens the store, keeps only the first spot that orders and serves it; -1 if none ordered.
    int OpenAndServeOne() {
        Open();
        const int i = WaitForOrder(40);
        if (i < 0) return i;
        KeepOnlySpot(i);
        Serve(i);
        return i;
    }
    eng::Color TextColour(const std::string& path) { return Obj(path)->GetComponent<eng::Text>()->color; }
};

}  // namespace store1test
