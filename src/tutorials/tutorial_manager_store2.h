// The second store's tutorial, on the first visit with orange in stock: the recipe board,
// then a fruit, ice, sugar and water into the blender one at a time and the juice into a
// cup, each source shown only when its turn comes; then the store opens for play.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tutorials/presenter.h"

class IngredientBlender;

namespace tutorials {
const std::vector<TextRow>& Store2Rows();
}

class TutorialManagerStore2 : public eng::Component {
public:
    IngredientBlender* _blender = nullptr;
    eng::Vec3 firstPos, targetPos;
    // Scene data.
    eng::GameObject* tutorialPanel = nullptr;
    eng::GameObject* tutorialButton = nullptr;
    eng::GameObject* finger = nullptr;
    eng::GameObject *spawner1 = nullptr, *spawner2 = nullptr, *spawner3 = nullptr, *spawner4 = nullptr;
    eng::GameObject *iceMachine = nullptr, *sugarBag = nullptr, *waterBottle = nullptr;
    eng::GameObject* blenderBoard = nullptr;
    eng::Text *tutorialText = nullptr, *buttonText = nullptr;
    eng::Button* pullDownButton = nullptr;
    eng::Button* showCityButton = nullptr;
    // World markers.
    eng::GameObject *blenderPos = nullptr, *fruitsPos = nullptr, *icePos = nullptr, *sugarPos = nullptr,
                    *waterPos = nullptr, *cupsPos = nullptr, *boardPos = nullptr;
    std::vector<std::string> MainTexts, ButtonsTexts;
    int index = 0;
    bool moveFinger = false;
    bool scaleBoard = false, scaleBoardUp = false;

    // Before the store's own parts start: the customer spots must be hidden before they
    // begin their cycles.
    void Awake() override;
    void Update(float deltaTime) override;

    void SetLanguage();
    void SetNextText();
    void StartText(bool showButton);
    void NextStep(int stepIndex);
    void CheckIfFruitIn();
    void CheckIfIceIn();
    void CheckIfSugarIn();
    void CheckIfWaterIn();
    void CheckIfReady();
    void WaitUntillReady();

private:
    // Hides the finger and stops the demonstration once `done`; else looks again later.
    bool Watch(bool done, const char* watcher);
    bool started_ = false;
    float glided_ = 0;  // how far the still finger's drag has gone

    PULPORA_OPERATIONS(TutorialManagerStore2, SetNextText, CheckIfFruitIn, CheckIfIceIn, CheckIfSugarIn, CheckIfWaterIn,
                       CheckIfReady, WaitUntillReady)
    PULPORA_FIELDS(TutorialManagerStore2, tutorialPanel, tutorialButton, tutorialText, buttonText, iceMachine, sugarBag,
                   waterBottle, blenderBoard, pullDownButton, showCityButton, blenderPos, fruitsPos, icePos, sugarPos,
                   waterPos, cupsPos, boardPos, finger, spawner1, spawner2, spawner3, spawner4)
};
