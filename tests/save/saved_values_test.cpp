// Saved values that break a rule of the game read as the rule allows, show so in the
// store, and are written back that way.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "engine/ui/text.h"
#include "platform/sqlite_store.h"
#include "state/scene_index.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;

using Value = eng::KeyValueStore::Value;

TEST(SavedValues, OutOfRangeValuesShowClampedInTheStoreAndAreSavedClamped) {
    TempDir tmp;
    const std::string save = tmp.File("save.db");
    {
        std::string notice;
        auto store = platform::SqliteStore::Open(save, notice);
        store->Set("Money", Value{-100});
        store->Set("pLemon1", Value{0});
        store->Set("pOrange1", Value{99});
        store->Set("cLemon", Value{-5});
    }
    {
        pulpora::Session game({.savePath = save});
        ASSERT_TRUE(game.Load(state::ToInt(state::SceneIndex::Store1)));
        const auto text = [&](const char* name) { return game.Find(name)->GetComponent<eng::Text>()->text; };
        EXPECT_EQ(text("MoneyUiText"), "0");
        EXPECT_EQ(text("lemonPriceText"), "1 $");
        EXPECT_EQ(text("orangePriceText"), "5 $");
        EXPECT_EQ(text("lemonCount1"), "0");
        game.prefs().SetInt("Level", 2);  // any write takes the repairs with it
    }
    std::string notice;
    auto store = platform::SqliteStore::Open(save, notice);
    EXPECT_EQ(store->Get("Money"), Value{0});
    EXPECT_EQ(store->Get("pLemon1"), Value{1});
    EXPECT_EQ(store->Get("pOrange1"), Value{5});
    EXPECT_EQ(store->Get("cLemon"), Value{0});
}

}  // namespace
