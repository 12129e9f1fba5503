// Stores 2, 3 and 4 played headless on their real scenes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/camera.h"
#include "engine/ui/button.h"
#include "state/store_table.h"
#include "stores/customer_spot.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"

namespace store234 {

inline std::string Lower(std::string_view s) {
    std::string out(s);
    out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

class StoreFixture : public ::testing::TestWithParam<int> {
protected:
    StoreFixture() : session({.seed = 7}) {}

    pulpora::Session session;
    const state::StoreRow& row = *state::FindStoreRow(GetParam());
    JuiceCounter* gm = nullptr;
    IngredientBlender* blender = nullptr;
    std::vector<CustomerSpot*> spot;

    eng::KeyValueStore& prefs() { return session.prefs(); }
    eng::Engine& engine() { return session.engine(); }
    int store() const { return row.number; }
    std::string fruit(int i) const { return Lower(state::FruitName(row.fruits[i])); }
    std::string Stock(int i) const { return state::StockKeyOf(row, i); }

    // Every fruit in stock, so nothing ends the visit unasked.
    void StockUp(int each = 5) {
        for (int i = 0; i < 3; ++i) prefs().SetInt(Stock(i), each);
    }
    void Open() {
        ASSERT_TRUE(session.Load(state::ToInt(row.scene)));
        gm = Obj("gameManager")->GetComponent<JuiceCounter>();
        blender = Obj("blender")->GetComponent<IngredientBlender>();
        spot.clear();
        for (int n = 1; n <= row.spots; ++n)
            spot.push_back(Obj("spawner" + std::to_string(n))->GetComponent<CustomerSpot>());
        ASSERT_TRUE(gm && blender);
        for (auto* s : spot) ASSERT_NE(s, nullptr);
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
    std::string TextOf(const std::string& path) { return Obj(path)->GetComponent<eng::Text>()->text; }
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < std::lround(seconds * 60); ++i) {
            if (done()) return true;
            session.Frames(1);
        }
        return done();
    }
    std::vector<std::string> Sounds() { return engine().TakeSounds(); }
    static bool Contains(const std::vector<std::string>& v, const std::string& x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    }
    // Customers stay away: the tests that only make juice are not disturbed.
    void NoCustomers() {
        for (auto* s : spot) s->gameObject->SetActive(false);
    }
    void KeepOnlySpot(int n) {
        for (int k = 0; k < row.spots; ++k)
            if (k != n) spot[k]->gameObject->SetActive(false);
    }

    // A drag as the protocol makes it, and the few frames in which a released piece lands.
    bool DragTo(const std::string& from, const std::string& to) {
        const bool ok = session.Drag(from, to);
        session.Frames(3);
        return ok;
    }
    // A drag from an object straight down to the counter's front, away from the blender and
    // the customers.
    void DragDown(const std::string& from) {
        const eng::Vec3 a = session.Where(Obj(from));
        session.Touch(pulpora::Session::Phase::Down, a.x, a.y);
        for (int i = 1; i <= 20; ++i) session.Touch(pulpora::Session::Phase::Move, a.x, a.y - i * 10.f);
        session.Touch(pulpora::Session::Phase::Up, a.x, a.y - 200);
        session.Frames(3);
    }
    // The source a player drags each ingredient from.
    std::string Source(char ingredient, int fruitIndex) const {
        switch (ingredient) {
            case 'F':
                return fruit(fruitIndex) + "Basket";
            case 'I':
                return "iceMachine";
            case 'S':
                return "sugarBag";
            default:
                return "water";
        }
    }
    // Drops the four ingredients in the given order, e.g. "WFIS".
    void AddIngredients(const std::string& order, int fruitIndex) {
        for (char c : order) ASSERT_TRUE(DragTo(Source(c, fruitIndex), "blender")) << c;
    }
    bool PosEmpty(int p) const {
        return p == 1 ? blender->pos1Empty : p == 2 ? blender->pos2Empty : blender->pos3Empty;
    }
    // Makes a juice and pours it; the position (1 to 3) it was poured into, or 0.
    int MakeAndPour(int fruitIndex, const std::string& order = "FISW") {
        AddIngredients(order, fruitIndex);
        session.Wait(2.1f);
        EXPECT_TRUE(blender->juiceReady);
        bool before[3] = {PosEmpty(1), PosEmpty(2), PosEmpty(3)};
        EXPECT_TRUE(DragTo("Cups", "blender"));
        for (int p = 1; p <= 3; ++p)
            if (before[p - 1] && !PosEmpty(p)) return p;
        return 0;
    }
    int Occupied() const { return !blender->pos1Empty + !blender->pos2Empty + !blender->pos3Empty; }
    // The first spot with an open order, or -1.
    int WaitForOrder(float seconds) {
        int found = -1;
        WaitUntil(
            [&] {
                for (int n = 0; n < row.spots; ++n)
                    if (spot[n]->choosedFruit != 0 && spot[n]->gameObject->activeInHierarchy()) {
                        found = n;
                        return true;
                    }
                return false;
            },
            seconds);
        return found;
    }
};

inline std::string StoreName(const ::testing::TestParamInfo<int>& info) { return "Store" + std::to_string(info.param); }

}  // namespace store234
