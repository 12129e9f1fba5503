/*
 * Keeps each voice as a timer that Advance moves forward and removes once its clip's length has
 * passed. Start creates voices; Stop and the setters find them by id and ignore ids that are gone.
 * With synthesise_, the constructor renders the effects and each melody voice also has a stream
 * under the same id, so voices_ and streams_ must drop a voice together.
 */
#include "platform/headless_audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

HeadlessAudio::HeadlessAudio(const eng::SoundBook& clips, bool synthesise) : ClipAudio(clips), synthesise_(synthesise) {
    if (!synthesise_) return;
    for (const std::string& name : library_.EffectNames()) effects_.emplace(name, library_.Synthesize(name));
}

int HeadlessAudio::Start(const std::string& clip, float volume, bool loop) {
    const float length = library_.Duration(clip);
    // Ids start at 1, so 0 tells the caller that no voice was made for a clip without length.
    if (length <= 0) return 0;
    const int id = nextId_++;
    voices_[id] = Voice{id, clip, length, 0, std::clamp(volume, 0.0f, 1.0f), loop, false};
    if (synthesise_ && library_.IsMelody(clip)) {
        streams_[id] = StartMelody(clip, loop);
    }
    return id;
}

void HeadlessAudio::Stop(int voice) {
    voices_.erase(voice);
    streams_.erase(voice);
}

void HeadlessAudio::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = paused;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudio::IsPlaying(int voice) const { return voices_.count(voice) > 0; }

void HeadlessAudio::Advance(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.elapsed += seconds;
            if (v.elapsed >= v.length) {
                if (!v.loop) {
                    // The stream goes first because erasing the voice invalidates the iterator
                    // that holds its id.
                    streams_.erase(it->first);
                    it = voices_.erase(it);
                    continue;
                }
                // Keeps the overshoot: a 2 s loop at 1.9 s advanced by 0.5 s continues from 0.4 s.
                v.elapsed = std::fmod(v.elapsed, v.length);
            }
            auto s = streams_.find(it->first);
            if (s != streams_.end()) {
                // What a sound card would take in this time, then the next slice.
                const int frames = static_cast<int>(std::lround(seconds * kSampleRate));
                sink_.resize(static_cast<size_t>(frames) * 2);
                s->second->Read(sink_.data(), frames);
                s->second->Fill();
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

size_t HeadlessAudio::BytesHeld() const {
    size_t bytes = library_.BytesHeld() + sink_.capacity() * sizeof(int16_t);
    for (const auto& [name, pcm] : effects_) bytes += pcm.samples.capacity() * sizeof(int16_t);
    for (const auto& [voice, s] : streams_) bytes += s->BytesHeld();
    return bytes;
}

}  // namespace platform
