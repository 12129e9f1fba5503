// Each note is one voice (wavetable, FM or filtered noise) with its own envelope, pitch
// glide, vibrato and pan; the mix goes through an optional ping-pong delay. Rendering runs
// in blocks of kBlock frames and keeps all its state between blocks, so a score can be
// rendered whole or a slice at a time with the same result.
#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

// Turns a score of notes into 16-bit stereo sound. ScoreRenderer sorts the notes by start, makes a
// Voice of each when its block comes up, mixes the voices, adds delay and edge fades, and hands
// the finished block out in slices of any size. Synthesize drains a renderer in one call;
// MelodyStream drains one bit by bit into a ring that Fill writes and Read empties. ClipLibrary
// keeps scores by name for either use. The voices of a renderer share one noise source, so the
// order in which they run is part of the result.
float Pcm::Seconds() const {
    return rate > 0 ? static_cast<float>(samples.size() / 2) / static_cast<float>(rate) : 0.f;
}

namespace {

using eng::Filter;
using eng::SoundNote;
using eng::Wave;

constexpr int kRate = kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPhaseOne = 4294967296.0;  // one cycle of a 32-bit phase accumulator

int FramesOfSeconds(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// White noise from a 32-bit xorshift: cheap and the same on every machine.
struct NoiseSource {
    // Must not be zero: xorshift maps zero to itself and the noise would be silence. From any
    // other seed the state never reaches zero.
    uint32_t s = 0x6D2B79F5u;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(static_cast<int32_t>(s)) * (1.0f / 2147483648.0f);
    }
};

// The top 11 bits of a phase pick one of 2048 entries and the low 21 bits are the fraction between
// two. Phase 0x80000000, half a cycle, gives entry 1024 and fraction 0.
constexpr int kTableBits = 11;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFracBits = 32 - kTableBits;

// The extra entry repeats the first, so Lookup can read i + 1 at the last index without a wrap
// test.
struct Table {
    std::array<float, kTableSize + 1> v{};
};

// One cycle with the given harmonic amplitudes, normalised to a peak of 1. A sigma factor
// softens the highest harmonics so edges do not ring.
Table MakeTable(const std::vector<float>& harmonics, bool soften) {
    // harmonics[0] is the fundamental. At least one amplitude must be non-zero, because the table
    // is divided by its peak.
    Table t;
    const int n = static_cast<int>(harmonics.size());
    for (int i = 0; i < kTableSize; ++i) {
        double x = 2 * kPi * i / kTableSize, s = 0;
        for (int h = 1; h <= n; ++h) {
            double sigma = 1;
            if (soften && h > 1) {
                // h stays below n + 1, so a stays below pi and sigma is positive. With 14
                // harmonics the last is scaled by sin(a) / a with a = 14 pi / 15, about 0.07.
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
    // Copied after the division by the peak, so that both ends of the cycle have the same scale.
    t.v[kTableSize] = t.v[0];
    return t;
}

const float* TableOf(Wave w) {
    // Built once, on the first call. The entries stand in the order of the Wave values, which
    // index them directly; a new wave needs its table at the matching place. Noise has no table,
    // and its null result is what makes Voice draw from the noise source.
    static const std::array<Table, 6> tables = [] {
        std::vector<float> tri, sq, saw;
        for (int h = 1; h <= 11; ++h) {
            // Odd harmonics at 1/h² with alternating signs make a triangle: 1, 0, -1/9, 0, 1/25
            // and so on. The square below uses the odd ones at 1/h, all positive.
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
        // tan runs off to infinity at half the sample rate, so the cutoff stops short of it. q
        // must not be zero. The integrator state is left alone, so the cutoff can move in the
        // middle of a note without a restart of the filter.
        cutoff = std::clamp(cutoff, 20.0f, 0.45f * kRate);
        float g = std::tan(static_cast<float>(kPi) * cutoff / kRate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float Process(float v0, Filter mode) {
        // ic1_ and ic2_ carry the two integrators from sample to sample, so samples must come in
        // order and one at a time. v1 is the band-pass and v2 the low-pass signal; the high-pass
        // is what remains of the input without them. The mode picks the output and does not affect
        // the state.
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

// Plays one note as a mono signal; the pan gains and the delay send are applied by the mixer. pos_
// drives everything: Render cuts the time into chunks, Modulate sets the steps for the next kSub
// frames, Oscillate fills the chunk and Envelope scales it. The note is held by value and the
// noise source by pointer, so a voice can be copied within its renderer's list, but the source
// must stay where it is.
class Voice {
public:
    static constexpr int kSub = 16;
    // 0.003 radians in phase units, the scale that fmIndex_ is kept in.
    static constexpr float kFmFloor = 0.003f * float(kPhaseOne / (2 * kPi));

    Voice(const SoundNote& n, NoiseSource& noise)
        : n_(n),
          noise_(&noise),
          table_(TableOf(n.wave)),
          sine_(TableOf(Wave::Sine)),
          begin_(FramesOfSeconds(n.start)),
          gateN_(std::max(1, FramesOfSeconds(n.gate))),
          releaseN_(std::max(1, FramesOfSeconds(n.release))),
          attackN_(std::max(1, FramesOfSeconds(n.attack))) {
        // The stage lengths are at least one frame each, so the scales below never divide by zero.
        total_ = gateN_ + releaseN_;
        attackScale_ = 1.0f / attackN_;
        releaseScale_ = 1.0f / releaseN_;
        // Phase units per frame: a frequency of a quarter of the sample rate gives 2^30, four
        // frames to a cycle.
        pitch_ = n.freq / kRate * kPhaseOne;
        filtered_ = n.filter != Filter::None;
        if (n.freqEnd > 0 && n.freqEnd != n.freq) {
            glideN_ = std::max(1, FramesOfSeconds(n.glide > 0 ? n.glide : n.gate + n.release));
            // The glide multiplies the pitch by a fixed ratio, so it is even in musical intervals.
            // One octave over 1600 frames takes 100 steps of 2^(1/100). With no glide time given,
            // it lasts the whole note.
            incStep_ = std::pow(double(n.freqEnd) / n.freq, double(kSub) / glideN_);
        }
        if (n.vibrato != 0) {
            // The depth is in semitones: 12 gives 1, a swing up to twice the frequency. The phase
            // moves once per Modulate call, hence the factor kSub in the step.
            vibDepth_ = std::pow(2.0f, n.vibrato / 12.0f) - 1.0f;
            vibInc_ = static_cast<uint32_t>(n.vibratoRate / kRate * kPhaseOne * kSub);
        }
        if (n.tremolo > 0 && n.tremoloRate > 0)
            tremInc_ = static_cast<uint32_t>(n.tremoloRate / kRate * kPhaseOne * kSub);
        fm_ = n.fmRatio > 0 && n.fmIndex > 0;
        fmIndex_ = n.fmIndex * static_cast<float>(kPhaseOne / (2 * kPi));
        // The share of the index kept per kSub frames. With no fmDecay it is 0, so the modulation
        // lasts for the first kSub frames and is then dropped.
        fmKeep_ = n.fmDecay > 0 ? std::exp(-float(kSub) / (n.fmDecay * kRate)) : 0.f;
        // The decay time is a time constant: the part above the sustain level falls to about 0.37
        // in that time. With no decay the envelope goes straight to the sustain level after the
        // attack.
        const float keep = n.decay > 0 ? std::exp(-1.0f / (n.decay * kRate)) : 0.f;
        decayPow_[0] = 1;
        for (int j = 1; j <= kSub; ++j) decayPow_[j] = decayPow_[j - 1] * keep;
        cutEnd_ = n.cutoffEnd > 0 ? n.cutoffEnd : n.cutoff;
        // Equal-power pan: -1 gives angle 0, all left; 0 gives pi/4, about 0.707 on each side; 1
        // gives all right.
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
            // Chunks stop at multiples of kSub counted from the start of the note, so none is
            // skipped whatever sizes are asked for. A call for 10 frames leaves pos_ at 10, and
            // the next chunk is at most 6 before Modulate runs again.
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
    // Needs inc_ and modInc_ from Modulate, which hold for the whole chunk. The filter runs here,
    // before the envelope, so its ringing fades with the note.
    void Oscillate(float* __restrict o, int count) {
        if (!table_) {
            for (int j = 0; j < count; ++j) o[j] = noise_->Next();
        } else if (fm_) {
            for (int j = 0; j < count; ++j) {
                float m = Lookup(sine_, modPhase_ + j * modInc_) * fmIndex_;
                // The offset may be negative or more than a cycle. Going through int64_t keeps the
                // conversion defined, and the cut to 32 bits drops whole cycles: -2^30 becomes 3 *
                // 2^30, a quarter cycle back.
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
        // The stage is chosen once per call from pos_, so Render must advance pos_ afterwards.
        // level_ leaves tremolo out, as the release multiplies it by the current tremolo again.
        if (pos_ < attackN_) {
            const float k = attackScale_ * trem_;
            for (int j = 0; j < count; ++j) o[j] *= static_cast<float>(pos_ + j) * k;
            level_ = static_cast<float>(pos_ + count) * attackScale_;
        } else if (pos_ < gateN_) {
            // fall_ runs from 1 towards 0 and scales the part above the sustain level: sustain 0.6
            // and fall_ 0.5 give 0.8. The index j + 1 stays inside decayPow_ because a chunk has
            // at most kSub frames.
            const float sus = n_.sustain * trem_, k = (1 - n_.sustain) * fall_ * trem_;
            for (int j = 0; j < count; ++j) o[j] *= sus + k * decayPow_[j + 1];
            fall_ *= decayPow_[count];
            level_ = n_.sustain + (1 - n_.sustain) * fall_;
        } else {
            // level_ is where the gate left the envelope; fall linearly from there.
            const float k = level_ * releaseScale_ * trem_;
            // With a release of 100 frames the factor goes from 100/100 in the first frame to
            // 1/100 in the last.
            for (int j = 0; j < count; ++j) o[j] *= static_cast<float>(total_ - pos_ - j) * k;
        }
    }

    // Moves pitch, modulation and filter on by one step of kSub frames.
    void Modulate() {
        double step = pitch_;
        if (vibInc_) {
            // Vibrato grows to full depth over the first quarter of a second. It bends step and
            // not pitch_, so it does not build up in the glide.
            float ease = std::min(1.0f, static_cast<float>(pos_) / (0.25f * kRate));
            step *= 1 + vibDepth_ * ease * Lookup(sine_, vibPhase_);
            vibPhase_ += vibInc_;
        }
        inc_ = static_cast<uint32_t>(step);
        modInc_ = static_cast<uint32_t>(step * n_.fmRatio);
        if (tremInc_) {
            // Swings between 1 - tremolo and 1, so it can only lower the volume: a tremolo of 0.4
            // starts at 0.8 and moves between 0.6 and 1.
            trem_ = 1 - n_.tremolo * 0.5f * (1 + Lookup(sine_, tremPhase_));
            tremPhase_ += tremInc_;
        }
        // Step 0 must set the coefficients even for a fixed cutoff; later steps recompute them
        // just for a sweep. The sweep is geometric over the whole note: from 400 to 1600 it passes
        // 800 halfway.
        if (filtered_ && (pos_ == 0 || cutEnd_ != n_.cutoff)) {
            float t = static_cast<float>(pos_) / total_;
            svf_.Set(n_.cutoff * std::pow(cutEnd_ / n_.cutoff, t), n_.q);
        }
        if (fm_ && pos_ > 0) {
            fmIndex_ *= fmKeep_;
            // Past a few thousandths of a radian the modulator is inaudible; drop it.
            if (fmIndex_ < kFmFloor) fm_ = false;
        }
        // Comes last, so the first kSub frames sound at the starting pitch.
        if (pos_ < glideN_) pitch_ *= incStep_;
    }

    SoundNote n_;
    NoiseSource* noise_;
    const float* table_;
    const float* sine_;
    // All in frames. begin_ counts from the start of the score, the others from the start of the
    // note.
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

// Raised-cosine gain from 0 to 1 over n frames.
float Ease(int i, int n) { return 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * i / n); }

// Rounds to nearest, halves away from zero, and clips what is out of range. The scale is the same
// on both sides, so the lowest result is -32767.
int16_t ToSample(float x) {
    float v = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(v >= 0 ? v + 0.5f : v - 0.5f);
}

}  // namespace

// Everything that changes while rendering, so that a fresh State is a full rewind. order points
// into the notes of the score, which the renderer keeps alive. The voices point to noise, so a
// State must not move while it has any.
struct ScoreRenderer::State {
    std::vector<const SoundNote*> order;  // by start time
    size_t next = 0;
    std::vector<Voice> active;
    NoiseSource noise;
    int pos = 0;  // frames rendered into blocks so far
    // Ping-pong delay with a darker feedback path.
    std::vector<float> ringL, ringR;
    int ringPos = 0;
    float lpL = 0, lpR = 0;
    int fadeIn = 0, fadeOut = 0;
    std::array<float, kBlock> mono{}, l{}, r{}, sl{}, sr{};
    // The finished block, left and right interleaved; the frames from outRead to outFrames are
    // still to be handed out.
    std::array<int16_t, kBlock * 2> out{};
    int outFrames = 0, outRead = 0;
};

ScoreRenderer::ScoreRenderer(std::shared_ptr<const eng::SoundScore> score)
    : score_(std::move(score)), total_(FramesOf(*score_)) {
    // Uses total_ for the fades, so the length has to be known by now.
    Rewind();
}

ScoreRenderer::~ScoreRenderer() = default;

void ScoreRenderer::Rewind() {
    state_ = std::make_unique<State>();
    State& st = *state_;
    for (const SoundNote& n : score_->notes) st.order.push_back(&n);
    // Stable, so notes with the same start keep the score's order, and with it their turn at the
    // shared noise source.
    std::stable_sort(st.order.begin(), st.order.end(),
                     [](const SoundNote* a, const SoundNote* b) { return a->start < b->start; });
    const int d = FramesOfSeconds(score_->delayTime);
    // Without a delay the rings stay empty, which is how RenderBlock knows to skip it.
    if (d > 0 && score_->delayMix > 0) {
        st.ringL.assign(d, 0);
        st.ringR.assign(d, 0);
    }
    // Edges fade so a clip never starts or stops with a click, looped or not.
    st.fadeIn = std::min(total_ / 4, FramesOfSeconds(0.003));
    // A quarter of the clip at most, so the two fades cannot overlap: a clip of 100 frames gets 25
    // for each.
    st.fadeOut = std::min(total_ / 4, FramesOfSeconds(0.02));
}

bool ScoreRenderer::Done() const { return state_->pos >= total_ && state_->outRead >= state_->outFrames; }

size_t ScoreRenderer::BytesHeld() const {
    const State& st = *state_;
    return sizeof(State) + st.order.capacity() * sizeof(void*) + st.active.capacity() * sizeof(Voice) +
           (st.ringL.capacity() + st.ringR.capacity()) * sizeof(float);
}

int ScoreRenderer::Render(int16_t* out, int frames) {
    State& st = *state_;
    int done = 0;
    while (done < frames) {
        // RenderBlock overwrites out, so it may run only when the last block is used up. Block
        // borders thus depend on the score position and not on the sizes asked for, which keeps
        // slices equal to a whole rendering.
        if (st.outRead == st.outFrames) {
            if (st.pos >= total_) break;
            RenderBlock();
        }
        const int n = std::min(frames - done, st.outFrames - st.outRead);
        std::copy_n(st.out.data() + 2 * st.outRead, 2 * n, out + 2 * done);
        st.outRead += n;
        done += n;
    }
    // Fewer than asked means that the score has ended; MelodyStream::Fill relies on this.
    return done;
}

void ScoreRenderer::RenderBlock() {
    State& st = *state_;
    const eng::SoundScore& s = *score_;
    const int len = std::min(kBlock, total_ - st.pos);
    st.l.fill(0);
    st.r.fill(0);
    st.sl.fill(0);
    st.sr.fill(0);
    // Rounds the start just as Voice does, so a new voice begins inside this block and offset
    // stays below len.
    while (st.next < st.order.size() && FramesOfSeconds(st.order[st.next]->start) < st.pos + len)
        st.active.emplace_back(*st.order[st.next++], st.noise);
    float* __restrict mono = st.mono.data();
    for (size_t v = 0; v < st.active.size();) {
        Voice& voice = st.active[v];
        // Non-zero only in the block where the note starts: at pos 512 a note that begins at frame
        // 600 gets offset 88 and 424 frames.
        const int offset = std::max(0, voice.Begin() - st.pos);
        const int want = len - offset;
        const int got = voice.Render(mono + offset, want);
        // mono is shared by all voices and still holds the previous one. Clearing both sides of
        // the new samples lets the mixing loops run over the full kBlock.
        std::fill(mono, mono + offset, 0.0f);
        std::fill(mono + offset + got, mono + kBlock, 0.0f);
        const float gl = voice.GainL(), gr = voice.GainR(), send = voice.Send();
        for (int i = 0; i < kBlock; ++i) {
            st.l[i] += mono[i] * gl;
            st.r[i] += mono[i] * gr;
        }
        if (send > 0) {
            for (int i = 0; i < kBlock; ++i) {
                st.sl[i] += mono[i] * gl * send;
                st.sr[i] += mono[i] * gr * send;
            }
        }
        if (got < want) {
            // The last voice takes the place of the ended one, so v stays put and that voice is
            // rendered next. A note that ends exactly with the block is removed in the following
            // one, when it yields 0 frames.
            st.active[v] = st.active.back();
            st.active.pop_back();
        } else {
            ++v;
        }
    }
    if (!st.ringL.empty()) {
        const int d = static_cast<int>(st.ringL.size());
        for (int i = 0; i < len; ++i) {
            // Each slot is read before it is overwritten, so the ring's length is the delay. Every
            // side is fed by the filtered output of the other: a sound sent left returns on the
            // left after d frames and on the right after 2d.
            const float dl = st.ringL[st.ringPos], dr = st.ringR[st.ringPos];
            st.l[i] += s.delayMix * dl;
            st.r[i] += s.delayMix * dr;
            st.lpL += 0.45f * (dr - st.lpL);
            st.lpR += 0.45f * (dl - st.lpR);
            st.ringL[st.ringPos] = st.sl[i] + s.delayFeedback * st.lpL;
            st.ringR[st.ringPos] = st.sr[i] + s.delayFeedback * st.lpR;
            if (++st.ringPos == d) st.ringPos = 0;
        }
    }
    for (int i = 0; i < len; ++i) {
        const int frame = st.pos + i;
        float g = s.gain;
        // A fade of 0 frames never meets its condition, so Ease does not divide by zero. With
        // fades, the first and the last frame are silent.
        if (frame < st.fadeIn) g *= Ease(frame, st.fadeIn);
        if (frame >= total_ - st.fadeOut) g *= Ease(total_ - 1 - frame, st.fadeOut);
        st.out[2 * i] = ToSample(st.l[i] * g);
        st.out[2 * i + 1] = ToSample(st.r[i] * g);
    }
    st.pos += len;
    st.outFrames = len;
    st.outRead = 0;
}

int FramesOf(const eng::SoundScore& score) { return FramesOfSeconds(score.Length()); }

Pcm Synthesize(const eng::SoundScore& score) {
    ScoreRenderer r(std::make_shared<const eng::SoundScore>(score));
    Pcm pcm;
    pcm.samples.resize(static_cast<size_t>(r.TotalFrames()) * 2);
    r.Render(pcm.samples.data(), r.TotalFrames());
    return pcm;
}

// ---------------------------------------------------------------- streaming

namespace {
constexpr uint64_t kRingFrames = 16384;  // about 0.37 s
}

// read_ and written_ count frames from the start of the stream and are not wrapped; their
// difference is the fill, and modulo capacity_ gives the place in the ring. Fill alone stores
// written_ and Read alone stores read_, so one thread for each needs no lock.
MelodyStream::MelodyStream(std::shared_ptr<const eng::SoundScore> score, bool loop)
    : renderer_(std::move(score)), loop_(loop), ring_(kRingFrames * 2), capacity_(kRingFrames) {}

void MelodyStream::Fill(int ahead, int most) {
    // Pairs with the release in Read: frames counted as read have been copied out, and their place
    // may be written again.
    const uint64_t read = read_.load(std::memory_order_acquire);
    uint64_t written = written_.load(std::memory_order_relaxed);
    const uint64_t target = std::min<uint64_t>(capacity_, static_cast<uint64_t>(std::max(0, ahead)));
    int budget = most;
    while (budget > 0 && written - read < target && !ended_.load(std::memory_order_relaxed)) {
        const uint64_t at = written % capacity_;
        // Limited by the fill wanted, the end of the ring and the budget. At place 16000 of 16384
        // one pass takes at most 384 frames, and the next goes on at the start of the ring.
        const int room = static_cast<int>(
            std::min<uint64_t>({target - (written - read), capacity_ - at, static_cast<uint64_t>(budget)}));
        const int got = renderer_.Render(ring_.data() + 2 * at, room);
        written += got;
        budget -= got;
        // Stored after the samples are in the ring, so Read never sees a count ahead of its data.
        // It also comes before ended_, which Finished depends on.
        written_.store(written, std::memory_order_release);
        if (got < room) {
            if (loop_)
                renderer_.Rewind();
            else
                ended_.store(true, std::memory_order_release);
        }
    }
}

void MelodyStream::Read(int16_t* out, int frames) {
    const uint64_t written = written_.load(std::memory_order_acquire);
    uint64_t read = read_.load(std::memory_order_relaxed);
    // Takes what is there and does not wait; the rest of out becomes silence below. The copy needs
    // two runs when it crosses the end of the ring.
    const int n = static_cast<int>(std::min<uint64_t>(written - read, static_cast<uint64_t>(frames)));
    for (int i = 0; i < n;) {
        const uint64_t at = (read + i) % capacity_;
        const int run = static_cast<int>(std::min<uint64_t>(capacity_ - at, static_cast<uint64_t>(n - i)));
        std::copy_n(ring_.data() + 2 * at, 2 * run, out + 2 * i);
        i += run;
    }
    std::fill(out + 2 * n, out + 2 * frames, int16_t{0});
    read_.store(read + n, std::memory_order_release);
}

bool MelodyStream::Finished() const {
    // ended_ is read first: once it is seen true, the final written_ is visible too. A looping
    // stream never sets it, so it never finishes.
    return ended_.load(std::memory_order_acquire) &&
           read_.load(std::memory_order_acquire) == written_.load(std::memory_order_acquire);
}

int MelodyStream::Buffered() const {
    return static_cast<int>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

size_t MelodyStream::BytesHeld() const {
    // Looks into the renderer without a lock, so it must not run at the same time as Fill.
    return sizeof(*this) + ring_.capacity() * sizeof(int16_t) + renderer_.BytesHeld();
}

// ---------------------------------------------------------------- the clips by name

ClipLibrary::ClipLibrary(const eng::SoundBook& book) {
    for (const eng::SoundClip& clip : book) {
        // The first clip of a name wins, and a clip without a score function is left out.
        if (!clip.score || clips_.count(clip.name)) continue;
        Entry e;
        e.melody = clip.melody;
        e.score = std::make_shared<const eng::SoundScore>(clip.score());
        // Taken from the rounded frame count, so Duration matches what is rendered. Scores without
        // a single frame are dropped next, and their names are not listed.
        e.seconds = static_cast<float>(FramesOf(*e.score)) / kRate;
        if (e.seconds <= 0) continue;
        clips_.emplace(clip.name, std::move(e));
        (clip.melody ? melodies_ : effects_).push_back(clip.name);
    }
}

const ClipLibrary::Entry* ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : &it->second;
}

bool ClipLibrary::IsMelody(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->melody;
}

float ClipLibrary::Duration(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->seconds : 0.f;
}

std::shared_ptr<const eng::SoundScore> ClipLibrary::Score(std::string_view name) const {
    const Entry* e = Find(name);
    // The caller shares ownership, so the score can outlive the library; an unknown name gives
    // null.
    return e ? e->score : nullptr;
}

Pcm ClipLibrary::Synthesize(std::string_view name) const {
    const Entry* e = Find(name);
    // The qualifier is needed, as the member's own name hides the free function.
    return e ? platform::Synthesize(*e->score) : Pcm{};
}

size_t ClipLibrary::BytesHeld() const {
    size_t bytes = sizeof(*this);
    for (const auto& [name, e] : clips_)
        bytes += sizeof(e) + name.capacity() + sizeof(eng::SoundScore) + e.score->notes.capacity() * sizeof(SoundNote);
    return bytes;
}

}  // namespace platform
