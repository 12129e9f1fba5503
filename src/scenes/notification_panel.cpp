#include "notification_panel.h"

#include <string>

#include "farm/notification_manager.h"
#include "fruit_sprites.h"
#include "scene_kit.h"

namespace scenes {

void AddNotificationPanel(eng::Engine& engine, eng::Vec3 at) {
    auto* panel = kit::Panel(engine, "notificationPanel", "ui_panel", at, 300, 150);
    panel->raycastTarget = false;
    eng::GameObject* p = panel->gameObject;
    // The manager stays active while the panel is hidden, so the clock can find it.
    auto* nm = engine.CreateObject("NotificationManager", eng::Space::Screen)->AddComponent<NotificationManager>();
    nm->notificationPanel = p;
    kit::Panel(engine, "notificationMark", "ripe_mark", {at.x + 72, at.y}, 96, 96, p)->raycastTarget = false;
    for (state::Fruit f : state::kFruits) {
        const std::string name = LowerName(f);
        auto* img = kit::Panel(engine, name, FruitSprite(f), {at.x - 60, at.y}, 116, 116, p);
        img->raycastTarget = false;
        nm->pictures[state::FruitIndex(f) - 1] = img->gameObject;
        img->gameObject->SetActive(false);
    }
    p->SetActive(false);
}

}  // namespace scenes
