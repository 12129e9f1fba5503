// The city's audio reads the two settings the menu writes, like the farm and the stores.
#include <gtest/gtest.h>

#include "audio/audio_manager_city.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "state/keys.h"

namespace {

// Builds a small city scene for each of the four on/off pairs, lets the manager start its music
// and play one button sound, then compares both sources' mute flags with the saved values. The
// settings are stored before the scene loads, so the manager finds them from its first moment.
TEST(CityAudio, MutesExactlyTheSourcesWhoseSettingIsOff) {
    const struct { int soundsOn, musicOn; } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.soundsOn) + std::to_string(c.musicOn));
        eng::MemoryStore prefs;
        prefs.SetInt(state::key::SoundsOn, c.soundsOn);
        prefs.SetInt(state::key::MusicOn, c.musicOn);
        eng::Engine engine;
        engine.prefs = &prefs;
        AudioManagerCity* am = nullptr;
        engine.RegisterScene(1, "City", [&](eng::Engine& e) {
            auto* root = e.CreateObject("AudioManagerCity", eng::Space::World);
            am = root->AddComponent<AudioManagerCity>();
            am->MusicSource = e.CreateObject("music", eng::Space::World, root)->AddComponent<eng::AudioSource>();
            am->SoundSource = e.CreateObject("sound", eng::Space::World, root)->AddComponent<eng::AudioSource>();
            am->MusicSource->clip = "cityMusic";
            am->button = "button";
            am->playMusicOnStart = true;
        });
        // The pointer am is filled in by the scene's builder, so it may be used only after this
        // load.
        engine.LoadSceneNow(1);
        engine.Step(1.f / 60);
        am->PlayButton();
        EXPECT_EQ(am->SoundSource->mute(), c.soundsOn == 0);
        EXPECT_EQ(am->MusicSource->mute(), c.musicOn == 0);
        const auto heard = engine.TakeSounds();
        // The setting doubles as the expected count: 1 means heard exactly once, 0 not at all.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "cityMusic"), c.musicOn);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "button"), c.soundsOn);
    }
}

}  // namespace
