// Melodies are written, not stored: each song below is a line of data (key, tempo, chord
// plan of its two sections, form, instruments), and a seeded phrase writer turns it into
// notes. The same song always gives the same notes.
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "audio/clip_book.h"
#include "audio/note_kit.h"

namespace audio {

namespace {

// xorshift64*: small, fast and the same on every machine.
class Rng {
public:
    // A zero state would stay zero through every shift and xor, so a zero seed is swapped for a
    // fixed non-zero one.
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // The three xor-shifts advance the state; the final multiply scrambles the returned value only
    // and is not stored. Changing a shift or the multiplier rewrites the songs.
    uint64_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    // Takes the top 31 bits of the draw, so the cast to int cannot go negative, and reduces them
    // to 0..n-1. n must be positive, as zero would divide by zero.
    int Below(int n) { return static_cast<int>((Next() >> 33) % static_cast<uint64_t>(n)); }

private:
    uint64_t s_;
};

// Turns a song's name into its random seed, byte by byte. The arithmetic is unsigned 64-bit and
// wraps by design; another constant would give each song different notes.
uint64_t HashName(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned keeps the hash the same on platforms where plain char is signed.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Semitones above the tonic for the seven notes of the major scale, indexed by scale step.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// C++ % keeps the sign of the dividend, so step -1 gives -1 first; adding 7 and reducing again
// makes it 6, the seventh note.
int Mod7(int step) { return ((step % 7) + 7) % 7; }
// Rounds towards minus infinity, unlike plain division: -1 and -7 give -1, and -8 gives -2. It
// must agree with Mod7, or notes below the tonic would land in the wrong octave.
int FloorDiv7(int step) { return step >= 0 ? step / 7 : -((-step + 6) / 7); }
// With tonic 72, step 9 is 72 + 12 + 4 = 88 and step -1 is 72 - 12 + 11 = 71.
int StepToMidi(int tonic, int step) { return tonic + 12 * FloorDiv7(step) + kMajor[Mod7(step)]; }
// The same pitch class, moved into [lo, lo + 12).
int InWindow(int midi, int lo) {
    while (midi < lo) midi += 12;
    while (midi >= lo + 12) midi -= 12;
    // For example, 76 with lo 55 drops one octave to 64, while 55 itself stays.
    return midi;
}

enum class Lead { EPiano, Marimba, Vibes, Flute, Whistle, Kalimba, MusicBox, Bright };
enum class Comp { Offbeat, Arp8, Strum, Harp, SlowArp };
enum class Groove { None, Cafe, Light, Shaker, Bustle };
// Walk, Bounce, Strum and Gentle are written for four beats and Waltz for three; Long takes its
// length from the song. Nothing trims a line to the bar, so a four-beat line in a three-beat song
// would run into the next bar.
enum class BassLine { Walk, Bounce, Strum, Waltz, Gentle, Long };

// One row of song data. Composer reads it without changing it, and the chord lists must not be
// empty because Phrase takes the last chord of each.
struct Song {
    int tonic;  // MIDI note of the key's tonic in the lead's register
    float bpm;
    int beats;              // per bar
    float swing;            // delay of off-beat eighths, in beats
    std::vector<int> a, b;  // chord degrees of the two sections, one per bar
    // The letter 'A' selects list a, and any other letter selects list b.
    const char* form;       // sections in order; an intro and a tail bar go around them
    Lead lead;
    Comp comp;
    Groove groove;
    BassLine bass;
    // Adds a fourth chord tone to the pad, the chords made by Chord and the arpeggios. Strums stay
    // triads whatever this says.
    bool sevenths;
    float send;  // delay share of the lead and accompaniment
    float gain;  // the song's level
};

// Start and length in beats, counted from the start of the bar.
struct Beat {
    float at, len;
};
using Rhythm = std::vector<Beat>;

// The rhythms a motif can draw. Each pattern runs to the end of its bar, and one of the four-beat
// ones starts with a half-beat rest. Motif keeps a pointer to its entry, which works because the
// tables are static. Adding or reordering entries changes what a given seed picks. A beat count
// other than 3 gets the four-beat set.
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

// Closing rhythms, one to three notes long. Each ends on a note of at least two beats, so the
// phrase comes to rest before the next section.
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

// The span of 13 steps has a use beyond taste: from a target inside it, at least six further steps
// lie on one side. Those seven neighbouring steps include each note of the scale, so the
// nearest-note searches below succeed before they reach their clamp.
constexpr int kLow = -3, kHigh = 9;  // the lead's range in scale steps

// Degrees count from 1, so degree - 1 is the root's scale step; the offsets 0, 2 and 4 are root,
// third and fifth in whichever octave. Step 7 over degree 1 gives 0 and counts as the root.
bool IsChordTone(int step, int degree) {
    int r = Mod7(step - (degree - 1));
    return r == 0 || r == 2 || r == 4;
}

// A semitone above a chord tone, or a tritone from the root, grates when held.
bool Clashes(int step, int degree) {
    // The tonic cancels out, so 0 serves for both pitches. Adding 120 before % 12 keeps the
    // difference positive. Over degree 1, step 3 is 5 semitones and the third is 4, a difference
    // of 1, so it clashes.
    const int pitch = StepToMidi(0, step), root = StepToMidi(0, degree - 1);
    for (int tone : {degree - 1, degree + 1, degree + 3}) {
        if ((pitch - StepToMidi(0, tone) + 120) % 12 == 1) return true;
    }
    return (pitch - root + 120) % 12 == 6;
}

// Searches outwards from the target and tries the lower note first, so a tie goes down: target 3
// over degree 1 finds both 2 and 4 at distance one and returns 2.
int NearestChordTone(int target, int degree) {
    for (int d = 0; d < 7; ++d) {
        for (int c : {target - d, target + d}) {
            if (c >= kLow && c <= kHigh && IsChordTone(c, degree)) return c;
        }
    }
    return std::clamp(target, kLow, kHigh);
}

// The same outward search, accepting the chord's root only. Target 2 over degree 5 passes 1, 3 and
// 0, then returns 4.
int NearestRoot(int target, int degree) {
    for (int d = 0; d < 7; ++d) {
        for (int c : {target - d, target + d}) {
            if (c >= kLow && c <= kHigh && Mod7(c - (degree - 1)) == 0) return c;
        }
    }
    return std::clamp(target, kLow, kHigh);
}

// The moves match the rhythm's notes one for one. The rhythm points into a static table and is not
// owned.
struct Motif {
    const Rhythm* rhythm;
    std::vector<int> moves;  // scale steps from the previous note
};

// Draws the rhythm first, then one move per note. This order is part of the song: an extra or
// swapped draw would change the notes that follow.
Motif NewMotif(int beats, Rng& rng) {
    // Repeats act as weights: 6 of the 14 entries are single steps, so lines move mostly by
    // neighbours. The 14 in the Below call has to match this list.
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
        // Turns a move round before it reaches the edge of the range. From step 7, a move of +2
        // would give 9, above the limit of 8, so it becomes -2 and the line goes to 5.
        if ((move > 0 && step + move > kHigh - 1) || (move < 0 && step + move < kLow + 1)) move = -move;
        int next = step + move;
        // Strong means the downbeat, the third beat of a four-beat bar, or a note of 1.5 beats or
        // more. These exact comparisons hold because the tables store halves and whole numbers,
        // which float represents exactly.
        bool strong = b.at == 0 || (beats == 4 && b.at == 2) || b.len >= 1.5f;
        next = std::clamp(next, kLow, kHigh);
        // Long notes off the beat may colour the chord but not rub against it.
        if (strong || (b.len >= 1 && Clashes(next, degree))) next = NearestChordTone(next, degree);
        out.push_back({float(bar * beats) + b.at, b.len, next});
        // The next move starts from the note as adjusted, not as drawn, and the caller's step
        // carries it over the bar line.
        step = next;
    }
}

// The phrase ends on the root of its last chord, approached by step.
void PlayCadence(int bar, int degree, int beats, int& step, Rng& rng, std::vector<MelNote>& out) {
    const auto& lib = Cadences(beats);
    const Rhythm& r = lib[rng.Below(static_cast<int>(lib.size()))];
    // The root nearest to where the melody stands, so the ending does not leap across the range.
    int target = NearestRoot(step, degree);
    // Keeps the approach on the side the melody comes from. When it is already on the root, the
    // approach comes from below.
    int dir = step > target ? 1 : -1;
    int n = static_cast<int>(r.size());
    for (int i = 0; i < n; ++i) {
        // Counts down to the target: with three notes, target 0 and dir 1 the steps are 2, 1, 0.
        // At the edge of the range the clamp may repeat a note instead of passing the limit.
        int s = std::clamp(target + dir * (n - 1 - i), kLow, kHigh);
        out.push_back({float(bar * beats) + r[i].at, r[i].len, s});
    }
    step = target;
}

// A sentence: an idea, its repeat, a contrasting figure, the idea again and a cadence.
std::vector<MelNote> Phrase(const std::vector<int>& chords, int beats, Rng& rng, int& step) {
    // All three motifs are drawn even if the plan leaves one out, so the number of draws does not
    // depend on which are used.
    Motif m0 = NewMotif(beats, rng), m1 = NewMotif(beats, rng), m2 = NewMotif(beats, rng);
    std::vector<const Motif*> plan;
    if (chords.size() >= 8)
        plan = {&m0, &m1, &m0, &m1, &m2, &m2, &m0};
    else
        plan = {&m0, &m1, &m0};
    // The last bar belongs to the cadence, so the plan covers one bar fewer. Eight chords need 7
    // entries and four need 3, which the plans above already have; other lengths are cut or filled
    // up with the contrasting motif. An empty list would make the subtraction wrap round.
    plan.resize(chords.size() - 1, &m2);
    std::vector<MelNote> out;
    for (size_t bar = 0; bar < plan.size(); ++bar)
        PlayMotif(*plan[bar], static_cast<int>(bar), chords[bar], beats, step, out);
    // The step left by the last motif decides which root the cadence aims for and from which side.
    PlayCadence(static_cast<int>(chords.size() - 1), chords.back(), beats, step, rng, out);
    return out;
}

// Gives a note the voice of the chosen instrument. Marimba, Kalimba and MusicBox are built from a
// decay time and take no gate, so for them the gate argument has no effect.
Note LeadNote(Lead lead, double start, double gate, float freq, float amp) {
    const Note n = Held(Wave::Sine, start, gate, freq, amp);
    switch (lead) {
        case Lead::EPiano:
            return n.Fm(1, 1.6f, 0.35f).Env(0.004f, 0.9f, 0.3f, 0.25f);
        case Lead::Marimba:
            return Marimba(start, freq, amp, 0.35f);
        case Lead::Vibes:
            return n.Fm(4, 0.5f, 0.1f).Env(0.003f, 1.2f, 0.2f, 0.3f).Tremolo(0.25f, 5.5f);
        case Lead::Flute:
            // Only the vibrato depth changes here; the rate is passed back as the note already had
            // it.
            return n.Wave(Wave::Warm).Env(0.05f, 0.4f, 0.75f, 0.12f).Vibrato(0.15f, n.vibratoRate);
        case Lead::Whistle:
            return n.Env(0.03f, 0.5f, 0.85f, 0.1f).Vibrato(0.2f, 5.5f);
        case Lead::Kalimba:
            return Bell(start, freq, amp, 0.45f, 3.0f, 0.8f).FmDecay(0.05f);
        case Lead::MusicBox:
            return Bell(start, freq, amp, 0.6f, 4.0f, 0.9f).FmDecay(0.25f);
        case Lead::Bright:
            return n.Wave(Wave::Pulse).Env(0.01f, 0.3f, 0.6f, 0.1f).Vibrato(0.1f, 5.5f);
    }
    // Each listed instrument returns above, so this plain sine is reached only by a value outside
    // the enum.
    return n;
}

// A plucked string; `decay` sets how long it rings.
class Composer {
public:
    // Song, score and generator are kept as references and must outlive the composer. The times
    // are in seconds: at 96 bpm a beat is 60 / 96 = 0.625 s and a four-beat bar 2.5 s.
    Composer(const Song& song, eng::SoundScore& score, Rng& rng)
        : song_(song), s_(score), rng_(rng), beat_(60.0 / song.bpm), bar_(beat_ * song.beats) {}

