// What every customer spot does, whatever the store: wait a price-dependent time, let a
// customer in, show the order, count patience down, and either take the ordered juice and
// leave cash on the counter or let the customer go at the store's penalty, flying the loss
// label to the money display. A store's spot says only which customers and orders it has.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/shown_number.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "state/store_table.h"

class AudioManager;
class CustomerReaction;

namespace stores {
// The order that roll r (1 to the sum of the weights) picks: 0, 1 or 2.
int OrderForRoll(int r, int weight0, int weight1);
// Screen point of a world point, on the canvas plane.
eng::Vec3 ToScreen(const eng::Engine& e, eng::Vec3 world);
}  // namespace stores

class CustomerCycle : public eng::Component {
public:
    explicit CustomerCycle(const state::StoreRow& storeRow);

    const state::StoreRow& row;

    eng::GameObject* bubble = nullptr;
    eng::GameObject* thinking = nullptr;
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
    eng::Slider* timeSlider = nullptr;
    eng::Transform* sliderPos = nullptr;
    bool startTimer = false;
    eng::Color red, green, yellow, white;
    eng::Image* sliderFill = nullptr;
    bool floatMoney = false, scaleMoneyText = false, scaleMoneyUp = false;
    eng::Vec3 moneyTextPos;
    eng::Text* MoneyUiText = nullptr;
    AudioManager* audioManager = nullptr;

    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;

    void SpawnOrder();
    void SetBubble();
    void SetFruit();
    void SetTimer();
    void LoseStep1();
    void LoseMoney(int amount);
    // A customer stands at the counter (ordering or waiting).
    bool HasCustomer() const { return currentCharacter != nullptr; }
    // What the cash label shows: the price a served customer owes, or the penalty of a lost one.
    int CashAmount() const { return cashAmount_.value(); }
    // The spot whose cash label this is; null for another label.
    static const CustomerCycle* OwnerOfCashLabel(const eng::Engine& e, const eng::Text* label);

protected:
    // What both stores' Start share; call it last.
    void StartCycle();
    void PlaySound(const char* name);
    int Price(int fruitIndex) const;
    // The customer took the ordered juice (0, 1 or 2 of the row): book it, leave the cash.
    void Serve(int fruitIndex);

    // The customers this spot has, 1 to CharacterCount().
    virtual int CharacterCount() const = 0;
    virtual eng::GameObject* Character(int n) const = 0;
    // The order icons, per fruit of the row.
    virtual std::array<eng::GameObject*, 3> Icons() const = 0;
    // A new order for fruit f was rolled with these weights: remember what it needs.
    virtual void OpenOrder(int f, const std::array<int, 3>& weights) = 0;
    // No order is open any more.
    virtual void CloseOrder() = 0;

private:
    void WhenToSpawn();
    void LoseClient();
    void LeaveCounter();
    void PlaceLabelAtCash();
    float lossLabelSpeed_ = 0;  // screen pixels per second for the current flight
    eng::ShownNumber cashAmount_{floatingMoneyText};
    CustomerReaction* reaction_ = nullptr;  // how the customer leaves, if the spot shows it

    PULPORA_OPERATIONS(CustomerCycle, SpawnOrder, SetBubble, SetFruit, SetTimer, LoseStep1)
    PULPORA_FIELDS(CustomerCycle, bubble, thinking, money, moneyEffect, floatingMoney, floatingMoneyText, timeSlider,
                   sliderFill)
};
