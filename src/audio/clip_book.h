// Every sound of the game as data: the effect tables, the store's end tune and the songs.
// The platform gets the book and makes the samples.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound.h"

namespace audio {

struct EffectTable {
    const char* name;
    float gain;  // sets the effect's loudness
    std::vector<eng::SoundNote> notes;
};

const std::vector<EffectTable>& EffectTables();
eng::SoundScore StoreEndScore();
const std::vector<std::string>& SongNames();
// Empty for a name that is no song.
eng::SoundScore SongScore(std::string_view name);

// The effects first, then the melodies (the end tune among them).
const eng::SoundBook& Clips();

}  // namespace audio
