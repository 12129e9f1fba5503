#include "scroll_camera_manager.h"

namespace {
constexpr float kScreenWidth = 20.48f;
constexpr float kSpeed = 35.f;
}  // namespace

ScrollCameraManager::ScrollCameraManager() {
    Bind("GoRight", [this] { GoRight(); });
    Bind("GoLeft", [this] { GoLeft(); });
}

void ScrollCameraManager::Start() {
    pos1 = Camera ? Camera->transform.position() : eng::Vec3{};
    currentPos = pos1;
    pos2 = {pos1.x + kScreenWidth, pos1.y, pos1.z};
    pos3 = {pos2.x + kScreenWidth, pos2.y, pos2.z};
    pos4 = {pos3.x + kScreenWidth, pos3.y, pos3.z};
    if (left) left->interactable = false;
    auto& prefs = *engine().prefs;
    show2Level = prefs.GetInt("Store2", 0) == 1;
    show3Level = prefs.GetInt("Store3", 0) == 1;
    show4Level = prefs.GetInt("Store4", 0) == 1;
    CheckNotifications();
}

int ScrollCameraManager::CurrentScreen() const {
    if (currentPos == pos1) return 1;
    if (currentPos == pos2) return 2;
    if (currentPos == pos3) return 3;
    if (currentPos == pos4) return 4;
    return 0;
}

void ScrollCameraManager::HideSidePanels() {
    if (basketPanel && basketPanel->activeSelf()) basketPanel->SetActive(false);
    if (boostPanel && boostPanel->activeSelf()) boostPanel->SetActive(false);
    if (left) left->interactable = false;
    if (right) right->interactable = false;
}

void ScrollCameraManager::StartMove(eng::Vec3 target, eng::GameObject* panel1, eng::GameObject* panel2) {
    targetPanel1 = panel1;
    targetPanel2 = panel2;
    targetPos = target;
    move = true;
}

void ScrollCameraManager::GoRight() {
    HideSidePanels();
    switch (CurrentScreen()) {
        case 1:
            eng::SetShown(orangePanel, false);
            eng::SetShown(blueberrPanel, false);
            offRight = offLeft = false;
            StartMove(pos2, lemonPanel, show2Level ? cranberryPanel : nullptr);
            break;
        case 2:
            eng::SetShown(lemonPanel, false);
            eng::SetShown(cranberryPanel, false);
            offRight = false;
            StartMove(pos3, show2Level ? grapePanel : nullptr, show3Level ? pomegranatePanel : nullptr);
            break;
        case 3:
            eng::SetShown(grapePanel, false);
            eng::SetShown(pomegranatePanel, false);
            offRight = true;
            StartMove(pos4, show4Level ? acaiPanel : nullptr, show4Level ? watermelonPanel : nullptr);
            break;
        default:
            break;
    }
}

void ScrollCameraManager::GoLeft() {
    HideSidePanels();
    switch (CurrentScreen()) {
        case 4:
            eng::SetShown(acaiPanel, false);
            eng::SetShown(watermelonPanel, false);
            offRight = offLeft = false;
            StartMove(pos3, show2Level ? grapePanel : nullptr, show3Level ? pomegranatePanel : nullptr);
            break;
        case 3:
            eng::SetShown(grapePanel, false);
            eng::SetShown(pomegranatePanel, false);
            offLeft = false;
            StartMove(pos2, lemonPanel, show2Level ? cranberryPanel : nullptr);
            break;
        case 2:
            eng::SetShown(lemonPanel, false);
            eng::SetShown(cranberryPanel, false);
            offLeft = true;
            StartMove(pos1, orangePanel, blueberrPanel);
            break;
        default:
            break;
    }
}

void ScrollCameraManager::FixedUpdate(float dt) {
    if (!move || !Camera) return;
    eng::Vec3 at = Camera->transform.position();
    if (at.x == targetPos.x) {
        currentPos = targetPos;
        if (right) right->interactable = !offRight;
        if (left) left->interactable = !offLeft;
        move = false;
        eng::SetShown(targetPanel1, true);
        eng::SetShown(targetPanel2, true);
        CheckNotifications();
        return;
    }
    Camera->transform.SetPosition(eng::MoveTowards(at, targetPos, kSpeed * dt));
}

bool* ScrollCameraManager::RipeFlag(const std::string& fruit) {
    if (fruit == "Orange") return &orangeNotify;
    if (fruit == "Blueberry") return &blueberryNotify;
    if (fruit == "Lemon") return &lemonNotify;
    if (fruit == "Cranberry") return &cranberryNotify;
    if (fruit == "Grape") return &grapeNotify;
    if (fruit == "Pomegranate") return &pomegranateNotify;
    if (fruit == "Acai") return &acaiNotify;
    if (fruit == "Watermelon") return &watermelonNotify;
    return nullptr;
}

void ScrollCameraManager::FruitCompleted(const std::string& fruit) {
    if (bool* flag = RipeFlag(fruit)) *flag = true;
    CheckNotifications();
}

void ScrollCameraManager::FruitCatched(const std::string& fruit) {
    if (bool* flag = RipeFlag(fruit)) *flag = false;
    CheckNotifications();
}

void ScrollCameraManager::CheckNotifications() {
    const bool ripe[] = {orangeNotify, blueberryNotify,   lemonNotify, cranberryNotify,
                         grapeNotify,  pomegranateNotify, acaiNotify,  watermelonNotify};
    const int here = CurrentScreen();
    if (here == 0) return;
    // Fruit order is screen order, two rows a screen: the nearest ripe plant on the left
    // is the last ripe one before this screen, on the right the first after it.
    int nearestLeft = -1, nearestRight = -1;
    for (int i = 0; i < state::kFruitCount; ++i) {
        if (!ripe[i]) continue;
        const int screen = i / 2 + 1;
        if (screen < here) nearestLeft = i;
        if (screen > here && nearestRight < 0) nearestRight = i;
    }
    ShowMarker(leftNotify, leftNotifyFruit, nearestLeft);
    ShowMarker(rightNotify, rightNotifyFruit, nearestRight);
}

void ScrollCameraManager::ShowMarker(eng::GameObject* marker, eng::Image* picture, int fruit) {
    eng::SetShown(marker, fruit >= 0);
    if (picture && fruit >= 0) picture->sprite = fruitSprites[fruit];
}
