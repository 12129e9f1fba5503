// The farm camera: four screens side by side, two plant rows each in fruit order. Moves
// one screen at a time, shows the row panels of owned rows on arrival, and points the
// edge markers at ripe plants off screen.
#pragma once
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "state/keys.h"
#include "state/store_table.h"

class ScrollCameraManager : public eng::Component {
public:
    static constexpr int kRowsPerScreen = 2;
    static constexpr int kScreenCount = state::kFruitCount / kRowsPerScreen;

    // Scene data.
    eng::GameObject* Camera = nullptr;
    eng::Button* left = nullptr;
    eng::Button* right = nullptr;
    std::array<eng::GameObject*, state::kFruitCount> rowPanels{};  // in fruit order
    eng::GameObject* leftNotify = nullptr;
    eng::GameObject* rightNotify = nullptr;
    // Each marker shows the fruit of the nearest ripe plant on its side.
    eng::Image* leftNotifyFruit = nullptr;
    eng::Image* rightNotifyFruit = nullptr;
    std::array<std::string, state::kFruitCount> fruitSprites;  // in fruit order
    eng::GameObject* basketPanel = nullptr;
    eng::GameObject* boostPanel = nullptr;

    // State.
    std::array<eng::Vec3, kScreenCount> screenPos;  // camera position of screens 1 to 4
    eng::Vec3 currentPos, targetPos;
    bool move = false;
    bool offRight = false, offLeft = false;
    std::array<eng::GameObject*, kRowsPerScreen> targetPanels{};
    std::array<bool, state::kStoreCount + 1> storeOwned{};  // by store number
    std::array<bool, state::kFruitCount> ripe{};            // ripe and not yet harvested

    void Start() override;
    void FixedUpdate(float dt) override;

    void GoRight();
    void GoLeft();
    void FruitCompleted(const std::string& fruit);
    void FruitCatched(const std::string& fruit);
    void CheckNotifications();

    bool Ripe(state::Fruit fruit) const { return ripe[state::FruitIndex(fruit) - 1]; }
    // The screen (1 to 4) a fruit's row stands in.
    static int ScreenOf(state::Fruit fruit) { return (state::FruitIndex(fruit) - 1) / kRowsPerScreen + 1; }
    // 1 to 4 when the camera rests at (or last left) that screen, 0 otherwise.
    int CurrentScreen() const;

private:
    void Go(int step);
    bool RowOpen(state::Fruit fruit) const;
    void SetRipe(const std::string& fruit, bool on);
    void ShowMarker(eng::GameObject* marker, eng::Image* picture, int fruitIndex);
    void HideSidePanels();

    PULPORA_OPERATIONS(ScrollCameraManager, GoRight, GoLeft)
    PULPORA_FIELDS(ScrollCameraManager, Camera, left, right, leftNotify, rightNotify, leftNotifyFruit, rightNotifyFruit,
                   basketPanel, boostPanel, rowPanels)
};
