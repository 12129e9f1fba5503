/*
 * Gathers the effect tables, the store's end tune and the songs into one book, built on the first
 * call and shared by later ones. Each entry joins a name and a melody flag to a function that
 * makes the score. Clips calls none of these functions itself, so building the book composes no
 * song.
 */
#include "audio/clip_book.h"

namespace audio {

const eng::SoundBook& Clips() {
    static const eng::SoundBook book = [] {
        eng::SoundBook b;
        for (const EffectTable& t : EffectTables()) {
            // Capturing t by reference works because EffectTables returns a static vector; a
            // reference into a local copy would dangle once the book is built.
            b.push_back({t.name, false, [&t] {
                             eng::SoundScore s;
                             s.notes = t.notes;
                             s.gain = t.gain;
                             return s;
                         }});
        }
        // The order the playlists name them in; the end tune closes the store's.
        for (const char* name : {"storeMelody1", "storeMelody2", "storeMelody3"})
            b.push_back({name, true, [name] { return SongScore(name); }});
        // The end tune carries the melody flag like the songs, but it comes from its own function
        // and SongNames does not list it.
        b.push_back({"storeEnd", true, StoreEndScore});
        // Each name must match a key in the song table, since SongScore returns an empty score for
        // a name it cannot find.
        for (const char* name : {"farmMelody1", "farmMelody2", "farmMelody3", "cityMusic", "menuMusic"})
            b.push_back({name, true, [name] { return SongScore(name); }});
        return b;
    }();
    return book;
}

}  // namespace audio
