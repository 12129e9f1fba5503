// The first store's blender: a dropped empty cup opens the juice panel; a juice takes one
// fruit from stock at once and its ready cup appears 2.2 seconds later.
#pragma once
#include <array>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/ui/button.h"
#include "state/store_table.h"

class AudioManager;
class gameManager;

class blender01 : public eng::Component {
public:
    explicit blender01(const state::StoreRow& storeRow) : row(storeRow) {}

    const state::StoreRow& row;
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

    // A juice has been chosen and its ready cup is not on the counter yet.
    bool JuiceOnItsWay() const;

private:
    // The juices in the store's order: lemon, blueberry, orange.
    static constexpr int kJuices = 3;
    struct Juice {
        eng::Animator* animator;
        eng::GameObject* readyCup;
        eng::GameObject* placeholder;
        eng::Button* button;
    };
    Juice At(int juice) const;
    void Make(int juice);
    void ShowReadyCup(int juice);
    bool Usable(int juice) const;
    void PlaySound(const char* name);

    // The pour animation hides its placeholder a little before the ready cup shows; the
    // slot stays taken for the whole time, so nothing may be made or ended in between.
    std::array<bool, kJuices> pouring_{};

    PULPORA_OPERATIONS(blender01, MakeLemon, MakeBlueberry, MakeOrange, SetLemonActive, SetBlueberryActive,
                       SetOrangeActive)
    PULPORA_FIELDS(blender01, blenderPanel, lemonCup, blueBerryCup, orangeCup, lemonEmpty, blueberryEmpy, orangeEmpty,
                   lemonAnimator, blueberryAnimator, orangeAnimator, lemonButon, blueberryButton, orangeButton)
};
