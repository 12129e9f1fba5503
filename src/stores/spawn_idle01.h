// One customer spot of the first store: one of two customers orders lemon, blueberry or
// orange juice and takes the cup of that juice.
#pragma once
#include <string>

#include "stores/customer_cycle.h"

class SpawnIdle01 : public CustomerCycle {
public:
    explicit SpawnIdle01(const state::StoreRow& storeRow);

    eng::GameObject* character01 = nullptr;
    eng::GameObject* character02 = nullptr;
    eng::GameObject* orange = nullptr;
    eng::GameObject* blueberry = nullptr;
    eng::GameObject* lemon = nullptr;
    eng::GameObject* lemonCup = nullptr;
    eng::GameObject* blueberryCup = nullptr;
    eng::GameObject* orangeCup = nullptr;
    std::string neededTag;  // empty: no order open
    eng::GameObject* currentCup = nullptr;
    int chanceForLemon = 0, chanceForBlueberry = 0, chanceForOrange = 0;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // The order that roll r (1 to the sum of the weights) picks: "lemon", "blueberry" or
    // "orange".
    static std::string OrderForRoll(int r, int lemonWeight, int blueberryWeight);
    // The same as 0 lemon, 1 blueberry, 2 orange.
    static int OrderIndexForRoll(int r, int lemonWeight, int blueberryWeight);

protected:
    int CharacterCount() const override { return 2; }
    eng::GameObject* Character(int n) const override { return n == 1 ? character01 : character02; }
    std::array<eng::GameObject*, 3> Icons() const override { return {lemon, blueberry, orange}; }
    void OpenOrder(int f, const std::array<int, 3>& weights) override;
    void CloseOrder() override { neededTag.clear(); }

private:
    void ParseColour(eng::Color& field, const char* html, const char* name);
};
