// The farm camera: four screens side by side, two plant rows each. Moves one screen at a
// time, shows the row panels of owned rows on arrival, and points the edge markers at
// ripe plants off screen.
#pragma once
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "state/keys.h"

class ScrollCameraManager : public eng::Component {
public:
    ScrollCameraManager();

    // Scene data.
    eng::GameObject* Camera = nullptr;
    eng::Button* left = nullptr;
    eng::Button* right = nullptr;
    eng::GameObject *orangePanel = nullptr, *blueberrPanel = nullptr, *lemonPanel = nullptr, *cranberryPanel = nullptr,
                    *grapePanel = nullptr, *pomegranatePanel = nullptr, *acaiPanel = nullptr,
                    *watermelonPanel = nullptr;
    eng::GameObject* leftNotify = nullptr;
    eng::GameObject* rightNotify = nullptr;
    // Each marker shows the fruit of the nearest ripe plant on its side.
    eng::Image* leftNotifyFruit = nullptr;
    eng::Image* rightNotifyFruit = nullptr;
    std::array<std::string, state::kFruitCount> fruitSprites;  // in fruit order
    eng::GameObject* basketPanel = nullptr;
    eng::GameObject* boostPanel = nullptr;

    // State.
    eng::Vec3 pos1, pos2, pos3, pos4;
    eng::Vec3 currentPos, targetPos;
    bool move = false;
    bool offRight = false, offLeft = false;
    eng::GameObject* targetPanel1 = nullptr;
    eng::GameObject* targetPanel2 = nullptr;
    bool show2Level = false, show3Level = false, show4Level = false;
    bool orangeNotify = false, blueberryNotify = false, lemonNotify = false, cranberryNotify = false,
         grapeNotify = false, pomegranateNotify = false, acaiNotify = false, watermelonNotify = false;

    void Start() override;
    void FixedUpdate(float dt) override;

    void GoRight();
    void GoLeft();
    void FruitCompleted(const std::string& fruit);
    void FruitCatched(const std::string& fruit);
    void CheckNotifications();

    // 1 to 4 when the camera rests at (or last left) that screen, 0 otherwise.
    int CurrentScreen() const;

private:
    bool* RipeFlag(const std::string& fruit);
    void StartMove(eng::Vec3 target, eng::GameObject* panel1, eng::GameObject* panel2);
    void HideSidePanels();
    void ShowMarker(eng::GameObject* marker, eng::Image* picture, int fruit);
};
