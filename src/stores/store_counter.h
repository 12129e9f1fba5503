// What every store's counter does, whatever it sells: banks collected cash on the money
// display and pulses the register, changes prices within the row's limits and paints their
// gauges, opens the price panel, ends the day when nothing is left to sell and leaves for
// the city. A store's counter adds its own pieces, stock labels and carrying.
#pragma once
#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/shown_number.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "state/store_table.h"

class AudioManager;
class JuiceRefusal;

class StoreCounter : public eng::Component {
public:
    explicit StoreCounter(const state::StoreRow& storeRow);

    const state::StoreRow& row;

    eng::GameObject* kasa = nullptr;
    eng::GameObject* Cups = nullptr;
    eng::GameObject* cup = nullptr;
    float dragSeed = 0;
    float dragOffsetX = 0, dragOffsetY = 0;
    eng::GameObject* objectToMove = nullptr;
    bool dragObject = false;
    bool released = false;
    eng::Vec3 touchPos, firstPos, DragOffset;
    bool scaleKasa = false, scaleUp = false;
    eng::GameObject* fruitsPanel = nullptr;
    // The arrow on the price panel's tab: it points the way the panel will move.
    eng::GameObject* pricesTabArrow = nullptr;
    eng::GameObject* endPanel = nullptr;
    eng::Color red, yellow, green, white;
    AudioManager* audioManager = nullptr;

    void AddMoney(int amount);
    void MakeMoneyTextWhite();
    void PullFruitsPanel();
    void GoToCity();
    // Fruit i of the row one up or down, within the row's limits.
    void ChangePrice(int i, int delta);
    virtual void SetCounters() = 0;
    virtual void CheckIfOff() = 0;

protected:
    struct PriceWidgets {
        eng::Text* label;
        eng::Slider* gauge;
        eng::Image* fill;
    };
    // The money display, and the price panel's label, gauge and fill of fruit i of the row.
    virtual eng::Text* MoneyDisplay() const = 0;
    virtual PriceWidgets PriceOf(int i) const = 0;
    // The panel that asks whether to go to the city.
    virtual eng::GameObject* CityQuestion() const = 0;

    // What both counters' Start share; call it last.
    void StartCounter();
    void PlaySound(const char* name);
    void FillPricePanel();
    // Whoever opened or closed the price panel, its tab's arrow shows where it goes next.
    void PointTabArrow();
    // The stock of fruit i of the row, as the counter shows it.
    int CounterStock(int i) const;
    // A tap on cash: hides its glow and label and banks what its spot shows on the label, once.
    void BankCash(bool& pulling, eng::GameObject* effect, eng::GameObject* label, const eng::Text* cashText);
    // Cash that reached the register is gone, and the register swells.
    void CashInRegister(eng::GameObject* cash, bool& pulling);
    void PulseRegister();
    // Time stops and the end panel shows, alone: an open city question closes under it.
    void EndDay();
    void ShowPanel(eng::GameObject* panel, bool shown);
    // A piece let go on a customer who did not take it shakes its head on the way back.
    void RefuseIfOnCustomer(eng::GameObject* piece);
    // A piece in the hand is drawn above everything, the top bar too.
    static void SetCarried(eng::GameObject* piece, bool carried);

private:
    JuiceRefusal* refusal_ = nullptr;
    // The store's one money display, following key::Money in whichever label MoneyDisplay()
    // names at the time.
    void ShowMoney();
    eng::Text* moneyLabel_ = nullptr;  // MoneyDisplay(), as last shown in
    eng::ShownNumber shownMoney_{moneyLabel_};
    eng::KeyValueStore::Watch moneyWatch_;

    PULPORA_OPERATIONS(StoreCounter, CheckIfOff, MakeMoneyTextWhite, SetCounters, PullFruitsPanel, GoToCity)
    PULPORA_FIELDS(StoreCounter, Cups, cup, kasa, fruitsPanel, endPanel, pricesTabArrow)
};
