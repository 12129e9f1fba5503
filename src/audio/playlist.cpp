/*
 * Draws a melody, plays it and has the owner call back after its length, which keeps the playlist
 * running; also turns saved switches into mutes.
 */
#include "playlist.h"

#include "state/money.h"

void PlayNextMelody(eng::Component& owner, eng::AudioSource* source, const std::vector<std::string>& melodies,
                    int& currentIndex, const std::string& operation) {
    int n = static_cast<int>(melodies.size());
    // Returning before the Invoke ends the chain, so nothing is retried later.
    if (n == 0 || !source) return;
    int index = owner.engine().random.Range(0, n);
    // With a single melody there is nothing else to pick.
    while (n > 1 && index == currentIndex) index = owner.engine().random.Range(0, n);
    currentIndex = index;
    source->clip = melodies[index];
    source->Play();
    owner.Invoke(operation, source->ClipLength(melodies[index]));
}

bool ApplySwitch(eng::Component& owner, eng::AudioSource* source, const std::string& key) {
    bool on = state::ReadInt(*owner.engine().prefs, key) != 0;
    if (source) source->SetMute(!on);
    return on;
}
