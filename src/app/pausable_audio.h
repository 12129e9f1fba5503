// Wraps the sound device so the whole game's audio can be paused at once, as a phone does
// when the app goes to the background, and resumed without disturbing what the game
// itself had paused.
#pragma once
#include <map>
#include <memory>

#include "engine/platform.h"

namespace pulpora {

class PausableAudio : public eng::AudioDevice {
public:
    explicit PausableAudio(std::unique_ptr<eng::AudioDevice> device) : device_(std::move(device)) {}

    int Start(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override { device_->SetVolume(voice, volume); }
    bool IsPlaying(int voice) const override { return device_->IsPlaying(voice); }
    float ClipLength(const std::string& clip) const override { return device_->ClipLength(clip); }

    // Holds every voice while true; on false, lets go of the ones the game has not paused.
    void PauseAll(bool paused);
    bool allPaused() const { return paused_; }
    eng::AudioDevice& device() { return *device_; }

private:
    std::unique_ptr<eng::AudioDevice> device_;
    std::map<int, bool> voices_;  // voice -> paused by the game itself
    bool paused_ = false;
};

}  // namespace pulpora
