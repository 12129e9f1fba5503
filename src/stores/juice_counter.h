// The counter of the stores that mix juice from four ingredients (stores 2, 3 and 4): all
// touch input of the scene (cup, ice, sugar, fruit, water, ready cups, cash), the money
// display, the price panel, the stock labels and the end-of-stock panel. One design, one row
// of the store table per store.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "state/store_table.h"

class AudioManager;
class IngredientBlender;

class JuiceCounter : public eng::Component {
public:
    explicit JuiceCounter(int store);

    const state::StoreRow& row;

    float dragSeed = 0;
    float dragOffsetX = 0, dragOffsetY = 0;
    // Follow factor per second of a released bottle or ready cup flying back to its place.
    float returnSeed = 0;
    eng::GameObject* kasa = nullptr;
    eng::GameObject* Cups = nullptr;
    eng::GameObject* cup = nullptr;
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
    eng::Color green, white, red, yellow;
    eng::GameObject* objectToMove = nullptr;
    bool dragObject = false;
    bool released = false;  // the blender sets it when the water goes in
    eng::Vec3 touchPos, firstPos, DragOffset;
    std::array<bool, state::kMaxSpots> pullMoney{};
    bool scaleKasa = false, scaleUp = false;
    float duration = 1;
    std::array<float, state::kMaxSpots> flightTime{};
    eng::GameObject* fruitsPanel = nullptr;
    eng::GameObject* pricesTabArrow = nullptr;
    std::array<eng::Slider*, 3> slider{};
    std::array<eng::Text*, 3> priceText{};
    std::array<eng::Image*, 3> fill{};
    std::array<eng::Text*, 3> count{};
    std::array<eng::GameObject*, 3> outOfStock{};
    std::array<bool, 3> isThere{true, true, true};
    eng::GameObject* goToCityPanel = nullptr;
    eng::GameObject* endPanel = nullptr;
    AudioManager* audioManager = nullptr;
    IngredientBlender* blender = nullptr;

    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;

    void AddMoney(int amount);
    void SetCounters();
    void CheckIfOff();
    void MakeMoneyTextWhite();
    void ChangePrice(int fruitIndex, int delta);
    void PullFruitsPanel();
    void ShowGoToCityButton();
    void HideGoToCityButton();
    void GoToCity();

private:
    void BeginTouch(eng::Vec3 world);
    void PickUp(eng::GameObject* piece, eng::GameObject* source);
    void PickUpReturning(eng::GameObject* piece);
    void EndReturn();
    void FinishRelease();
    bool Returns(const eng::GameObject* piece) const;
    void Arrive();
    static void SetCarried(eng::GameObject* piece, bool carried);
    static void SetTouchable(eng::GameObject* piece, bool touchable);
    void CollectCash(int spot);
    void FillPricePanel();
    void PlaySound(const char* name);
    int Stock(int fruitIndex) const;

    // A released piece rests one fixed step where the finger let it go, so a quick flick
    // still reaches what it was thrown at before it goes back.
    bool landing_ = false;
    bool landed_ = false;
};

class GameManager2 : public JuiceCounter {
public:
    GameManager2() : JuiceCounter(2) {}
};
class GameManager03 : public JuiceCounter {
public:
    GameManager03() : JuiceCounter(3) {}
};
class GameManager04 : public JuiceCounter {
public:
    GameManager04() : JuiceCounter(4) {}
};
