// The settings button every scene has at its bottom right, and the panel it opens.
#pragma once
#include "engine/engine.h"
#include "engine/ui/focus_hints.h"

class SettingsPanel;

namespace scenes {

// `hints` answers the scene's keys (a SceneKeys when null). The menu shows its sound and music
// switches itself, so its panel has only their volumes.
SettingsPanel* AddSettings(eng::Engine& e, bool withSwitches = true, eng::FocusHints* hints = nullptr);

}  // namespace scenes
