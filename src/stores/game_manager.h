// The first store's counter: all touch input of the scene (cups, cash), the money display,
// the price panel, the stock labels and the end-of-stock panel.
#pragma once
#include "stores/store_counter.h"

class blender01;

class gameManager : public StoreCounter {
public:
    explicit gameManager(const state::StoreRow& storeRow);

    eng::GameObject* orangeCup = nullptr;
    eng::GameObject* blueberryCup = nullptr;
    eng::GameObject* lemonCup = nullptr;
    float pullMoneySpeed = 0;
    eng::GameObject* money1 = nullptr;
    eng::GameObject* moneyEffect1 = nullptr;
    eng::GameObject* money2 = nullptr;
    eng::GameObject* moneyeffect2 = nullptr;
    eng::GameObject* money3 = nullptr;
    eng::GameObject* moneyeffect3 = nullptr;
    eng::GameObject* floatingMoney1 = nullptr;
    eng::GameObject* floatingMoney2 = nullptr;
    eng::GameObject* floatingMoney3 = nullptr;
    bool pullMoney1 = false, pullMoney2 = false, pullMoney3 = false;
    eng::Text* MoneyUiText = nullptr;
    eng::Text* floatingMoneyText1 = nullptr;
    eng::Text* floatingMoneyText2 = nullptr;
    eng::Text* floatingMoneyText3 = nullptr;
    eng::Slider* orangeSlider = nullptr;
    eng::Slider* blueberrySlider = nullptr;
    eng::Slider* lemonSlider = nullptr;
    eng::Text* orangePriceText = nullptr;
    eng::Text* blueberryPriceText = nullptr;
    eng::Text* lemonPriceText = nullptr;
    eng::Image* lemonFill = nullptr;
    eng::Image* blueberryFill = nullptr;
    eng::Image* orangeFill = nullptr;
    eng::Color black;
    eng::Text* lemonCount1 = nullptr;
    eng::Text* blueberryCount1 = nullptr;
    eng::Text* orangeCount1 = nullptr;
    eng::Text* lemonCount2 = nullptr;
    eng::Text* blueberryCount2 = nullptr;
    eng::Text* orangeCount2 = nullptr;
    eng::GameObject* lemonX = nullptr;
    eng::GameObject* blueberryX = nullptr;
    eng::GameObject* orangeX = nullptr;
    eng::GameObject* cityPanel = nullptr;
    bool isThereOrange = true, isThereBlueberry = true, isThereLemon = true;
    blender01* blender = nullptr;

    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;

    void SetCounters() override;
    void CheckIfOff() override;

    void IncreaseLemon();
    void DecreaseLemon();
    void IncreaseBlueberry();
    void DecreaseBlueberry();
    void IncreaseOrange();
    void DecreaseOrange();
    void ShowCity();
    void HideCity();

protected:
    eng::Text* MoneyDisplay() const override { return MoneyUiText; }
    eng::GameObject* CityQuestion() const override { return cityPanel; }
    PriceWidgets PriceOf(int i) const override;

private:
    struct CashSpot {
        eng::GameObject* money;
        eng::GameObject* effect;
        eng::GameObject* label;
        eng::Text* text;
        bool* pulling;
    };
    CashSpot Spot(int index);
    void CollectCash(int index);

    // Carrying a piece: it sits under the finger, is drawn above everything, and a
    // release is only settled once a physics step has seen it where it was let go, so a
    // quick flick onto a customer or the blender still counts.
    void PickUp(eng::GameObject* piece);
    void FollowFinger(eng::Vec3 screenPoint);
    void SettleRelease();
    void EndCarry();
    void Land();
    bool pieceSeen_ = true;  // a physics step has checked contacts at the piece's place
    bool releasePending_ = false;

    PULPORA_OPERATIONS(gameManager, ShowCity, HideCity)
    PULPORA_FIELDS(gameManager, money1, moneyEffect1, floatingMoney1, floatingMoneyText1, money2, moneyeffect2,
                   floatingMoney2, floatingMoneyText2, money3, moneyeffect3, floatingMoney3, floatingMoneyText3,
                   MoneyUiText, cityPanel, lemonCup, blueberryCup, orangeCup, lemonCount1, blueberryCount1,
                   orangeCount1, lemonX, blueberryX, orangeX, lemonPriceText, blueberryPriceText, orangePriceText,
                   lemonSlider, blueberrySlider, orangeSlider, lemonFill, blueberryFill, orangeFill, lemonCount2,
                   blueberryCount2, orangeCount2)
};
