#include "engine/prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/shown_number.h"

namespace {

using Value = eng::KeyValueStore::Value;

TEST(KeyValueStoreWatchTest, OnlyAWriteThatChangesTheWatchedKeyTellsItsListener) {
    struct Case {
        const char* what;
        const char* key;
        Value value;
        bool told;
    };
    // Played in order on one store that starts with "Money" at 10.
    const Case cases[] = {
        {"the same value again", "Money", Value{10}, false},
        {"another value", "Money", Value{25}, true},
        {"another key", "Level", Value{3}, false},
        {"the same number as a float", "Money", Value{25.f}, true},
        {"a string", "Money", Value{std::string("25")}, true},
        {"the same string", "Money", Value{std::string("25")}, false},
    };
    eng::MemoryStore store;
    store.SetInt("Money", 10);
    int told = 0;
    Value seen;
    const auto watch = store.OnChange("Money", [&] {
        ++told;
        seen = *store.Get("Money");  // the key already holds the new value
    });
    for (const Case& c : cases) {
        const int before = told;
        store.Set(c.key, c.value);
        EXPECT_EQ(told - before, c.told ? 1 : 0) << c.what;
        if (c.told) {
            EXPECT_EQ(seen, c.value) << c.what;
        }
    }
}

TEST(KeyValueStoreWatchTest, TheFirstValueOfAKeyIsAChangeAndADroppedWatchHearsNothing) {
    eng::MemoryStore store;
    int first = 0, second = 0;
    auto a = store.OnChange("Money", [&] { ++first; });
    auto b = store.OnChange("Money", [&] { ++second; });
    store.SetInt("Money", 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    b.Drop();
    store.SetInt("Money", 2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    // A moved handle keeps the watch, and dropping it ends the watch.
    eng::KeyValueStore::Watch moved = std::move(a);
    store.SetInt("Money", 3);
    EXPECT_EQ(first, 3);
    moved.Drop();
    store.SetInt("Money", 4);
    EXPECT_EQ(first, 3);
}

TEST(KeyValueStoreWatchTest, AListenerMayDropWatchesWhileItIsTold) {
    eng::MemoryStore store;
    std::vector<std::string> heard;
    eng::KeyValueStore::Watch first, second, third;
    first = store.OnChange("Money", [&] {
        heard.push_back("first");
        first.Drop();
        second.Drop();  // not told of this write any more
    });
    second = store.OnChange("Money", [&] { heard.push_back("second"); });
    third = store.OnChange("Money", [&] { heard.push_back("third"); });
    store.SetInt("Money", 1);
    store.SetInt("Money", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(KeyValueStoreWatchTest, AWatchMayOutliveItsStore) {
    eng::KeyValueStore::Watch watch;
    {
        eng::MemoryStore store;
        watch = store.OnChange("Money", [] {});
    }
    watch.Drop();  // the store is gone: nothing to drop, nothing touched
}

// A store that refuses every TrySet, as a full disk would.
class RefusingStore : public eng::MemoryStore {
protected:
    bool TryWrite(const std::string&, const Value&) override { return false; }
};

TEST(KeyValueStoreWatchTest, ARefusedWriteChangesNothingAndTellsNoOne) {
    RefusingStore store;
    store.SetInt("Money", 5);
    int told = 0;
    const auto watch = store.OnChange("Money", [&] { ++told; });
    EXPECT_FALSE(store.TrySet("Money", Value{9}));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(store.GetInt("Money", 0), 5);
}

TEST(KeyValueStoreRangeTest, AKeysRangeIsKeptUntilTheRangesAreSetAgain) {
    eng::MemoryStore store;
    int asked = 0;
    int top = 10;
    const auto ranges = [&](const std::string& key) -> std::optional<eng::KeyValueStore::IntRange> {
        ++asked;
        if (key != "Level") return std::nullopt;
        return eng::KeyValueStore::IntRange{1, top};
    };
    store.SetRanges(ranges);
    store.SetInt("Level", 50);
    EXPECT_EQ(store.GetInt("Level", 0), 10);
    store.SetInt("Level", 50);  // a write keeps the range beside the new value
    EXPECT_EQ(store.GetInt("Level", 0), 10);
    EXPECT_EQ(store.GetFloat("Level", 0), 0);  // an int read as a float is the default
    EXPECT_EQ(asked, 1);
    top = 40;
    store.SetRanges(ranges);
    store.SetInt("Level", 50);
    EXPECT_EQ(store.GetInt("Level", 0), 40);
    EXPECT_EQ(asked, 2);
    // Floats are kept within the same range.
    store.SetFloat("Level", 99.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("Level", 0), 40.f);
}

TEST(ShownNumberFollowTest, ALabelFollowsItsKeyThroughEveryWriterAndStopsWithItsNumber) {
    eng::MemoryStore store;
    eng::Text text;
    eng::Text* label = &text;
    auto shown = std::make_unique<eng::ShownNumber>(label, "$");
    // The reader's own default shows while the key is missing.
    shown->Follow(store, "Money", [&] { return store.GetInt("Money", 30); });
    EXPECT_EQ(text.text, "30$");
    store.SetInt("Money", 45);
    EXPECT_EQ(text.text, "45$");
    EXPECT_EQ(shown->value(), 45);
    shown.reset();
    store.SetInt("Money", 7);  // the number is gone: the label is left as it was
    EXPECT_EQ(text.text, "45$");
}

}  // namespace
