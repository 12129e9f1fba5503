#include "stores/blender01.h"

#include "audio/audio_manager.h"
#include "engine/collider2d.h"
#include "state/keys.h"
#include "state/money.h"
#include "stores/game_manager.h"

namespace {
constexpr float kPourSeconds = 2.2f;
constexpr int kStockDefault = 5;

struct JuiceNames {
    state::Fruit fruit;
    const char* activate;  // the delayed call that shows the ready cup
    const char* trigger;   // the animation trigger of the pour
};
constexpr JuiceNames kNames[] = {
    {state::Fruit::Lemon, "SetLemonActive", "lemonTrigger"},
    {state::Fruit::Blueberry, "SetBlueberryActive", "blueberryTrigger"},
    {state::Fruit::Orange, "SetOrangeActive", "orangeTrigger"},
};
}  // namespace

blender01::blender01() {
    Bind("MakeLemon", [this] { MakeLemon(); });
    Bind("MakeBlueberry", [this] { MakeBlueberry(); });
    Bind("MakeOrange", [this] { MakeOrange(); });
    Bind("SetLemonActive", [this] { SetLemonActive(); });
    Bind("SetBlueberryActive", [this] { SetBlueberryActive(); });
    Bind("SetOrangeActive", [this] { SetOrangeActive(); });
}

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
    return !taken && engine().prefs->GetInt(state::StockKey(kNames[juice].fruit), kStockDefault) > 0;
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
        if (eng::Button* b = At(i).button) b->interactable = usable;
        any |= usable;
    }
    if (!any) return;
    other->gameObject->SetActive(false);
    eng::SetShown(blenderPanel, true);
    PlaySound("interact");
}

void blender01::Make(int juice) {
    state::AddInt(*engine().prefs, state::StockKey(kNames[juice].fruit), kStockDefault, -1);
    pouring_[juice] = true;
    Invoke(kNames[juice].activate, kPourSeconds);
    if (eng::Animator* a = At(juice).animator) a->SetTrigger(kNames[juice].trigger);
    eng::SetShown(blenderPanel, false);
    if (gm) gm->SetCounters();
    PlaySound("pouring");
}

void blender01::MakeLemon() { Make(0); }
void blender01::MakeBlueberry() { Make(1); }
void blender01::MakeOrange() { Make(2); }

void blender01::ShowReadyCup(int juice) {
    pouring_[juice] = false;
    eng::SetShown(At(juice).readyCup, true);
    PlaySound("readyCup");
}

void blender01::SetLemonActive() { ShowReadyCup(0); }
void blender01::SetBlueberryActive() { ShowReadyCup(1); }
void blender01::SetOrangeActive() { ShowReadyCup(2); }
