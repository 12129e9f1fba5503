// The sound effects, one table each: the level, then one line per note. Times are seconds
// from the start of the effect, frequencies Hz.
#include "audio/clip_book.h"
#include "audio/note_kit.h"

namespace audio {

// The list is built on the first call and lives until the program ends, which lets the book in
// clip_book.cpp keep references into it. Table order becomes book order. Rows with the same start
// sound together, and rows need not be sorted by time: addSugar opens at 0.3183 s and later goes
// back to 0. Some tables hold ratios to keep when retuning: each pouring glug glides to 1.7 times
// its start (240 to 408), each addWater bubble to 2.2 times, and the blender's second rotor stays
// 1.6% sharp at both ends (92 to 93.472, 127.88 to 129.93).
const std::vector<EffectTable>& EffectTables() {
    // clang-format off
    static const std::vector<EffectTable> tables = {
        // A light tap: a short high tone over a soft wooden body.
        {"button", 1.0905f, {
         Hit(Wave::Sine, 0, 1480, 0.8f, 0.02f),
         Hit(Wave::Triangle, 0, 620, 0.5f, 0.03f).Glide(480),
        }},
        // A quick upward slide.
        {"interact", 0.78917f, {
         Held(Wave::Warm, 0, 0.13, 520, 0.7f).Env(0.004f, 0.08f, 0.35f, 0.07f).Glide(1040, 0.1f),
         Hit(Wave::Sine, 0.05, 1560, 0.2f, 0.04f).Glide(2080),
        }},
        // "Pip-pip": an alert repeated on one pitch.
        {"notification", 1.7457f, {
         Hit(Wave::Pulse, 0, 1319, 0.6f, 0.05f).Filter(Filter::LowPass, 3500, 0.7f),
         Hit(Wave::Pulse, 0.14, 1319, 0.6f, 0.05f).Filter(Filter::LowPass, 3500, 0.7f),
        }},
        // A fruit plops into the jug.
        {"addFruit", 0.96649f, {
         NoiseHit(0, Filter::LowPass, 900, 0.7f, 0.5f, 0.025f),
         Hit(Wave::Sine, 0, 520, 0.9f, 0.07f).Glide(170, 0.09f),
        }},
        // Cubes knocking on glass: high inharmonic clinks with a tiny tick each.
        {"addIce", 1.2308f, {
         Hit(Wave::Sine, 0, 3152.9f, 0.5f, 0.09f).Fm(2.32f, 0.17383f, 0.03f).Pan(-0.3f),
         NoiseHit(0, Filter::HighPass, 6000, 0.7f, 0.3f, 0.004f).Pan(-0.3f),
         Hit(Wave::Sine, 0.0828, 2584.5f, 0.5f, 0.09f).Fm(2.32f, 0.2587f, 0.03f).Pan(0.25f),
         NoiseHit(0.0828, Filter::HighPass, 6000, 0.7f, 0.3f, 0.004f).Pan(0.25f),
         Hit(Wave::Sine, 0.20757, 3411.3f, 0.5f, 0.09f).Fm(2.32f, 0.14849f, 0.03f),
         NoiseHit(0.20757, Filter::HighPass, 6000, 0.7f, 0.3f, 0.004f),
        }},
        // A sprinkle: grains ticking over a soft hiss, thinning out.
        {"addSugar", 2.4246f, {
         NoiseHeld(0, 0.34, Filter::BandPass, 7500, 5000, 1.5f, 0.35f).Env(0.01f, 0.2f, 1, 0.08f),
         NoiseHit(0.3183, Filter::BandPass, 8592.9f, 4, 0.1737f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(-0.45666f),
         Hit(Wave::Sine, 0.3183, 5244.5f, 0.052099f, 0.006f).Pan(-0.45666f),
         NoiseHit(0.2586, Filter::BandPass, 8541.3f, 4, 0.1944f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.33735f),
         NoiseHit(0.3242, Filter::BandPass, 9698.3f, 4, 0.1854f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(-0.11029f),
         NoiseHit(0.2336, Filter::BandPass, 7401.4f, 4, 0.2826f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(-0.28654f),
         Hit(Wave::Sine, 0.2336, 5224.1f, 0.084774f, 0.006f).Pan(-0.28654f),
         NoiseHit(0.0421, Filter::BandPass, 8427.7f, 4, 0.2367f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.37134f),
         NoiseHit(0.1127, Filter::BandPass, 7568.6f, 4, 0.2089f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.52843f),
         NoiseHit(0.0426, Filter::BandPass, 8423.1f, 4, 0.2711f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.014129f),
         Hit(Wave::Sine, 0.0426, 6402, 0.081324f, 0.006f).Pan(0.014129f),
         NoiseHit(0.0422, Filter::BandPass, 8095.4f, 4, 0.3897f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(-0.56775f),
         NoiseHit(0.0678, Filter::BandPass, 9328.4f, 4, 0.278f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.58334f),
         NoiseHit(0.3699, Filter::BandPass, 8934.4f, 4, 0.1447f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.1676f),
         Hit(Wave::Sine, 0.3699, 5363.9f, 0.043412f, 0.006f).Pan(0.1676f),
         NoiseHit(0.1703, Filter::BandPass, 7181.4f, 4, 0.2914f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.51431f),
         NoiseHit(0.365, Filter::BandPass, 7811.5f, 4, 0.1727f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(-0.48768f),
         NoiseHit(0.1971, Filter::BandPass, 8390.9f, 4, 0.2185f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(-0.028822f),
         Hit(Wave::Sine, 0.1971, 5388, 0.065547f, 0.006f).Pan(-0.028822f),
         NoiseHit(0.128, Filter::BandPass, 9173.9f, 4, 0.3219f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.0898f),
         NoiseHit(0, Filter::BandPass, 8736.5f, 4, 0.2953f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(0.47847f),
         NoiseHit(0.0871, Filter::BandPass, 7306.7f, 4, 0.3072f, 0.01f).Gate(0.03).Env(0.001f, 0.01f, 0, 0.01f).Pan(-0.10579f),
         Hit(Wave::Sine, 0.0871, 6299.5f, 0.092161f, 0.006f).Pan(-0.10579f),
        }},
        // A splash with bubbles rising through it.
        {"addWater", 1.5033f, {
         NoiseHeld(0, 0.28, Filter::LowPass, 8000, 500, 0.8f, 0.8f).Env(0.004f, 0.12f, 0.15f, 0.25f),
         Hit(Wave::Sine, 0.06, 408.47f, 0.35f, 0.03f).Glide(898.63f, 0.035f).Pan(0.29907f),
         Hit(Wave::Sine, 0.14, 389.49f, 0.35f, 0.03f).Glide(856.88f, 0.035f).Pan(-0.1179f),
         Hit(Wave::Sine, 0.22, 325.95f, 0.35f, 0.03f).Glide(717.09f, 0.035f).Pan(-0.021526f),
         Hit(Wave::Sine, 0.31, 438.46f, 0.35f, 0.03f).Glide(964.61f, 0.035f).Pan(0.17491f),
        }},
        // A motor spinning up and whirring, two slightly detuned rotors and churning contents.
        {"blender", 0.67804f, {
         Held(Wave::Saw, 0, 1.72, 92, 0.5f).Env(0.12f, 0.2f, 1, 0.28f).Glide(127.88f, 0.45f).Tremolo(0.3f, 28).Filter(Filter::LowPass, 700, 1.2f, 1300).Pan(-0.15f),
         Held(Wave::Saw, 0, 1.72, 93.472f, 0.4f).Env(0.12f, 0.2f, 1, 0.28f).Glide(129.93f, 0.45f).Tremolo(0.3f, 31).Filter(Filter::LowPass, 700, 1.2f, 1300).Pan(0.15f),
         NoiseHeld(0, 1.6, Filter::BandPass, 2200, 0, 0.9f, 0.35f).Env(0.2f, 0.2f, 1, 0.3f).Tremolo(0.5f, 7),
        }},
        // A bright bell.
        {"readyCup", 1.376f, {
         Hit(Wave::Sine, 0, 1568, 0.6f, 0.22f).Fm(3.5f, 1.0542f, 0.11f),
         Hit(Wave::Sine, 0, 3136, 0.25f, 0.08f),
        }},
        // The stream rises in pitch as the cup fills; glugs ride on top.
        {"pouring", 2.0373f, {
         NoiseHeld(0, 1.3, Filter::BandPass, 380, 1300, 2.2f, 0.8f).Env(0.015f, 0.2f, 1, 0.28f).Tremolo(0.45f, 8.5f),
         Hit(Wave::Sine, 0.0355, 240, 0.45f, 0.03f).Glide(408, 0.04f).Pan(0.14487f),
         Hit(Wave::Sine, 0.239, 275, 0.45f, 0.03f).Glide(467.5f, 0.04f).Pan(0.048075f),
         Hit(Wave::Sine, 0.3705, 310, 0.45f, 0.03f).Glide(527, 0.04f).Pan(0.056365f),
         Hit(Wave::Sine, 0.5798, 345, 0.45f, 0.03f).Glide(586.5f, 0.04f).Pan(0.24765f),
         Hit(Wave::Sine, 0.7221, 380, 0.45f, 0.03f).Glide(646, 0.04f).Pan(-0.23775f),
         Hit(Wave::Sine, 0.9101, 415, 0.45f, 0.03f).Glide(705.5f, 0.04f).Pan(0.15193f),
         Hit(Wave::Sine, 1.0858, 450, 0.45f, 0.03f).Glide(765, 0.04f).Pan(-0.24104f),
         Hit(Wave::Sine, 1.2519, 485, 0.45f, 0.03f).Glide(824.5f, 0.04f).Pan(0.035668f),
        }},
        // Up a fourth, the second note with a sixth below it: "ta-da".
        {"deliveredCup", 0.9787f, {
         Hit(Wave::Sine, 0, 784, 0.6f, 0.15f).Fm(4, 1.1f, 0.03f),
         Hit(Wave::Sine, 0.12, 1047, 0.7f, 0.22f).Fm(4, 1.1f, 0.03f),
         Hit(Wave::Sine, 0.12, 659, 0.35f, 0.22f).Fm(4, 1.1f, 0.03f),
        }},
        // The coin: a short B then a ringing E, with a metallic shimmer.
        {"collectMoney", 1.5766f, {
         Hit(Wave::Pulse, 0, 988, 0.5f, 0.03f).Gate(0.065).Env(0.002f, 0.03f, 0, 0.01f).Filter(Filter::LowPass, 5000, 0.7f),
         Hit(Wave::Pulse, 0.075, 1319, 0.5f, 0.15f).Filter(Filter::LowPass, 5000, 0.7f),
         Hit(Wave::Sine, 0.075, 2637, 0.25f, 0.15f).Fm(3.5f, 0.31062f, 0.075f),
         NoiseHit(0, Filter::HighPass, 5000, 0.7f, 0.2f, 0.01f),
        }},
        // The shop door's two-tone bell.
        {"clientArrive", 0.98125f, {
         Hit(Wave::Sine, 0, 659, 0.6f, 0.35f).Fm(2, 0.9f, 0.15f).Pan(-0.2f),
         Hit(Wave::Sine, 0, 1818.8f, 0.12f, 0.08f).Pan(-0.2f),
         Hit(Wave::Sine, 0.42, 523, 0.6f, 0.35f).Fm(2, 0.9f, 0.15f).Pan(0.2f),
         Hit(Wave::Sine, 0.42, 1443.5f, 0.12f, 0.08f).Pan(0.2f),
        }},
        // A speech bubble pops up.
        {"bubble", 1.2913f, {
         Hit(Wave::Sine, 0, 340, 0.7f, 0.035f).Glide(1050, 0.035f),
        }},
        // A whoosh out of the door with a falling sigh.
        {"clientWent", 1.4476f, {
         NoiseHeld(0, 0.5, Filter::BandPass, 2800, 260, 1.3f, 0.9f).Env(0.18f, 0.4f, 0.6f, 0.3f),
         Held(Wave::Sine, 0, 0.45, 640, 0.25f).Env(0.05f, 0.2f, 0.7f, 0.3f).Glide(160, 0.75f),
        }},
        // Three falling blips, the last one sagging.
        {"loseMoney", 1.2287f, {
         Hit(Wave::Pulse, 0, 392, 0.5f, 0.08f).Gate(0.14).Filter(Filter::LowPass, 2200, 0.7f),
         Hit(Wave::Pulse, 0.17, 311, 0.5f, 0.08f).Gate(0.14).Filter(Filter::LowPass, 2200, 0.7f),
         Held(Wave::Pulse, 0.34, 0.3, 262, 0.5f).Env(0.005f, 0.25f, 0.4f, 0.12f).Glide(220).Vibrato(0.3f, 6).Filter(Filter::LowPass, 2200, 0.7f),
        }},
        // A low, rough "no".
        {"buzz", 0.56349f, {
         Held(Wave::Saw, 0, 0.24, 110, 0.5f).Env(0.006f, 0.2f, 1, 0.04f).Filter(Filter::LowPass, 1600, 0.7f),
         Held(Wave::Saw, 0, 0.24, 117, 0.5f).Env(0.006f, 0.2f, 1, 0.04f).Filter(Filter::LowPass, 1600, 0.7f),
        }},
        // Cash register: the drawer's clunk, then the bell chord and a scatter of coins.
        {"buy", 1.1651f, {
         NoiseHit(0, Filter::BandPass, 1200, 1, 0.6f, 0.015f),
         Hit(Wave::Triangle, 0, 170, 0.5f, 0.04f).Glide(110),
         Hit(Wave::Sine, 0.06, 1047, 0.3f, 0.3f).Fm(3.5f, 1.5f, 0.15f).Pan(-0.3f),
         Hit(Wave::Sine, 0.06, 1319, 0.3f, 0.3f).Fm(3.5f, 1.2415f, 0.15f),
         Hit(Wave::Sine, 0.06, 1568, 0.3f, 0.3f).Fm(3.5f, 0.87854f, 0.15f).Pan(0.3f),
         NoiseHit(0.06, Filter::HighPass, 7000, 0.7f, 0.25f, 0.05f),
         Hit(Wave::Sine, 0.2, 2637, 0.2f, 0.05f).Pan(0.3f),
         Hit(Wave::Sine, 0.28, 3136, 0.2f, 0.05f),
         Hit(Wave::Sine, 0.35, 3520, 0.2f, 0.05f).Pan(-0.3f),
        }},
        // A magic swirl upwards with sparkles.
        {"levelSymbol", 0.70556f, {
         Held(Wave::Sine, 0, 0.4, 620, 0.6f).Env(0.03f, 0.3f, 0.5f, 0.15f).Glide(2480, 0.45f).Vibrato(1, 11),
         Hit(Wave::Sine, 0.2953, 4051.4f, 0.2f, 0.02f).Pan(-0.093737f),
         Hit(Wave::Sine, 0.3054, 6316.8f, 0.2f, 0.02f).Pan(0.31324f),
         Hit(Wave::Sine, 0.052, 5852.5f, 0.2f, 0.02f).Pan(-0.19099f),
         Hit(Wave::Sine, 0.2736, 5532.1f, 0.2f, 0.02f).Pan(0.17654f),
         Hit(Wave::Sine, 0.3596, 5354.6f, 0.2f, 0.02f).Pan(-0.33461f),
        }},
        // Fanfare: C-E-G arpeggio into a held top C over the chord.
        {"levelUp", 0.75519f, {
         Held(Wave::Saw, 0, 0.1, 523, 0.45f).Env(0.02f, 0.3f, 0.7f, 0.1f).Filter(Filter::LowPass, 2400, 0.7f, 1600),
         Held(Wave::Saw, 0.11, 0.1, 659, 0.45f).Env(0.02f, 0.3f, 0.7f, 0.1f).Filter(Filter::LowPass, 2400, 0.7f, 1600),
         Held(Wave::Saw, 0.22, 0.1, 784, 0.45f).Env(0.02f, 0.3f, 0.7f, 0.1f).Filter(Filter::LowPass, 2400, 0.7f, 1600),
         Held(Wave::Saw, 0.33, 0.7, 1047, 0.5f).Env(0.02f, 0.3f, 0.7f, 0.1f).Vibrato(0.15f, 5.5f).Filter(Filter::LowPass, 2400, 0.7f, 1600),
         Held(Wave::Warm, 0.33, 0.7, 262, 0.25f).Env(0.03f, 0.4f, 0.8f, 0.3f).Pan(-0.35f),
         Held(Wave::Warm, 0.33, 0.7, 330, 0.25f).Env(0.03f, 0.4f, 0.8f, 0.3f),
         Held(Wave::Warm, 0.33, 0.7, 392, 0.25f).Env(0.03f, 0.4f, 0.8f, 0.3f).Pan(0.35f),
         Hit(Wave::Sine, 0.33, 2093, 0.2f, 0.2f).Fm(3.5f, 0.49308f, 0.1f),
        }},
        // A bigger celebration: a run up two octaves, a bright chord, glitter.
        {"prizeBuyStore", 0.64888f, {
         Hit(Wave::Sine, 0, 392, 0.5f, 0.2f).Fm(4, 1.1f, 0.03f).Pan(-0.5f),
         Hit(Wave::Sine, 0.07, 523, 0.5f, 0.2f).Fm(4, 1.1f, 0.03f).Pan(-0.3f),
         Hit(Wave::Sine, 0.14, 659, 0.5f, 0.2f).Fm(4, 1.1f, 0.03f).Pan(-0.1f),
         Hit(Wave::Sine, 0.21, 784, 0.5f, 0.2f).Fm(4, 1.1f, 0.03f).Pan(0.1f),
         Hit(Wave::Sine, 0.28, 1047, 0.5f, 0.2f).Fm(4, 1.1f, 0.03f).Pan(0.3f),
         Hit(Wave::Sine, 0.35, 1319, 0.5f, 0.2f).Fm(4, 0.91047f, 0.03f).Pan(0.5f),
         Held(Wave::Warm, 0.35, 1.2, 262, 0.2f).Env(0.05f, 0.2f, 1, 0.5f).Pan(-0.45f),
         Held(Wave::Warm, 0.35, 1.2, 330, 0.2f).Env(0.05f, 0.2f, 1, 0.5f).Pan(-0.15f),
         Held(Wave::Warm, 0.35, 1.2, 392, 0.2f).Env(0.05f, 0.2f, 1, 0.5f).Pan(0.15f),
         Held(Wave::Warm, 0.35, 1.2, 587, 0.2f).Env(0.05f, 0.2f, 1, 0.5f).Pan(0.45f),
         Held(Wave::Saw, 0.42, 1, 784, 0.3f).Env(0.02f, 0.3f, 0.7f, 0.1f).Filter(Filter::LowPass, 2400, 0.7f, 1600),
         Held(Wave::Saw, 0.42, 1, 1047, 0.3f).Env(0.02f, 0.3f, 0.7f, 0.1f).Filter(Filter::LowPass, 2400, 0.7f, 1600),
         Hit(Wave::Sine, 1.2472, 6214.1f, 0.15f, 0.025f).Pan(-0.059223f),
         Hit(Wave::Sine, 0.6285, 6088, 0.15f, 0.025f).Pan(-0.14635f),
         Hit(Wave::Sine, 0.7114, 6121.3f, 0.15f, 0.025f).Pan(0.6822f),
         Hit(Wave::Sine, 1.2506, 5890.4f, 0.15f, 0.025f).Pan(-0.4058f),
         Hit(Wave::Sine, 1.2637, 4571.5f, 0.15f, 0.025f).Pan(0.31321f),
         Hit(Wave::Sine, 1.5877, 4240, 0.15f, 0.025f).Pan(-0.12524f),
         Hit(Wave::Sine, 1.4712, 5765.9f, 0.15f, 0.025f).Pan(0.59424f),
         Hit(Wave::Sine, 1.5661, 6386.6f, 0.15f, 0.025f).Pan(0.022022f),
         Hit(Wave::Sine, 1.1781, 3894.5f, 0.15f, 0.025f).Pan(-0.65063f),
         Hit(Wave::Sine, 0.7426, 4078.9f, 0.15f, 0.025f).Pan(0.31715f),
         Hit(Wave::Sine, 0.42, 2093, 0.3f, 0.35f).Fm(3.5f, 0.49308f, 0.175f),
        }},
        // A pop with a small chime.
        {"popSymbol", 1.8121f, {
         NoiseHit(0, Filter::BandPass, 1800, 1, 0.6f, 0.006f),
         Hit(Wave::Sine, 0, 320, 0.6f, 0.025f).Glide(760, 0.025f),
         Hit(Wave::Sine, 0.02, 1865, 0.3f, 0.06f),
        }},
        // Three chimes stepping down G-E-C.
        {"notify", 1.0215f, {
         Hit(Wave::Sine, 0, 1568, 0.5f, 0.14f).Fm(2, 0.40999f, 0.07f).Pan(0.3f),
         Hit(Wave::Sine, 0.1, 1319, 0.5f, 0.14f).Fm(2, 0.57939f, 0.07f),
         Hit(Wave::Sine, 0.2, 1047, 0.5f, 0.14f).Fm(2, 0.7f, 0.07f).Pan(-0.3f),
        }},
        // A cascade of coins that lands on a bright chord.
        {"reward", 1.448f, {
         Hit(Wave::Pulse, 0, 1976, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(0.32765f),
         Hit(Wave::Pulse, 0.09, 2349, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(0.55757f),
         Hit(Wave::Pulse, 0.17, 2637, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(0.42351f),
         Hit(Wave::Pulse, 0.24, 1976, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(-0.20324f),
         Hit(Wave::Pulse, 0.3, 1976, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(0.06462f),
         Hit(Wave::Pulse, 0.36, 2637, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(-0.50147f),
         Hit(Wave::Pulse, 0.41, 3136, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(0.3938f),
         Hit(Wave::Pulse, 0.46, 3136, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(0.41485f),
         Hit(Wave::Pulse, 0.5, 1976, 0.35f, 0.06f).Filter(Filter::LowPass, 5000, 0.7f).Pan(0.21543f),
         Hit(Wave::Sine, 0.55, 1047, 0.25f, 0.25f).Fm(3.5f, 1.4f, 0.125f).Pan(-0.3f),
         Hit(Wave::Sine, 0.55, 1319, 0.25f, 0.25f).Fm(3.5f, 1.1588f, 0.125f),
         Hit(Wave::Sine, 0.55, 1568, 0.25f, 0.25f).Fm(3.5f, 0.81997f, 0.125f).Pan(0.3f),
         NoiseHeld(0.55, 0.25, Filter::HighPass, 6000, 0, 0.7f, 0.05f).Env(0.1f, 0.2f, 1, 0.3f),
        }},
        // A wooden clunk, then a marimba triad up to the octave.
        {"basketUpgrade", 1.1329f, {
         Hit(Wave::Triangle, 0, 190, 0.7f, 0.05f).Glide(120),
         NoiseHit(0, Filter::LowPass, 700, 0.7f, 0.5f, 0.03f),
         Hit(Wave::Sine, 0.1, 523, 0.5f, 0.12f).Fm(4, 1.1f, 0.03f),
         Hit(Wave::Sine, 0.18, 659, 0.5f, 0.12f).Fm(4, 1.1f, 0.03f),
         Hit(Wave::Sine, 0.26, 784, 0.5f, 0.12f).Fm(4, 1.1f, 0.03f),
         Hit(Wave::Sine, 0.34, 1047, 0.6f, 0.3f).Fm(4, 1.1f, 0.03f),
        }},
        // A rising whoosh.
        {"boost", 0.68065f, {
         Held(Wave::Sine, 0, 0.55, 220, 0.6f).Env(0.02f, 0.4f, 0.7f, 0.15f).Glide(1760, 0.55f).Vibrato(0.6f, 9),
         NoiseHeld(0, 0.5, Filter::BandPass, 700, 5200, 1.5f, 0.4f).Env(0.1f, 0.2f, 0.8f, 0.15f),
        }},
        // A sparkling arpeggio up two octaves with twinkles after it.
        {"completed", 0.97327f, {
         Hit(Wave::Sine, 0, 1047, 0.4f, 0.18f).Fm(2, 1.2f, 0.09f).Pan(-0.4f),
         Hit(Wave::Sine, 0.07, 1319, 0.4f, 0.18f).Fm(2, 0.99324f, 0.09f).Pan(-0.2f),
         Hit(Wave::Sine, 0.14, 1568, 0.4f, 0.18f).Fm(2, 0.70283f, 0.09f),
         Hit(Wave::Sine, 0.21, 2093, 0.4f, 0.18f).Fm(2, 0.39446f, 0.09f).Pan(0.2f),
         Hit(Wave::Sine, 0.28, 2637, 0.4f, 0.18f).Fm(2, 0.2485f, 0.09f).Pan(0.4f),
         Hit(Wave::Sine, 0.669, 6072.3f, 0.18f, 0.025f).Pan(-0.18577f),
         Hit(Wave::Sine, 0.4861, 6362.8f, 0.18f, 0.025f).Pan(-0.57738f),
         Hit(Wave::Sine, 0.3581, 5377.6f, 0.18f, 0.025f).Pan(-0.35795f),
         Hit(Wave::Sine, 0.4592, 5678.8f, 0.18f, 0.025f).Pan(-0.35028f),
         Hit(Wave::Sine, 0.3195, 5814.3f, 0.18f, 0.025f).Pan(0.51535f),
         Hit(Wave::Sine, 0.4438, 4296.8f, 0.18f, 0.025f).Pan(-0.28311f),
        }},
        // A falling pop.
        {"pop", 1.1409f, {
         Hit(Wave::Sine, 0, 950, 0.8f, 0.03f).Glide(230, 0.04f),
         NoiseHit(0, Filter::BandPass, 2500, 1, 0.35f, 0.004f),
        }},
        // A soft thump into soil.
        {"seed", 0.94392f, {
         Hit(Wave::Sine, 0, 150, 0.9f, 0.08f).Glide(55, 0.12f),
         NoiseHit(0, Filter::LowPass, 450, 0.7f, 0.6f, 0.05f),
         NoiseHit(0.015, Filter::BandPass, 2200, 1.5f, 0.15f, 0.015f),
        }},
        // A quick climb up the scale to a held top note.
        {"upgrade", 1.3275f, {
         Hit(Wave::Pulse, 0, 523, 0.45f, 0.05f).Gate(0.07).Filter(Filter::LowPass, 3500, 0.7f),
         Hit(Wave::Pulse, 0.055, 587, 0.45f, 0.05f).Gate(0.07).Filter(Filter::LowPass, 3500, 0.7f),
         Hit(Wave::Pulse, 0.11, 659, 0.45f, 0.05f).Gate(0.07).Filter(Filter::LowPass, 3500, 0.7f),
         Hit(Wave::Pulse, 0.165, 784, 0.45f, 0.05f).Gate(0.07).Filter(Filter::LowPass, 3500, 0.7f),
         Hit(Wave::Pulse, 0.22, 880, 0.45f, 0.05f).Gate(0.07).Filter(Filter::LowPass, 3500, 0.7f),
         Held(Wave::Pulse, 0.275, 0.3, 1047, 0.5f).Env(0.005f, 0.25f, 0.3f, 0.15f).Vibrato(0.2f, 5).Filter(Filter::LowPass, 3500, 0.7f),
         Hit(Wave::Sine, 0.33, 2093, 0.2f, 0.15f).Fm(3.5f, 0.49308f, 0.075f),
        }},
        // A buzzer: two pulses of a rough minor second.
        {"warning", 0.51784f, {
         Held(Wave::Square, 0, 0.22, 349, 0.45f).Env(0.006f, 0.2f, 1, 0.04f).Filter(Filter::LowPass, 2400, 0.7f),
         Held(Wave::Square, 0, 0.22, 370, 0.45f).Env(0.006f, 0.2f, 1, 0.04f).Filter(Filter::LowPass, 2400, 0.7f),
         Held(Wave::Square, 0.34, 0.22, 349, 0.45f).Env(0.006f, 0.2f, 1, 0.04f).Filter(Filter::LowPass, 2400, 0.7f),
         Held(Wave::Square, 0.34, 0.22, 370, 0.45f).Env(0.006f, 0.2f, 1, 0.04f).Filter(Filter::LowPass, 2400, 0.7f),
        }},
    };
    // clang-format on
    return tables;
}

// Closing time: a slow line settling on the tonic over IV, V7 and a last ringing I.
eng::SoundScore StoreEndScore() {
    // The melody rows come first, one each 0.75 s from 0 to 5.25 s, then the closing note at 6 s.
    // Three chord blocks follow, at 0, 3 and 6 s. Inside a block, each soft pad tone is paired
    // with a quiet triangle note an octave higher (233.08 with 466.16 Hz), panned to the opposite
    // side. The triangle notes enter 0.375 s apart, or 0.1875 s in the last block, and so spell
    // the chord out. A low note closes each block; the first two last 2.85 s, stopping 0.15 s
    // before the next chord. To move a chord, shift its whole block and the melody above it.
    eng::SoundScore s;
    // Set by hand, not summed from the notes. The last chord starts at 6 s, its gate runs to 7.2 s
    // and its 1.2 s release to 8.4 s, which is also where the closing melody note's 2.4 s gate
    // ends. Nine seconds leaves 0.6 s after that for the note's own release and the echoes, and
    // equals twelve melody steps of 0.75 s. Check this value again when a note is added late or
    // held longer.
    s.length = 9;
    // The level of the tune as a whole. The balance inside it sits in the amplitudes of the rows:
    // 0.4 for the melody, 0.45 for the low notes, 0.1 for the pad and 0.09 for the triangle notes.
    // Changing one of those alters the mix, while changing this moves all of them together.
    s.gain = 0.57451f;
    // Three quarters of the 0.75 s melody step: 0.75 * 0.75 = 0.5625. The first echo of a melody
    // note therefore falls between that note and the next one instead of on top of it: the note at
    // 0 s echoes at 0.5625 s, ahead of the note at 0.75 s. Composer uses the same ratio with its
    // beat, so a change of tempo here needs this value worked out again.
    s.delayTime = 0.5625;
    // The part of each echo that is fed round again. At a quarter, successive repeats shrink as 1,
    // 0.25, 0.0625, so they fade within a few steps. It has to stay below one, or the echoes would
    // not die away. The songs use a slightly longer 0.3.
    s.delayFeedback = 0.25f;
    // The level of the delayed sound, a little under the 0.25 that Composer gives the songs. What
    // goes into the delay is chosen row by row with Send: 0.35 for the melody and 0.4 for the
    // triangle notes. The pad and low rows call no Send, which keeps the sustained chord tones
    // from being given a share of the echo.
    s.delayMix = 0.2f;
    // clang-format off
    s.notes = {
        Hit(Wave::Sine, 0, 587.33f, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 0.75, 523.25f, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 1.5, 466.16f, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 2.25, 587.33f, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 3, 523.25f, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 3.75, 466.16f, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 4.5, 392, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 5.25, 329.63f, 0.4f, 0.6f).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Hit(Wave::Sine, 6, 349.23f, 0.4f, 0.8f).Gate(2.4).Fm(4, 0.9f, 0.25f).Send(0.35f),
        Held(Wave::Warm, 0, 3, 233.08f, 0.1f).Env(0.3f, 1, 0.8f, 0.5f).Pan(-0.4f),
        Hit(Wave::Triangle, 0, 466.16f, 0.09f, 0.4f).Pan(0.4f).Send(0.4f),
        Held(Wave::Warm, 0, 3, 293.66f, 0.1f).Env(0.3f, 1, 0.8f, 0.5f).Pan(-0.13f),
        Hit(Wave::Triangle, 0.375, 587.33f, 0.09f, 0.4f).Pan(0.13f).Send(0.4f),
        Held(Wave::Warm, 0, 3, 174.61f, 0.1f).Env(0.3f, 1, 0.8f, 0.5f).Pan(0.14f),
        Hit(Wave::Triangle, 0.75, 349.23f, 0.09f, 0.4f).Pan(-0.14f).Send(0.4f),
        Held(Wave::Warm, 0, 2.85, 116.54f, 0.45f).Env(0.01f, 0.6f, 0.5f, 0.1f),
        Held(Wave::Warm, 3, 3, 261.63f, 0.1f).Env(0.3f, 1, 0.8f, 0.5f).Pan(-0.4f),
        Hit(Wave::Triangle, 3, 523.25f, 0.09f, 0.4f).Pan(0.4f).Send(0.4f),
        Held(Wave::Warm, 3, 3, 329.63f, 0.1f).Env(0.3f, 1, 0.8f, 0.5f).Pan(-0.13f),
        Hit(Wave::Triangle, 3.375, 659.26f, 0.09f, 0.4f).Pan(0.13f).Send(0.4f),
        Held(Wave::Warm, 3, 3, 196, 0.1f).Env(0.3f, 1, 0.8f, 0.5f).Pan(0.14f),
        Hit(Wave::Triangle, 3.75, 392, 0.09f, 0.4f).Pan(-0.14f).Send(0.4f),
        Held(Wave::Warm, 3, 3, 233.08f, 0.1f).Env(0.3f, 1, 0.8f, 0.5f).Pan(0.41f),
        Hit(Wave::Triangle, 4.125, 466.16f, 0.09f, 0.4f).Pan(-0.41f).Send(0.4f),
        Held(Wave::Warm, 3, 2.85, 130.81f, 0.45f).Env(0.01f, 0.6f, 0.5f, 0.1f),
        Held(Wave::Warm, 6, 1.2, 174.61f, 0.1f).Env(0.3f, 1, 0.8f, 1.2f).Pan(-0.4f),
        Hit(Wave::Triangle, 6, 349.23f, 0.09f, 0.5f).Pan(0.4f).Send(0.4f),
        Held(Wave::Warm, 6, 1.2, 220, 0.1f).Env(0.3f, 1, 0.8f, 1.2f).Pan(-0.13f),
        Hit(Wave::Triangle, 6.1875, 440, 0.09f, 0.5f).Pan(0.13f).Send(0.4f),
        Held(Wave::Warm, 6, 1.2, 261.63f, 0.1f).Env(0.3f, 1, 0.8f, 1.2f).Pan(0.14f),
        Hit(Wave::Triangle, 6.375, 523.25f, 0.09f, 0.5f).Pan(-0.14f).Send(0.4f),
        Held(Wave::Warm, 6, 1.2, 87.307f, 0.45f).Env(0.01f, 0.6f, 0.5f, 1.2f),
    };
    // clang-format on
    return s;
}

}  // namespace audio
