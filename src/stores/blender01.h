// The first store's blender: a dropped empty cup opens the juice panel; a juice takes one
// fruit from stock at once and its ready cup appears 2.2 seconds later.
#pragma once
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/ui/button.h"

class AudioManager;
class gameManager;

class blender01 : public eng::Component {
public:
    blender01();

    eng::Animator* lemonAnimator = nullptr;
    eng::Animator* blueberryAnimator = nullptr;
    eng::Animator* orangeAnimator = nullptr;
    eng::GameObject* blenderPanel = nullptr;
    eng::GameObject* lemonCup = nullptr;
    eng::GameObject* blueBerryCup = nullptr;
    eng::GameObject* orangeCup = nullptr;
    // Shown and hidden only by the pouring animations; read here to know a juice is on its way.
    eng::GameObject* lemonEmpty = nullptr;
    eng::GameObject* blueberryEmpy = nullptr;
    eng::GameObject* orangeEmpty = nullptr;
    eng::Button* lemonButon = nullptr;
    eng::Button* blueberryButton = nullptr;
    eng::Button* orangeButton = nullptr;
    gameManager* gm = nullptr;
    AudioManager* audioManager = nullptr;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    void MakeLemon();
    void MakeBlueberry();
    void MakeOrange();
    void SetLemonActive();
    void SetBlueberryActive();
    void SetOrangeActive();

private:
    void Make(const char* stockKey, const char* activateOp, eng::Animator* animator, const char* trigger);
    void ShowReadyCup(eng::GameObject* readyCup);
    bool Usable(const eng::GameObject* readyCup, const eng::GameObject* placeholder, const char* stockKey) const;
    void PlaySound(const char* name);
};
