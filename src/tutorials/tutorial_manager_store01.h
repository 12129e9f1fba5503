// The first store's tutorial: prices explained, then one customer served together with
// the player (cup onto the blender, the ordered juice, the cup to the customer, the cash),
// in a store cut down to that one customer; it ends by opening the store again for play.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "stores/spawn_idle01.h"
#include "tutorials/presenter.h"

namespace tutorials {
const std::vector<TextRow>& Store1Rows();
}

class TutorialManagerStore01 : public eng::Component {
public:
    // Scene data.
    SpawnIdle01* spawnScript = nullptr;
    eng::GameObject* tutorialPanel = nullptr;
    eng::GameObject* tutorialButton = nullptr;
    eng::GameObject* cups = nullptr;
    eng::GameObject* finger = nullptr;
    eng::GameObject* blenderPanel = nullptr;
    eng::GameObject *bubbleOrange = nullptr, *bubblBlueberry = nullptr, *bubbleLemon = nullptr;
    eng::GameObject* money = nullptr;
    eng::GameObject *spawner1 = nullptr, *spawner2 = nullptr, *spawner3 = nullptr;
    eng::GameObject* pricesPanel = nullptr;
    eng::Text *tutorialtext = nullptr, *buttonText = nullptr;
    eng::Button *pullDownButton = nullptr, *pullDownButton2 = nullptr;
    eng::Button* showCityButton = nullptr;
    eng::Button *up1 = nullptr, *down1 = nullptr, *up2 = nullptr, *down2 = nullptr, *up3 = nullptr, *down3 = nullptr;
    eng::Button *orangeButton = nullptr, *blueberryButton = nullptr, *lemonButton = nullptr;
    eng::GameObject* pullDownPos = nullptr;                                                                // screen
    eng::GameObject *clientPos = nullptr, *blenderPos = nullptr;                                           // world
    eng::GameObject *chooseOrangePos = nullptr, *chooseblueberryPos = nullptr, *chooselemonPos = nullptr;  // screen
    eng::GameObject *readyOrangePos = nullptr, *readyBlueberrPos = nullptr, *readyLemonPos = nullptr;      // world
    eng::GameObject* moneyPos = nullptr;                                                                   // world
    eng::GameObject* choosedreadyPos = nullptr;
    std::vector<std::string> MainTexts, ButtonsTexts;
    int index = 0;
    float fingerY = 30;
    bool anime = false, animeUp = false;
    bool moveFinger = false;
    bool swipeReadyCup = false;
    bool blenderTuoched = false;
    bool served = false;
    bool moneyCollected = false;
    std::string whatJuice;
    std::string myAction;

    // Before the store's own parts start: the customer spots must be hidden before they
    // begin their cycles.
    void Awake() override;
    void Update(float deltaTime) override;

    void SetLanguage();
    void SetNexttext();
    void StartText(bool showButton);
    void CheckIfClientArrived();
    void CheckIfBlenderActive();
    void CheckIfMoneyVisible();
    void CheckIfDone();
    void AfterChoosingJuice();
    void WhenJuiceReady();

private:
    void TypeText();
    void PointAt(eng::GameObject* marker);
    // The finger shows a drag from `start` to `end` (rightwards or upwards).
    void Glide(eng::GameObject* start, eng::Vec3 end, bool alongX, float step);
    float glided_ = 0;  // how far the still finger's drag has gone
    tutorials::PressHandlers handlers_;
    eng::Button* chosenButton_ = nullptr;

    PULPORA_OPERATIONS(TutorialManagerStore01, SetNexttext, CheckIfClientArrived, CheckIfBlenderActive,
                       CheckIfMoneyVisible, CheckIfDone, AfterChoosingJuice, WhenJuiceReady)
    PULPORA_FIELDS(TutorialManagerStore01, spawnScript, tutorialPanel, tutorialButton, tutorialtext, buttonText, cups,
                   blenderPanel, bubbleOrange, bubblBlueberry, bubbleLemon, money, spawner1, spawner2, spawner3,
                   pricesPanel, pullDownButton, showCityButton, orangeButton, blueberryButton, lemonButton, pullDownPos,
                   chooseOrangePos, chooseblueberryPos, chooselemonPos, clientPos, blenderPos, readyOrangePos,
                   readyBlueberrPos, readyLemonPos, moneyPos, finger, up1, up2, up3, down1, down2, down3)
};