    // Lays out the whole bar plan, sets the score's globals, then writes the accompaniment bar by
    // bar and the melody last. The plan has to be complete first, because the bass looks one bar
    // ahead. The bar list and the pad state are not cleared here, so one composer serves one call.
    void Compose() {
        const std::string_view sections = song_.form;
        // One bar on the tonic chord comes before the first section; Melody skips the same bar
        // when it starts.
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
        // At 104 bpm in three, a bar is 1.73 s, so one rest bar is added and tail plus rest last
        // 3.46 s. A bar of two seconds or more needs none.
        for (int i = 1; i * bar_ < 2.0; ++i) bars_.push_back({1, 'R', 0});
        // Counted from the plan, rests included. Two A sections, B and A of eight bars each make
        // 32, and with intro, tail and one rest 35; at 1.73 s a bar that is about 60.6 s.
        s_.length = bars_.size() * bar_;
        s_.gain = song_.gain;
        // Echoes come three quarters of a beat later, so they fall between the beats and follow
        // the tempo.
        s_.delayTime = beat_ * 0.75;
        s_.delayFeedback = 0.3f;
        s_.delayMix = 0.25f;

        // The bars must run in order, since Pad stretches notes it wrote for the bar before.
        for (size_t k = 0; k < bars_.size(); ++k) {
            // Rest bars add length and no new notes, so the tail can fade.
            if (bars_[k].part == 'R') continue;
            double t0 = k * bar_;
            Pad(k, t0);
            Bass(k, t0);
            Accompany(k, t0);
            Drums(k, t0);
        }
        // Melody is the one part that draws random numbers, so changes to the accompaniment leave
        // the tune as it is.
        Melody(sections);
    }

private:
    struct Bar {
        int degree;
        char part;  // 'I' intro, 'A', 'B', 'T' tail, 'R' rest after the tail
        int occurrence;
    };

