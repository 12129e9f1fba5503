// A clip is a score: a list of notes, each one voice (wavetable, FM or filtered noise) with
// its own envelope, pitch glide, vibrato and pan. Effects are written note by note;
// melodies are composed from a chord plan by a seeded phrase generator. The score alone
// gives the clip's length, so lengths never need the samples.
#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace platform {

float Pcm::Seconds() const {
    return rate > 0 ? static_cast<float>(samples.size() / 2) / static_cast<float>(rate) : 0.f;
}

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPhaseOne = 4294967296.0;  // one cycle of a 32-bit phase accumulator

int FramesOf(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// xorshift64*: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
    }
    int Below(int n) { return static_cast<int>((Next() >> 33) % static_cast<uint64_t>(n)); }
    float Noise() { return static_cast<float>(static_cast<int32_t>(Next() >> 32)) * (1.0f / 2147483648.0f); }

private:
    uint64_t s_;
};

uint64_t HashName(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

float MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// ---------------------------------------------------------------- voices

enum class Wave { Sine, Warm, Triangle, Square, Saw, Pulse, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

struct Note {
    double start = 0;   // seconds from the clip's start
    double gate = 0.1;  // seconds until the release begins
    float freq = 440;   // Hz
    float freqEnd = 0;  // glide target in Hz; 0 keeps the pitch
    float glide = 0;    // glide time; 0 glides over the whole note
    float amp = 0.5f;
    float pan = 0;  // -1 left .. 1 right
    Wave wave = Wave::Sine;
    float attack = 0.005f;
    float decay = 0.2f;  // time constant towards the sustain level
    float sustain = 1;
    float release = 0.05f;
    float vibrato = 0;  // depth in semitones, eased in over the first quarter second
    float vibratoRate = 5;
    float tremolo = 0;  // 0..1 depth of amplitude wobble
    float tremoloRate = 0;
    float fmRatio = 0;     // modulator / carrier frequency; 0 means no FM
    float fmIndex = 0;     // modulation index at the start, in radians
    float fmDecay = 0.2f;  // time constant of the index
    Filter filter = Filter::None;
    float cutoff = 1000;  // Hz, swept exponentially to cutoffEnd over the note
    float cutoffEnd = 0;  // 0 keeps the cutoff
    float q = 0.7f;
    float send = 0;  // share sent to the delay

    double End() const { return start + gate + release; }
};

struct Score {
    double length = 0;  // seconds; 0 means "until the last note has faded"
    std::vector<Note> notes;
    float peak = 0.7f;  // loudest sample after mastering, 1 = full scale
    double delayTime = 0;
    float delayFeedback = 0;
    float delayMix = 0;

    void Add(const Note& n) { notes.push_back(n); }
    double Length() const {
        if (length > 0) return length;
        double end = 0;
        for (const Note& n : notes) end = std::max(end, n.End());
        return end;
    }
};

constexpr int kTableBits = 11;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFracBits = 32 - kTableBits;

struct Table {
    std::array<float, kTableSize + 1> v{};
};

// One cycle with the given harmonic amplitudes, normalised to a peak of 1. A sigma factor
// softens the highest harmonics so edges do not ring.
Table MakeTable(const std::vector<float>& harmonics, bool soften) {
    Table t;
    const int n = static_cast<int>(harmonics.size());
    for (int i = 0; i < kTableSize; ++i) {
        double x = 2 * kPi * i / kTableSize, s = 0;
        for (int h = 1; h <= n; ++h) {
            double sigma = 1;
            if (soften && h > 1) {
                double a = kPi * h / (n + 1);
                sigma = std::sin(a) / a;
            }
            s += harmonics[h - 1] * sigma * std::sin(h * x);
        }
        t.v[i] = static_cast<float>(s);
    }
    float peak = 0;
    for (int i = 0; i < kTableSize; ++i) peak = std::max(peak, std::abs(t.v[i]));
    for (int i = 0; i < kTableSize; ++i) t.v[i] /= peak;
    t.v[kTableSize] = t.v[0];
    return t;
}

const float* TableOf(Wave w) {
    static const std::array<Table, 6> tables = [] {
        std::vector<float> tri, sq, saw;
        for (int h = 1; h <= 11; ++h) {
            tri.push_back(h % 2 ? ((h / 2) % 2 ? -1.0f : 1.0f) / float(h * h) : 0.0f);
            sq.push_back(h % 2 ? 1.0f / float(h) : 0.0f);
        }
        for (int h = 1; h <= 14; ++h) saw.push_back(1.0f / float(h));
        return std::array<Table, 6>{
            MakeTable({1}, false), MakeTable({1, 0.35f, 0.12f, 0.05f}, false),
            MakeTable(tri, false), MakeTable(sq, true),
            MakeTable(saw, true),  MakeTable({1, 0.45f, 0.3f, 0.18f, 0.1f, 0.06f}, false),
        };
    }();
    return w == Wave::Noise ? nullptr : tables[static_cast<int>(w)].v.data();
}

inline float Lookup(const float* t, uint32_t phase) {
    uint32_t i = phase >> kFracBits;
    float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
    return t[i] + (t[i + 1] - t[i]) * frac;
}

// Zero-delay state-variable filter: stable at any cutoff below Nyquist, so sweeps are safe.
class Svf {
public:
    void Set(float cutoff, float q) {
        cutoff = std::clamp(cutoff, 20.0f, 0.45f * kRate);
        float g = std::tan(static_cast<float>(kPi) * cutoff / kRate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float Process(float v0, Filter mode) {
        float v3 = v0 - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (mode) {
            case Filter::LowPass:
                return v2;
            case Filter::BandPass:
                return k_ * v1;  // unit gain at the centre
            case Filter::HighPass:
                return v0 - k_ * v1 - v2;
            case Filter::None:
                break;
        }
        return v0;
    }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

struct Bus {
    std::vector<float> l, r;
    explicit Bus(int frames = 0) : l(frames), r(frames) {}
};

// One sounding note. Pitch, filter and modulation move in steps of kSub frames, which is
// far below what the ear resolves and keeps the per-frame work to the oscillator and the
// envelope.
class Voice {
public:
    static constexpr int kSub = 16;
    static constexpr float kFmFloor = 0.003f * float(kPhaseOne / (2 * kPi));

    Voice(const Note& n, Rng& rng)
        : n_(n),
          rng_(&rng),
          table_(TableOf(n.wave)),
          sine_(TableOf(Wave::Sine)),
          begin_(FramesOf(n.start)),
          gateN_(std::max(1, FramesOf(n.gate))),
          releaseN_(std::max(1, FramesOf(n.release))),
          attackN_(std::max(1, FramesOf(n.attack))) {
        total_ = gateN_ + releaseN_;
        attackScale_ = 1.0f / attackN_;
        releaseScale_ = 1.0f / releaseN_;
        pitch_ = n.freq / kRate * kPhaseOne;
        filtered_ = n.filter != Filter::None;
        if (n.freqEnd > 0 && n.freqEnd != n.freq) {
            glideN_ = std::max(1, FramesOf(n.glide > 0 ? n.glide : n.gate + n.release));
            incStep_ = std::pow(double(n.freqEnd) / n.freq, double(kSub) / glideN_);
        }
        if (n.vibrato != 0) {
            vibDepth_ = std::pow(2.0f, n.vibrato / 12.0f) - 1.0f;
            vibInc_ = static_cast<uint32_t>(n.vibratoRate / kRate * kPhaseOne * kSub);
        }
        if (n.tremolo > 0 && n.tremoloRate > 0)
            tremInc_ = static_cast<uint32_t>(n.tremoloRate / kRate * kPhaseOne * kSub);
        fm_ = n.fmRatio > 0 && n.fmIndex > 0;
        fmIndex_ = n.fmIndex * static_cast<float>(kPhaseOne / (2 * kPi));
        fmKeep_ = n.fmDecay > 0 ? std::exp(-float(kSub) / (n.fmDecay * kRate)) : 0.f;
        const float keep = n.decay > 0 ? std::exp(-1.0f / (n.decay * kRate)) : 0.f;
        decayPow_[0] = 1;
        for (int j = 1; j <= kSub; ++j) decayPow_[j] = decayPow_[j - 1] * keep;
        cutEnd_ = n.cutoffEnd > 0 ? n.cutoffEnd : n.cutoff;
        const float angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1) * static_cast<float>(kPi) / 4;
        gainL_ = std::cos(angle) * n.amp;
        gainR_ = std::sin(angle) * n.amp;
    }

    int Begin() const { return begin_; }
    float GainL() const { return gainL_; }
    float GainR() const { return gainR_; }
    float Send() const { return n_.send; }

    // Writes up to n frames of the mono signal; fewer once the note has ended.
    int Render(float* __restrict out, int n) {
        int done = 0;
        while (done < n && pos_ < total_) {
            if (pos_ % kSub == 0) Modulate();
            // A chunk lies within one envelope stage and one modulation step.
            int chunk = std::min({kSub - pos_ % kSub, n - done, total_ - pos_});
            if (pos_ < attackN_) chunk = std::min(chunk, attackN_ - pos_);
            if (pos_ < gateN_) chunk = std::min(chunk, gateN_ - pos_);
            float* __restrict o = out + done;
            Oscillate(o, chunk);
            Envelope(o, chunk);
            pos_ += chunk;
            done += chunk;
            // A struck sound that has died away needs no more samples.
            if (n_.sustain == 0 && pos_ > attackN_ && pos_ < gateN_ && level_ < 1e-4f) pos_ = total_;
        }
        return done;
    }

private:
    void Oscillate(float* __restrict o, int count) {
        if (!table_) {
            for (int j = 0; j < count; ++j) o[j] = rng_->Noise();
        } else if (fm_) {
            for (int j = 0; j < count; ++j) {
                float m = Lookup(sine_, modPhase_ + j * modInc_) * fmIndex_;
                uint32_t offset = static_cast<uint32_t>(static_cast<int64_t>(m));
                o[j] = Lookup(table_, phase_ + j * inc_ + offset);
            }
            modPhase_ += count * modInc_;
        } else {
            for (int j = 0; j < count; ++j) o[j] = Lookup(table_, phase_ + j * inc_);
        }
        phase_ += count * inc_;
        switch (n_.filter) {
            case Filter::None:
                break;
            case Filter::LowPass:
                for (int j = 0; j < count; ++j) o[j] = svf_.Process(o[j], Filter::LowPass);
                break;
            case Filter::BandPass:
                for (int j = 0; j < count; ++j) o[j] = svf_.Process(o[j], Filter::BandPass);
                break;
            case Filter::HighPass:
                for (int j = 0; j < count; ++j) o[j] = svf_.Process(o[j], Filter::HighPass);
                break;
        }
    }

    void Envelope(float* __restrict o, int count) {
        if (pos_ < attackN_) {
            const float k = attackScale_ * trem_;
            for (int j = 0; j < count; ++j) o[j] *= static_cast<float>(pos_ + j) * k;
            level_ = static_cast<float>(pos_ + count) * attackScale_;
        } else if (pos_ < gateN_) {
            const float sus = n_.sustain * trem_, k = (1 - n_.sustain) * fall_ * trem_;
            for (int j = 0; j < count; ++j) o[j] *= sus + k * decayPow_[j + 1];
            fall_ *= decayPow_[count];
            level_ = n_.sustain + (1 - n_.sustain) * fall_;
        } else {
            // level_ is where the gate left the envelope; fall linearly from there.
            const float k = level_ * releaseScale_ * trem_;
            for (int j = 0; j < count; ++j) o[j] *= static_cast<float>(total_ - pos_ - j) * k;
        }
    }

    // Moves pitch, modulation and filter on by one step of kSub frames.
    void Modulate() {
        double step = pitch_;
        if (vibInc_) {
            float ease = std::min(1.0f, static_cast<float>(pos_) / (0.25f * kRate));
            step *= 1 + vibDepth_ * ease * Lookup(sine_, vibPhase_);
            vibPhase_ += vibInc_;
        }
        inc_ = static_cast<uint32_t>(step);
        modInc_ = static_cast<uint32_t>(step * n_.fmRatio);
        if (tremInc_) {
            trem_ = 1 - n_.tremolo * 0.5f * (1 + Lookup(sine_, tremPhase_));
            tremPhase_ += tremInc_;
        }
        if (filtered_ && (pos_ == 0 || cutEnd_ != n_.cutoff)) {
            float t = static_cast<float>(pos_) / total_;
            svf_.Set(n_.cutoff * std::pow(cutEnd_ / n_.cutoff, t), n_.q);
        }
        if (fm_ && pos_ > 0) {
            fmIndex_ *= fmKeep_;
            // Past a few thousandths of a radian the modulator is inaudible; drop it.
            if (fmIndex_ < kFmFloor) fm_ = false;
        }
        if (pos_ < glideN_) pitch_ *= incStep_;
    }

    Note n_;
    Rng* rng_;
    const float* table_;
    const float* sine_;
    int begin_, gateN_, releaseN_, attackN_, total_ = 0;
    int pos_ = 0;
    double pitch_ = 0, incStep_ = 1;  // phase step per frame, and its glide per kSub frames
    uint32_t inc_ = 0, modInc_ = 0;
    float trem_ = 1;
    bool filtered_ = false;
    int glideN_ = 0;
    float vibDepth_ = 0;
    uint32_t vibInc_ = 0, tremInc_ = 0;
    bool fm_ = false;
    float fmIndex_ = 0, fmKeep_ = 0;
    std::array<float, kSub + 1> decayPow_{};  // the decay's factor over 0..kSub frames
    float fall_ = 1, level_ = 0;
    float attackScale_ = 0, releaseScale_ = 0;
    float cutEnd_ = 0;
    float gainL_ = 0, gainR_ = 0;
    uint32_t phase_ = 0, modPhase_ = 0, vibPhase_ = 0, tremPhase_ = 0;
    Svf svf_;
};

constexpr int kBlock = 512;

void Mix(const float* __restrict mono, float* __restrict l, float* __restrict r, float gl, float gr) {
    for (int i = 0; i < kBlock; ++i) {
        l[i] += mono[i] * gl;
        r[i] += mono[i] * gr;
    }
}

// Renders every note, a block at a time so the mix stays in the cache.
void RenderNotes(const Score& score, Bus& dry, Bus& send, Rng& rng) {
    const int frames = static_cast<int>(dry.l.size());
    std::vector<const Note*> order;
    for (const Note& n : score.notes) order.push_back(&n);
    std::stable_sort(order.begin(), order.end(), [](const Note* a, const Note* b) { return a->start < b->start; });
    std::vector<Voice> active;
    size_t next = 0;
    float mono[kBlock];
    for (int block = 0; block < frames; block += kBlock) {
        const int len = std::min(kBlock, frames - block);
        while (next < order.size() && FramesOf(order[next]->start) < block + len) {
            active.emplace_back(*order[next++], rng);
        }
        // Whole-block loops below have a fixed length, so the compiler vectorises them.
        float* __restrict l = dry.l.data() + block;
        float* __restrict r = dry.r.data() + block;
        float* __restrict sl = send.l.data() + block;
        float* __restrict sr = send.r.data() + block;
        for (size_t v = 0; v < active.size();) {
            Voice& voice = active[v];
            const int offset = std::max(0, voice.Begin() - block);
            const int want = len - offset;
            const int got = voice.Render(mono + offset, want);
            std::fill(mono, mono + offset, 0.0f);
            std::fill(mono + offset + got, mono + kBlock, 0.0f);
            if (len == kBlock) {
                Mix(mono, l, r, voice.GainL(), voice.GainR());
                if (voice.Send() > 0) Mix(mono, sl, sr, voice.GainL() * voice.Send(), voice.GainR() * voice.Send());
            } else {
                for (int i = 0; i < len; ++i) {
                    l[i] += mono[i] * voice.GainL();
                    r[i] += mono[i] * voice.GainR();
                    sl[i] += mono[i] * voice.GainL() * voice.Send();
                    sr[i] += mono[i] * voice.GainR() * voice.Send();
                }
            }
            if (got < want) {
                active[v] = std::move(active.back());
                active.pop_back();
            } else {
                ++v;
            }
        }
    }
}

// Ping-pong delay with a darker feedback path, added to the dry mix.
void ApplyDelay(const Score& s, Bus& dry, const Bus& send) {
    const int d = FramesOf(s.delayTime);
    if (d <= 0 || s.delayMix <= 0) return;
    std::vector<float> ringL(d), ringR(d);
    float lpL = 0, lpR = 0;
    const int frames = static_cast<int>(dry.l.size());
    for (int i = 0, pos = 0; i < frames; ++i) {
        float dl = ringL[pos], dr = ringR[pos];
        dry.l[i] += s.delayMix * dl;
        dry.r[i] += s.delayMix * dr;
        lpL += 0.45f * (dr - lpL);
        lpR += 0.45f * (dl - lpR);
        ringL[pos] = send.l[i] + s.delayFeedback * lpL;
        ringR[pos] = send.r[i] + s.delayFeedback * lpR;
        if (++pos == d) pos = 0;
    }
}

// Raised-cosine gain from 0 to 1 over n frames.
float Ease(int i, int n) { return 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * i / n); }

int16_t ToSample(float x) {
    float v = x * 32767.0f;
    return static_cast<int16_t>(v >= 0 ? v + 0.5f : v - 0.5f);
}

Pcm Render(const Score& score, uint64_t seed) {
    const int frames = FramesOf(score.Length());
    Bus dry(frames), send(frames);
    Rng rng(seed);
    RenderNotes(score, dry, send, rng);
    ApplyDelay(score, dry, send);

    float peak = 0;
    for (int i = 0; i < frames; ++i) peak = std::max({peak, std::abs(dry.l[i]), std::abs(dry.r[i])});
    const float gain = peak > 0 ? score.peak / peak : 0.f;
    // Edges fade so a clip never starts or stops with a click, looped or not.
    const int fadeIn = std::min(frames / 4, FramesOf(0.003));
    const int fadeOut = std::min(frames / 4, FramesOf(0.02));

    Pcm pcm;
    pcm.rate = kRate;
    pcm.samples.resize(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        float g = gain;
        if (i < fadeIn) g *= Ease(i, fadeIn);
        if (i >= frames - fadeOut) g *= Ease(frames - 1 - i, fadeOut);
        pcm.samples[2 * i] = ToSample(dry.l[i] * g);
        pcm.samples[2 * i + 1] = ToSample(dry.r[i] * g);
    }
    return pcm;
}

// ---------------------------------------------------------------- note presets

// A pitched sound that is struck and dies away.
Note Hit(Wave w, double start, float freq, float amp, float decay) {
    Note n;
    n.wave = w;
    n.start = start;
    n.freq = freq;
    n.amp = amp;
    n.attack = 0.002f;
    n.decay = decay;
    n.sustain = 0;
    n.gate = decay * 4;
    n.release = 0.03f;
    return n;
}

// A sound held for `gate` seconds.
Note Held(Wave w, double start, double gate, float freq, float amp) {
    Note n;
    n.wave = w;
    n.start = start;
    n.gate = gate;
    n.freq = freq;
    n.amp = amp;
    n.attack = 0.01f;
    n.sustain = 1;
    n.release = 0.05f;
    return n;
}

Note NoiseHit(double start, Filter f, float cutoff, float q, float amp, float decay) {
    Note n = Hit(Wave::Noise, start, 0, amp, decay);
    n.filter = f;
    n.cutoff = cutoff;
    n.q = q;
    n.attack = 0.001f;
    return n;
}

Note NoiseHeld(double start, double gate, Filter f, float cutoff, float cutoffEnd, float q, float amp) {
    Note n = Held(Wave::Noise, start, gate, 0, amp);
    n.filter = f;
    n.cutoff = cutoff;
    n.cutoffEnd = cutoffEnd;
    n.q = q;
    return n;
}

// Phase-modulated sine: ratio 2 or 4 is a clean chime, 3.5 a bell, 2.76 glass. High bells
// get a smaller index so their sidebands stay well below Nyquist instead of hissing.
Note Bell(double start, float freq, float amp, float decay, float ratio, float index) {
    Note n = Hit(Wave::Sine, start, freq, amp, decay);
    n.fmRatio = ratio;
    n.fmIndex = index * std::min(1.0f, (1200.0f / freq) * (1200.0f / freq));
    n.fmDecay = decay * 0.5f;
    return n;
}

Note Marimba(double start, float freq, float amp, float decay) {
    Note n = Bell(start, freq, amp, decay, 4.0f, 1.1f);
    n.fmDecay = 0.03f;
    return n;
}

// ---------------------------------------------------------------- effects

void FxButton(Score& s, Rng&) {
    // A light tap: a short high tone over a soft wooden body.
    s.peak = 0.5f;
    s.Add(Hit(Wave::Sine, 0, 1480, 0.8f, 0.02f));
    Note body = Hit(Wave::Triangle, 0, 620, 0.5f, 0.03f);
    body.freqEnd = 480;
    s.Add(body);
}

void FxInteract(Score& s, Rng&) {
    s.peak = 0.55f;
    Note n = Held(Wave::Warm, 0, 0.13, 520, 0.7f);
    n.freqEnd = 1040;
    n.glide = 0.1f;
    n.attack = 0.004f;
    n.decay = 0.08f;
    n.sustain = 0.35f;
    n.release = 0.07f;
    s.Add(n);
    Note top = Hit(Wave::Sine, 0.05, 1560, 0.2f, 0.04f);
    top.freqEnd = 2080;
    s.Add(top);
}

void FxNotification(Score& s, Rng&) {
    // "Pip-pip": an alert repeated on one pitch.
    s.peak = 0.55f;
    for (double t : {0.0, 0.14}) {
        Note n = Hit(Wave::Pulse, t, 1319, 0.6f, 0.05f);
        n.filter = Filter::LowPass;
        n.cutoff = 3500;
        s.Add(n);
    }
}

void FxAddFruit(Score& s, Rng&) {
    s.Add(NoiseHit(0, Filter::LowPass, 900, 0.7f, 0.5f, 0.025f));
    Note plop = Hit(Wave::Sine, 0, 520, 0.9f, 0.07f);
    plop.freqEnd = 170;
    plop.glide = 0.09f;
    s.Add(plop);
}

void FxAddIce(Score& s, Rng& rng) {
    // Cubes knocking on glass: high inharmonic clinks with a tiny tick each.
    s.peak = 0.6f;
    const double times[] = {0, 0.085, 0.2};
    const float freqs[] = {3100, 2650, 3500};
    const float pans[] = {-0.3f, 0.25f, 0};
    for (int i = 0; i < 3; ++i) {
        double t = times[i] + (i ? rng.Uniform(-0.01f, 0.01f) : 0);
        Note c = Bell(t, freqs[i] * rng.Uniform(0.97f, 1.03f), 0.5f, 0.09f, 2.32f, 1.2f);
        c.fmDecay = 0.03f;
        c.pan = pans[i];
        s.Add(c);
        Note tick = NoiseHit(t, Filter::HighPass, 6000, 0.7f, 0.3f, 0.004f);
        tick.pan = pans[i];
        s.Add(tick);
    }
}

void FxAddSugar(Score& s, Rng& rng) {
    // A sprinkle: many tiny high ticks, thinning out.
    s.peak = 0.55f;
    for (int i = 0; i < 16; ++i) {
        double t = rng.Uniform(0, 0.42f);
        float amp = (1 - float(t) / 0.6f) * rng.Uniform(0.5f, 1);
        Note n = NoiseHit(t, Filter::BandPass, rng.Uniform(6500, 10000), 4, amp, 0.004f);
        n.gate = 0.016;
        n.release = 0.005f;
        n.pan = rng.Uniform(-0.6f, 0.6f);
        s.Add(n);
        if (i % 3 == 0) {
            Note ting = Hit(Wave::Sine, t, rng.Uniform(5200, 7400), 0.15f * amp, 0.006f);
            ting.pan = n.pan;
            s.Add(ting);
        }
    }
}

void FxAddWater(Score& s, Rng& rng) {
    Note splash = NoiseHeld(0, 0.28, Filter::LowPass, 8000, 500, 0.8f, 0.8f);
    splash.attack = 0.004f;
    splash.decay = 0.12f;
    splash.sustain = 0.15f;
    splash.release = 0.25f;
    s.Add(splash);
    for (double t : {0.06, 0.14, 0.22, 0.31}) {
        Note b = Hit(Wave::Sine, t, rng.Uniform(280, 450), 0.35f, 0.03f);
        b.freqEnd = b.freq * 2.2f;
        b.glide = 0.035f;
        b.pan = rng.Uniform(-0.4f, 0.4f);
        s.Add(b);
    }
}

void FxBlender(Score& s, Rng&) {
    // A motor spinning up and whirring, two slightly detuned rotors and churning contents.
    s.peak = 0.6f;
    const float pans[] = {-0.15f, 0.15f};
    const float wobble[] = {28, 31};
    for (int i = 0; i < 2; ++i) {
        Note m = Held(Wave::Saw, 0, 1.72, 92 * (1 + 0.016f * i), 0.5f - 0.1f * i);
        m.freqEnd = m.freq * 1.39f;
        m.glide = 0.45f;
        m.filter = Filter::LowPass;
        m.cutoff = 700;
        m.cutoffEnd = 1300;
        m.q = 1.2f;
        m.attack = 0.12f;
        m.release = 0.28f;
        m.tremolo = 0.3f;
        m.tremoloRate = wobble[i];
        m.pan = pans[i];
        s.Add(m);
    }
    Note churn = NoiseHeld(0, 1.6, Filter::BandPass, 2200, 0, 0.9f, 0.35f);
    churn.attack = 0.2f;
    churn.release = 0.3f;
    churn.tremolo = 0.5f;
    churn.tremoloRate = 7;
    s.Add(churn);
}

void FxReadyCup(Score& s, Rng&) {
    s.peak = 0.6f;
    s.Add(Bell(0, 1568, 0.6f, 0.22f, 3.5f, 1.8f));
    s.Add(Hit(Wave::Sine, 0, 3136, 0.25f, 0.08f));
}

void FxPouring(Score& s, Rng& rng) {
    // The stream rises in pitch as the cup fills; glugs ride on top.
    s.peak = 0.6f;
    Note stream = NoiseHeld(0, 1.3, Filter::BandPass, 380, 1300, 2.2f, 0.8f);
    stream.attack = 0.08f;
    stream.release = 0.28f;
    stream.tremolo = 0.45f;
    stream.tremoloRate = 8.5f;
    s.Add(stream);
    for (int k = 0; k < 8; ++k) {
        double t = 0.05 + k * 0.17 + rng.Uniform(-0.02f, 0.02f);
        Note g = Hit(Wave::Sine, t, 240.0f + 35.0f * k, 0.45f, 0.03f);
        g.freqEnd = g.freq * 1.7f;
        g.glide = 0.04f;
        g.pan = rng.Uniform(-0.25f, 0.25f);
        s.Add(g);
    }
}

void FxDeliveredCup(Score& s, Rng&) {
    // Up a fourth, the second note with a sixth below it: "ta-da".
    s.peak = 0.6f;
    s.Add(Marimba(0, 784, 0.6f, 0.15f));
    s.Add(Marimba(0.12, 1047, 0.7f, 0.22f));
    s.Add(Marimba(0.12, 659, 0.35f, 0.22f));
}

void FxCollectMoney(Score& s, Rng&) {
    // The coin: a short B then a ringing E, with a metallic shimmer.
    s.peak = 0.6f;
    Note first = Hit(Wave::Pulse, 0, 988, 0.5f, 0.03f);
    first.gate = 0.065;
    first.release = 0.01f;
    first.filter = Filter::LowPass;
    first.cutoff = 5000;
    s.Add(first);
    Note second = Hit(Wave::Pulse, 0.075, 1319, 0.5f, 0.15f);
    second.filter = Filter::LowPass;
    second.cutoff = 5000;
    s.Add(second);
    s.Add(Bell(0.075, 2637, 0.25f, 0.15f, 3.5f, 1.5f));
    s.Add(NoiseHit(0, Filter::HighPass, 5000, 0.7f, 0.2f, 0.01f));
}

void FxClientArrive(Score& s, Rng&) {
    // The shop door's two-tone bell.
    s.peak = 0.6f;
    const double times[] = {0, 0.42};
    const float freqs[] = {659, 523};
    const float pans[] = {-0.2f, 0.2f};
    for (int i = 0; i < 2; ++i) {
        Note b = Bell(times[i], freqs[i], 0.6f, 0.35f, 2.0f, 0.9f);
        b.fmDecay = 0.15f;
        b.pan = pans[i];
        s.Add(b);
        Note partial = Hit(Wave::Sine, times[i], freqs[i] * 2.76f, 0.12f, 0.08f);
        partial.pan = pans[i];
        s.Add(partial);
    }
}

void FxBubble(Score& s, Rng&) {
    s.peak = 0.5f;
    Note n = Hit(Wave::Sine, 0, 340, 0.7f, 0.035f);
    n.freqEnd = 1050;
    n.glide = 0.035f;
    s.Add(n);
}

void FxClientWent(Score& s, Rng&) {
    s.peak = 0.6f;
    Note whoosh = NoiseHeld(0, 0.5, Filter::BandPass, 2800, 260, 1.3f, 0.9f);
    whoosh.attack = 0.18f;
    whoosh.decay = 0.4f;
    whoosh.sustain = 0.6f;
    whoosh.release = 0.3f;
    s.Add(whoosh);
    Note slide = Held(Wave::Sine, 0, 0.45, 640, 0.25f);
    slide.freqEnd = 160;
    slide.glide = 0.75f;
    slide.attack = 0.05f;
    slide.sustain = 0.7f;
    slide.release = 0.3f;
    s.Add(slide);
}

void FxLoseMoney(Score& s, Rng&) {
    // Three falling blips, the last one sagging.
    s.peak = 0.6f;
    const double times[] = {0, 0.17};
    const float freqs[] = {392, 311};
    for (int i = 0; i < 2; ++i) {
        Note n = Hit(Wave::Pulse, times[i], freqs[i], 0.5f, 0.08f);
        n.gate = 0.14;
        n.filter = Filter::LowPass;
        n.cutoff = 2200;
        s.Add(n);
    }
    Note last = Held(Wave::Pulse, 0.34, 0.3, 262, 0.5f);
    last.freqEnd = 220;
    last.attack = 0.005f;
    last.decay = 0.25f;
    last.sustain = 0.4f;
    last.release = 0.12f;
    last.vibrato = 0.3f;
    last.vibratoRate = 6;
    last.filter = Filter::LowPass;
    last.cutoff = 2200;
    s.Add(last);
}

void FxBuzz(Score& s, Rng&) {
    s.peak = 0.55f;
    for (float f : {110.0f, 117.0f}) {
        Note n = Held(Wave::Saw, 0, 0.24, f, 0.5f);
        n.attack = 0.006f;
        n.release = 0.04f;
        n.filter = Filter::LowPass;
        n.cutoff = 1600;
        s.Add(n);
    }
}

void FxBuy(Score& s, Rng&) {
    // Cash register: the drawer's clunk, then the bell chord and a scatter of coins.
    s.peak = 0.65f;
    s.Add(NoiseHit(0, Filter::BandPass, 1200, 1, 0.6f, 0.015f));
    Note clunk = Hit(Wave::Triangle, 0, 170, 0.5f, 0.04f);
    clunk.freqEnd = 110;
    s.Add(clunk);
    const float chord[] = {1047, 1319, 1568};
    const float pans[] = {-0.3f, 0, 0.3f};
    for (int i = 0; i < 3; ++i) {
        Note b = Bell(0.06, chord[i], 0.3f, 0.3f, 3.5f, 1.5f);
        b.pan = pans[i];
        s.Add(b);
    }
    s.Add(NoiseHit(0.06, Filter::HighPass, 7000, 0.7f, 0.25f, 0.05f));
    const double times[] = {0.2, 0.28, 0.35};
    const float coins[] = {2637, 3136, 3520};
    for (int i = 0; i < 3; ++i) {
        Note c = Hit(Wave::Sine, times[i], coins[i], 0.2f, 0.05f);
        c.pan = pans[2 - i];
        s.Add(c);
    }
}

void FxLevelSymbol(Score& s, Rng& rng) {
    // A magic swirl upwards with sparkles.
    s.peak = 0.55f;
    Note swirl = Held(Wave::Sine, 0, 0.4, 620, 0.6f);
    swirl.freqEnd = 2480;
    swirl.glide = 0.45f;
    swirl.attack = 0.03f;
    swirl.decay = 0.3f;
    swirl.sustain = 0.5f;
    swirl.release = 0.15f;
    swirl.vibrato = 1;
    swirl.vibratoRate = 11;
    s.Add(swirl);
    for (int i = 0; i < 5; ++i) {
        Note sp = Hit(Wave::Sine, rng.Uniform(0.05f, 0.45f), rng.Uniform(4000, 6500), 0.2f, 0.02f);
        sp.pan = rng.Uniform(-0.6f, 0.6f);
        s.Add(sp);
    }
}

// A soft brass note: saw through a closing low-pass.
Note Brass(double start, double gate, float freq, float amp) {
    Note n = Held(Wave::Saw, start, gate, freq, amp);
    n.attack = 0.02f;
    n.decay = 0.3f;
    n.sustain = 0.7f;
    n.release = 0.1f;
    n.filter = Filter::LowPass;
    n.cutoff = 2400;
    n.cutoffEnd = 1600;
    return n;
}

void FxLevelUp(Score& s, Rng&) {
    // Fanfare: C-E-G arpeggio into a held top C over the chord.
    s.peak = 0.65f;
    const float arp[] = {523, 659, 784};
    for (int i = 0; i < 3; ++i) s.Add(Brass(0.11 * i, 0.1, arp[i], 0.45f));
    Note top = Brass(0.33, 0.7, 1047, 0.5f);
    top.vibrato = 0.15f;
    top.vibratoRate = 5.5f;
    s.Add(top);
    const float chord[] = {262, 330, 392};
    const float pans[] = {-0.35f, 0, 0.35f};
    for (int i = 0; i < 3; ++i) {
        Note c = Held(Wave::Warm, 0.33, 0.7, chord[i], 0.25f);
        c.attack = 0.03f;
        c.sustain = 0.8f;
        c.decay = 0.4f;
        c.release = 0.3f;
        c.pan = pans[i];
        s.Add(c);
    }
    s.Add(Bell(0.33, 2093, 0.2f, 0.2f, 3.5f, 1.5f));
}

void FxPrizeBuyStore(Score& s, Rng& rng) {
    // A bigger celebration: a run up two octaves, a bright chord, glitter.
    s.peak = 0.65f;
    const float run[] = {392, 523, 659, 784, 1047, 1319};
    for (int i = 0; i < 6; ++i) {
        Note m = Marimba(0.07 * i, run[i], 0.5f, 0.2f);
        m.pan = -0.5f + 0.2f * i;
        s.Add(m);
    }
    const float pad[] = {262, 330, 392, 587};
    for (int i = 0; i < 4; ++i) {
        Note c = Held(Wave::Warm, 0.35, 1.2, pad[i], 0.2f);
        c.attack = 0.05f;
        c.release = 0.5f;
        c.pan = -0.45f + 0.3f * i;
        s.Add(c);
    }
    for (float f : {784.0f, 1047.0f}) s.Add(Brass(0.42, 1.0, f, 0.3f));
    for (int i = 0; i < 10; ++i) {
        Note g = Hit(Wave::Sine, rng.Uniform(0.4f, 1.6f), rng.Uniform(3500, 7000), 0.15f, 0.025f);
        g.pan = rng.Uniform(-0.7f, 0.7f);
        s.Add(g);
    }
    s.Add(Bell(0.42, 2093, 0.3f, 0.35f, 3.5f, 1.5f));
}

void FxPopSymbol(Score& s, Rng&) {
    s.peak = 0.55f;
    s.Add(NoiseHit(0, Filter::BandPass, 1800, 1, 0.6f, 0.006f));
    Note pop = Hit(Wave::Sine, 0, 320, 0.6f, 0.025f);
    pop.freqEnd = 760;
    pop.glide = 0.025f;
    s.Add(pop);
    s.Add(Hit(Wave::Sine, 0.02, 1865, 0.3f, 0.06f));
}

void FxNotify(Score& s, Rng&) {
    // Three chimes stepping down G-E-C.
    s.peak = 0.55f;
    const float freqs[] = {1568, 1319, 1047};
    for (int i = 0; i < 3; ++i) {
        Note c = Bell(0.1 * i, freqs[i], 0.5f, 0.14f, 2.0f, 0.7f);
        c.pan = 0.3f - 0.3f * i;
        s.Add(c);
    }
}

void FxReward(Score& s, Rng& rng) {
    // A cascade of coins that lands on a bright chord.
    s.peak = 0.6f;
    const double times[] = {0, 0.09, 0.17, 0.24, 0.3, 0.36, 0.41, 0.46, 0.5};
    const float coins[] = {1976, 2349, 2637, 3136};
    for (double t : times) {
        Note c = Hit(Wave::Pulse, t, coins[rng.Below(4)], 0.35f, 0.06f);
        c.filter = Filter::LowPass;
        c.cutoff = 5000;
        c.pan = rng.Uniform(-0.6f, 0.6f);
        s.Add(c);
    }
    const float chord[] = {1047, 1319, 1568};
    for (int i = 0; i < 3; ++i) {
        Note b = Bell(0.55, chord[i], 0.25f, 0.25f, 3.5f, 1.4f);
        b.pan = -0.3f + 0.3f * i;
        s.Add(b);
    }
    Note shimmer = NoiseHeld(0.55, 0.25, Filter::HighPass, 6000, 0, 0.7f, 0.05f);
    shimmer.attack = 0.1f;
    shimmer.release = 0.3f;
    s.Add(shimmer);
}

void FxBasketUpgrade(Score& s, Rng&) {
    // A wooden clunk, then a marimba triad up to the octave.
    s.peak = 0.65f;
    Note clunk = Hit(Wave::Triangle, 0, 190, 0.7f, 0.05f);
    clunk.freqEnd = 120;
    s.Add(clunk);
    s.Add(NoiseHit(0, Filter::LowPass, 700, 0.7f, 0.5f, 0.03f));
    const float notes[] = {523, 659, 784};
    for (int i = 0; i < 3; ++i) s.Add(Marimba(0.1 + 0.08 * i, notes[i], 0.5f, 0.12f));
    s.Add(Marimba(0.34, 1047, 0.6f, 0.3f));
}

void FxBoost(Score& s, Rng&) {
    s.peak = 0.6f;
    Note rise = Held(Wave::Sine, 0, 0.55, 220, 0.6f);
    rise.freqEnd = 1760;
    rise.glide = 0.55f;
    rise.attack = 0.02f;
    rise.decay = 0.4f;
    rise.sustain = 0.7f;
    rise.release = 0.15f;
    rise.vibrato = 0.6f;
    rise.vibratoRate = 9;
    s.Add(rise);
    Note air = NoiseHeld(0, 0.5, Filter::BandPass, 700, 5200, 1.5f, 0.4f);
    air.attack = 0.1f;
    air.sustain = 0.8f;
    air.release = 0.15f;
    s.Add(air);
}

void FxCompleted(Score& s, Rng& rng) {
    // A sparkling arpeggio up two octaves with twinkles after it.
    s.peak = 0.6f;
    const float notes[] = {1047, 1319, 1568, 2093, 2637};
    for (int i = 0; i < 5; ++i) {
        Note b = Bell(0.07 * i, notes[i], 0.4f, 0.18f, 2.0f, 1.2f);
        b.pan = -0.4f + 0.2f * i;
        s.Add(b);
    }
    for (int i = 0; i < 6; ++i) {
        Note t = Hit(Wave::Sine, rng.Uniform(0.3f, 0.8f), rng.Uniform(4200, 6800), 0.18f, 0.025f);
        t.pan = rng.Uniform(-0.7f, 0.7f);
        s.Add(t);
    }
}

void FxPop(Score& s, Rng&) {
    s.peak = 0.55f;
    Note pop = Hit(Wave::Sine, 0, 950, 0.8f, 0.03f);
    pop.freqEnd = 230;
    pop.glide = 0.04f;
    s.Add(pop);
    s.Add(NoiseHit(0, Filter::BandPass, 2500, 1, 0.35f, 0.004f));
}

void FxSeed(Score& s, Rng&) {
    // A soft thump into soil.
    Note thump = Hit(Wave::Sine, 0, 150, 0.9f, 0.08f);
    thump.freqEnd = 55;
    thump.glide = 0.12f;
    s.Add(thump);
    s.Add(NoiseHit(0, Filter::LowPass, 450, 0.7f, 0.6f, 0.05f));
    s.Add(NoiseHit(0.015, Filter::BandPass, 2200, 1.5f, 0.15f, 0.015f));
}

void FxUpgrade(Score& s, Rng&) {
    // A quick climb up the scale to a held top note.
    s.peak = 0.6f;
    const float steps[] = {523, 587, 659, 784, 880};
    for (int i = 0; i < 5; ++i) {
        Note n = Hit(Wave::Pulse, 0.055 * i, steps[i], 0.45f, 0.05f);
        n.gate = 0.07;
        n.filter = Filter::LowPass;
        n.cutoff = 3500;
        s.Add(n);
    }
    Note top = Held(Wave::Pulse, 0.275, 0.3, 1047, 0.5f);
    top.attack = 0.005f;
    top.decay = 0.25f;
    top.sustain = 0.3f;
    top.release = 0.15f;
    top.vibrato = 0.2f;
    top.filter = Filter::LowPass;
    top.cutoff = 3500;
    s.Add(top);
    s.Add(Bell(0.33, 2093, 0.2f, 0.15f, 3.5f, 1.5f));
}

void FxWarning(Score& s, Rng&) {
    // A buzzer: two pulses of a rough minor second.
    s.peak = 0.55f;
    for (double t : {0.0, 0.34}) {
        for (float f : {349.0f, 370.0f}) {
            Note n = Held(Wave::Square, t, 0.22, f, 0.45f);
            n.attack = 0.006f;
            n.release = 0.04f;
            n.filter = Filter::LowPass;
            n.cutoff = 2400;
            s.Add(n);
        }
    }
}

// ---------------------------------------------------------------- melodies

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

int Mod7(int step) { return ((step % 7) + 7) % 7; }
int FloorDiv7(int step) { return step >= 0 ? step / 7 : -((-step + 6) / 7); }
int StepToMidi(int tonic, int step) { return tonic + 12 * FloorDiv7(step) + kMajor[Mod7(step)]; }
// The same pitch class, moved into [lo, lo + 12).
int InWindow(int midi, int lo) {
    while (midi < lo) midi += 12;
    while (midi >= lo + 12) midi -= 12;
    return midi;
}

enum class Lead { EPiano, Marimba, Vibes, Flute, Whistle, Kalimba, MusicBox, Bright };
enum class Comp { Offbeat, Arp8, Strum, Harp, SlowArp };
enum class Groove { None, Cafe, Light, Shaker, Bustle };
enum class BassLine { Walk, Bounce, Strum, Waltz, Gentle, Long };

struct Song {
    int tonic;  // MIDI note of the key's tonic in the lead's register
    float bpm;
    int beats;              // per bar
    float swing;            // delay of off-beat eighths, in beats
    std::vector<int> a, b;  // chord degrees of the two sections, one per bar
    const char* form;       // sections in order; an intro and a tail bar go around them
    Lead lead;
    Comp comp;
    Groove groove;
    BassLine bass;
    bool sevenths;
    float send;  // delay share of the lead and accompaniment
};

struct Beat {
    float at, len;
};
using Rhythm = std::vector<Beat>;

const std::vector<Rhythm>& Rhythms(int beats) {
    static const std::vector<Rhythm> four = {
        {{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}},          {{0, 1.5f}, {1.5f, 0.5f}, {2, 2}},
        {{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {2.5f, 1.5f}}, {{0, 1}, {1, 1}, {2, 1.5f}, {3.5f, 0.5f}},
        {{0.5f, 0.5f}, {1, 1}, {2, 1}, {3, 0.5f}, {3.5f, 0.5f}},    {{0, 2}, {2, 1}, {3, 1}},
    };
    static const std::vector<Rhythm> three = {
        {{0, 2}, {2, 1}},
        {{0, 1}, {1, 1}, {2, 1}},
        {{0, 1.5f}, {1.5f, 0.5f}, {2, 1}},
        {{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 1}},
        {{0, 1}, {1, 2}},
    };
    return beats == 3 ? three : four;
}

const std::vector<Rhythm>& Cadences(int beats) {
    static const std::vector<Rhythm> four = {{{0, 1}, {1, 3}}, {{0, 3}}, {{0, 0.5f}, {0.5f, 0.5f}, {1, 3}}};
    static const std::vector<Rhythm> three = {{{0, 3}}, {{0, 1}, {1, 2}}};
    return beats == 3 ? three : four;
}

struct MelNote {
    float beat;  // from the section's start
    float len;
    int step;  // scale step above the tonic
};

constexpr int kLow = -3, kHigh = 9;  // the lead's range in scale steps

bool IsChordTone(int step, int degree) {
    int r = Mod7(step - (degree - 1));
    return r == 0 || r == 2 || r == 4;
}

// A semitone above a chord tone, or a tritone from the root, grates when held.
bool Clashes(int step, int degree) {
    const int pitch = StepToMidi(0, step), root = StepToMidi(0, degree - 1);
    for (int tone : {degree - 1, degree + 1, degree + 3}) {
        if ((pitch - StepToMidi(0, tone) + 120) % 12 == 1) return true;
    }
    return (pitch - root + 120) % 12 == 6;
}

int NearestChordTone(int target, int degree) {
    for (int d = 0; d < 7; ++d) {
        for (int c : {target - d, target + d}) {
            if (c >= kLow && c <= kHigh && IsChordTone(c, degree)) return c;
        }
    }
    return std::clamp(target, kLow, kHigh);
}

int NearestRoot(int target, int degree) {
    for (int d = 0; d < 7; ++d) {
        for (int c : {target - d, target + d}) {
            if (c >= kLow && c <= kHigh && Mod7(c - (degree - 1)) == 0) return c;
        }
    }
    return std::clamp(target, kLow, kHigh);
}

struct Motif {
    const Rhythm* rhythm;
    std::vector<int> moves;  // scale steps from the previous note
};

Motif NewMotif(int beats, Rng& rng) {
    static const int kMoves[] = {-3, -2, -2, -1, -1, -1, 0, 1, 1, 1, 2, 2, 3, 4};
    const auto& lib = Rhythms(beats);
    Motif m{&lib[rng.Below(static_cast<int>(lib.size()))], {}};
    for (size_t i = 0; i < m.rhythm->size(); ++i) m.moves.push_back(kMoves[rng.Below(14)]);
    return m;
}

// Plays a motif over one bar. The moves are kept, so a repeat over new chords is heard as
// the same figure; notes on strong beats settle on the bar's chord.
void PlayMotif(const Motif& m, int bar, int degree, int beats, int& step, std::vector<MelNote>& out) {
    for (size_t i = 0; i < m.rhythm->size(); ++i) {
        const Beat& b = (*m.rhythm)[i];
        int move = m.moves[i];
        if ((move > 0 && step + move > kHigh - 1) || (move < 0 && step + move < kLow + 1)) move = -move;
        int next = step + move;
        bool strong = b.at == 0 || (beats == 4 && b.at == 2) || b.len >= 1.5f;
        next = std::clamp(next, kLow, kHigh);
        // Long notes off the beat may colour the chord but not rub against it.
        if (strong || (b.len >= 1 && Clashes(next, degree))) next = NearestChordTone(next, degree);
        out.push_back({float(bar * beats) + b.at, b.len, next});
        step = next;
    }
}

// The phrase ends on the root of its last chord, approached by step.
void PlayCadence(int bar, int degree, int beats, int& step, Rng& rng, std::vector<MelNote>& out) {
    const auto& lib = Cadences(beats);
    const Rhythm& r = lib[rng.Below(static_cast<int>(lib.size()))];
    int target = NearestRoot(step, degree);
    int dir = step > target ? 1 : -1;
    int n = static_cast<int>(r.size());
    for (int i = 0; i < n; ++i) {
        int s = std::clamp(target + dir * (n - 1 - i), kLow, kHigh);
        out.push_back({float(bar * beats) + r[i].at, r[i].len, s});
    }
    step = target;
}

// A sentence: an idea, its repeat, a contrasting figure, the idea again and a cadence.
std::vector<MelNote> Phrase(const std::vector<int>& chords, int beats, Rng& rng, int& step) {
    Motif m0 = NewMotif(beats, rng), m1 = NewMotif(beats, rng), m2 = NewMotif(beats, rng);
    std::vector<const Motif*> plan;
    if (chords.size() >= 8)
        plan = {&m0, &m1, &m0, &m1, &m2, &m2, &m0};
    else
        plan = {&m0, &m1, &m0};
    plan.resize(chords.size() - 1, &m2);
    std::vector<MelNote> out;
    for (size_t bar = 0; bar < plan.size(); ++bar)
        PlayMotif(*plan[bar], static_cast<int>(bar), chords[bar], beats, step, out);
    PlayCadence(static_cast<int>(chords.size() - 1), chords.back(), beats, step, rng, out);
    return out;
}

Note LeadNote(Lead lead, double start, double gate, float freq, float amp) {
    Note n = Held(Wave::Sine, start, gate, freq, amp);
    switch (lead) {
        case Lead::EPiano:
            n.fmRatio = 1;
            n.fmIndex = 1.6f;
            n.fmDecay = 0.35f;
            n.attack = 0.004f;
            n.decay = 0.9f;
            n.sustain = 0.3f;
            n.release = 0.25f;
            break;
        case Lead::Marimba:
            n = Marimba(start, freq, amp, 0.35f);
            break;
        case Lead::Vibes:
            n.fmRatio = 4;
            n.fmIndex = 0.5f;
            n.fmDecay = 0.1f;
            n.attack = 0.003f;
            n.decay = 1.2f;
            n.sustain = 0.2f;
            n.release = 0.3f;
            n.tremolo = 0.25f;
            n.tremoloRate = 5.5f;
            break;
        case Lead::Flute:
            n.wave = Wave::Warm;
            n.attack = 0.05f;
            n.decay = 0.4f;
            n.sustain = 0.75f;
            n.release = 0.12f;
            n.vibrato = 0.15f;
            break;
        case Lead::Whistle:
            n.attack = 0.03f;
            n.decay = 0.5f;
            n.sustain = 0.85f;
            n.release = 0.1f;
            n.vibrato = 0.2f;
            n.vibratoRate = 5.5f;
            break;
        case Lead::Kalimba:
            n = Bell(start, freq, amp, 0.45f, 3.0f, 0.8f);
            n.fmDecay = 0.05f;
            break;
        case Lead::MusicBox:
            n = Bell(start, freq, amp, 0.6f, 4.0f, 0.9f);
            n.fmDecay = 0.25f;
            break;
        case Lead::Bright:
            n.wave = Wave::Pulse;
            n.attack = 0.01f;
            n.decay = 0.3f;
            n.sustain = 0.6f;
            n.release = 0.1f;
            n.vibrato = 0.1f;
            n.vibratoRate = 5.5f;
            break;
    }
    return n;
}

// A plucked string; `decay` sets how long it rings.
Note Pluck(double start, float freq, float amp, float decay) { return Hit(Wave::Triangle, start, freq, amp, decay); }

class Composer {
public:
    Composer(const Song& song, Score& score, Rng& rng)
        : song_(song), s_(score), rng_(rng), beat_(60.0 / song.bpm), bar_(beat_ * song.beats) {}

    void Compose() {
        const std::string_view sections = song_.form;
        bars_.push_back({1, 'I', 0});
        std::map<char, int> seen;
        for (char c : sections) {
            const auto& chords = c == 'A' ? song_.a : song_.b;
            int occurrence = seen[c]++;
            for (size_t i = 0; i < chords.size(); ++i) bars_.push_back({chords[i], c, occurrence});
        }
        // The tail rings out for at least two seconds, so a loop or the next melody starts
        // clean; it is whole bars, so a looping song stays on the beat.
        bars_.push_back({1, 'T', 0});
        for (int i = 1; i * bar_ < 2.0; ++i) bars_.push_back({1, 'R', 0});
        s_.length = bars_.size() * bar_;
        s_.peak = 0.5f;
        s_.delayTime = beat_ * 0.75;
        s_.delayFeedback = 0.3f;
        s_.delayMix = 0.25f;

        for (size_t k = 0; k < bars_.size(); ++k) {
            if (bars_[k].part == 'R') continue;
            double t0 = k * bar_;
            Pad(k, t0);
            Bass(k, t0);
            Accompany(k, t0);
            Drums(k, t0);
        }
        Melody(sections);
    }

private:
    struct Bar {
        int degree;
        char part;  // 'I' intro, 'A', 'B', 'T' tail, 'R' rest after the tail
        int occurrence;
    };

    double At(double barStart, float beat) const {
        float frac = beat - std::floor(beat);
        double swing = frac == 0.5f ? song_.swing : 0;
        return barStart + (beat + swing) * beat_;
    }

    std::vector<int> ChordSteps(int degree, bool sevenths) const {
        std::vector<int> steps = {degree - 1, degree + 1, degree + 3};
        if (sevenths) steps.push_back(degree + 5);
        return steps;
    }

    // Chord tones as MIDI notes inside one octave from lo, lowest first.
    std::vector<int> Voicing(int degree, int lo, bool sevenths) const {
        std::vector<int> v;
        for (int st : ChordSteps(degree, sevenths)) v.push_back(InWindow(StepToMidi(song_.tonic, st), lo));
        std::sort(v.begin(), v.end());
        return v;
    }

    bool Tail(size_t k) const { return bars_[k].part == 'T'; }

    void Pad(size_t k, double t0) {
        std::map<int, size_t> open;
        for (int midi : Voicing(bars_[k].degree, 55, song_.sevenths)) {
            auto held = openPad_.find(midi);
            if (held != openPad_.end() && !Tail(k)) {
                s_.notes[held->second].gate += bar_;  // a common tone keeps sounding
                open[midi] = held->second;
                continue;
            }
            if (held != openPad_.end()) {
                s_.notes[held->second].gate += bar_ * 0.3;
                continue;
            }
            Note n = Held(Wave::Warm, t0, Tail(k) ? bar_ * 0.3 : bar_, MidiHz(float(midi)), 0.09f);
            n.attack = 0.3f;
            n.decay = 1;
            n.sustain = 0.8f;
            n.release = Tail(k) ? float(bar_ * 0.45) : 0.6f;
            n.vibrato = 0.04f;
            n.vibratoRate = 4.3f + 0.2f * float(open.size());
            n.pan = -0.5f + 0.33f * float(open.size());
            open[midi] = s_.notes.size();
            s_.Add(n);
        }
        openPad_ = Tail(k) ? std::map<int, size_t>{} : open;
    }

    void Bass(size_t k, double t0) {
        const int degree = bars_[k].degree;
        const int root = InWindow(StepToMidi(song_.tonic, degree - 1), 40);
        auto tone = [&](int which) {
            switch (which) {
                case 1:
                    return InWindow(StepToMidi(song_.tonic, degree + 1), root);
                case 2:
                    return InWindow(StepToMidi(song_.tonic, degree + 3), root);
                case 3:
                    return root + 12;
                case 4: {  // the scale note just under the next bar's root leads into it
                    int next = k + 1 < bars_.size() ? bars_[k + 1].degree : 1;
                    int target = InWindow(StepToMidi(song_.tonic, next - 1), 40);
                    return InWindow(StepToMidi(song_.tonic, next - 2), target - 11);
                }
                default:
                    return root;
            }
        };
        struct BassNote {
            float at, len;
            int tone;
        };
        std::vector<BassNote> line;
        switch (song_.bass) {
            case BassLine::Walk:
                line = {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 4}};
                break;
            case BassLine::Bounce:
                line = {{0, 0.75f, 0}, {1.5f, 0.5f, 0}, {2, 1, 2}, {3, 1, 3}};
                break;
            case BassLine::Strum:
                line = {{0, 1.5f, 0}, {1.5f, 0.5f, 2}, {2, 1.5f, 0}, {3.5f, 0.5f, 2}};
                break;
            case BassLine::Waltz:
                line = {{0, 2, 0}, {2, 1, 2}};
                break;
            case BassLine::Gentle:
                line = {{0, 2, 0}, {2, 2, 2}};
                break;
            case BassLine::Long:
                line = {{0, float(song_.beats), 0}};
                break;
        }
        if (Tail(k)) line = {{0, float(song_.beats) * 0.3f, 0}};
        for (const BassNote& h : line) {
            Note n = Held(Wave::Warm, At(t0, h.at), h.len * beat_ * 0.9, MidiHz(float(tone(h.tone))), 0.32f);
            n.attack = 0.008f;
            n.decay = song_.bass == BassLine::Walk ? 0.25f : 0.4f;
            n.sustain = song_.bass == BassLine::Walk ? 0.3f : 0.5f;
            n.release = Tail(k) ? 0.8f : 0.08f;
            s_.Add(n);
        }
    }

    void Chord(double t, int degree, float amp, float spread, Lead timbre, double gate) {
        auto v = Voicing(degree, 58, song_.sevenths);
        for (size_t i = 0; i < v.size(); ++i) {
            Note n = LeadNote(timbre, t + spread * i, gate, MidiHz(float(v[i])), amp);
            n.pan = -0.4f + 0.8f * float(i) / float(v.size() - 1);
            n.send = song_.send * 0.5f;
            s_.Add(n);
        }
    }

    void Accompany(size_t k, double t0) {
        const int degree = bars_[k].degree;
        const int beats = song_.beats;
        if (Tail(k)) {
            Chord(t0, degree, 0.07f, 0.03f, Lead::Kalimba, bar_ * 0.3);
            return;
        }
        switch (song_.comp) {
            case Comp::Offbeat:
                for (float b = 1; b < beats; b += 2)
                    Chord(At(t0, b), degree, 0.09f, 0.004f, Lead::EPiano, beat_ * 0.35);
                break;
            case Comp::Strum:
                for (float b : {0.0f, 1.0f, 1.5f, 2.5f, 3.0f}) {
                    if (b >= beats) continue;
                    for (const Note& p : Strings(At(t0, b), degree, b == 0 ? 0.1f : 0.07f)) s_.Add(p);
                }
                break;
            case Comp::Arp8:
            case Comp::Harp:
            case Comp::SlowArp: {
                auto v = Voicing(degree, 60, song_.comp == Comp::SlowArp || song_.sevenths);
                std::vector<int> order;
                if (song_.comp == Comp::SlowArp) {
                    // Up two octaves and back.
                    for (int o : {0, 12})
                        for (int m : v) order.push_back(m + o);
                    for (int i = static_cast<int>(v.size()) - 2; i > 0; --i) order.push_back(v[i] + 12);
                } else {
                    order = {v[0], v[1], v[2], v[0] + 12, v[2], v[1]};
                }
                float decay = song_.comp == Comp::SlowArp ? 0.5f : (song_.comp == Comp::Harp ? 0.4f : 0.22f);
                float amp = song_.comp == Comp::Arp8 ? 0.15f : 0.13f;
                int first = song_.comp == Comp::Harp ? 1 : 0;  // the bass has the downbeat
                int count = beats * 2;
                for (int e = first; e < count; ++e) {
                    Note n = Pluck(At(t0, e * 0.5f), MidiHz(float(order[e % order.size()])), amp, decay);
                    n.pan = (e % 2 ? 0.35f : -0.35f);
                    n.send = song_.send;
                    s_.Add(n);
                }
                break;
            }
        }
    }

    // A ukulele-style strum: the chord's notes a few milliseconds apart.
    std::vector<Note> Strings(double t, int degree, float amp) const {
        std::vector<Note> out;
        auto v = Voicing(degree, 60, false);
        for (size_t i = 0; i < v.size(); ++i) {
            Note n = Pluck(t + 0.012 * i, MidiHz(float(v[i])), amp, 0.18f);
            n.pan = -0.3f + 0.3f * float(i);
            out.push_back(n);
        }
        return out;
    }

    void Kick(double t, float amp) {
        Note n = Hit(Wave::Sine, t, 120, amp, 0.12f);
        n.freqEnd = 45;
        n.glide = 0.09f;
        s_.Add(n);
    }
    void HatAt(double t, float amp, float pan) {
        Note n = NoiseHit(t, Filter::HighPass, 8000, 0.7f, amp, 0.025f);
        n.pan = pan;
        s_.Add(n);
    }
    void ShakerAt(double t, float amp) {
        Note n = NoiseHit(t, Filter::BandPass, 6000, 1.2f, amp, 0.035f);
        n.attack = 0.012f;
        n.pan = -0.3f;
        s_.Add(n);
    }
    void Clap(double t, float amp) {
        Note n = NoiseHit(t, Filter::BandPass, 1600, 0.9f, amp, 0.08f);
        n.pan = 0.1f;
        s_.Add(n);
        s_.Add(Hit(Wave::Triangle, t, 190, amp * 0.4f, 0.04f));
    }
    void Rim(double t, float amp) { s_.Add(Hit(Wave::Triangle, t, 820, amp, 0.012f)); }

    void Drums(size_t k, double t0) {
        const int beats = song_.beats;
        const bool intro = bars_[k].part == 'I';
        if (Tail(k)) {
            if (song_.groove != Groove::None) Kick(t0, 0.35f);
            return;
        }
        for (int e = 0; e < beats * 2; ++e) {
            const float b = e * 0.5f;
            const double t = At(t0, b);
            const bool onBeat = e % 2 == 0;
            const int beat = e / 2;
            switch (song_.groove) {
                case Groove::None:
                    break;
                case Groove::Cafe:
                    HatAt(t, onBeat ? 0.06f : 0.09f, 0.3f);
                    if (intro) break;
                    if (onBeat && beat % 2 == 0) Kick(t, beat == 0 ? 0.36f : 0.28f);
                    if (onBeat && beat % 2 == 1) Rim(t, 0.12f);
                    break;
                case Groove::Light:
                    ShakerAt(t, onBeat ? 0.07f : 0.05f);
                    if (intro) break;
                    if (onBeat && beat % 2 == 0) Kick(t, 0.32f);
                    if (onBeat && beat % 2 == 1) Clap(t, 0.14f);
                    break;
                case Groove::Shaker:
                    ShakerAt(t, onBeat ? 0.06f : 0.04f);
                    if (!intro && e == 0) Kick(t, 0.22f);
                    break;
                case Groove::Bustle:
                    HatAt(t, onBeat ? 0.07f : 0.1f, 0.25f);
                    ShakerAt(t + beat_ * 0.25, 0.035f);
                    if (intro) break;
                    if (onBeat && beat % 2 == 0) Kick(t, 0.4f);
                    if (e == 5 && k % 2 == 1) Kick(t, 0.3f);
                    if (onBeat && beat % 2 == 1) Clap(t, 0.22f);
                    break;
            }
        }
    }

    void Melody(std::string_view sections) {
        std::map<char, std::vector<MelNote>> phrases;
        int step = 2;
        double sectionStart = bar_;  // after the intro bar
        std::map<char, int> seen;
        int last = step;
        for (char c : sections) {
            const auto& chords = c == 'A' ? song_.a : song_.b;
            auto found = phrases.find(c);
            if (found == phrases.end()) found = phrases.emplace(c, Phrase(chords, song_.beats, rng_, step)).first;
            const bool again = seen[c]++ > 0;
            for (const MelNote& m : found->second) {
                int bar = static_cast<int>(m.beat) / song_.beats;
                double t = At(sectionStart + bar * bar_, m.beat - float(bar * song_.beats));
                double gate = m.len * beat_ * 0.92;
                Note n = LeadNote(song_.lead, t, gate, MidiHz(float(StepToMidi(song_.tonic, m.step))), 0.35f);
                n.pan = 0.05f;
                n.send = song_.send;
                s_.Add(n);
                // Repeats grow a soft third below on the longer notes.
                if (again && m.len >= 1) {
                    Note h = LeadNote(song_.lead, t, gate, MidiHz(float(StepToMidi(song_.tonic, m.step - 2))), 0.14f);
                    h.pan = -0.35f;
                    h.send = song_.send;
                    s_.Add(h);
                }
            }
            last = found->second.back().step;
            sectionStart += chords.size() * bar_;
        }
        // The tail settles on the tonic nearest the last note.
        int home = NearestRoot(last, 1);
        Note n = LeadNote(song_.lead, sectionStart, bar_ * 0.3, MidiHz(float(StepToMidi(song_.tonic, home))), 0.3f);
        n.release = std::min(n.release * 3, float(bar_ * 0.4));
        n.send = song_.send * 0.5f;
        s_.Add(n);
    }

    const Song& song_;
    Score& s_;
    Rng& rng_;
    const double beat_, bar_;
    std::vector<Bar> bars_;
    std::map<int, size_t> openPad_;  // pad notes still sounding, by MIDI note
};

const std::map<std::string, Song, std::less<>>& Songs() {
    // Store: an upbeat cafe. Farm: pastoral. City: bright and busy. Menu: calm.
    // clang-format off
    static const std::map<std::string, Song, std::less<>> songs = {
        {"storeMelody1", {.tonic = 65, .bpm = 116, .beats = 4, .swing = 0.12f,
                          .a = {1, 6, 4, 5, 1, 6, 5, 1}, .b = {4, 5, 3, 6, 2, 5, 4, 5}, .form = "ABA",
                          .lead = Lead::EPiano, .comp = Comp::Offbeat, .groove = Groove::Cafe,
                          .bass = BassLine::Walk, .sevenths = true, .send = 0.3f}},
        {"storeMelody2", {.tonic = 67, .bpm = 124, .beats = 4, .swing = 0,
                          .a = {1, 4, 2, 5, 1, 4, 5, 1}, .b = {6, 3, 4, 1, 2, 6, 4, 5}, .form = "ABA",
                          .lead = Lead::Marimba, .comp = Comp::Arp8, .groove = Groove::Light,
                          .bass = BassLine::Bounce, .sevenths = false, .send = 0.25f}},
        {"storeMelody3", {.tonic = 62, .bpm = 108, .beats = 4, .swing = 0.1f,
                          .a = {1, 5, 6, 4, 1, 5, 4, 1}, .b = {2, 5, 1, 6, 2, 4, 5, 5}, .form = "ABA",
                          .lead = Lead::Vibes, .comp = Comp::Strum, .groove = Groove::Cafe,
                          .bass = BassLine::Strum, .sevenths = true, .send = 0.3f}},
        {"farmMelody1",  {.tonic = 72, .bpm = 104, .beats = 3, .swing = 0,
                          .a = {1, 4, 1, 5, 1, 4, 5, 1}, .b = {4, 1, 4, 5, 6, 4, 2, 5}, .form = "AABA",
                          .lead = Lead::Flute, .comp = Comp::Harp, .groove = Groove::Shaker,
                          .bass = BassLine::Waltz, .sevenths = false, .send = 0.3f}},
        {"farmMelody2",  {.tonic = 70, .bpm = 96, .beats = 4, .swing = 0,
                          .a = {1, 4, 5, 1}, .b = {6, 4, 2, 5}, .form = "AABA",
                          .lead = Lead::Whistle, .comp = Comp::Strum, .groove = Groove::Shaker,
                          .bass = BassLine::Gentle, .sevenths = false, .send = 0.3f}},
        {"farmMelody3",  {.tonic = 64, .bpm = 132, .beats = 3, .swing = 0,
                          .a = {1, 6, 2, 5, 1, 6, 5, 1}, .b = {4, 5, 3, 6, 4, 1, 2, 5}, .form = "AABA",
                          .lead = Lead::Kalimba, .comp = Comp::Arp8, .groove = Groove::Shaker,
                          .bass = BassLine::Waltz, .sevenths = false, .send = 0.3f}},
        {"cityMusic",    {.tonic = 69, .bpm = 132, .beats = 4, .swing = 0,
                          .a = {1, 4, 6, 5, 1, 4, 5, 1}, .b = {6, 4, 1, 5, 6, 4, 2, 5}, .form = "AABA",
                          .lead = Lead::Bright, .comp = Comp::Arp8, .groove = Groove::Bustle,
                          .bass = BassLine::Bounce, .sevenths = false, .send = 0.25f}},
        {"menuMusic",    {.tonic = 75, .bpm = 72, .beats = 4, .swing = 0,
                          .a = {1, 6, 2, 5}, .b = {4, 3, 6, 5}, .form = "AABA",
                          .lead = Lead::MusicBox, .comp = Comp::SlowArp, .groove = Groove::None,
                          .bass = BassLine::Long, .sevenths = true, .send = 0.45f}},
    };
    // clang-format on
    return songs;
}

// Closing time: a slow line settling on the tonic over IV, V7 and a last ringing I.
void StoreEnd(Score& s, Rng&) {
    const int tonic = 65;
    const double beat = 60.0 / 80, bar = beat * 4;
    s.length = bar * 3;
    s.peak = 0.5f;
    s.delayTime = beat * 0.75;
    s.delayFeedback = 0.25f;
    s.delayMix = 0.2f;
    struct Line {
        float beat, len;
        int step;
    };
    const Line line[] = {{0, 1, 5}, {1, 1, 4}, {2, 1, 3},  {3, 1, 5},   {4, 1, 4},
                         {5, 1, 3}, {6, 1, 1}, {7, 1, -1}, {8, 2.2f, 0}};
    for (const Line& l : line) {
        Note n = LeadNote(Lead::MusicBox, l.beat * beat, l.len * beat, MidiHz(float(StepToMidi(tonic, l.step))), 0.4f);
        n.send = 0.35f;
        if (l.step == 0) n.decay = 0.8f;
        s.Add(n);
    }
    const int degrees[] = {4, 5, 1};
    for (int k = 0; k < 3; ++k) {
        const bool last = k == 2;
        std::vector<int> steps = {degrees[k] - 1, degrees[k] + 1, degrees[k] + 3};
        if (degrees[k] == 5) steps.push_back(degrees[k] + 5);
        for (size_t i = 0; i < steps.size(); ++i) {
            int midi = InWindow(StepToMidi(tonic, steps[i]), 53);
            Note p = Held(Wave::Warm, k * bar, last ? bar * 0.4 : bar, MidiHz(float(midi)), 0.1f);
            p.attack = 0.3f;
            p.sustain = 0.8f;
            p.decay = 1;
            p.release = last ? 1.2f : 0.5f;
            p.pan = -0.4f + 0.27f * float(i);
            s.Add(p);
            // A harp rolls each chord upwards.
            Note h =
                Pluck(k * bar + i * beat * (last ? 0.25 : 0.5), MidiHz(float(midi + 12)), 0.09f, last ? 0.5f : 0.4f);
            h.pan = 0.4f - 0.27f * float(i);
            h.send = 0.4f;
            s.Add(h);
        }
        int root = InWindow(StepToMidi(tonic, degrees[k] - 1), 40);
        Note b = Held(Wave::Warm, k * bar, last ? bar * 0.4 : bar * 0.95, MidiHz(float(root)), 0.45f);
        b.decay = 0.6f;
        b.sustain = 0.5f;
        b.release = last ? 1.2f : 0.1f;
        s.Add(b);
    }
}

// ---------------------------------------------------------------- the clip table

using Builder = std::function<void(Score&, Rng&)>;

const std::map<std::string, Builder, std::less<>>& Builders() {
    static const std::map<std::string, Builder, std::less<>> builders = [] {
        std::map<std::string, Builder, std::less<>> b = {
            {"button", FxButton},
            {"interact", FxInteract},
            {"notification", FxNotification},
            {"addFruit", FxAddFruit},
            {"addIce", FxAddIce},
            {"addSugar", FxAddSugar},
            {"addWater", FxAddWater},
            {"blender", FxBlender},
            {"readyCup", FxReadyCup},
            {"pouring", FxPouring},
            {"deliveredCup", FxDeliveredCup},
            {"collectMoney", FxCollectMoney},
            {"clientArrive", FxClientArrive},
            {"bubble", FxBubble},
            {"clientWent", FxClientWent},
            {"loseMoney", FxLoseMoney},
            {"buzz", FxBuzz},
            {"buy", FxBuy},
            {"levelSymbol", FxLevelSymbol},
            {"levelUp", FxLevelUp},
            {"prizeBuyStore", FxPrizeBuyStore},
            {"popSymbol", FxPopSymbol},
            {"notify", FxNotify},
            {"reward", FxReward},
            {"basketUpgrade", FxBasketUpgrade},
            {"boost", FxBoost},
            {"completed", FxCompleted},
            {"pop", FxPop},
            {"seed", FxSeed},
            {"upgrade", FxUpgrade},
            {"warning", FxWarning},
            {"storeEnd", StoreEnd},
        };
        for (const auto& entry : Songs()) {
            const auto& song = entry.second;
            b.emplace(entry.first, [&song](Score& s, Rng& rng) { Composer(song, s, rng).Compose(); });
        }
        return b;
    }();
    return builders;
}

// Builds the score of a clip; false for an unknown name.
bool BuildScore(std::string_view name, Score& score, uint64_t& seed) {
    const auto& builders = Builders();
    auto it = builders.find(name);
    if (it == builders.end()) return false;
    seed = HashName(name);
    Rng rng(seed);
    it->second(score, rng);
    // The noise carries on from where the score's own draws left the stream.
    seed = rng.Next();
    return true;
}

}  // namespace

const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = {
        "button",     "interact",  "notification", "addFruit",      "addIce",       "addSugar",     "addWater",
        "blender",    "readyCup",  "pouring",      "deliveredCup",  "collectMoney", "clientArrive", "bubble",
        "clientWent", "loseMoney", "buzz",         "buy",           "levelSymbol",  "levelUp",      "prizeBuyStore",
        "popSymbol",  "notify",    "reward",       "basketUpgrade", "boost",        "completed",    "pop",
        "seed",       "upgrade",   "warning"};
    return names;
}

const std::vector<std::string>& MelodyNames() {
    static const std::vector<std::string> names = {"storeMelody1", "storeMelody2", "storeMelody3",
                                                   "storeEnd",     "farmMelody1",  "farmMelody2",
                                                   "farmMelody3",  "cityMusic",    "menuMusic"};
    return names;
}

bool IsClip(std::string_view name) { return Builders().count(name) > 0; }

bool IsMelody(std::string_view name) {
    const auto& m = MelodyNames();
    return std::find(m.begin(), m.end(), name) != m.end();
}

float ClipDuration(std::string_view name) {
    static const std::map<std::string, float, std::less<>> durations = [] {
        std::map<std::string, float, std::less<>> d;
        for (const auto& [clip, build] : Builders()) {
            Score s;
            uint64_t seed = 0;
            BuildScore(clip, s, seed);
            d[clip] = static_cast<float>(FramesOf(s.Length())) / kRate;
        }
        return d;
    }();
    auto it = durations.find(name);
    return it == durations.end() ? 0.f : it->second;
}

Pcm Synthesize(std::string_view name) {
    Score s;
    uint64_t seed = 0;
    if (!BuildScore(name, s, seed)) return {};
    return Render(s, seed);
}

}  // namespace platform
