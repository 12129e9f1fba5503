/*
 * Reads the display and volume settings from the preferences and pushes them into the running
 * engine. The engine keeps its own copies of text scale and less motion, so a changed preference
 * takes effect there only once Apply has run.
 */
#include "frontend/settings.h"

#include <algorithm>

#include "audio/volume_mix.h"
#include "state/keys.h"
#include "state/money.h"

namespace settings {

namespace {
bool On(const eng::Engine& e, const std::string& key) { return e.prefs && state::ReadInt(*e.prefs, key) == 1; }
}  // namespace

const std::array<Switch, 3>& Switches() {
    static const std::array<Switch, 3> all = {{{state::key::LargeText, "Large text", "largeTextToggle"},
                                               {state::key::FruitMarks, "Colour-blind marks", "fruitMarksToggle"},
                                               {state::key::LessMotion, "Less motion", "lessMotionToggle"}}};
    return all;
}

bool LargeText(const eng::Engine& e) { return On(e, state::key::LargeText); }
bool FruitMarks(const eng::Engine& e) { return On(e, state::key::FruitMarks); }
bool LessMotion(const eng::Engine& e) { return On(e, state::key::LessMotion); }

int Volume(const eng::Engine& e, const std::string& key) {
    // A stored value outside the range is clamped on reading, so 130 reads as 100. Without
    // preferences the key's default is used.
    return e.prefs ? std::clamp(state::ReadInt(*e.prefs, key), 0, 100) : state::IntDefault(key);
}

void SetVolume(eng::Engine& e, const std::string& key, int percent) {
    if (e.prefs) e.prefs->SetInt(key, std::clamp(percent, 0, 100));
    // Runs after the write, so the refresh happens with the new value already stored.
    Apply(e);
}

void Apply(eng::Engine& e) {
    e.textScale = LargeText(e) ? kLargeText : 1.f;
    e.lessMotion = LessMotion(e);
    // The cast gives null when there is no audio or it is another type, and the refresh is
    // skipped.
    if (auto* mix = dynamic_cast<audio::VolumeMix*>(e.audio)) mix->Refresh();
}

}  // namespace settings
