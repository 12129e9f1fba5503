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
    // Played in order on one store that starts with "apples" at 10.
    const Case cases[] = {
        {"the same value again", "apples", Value{10}, false},
        {"another value", "apples", Value{25}, true},
        {"another key", "pears", Value{3}, false},
        {"the same number as a float", "apples", Value{25.f}, true},
        {"a string", "apples", Value{std::string("25")}, true},
        {"the same string", "apples", Value{std::string("25")}, false},
    };
    eng::MemoryStore store;
    store.SetInt("apples", 10);
    int told = 0;
    Value seen;
    const auto watch = store.OnChange("apples", [&] {
        ++told;
        seen = *store.Get("apples");  // the key already holds the new value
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
    auto a = store.OnChange("apples", [&] { ++first; });
    auto b = store.OnChange("apples", [&] { ++second; });
    store.SetInt("apples", 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    b.Drop();
    store.SetInt("apples", 2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    // A moved handle keeps the watch, and dropping it ends the watch.
    eng::KeyValueStore::Watch moved = std::move(a);
    store.SetInt("apples", 3);
    EXPECT_EQ(first, 3);
    moved.Drop();
    store.SetInt("apples", 4);
    EXPECT_EQ(first, 3);
}

TEST(KeyValueStoreWatchTest, AListenerMayDropWatchesWhileItIsTold) {
    eng::MemoryStore store;
    std::vector<std::string> heard;
    eng::KeyValueStore::Watch first, second, third;
    first = store.OnChange("apples", [&] {
        heard.push_back("first");
        first.Drop();
        second.Drop();  // not told of this write any more
    });
    second = store.OnChange("apples", [&] { heard.push_back("second"); });
    third = store.OnChange("apples", [&] { heard.push_back("third"); });
    store.SetInt("apples", 1);
    store.SetInt("apples", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(KeyValueStoreWatchTest, AWatchMayOutliveItsStore) {
    eng::KeyValueStore::Watch watch;
    {
        eng::MemoryStore store;
        watch = store.OnChange("apples", [] {});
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
    store.SetInt("apples", 5);
    int told = 0;
    const auto watch = store.OnChange("apples", [&] { ++told; });
    EXPECT_FALSE(store.TrySet("apples", Value{9}));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(store.GetInt("apples", 0), 5);
}

TEST(KeyValueStoreRangeTest, AKeysRangeIsKeptUntilTheRangesAreSetAgain) {
    eng::MemoryStore store;
    int asked = 0;
    int top = 10;
    const auto ranges = [&](const std::string& key) -> std::optional<eng::KeyValueStore::IntRange> {
        ++asked;
        if (key != "pears") return std::nullopt;
        return eng::KeyValueStore::IntRange{1, top};
    };
    store.SetRanges(ranges);
    store.SetInt("pears", 50);
    EXPECT_EQ(store.GetInt("pears", 0), 10);
    store.SetInt("pears", 50);  // a write keeps the range beside the new value
    EXPECT_EQ(store.GetInt("pears", 0), 10);
    EXPECT_EQ(store.GetFloat("pears", 0), 0);  // an int read as a float is the default
    EXPECT_EQ(asked, 1);
    top = 40;
    store.SetRanges(ranges);
    store.SetInt("pears", 50);
    EXPECT_EQ(store.GetInt("pears", 0), 40);
    EXPECT_EQ(asked, 2);
    // Floats are kept within the same range.
    store.SetFloat("pears", 99.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("pears", 0), 40.f);
}

TEST(ShownNumberFollowTest, ALabelFollowsItsKeyThroughEveryWriterAndStopsWithItsNumber) {
    eng::MemoryStore store;
    eng::Text text;
    eng::Text* label = &text;
    auto shown = std::make_unique<eng::ShownNumber>(label, "$");
    // The reader's own default shows while the key is missing.
    shown->Follow(store, "apples", [&] { return store.GetInt("apples", 30); });
    EXPECT_EQ(text.text, "30$");
    store.SetInt("apples", 45);
    EXPECT_EQ(text.text, "45$");
    EXPECT_EQ(shown->value(), 45);
    shown.reset();
    store.SetInt("apples", 7);  // the number is gone: the label is left as it was
    EXPECT_EQ(text.text, "45$");
}

}  // namespace
