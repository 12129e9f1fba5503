/*
 * Plays one main clip, tracked by a voice number where 0 means none, and keeps a list of one-shot
 * voices that may overlap it. Muting leaves voices running at volume 0, so unmuting restores the
 * sound partway through. Without an audio device, sounds that are not muted are still recorded
 * with the engine.
 */
#include "audio_source.h"

#include <algorithm>

namespace eng {

void AudioSource::Play() {
    Stop();
    paused_ = false;
    AudioDevice* dev = engine().audio;
    if (clip.empty()) return;
    if (dev) voice_ = dev->Start(clip, mute_ ? 0.f : volume_, loop);
    // With a device, a clip that got no voice is not recorded.
    if ((!dev || voice_) && !mute_) engine().RecordSound(clip);
}

void AudioSource::Stop() {
    if (voice_ && engine().audio) engine().audio->Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (voice_ && engine().audio) engine().audio->SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (voice_ && engine().audio) engine().audio->SetPaused(voice_, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioDevice* dev = engine().audio;
    if (dev) {
        // Finished one-shots are dropped here, so the list does not grow with each shot.
        std::erase_if(oneShots_, [dev](auto& v) { return !dev->IsPlaying(v.first); });
        int v = dev->Start(clipName, mute_ ? 0.f : volume_ * volumeScale, false);
        if (!v) return;
        oneShots_.emplace_back(v, volumeScale);
    }
    if (!mute_) engine().RecordSound(clipName);
}

bool AudioSource::isPlaying() const {
    AudioDevice* dev = engine().audio;
    return voice_ && !paused_ && dev && dev->IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
    volume_ = Clamp01(v);
    ApplyVolume();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

float AudioSource::ClipLength(const std::string& clipName) const {
    AudioDevice* dev = engine().audio;
    return dev ? dev->ClipLength(clipName) : 0.f;
}

void AudioSource::ApplyVolume() {
    AudioDevice* dev = engine().audio;
    if (!dev) return;
    if (voice_) dev->SetVolume(voice_, mute_ ? 0.f : volume_);
    // Each one-shot keeps its own scale: volume 0.5 and scale 0.4 give 0.2.
    for (auto& [v, scale] : oneShots_) dev->SetVolume(v, mute_ ? 0.f : volume_ * scale);
}

void AudioSource::OnDestroy() {
    // engine() reads gameObject, so an unattached component must not reach it.
    AudioDevice* dev = gameObject ? engine().audio : nullptr;
    if (!dev) return;
    if (voice_) dev->Stop(voice_);
    voice_ = 0;
    // One-shots ring out, as they would after a scene change.
    oneShots_.clear();
}

}  // namespace eng
