// The random playlist shared by the store and farm music: never the same melody twice
// in a row, the next one due when the current one ends.
#pragma once
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"

// Picks and starts the next melody and schedules `operation` after its length.
void PlayNextMelody(eng::Component& owner, eng::AudioSource* source, const std::vector<std::string>& melodies,
                    int& currentIndex, const std::string& operation);

// Mutes the source exactly when the saved switch reads 0.
bool ApplySwitch(eng::Component& owner, eng::AudioSource* source, const std::string& key);
