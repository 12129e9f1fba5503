// The counter of the stores that mix juice from four ingredients (stores 2, 3 and 4): all
// touch input of the scene (cup, ice, sugar, fruit, water, ready cups, cash), the money
// display, the price panel, the stock labels and the end-of-stock panel. One design, one row
// of the store table per store.
#pragma once
#include <array>

#include "stores/store_counter.h"

class IngredientBlender;

class JuiceCounter : public StoreCounter {
public:
    explicit JuiceCounter(const state::StoreRow& storeRow);

    // Follow factor per second of a released bottle or ready cup flying back to its place.
    float returnSeed = 0;
    eng::GameObject* iceMachine = nullptr;
    eng::GameObject* sugarBag = nullptr;
    eng::GameObject* ice = nullptr;
    eng::GameObject* sugar = nullptr;
    eng::GameObject* water = nullptr;
    // Per fruit 1, 2, 3 of the store's row.
    std::array<eng::GameObject*, 3> basket{};
    std::array<eng::GameObject*, 3> fruit{};
    // Ready cups: [fruit][pouring position].
    std::array<std::array<eng::GameObject*, 3>, 3> readyCup{};
    // Per customer spot; only the first row.spots are used.
    std::array<eng::GameObject*, state::kMaxSpots> money{};
    std::array<eng::GameObject*, state::kMaxSpots> moneyEffect{};
    std::array<eng::Text*, state::kMaxSpots> floatingMoney{};
    eng::Text* moneyText = nullptr;
    // `released`: the blender sets it when the water goes in.
    std::array<bool, state::kMaxSpots> pullMoney{};
    float duration = 1;
    std::array<float, state::kMaxSpots> flightTime{};
    std::array<eng::Slider*, 3> slider{};
    std::array<eng::Text*, 3> priceText{};
    std::array<eng::Image*, 3> fill{};
    std::array<eng::Text*, 3> count{};
    std::array<eng::GameObject*, 3> outOfStock{};
    std::array<bool, 3> isThere{true, true, true};
    eng::GameObject* goToCityPanel = nullptr;
    IngredientBlender* blender = nullptr;

    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;

    void SetCounters() override;
    void CheckIfOff() override;
    void ShowGoToCityButton();
    void HideGoToCityButton();

protected:
    eng::Text* MoneyDisplay() const override { return moneyText; }
    eng::GameObject* CityQuestion() const override { return goToCityPanel; }
    PriceWidgets PriceOf(int i) const override { return {priceText[i], slider[i], fill[i]}; }

private:
    void BeginTouch(eng::Vec3 screen);  // where a touch began, in reference pixels
    void PickUp(eng::GameObject* piece, eng::GameObject* source);
    void PickUpReturning(eng::GameObject* piece);
    void EndReturn();
    void FinishRelease();
    bool Returns(const eng::GameObject* piece) const;
    void Arrive();
    static void SetTouchable(eng::GameObject* piece, bool touchable);
    void CollectCash(int spot);
    int Stock(int fruitIndex) const;

    // A released piece rests one fixed step where the finger let it go, so a quick flick
    // still reaches what it was thrown at before it goes back.
    bool landing_ = false;
    bool landed_ = false;

    PULPORA_OPERATIONS(JuiceCounter, ShowGoToCityButton, HideGoToCityButton)
    PULPORA_FIELDS(JuiceCounter, water, moneyText, goToCityPanel, iceMachine, sugarBag, ice, sugar)
};
