// The game's own synthesiser: every effect and melody is rendered from a short score at
// start-up, so no audio files ship with the game. Pure C++, no device access.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// 16-bit interleaved stereo samples.
struct Pcm {
    std::vector<int16_t> samples;
    int rate = 44100;
    float Seconds() const;
};

const std::vector<std::string>& EffectNames();
// The melodies, the store's end tune included.
const std::vector<std::string>& MelodyNames();
bool IsClip(std::string_view name);
bool IsMelody(std::string_view name);

// Exact length of what Synthesize renders, in seconds; 0 for an unknown name. Cheap: it
// reads the clip's score, no samples are made.
float ClipDuration(std::string_view name);

// Deterministic: the same name always gives the same samples. Empty for an unknown name.
Pcm Synthesize(std::string_view name);

}  // namespace platform
