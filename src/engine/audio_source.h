// An audio source: one clip at a time plus overlapping one-shots.
#pragma once
#include <string>
#include <vector>

#include "component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::string clip;  // clip name, as the platform's synthesiser knows it
    bool loop = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);
    // Length in seconds of a clip, by name.
    float ClipLength(const std::string& clipName) const;

    void OnDestroy() override;

private:
    void ApplyVolume();
    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    int voice_ = 0;
    std::vector<std::pair<int, float>> oneShots_;  // voice, volume scale
};

}  // namespace eng
