/*
 * Keeps a store's money, prices and closing in step with the saved values. Cash goes from BankCash
 * through AddMoney into the money key, and the watch set in StartCounter then repaints the
 * display. A price press goes through ChangePrice into the fruit's price key and back out through
 * FillPricePanel. The register's pulse is driven by two flags that CashInRegister sets and
 * PulseRegister steps and clears.
 */
#include "stores/store_counter.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/collider2d.h"
#include "engine/graphic.h"
#include "state/money.h"
#include "state/scene_index.h"
#include "stores/customer_cycle.h"
#include "stores/reactions.h"

namespace {
constexpr float kKasaStep = 0.02f;
constexpr float kArrowOpen = 180.f;  // the tab's arrow points up while the panel is down
}  // namespace

// Each handler captures i by value and so keeps its own fruit. Entry i of buttonFruit has to be
// the fruit whose price key has index i, or a button would change another fruit's price.
StoreCounter::StoreCounter(const state::StoreRow& storeRow) : row(storeRow) {
    for (int i = 0; i < 3; ++i) {
        const std::string name(row.buttonFruit[i]);
        Bind("Increase" + name, [this, i] { ChangePrice(i, +1); });
        Bind("Decrease" + name, [this, i] { ChangePrice(i, -1); });
    }
}

void StoreCounter::StartCounter() {
    audioManager = FindObjectOfType<AudioManager>();
    refusal_ = FindObjectOfType<JuiceRefusal>();
    DragOffset = {dragOffsetX, dragOffsetY, 0};
    // Later changes of the money key reach the display through this watch; the call after it shows
    // the sum the scene starts with.
    moneyWatch_ = engine().prefs->OnChange(state::key::Money, [this] { ShowMoney(); });
    ShowMoney();
    FillPricePanel();
    SetCounters();
    Invoke("CheckIfOff", 2.f);
}

void StoreCounter::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(name);
}

void StoreCounter::PointTabArrow() {
    if (pricesTabArrow && fruitsPanel) pricesTabArrow->transform.rotation = fruitsPanel->activeSelf() ? kArrowOpen : 0;
}

void StoreCounter::SetCarried(eng::GameObject* piece, bool carried) {
    // Goes through the piece's own components; graphics on its children keep their overlay
    // setting.
    for (auto& c : piece->components())
        if (auto* g = dynamic_cast<eng::Graphic*>(c.get())) g->overlay = carried;
}

// ---------------------------------------------------------------- cash

void StoreCounter::BankCash(bool& pulling, eng::GameObject* effect, eng::GameObject* label, const eng::Text* cashText) {
    // Cash on its way to the register is banked already; a second tap must not pay again.
    if (pulling) return;
    eng::SetShown(effect, false);
    eng::SetShown(label, false);
    pulling = true;
    if (eng::Text* m = MoneyDisplay()) m->color = green;
    // The amount comes from the spot that owns the label, not from the label's text. With no owner
    // nothing is paid, though the glow and label are already hidden.
    if (const CustomerCycle* spot = CustomerCycle::OwnerOfCashLabel(engine(), cashText)) AddMoney(spot->CashAmount());
    PlaySound("collectMoney");
}

// Clearing pulling lets the next cash be banked. scaleUp is set with scaleKasa so that the pulse
// begins by growing.
void StoreCounter::CashInRegister(eng::GameObject* cash, bool& pulling) {
    cash->SetActive(false);
    pulling = false;
    scaleKasa = true;
    scaleUp = true;
}

// One step per call: the register grows to registerTop, turns, shrinks to registerBottom, and
// there scaleKasa goes false and ends the pulse.
void StoreCounter::PulseRegister() {
    if (!scaleKasa || !kasa) return;
    switch (eng::PulseStep(kasa->transform, scaleUp, row.registerTop, kKasaStep, kKasaStep, row.registerBottom)) {
        case eng::Pulse::AtTop:
            scaleUp = false;
            break;
        case eng::Pulse::AtBottom:
            scaleKasa = false;
            break;
        default:
            break;
    }
}

