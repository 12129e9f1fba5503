#include "platform/headless_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/synth.h"

namespace platform {

int HeadlessAudio::Start(const std::string& clip, float volume, bool loop) {
    const float length = ClipDuration(clip);
    if (length <= 0) return 0;
    const int id = nextId_++;
    voices_[id] = Voice{id, clip, length, 0, std::clamp(volume, 0.0f, 1.0f), loop, false};
    return id;
}

void HeadlessAudio::Stop(int voice) { voices_.erase(voice); }

void HeadlessAudio::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = paused;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudio::IsPlaying(int voice) const { return voices_.count(voice) > 0; }

float HeadlessAudio::ClipLength(const std::string& clip) const { return ClipDuration(clip); }

void HeadlessAudio::Advance(float seconds) {
    if (!(seconds > 0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.elapsed += seconds;
            if (v.elapsed >= v.length) {
                if (!v.loop) {
                    it = voices_.erase(it);
                    continue;
                }
                v.elapsed = std::fmod(v.elapsed, v.length);
            }
        }
        ++it;
    }
}

std::vector<HeadlessAudio::Voice> HeadlessAudio::Voices() const {
    std::vector<Voice> out;
    for (const auto& [id, v] : voices_) out.push_back(v);
    return out;
}

}  // namespace platform
