// What both audio outputs share: the clip library they play from, the clip lengths the game
// asks for, and a melody that starts with its first slice made.
#pragma once
#include <memory>
#include <string>

#include "platform/synth.h"

namespace platform {

class ClipAudio : public SynthAudio {
public:
    float ClipLength(const std::string& clip) const final { return library_.Duration(clip); }

protected:
    explicit ClipAudio(const eng::SoundBook& clips) : library_(clips) {}

    // Enough made to play until the next frame; Fill makes the rest a slice at a time.
    std::unique_ptr<MelodyStream> StartMelody(const std::string& clip, bool loop) const {
        auto melody = std::make_unique<MelodyStream>(library_.Score(clip), loop);
        melody->Fill(MelodyStream::kFirstSlice, MelodyStream::kFirstSlice);
        return melody;
    }

    ClipLibrary library_;
};

}  // namespace platform
