// The ripe-fruit notification of the city and the store scenes.
#pragma once
#include "engine/engine.h"

namespace scenes {

// Builds the hidden notification panel with its eight fruit pictures and the
// NotificationManager that shows them when a plant on the farm becomes ripe.
// `at` is the panel's centre in reference pixels, where the scene has room for it.
void AddNotificationPanel(eng::Engine& engine, eng::Vec3 at = {960, 870, 0});

}  // namespace scenes
