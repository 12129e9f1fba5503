// Stores 2, 3 and 4 played headless on their real scenes.
#pragma once
#include <cctype>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/ui/button.h"
#include "state/store_table.h"
#include "stores/customer_spot.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"
#include "support/scene_fixture.h"

namespace store234 {

inline std::string Lower(std::string_view s) {
    std::string out(s);
    out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

class StoreFixture : public testsupport::SceneFixture, public ::testing::WithParamInterface<int> {
protected:
    StoreFixture() : SceneFixture({.seed = 7}) {}

    const state::StoreRow& row = *state::FindStoreRow(GetParam());
    JuiceCounter* gm = nullptr;
    IngredientBlender* blender = nullptr;
    std::vector<CustomerSpot*> spot;

    int store() const { return row.number; }
    std::string fruit(int i) const { return Lower(state::FruitName(row.fruits[i])); }
    std::string Stock(int i) const { return state::StockKeyOf(row, i); }

    // Every fruit in stock, so nothing ends the visit unasked.
    void StockUp(int each = 5) {
        for (int i = 0; i < 3; ++i) prefs().SetInt(Stock(i), each);
    }
    void Open() {
        Load(row.scene);
        gm = Get<JuiceCounter>("gameManager");
        blender = Get<IngredientBlender>("blender");
        spot.clear();
        for (int n = 1; n <= row.spots; ++n) spot.push_back(Get<CustomerSpot>("spawner" + std::to_string(n)));
        ASSERT_TRUE(gm && blender);
        for (auto* sp : spot) ASSERT_NE(sp, nullptr);
    }
    // Customers stay away: the tests that only make juice are not disturbed.
    void NoCustomers() {
        for (auto* sp : spot) sp->gameObject->SetActive(false);
    }
    void KeepOnlySpot(int n) {
        for (int k = 0; k < row.spots; ++k)
            if (k != n) spot[k]->gameObject->SetActive(false);
    }

    // A drag as the protocol makes it, and the few frames in which a released piece lands.
    bool DragTo(const std::string& from, const std::string& to) {
        const bool ok = s.Drag(from, to);
        s.Frames(3);
        return ok;
    }
    // A drag from an object straight down to the counter's front, away from the blender and
    // the customers.
    void DragDown(const std::string& from) {
        const eng::Vec3 a = s.Where(Obj(from));
        s.Touch(pulpora::Session::Phase::Down, a.x, a.y);
        for (int i = 1; i <= 20; ++i) s.Touch(pulpora::Session::Phase::Move, a.x, a.y - i * 10.f);
        s.Touch(pulpora::Session::Phase::Up, a.x, a.y - 200);
        s.Frames(3);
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
        s.Wait(2.1f);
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
