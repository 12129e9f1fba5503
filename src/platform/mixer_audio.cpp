#include "platform/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool deviceOpen = false;

int Gain(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256)); }

void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<MixerAudio*>(self)->Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

// Holds the device's callback off while the game changes what it reads.
class DeviceLock {
public:
    explicit DeviceLock(std::uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    std::uint32_t device_;
};

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(const eng::SoundBook& clips, std::string& error) {
    if (deviceOpen) {
        error = "audio: the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: no sound system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(clips));
    SDL_AudioSpec want{}, got{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = audio.get();
    // No format changes allowed: SDL converts for the hardware, so the mix is the
    // synthesiser's 16-bit stereo at its rate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device == 0) {
        error = std::string("audio: cannot open the sound device: ") + SDL_GetError();
        // Quitting SDL's audio here waits about 100 ms for its device threads; the game
        // goes on silent at once and SDL_Quit tidies up at the end.
        return nullptr;
    }
    audio->device_ = device;
    audio->sum_.resize(static_cast<size_t>(got.samples) * 2);
    audio->read_.resize(audio->sum_.size());
    deviceOpen = true;
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

MixerAudio::MixerAudio(const eng::SoundBook& clips) : ClipAudio(clips) {}

MixerAudio::~MixerAudio() {
    // Closing waits for the callback to return; nothing reads the voices after it.
    SDL_CloseAudioDevice(device_);
    voices_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void MixerAudio::Mix(int16_t* out, int frames) {
    const size_t n = static_cast<size_t>(frames) * 2;
    if (sum_.size() < n) {  // only if the device changed its mind
        sum_.resize(n);
        read_.resize(n);
    }
    std::fill_n(sum_.begin(), n, 0);
    for (Voice& v : voices_) {
        if (v.paused || v.over) continue;
        if (v.melody) {
            v.melody->Read(read_.data(), frames);
            for (size_t i = 0; i < n; ++i) sum_[i] += read_[i] * v.gain;
            continue;
        }
        const std::vector<int16_t>& s = v.effect->samples;
        const size_t total = s.size() / 2;
        for (size_t done = 0; done < static_cast<size_t>(frames) && !v.over;) {
            if (v.at >= total) {
                if (!v.loop || total == 0) {
                    v.over = true;
                    break;
                }
                v.at = 0;
            }
            const size_t run = std::min(total - v.at, static_cast<size_t>(frames) - done);
            const int16_t* from = s.data() + 2 * v.at;
            int32_t* to = sum_.data() + 2 * done;
            for (size_t i = 0; i < 2 * run; ++i) to[i] += from[i] * v.gain;
            v.at += run;
            done += run;
        }
        if (v.at >= total && !v.loop) v.over = true;
    }
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp(sum_[i] / 256, -32768, 32767));
}

// Effects are synthesised at their first use (a few milliseconds each), so opening the
// device makes none and no frame makes them all.
const Pcm* MixerAudio::EffectFor(const std::string& clip) {
    auto it = effects_.find(clip);
    if (it != effects_.end()) return it->second.samples.empty() ? nullptr : &it->second;
    if (!library_.Has(clip) || library_.IsMelody(clip)) return nullptr;
    Pcm& pcm = effects_[clip];
    pcm = library_.Synthesize(clip);
    return pcm.samples.empty() ? nullptr : &pcm;
}

const MixerAudio::Voice* MixerAudio::Find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.over || (v.melody && v.melody->Finished()) ? nullptr : &v;
    return nullptr;
}

MixerAudio::Voice* MixerAudio::Find(int voice) {
    return const_cast<Voice*>(static_cast<const MixerAudio*>(this)->Find(voice));
}

int MixerAudio::Start(const std::string& clip, float volume, bool loop) {
    Voice v;
    if (library_.IsMelody(clip)) {
        // The first slice is made here, small enough not to hold up the frame; Advance
        // keeps it ahead of the device from then on.
        v.melody = StartMelody(clip, loop);
    } else {
        v.effect = EffectFor(clip);
        if (!v.effect) return 0;
    }
    Advance(0);  // lets go of the voices that have played out
    v.id = nextVoice_++;
    v.gain = Gain(volume);
    v.loop = loop;
    DeviceLock lock(device_);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) return 0;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void MixerAudio::Stop(int voice) {
    std::unique_ptr<MelodyStream> gone;  // freed once the device is let go
    DeviceLock lock(device_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    gone = std::move(it->melody);
    voices_.erase(it);
}

void MixerAudio::SetPaused(int voice, bool paused) {
    DeviceLock lock(device_);
    if (Voice* v = Find(voice)) v->paused = paused;
}

void MixerAudio::SetVolume(int voice, float volume) {
    DeviceLock lock(device_);
    if (Voice* v = Find(voice)) v->gain = Gain(volume);
}

bool MixerAudio::IsPlaying(int voice) const {
    DeviceLock lock(device_);
    return Find(voice) != nullptr;
}

void MixerAudio::Advance(float) {
    std::vector<std::unique_ptr<MelodyStream>> gone;
    {
        DeviceLock lock(device_);
        std::erase_if(voices_, [&](Voice& v) {
            if (!v.over && !(v.melody && v.melody->Finished())) return false;
            if (v.melody) gone.push_back(std::move(v.melody));
            return true;
        });
    }
    // Only this thread changes the list, so it is read here without the lock; the
    // streams take their own care of their one writer and one reader.
    for (Voice& v : voices_)
        if (v.melody) v.melody->Fill();
}

size_t MixerAudio::BytesHeld() const {
    size_t bytes = library_.BytesHeld() + sum_.capacity() * sizeof(int32_t) + read_.capacity() * sizeof(int16_t);
    for (const auto& [name, pcm] : effects_) bytes += pcm.samples.capacity() * sizeof(int16_t);
    DeviceLock lock(device_);
    for (const Voice& v : voices_)
        if (v.melody) bytes += v.melody->BytesHeld();
    return bytes;
}

}  // namespace platform
