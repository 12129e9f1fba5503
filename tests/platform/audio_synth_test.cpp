/*
 * Tests the rendered sound clips as plain sample data, with nothing played. Clip names and
 * durations come from the one shared library, and samples mostly come through the Rendered()
 * cache, so a clip is synthesised once and reused by later tests. The tests check names first,
 * then length, loudness, edges, stereo and repeatability. The last one turns each effect into a
 * list of numbers with Features(), which relies on Fft(), and requires every two effects to lie
 * far enough apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/clip_book.h"
#include "audio_support.h"
#include "platform/synth.h"

namespace {

using audio_test::Library;

using platform::Pcm;

// The clip names the game's scenes ask for.
const std::vector<std::string> kStoreEffects = {
    "button",   "interact", "notification", "addFruit",     "addIce",       "addSugar", "addWater",   "blender",
    "readyCup", "pouring",  "deliveredCup", "collectMoney", "clientArrive", "bubble",   "clientWent", "loseMoney"};
const std::vector<std::string> kCityEffects = {"button",        "buzz",      "buy",    "levelSymbol", "levelUp",
                                               "prizeBuyStore", "popSymbol", "notify", "reward"};
const std::vector<std::string> kFarmEffects = {"button", "basketUpgrade", "boost",   "completed", "pop",
                                               "reward", "seed",          "upgrade", "warning"};
const std::vector<std::string> kMelodies = {"storeMelody1", "storeMelody2", "storeMelody3", "storeEnd", "farmMelody1",
                                            "farmMelody2",  "farmMelody3",  "cityMusic",    "menuMusic"};

std::vector<std::string> AllClips() {
    std::vector<std::string> all = Library().EffectNames();
    // begin() and end() come from separate calls, so this needs MelodyNames() to return a
    // reference to one lasting list, not a fresh copy.
    all.insert(all.end(), Library().MelodyNames().begin(), Library().MelodyNames().end());
    return all;
}

using audio_test::Rendered;

// Takes the range in single samples, not stereo frames, so 16 frames are 32 samples. The result is
// a share of full scale, where 32768 is 1.0; an empty range gives 0.
float Peak(const Pcm& p, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(p.samples[i])));
    return peak / 32768.0f;
}

TEST(AudioSynthNames, EveryClipTheScenesUseExists) {
    std::set<std::string> effects(Library().EffectNames().begin(), Library().EffectNames().end());
    EXPECT_EQ(effects.size(), Library().EffectNames().size()) << "an effect is listed twice";
    for (const auto* list : {&kStoreEffects, &kCityEffects, &kFarmEffects}) {
        for (const std::string& name : *list) {
            EXPECT_TRUE(effects.count(name)) << name;
            EXPECT_TRUE(Library().Has(name)) << name;
            EXPECT_FALSE(Library().IsMelody(name)) << name;
        }
    }
    // The three lists hold 16 + 9 + 9 = 34 names, but "button" is in all three and "reward" in
    // two, which leaves 31. With the checks above, this also proves that the library has no effect
    // beyond these lists.
    EXPECT_EQ(effects.size(), 31u);
    EXPECT_EQ(Library().MelodyNames(), kMelodies);
    for (const std::string& name : kMelodies) {
        EXPECT_TRUE(Library().Has(name)) << name;
        EXPECT_TRUE(Library().IsMelody(name)) << name;
    }
}

TEST(AudioSynthNames, UnknownNamesGiveNothing) {
    // Near misses show that lookup is exact: case, a trailing space and a melody number past the
    // last one all count.
    for (const char* name : {"", "Button", "button ", "addfruit", "storeMelody4", "nope"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Library().Has(name));
        EXPECT_FALSE(Library().IsMelody(name));
        EXPECT_EQ(Library().Duration(name), 0.0f);
        EXPECT_TRUE(Library().Synthesize(name).samples.empty());
    }
}

TEST(AudioSynthClips, RenderCleanlyAtTheirStatedLength) {
    for (const std::string& name : AllClips()) {
        SCOPED_TRACE(name);
        const Pcm& p = Rendered(name);
        // Must stop the test here, because with no samples n - 32 below would wrap around to a
        // huge index.
        ASSERT_FALSE(p.samples.empty());
        EXPECT_EQ(p.rate, 44100);
        EXPECT_EQ(p.samples.size() % 2, 0u);
        // The allowance is 512 frames, about 11.6 ms at 44100 Hz.
        EXPECT_NEAR(p.Seconds(), Library().Duration(name), 512.0 / p.rate);

        const size_t n = p.samples.size();
        const float peak = Peak(p, 0, n);
        EXPECT_LT(peak, 0.9f) << "too close to clipping";
        EXPECT_GT(peak, 0.3f) << "nearly silent";
        // 16 stereo frames at each edge: no click when it starts, stops or loops.
        EXPECT_LT(Peak(p, 0, 32), 0.02f);
        EXPECT_LT(Peak(p, n - 32, n), 0.02f);
    }
}

TEST(AudioSynthClips, EffectsAreShortAndMelodiesLong) {
    for (const std::string& name : Library().EffectNames()) {
        EXPECT_GE(Library().Duration(name), 0.1f) << name;
        EXPECT_LE(Library().Duration(name), 2.5f) << name;
    }
    for (const std::string& name : kMelodies) {
        const float lo = name == "storeEnd" ? 6 : 35, hi = name == "storeEnd" ? 10 : 70;
        EXPECT_GE(Library().Duration(name), lo) << name;
        EXPECT_LE(Library().Duration(name), hi) << name;
    }
}

TEST(AudioSynthClips, MelodiesAreStereo) {
    for (const std::string& name : kMelodies) {
        const Pcm& p = Rendered(name);
        double diff = 0, sum = 0;
        for (size_t i = 0; i + 1 < p.samples.size(); i += 2) {
            diff += std::abs(p.samples[i] - p.samples[i + 1]);
            sum += std::abs(p.samples[i] + p.samples[i + 1]);
        }
        // Identical channels give a diff of 0 and fail, and so does silence, since the comparison
        // is strict. A steady left 1000 and right 900 just pass: 100 against 0.05 * 1900 = 95.
        EXPECT_GT(diff, 0.05 * sum) << name;
    }
}

TEST(AudioSynthClips, SameNameSameBytes) {
    for (const std::string& name : AllClips()) {
        // Compares a fresh rendering with the cached one, so any state or randomness carried
        // between calls would show up.
        EXPECT_TRUE(Library().Synthesize(name).samples == Rendered(name).samples) << name;
    }
}

// ---- telling effects apart

void Fft(std::vector<std::complex<double>>& a) {
    // Works in place and needs a power-of-two length, since both loops below rely on halving n
    // evenly.
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting as the mirror of i: for n = 8,
    // index 1 swaps with 4 and 3 with 6. The i < j test keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * M_PI / double(len);
        const std::complex<double> w(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                // Both values are taken before either slot is overwritten.
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// What a listener tells effects apart by: length, loudness over time, which octaves carry
// the energy, and whether the pitch centre rises or falls.
std::vector<double> Features(const Pcm& p) {
    constexpr size_t kFrame = 1024, kHop = 256;
    constexpr int kBands = 8, kSegments = 8, kCentroids = 4;
    std::vector<double> mono(p.samples.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = (p.samples[2 * i] + p.samples[2 * i + 1]) / 65536.0;
    // Padding to one full frame keeps the unsigned subtraction below from wrapping and gives a
    // very short clip one frame.
    mono.resize(std::max(mono.size(), kFrame), 0.0);

    std::vector<double> bands(kBands), envelope(kSegments), centroid(kCentroids), centroidWeight(kCentroids);
    // One second at 44100 Hz gives (44100 - 1024) / 256 + 1 = 169 overlapping frames; a tail
    // shorter than one hop is left out.
    const size_t frames = (mono.size() - kFrame) / kHop + 1;
    for (size_t f = 0; f < frames; ++f) {
        std::vector<std::complex<double>> buf(kFrame);
        // The Hann window fades the frame's ends, so cutting the sound there doesn't smear energy
        // across the bins.
        for (size_t i = 0; i < kFrame; ++i) buf[i] = mono[f * kHop + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / kFrame));
        Fft(buf);
        double energy = 0, weighted = 0;
        // Bin 0 is skipped because its frequency is 0 and has no logarithm.
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double hz = k * double(p.rate) / kFrame, e = std::norm(buf[k]);
            // Band 0 lies below 125 Hz, each next band is one octave, and the last takes
            // everything from 8000 Hz up. 1000 Hz gives log2(8) + 1 = band 4.
            const int band = std::clamp(int(std::floor(std::log2(hz / 125.0))) + 1, 0, kBands - 1);
            bands[band] += e;
            energy += e;
            weighted += e * std::log2(hz);
        }
        // The frame's middle as a share of the clip, so clips of different lengths line up: frame
        // 84 of 169 is at 0.5, in envelope segment 4 and centroid part 2.
        const double pos = (f + 0.5) / frames;
        envelope[std::min<size_t>(kSegments - 1, size_t(pos * kSegments))] += energy;
        const size_t c = std::min<size_t>(kCentroids - 1, size_t(pos * kCentroids));
        centroid[c] += weighted;
        centroidWeight[c] += energy;
    }
    std::vector<double> out;
    out.push_back(std::log2(p.Seconds()));
    const double total = std::max(1e-12, [&] {
        double s = 0;
        for (double b : bands) s += b;
        return s;
    }());
    // Shares of the total make overall volume drop out; the floor of 1e-12 prevents dividing by
    // zero on silence.
    for (double b : bands) out.push_back(std::sqrt(b / total));
    const double loudest = std::max(1e-12, *std::max_element(envelope.begin(), envelope.end()));
    for (double e : envelope) out.push_back(std::sqrt(e / loudest));
    for (int c = 0; c < kCentroids; ++c) {
        // The energy-weighted mean of log2(hz), so a pitch step counts the same high or low. A
        // part without energy gives 0.
        const double octave = centroidWeight[c] > 0 ? centroid[c] / centroidWeight[c] : 0;
        out.push_back(octave / 3);  // a third of an octave counts like the other features
    }
    return out;
}

// Distance is Euclidean over 21 features: 1 length, 8 bands, 8 envelope segments and 4 centroids.
// Clips differing only in length would need a ratio above about 1.41, as log2(1.41) is 0.5.
TEST(AudioSynthEffects, EveryPairSoundsDifferent) {
    const auto& names = Library().EffectNames();
    std::vector<std::vector<double>> features;
    for (const std::string& name : names) features.push_back(Features(Rendered(name)));
    double closest = 1e9;
    std::string pair;
    for (size_t a = 0; a < names.size(); ++a) {
        for (size_t b = a + 1; b < names.size(); ++b) {
            double d = 0;
            for (size_t i = 0; i < features[a].size(); ++i)
                d += (features[a][i] - features[b][i]) * (features[a][i] - features[b][i]);
            d = std::sqrt(d);
            if (d < closest) {
                closest = d;
                pair = names[a] + " / " + names[b];
            }
        }
    }
    EXPECT_GT(closest, 0.5) << "closest pair: " << pair;
}

}  // namespace
