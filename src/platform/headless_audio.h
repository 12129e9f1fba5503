// Audio output with no device: voices only keep time, so the game sees clips play and end
// exactly as it would with sound. Used headless, and as the fallback when no device opens.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace platform {

class HeadlessAudio : public eng::AudioDevice {
public:
    struct Voice {
        int id = 0;
        std::string clip;
        float length = 0;   // seconds
        float elapsed = 0;  // seconds into the clip
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    // A voice is playing from Start until it is stopped or, unless it loops, until its
    // clip's length has passed. A paused voice is still playing; its time stands still.
    int Start(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    float ClipLength(const std::string& clip) const override;

    // The app calls this each frame with the frame's real time.
    void Advance(float seconds);

    // The voices playing now, oldest first.
    std::vector<Voice> Voices() const;

private:
    std::map<int, Voice> voices_;
    int nextId_ = 1;
};

}  // namespace platform
