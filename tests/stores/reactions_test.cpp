// A reaction to every act at the counter, drawn beside the rules: a served customer leaves
// happy and a lost one angry while the spot is free at once, and a juice let go on a customer
// who did not order it wobbles home under a "no" mark.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "state/keys.h"
#include "store1_fixture.h"
#include "store234_fixture.h"

namespace {

using store1test::Store1;

std::string Sprite(eng::GameObject* o) { return o ? o->GetComponent<eng::SpriteRenderer>()->sprite : "<none>"; }

TEST_F(Store1, AServedCustomerLeavesHappyAndALostOneAngryWhileTheSpotIsFreeAtOnce) {
    prefs().SetInt(state::StockKey(state::Fruit::Lemon), 9),
        prefs().SetInt(state::StockKey(state::Fruit::Blueberry), 9),
        prefs().SetInt(state::StockKey(state::Fruit::Orange), 9);
    Open();
    KeepOnlySpot(0);
    ASSERT_EQ(WaitForOrder(30), 0);
    // Taken before Serve, because a sale clears currentCharacter; the pointer is still needed
    // afterwards to compare the hidden customer's sprite with the one walking off.
    eng::GameObject* customer = spot[0]->currentCharacter;
    Serve(0);
    EXPECT_FALSE(customer->activeSelf()) << "the spot is left at once, as before";
    EXPECT_TRUE(Shown("spawner1/leaving"));
    EXPECT_EQ(Sprite(Obj("spawner1/leaving")), Sprite(customer)) << "the same customer walks off";
    EXPECT_EQ(Sprite(Obj("spawner1/reactionFace")), "reaction_happy");
    s.Wait(1.3f);
    EXPECT_FALSE(Shown("spawner1/leaving"));
    EXPECT_FALSE(Shown("spawner1/reactionFace"));

    ASSERT_TRUE(s.Tap("money1"));  // the next customer comes once the cash is banked
    // Two waits in this order: right after the sale neededTag is already empty, so waiting for an
    // empty tag alone would succeed before a second customer had even ordered.
    ASSERT_TRUE(WaitUntil([&] { return !spot[0]->neededTag.empty(); }, 40));
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->neededTag.empty(); }, 60)) << "patience runs out";
    EXPECT_TRUE(Shown("spawner1/leaving"));
    EXPECT_EQ(Sprite(Obj("spawner1/reactionFace")), "reaction_angry");
}

TEST_F(Store1, AJuiceLetGoOnACustomerWhoOrderedAnotherShakesItsHeadOnTheWayBack) {
    prefs().SetInt(state::StockKey(state::Fruit::Lemon), 9),
        prefs().SetInt(state::StockKey(state::Fruit::Blueberry), 9),
        prefs().SetInt(state::StockKey(state::Fruit::Orange), 9);
    Open();
    KeepOnlySpot(0);
    ASSERT_EQ(WaitForOrder(30), 0);
    // Some juice other than the ordered one: an order for lemon gives orange, an order for
    // blueberry or orange gives lemon.
    const std::string wrong = spot[0]->neededTag == "lemon" ? "orange" : "lemon";
    MakeJuice(wrong);
    s.Wait(2.3f);
    const eng::Vec3 home = Obj(wrong + "Cup")->transform.position();
    // The result is dropped on purpose: sounds from making the juice are cleared, so the "buzz"
    // below belongs to the refusal.
    Sounds();
    ASSERT_TRUE(s.Drag(wrong + "Cup", "spawner1"));
    s.Frames(2);
    EXPECT_TRUE(Shown("refusalMark"));
    EXPECT_TRUE(Contains(Sounds(), "buzz"));
    EXPECT_FALSE(spot[0]->neededTag.empty()) << "the order stays open";
    ASSERT_TRUE(WaitUntil([&] { return !Shown("refusalMark"); }, 2));
    EXPECT_EQ(Obj(wrong + "Cup")->transform.position(), home);
    EXPECT_EQ(Obj(wrong + "Cup")->transform.localScale(), eng::Vec3(1, 1, 1)) << "its wobble is over";

    // Let go anywhere else, it flies back without a word.
    ASSERT_TRUE(s.Drag(wrong + "Cup", "kasa"));
    s.Frames(2);
    EXPECT_FALSE(Shown("refusalMark"));
}

class StoreReactions : public store234::StoreFixture {};

TEST_P(StoreReactions, AWrongJuiceIsRefusedWithAMarkAndTheRightOneMakesTheCustomerHappy) {
    StockUp();
    Open();
    KeepOnlySpot(0);
    ASSERT_EQ(WaitForOrder(40), 0);
    // choosedFruit counts from 1 and holds 0 when no order is open, while fruit() is indexed from
    // 0. With choosedFruit 3, want is 2 and other wraps to (2 + 1) % 3 = 0.
    const int want = spot[0]->choosedFruit - 1;
    const int other = (want + 1) % 3;
    const int wrongPos = MakeAndPour(other);
    // The position becomes the end of the cup's name, as in "Cup1", so it has to be above zero
    // before the drag.
    ASSERT_GT(wrongPos, 0);
    ASSERT_TRUE(DragTo(fruit(other) + "Cup" + std::to_string(wrongPos), "spawner1"));
    EXPECT_TRUE(Shown("refusalMark"));
    const int rightPos = MakeAndPour(want);
    ASSERT_GT(rightPos, 0);
    ASSERT_TRUE(DragTo(fruit(want) + "Cup" + std::to_string(rightPos), "spawner1"));
    EXPECT_EQ(spot[0]->choosedFruit, 0) << "served";
    EXPECT_EQ(Sprite(Obj("spawner1/reactionFace")), "reaction_happy");
    EXPECT_TRUE(Shown("spawner1/reactionFace"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreReactions, ::testing::Values(2, 3, 4), store234::StoreName);

}  // namespace
