#include "notification_panel.h"

#include <string>

#include "farm/notification_manager.h"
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
    struct Entry {
        const char* name;
        eng::GameObject* NotificationManager::*field;
    };
    const Entry fruits[] = {
        {"orange", &NotificationManager::orange}, {"blueberry", &NotificationManager::blueberry},
        {"lemon", &NotificationManager::lemon},   {"cranberry", &NotificationManager::cranberry},
        {"grape", &NotificationManager::grape},   {"pomegranate", &NotificationManager::pomegranate},
        {"acai", &NotificationManager::acai},     {"watermelon", &NotificationManager::watermelon}};
    for (const Entry& f : fruits) {
        auto* img = kit::Panel(engine, f.name, std::string("fruit_") + f.name, {at.x - 60, at.y}, 116, 116, p);
        img->raycastTarget = false;
        nm->*f.field = img->gameObject;
        img->gameObject->SetActive(false);
    }
    p->SetActive(false);
}

}  // namespace scenes
