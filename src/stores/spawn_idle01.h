// One customer spot of the first store: waits a price-dependent time, lets a customer in,
// shows the order, counts patience down, and either takes the right juice and leaves cash
// on the counter or lets the customer go at a cost.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class AudioManager;

class SpawnIdle01 : public eng::Component {
public:
    SpawnIdle01();

    eng::GameObject* character01 = nullptr;
    eng::GameObject* character02 = nullptr;
    eng::GameObject* bubble = nullptr;
    eng::GameObject* thinking = nullptr;
    eng::GameObject* orange = nullptr;
    eng::GameObject* blueberry = nullptr;
    eng::GameObject* lemon = nullptr;
    eng::GameObject* lemonCup = nullptr;
    eng::GameObject* blueberryCup = nullptr;
    eng::GameObject* orangeCup = nullptr;
    eng::GameObject* money = nullptr;
    eng::GameObject* moneyEffect = nullptr;
    eng::GameObject* floatingMoney = nullptr;
    int randomOrder = 0;
    int randomChar = 0;
    std::string neededTag;  // empty: no order open
    int timeForNext = 0;
    eng::GameObject* currentCharacter = nullptr;
    eng::GameObject* currentfruit = nullptr;
    eng::GameObject* currentCup = nullptr;
    eng::Vec3 moneyPlace;
    float offsetX = 0, offsetY = 0;
    eng::Vec3 offset;
    eng::Text* floatingMoneyText = nullptr;
    int chanceForLemon = 0, chanceForBlueberry = 0, chanceForOrange = 0;
    eng::Slider* timeSlider = nullptr;
    eng::Transform* sliderPos = nullptr;
    bool startTimer = false;
    eng::Color red, green, yellow, white;
    eng::Image* sliderFill = nullptr;
    bool floatMoney = false;
    bool scaleMoneyText = false, scaleMoneyUp = false;
    eng::Vec3 moneyTextPos;
    eng::Text* MoneyUiText = nullptr;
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
    void LoseMoney(int money);

    // The order that roll r (1 to the sum of the weights) picks: "lemon", "blueberry" or
    // "orange".
    static std::string OrderForRoll(int r, int lemonWeight, int blueberryWeight);
    // The same as 0 lemon, 1 blueberry, 2 orange.
    static int OrderIndexForRoll(int r, int lemonWeight, int blueberryWeight);

private:
    void WhenToSpawn();
    void LoseClient();
    void ParseColour(eng::Color& field, const char* html, const char* name);
    void PlaceLabelAtCash();
    void PlaySound(const char* name);
    int Price(int juice) const;  // 0 lemon, 1 blueberry, 2 orange
    float lossLabelSpeed_ = 0;   // screen pixels per second for the current flight
};