    // Converts a beat inside a bar to seconds. Notes on an exact half beat come late by the swing:
    // with 0.12, beat 1.5 is played at 1.62, which is 0.838 s into the bar at 116 bpm. Other
    // positions are not moved.
    double At(double barStart, float beat) const {
        float frac = beat - std::floor(beat);
        double swing = frac == 0.5f ? song_.swing : 0;
        return barStart + (beat + swing) * beat_;
    }

    // Stacks thirds on the root without wrapping: degree 5 gives steps 4, 6, 8 and, with the
    // seventh, 10. StepToMidi handles steps past the octave.
    std::vector<int> ChordSteps(int degree, bool sevenths) const {
        std::vector<int> steps = {degree - 1, degree + 1, degree + 3};
        if (sevenths) steps.push_back(degree + 5);
        return steps;
    }

    // Chord tones as MIDI notes inside one octave from lo, lowest first.
    std::vector<int> Voicing(int degree, int lo, bool sevenths) const {
        // Folding each tone into the same octave keeps neighbouring chords close together. With
        // tonic 65, degree 1, sevenths and lo 55, the tones 65, 69, 72, 76 become 65, 57, 60, 64
        // and sort to 57, 60, 64, 65.
        std::vector<int> v;
        for (int st : ChordSteps(degree, sevenths)) v.push_back(InWindow(StepToMidi(song_.tonic, st), lo));
        std::sort(v.begin(), v.end());
        return v;
    }

