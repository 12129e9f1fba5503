/*
 * Pins down the tables that name every saved value: which fruits exist and how they are numbered,
 * which store sells or opens each, and how each key is spelled, typed and defaulted. The tests
 * only look things up in constant tables and compare them with values written out here, so they
 * need no session or save and can run in any order. Some checks compare one table with another
 * (fruits with stores, keys with the pairs a store sells), so a change to one table usually needs
 * a matching change in the other as well as here.
 */
#include "state/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "state/store_table.h"

namespace {

using state::Fruit;
using state::ValueType;

TEST(FruitTest, NamesAndIndicesRoundTrip) {
    // A fruit's place in this list is its index less one, so Orange is 1 and Watermelon is 8.
    // Reordering the fruits fails here.
    const char* names[] = {"Orange", "Blueberry", "Lemon", "Cranberry", "Grape", "Pomegranate", "Acai", "Watermelon"};
    for (int index = 1; index <= state::kFruitCount; ++index) {
        const auto fruit = state::FruitFromIndex(index);
        // Stops the test on an empty result, since the next lines dereference it.
        ASSERT_TRUE(fruit);
        EXPECT_EQ(state::FruitIndex(*fruit), index);
        EXPECT_EQ(state::FruitName(*fruit), names[index - 1]);
        EXPECT_EQ(state::FruitFromName(names[index - 1]), fruit);
    }
    // Indices start at 1, so 0 and 9 lie just outside the two ends. Name lookup is case-sensitive
    // and gives an empty result for an unknown name.
    EXPECT_FALSE(state::FruitFromIndex(0));
    EXPECT_FALSE(state::FruitFromIndex(9));
    EXPECT_FALSE(state::FruitFromName("orange"));
    EXPECT_FALSE(state::FruitFromName(""));
}

TEST(FruitTest, TheFruitTableAgreesWithTheStoreTable) {
    const state::StoreRow& first = *state::FindStoreRow(1);
    for (const state::FruitRow& row : state::kFruitTable) {
        SCOPED_TRACE(std::string(row.name));
        // The rows always open are the first store's fruits, the ones a new game has stock of.
        const bool firstStore = state::StoreSells(1, row.fruit);
        // An opening store of 0 means that no purchase is needed for the row.
        EXPECT_EQ(row.openingStore == 0, firstStore);
        EXPECT_EQ(row.starterStock, firstStore ? 5 : 0);
        // A row opens with a store that sells its fruit, and that store lists it.
        if (row.openingStore > 0) {
            // Rows with opening store 0 are left out because store 0 sells nothing, so the check
            // would fail for them.
            EXPECT_TRUE(state::StoreSells(row.openingStore, row.fruit));
        }
        // Grape has opening store 2 and must appear once in that store's list. Orange has 0, and
        // asking for store 0 gives an empty list, so its expected count is 0.
        const auto opened = state::RowsOpenedBy(row.openingStore);
        EXPECT_EQ(std::count(opened.begin(), opened.end(), row.fruit), row.openingStore > 0 ? 1 : 0);
        // Tags, sprites and scene objects spell it in lower case.
        std::string lower(row.name);
        // Only the first letter changes, which is enough while each name is one word with a single
        // capital: 'O' - 'A' + 'a' is 'o'.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        EXPECT_EQ(row.lowerName, lower);
    }
    // Store 0 is no store at all: it lists nothing even though three rows carry 0 as their opening
    // store. Store 5 is past the last one.
    EXPECT_TRUE(state::RowsOpenedBy(0).empty());
    EXPECT_TRUE(state::RowsOpenedBy(5).empty());
    for (state::Fruit f : first.fruits) EXPECT_EQ(state::OpeningStore(f), 0);
}

TEST(KeysTest, EachReaderTakesItsDefaultFromTheKeyTable) {
    using state::Reader;
    // One key can have several defaults, depending on which part of the game reads it and in which
    // store. The store is 0 for readers not tied to one.
    struct Case {
        std::string key;
        Reader reader;
        int store;
        int expected;
    };
    // With nothing saved, Money reads as 10 usually, 30 for the farm manager and 5 for the spots
    // of store 1, but 10 again for those of store 2. An unknown key gives 0 instead of failing.
    const Case cases[] = {
        {state::key::Money, Reader::Usual, 0, 10},
        {state::key::Money, Reader::FarmManager, 0, 30},
        {state::key::Money, Reader::MoneyReward, 0, 30},
        {state::key::Money, Reader::StoreSpots, 1, 5},
        {state::key::Money, Reader::StoreSpots, 2, 10},
        {state::key::Money, Reader::StoreCounter, 1, 10},
        {state::StockKey(Fruit::Lemon), Reader::Usual, 0, 5},
        {state::StockKey(Fruit::Lemon), Reader::StoreCounter, 3, 10},
        {state::StockKey(Fruit::Lemon), Reader::StoreCounter, 1, 5},
        {state::StockKey(Fruit::Grape), Reader::StoreCounter, 2, 0},
        {state::key::Storage, Reader::FarmManager, 0, 30},
        {state::key::Level, Reader::Usual, 0, 1},
        {state::key::MaxProcess, Reader::Usual, 0, 30},
        {state::key::SoundsOn, Reader::Usual, 0, 1},
        {state::PriceKey(Fruit::Acai, 4), Reader::Usual, 0, 6},
        {state::StoreOwnedKey(3), Reader::Usual, 0, 0},
        {state::LvlKey(Fruit::Acai), Reader::Usual, 0, 1},
        {state::SeedKey(Fruit::Orange), Reader::Usual, 0, 2},
        {"targetSoldOrange1", Reader::Usual, 0, 5},
        {"notAKey", Reader::Usual, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(state::IntDefault(c.key, c.reader, c.store), c.expected) << c.key << " store " << c.store;
    EXPECT_EQ(state::FloatDefault(state::TimeKey(Fruit::Lemon)), 10.0f);
    EXPECT_EQ(state::StringDefault(state::key::firstSet), "Yes");
    EXPECT_EQ(state::StringDefault(state::key::Language), "en");
    // A default of another type than the key's is none.
    EXPECT_EQ(state::IntDefault(state::key::firstSet), 0);
    EXPECT_EQ(state::StringDefault(state::key::Money), "");
    // The type is compared with the position of the alternative the default holds, so the order of
    // ValueType and that of the default's alternatives must change together.
    for (const auto& info : state::AllKeys()) EXPECT_EQ(static_cast<size_t>(info.type), info.def.index()) << info.key;
    // A default kept for one reader must belong to a key in the main table, so a misspelt one is
    // caught here.
    for (const auto& own : state::ReaderDefaults()) EXPECT_NE(state::FindKey(own.key), nullptr) << own.key;
}

// Values are saved under these exact strings, so a changed spelling would no longer find what an
// existing save holds. Some families put the fruit after a prefix, others before a suffix, and a
// store number comes last.
TEST(KeysTest, FamiliesAreSpelledAsTheGameReadsThem) {
    EXPECT_EQ(state::StockKey(Fruit::Orange), "cOrange");
    EXPECT_EQ(state::HarvestKey(Fruit::Acai), "PlantAcai");
    EXPECT_EQ(state::LvlKey(Fruit::Lemon), "Lemonlvl");
    EXPECT_EQ(state::GiveKey(Fruit::Grape), "Grapegive");
    EXPECT_EQ(state::TimeKey(Fruit::Cranberry), "Cranberrytime");
    EXPECT_EQ(state::UpgradeKey(Fruit::Pomegranate), "Pomegranateupgrade");
    EXPECT_EQ(state::SeedKey(Fruit::Blueberry), "Blueberryseed");
    EXPECT_EQ(state::BoostKey(Fruit::Watermelon), "Watermelonboost");
    EXPECT_EQ(state::PriceKey(Fruit::Pomegranate, 3), "pPomegranate3");
    EXPECT_EQ(state::SoldKey(Fruit::Orange, 2), "soldOrange2");
    EXPECT_EQ(state::StoreOwnedKey(4), "Store4");
}

TEST(KeysTest, TableHoldsEveryKeyOnceWithItsType) {
    std::set<std::string> seen;
    for (const auto& info : state::AllKeys()) {
        EXPECT_TRUE(seen.insert(info.key).second) << "twice: " << info.key;
        EXPECT_FALSE(info.meaning.empty()) << info.key;
        // Compares addresses, not contents: the lookup must return the table's own entry, not a
        // copy.
        EXPECT_EQ(state::FindKey(info.key), &info);
    }
    // 6 single keys, 5 of how the game is shown and heard, 8 per fruit, 12 prices, 12 sales,
    // 3 stores, 3 level, 20 task targets and 4 tutorial keys.
    EXPECT_EQ(seen.size(), 6u + 5 + 8 * 8 + 12 + 12 + 3 + 3 + 20 + 4);

    const std::pair<const char*, ValueType> samples[] = {
        {"firstSet", ValueType::String},  {"Language", ValueType::String}, {"SoundsOn", ValueType::Int},
        {"MusicVolume", ValueType::Int},  {"Money", ValueType::Int},       {"cWatermelon", ValueType::Int},
        {"Orangetime", ValueType::Float}, {"Acailvl", ValueType::Int},     {"Storage", ValueType::Int},
        {"pAcai4", ValueType::Int},       {"soldLemon3", ValueType::Int},  {"PlantGrape", ValueType::Int},
        {"Store2", ValueType::Int},       {"MaxProcess", ValueType::Int},  {"Tutorialfarm", ValueType::Int},
    };
    for (const auto& [key, type] : samples) {
        const auto* info = state::FindKey(key);
        ASSERT_NE(info, nullptr) << key;
        EXPECT_EQ(info->type, type) << key;
    }
    // Only pairs a store sells have keys; spelling is exact.
    for (const char* absent : {"pGrape1", "soldOrange3", "Store1", "TutorialFarm", "money"}) {
        // Store1 is absent because the three store keys are for stores 2 to 4. The last two names
        // differ from real keys only in the case of one letter.
        EXPECT_EQ(state::FindKey(absent), nullptr) << absent;
    }
}

TEST(KeysTest, StoresSellTheirFruitsWithinTheirPriceRange) {
    EXPECT_TRUE(state::StoreSells(2, Fruit::Cranberry));
    EXPECT_FALSE(state::StoreSells(1, Fruit::Grape));
    // A store number outside 1 to 4 answers false, so callers get no error for it.
    EXPECT_FALSE(state::StoreSells(0, Fruit::Orange));
    EXPECT_FALSE(state::StoreSells(5, Fruit::Orange));
    for (int n = 1; n <= state::kStoreCount; ++n) {
        const auto* store = state::FindStoreRow(n);
        EXPECT_LE(store->minPrice, store->defaultPrice);
        EXPECT_LE(store->defaultPrice, store->maxPrice);
        for (Fruit f : store->fruits) {
            EXPECT_NE(state::FindKey(state::PriceKey(f, n)), nullptr);
            EXPECT_NE(state::FindKey(state::SoldKey(f, n)), nullptr);
        }
    }
}

TEST(KeysTest, CheckKeyTypeRefusesOnlyAKnownKeyOfAnotherType) {
    // The result is the complaint itself, and an empty string means the type is accepted.
    EXPECT_EQ(state::CheckKeyType("Money", ValueType::Int), "");
    EXPECT_EQ(state::CheckKeyType("Money", ValueType::String), "key Money holds int, not string");
    EXPECT_EQ(state::CheckKeyType("Lemontime", ValueType::Int), "key Lemontime holds float, not int");
    // This key is not in the table, so there is no type to contradict and any is accepted.
    EXPECT_EQ(state::CheckKeyType("taskPrizeSold1", ValueType::Float), "");

    for (auto type : {ValueType::Int, ValueType::Float, ValueType::String}) {
        EXPECT_EQ(state::TypeFromName(state::TypeName(type)), type);
    }
    EXPECT_FALSE(state::TypeFromName("double"));
}

}  // namespace

namespace {

// Each row is opened by exactly one store, and that store lists it among the rows it opens.
TEST(FruitTest, OwnershipMapAgreesBothWays) {
    // Indexed by fruit index less one: the first three fruits are opened by no store, Cranberry
    // and Grape by 2, Pomegranate by 3, Acai and Watermelon by 4.
    const int expected[] = {0, 0, 0, 2, 2, 3, 4, 4};
    for (Fruit f : state::kFruits) {
        const int store = state::OpeningStore(f);
        EXPECT_EQ(store, expected[state::FruitIndex(f) - 1]) << state::FruitName(f);
        // Adds up store numbers instead of counting, so one sum checks both which store lists the
        // fruit and how often. Grape gives 2; listed by store 3 as well it would give 5, and
        // listed twice by store 2 it would give 4.
        int listed = 0;
        for (int s = 1; s <= state::kStoreCount; ++s)
            for (Fruit opened : state::RowsOpenedBy(s)) listed += (opened == f) ? s : 0;
        EXPECT_EQ(listed, store) << state::FruitName(f);
    }
    // Store 1 opens nothing because its own fruits are available from the start.
    EXPECT_TRUE(state::RowsOpenedBy(1).empty());
    EXPECT_TRUE(state::RowsOpenedBy(5).empty());
}

}  // namespace
