// Loudness of the clips, measured the same way for each: the RMS of both channels over
// the sounding part, that is the 10 ms windows within 40 dB of the clip's loudest window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "audio/clip_book.h"
#include "audio_support.h"
#include "platform/synth.h"

namespace {

using platform::Pcm;

constexpr size_t kWindow = 441;      // 10 ms
constexpr double kGateDb = 40;       // below the loudest window: silence or a tail
constexpr double kEffectDb = -16.5;  // where every effect sits, dBFS RMS
constexpr double kEffectSpread = 3;  // how far one may stray from it

using audio_test::Library;

using audio_test::Rendered;

// Mean square of each window, both channels together.
std::vector<double> WindowPowers(const Pcm& p) {
    std::vector<double> out;
    const size_t frames = p.samples.size() / 2;
    for (size_t at = 0; at + kWindow <= frames; at += kWindow) {
        double sum = 0;
        for (size_t i = 2 * at; i < 2 * (at + kWindow); ++i) sum += double(p.samples[i]) * p.samples[i];
        out.push_back(sum / (2.0 * kWindow) / (32768.0 * 32768.0));
    }
    return out;
}

double LoudnessDb(const Pcm& p) {
    const std::vector<double> w = WindowPowers(p);
    if (w.empty()) return -200;
    const double floor = *std::max_element(w.begin(), w.end()) * std::pow(10.0, -kGateDb / 10);
    double sum = 0;
    int n = 0;
    for (double x : w) {
        if (x < floor) continue;
        sum += x;
        ++n;
    }
    return 10 * std::log10(sum / n);
}

Pcm Tone(double amp, double seconds, double silence) {
    Pcm p;
    const int on = static_cast<int>(seconds * p.rate), off = static_cast<int>(silence * p.rate);
    for (int i = 0; i < on + off; ++i) {
        const double v = i < on ? amp * std::sin(2 * M_PI * 440.0 * i / p.rate) : 0;
        p.samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        p.samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
    }
    return p;
}

TEST(AudioLevels, TheMeasureIsRmsOverWhatSounds) {
    // A sine's RMS is 3 dB under its peak; silence after it does not count.
    EXPECT_NEAR(LoudnessDb(Tone(1.0, 0.5, 0)), -3.01, 0.05);
    EXPECT_NEAR(LoudnessDb(Tone(0.5, 0.5, 0)), -9.03, 0.05);
    EXPECT_NEAR(LoudnessDb(Tone(0.5, 0.1, 0.9)), LoudnessDb(Tone(0.5, 0.5, 0)), 0.05);
}

TEST(AudioLevels, EveryEffectWithinThreeDbOfOneLoudness) {
    double lo = 1e9, hi = -1e9;
    for (const std::string& name : Library().EffectNames()) {
        const double db = LoudnessDb(Rendered(name));
        lo = std::min(lo, db);
        hi = std::max(hi, db);
        EXPECT_NEAR(db, kEffectDb, kEffectSpread)
            << name << " measures " << db << " dB; its gain wants a factor of " << std::pow(10, (kEffectDb - db) / 20);
    }
    EXPECT_LE(hi - lo, 2 * kEffectSpread);
}

TEST(AudioLevels, MelodiesSitAFewDbUnderTheEffects) {
    for (const std::string& name : Library().MelodyNames()) {
        const double under = kEffectDb - LoudnessDb(Rendered(name));
        EXPECT_GE(under, 1) << name;
        EXPECT_LE(under, 4) << name;
    }
}

TEST(AudioLevels, EveryEffectSoundsFromItsFirstWindow) {
    // A late start reads as lag after a tap. The first window within 30 dB of the loudest
    // is the first or the second.
    for (const std::string& name : Library().EffectNames()) {
        const std::vector<double> w = WindowPowers(Rendered(name));
        ASSERT_FALSE(w.empty()) << name;
        const double floor = *std::max_element(w.begin(), w.end()) * 1e-3;
        const size_t first = std::find_if(w.begin(), w.end(), [&](double x) { return x >= floor; }) - w.begin();
        EXPECT_LE(first, 1u) << name << " starts " << first * 10 << " ms in";
    }
}

}  // namespace
