// The farm tutorial: one full cycle of the orange row (seed, harvest, upgrade, seed
// again, mini-booster) with the farm locked but for the one button each step needs,
// then the basket, the booster panel and the way back to the city.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "farm/plant_manager.h"
#include "tutorials/presenter.h"

namespace tutorials {
const std::vector<TextRow>& FarmRows();
}

class TutorialManagerFarm : public eng::Component {
public:
    // Scene data.
    PlantManager* orangePlantManager = nullptr;
    eng::GameObject* tutorialPanel = nullptr;
    eng::GameObject* tutorialButton = nullptr;
    eng::GameObject *finger1 = nullptr, *finger2 = nullptr;
    // Screen markers.
    eng::GameObject *seedPos = nullptr, *boostPos = nullptr, *upgradePos = nullptr, *completedPos = nullptr,
                    *basketPos = nullptr, *x6Pos = nullptr, *gotoCityPos = nullptr;
    eng::Button *seedBut = nullptr, *boostBut = nullptr, *upgradeBut = nullptr;
    eng::Button* collectButton = nullptr;
    eng::Button *secondUpgradeButton = nullptr, *secondSeedButton = nullptr;
    eng::Button* rightButton = nullptr;
    eng::Button* basketButton = nullptr;
    eng::Button* x6boostButton = nullptr;
    eng::Button* goToCityButton = nullptr;
    std::vector<std::string> MainTexts, ButtonsTexts;
    eng::Text *tutorialTxt = nullptr, *buttonText = nullptr;
    int index = 0;
    bool animFinger1 = false, animFinger1Right = false;
    float fingerY = 30;
    // The name of the handler the tutorial has added last.
    std::string myAction;

    void Start() override;
    void Update(float deltaTime) override;

    void SetLanguage();
    void StartTutorial();
    void SetNextTexts();
    void StartText(bool showButton);
    // Handlers added to the row's buttons.
    void AfterFirstSeeding();
    void InvokeSetText();
    void WhenUpgraded();
    void AfterBoosting();
    void InvokeLastCollect();
    // Delayed steps.
    void CollectFruits();
    void AfterUpgrade();
    void LastCollect();

private:
    void PointFinger1(eng::GameObject* marker);
    void StopFinger1();
    // Sets myAction and adds it to the button.
    void AddAction(eng::Button* button, const std::string& name);
    void RemoveAction(eng::Button* button) { handlers_.Remove(button, myAction); }
    // The panel where it hides the least of what the text is about.
    void KeepClearOfTheRow();
    tutorials::PressHandlers handlers_;

    PULPORA_OPERATIONS(TutorialManagerFarm, StartTutorial, SetNextTexts, AfterFirstSeeding, InvokeSetText, WhenUpgraded,
                       AfterBoosting, InvokeLastCollect, CollectFruits, AfterUpgrade, LastCollect)
    PULPORA_FIELDS(TutorialManagerFarm, tutorialPanel, tutorialButton, buttonText, seedBut, boostBut, upgradeBut,
                   collectButton, secondUpgradeButton, secondSeedButton, rightButton, basketButton, x6boostButton,
                   goToCityButton, orangePlantManager, tutorialTxt, seedPos, boostPos, upgradePos, completedPos,
                   basketPos, x6Pos, gotoCityPos, finger1, finger2)
};
