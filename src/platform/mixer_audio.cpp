#include "platform/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;
// A melody's samples take about 10 MB; a scene uses up to four melodies.
constexpr size_t kMelodiesKept = 4;
bool deviceOpen = false;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
    if (deviceOpen) {
        error = "audio: the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: no sound system: ") + SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the hardware, so the synthesiser's
    // 16-bit stereo samples go to the mixer as they are.
    const int rate = Pcm().rate;
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = std::string("audio: cannot open the sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceOpen = true;
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->voiceOnChannel_.assign(Mix_AllocateChannels(kChannels), 0);
    for (const std::string& name : EffectNames()) audio->ChunkFor(name);
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mix_Chunk* MixerAudio::ChunkFor(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) {
        it->second.lastStart = ++starts_;
        return it->second.chunk;
    }
    if (!IsClip(clip)) return nullptr;
    if (IsMelody(clip)) ForgetIdleMelodies();
    Clip& c = clips_[clip];
    c.lastStart = ++starts_;
    c.pcm = Synthesize(clip);
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.samples.data()),
                                static_cast<Uint32>(c.pcm.samples.size() * sizeof(int16_t)));
    if (!c.chunk) {
        SDL_Log("audio: cannot load clip %s: %s", clip.c_str(), Mix_GetError());
        clips_.erase(clip);
        return nullptr;
    }
    return c.chunk;
}

// Frees the least recently started melodies that no channel is playing, leaving room for
// one more within kMelodiesKept.
void MixerAudio::ForgetIdleMelodies() {
    for (;;) {
        size_t kept = 0;
        auto oldest = clips_.end();
        for (auto it = clips_.begin(); it != clips_.end(); ++it) {
            if (!IsMelody(it->first)) continue;
            ++kept;
            bool busy = false;
            for (int ch = 0; ch < static_cast<int>(voiceOnChannel_.size()) && !busy; ++ch)
                busy = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
            if (!busy && (oldest == clips_.end() || it->second.lastStart < oldest->second.lastStart)) oldest = it;
        }
        if (kept < kMelodiesKept || oldest == clips_.end()) return;
        Mix_FreeChunk(oldest->second.chunk);
        clips_.erase(oldest);
    }
}

int MixerAudio::ChannelOf(int voice) const {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return -1;
    const int ch = it->second;
    // Mix_Playing also counts a paused channel; it drops once the chunk has ended or the
    // channel was halted.
    return voiceOnChannel_[ch] == voice && Mix_Playing(ch) ? ch : -1;
}

int MixerAudio::FreeChannel() {
    const int count = static_cast<int>(voiceOnChannel_.size());
    for (int ch = 0; ch < count; ++ch) {
        if (!Mix_Playing(ch)) return ch;
    }
    if (count >= kMaxChannels) return -1;
    voiceOnChannel_.resize(Mix_AllocateChannels(std::min(kMaxChannels, count * 2)), 0);
    return static_cast<int>(voiceOnChannel_.size()) > count ? count : -1;
}

int MixerAudio::Start(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int ch = FreeChannel();
    if (ch < 0) return 0;
    // The volume is set before the channel starts, so no buffer goes out at the old one.
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
    channelOfVoice_.erase(voiceOnChannel_[ch]);
    const int voice = nextVoice_++;
    voiceOnChannel_[ch] = voice;
    channelOfVoice_[voice] = ch;
    return voice;
}

void MixerAudio::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
    channelOfVoice_.erase(voice);
}

void MixerAudio::SetPaused(int voice, bool paused) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void MixerAudio::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudio::IsPlaying(int voice) const { return ChannelOf(voice) >= 0; }

float MixerAudio::ClipLength(const std::string& clip) const { return ClipDuration(clip); }

}  // namespace platform
