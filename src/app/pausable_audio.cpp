#include "app/pausable_audio.h"

#include <map>

namespace pulpora {

int PausableAudio::Start(const std::string& clip, float volume, bool loop) {
    int voice = device_->Start(clip, volume, loop);
    if (!voice) return 0;
    // One-shots end by themselves; forget the finished ones now and then.
    if (voices_.size() > 256) std::erase_if(voices_, [this](auto& v) { return !device_->IsPlaying(v.first); });
    voices_[voice] = false;
    if (paused_) device_->SetPaused(voice, true);
    return voice;
}

void PausableAudio::Stop(int voice) {
    voices_.erase(voice);
    device_->Stop(voice);
}

void PausableAudio::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second = paused;
    // While everything is held, the game's own resume waits for the app's.
    if (!paused_ || paused) device_->SetPaused(voice, paused);
}

void PausableAudio::PauseAll(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!device_->IsPlaying(it->first)) {
            it = voices_.erase(it);
            continue;
        }
        if (!it->second) device_->SetPaused(it->first, paused);
        ++it;
    }
}

}  // namespace pulpora
