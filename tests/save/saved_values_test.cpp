// Saved values that break a rule of the game read as the rule allows, show so in the
// store, and are written back that way.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <limits>
#include <string>

#include "app/session.h"
#include "engine/ui/text.h"
#include "platform/sqlite_store.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "support/past_tutorials.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;

using Value = eng::KeyValueStore::Value;

// The three stages share one save file and each closes it before the next opens it: raw values go
// in through a bare store, a Session shows them, and a new store reads the file back. The inner
// blocks do the closing; a store still open would leave the next one read-only.
TEST(SavedValues, OutOfRangeValuesShowClampedInTheStoreAndAreSavedClamped) {
    TempDir tmp;
    const std::string save = tmp.File("save.db");
    {
        std::string notice;
        auto store = platform::SqliteStore::Open(save, notice);
        // Three of these lie below their range and one above: Money -100 becomes 0, the lemon
        // price 0 becomes 1, the lemon stock -5 becomes 0, and the orange price 99 comes down to
        // 5.
        store->Set(state::key::Money, Value{-100});
        store->Set(state::PriceKey(state::Fruit::Lemon, 1), Value{0});
        store->Set(state::PriceKey(state::Fruit::Orange, 1), Value{99});
        store->Set(state::StockKey(state::Fruit::Lemon), Value{-5});
    }
    {
        pulpora::Session game({.savePath = save});
        ASSERT_TRUE(game.Load(state::ToInt(state::SceneIndex::Store1)));
        const auto text = [&](const char* name) { return game.Find(name)->GetComponent<eng::Text>()->text; };
        EXPECT_EQ(text("MoneyUiText"), "0");
        EXPECT_EQ(text("lemonPriceText"), "1 $");
        EXPECT_EQ(text("orangePriceText"), "5 $");
        EXPECT_EQ(text("lemonCount1"), "0");
        game.prefs().SetInt(state::key::Level, 2);  // any write takes the repairs with it
    }
    std::string notice;
    auto store = platform::SqliteStore::Open(save, notice);
    EXPECT_EQ(store->Get(state::key::Money), Value{0});
    EXPECT_EQ(store->Get(state::PriceKey(state::Fruit::Lemon, 1)), Value{1});
    EXPECT_EQ(store->Get(state::PriceKey(state::Fruit::Orange, 1)), Value{5});
    EXPECT_EQ(store->Get(state::StockKey(state::Fruit::Lemon)), Value{0});
}

// Every saved number at either end of its type, in every scene: what is shown and what the
// game reads stays within what play can make (no negative level, basket or growth time).
TEST(SavedValues, NumbersAtTheirLimitsReadWithinTheirRangeInEveryScene) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // The low end for floats is -kBig, because numeric_limits<float>::min() is the smallest
    // positive normal number, not the most negative one.
    constexpr float kBig = std::numeric_limits<float>::max();
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "largest" : "smallest");
        for (int scene = 0; scene < state::kSceneCount; ++scene) {
            SCOPED_TRACE("scene " + std::to_string(scene));
            // A new session for each scene and limit, so nothing one scene writes or repairs can
            // hide a bad read in the next.
            pulpora::Session game({.seed = 2});
            auto& p = game.prefs();
            for (const state::KeyInfo& k : state::AllKeys()) {
                if (k.type == state::ValueType::Int) p.SetInt(k.key, high ? kMax : kMin);
                if (k.type == state::ValueType::Float) p.SetFloat(k.key, high ? kBig : -kBig);
            }
            p.SetString(state::key::firstSet, "No");
            // Comes after the loop that fills in the limits, which would otherwise overwrite any
            // number this sets.
            testsupport::PastTheTutorials(p);
            ASSERT_TRUE(game.Load(scene));
            game.Wait(4);
            for (eng::GameObject* o : game.engine().objects()) {
                const auto* t = o->GetComponent<eng::Text>();
                if (!t || !o->activeInHierarchy()) continue;
                // Looks at each '-' in the text and counts it only when a digit follows directly:
                // "-3" fails, while "pop-up" or a '-' at the very end passes.
                for (std::size_t i = t->text.find('-'); i != std::string::npos; i = t->text.find('-', i + 1)) {
                    const bool number =
                        i + 1 < t->text.size() && std::isdigit(static_cast<unsigned char>(t->text[i + 1]));
                    EXPECT_FALSE(number) << o->name << " shows " << t->text;
                }
            }
            for (const state::KeyInfo& k : state::AllKeys()) {
                if (!k.range) continue;
                if (k.type == state::ValueType::Int) {
                    // The fallback is the range's own minimum, so a key with no value passes and
                    // only a number really read out of range fails.
                    const int v = p.GetInt(k.key, k.range->min);
                    EXPECT_TRUE(v >= k.range->min && v <= k.range->max) << k.key << " reads " << v;
                } else if (k.type == state::ValueType::Float) {
                    const float v = p.GetFloat(k.key, static_cast<float>(k.range->min));
                    EXPECT_TRUE(v >= k.range->min && v <= k.range->max) << k.key << " reads " << v;
                }
            }
        }
        // HasFailure covers the whole test so far, so a failure at the lower limit also shows in
        // the row for the upper one.
        std::printf("| every saved number at its %s limit in all 7 scenes | read within range | %d lost |\n",
                    high ? "upper" : "lower", ::testing::Test::HasFailure() ? 1 : 0);
    }
}

}  // namespace
