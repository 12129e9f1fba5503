#include "state/keys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using state::Fruit;
using state::ValueType;

TEST(FruitTest, NamesAndIndicesRoundTrip) {
    const char* names[] = {"Orange", "Blueberry", "Lemon", "Cranberry", "Grape", "Pomegranate", "Acai", "Watermelon"};
    for (int index = 1; index <= state::kFruitCount; ++index) {
        const auto fruit = state::FruitFromIndex(index);
        ASSERT_TRUE(fruit);
        EXPECT_EQ(state::FruitIndex(*fruit), index);
        EXPECT_EQ(state::FruitName(*fruit), names[index - 1]);
        EXPECT_EQ(state::FruitFromName(names[index - 1]), fruit);
    }
    EXPECT_FALSE(state::FruitFromIndex(0));
    EXPECT_FALSE(state::FruitFromIndex(9));
    EXPECT_FALSE(state::FruitFromName("orange"));
    EXPECT_FALSE(state::FruitFromName(""));
}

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
        EXPECT_EQ(state::FindKey(info.key), &info);
    }
    // 6 single keys, 5 of how the game is shown and heard, 8 per fruit, 12 prices, 12 sales,
    // 3 stores, 3 level, 20 task targets and 4 tutorial keys.
    EXPECT_EQ(seen.size(), 6u + 5 + 8 * 8 + 12 + 12 + 3 + 3 + 20 + 4);

    const std::pair<const char*, ValueType> samples[] = {
        {"firstSet", ValueType::String}, {"Language", ValueType::String},  {"SoundsOn", ValueType::Int},  {"MusicVolume", ValueType::Int},
        {"Money", ValueType::Int},       {"cWatermelon", ValueType::Int},  {"Orangetime", ValueType::Float},
        {"Acailvl", ValueType::Int},     {"Storage", ValueType::Int},      {"pAcai4", ValueType::Int},
        {"soldLemon3", ValueType::Int},  {"PlantGrape", ValueType::Int},   {"Store2", ValueType::Int},
        {"MaxProcess", ValueType::Int},  {"Tutorialfarm", ValueType::Int},
    };
    for (const auto& [key, type] : samples) {
        const auto* info = state::FindKey(key);
        ASSERT_NE(info, nullptr) << key;
        EXPECT_EQ(info->type, type) << key;
    }
    // Only pairs a store sells have keys; spelling is exact.
    for (const char* absent : {"pGrape1", "soldOrange3", "Store1", "TutorialFarm", "money"}) {
        EXPECT_EQ(state::FindKey(absent), nullptr) << absent;
    }
}

TEST(KeysTest, StoresSellTheirFruitsWithinTheirPriceRange) {
    EXPECT_EQ(state::FindStore(0), nullptr);
    EXPECT_EQ(state::FindStore(5), nullptr);
    const auto* store4 = state::FindStore(4);
    ASSERT_NE(store4, nullptr);
    EXPECT_EQ(store4->minPrice, 2);
    EXPECT_EQ(store4->maxPrice, 8);
    EXPECT_EQ(store4->defaultPrice, 6);
    EXPECT_TRUE(state::StoreSells(2, Fruit::Cranberry));
    EXPECT_FALSE(state::StoreSells(1, Fruit::Grape));
    for (int n = 1; n <= state::kStoreCount; ++n) {
        const auto* store = state::FindStore(n);
        EXPECT_LE(store->minPrice, store->defaultPrice);
        EXPECT_LE(store->defaultPrice, store->maxPrice);
        for (Fruit f : store->fruits) {
            EXPECT_NE(state::FindKey(state::PriceKey(f, n)), nullptr);
            EXPECT_NE(state::FindKey(state::SoldKey(f, n)), nullptr);
        }
    }
}

TEST(KeysTest, CheckKeyTypeRefusesOnlyAKnownKeyOfAnotherType) {
    EXPECT_EQ(state::CheckKeyType("Money", ValueType::Int), "");
    EXPECT_EQ(state::CheckKeyType("Money", ValueType::String), "key Money holds int, not string");
    EXPECT_EQ(state::CheckKeyType("Lemontime", ValueType::Int), "key Lemontime holds float, not int");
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
    const int expected[] = {0, 0, 0, 2, 2, 3, 4, 4};
    for (Fruit f : state::kFruits) {
        const int store = state::OpeningStore(f);
        EXPECT_EQ(store, expected[state::FruitIndex(f) - 1]) << state::FruitName(f);
        int listed = 0;
        for (int s = 1; s <= state::kStoreCount; ++s)
            for (Fruit opened : state::RowsOpenedBy(s)) listed += (opened == f) ? s : 0;
        EXPECT_EQ(listed, store) << state::FruitName(f);
    }
    EXPECT_TRUE(state::RowsOpenedBy(1).empty());
    EXPECT_TRUE(state::RowsOpenedBy(5).empty());
}

}  // namespace
