/*
 * Matches dropped cups to the order that CustomerCycle rolled. OpenOrder fills neededCup and
 * choosedFruit, OnTriggerEnter2D compares against them, and CloseOrder clears both when the
 * customer leaves.
 */
#include "stores/customer_spot.h"

#include "engine/collider2d.h"
#include "stores/ingredient_blender.h"

CustomerSpot::CustomerSpot(const state::StoreRow& storeRow) : CustomerCycle(storeRow) {}

void CustomerSpot::Start() {
    blender02 = FindObjectOfType<IngredientBlender>();
    if (timeSlider) timeSlider->SetRange(timeSlider->minValue, row.patience);
    StartCycle();
}

int CustomerSpot::OrderForRoll(int r, int weight1, int weight2) {
    // With weights 3 and 2, roll 4 is above 3 but within 5, giving index 1 and so fruit 2.
    return stores::OrderForRoll(r, weight1, weight2) + 1;
}

void CustomerSpot::OpenOrder(int f, const std::array<int, 3>& weights) {
    chanceFor = weights;
    choosedFruit = f + 1;
    neededCup = readyCup[f];
}

void CustomerSpot::CloseOrder() {
    neededCup = {};
    choosedFruit = 0;
}

void CustomerSpot::OnTriggerEnter2D(eng::Collider2D* other) {
    eng::GameObject* x = other ? other->gameObject : nullptr;
    if (!x || choosedFruit == 0) return;
    int position = -1;
    for (int p = 0; p < 3; ++p)
        if (neededCup[p] == x) position = p;
    if (position < 0) return;  // another juice, or no order open
    x->SetActive(false);
    PlaySound("deliveredCup");
    if (blender02) blender02->EmptyPos(position + 1);
    // Serve reaches CloseOrder, which zeroes choosedFruit, so the index is passed by value
    // beforehand.
    Serve(choosedFruit - 1);
}
