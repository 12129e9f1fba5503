/*
 * Keeps the time of playing clips without a sound card. Advance has two ways to move time: when
 * synthesising, or when the frame length changes, it steps each voice; otherwise it counts frames
 * and touches voices only on a frame when one is due. A voice's stored elapsed time is therefore
 * true as of its syncedAt frame, and ElapsedNow adds the frames since. planned_ tells whether the
 * due frames may be relied on.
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
    // A clip without a length starts no voice, and 0 is returned in place of an id.
    if (length <= 0) return 0;
    const int id = nextId_++;
    Playing& p = voices_[id];
    p = Playing{Voice{id, clip, length, 0, std::clamp(volume, 0.0f, 1.0f), loop, false}, frame_};
    // When no plan is in force, the next Advance that needs one plans every voice, this one
    // included.
    if (planned_) Plan(p);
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
    if (it == voices_.end() || it->second.voice.paused == paused) return;
    Playing& p = it->second;
    // Must come before the flag changes: ElapsedNow counts the frames since syncedAt only for a
    // voice that is not paused, so the time has to be settled under the old state.
    CatchUp(p);
    p.voice.paused = paused;
    if (planned_) Plan(p);
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.voice.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudio::IsPlaying(int voice) const { return voices_.count(voice) > 0; }

float HeadlessAudio::ElapsedNow(const Playing& p) const {
    float elapsed = p.voice.elapsed;
    // Adds the step frame by frame instead of multiplying, so rounding matches the additions in
    // Plan and AdvanceEach.
    if (!p.voice.paused)
        for (long f = p.syncedAt; f < frame_; ++f) elapsed += step_;
    return elapsed;
}

// Finds the frame at which the voice next needs attention, counting from syncedAt. A clip of
// length 1 with a step of 0.25 is due 4 frames on, with ends set. If the look ahead runs out
// first, ends stays false and Advance plans the rest from there.
void HeadlessAudio::Plan(Playing& p) {
    p.dueAt = kNever;
    if (p.voice.paused) return;
    // A bounded look ahead: a very long clip is planned again from where it stops.
    constexpr long kLookAhead = 1 << 16;
    float elapsed = p.voice.elapsed;
    long frames = 0;
    do {
        elapsed += step_;
        ++frames;
    } while (elapsed < p.voice.length && frames < kLookAhead);
    p.dueAt = p.syncedAt + frames;
    p.dueElapsed = elapsed;
    p.ends = elapsed >= p.voice.length;
    nextDue_ = std::min(nextDue_, p.dueAt);
}

void HeadlessAudio::Advance(float seconds) {
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return;
    // Streams are read every frame, and a frame of another length plans everything again.
    if (synthesise_ || seconds != step_) {
        // Has to happen before step_ changes, because the frames not yet counted were of the old
        // length.
        for (auto& [id, p] : voices_) CatchUp(p);
        AdvanceEach(seconds);
        step_ = seconds;
        planned_ = false;
        return;
    }
    if (!planned_) {
        nextDue_ = kNever;
        for (auto& [id, p] : voices_) Plan(p);
        planned_ = true;
    }
    ++frame_;
    if (frame_ < nextDue_) return;
    // Rebuilt from the voices that remain. Stop and SetPaused can leave it earlier than any real
    // due frame; the pass then removes nothing and only finds the next one.
    nextDue_ = kNever;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& p = it->second;
        if (p.dueAt == frame_) {
            if (p.ends && !p.voice.loop) {
                it = voices_.erase(it);
                continue;
            }
            // A loop keeps its overshoot: 1.2 into a clip of length 1 goes on from 0.2.
            p.voice.elapsed = p.ends ? std::fmod(p.dueElapsed, p.voice.length) : p.dueElapsed;
            p.syncedAt = frame_;
            Plan(p);
        } else if (p.dueAt != kNever) {
            nextDue_ = std::min(nextDue_, p.dueAt);
        }
        ++it;
    }
}

void HeadlessAudio::AdvanceEach(float seconds) {
    ++frame_;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second.voice;
        it->second.syncedAt = frame_;
        if (!v.paused) {
            v.elapsed += seconds;
            if (v.elapsed >= v.length) {
                if (!v.loop) {
                    // The stream goes first, since erasing the voice invalidates the iterator that
                    // holds its id.
                    streams_.erase(it->first);
                    it = voices_.erase(it);
                    continue;
                }
                v.elapsed = std::fmod(v.elapsed, v.length);
            }
            auto s = streams_.find(it->first);
            if (s != streams_.end()) {
                // What a sound card would take in this time, then the next slice.
                const int frames = static_cast<int>(std::lround(seconds * kSampleRate));
                // Each frame takes two samples. The buffer is reused and its contents are dropped;
                // reading just moves the melody on.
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
    for (const auto& [id, p] : voices_) {
        out.push_back(p.voice);
        // Works out the current time on the copy, leaving the voice and its plan as they are.
        out.back().elapsed = ElapsedNow(p);
    }
    return out;
}

size_t HeadlessAudio::BytesHeld() const {
    // Capacity is counted rather than size, as that is the memory the buffers really hold.
    size_t bytes = library_.BytesHeld() + sink_.capacity() * sizeof(int16_t);
    for (const auto& [name, pcm] : effects_) bytes += pcm.samples.capacity() * sizeof(int16_t);
    for (const auto& [voice, s] : streams_) bytes += s->BytesHeld();
    return bytes;
}

}  // namespace platform
