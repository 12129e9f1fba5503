#include "stores/blender01.h"

#include "audio/audio_manager.h"
#include "engine/collider2d.h"
#include "stores/game_manager.h"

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

bool blender01::Usable(const eng::GameObject* readyCup, const eng::GameObject* placeholder,
                       const char* stockKey) const {
    bool cupWaiting = readyCup && readyCup->activeSelf();
    bool pouring = placeholder && placeholder->activeSelf();
    return !cupWaiting && !pouring && engine().prefs->GetInt(stockKey, 5) > 0;
}

void blender01::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->gameObject->CompareTag("cup")) return;
    bool lemon = Usable(lemonCup, lemonEmpty, "cLemon");
    bool blueberry = Usable(blueBerryCup, blueberryEmpy, "cBlueberry");
    bool orange = Usable(orangeCup, orangeEmpty, "cOrange");
    if (lemonButon) lemonButon->interactable = lemon;
    if (blueberryButton) blueberryButton->interactable = blueberry;
    if (orangeButton) orangeButton->interactable = orange;
    if (!lemon && !blueberry && !orange) return;
    other->gameObject->SetActive(false);
    if (blenderPanel) blenderPanel->SetActive(true);
    PlaySound("interact");
}

void blender01::Make(const char* stockKey, const char* activateOp, eng::Animator* animator, const char* trigger) {
    eng::KeyValueStore& prefs = *engine().prefs;
    prefs.SetInt(stockKey, eng::SaturatingAdd(prefs.GetInt(stockKey, 5), -1));
    Invoke(activateOp, 2.2f);
    if (animator) animator->SetTrigger(trigger);
    if (blenderPanel) blenderPanel->SetActive(false);
    if (gm) gm->SetCounters();
    PlaySound("pouring");
}

void blender01::MakeLemon() { Make("cLemon", "SetLemonActive", lemonAnimator, "lemonTrigger"); }
void blender01::MakeBlueberry() { Make("cBlueberry", "SetBlueberryActive", blueberryAnimator, "blueberryTrigger"); }
void blender01::MakeOrange() { Make("cOrange", "SetOrangeActive", orangeAnimator, "orangeTrigger"); }

void blender01::ShowReadyCup(eng::GameObject* readyCup) {
    if (readyCup) readyCup->SetActive(true);
    PlaySound("readyCup");
}

void blender01::SetLemonActive() { ShowReadyCup(lemonCup); }
void blender01::SetBlueberryActive() { ShowReadyCup(blueBerryCup); }
void blender01::SetOrangeActive() { ShowReadyCup(orangeCup); }
