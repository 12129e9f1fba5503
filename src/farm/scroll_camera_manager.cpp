/*
 * Slides the farm camera between screens laid side by side and keeps the edge buttons, row panels
 * and ripe markers in step with it. A button press goes through Go, which records the destination
 * and sets move; FixedUpdate then carries the camera there and finishes the arrival. Until that
 * arrival currentPos still holds the screen being left, so markers refreshed during a glide are
 * worked out from the old screen.
 */
#include "scroll_camera_manager.h"

#include "state/money.h"

namespace {
constexpr float kScreenWidth = 20.48f;
constexpr float kSpeed = 35.f;
}  // namespace

void ScrollCameraManager::Start() {
    eng::Vec3 p = Camera ? Camera->transform.position() : eng::Vec3{};
    // Screens lie one width apart, starting from where the scene placed the camera: from x = 0
    // they stand at 0, 20.48, 40.96 and so on.
    for (eng::Vec3& pos : screenPos) {
        pos = p;
        p.x += kScreenWidth;
    }
    currentPos = screenPos[0];
    if (left) left->interactable = false;
    auto& prefs = *engine().prefs;
    for (int store = 1; store <= state::kStoreCount; ++store)
        storeOwned[store] = state::ReadInt(prefs, state::StoreOwnedKey(store)) == 1;
    CheckNotifications();
}

int ScrollCameraManager::CurrentScreen() const {
    // Exact comparison works because currentPos is only ever copied from screenPos, directly or
    // through targetPos.
    for (int i = 0; i < kScreenCount; ++i)
        if (currentPos == screenPos[i]) return i + 1;
    return 0;
}

bool ScrollCameraManager::RowOpen(state::Fruit fruit) const {
    const int store = state::OpeningStore(fruit);
    // Store 0 means the row needs no store.
    return store == 0 || storeOwned[store];
}

void ScrollCameraManager::HideSidePanels() {
    if (basketPanel && basketPanel->activeSelf()) basketPanel->SetActive(false);
    if (boostPanel && boostPanel->activeSelf()) boostPanel->SetActive(false);
    if (left) left->interactable = false;
    if (right) right->interactable = false;
}

void ScrollCameraManager::GoRight() { Go(1); }

void ScrollCameraManager::GoLeft() { Go(-1); }

// Leaves this screen's row panels behind and sets out for the next screen that way; on
// arrival its open rows show their panels.
void ScrollCameraManager::Go(int step) {
    HideSidePanels();
    const int from = CurrentScreen();
    const int to = from + step;
    if (from == 0 || to < 1 || to > kScreenCount) return;
    for (state::Fruit f : state::kFruits) {
        const int screen = ScreenOf(f);
        if (screen == from) eng::SetShown(rowPanels[state::FruitIndex(f) - 1], false);
    }
    // Cleared first, so a row that is still closed cannot leave an earlier screen's panel in its
    // slot.
    targetPanels = {};
    int n = 0;
    for (state::Fruit f : state::kFruits)
        if (ScreenOf(f) == to && RowOpen(f)) targetPanels[n++] = rowPanels[state::FruitIndex(f) - 1];
    offLeft = to == 1;
    offRight = to == kScreenCount;
    targetPos = screenPos[to - 1];
    move = true;
}

void ScrollCameraManager::FixedUpdate(float dt) {
    if (!move || !Camera) return;
    eng::Vec3 at = Camera->transform.position();
    // Arrival is handled on the tick after the camera reaches the target, in the less-motion jump
    // too. The buttons stay disabled until then.
    if (at.x == targetPos.x) {
        currentPos = targetPos;
        if (right) right->interactable = !offRight;
        if (left) left->interactable = !offLeft;
        move = false;
        for (eng::GameObject* panel : targetPanels) eng::SetShown(panel, true);
        CheckNotifications();
        return;
    }
    // With less motion the view jumps to the next screen instead of gliding there.
    Camera->transform.SetPosition(engine().lessMotion ? targetPos : eng::MoveTowards(at, targetPos, kSpeed * dt));
}

void ScrollCameraManager::SetRipe(const std::string& fruit, bool on) {
    if (auto f = state::FruitFromName(fruit)) ripe[state::FruitIndex(*f) - 1] = on;
    CheckNotifications();
}

void ScrollCameraManager::FruitCompleted(const std::string& fruit) { SetRipe(fruit, true); }

void ScrollCameraManager::FruitCatched(const std::string& fruit) { SetRipe(fruit, false); }

void ScrollCameraManager::CheckNotifications() {
    const int here = CurrentScreen();
    if (here == 0) return;
    // Fruit order is screen order: the nearest ripe plant on the left is the last ripe
    // one before this screen, on the right the first one after it.
    int nearestLeft = -1, nearestRight = -1;
    // With screen 2 in view and ripe flags at 0, 1, 4 and 6, the left marker ends on 1 (later hits
    // overwrite) and the right one stays on 4 (first hit kept).
    for (state::Fruit f : state::kFruits) {
        const int i = state::FruitIndex(f) - 1;
        if (!ripe[i]) continue;
        if (ScreenOf(f) < here) nearestLeft = i;
        if (ScreenOf(f) > here && nearestRight < 0) nearestRight = i;
    }
    ShowMarker(leftNotify, leftNotifyFruit, nearestLeft);
    ShowMarker(rightNotify, rightNotifyFruit, nearestRight);
}

void ScrollCameraManager::ShowMarker(eng::GameObject* marker, eng::Image* picture, int fruitIndex) {
    eng::SetShown(marker, fruitIndex >= 0);
    if (picture && fruitIndex >= 0) picture->sprite = fruitSprites[fruitIndex];
}
