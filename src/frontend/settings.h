// How the game is shown and heard, as the player set it: volumes, larger text, each fruit's
// letter beside its colour, and less motion. None of them changes how the game plays.
#pragma once
#include <array>
#include <string>

#include "engine/engine.h"

namespace settings {

// Texts are drawn this much larger with the larger text on.
inline constexpr float kLargeText = 1.3f;
// A volume button moves the volume by this many percent.
inline constexpr int kVolumeStep = 10;

struct Switch {
    const std::string& key;
    const char* label;  // the English text, a msgid of the catalogues
    const char* name;   // its toggle's name
};
// The three on/off settings of the panel, top to bottom.
const std::array<Switch, 3>& Switches();

bool LargeText(const eng::Engine& e);
bool FruitMarks(const eng::Engine& e);
bool LessMotion(const eng::Engine& e);
int Volume(const eng::Engine& e, const std::string& key);  // 0..100
void SetVolume(eng::Engine& e, const std::string& key, int percent);

// Puts the saved settings into effect: the text size and the volumes.
void Apply(eng::Engine& e);

}  // namespace settings
