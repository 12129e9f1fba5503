/*
 * Takes a dropped cup, opens the juice panel, and turns a choice there into a timed pour.
 * OnTriggerEnter2D asks Usable which juices can be made, a button then runs Make, and Make
 * schedules by name the call that ends in ShowReadyCup. Juices are indexes 0, 1 and 2 throughout,
 * and pouring_ keeps a slot taken between Make and ShowReadyCup.
 */
#include "stores/blender01.h"

#include "audio/audio_manager.h"
#include "engine/collider2d.h"
#include "state/money.h"
#include "stores/game_manager.h"

namespace {
constexpr float kPourSeconds = 2.2f;

// The delayed call that shows a juice's ready cup: "SetLemonActive".
std::string ActivateOp(const state::StoreRow& row, int juice) {
    // The text must match a name in PULPORA_OPERATIONS, and the row must list its fruits in At's
    // order, or the delayed call would finish another juice.
    return "Set" + std::string(state::FruitName(row.fruits.at(juice))) + "Active";
}
// The pour's animation trigger: "lemonTrigger".
std::string Trigger(const state::StoreRow& row, int juice) {
    return std::string(state::FruitRowOf(row.fruits.at(juice)).lowerName) + "Trigger";
}
}  // namespace

void blender01::Start() {
    gm = FindObjectOfType<gameManager>();
    audioManager = FindObjectOfType<AudioManager>();
}

void blender01::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(name);
}

blender01::Juice blender01::At(int juice) const {
    switch (juice) {
        case 0:
            return {lemonAnimator, lemonCup, lemonEmpty, lemonButon};
        case 1:
            return {blueberryAnimator, blueBerryCup, blueberryEmpy, blueberryButton};
        default:
            return {orangeAnimator, orangeCup, orangeEmpty, orangeButton};
    }
}

bool blender01::Usable(int juice) const {
    Juice j = At(juice);
    bool taken = pouring_[juice] || eng::IsShown(j.readyCup) || eng::IsShown(j.placeholder);
    return !taken && state::ReadInt(*engine().prefs, state::StockKeyOf(row, juice)) > 0;
}

bool blender01::JuiceOnItsWay() const {
    for (int i = 0; i < kJuices; ++i)
        if (pouring_[i] || eng::IsShown(At(i).placeholder)) return true;
    return false;
}

void blender01::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->gameObject->CompareTag("cup")) return;
    bool any = false;
    for (int i = 0; i < kJuices; ++i) {
        bool usable = Usable(i);
        // Buttons are refreshed even when none is usable, so the loop has no early exit.
        if (eng::Button* b = At(i).button) b->interactable = usable;
        any |= usable;
    }
    // With nothing to make, the cup stays active and gameManager::SettleRelease returns it to the
    // stack.
    if (!any) return;
    other->gameObject->SetActive(false);
    eng::SetShown(blenderPanel, true);
    PlaySound("interact");
}

void blender01::Make(int juice) {
    // Stock drops before SetCounters runs below, so the display already shows the fruit as used.
    // Stock is not checked again here; Usable did that when the panel opened.
    state::AddToKey(*engine().prefs, state::StockKeyOf(row, juice), -1);
    pouring_[juice] = true;
    Invoke(ActivateOp(row, juice), kPourSeconds);
    if (eng::Animator* a = At(juice).animator) a->SetTrigger(Trigger(row, juice));
    eng::SetShown(blenderPanel, false);
    if (gm) gm->SetCounters();
    PlaySound("pouring");
}

void blender01::MakeLemon() { Make(0); }
void blender01::MakeBlueberry() { Make(1); }
void blender01::MakeOrange() { Make(2); }

void blender01::ShowReadyCup(int juice) {
    // The flag is cleared in the same call that shows the cup, so Usable sees no free slot in
    // between.
    pouring_[juice] = false;
    eng::SetShown(At(juice).readyCup, true);
    PlaySound("readyCup");
}

void blender01::SetLemonActive() { ShowReadyCup(0); }
void blender01::SetBlueberryActive() { ShowReadyCup(1); }
void blender01::SetOrangeActive() { ShowReadyCup(2); }
