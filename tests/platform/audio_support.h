// The game's clips for the audio tests, each rendered at most once per test run:
// rendering is the slow part.
#pragma once
#include <map>
#include <string>

#include "audio/clip_book.h"
#include "platform/synth.h"

namespace audio_test {

inline const platform::ClipLibrary& Library() {
    static const platform::ClipLibrary library(audio::Clips());
    return library;
}

inline const platform::Pcm& Rendered(const std::string& name) {
    static std::map<std::string, platform::Pcm> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, Library().Synthesize(name)).first;
    return it->second;
}

}  // namespace audio_test
