/*
 * Builds the panel hidden, with a ripe mark on the right and the fruit pictures inactive on one
 * shared spot at the left, then leaves showing them to the manager.
 */
#include "notification_panel.h"

#include <string>

#include "farm/notification_manager.h"
#include "fruit_sprites.h"
#include "scene_kit.h"

namespace scenes {

void AddNotificationPanel(eng::Engine& engine, eng::Vec3 at) {
    eng::GameObject* p = kit::Panel(engine, "notificationPanel", "ui_panel", at, 300, 150)->gameObject;
    // The manager stays active while the panel is hidden, so the clock can find it.
    auto* nm = engine.CreateObject("NotificationManager", eng::Space::Screen)->AddComponent<NotificationManager>();
    nm->notificationPanel = p;
    kit::Panel(engine, "notificationMark", "ripe_mark", {72, 0}, 96, 96, p);
    for (state::Fruit f : state::kFruits) {
        const std::string name = LowerName(f);
        auto* img = kit::Panel(engine, name, FruitSprite(f), {-60, 0}, 116, 116, p);
        // FruitIndex is taken as counting from 1, so index 1 fills pictures[0].
        nm->pictures[state::FruitIndex(f) - 1] = img->gameObject;
        img->gameObject->SetActive(false);
    }
    p->SetActive(false);
}

}  // namespace scenes
