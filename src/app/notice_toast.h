// A one-line message for the player across the top of the screen for a few seconds,
// kept across scene loads (for example: the save file had to be set aside).
#pragma once
#include <string>

#include "engine/engine.h"

namespace pulpora {

void ShowNoticeToast(eng::Engine& engine, const std::string& message, float seconds = 8.f);

}  // namespace pulpora