    bool Tail(size_t k) const { return bars_[k].part == 'T'; }

    // Holds one soft chord per bar and ties the tones that two neighbouring chords share. With
    // tonic 70 and chords 1, 1, 4, 5, note 58 belongs to the first three, so it is struck once and
    // held for three bars.
    void Pad(size_t k, double t0) {
        // Collects the notes that sound in this bar; a tone left out of it is not stretched
        // further and ends with its own gate.
        std::map<int, size_t> open;
        for (int midi : Voicing(bars_[k].degree, 55, song_.sevenths)) {
            auto held = openPad_.find(midi);
            if (held != openPad_.end() && !Tail(k)) {
                // The map stores positions in the score's note list, because push_back may move
                // the notes and a pointer would then dangle.
                s_.notes[held->second].gate += bar_;  // a common tone keeps sounding
                open[midi] = held->second;
                continue;
            }
            // In the tail, a tone still held gets 0.3 of a bar more instead of a fresh attack, and
            // ends level with the new tail notes.
            if (held != openPad_.end()) {
                s_.notes[held->second].gate += bar_ * 0.3;
                continue;
            }
            Note n = Held(Wave::Warm, t0, Tail(k) ? bar_ * 0.3 : bar_, MidiHz(float(midi)), 0.09f);
            n.attack = 0.3f;
            n.decay = 1;
            n.sustain = 0.8f;
            // Outside the tail, the 0.6 s release overlaps the 0.3 s attack of the next chord, so
            // the pad does not dip at the bar line.
            n.release = Tail(k) ? float(bar_ * 0.45) : 0.6f;
            n.vibrato = 0.04f;
            // Each added voice gets a slightly faster vibrato and a place further right: 4.3, 4.5,
            // 4.7 and pans of -0.5, -0.17, 0.16. The voices therefore do not waver in step.
            n.vibratoRate = 4.3f + 0.2f * float(open.size());
            n.pan = -0.5f + 0.33f * float(open.size());
            open[midi] = s_.notes.size();
            s_.notes.push_back(n);
        }
        openPad_ = Tail(k) ? std::map<int, size_t>{} : open;
    }

