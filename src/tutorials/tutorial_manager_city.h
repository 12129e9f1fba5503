// The city tutorial: on the first city visit seven texts that introduce the farm, the
// first store and the task list, then a finger on the farm; on the next visit a finger
// on the first store that follows into its panel. It also localises the shop panel's
// money-video offer on every visit.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/text.h"
#include "tutorials/presenter.h"

namespace tutorials {
const std::vector<TextRow>& CityRows();
struct ShopWords {
    Words storeTitle, watchAdTitle, watchAdDesc;
};
const ShopWords& CityShopWords();
}  // namespace tutorials

class TutorialManagerCity : public eng::Component {
public:
    // Scene data.
    eng::GameObject* panel = nullptr;
    eng::GameObject* button = nullptr;
    eng::GameObject* offClickingpanel = nullptr;
    eng::GameObject* finger = nullptr;
    eng::GameObject* farmGreen = nullptr;
    eng::GameObject* storeGreen = nullptr;
    eng::GameObject* taskButton = nullptr;
    eng::GameObject* farmPanel = nullptr;
    eng::GameObject* farmButton = nullptr;
    eng::GameObject* store1Panel = nullptr;
    eng::Text* mainTxt = nullptr;
    eng::Text* buttonTxt = nullptr;
    eng::GameObject *farmPos = nullptr, *store01Pos = nullptr;          // world markers
    eng::GameObject *taskPos = nullptr, *goToStoreButtonPos = nullptr;  // screen markers
    std::vector<std::string> MainTexts, ButtonsTexts;
    int index = 0;
    bool animate = false, goRight = false;
    float fingerY = 30;
    bool scaleFarm = false, scaleFarmUp = false;
    bool scaleStore = false, scaleStoreUp = false;
    bool scaleTask = false, scaleTaskUp = false;
    bool goToStoreFinger = false, atStoreGreen = false;
    eng::Text* StoreTitle = nullptr;
    eng::Text *watchAdTitle = nullptr, *watchAdDesc = nullptr;
    // Popups and veils the pointer to the first store hides behind while one of them shows
    // (the task list counts while it is pulled down).
    std::vector<eng::GameObject*> covers;
    eng::GameObject* taskList = nullptr;

    void Start() override;
    void Update(float deltaTime) override;

    void SetLanguage();
    void SetStoreLanguage();
    void StartTutorial();
    void SetNextTexts();
    void CheckIfWentFarm();

private:
    void PointAt(eng::GameObject* marker);

    PULPORA_OPERATIONS(TutorialManagerCity, StartTutorial, SetNextTexts, CheckIfWentFarm)
    PULPORA_FIELDS(TutorialManagerCity, panel, button, mainTxt, buttonTxt, offClickingpanel, farmGreen, storeGreen,
                   farmPos, store01Pos, taskButton, taskPos, farmPanel, farmButton, store1Panel, goToStoreButtonPos,
                   StoreTitle, watchAdTitle, watchAdDesc, finger, covers, taskList)
};
