// One customer spot of the stores that mix juice (stores 2, 3 and 4): waits a price-dependent
// time, lets one of three customers in, shows the order, counts patience down, and either
// takes a cup of the ordered juice from any pouring position and leaves cash, or lets the
// customer go at the store's penalty.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "state/store_table.h"

class AudioManager;
class IngredientBlender;

class CustomerSpot : public eng::Component {
public:
    explicit CustomerSpot(int store);

    const state::StoreRow& row;

    std::array<eng::GameObject*, 3> character{};
    eng::GameObject* bubble = nullptr;
    eng::GameObject* thinking = nullptr;
    std::array<eng::GameObject*, 3> icon{};  // the order's fruit, per fruit 1, 2, 3
    // The nine ready cups: [fruit][pouring position].
    std::array<std::array<eng::GameObject*, 3>, 3> readyCup{};
    eng::GameObject* money = nullptr;
    eng::GameObject* moneyEffect = nullptr;
    eng::GameObject* floatingMoney = nullptr;
    int randomOrder = 0, randomChar = 0;
    int timeForNext = 0;
    eng::GameObject* currentCharacter = nullptr;
    eng::GameObject* currentfruit = nullptr;
    eng::Vec3 moneyPlace;
    float offsetX = 0, offsetY = 0;
    eng::Vec3 offset;
    eng::Text* floatingMoneyText = nullptr;
    std::array<int, 3> chanceFor{};
    eng::Slider* timeSlider = nullptr;
    eng::Transform* sliderPos = nullptr;
    bool startTimer = false;
    eng::Color red, green, yellow, white;
    eng::Image* sliderFill = nullptr;
    bool floatMoney = false, scaleMoneyText = false, scaleMoneyUp = false;
    eng::Vec3 moneyTextPos;
    eng::Text* MoneyUiText = nullptr;
    int choosedFruit = 0;  // 0 no order, else fruit 1, 2 or 3
    IngredientBlender* blender02 = nullptr;
    std::array<eng::GameObject*, 3> neededCup{};  // the ordered juice's cup at each position
    AudioManager* audioManager = nullptr;

    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    void SpawnOrder();
    void SetBubble();
    void SetFruit();
    void SetTimer();
    void LoseStep1();
    void LoseMoney(int amount);

    // The order roll r (1 to the sum of the weights) picks fruit 1, 2 or 3.
    static int OrderForRoll(int r, int weight1, int weight2);

private:
    void WhenToSpawn();
    void LoseClient();
    void AfterDelivering(int fruitIndex);
    void PlaceLabelAtCash();
    void PlaySound(const char* name);
    int Price(int fruitIndex) const;
};

class SpawnIdle02 : public CustomerSpot {
public:
    SpawnIdle02() : CustomerSpot(2) {}
};
class SpawnIdle03 : public CustomerSpot {
public:
    SpawnIdle03() : CustomerSpot(3) {}
};
class SpawnIdle04 : public CustomerSpot {
public:
    SpawnIdle04() : CustomerSpot(4) {}
};
