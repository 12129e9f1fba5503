// The farm's and the city's audio components: the saved switches and the farm playlist.
#include "audio/audio_manager_city.h"
#include "audio/audio_manager_farm.h"
#include "engine/audio_source.h"
#include "farm_fixture.h"
#include "scenes/scene_kit.h"
#include "state/keys.h"

namespace farmtest {
namespace {

using FarmAudio = FarmFixture;

// With a start position of 0, rfind can match at the beginning and nowhere else, which makes it a
// prefix test.
bool IsMelody(const std::string& clip) { return clip.rfind("farmMelody", 0) == 0; }

TEST_F(FarmAudio, MusicStartsAtOnceAndNeverWithTheFirstMelody) {
    LoadFarm();
    auto* audio = s.engine().FindObjectOfType<AudioManagerFarm>();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(audio->currentMelodyindex, 0);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    int melodies = 0;
    // Each bool adds 0 or 1, so the sum is the number of melodies started since the sounds were
    // last collected.
    for (const auto& clip : Sounds()) melodies += IsMelody(clip);
    EXPECT_EQ(melodies, 1);
    // The next melody follows when this one ends, never the same one twice in a row.
    int last = audio->currentMelodyindex;
    float length = audio->musicSource->ClipLength(audio->Melodies[last]);
    // A length of zero would make the wait below too short to mean anything, so the test stops
    // here. The extra 0.1 seconds gives the next melody time to start.
    ASSERT_GT(length, 0);
    s.Wait(length + 0.1f);
    EXPECT_NE(audio->currentMelodyindex, last);
}

TEST_F(FarmAudio, SwitchesReadAtSceneStartMuteTheirSources) {
    struct Case {
        int soundsOn, musicOn;
    };
    // All three passes share one session, so each has to leave the orange row free for the next.
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.soundsOn << c.musicOn);
        s.prefs().SetInt(state::key::SoundsOn, c.soundsOn);
        s.prefs().SetInt(state::key::MusicOn, c.musicOn);
        LoadFarm();
        auto* audio = s.engine().FindObjectOfType<AudioManagerFarm>();
        EXPECT_EQ(audio->soundSource->mute(), c.soundsOn == 0);
        EXPECT_EQ(audio->musicSource->mute(), c.musicOn == 0);
        Tap("Orange/seedButton");
        s.Wait(2);
        auto sounds = Sounds();
        // A muted source leaves no entry in Sounds(), so the expected count equals the switch
        // itself, 1 or 0.
        EXPECT_EQ(Count(sounds, "seed"), c.soundsOn);
        int melodies = 0;
        for (const auto& clip : sounds) melodies += IsMelody(clip);
        EXPECT_EQ(melodies, c.musicOn);
        if (c.musicOn == 0) {
            EXPECT_FALSE(audio->musicSource->isPlaying());
        }
        // Harvesting ends the growth. The clock lives on across scene loads, so an orange left
        // ripe would still occupy its row in the next pass.
        Tap("Orange/correctSign");
        s.Wait(1);
    }
}

TEST_F(FarmAudio, CitySourcesFollowTheSwitchesAndEffectsAreOneShots) {
    s.prefs().SetInt(state::key::SoundsOn, 1);
    s.prefs().SetInt(state::key::MusicOn, 0);
    AudioManagerCity* city = nullptr;
    // The builder runs inside s.Load(60) and fills the city pointer there, so the pointer is not
    // usable before that load.
    s.engine().RegisterScene(60, "citySounds", [&](eng::Engine& e) {
        kit::MainCamera(e);
        auto* o = e.CreateObject("AudioManagerCity", eng::Space::World);
        city = o->AddComponent<AudioManagerCity>();
        city->MusicSource = kit::Source(e, "MusicSource", o);
        city->SoundSource = kit::Source(e, "SoundSource", o);
        city->MusicSource->clip = "cityMusic";
        city->playMusicOnStart = true;
        city->notify = "notify";
        city->buzz = "buzz";
    });
    ASSERT_TRUE(s.Load(60));
    EXPECT_TRUE(city->MusicSource->mute());
    EXPECT_FALSE(city->SoundSource->mute());
    // Here the city differs from the farm: with music switched off the farm's source does not play
    // at all, while the city's plays muted.
    EXPECT_TRUE(city->MusicSource->isPlaying());  // started, silent
    Sounds();
    city->PlayNotify();
    city->PlayBuzz();
    // Comparing the whole list checks the order too, and that neither effect cuts off or repeats
    // the other.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"notify", "buzz"}));
}

}  // namespace
}  // namespace farmtest