    void Bass(size_t k, double t0) {
        const int degree = bars_[k].degree;
        // The root is kept in 40 to 51, and the third and fifth below are placed upwards from it,
        // so the root stays the lowest chord tone of the bar.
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
                    // The window ends on the target itself, so the result lies one or two
                    // semitones under it. A window from 40 would lift a neighbour of 38 to 50,
                    // above a target of 40. For target 50 and scale note 72, the window 39 to 50
                    // gives 48.
                    return InWindow(StepToMidi(song_.tonic, next - 2), target - 11);
                }
                default:
                    return root;
            }
        };
        // The tone field is a code for the lambda above: 0 root, 1 third, 2 fifth, 3 octave, 4 the
        // lead-in to the next bar.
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
        // Replaces the pattern with one short root, so the last bar comes to rest in whatever
        // style the song uses.
        if (Tail(k)) line = {{0, float(song_.beats) * 0.3f, 0}};
        for (const BassNote& h : line) {
            // The gate is 90% of the written length, which leaves a gap so repeated notes are
            // heard as separate strokes.
            Note n = Held(Wave::Warm, At(t0, h.at), h.len * beat_ * 0.9, MidiHz(float(tone(h.tone))), 0.32f);
            n.attack = 0.008f;
            n.decay = song_.bass == BassLine::Walk ? 0.25f : 0.4f;
            n.sustain = song_.bass == BassLine::Walk ? 0.3f : 0.5f;
            n.release = Tail(k) ? 0.8f : 0.08f;
            s_.notes.push_back(n);
        }
    }

    void Chord(double t, int degree, float amp, float spread, Lead timbre, double gate) {
        auto v = Voicing(degree, 58, song_.sevenths);
        for (size_t i = 0; i < v.size(); ++i) {
            Note n = LeadNote(timbre, t + spread * i, gate, MidiHz(float(v[i])), amp);
            // Spreads the notes evenly from -0.4 to 0.4. The division needs at least two notes;
            // Voicing gives three or four.
            n.pan = -0.4f + 0.8f * float(i) / float(v.size() - 1);
            n.send = song_.send * 0.5f;
            s_.notes.push_back(n);
        }
    }

    // Adds the song's accompaniment figure for one bar; the tail gets a single rolled chord
    // instead, whatever the style.
    void Accompany(size_t k, double t0) {
        const int degree = bars_[k].degree;
        const int beats = song_.beats;
        if (Tail(k)) {
            Chord(t0, degree, 0.07f, 0.03f, Lead::Kalimba, bar_ * 0.3);
            return;
        }
        switch (song_.comp) {
            case Comp::Offbeat:
                // Plays on the second beat and each second beat after it: beats 1 and 3, counted
                // from 0, in a four-beat bar.
                for (float b = 1; b < beats; b += 2)
                    Chord(At(t0, b), degree, 0.09f, 0.004f, Lead::EPiano, beat_ * 0.35);
                break;
            case Comp::Strum:
                for (float b : {0.0f, 1.0f, 1.5f, 2.5f, 3.0f}) {
                    // One strum list serves both metres; in a three-beat bar the stroke at 3.0
                    // belongs to the next bar and is dropped.
                    if (b >= beats) continue;
                    for (const Note& p : Strings(At(t0, b), degree, b == 0 ? 0.1f : 0.07f)) s_.notes.push_back(p);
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
                    // Six eighths fill a three-beat bar exactly. In a four-beat bar the index
                    // wraps, so the last two eighths repeat v[0] and v[1]. Each new bar starts the
                    // pattern again.
                    order = {v[0], v[1], v[2], v[0] + 12, v[2], v[1]};
                }
                float decay = song_.comp == Comp::SlowArp ? 0.5f : (song_.comp == Comp::Harp ? 0.4f : 0.22f);
                float amp = song_.comp == Comp::Arp8 ? 0.15f : 0.13f;
                int first = song_.comp == Comp::Harp ? 1 : 0;  // the bass has the downbeat
                int count = beats * 2;
                // The loop counter also indexes the pattern, so a figure that skips the downbeat
                // starts with its second note.
                for (int e = first; e < count; ++e) {
                    Note n = Pluck(At(t0, e * 0.5f), MidiHz(float(order[e % order.size()])), amp, decay);
                    n.pan = (e % 2 ? 0.35f : -0.35f);
                    n.send = song_.send;
                    s_.notes.push_back(n);
                }
                break;
            }
        }
    }

    // A ukulele-style strum: the chord's notes a few milliseconds apart.
    std::vector<Note> Strings(double t, int degree, float amp) const {
        std::vector<Note> out;
        // Three notes even when the song has sevenths, which makes the pan below land on -0.3, 0
        // and 0.3.
        auto v = Voicing(degree, 60, false);
        for (size_t i = 0; i < v.size(); ++i) {
            Note n = Pluck(t + 0.012 * i, MidiHz(float(v[i])), amp, 0.18f);
            n.pan = -0.3f + 0.3f * float(i);
            out.push_back(n);
        }
        return out;
    }

    // The pitch falls from 120 to 45 Hz in 0.09 s, giving the thump.
    void Kick(double t, float amp) {
        Note n = Hit(Wave::Sine, t, 120, amp, 0.12f);
        n.freqEnd = 45;
        n.glide = 0.09f;
        s_.notes.push_back(n);
    }
    void HatAt(double t, float amp, float pan) {
        Note n = NoiseHit(t, Filter::HighPass, 8000, 0.7f, amp, 0.025f);
        n.pan = pan;
        s_.notes.push_back(n);
    }
    void ShakerAt(double t, float amp) {
        Note n = NoiseHit(t, Filter::BandPass, 6000, 1.2f, amp, 0.035f);
        n.attack = 0.012f;
        n.pan = -0.3f;
        s_.notes.push_back(n);
    }
    // Noise alone would be thin, so a short 190 Hz tone at 40% of the amplitude is placed under
    // it.
    void Clap(double t, float amp) {
        Note n = NoiseHit(t, Filter::BandPass, 1600, 0.9f, amp, 0.08f);
        n.pan = 0.1f;
        s_.notes.push_back(n);
        s_.notes.push_back(Hit(Wave::Triangle, t, 190, amp * 0.4f, 0.04f));
    }
    void Rim(double t, float amp) { s_.notes.push_back(Hit(Wave::Triangle, t, 820, amp, 0.012f)); }

    // Walks the bar in eighths, so e / 2 is the beat and odd e are the off-beats. The intro bar
    // has just the hat or shaker, and the other drums join with the first section.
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
                    // This break leaves the switch, not the loop, so the hats carry on through the
                    // rest of the intro bar.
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
                    // A quarter of a beat after the eighth puts the shaker on the sixteenth
                    // between two hats. It is added outside At, which would not swing a quarter
                    // position anyway.
                    ShakerAt(t + beat_ * 0.25, 0.035f);
                    if (intro) break;
                    if (onBeat && beat % 2 == 0) Kick(t, 0.4f);
                    // An extra kick at beat 2.5 of odd-numbered bars, so the pattern repeats over
                    // two bars instead of one.
                    if (e == 5 && k % 2 == 1) Kick(t, 0.3f);
                    if (onBeat && beat % 2 == 1) Clap(t, 0.22f);
                    break;
            }
        }
    }

    // Places the phrases along the form. Each letter is composed once, at its first appearance,
    // and later ones replay the stored notes: in AABA the second and third A match the first, and
    // B starts from the step where A ended.
    void Melody(std::string_view sections) {
        std::map<char, std::vector<MelNote>> phrases;
        int step = 2;
        double sectionStart = bar_;  // after the intro bar
        std::map<char, int> seen;
        int last = step;
        for (char c : sections) {
            const auto& chords = c == 'A' ? song_.a : song_.b;
            auto found = phrases.find(c);
            // Phrase draws random numbers and moves step, so it must run only when the letter is
            // new; calling it again would give a different tune.
            if (found == phrases.end()) found = phrases.emplace(c, Phrase(chords, song_.beats, rng_, step)).first;
            const bool again = seen[c]++ > 0;
            for (const MelNote& m : found->second) {
                // Splits a beat counted from the section's start into bar and position: beat 13.5
                // in four gives bar 3 and beat 1.5, the form At expects.
                int bar = static_cast<int>(m.beat) / song_.beats;
                double t = At(sectionStart + bar * bar_, m.beat - float(bar * song_.beats));
                double gate = m.len * beat_ * 0.92;
                Note n = LeadNote(song_.lead, t, gate, MidiHz(float(StepToMidi(song_.tonic, m.step))), 0.35f);
                n.pan = 0.05f;
                n.send = song_.send;
                s_.notes.push_back(n);
                // Repeats grow a soft third below on the longer notes.
                if (again && m.len >= 1) {
                    // Two scale steps down, so the interval is a major or minor third as the scale
                    // has it. It may go below the lead's lowest step, since it is not clamped.
                    Note h = LeadNote(song_.lead, t, gate, MidiHz(float(StepToMidi(song_.tonic, m.step - 2))), 0.14f);
                    h.pan = -0.35f;
                    h.send = song_.send;
                    s_.notes.push_back(h);
                }
            }
            // Taken from the stored phrase, not from step, because a replayed section does not
            // update step.
            last = found->second.back().step;
            sectionStart += chords.size() * bar_;
        }
        // The tail settles on the tonic nearest the last note.
        int home = NearestRoot(last, 1);
        // If the last section ends on step 4, the roots in range are 0 and 7; 7 is nearer, so the
        // line rises to it.
        Note n = LeadNote(song_.lead, sectionStart, bar_ * 0.3, MidiHz(float(StepToMidi(song_.tonic, home))), 0.3f);
        // Three times the instrument's release, but at most 0.4 of a bar. With the gate of 0.3
        // this note is finished within the tail bar when the gate sets its length.
        n.release = std::min(n.release * 3, float(bar_ * 0.4));
        n.send = song_.send * 0.5f;
        s_.notes.push_back(n);
    }

    const Song& song_;
    eng::SoundScore& s_;
    Rng& rng_;
    // The order matters: members are initialised as declared, and bar_ is calculated from beat_.
    const double beat_, bar_;
    std::vector<Bar> bars_;
    // The value is an index into the score's notes. It stays valid because Composer appends to
    // that list and does not remove or reorder.
    std::map<int, size_t> openPad_;  // pad notes still sounding, by MIDI note
};

