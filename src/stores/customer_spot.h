// One customer spot of the stores that mix juice (stores 2, 3 and 4): one of three customers
// orders a juice of the store's row and takes a cup of it from any pouring position.
#pragma once
#include <array>

#include "stores/customer_cycle.h"

class IngredientBlender;

class CustomerSpot : public CustomerCycle {
public:
    explicit CustomerSpot(const state::StoreRow& storeRow);

    std::array<eng::GameObject*, 3> character{};
    std::array<eng::GameObject*, 3> icon{};  // the order's fruit, per fruit 1, 2, 3
    // The nine ready cups: [fruit][pouring position].
    std::array<std::array<eng::GameObject*, 3>, 3> readyCup{};
    std::array<int, 3> chanceFor{};
    int choosedFruit = 0;  // 0 no order, else fruit 1, 2 or 3
    IngredientBlender* blender02 = nullptr;
    std::array<eng::GameObject*, 3> neededCup{};  // the ordered juice's cup at each position

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // The order roll r (1 to the sum of the weights) picks fruit 1, 2 or 3.
    static int OrderForRoll(int r, int weight1, int weight2);

protected:
    int CharacterCount() const override { return 3; }
    eng::GameObject* Character(int n) const override { return character[n - 1]; }
    std::array<eng::GameObject*, 3> Icons() const override { return icon; }
    void OpenOrder(int f, const std::array<int, 3>& weights) override;
    void CloseOrder() override;
};
