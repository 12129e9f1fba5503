// The first store's counter: all touch input of the scene (cups, cash), the money display,
// the price panel, the stock labels and the end-of-stock panel.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class AudioManager;
class blender01;

class gameManager : public eng::Component {
public:
    gameManager();

    eng::GameObject* cup = nullptr;
    eng::GameObject* Cups = nullptr;
    eng::GameObject* orangeCup = nullptr;
    eng::GameObject* blueberryCup = nullptr;
    eng::GameObject* lemonCup = nullptr;
    float dragSeed = 0;
    float dragOffsetX = 0, dragOffsetY = 0;
    float pullMoneySpeed = 0;
    eng::GameObject* objectToMove = nullptr;
    bool dragObject = false;
    bool released = false;
    eng::Vec3 touchPos;
    eng::Vec3 firstPos;
    eng::GameObject* money1 = nullptr;
    eng::GameObject* moneyEffect1 = nullptr;
    eng::GameObject* money2 = nullptr;
    eng::GameObject* moneyeffect2 = nullptr;
    eng::GameObject* money3 = nullptr;
    eng::GameObject* moneyeffect3 = nullptr;
    eng::GameObject* kasa = nullptr;
    eng::GameObject* floatingMoney1 = nullptr;
    eng::GameObject* floatingMoney2 = nullptr;
    eng::GameObject* floatingMoney3 = nullptr;
    bool pullMoney1 = false, pullMoney2 = false, pullMoney3 = false;
    bool scaleKasa = false, scaleUp = false;
    eng::Vec3 DragOffset;
    eng::Text* MoneyUiText = nullptr;
    eng::Text* floatingMoneyText1 = nullptr;
    eng::Text* floatingMoneyText2 = nullptr;
    eng::Text* floatingMoneyText3 = nullptr;
    eng::GameObject* fruitsPanel = nullptr;
    eng::Slider* orangeSlider = nullptr;
    eng::Slider* blueberrySlider = nullptr;
    eng::Slider* lemonSlider = nullptr;
    eng::Text* orangePriceText = nullptr;
    eng::Text* blueberryPriceText = nullptr;
    eng::Text* lemonPriceText = nullptr;
    eng::Image* lemonFill = nullptr;
    eng::Image* blueberryFill = nullptr;
    eng::Image* orangeFill = nullptr;
    eng::Color red, yellow, green, white, black;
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
    eng::GameObject* endPanel = nullptr;
    AudioManager* audioManager = nullptr;
    bool isThereOrange = true, isThereBlueberry = true, isThereLemon = true;
    blender01* blender = nullptr;
    // The arrow on the price panel's tab: it points the way the panel will move.
    eng::GameObject* pricesTabArrow = nullptr;

    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;

    void AddMoney(int money);
    void SetCounters();
    void CheckIfOff();
    void MakeMoneyTextWhite();

    void IncreaseLemon();
    void DecreaseLemon();
    void IncreaseBlueberry();
    void DecreaseBlueberry();
    void IncreaseOrange();
    void DecreaseOrange();
    void PullFruitsPanel();
    void ShowCity();
    void HideCity();
    void GoToCity();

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
    void FillPricePanel();
    void ChangePrice(int juice, int delta);
    void PlaySound(const std::string& name);

    // Carrying a piece: it sits under the finger, is drawn above everything, and a
    // release is only settled once a physics step has seen it where it was let go, so a
    // quick flick onto a customer or the blender still counts.
    void PickUp(eng::GameObject* piece);
    void FollowFinger(eng::Vec3 screenPoint);
    void SettleRelease();
    void EndCarry();
    void Land();
    void SetCarried(eng::GameObject* piece, bool carried);
    bool pieceSeen_ = true;  // a physics step has checked contacts at the piece's place
    bool releasePending_ = false;
};
