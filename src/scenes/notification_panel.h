// The ripe-fruit notification of the city and the store scenes.
#pragma once
#include "engine/engine.h"

namespace scenes {

// Builds the hidden notification panel with its eight fruit pictures and the
// NotificationManager that shows them when a plant on the farm becomes ripe.
void AddNotificationPanel(eng::Engine& engine);

}  // namespace scenes
