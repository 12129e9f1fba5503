// A one-line message for the player across the top of the screen for a few seconds,
// kept across scene loads (for example: the save file had to be set aside).
#pragma once
#include <string>

#include "engine/engine.h"

namespace pulpora {

inline constexpr float kNoticeSeconds = 8.f;
// An infinite `seconds` keeps it until it is destroyed.
void ShowNoticeToast(eng::Engine& engine, const std::string& message, float seconds = kNoticeSeconds);

}  // namespace pulpora
