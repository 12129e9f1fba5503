#include "platform/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;
constexpr int kSilenceFrames = 4096;
bool deviceOpen = false;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Runs on the device's thread: the channel's silent chunk is replaced by the stream.
void ReadStream(int, void* buffer, int bytes, void* stream) {
    static_cast<MelodyStream*>(stream)->Read(static_cast<int16_t*>(buffer), bytes / 4);
}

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
    // No format changes allowed: SDL converts for the hardware, so the synthesiser's
    // 16-bit stereo samples go to the mixer as they are.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = std::string("audio: cannot open the sound device: ") + Mix_GetError();
        // Quitting SDL's audio here waits about 100 ms for its device threads; the game
        // goes on silent at once and SDL_Quit tidies up at the end.
        return nullptr;
    }
    deviceOpen = true;
    return std::unique_ptr<MixerAudio>(new MixerAudio(clips));
}

MixerAudio::MixerAudio(const eng::SoundBook& clips) : ClipAudio(clips), silence_(kSilenceFrames * 2, 0) {
    voiceOnChannel_.assign(Mix_AllocateChannels(kChannels), 0);
    silentChunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()),
                                     static_cast<Uint32>(silence_.size() * sizeof(int16_t)));
}

// Effects are synthesised at their first use (a few milliseconds each), so opening the
// device makes none and no frame makes them all.
const MixerAudio::Effect* MixerAudio::EffectFor(const std::string& clip) {
    auto it = effects_.find(clip);
    if (it != effects_.end()) return it->second.chunk ? &it->second : nullptr;
    if (!library_.Has(clip) || library_.IsMelody(clip)) return nullptr;
    Effect& e = effects_[clip];
    e.pcm = library_.Synthesize(clip);
    e.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.pcm.samples.data()),
                                static_cast<Uint32>(e.pcm.samples.size() * sizeof(int16_t)));
    if (!e.chunk) SDL_Log("audio: cannot load clip %s: %s", clip.c_str(), Mix_GetError());
    return e.chunk ? &e : nullptr;
}

MixerAudio::~MixerAudio() {
    // Halting removes the stream readers from the channels before the streams go.
    Mix_HaltChannel(-1);
    streams_.clear();
    for (auto& [name, e] : effects_)
        if (e.chunk) Mix_FreeChunk(e.chunk);
    Mix_FreeChunk(silentChunk_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

int MixerAudio::ChannelOf(int voice) const {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return -1;
    const int ch = it->second;
    // Mix_Playing also counts a paused channel; it drops once the chunk has ended or the
    // channel was halted.
    if (voiceOnChannel_[ch] != voice || !Mix_Playing(ch)) return -1;
    auto s = streams_.find(voice);
    if (s != streams_.end() && s->second.melody->Finished()) return -1;
    return ch;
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

// The stream's first slice is made here, small enough not to hold up the frame; Advance
// keeps it ahead of the device from then on.
std::unique_ptr<MelodyStream> MixerAudio::StartStream(const std::string& clip, int ch, bool loop) {
    auto melody = StartMelody(clip, loop);
    if (!Mix_RegisterEffect(ch, ReadStream, nullptr, melody.get())) return nullptr;
    if (Mix_PlayChannel(ch, silentChunk_, -1) < 0) {
        Mix_UnregisterAllEffects(ch);
        return nullptr;
    }
    return melody;
}

int MixerAudio::Start(const std::string& clip, float volume, bool loop) {
    const bool melody = library_.IsMelody(clip);
    const Effect* effect = melody ? nullptr : EffectFor(clip);
    if (!melody && !effect) return 0;
    Advance(0);  // frees the channels of melodies that have played out
    const int ch = FreeChannel();
    if (ch < 0) return 0;
    // The volume is set before the channel starts, so no buffer goes out at the old one.
    Mix_Volume(ch, MixVolume(volume));
    std::unique_ptr<MelodyStream> stream;
    if (melody) {
        stream = StartStream(clip, ch, loop);
        if (!stream) return 0;
    } else if (Mix_PlayChannel(ch, effect->chunk, loop ? -1 : 0) < 0) {
        return 0;
    }
    channelOfVoice_.erase(voiceOnChannel_[ch]);
    const int voice = nextVoice_++;
    voiceOnChannel_[ch] = voice;
    channelOfVoice_[voice] = ch;
    if (stream) streams_[voice] = Stream{std::move(stream), ch};
    return voice;
}

void MixerAudio::Stop(int voice) {
    auto it = channelOfVoice_.find(voice);
    if (it != channelOfVoice_.end() && voiceOnChannel_[it->second] == voice) Mix_HaltChannel(it->second);
    channelOfVoice_.erase(voice);
    streams_.erase(voice);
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

void MixerAudio::Advance(float) {
    for (auto it = streams_.begin(); it != streams_.end();) {
        const int voice = it->first;
        MelodyStream& melody = *it->second.melody;
        const int ch = it->second.channel;
        const bool ours = voiceOnChannel_[ch] == voice && Mix_Playing(ch);
        if (!ours || melody.Finished()) {
            if (ours) Mix_HaltChannel(ch);
            channelOfVoice_.erase(voice);
            it = streams_.erase(it);
            continue;
        }
        melody.Fill();
        ++it;
    }
}

size_t MixerAudio::BytesHeld() const {
    size_t bytes = library_.BytesHeld() + silence_.capacity() * sizeof(int16_t);
    for (const auto& [name, e] : effects_) bytes += e.pcm.samples.capacity() * sizeof(int16_t);
    for (const auto& [voice, s] : streams_) bytes += s.melody->BytesHeld();
    return bytes;
}

}  // namespace platform
