// Plays every scene this build has, the way a restless player would, and checks that every
// key the game writes meanwhile is one the key table knows, with the type the table gives.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/collider2d.h"
#include "engine/ui/button.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

using Value = eng::KeyValueStore::Value;

// Passes everything to the real store and remembers the type of each key written.
class RecordingStore : public eng::KeyValueStore {
public:
    explicit RecordingStore(eng::KeyValueStore& inner) : inner_(inner) {}
    std::optional<Value> Get(const std::string& key) const override { return inner_.Get(key); }
    bool Write(const std::string& key, const Value& value) override {
        written[key].insert(TypeOf(value));
        return inner_.Set(key, value);
    }
    static state::ValueType TypeOf(const Value& v) {
        if (std::holds_alternative<int>(v)) return state::ValueType::Int;
        if (std::holds_alternative<float>(v)) return state::ValueType::Float;
        return state::ValueType::String;
    }
    std::map<std::string, std::set<state::ValueType>> written;

private:
    eng::KeyValueStore& inner_;
};

struct PlayedKeys : testsupport::SceneFixture {
    PlayedKeys() : SceneFixture({.seed = 11}) {}
    // The engine's components may still write while the session is torn down, after the
    // recorder is gone: they write to the save itself again.
    ~PlayedKeys() override { s.engine().prefs = &s.prefs(); }

    std::unique_ptr<RecordingStore> recorder;
    std::mt19937 rng{11};

    void SetUp() override {
        recorder = std::make_unique<RecordingStore>(s.prefs());
        s.engine().prefs = recorder.get();
        // Enough money and every store, so that every row and purchase can be reached; the
        // first run is over, so the city keeps the money as it is.
        recorder->SetString(state::key::firstSet, "No");
        recorder->SetInt(state::key::Money, 5000);
        // Sales enough for the city's tasks to be claimed again and again.
        recorder->SetInt(state::SoldKey(state::Fruit::Orange, 1), 500);
        for (int store = 2; store <= state::kStoreCount; ++store) recorder->SetInt(state::StoreOwnedKey(store), 1);
        // Past the tutorials, whose locks would keep a random player on one button.
        testsupport::PastTheTutorials(*recorder);
        recorder->written.clear();
    }

    template <class T>
    T* Pick(const std::vector<T*>& v) {
        return v.empty() ? nullptr : v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    }
    void TapAt(eng::Vec3 p) {
        s.Touch(pulpora::Session::Phase::Down, p.x, p.y);
        s.Touch(pulpora::Session::Phase::Up, p.x, p.y);
    }
    void DragBetween(eng::Vec3 a, eng::Vec3 b) {
        s.Touch(pulpora::Session::Phase::Down, a.x, a.y);
        for (int i = 1; i <= 8; ++i) {
            const float t = i / 8.f;
            s.Touch(pulpora::Session::Phase::Move, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
        s.Touch(pulpora::Session::Phase::Up, b.x, b.y);
    }
    // One move: a tap on a live button or toggle, or a drag from one touchable piece to another.
    void PlayOnce() {
        std::vector<eng::Selectable*> buttons;
        // The player stays in the scene played: the ways out to other scenes are left alone.
        static const std::set<std::string> kWaysOut = {"GoToCity", "GoFarm",   "GoStore1",     "GoStore2",
                                                       "GoStore3", "GoStore4", "GoToMainMenu", "GoCity"};
        for (eng::Selectable* b : s.engine().FindObjectsOfType<eng::Selectable>()) {
            auto* button = dynamic_cast<eng::Button*>(b);
            if (b->interactable && !(button && kWaysOut.count(button->actionName()))) buttons.push_back(b);
        }
        std::vector<eng::Collider2D*> pieces = s.engine().FindObjectsOfType<eng::Collider2D>();
        const bool drag = !pieces.empty() && (buttons.empty() || rng() % 2 == 0);
        if (drag) {
            DragBetween(s.Where(Pick(pieces)->gameObject), s.Where(Pick(pieces)->gameObject));
        } else if (eng::Selectable* b = Pick(buttons)) {
            TapAt(s.Where(b->gameObject));
        }
        s.Frames(static_cast<int>(rng() % 40));
    }
};

TEST_F(PlayedKeys, EveryKeyWrittenInPlayIsInTheTableWithItsType) {
    // Every scene the game has.
    using state::SceneIndex;
    for (SceneIndex scene : {SceneIndex::MainMenu, SceneIndex::City, SceneIndex::Farm, SceneIndex::Store1,
                             SceneIndex::Store2, SceneIndex::Store3, SceneIndex::Store4}) {
        SCOPED_TRACE("scene " + std::to_string(state::ToInt(scene)));
        const size_t keysBefore = recorder->written.size();
        ASSERT_NO_FATAL_FAILURE(Load(scene));
        for (int move = 0; move < 400; ++move) {
            PlayOnce();
            // Should some other way out be taken, come back to the scene played.
            if (s.engine().activeSceneIndex() != state::ToInt(scene)) {
                ASSERT_NO_FATAL_FAILURE(Load(scene));
            }
        }
        EXPECT_GT(recorder->written.size(), keysBefore) << "playing wrote no new key";
    }
    for (const auto& [key, types] : recorder->written) {
        const state::KeyInfo* info = state::FindKey(key);
        EXPECT_NE(info, nullptr) << key << " is written but not in the key table";
        for (state::ValueType t : types)
            EXPECT_EQ(state::CheckKeyType(key, t), "") << key << " written as " << state::TypeName(t);
    }
    // Play reached the keys of a row, of the basket and of a store sale.
    for (const std::string& key : {state::key::Money, state::LvlKey(state::Fruit::Orange),
                                   state::HarvestKey(state::Fruit::Orange), state::key::Storage})
        EXPECT_TRUE(recorder->written.count(key)) << key << " was never written";
}

}  // namespace