void StoreCounter::AddMoney(int amount) {
    state::AddToKey(*engine().prefs, state::key::Money, amount);
    Invoke("CheckIfOff", 3.f);
    Invoke("MakeMoneyTextWhite", 1.5f);
}

void StoreCounter::ShowMoney() {
    // Looked up again before the number is set, because MoneyDisplay() may name another label than
    // last time.
    moneyLabel_ = MoneyDisplay();
    shownMoney_.Set(state::ReadInt(*engine().prefs, state::key::Money));
}

int StoreCounter::CounterStock(int i) const {
    return state::ReadInt(*engine().prefs, state::StockKeyOf(row, i), state::Reader::StoreCounter, row.number);
}

void StoreCounter::MakeMoneyTextWhite() {
    if (eng::Text* m = MoneyDisplay()) m->color = white;
}

// ---------------------------------------------------------------- prices

void StoreCounter::FillPricePanel() {
    for (int i = 0; i < 3; ++i) {
        const PriceWidgets w = PriceOf(i);
        const int price = engine().prefs->GetInt(state::PriceKeyOf(row, i), row.defaultPrice);
        if (w.label) w.label->text = eng::NumberText(price, " $");
        if (w.gauge) w.gauge->SetValue(static_cast<float>(state::GaugeValueOf(row, price)));
        // A fruit without a fill still gets its label and gauge set above.
        if (!w.fill) continue;
        switch (state::GaugeColourAt(row, price)) {
            case state::GaugeColour::Red:
                w.fill->color = red;
                break;
            case state::GaugeColour::Yellow:
                w.fill->color = yellow;
                break;
            case state::GaugeColour::Green:
                w.fill->color = green;
                break;
            case state::GaugeColour::Unchanged:
                break;
        }
    }
}

void StoreCounter::ChangePrice(int i, int delta) {
    const std::string key = state::PriceKeyOf(row, i);
    const int price = engine().prefs->GetInt(key, row.defaultPrice);
    // The limit is tested on the price before the step, and a refused press makes no sound and
    // writes nothing. A price not saved yet counts as the row's default: from a default of 5, an
    // allowed press up stores 6.
    if (delta > 0 ? !state::MayIncrease(row, price) : !state::MayDecrease(row, price)) return;
    PlaySound("button");
    engine().prefs->SetInt(key, price + delta);
    FillPricePanel();
}

void StoreCounter::PullFruitsPanel() {
    PlaySound("button");
    if (fruitsPanel) fruitsPanel->SetActive(!fruitsPanel->activeSelf());
}

// ---------------------------------------------------------------- the end of the day, leaving

void StoreCounter::EndDay() {
    // Time stays stopped behind the end panel; GoToCity sets the scale back to 1 before it loads
    // the city.
    time().timeScale = 0;
    eng::SetShown(CityQuestion(), false);
    eng::SetShown(endPanel, true);
    if (audioManager) audioManager->PlayEnd();
}

void StoreCounter::ShowPanel(eng::GameObject* panel, bool shown) {
    PlaySound("button");
    eng::SetShown(panel, shown);
}

void StoreCounter::GoToCity() {
    time().timeScale = 1;
    PlaySound("button");
    engine().LoadScene(state::ToInt(state::SceneIndex::City));
}

// Needs an active piece with an enabled collider, and a spot with a customer whose own collider is
// enabled. The first such spot the piece overlaps ends the search, so a piece lying over two
// customers is refused once, with one sound.
void StoreCounter::RefuseIfOnCustomer(eng::GameObject* piece) {
    if (!refusal_ || !piece || !piece->activeInHierarchy()) return;
    const auto* held = piece->GetComponent<eng::Collider2D>();
    if (!held || !held->enabled) return;
    for (CustomerCycle* spot : engine().FindObjectsOfType<CustomerCycle>()) {
        const auto* area = spot->gameObject->GetComponent<eng::Collider2D>();
        if (!spot->HasCustomer() || !area || !area->enabled || !held->Overlaps(*area)) continue;
        refusal_->Refuse(piece);
        PlaySound("refuse");
        return;
    }
}