// The std::less<> comparator lets find take a string_view without building a string. The map is
// static, so the references handed to Composer stay valid. Each row's key is also the seed of its
// melody.
const std::map<std::string, Song, std::less<>>& Songs() {
    // Store: an upbeat cafe. Farm: pastoral. City: bright and busy. Menu: calm.
    // clang-format off
    static const std::map<std::string, Song, std::less<>> songs = {
        {"storeMelody1", {.tonic = 65, .bpm = 116, .beats = 4, .swing = 0.12f,
                          .a = {1, 6, 4, 5, 1, 6, 5, 1}, .b = {4, 5, 3, 6, 2, 5, 4, 5}, .form = "ABA",
                          .lead = Lead::EPiano, .comp = Comp::Offbeat, .groove = Groove::Cafe,
                          .bass = BassLine::Walk, .sevenths = true, .send = 0.3f, .gain = 0.62983f}},
        {"storeMelody2", {.tonic = 67, .bpm = 124, .beats = 4, .swing = 0,
                          .a = {1, 4, 2, 5, 1, 4, 5, 1}, .b = {6, 3, 4, 1, 2, 6, 4, 5}, .form = "ABA",
                          .lead = Lead::Marimba, .comp = Comp::Arp8, .groove = Groove::Light,
                          .bass = BassLine::Bounce, .sevenths = false, .send = 0.25f, .gain = 0.63569f}},
        {"storeMelody3", {.tonic = 62, .bpm = 108, .beats = 4, .swing = 0.1f,
                          .a = {1, 5, 6, 4, 1, 5, 4, 1}, .b = {2, 5, 1, 6, 2, 4, 5, 5}, .form = "ABA",
                          .lead = Lead::Vibes, .comp = Comp::Strum, .groove = Groove::Cafe,
                          .bass = BassLine::Strum, .sevenths = true, .send = 0.3f, .gain = 0.57225f}},
        {"farmMelody1",  {.tonic = 72, .bpm = 104, .beats = 3, .swing = 0,
                          .a = {1, 4, 1, 5, 1, 4, 5, 1}, .b = {4, 1, 4, 5, 6, 4, 2, 5}, .form = "AABA",
                          .lead = Lead::Flute, .comp = Comp::Harp, .groove = Groove::Shaker,
                          .bass = BassLine::Waltz, .sevenths = false, .send = 0.3f, .gain = 0.57556f}},
        {"farmMelody2",  {.tonic = 70, .bpm = 96, .beats = 4, .swing = 0,
                          .a = {1, 4, 5, 1}, .b = {6, 4, 2, 5}, .form = "AABA",
                          .lead = Lead::Whistle, .comp = Comp::Strum, .groove = Groove::Shaker,
                          .bass = BassLine::Gentle, .sevenths = false, .send = 0.3f, .gain = 0.5828f}},
        {"farmMelody3",  {.tonic = 64, .bpm = 132, .beats = 3, .swing = 0,
                          .a = {1, 6, 2, 5, 1, 6, 5, 1}, .b = {4, 5, 3, 6, 4, 1, 2, 5}, .form = "AABA",
                          .lead = Lead::Kalimba, .comp = Comp::Arp8, .groove = Groove::Shaker,
                          .bass = BassLine::Waltz, .sevenths = false, .send = 0.3f, .gain = 0.60381f}},
        {"cityMusic",    {.tonic = 69, .bpm = 132, .beats = 4, .swing = 0,
                          .a = {1, 4, 6, 5, 1, 4, 5, 1}, .b = {6, 4, 1, 5, 6, 4, 2, 5}, .form = "AABA",
                          .lead = Lead::Bright, .comp = Comp::Arp8, .groove = Groove::Bustle,
                          .bass = BassLine::Bounce, .sevenths = false, .send = 0.25f, .gain = 0.56643f}},
        {"menuMusic",    {.tonic = 75, .bpm = 72, .beats = 4, .swing = 0,
                          .a = {1, 6, 2, 5}, .b = {4, 3, 6, 5}, .form = "AABA",
                          .lead = Lead::MusicBox, .comp = Comp::SlowArp, .groove = Groove::None,
                          .bass = BassLine::Long, .sevenths = true, .send = 0.45f, .gain = 0.74505f}},
    };
    // clang-format on
    return songs;
}

}  // namespace

// The names come in the map's sorted order, cityMusic first, not in the order the rows are
// written.
const std::vector<std::string>& SongNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, song] : Songs()) n.push_back(name);
        return n;
    }();
    return names;
}

eng::SoundScore SongScore(std::string_view name) {
    eng::SoundScore score;
    auto it = Songs().find(name);
    if (it == Songs().end()) return score;
    // The seed comes from the name alone, so renaming a song gives it a new tune even if its row
    // is unchanged, while the same name repeats the same draws on each call.
    Rng rng(HashName(name));
    // The composer is a temporary that writes straight into score through its reference and is
    // gone before score is returned.
    Composer(it->second, score, rng).Compose();
    return score;
}

}  // namespace audio
