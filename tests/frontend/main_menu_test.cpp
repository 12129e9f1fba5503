// The real main menu, headless: the two settings and their pictures, the language of the
// labels, the links and their fallback, play and quit, and the other scenes' audio obeying
// the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/language.h"
#include "frontend/links.h"
#include "frontend/main_menu_manager.h"
#include "platform/device.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "support/scene_fixture.h"

namespace {

using Links = std::vector<std::string>;

struct MainMenu : testsupport::SceneFixture {
    // The locale is set before the load because the menu takes its language from the device as it
    // starts. The closing Sounds() call discards what was heard so far, so a test then sees just
    // the sounds of its own taps.
    void Open(const std::string& locale = "en") {
        // A failed ASSERT here returns from Open alone; the test that called it goes on.
        ASSERT_TRUE(s.device().SetLocale(locale));
        Load(state::SceneIndex::MainMenu);
        Sounds();
    }
    // Looked up at each call, since loading a scene replaces the menu; null when the active scene
    // has none.
    MainMenuManager* Menu() { return s.engine().FindObjectOfType<MainMenuManager>(); }
};

// ---------------------------------------------------------------- settings

struct Setting {
    const char* toggle;
    const char* image;
    const char* source;
    const std::string& key;
};
// Sounds must stay first: the toggle test tells the two settings apart by address and relies on
// this order.
const Setting kSettings[] = {{"soundsToggle", "soundImage", "soundSource", state::key::SoundsOn},
                             {"musicToggle", "musicImage", "musicSource", state::key::MusicOn}};

TEST_F(MainMenu, FirstStartHasBothSettingsOnAndPlaysItsMusic) {
    // The steps of Open are written out because Open would discard the sounds of the start,
    // menuMusic among them.
    ASSERT_TRUE(s.device().SetLocale("en"));
    Load(state::SceneIndex::MainMenu);
    for (const Setting& st : kSettings) {
        EXPECT_TRUE(Get<eng::Toggle>(st.toggle)->isOn()) << st.toggle;
        EXPECT_EQ(Get<eng::Image>(st.image)->sprite, "switch_on") << st.image;
        EXPECT_FALSE(Get<eng::AudioSource>(st.source)->mute()) << st.source;
    }
    EXPECT_TRUE(Contains(Sounds(), "menuMusic"));
}

TEST_F(MainMenu, EachToggleFlipsItsPictureSourceAndSavedKey) {
    Open();
    for (const Setting& st : kSettings) {
        SCOPED_TRACE(st.toggle);
        // Both settings start on, so three taps give off, on, off, and each setting is left off
        // when its round ends.
        for (int on : {0, 1, 0}) {
            Tap(st.toggle);
            EXPECT_EQ(Get<eng::Toggle>(st.toggle)->isOn(), on == 1);
            EXPECT_EQ(Get<eng::Image>(st.image)->sprite, on ? "switch_on" : "switch_off");
            EXPECT_EQ(Get<eng::AudioSource>(st.source)->mute(), on == 0);
            EXPECT_EQ(s.prefs().GetInt(st.key, -1), on);
        }
        // The other setting is left alone.
        const Setting& other = &st == &kSettings[0] ? kSettings[1] : kSettings[0];
        // In the sounds round the music key must still read 1, by the fallback if nothing has
        // saved it. In the music round the sounds key reads 0, left by the last of the three taps
        // before.
        EXPECT_EQ(s.prefs().GetInt(other.key, 1), &st == &kSettings[0] ? 1 : 0);
    }
}

TEST_F(MainMenu, ClicksAreHeardOnlyWhileSoundsAreOn) {
    Open();
    Tap("musicToggle");
    EXPECT_TRUE(Contains(Sounds(), "button"));
    Tap("soundsToggle");  // off: the click of this press is already muted
    EXPECT_FALSE(Contains(Sounds(), "button"));
    Tap("youtube");
    EXPECT_FALSE(Contains(Sounds(), "button"));
    // This click is heard although sounds were off when the button was pressed, so the source has
    // to be unmuted before the click plays.
    Tap("soundsToggle");
    EXPECT_TRUE(Contains(Sounds(), "button"));
}

TEST_F(MainMenu, SavedOffSettingsStartOffMutedAndSilent) {
    s.prefs().SetInt(state::key::SoundsOn, 0);
    s.prefs().SetInt(state::key::MusicOn, 0);
    // Open is avoided here too: the check for silence below must cover the start of the menu
    // itself.
    ASSERT_TRUE(s.device().SetLocale("en"));
    Load(state::SceneIndex::MainMenu);
    for (const Setting& st : kSettings) {
        EXPECT_FALSE(Get<eng::Toggle>(st.toggle)->isOn()) << st.toggle;
        EXPECT_EQ(Get<eng::Image>(st.image)->sprite, "switch_off") << st.image;
        EXPECT_TRUE(Get<eng::AudioSource>(st.source)->mute()) << st.source;
        EXPECT_EQ(s.prefs().GetInt(st.key, -1), 0) << st.key;
    }
    EXPECT_TRUE(Sounds().empty());
    // Turning music back on lets the menu's melody be heard where it is.
    Tap("musicToggle");
    EXPECT_FALSE(Get<eng::AudioSource>("musicSource")->mute());
    EXPECT_TRUE(Get<eng::AudioSource>("musicSource")->isPlaying());
}

// The other scenes read the same two keys when they start.
TEST_F(MainMenu, OtherScenesObeyTheSettingsChosenHere) {
    for (auto scene : {state::SceneIndex::Farm, state::SceneIndex::Store1}) {
        SCOPED_TRACE(state::ToInt(scene));
        Open();
        // Sounds go off first so that the click of the music tap is already muted; the other way
        // round a "button" would remain for the empty check below. The conditions keep a tap from
        // switching on a setting that is saved as off.
        if (s.prefs().GetInt(state::key::SoundsOn, 1) == 1) Tap("soundsToggle");
        if (s.prefs().GetInt(state::key::MusicOn, 1) == 1) Tap("musicToggle");
        ASSERT_TRUE(s.Load(state::ToInt(scene)));
        s.Wait(5);
        for (auto* src : s.engine().FindObjectsOfType<eng::AudioSource>())
            EXPECT_TRUE(src->mute()) << src->gameObject->name;
        EXPECT_TRUE(Sounds().empty());

        // Both keys are 0 by now, so one tap each turns them on, and the next scene's round starts
        // from there.
        Open();
        Tap("soundsToggle");
        Tap("musicToggle");
        ASSERT_TRUE(s.Load(state::ToInt(scene)));
        s.Wait(5);
        bool melody = false;
        for (const auto& name : Sounds()) melody |= name.find("Melody") != std::string::npos;
        EXPECT_TRUE(melody) << "music back on is heard";
    }
}

// ---------------------------------------------------------------- language

struct LanguageCase {
    const char* locale;
    const char* saved;
    const char* sounds;
    const char* music;
};

TEST_F(MainMenu, LabelsFollowTheDeviceLanguage) {
    const LanguageCase cases[] = {
        {"en_GB.UTF-8", "en", "Sounds", "Music"},
        {"de", "de", "Sounds", "Music"},
        {"pt_BR", "pt", "Sounds", "Music"},
        {"fr_FR", "fr", "les sons", "La musique"},
        {"ru_RU.UTF-8", "ru", "Звуки", "Музыка"},
        // Shaped: joined and in display order.
        {"ar", "ar", "\uFE95\uFE8D\uFEEE\uFEBB\uFE83", "\uFEF0\uFED8\uFEF4\uFEB3\uFEEE\uFEE3"},
    };
    // Each round reloads the menu over the same save, so the code has to be overwritten, not just
    // filled in when missing. "de" and "pt" are saved as they are even though their labels are
    // English.
    for (const auto& c : cases) {
        Open(c.locale);
        EXPECT_EQ(s.prefs().GetString(state::key::Language, "?"), c.saved) << c.locale;
        EXPECT_EQ(Get<eng::Text>("soundTxt")->text, c.sounds) << c.locale;
        EXPECT_EQ(Get<eng::Text>("musicTxt")->text, c.music) << c.locale;
    }
}

TEST_F(MainMenu, AFailedQueryKeepsTheSavedLanguageAndTheSceneLabels) {
    s.prefs().SetString(state::key::Language, "ar");
    Open("none");
    EXPECT_EQ(s.prefs().GetString(state::key::Language, "?"), "ar");
    // The label keeps the scene's own English text although "ar" is saved: without an answer from
    // the device the saved language is not applied to it.
    EXPECT_EQ(Get<eng::Text>("soundTxt")->text, "Sounds");
    EXPECT_EQ(Get<eng::Text>("musicTxt")->text, "Music");
}

TEST_F(MainMenu, AFailedQueryOnAFreshSaveWritesNothingAndReadsAsEnglish) {
    Open("none");
    // Get tells a missing key from a saved "en", which the fallback of GetString could hide.
    EXPECT_FALSE(s.prefs().Get(state::key::Language).has_value());
    EXPECT_EQ(frontend::SavedLanguage(s.engine()), frontend::Language::English);
}

// ---------------------------------------------------------------- links

TEST_F(MainMenu, VideoChannelAndSiteOpenAtOnce) {
    Open();
    Tap("youtube");
    Tap("OpenSite");
    EXPECT_EQ(s.device().TakeLinks(),
              (Links{std::string(frontend::kMenuLinks.youtube), std::string(frontend::kMenuLinks.site)}));
    s.Wait(2);
    EXPECT_TRUE(s.device().TakeLinks().empty());
}

struct SocialCase {
    const char* button;
    std::string_view app, web;
};
const SocialCase kSocial[] = {
    {"insta", frontend::kMenuLinks.instagramApp, frontend::kMenuLinks.instagramWeb},
    {"face", frontend::kMenuLinks.facebookApp, frontend::kMenuLinks.facebookWeb},
    {"twitter", frontend::kMenuLinks.twitterApp, frontend::kMenuLinks.twitterWeb},
};

TEST_F(MainMenu, AnUnhandledAppLinkLeadsToTheWebPageAfterOneSecond) {
    Open();
    for (const auto& c : kSocial) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        EXPECT_EQ(s.device().TakeLinks(), Links{std::string(c.app)});
        EXPECT_TRUE(Menu()->isRunning);
        // At 60 frames a second 58 frames are about 0.97 s and 61 are about 1.02 s, so the two
        // checks close in on the one second from both sides.
        s.Frames(58);
        EXPECT_TRUE(s.device().TakeLinks().empty()) << "not before the second is up";
        s.Frames(3);
        EXPECT_EQ(s.device().TakeLinks(), Links{std::string(c.web)});
        EXPECT_FALSE(Menu()->isRunning);
    }
}

TEST_F(MainMenu, AnAppThatTakesOverSkipsTheWebPageOnce) {
    Open();
    Tap("insta");
    // The pause is over long before the delay runs out, so the menu has to remember it in
    // isPaused; asking at the end of the delay whether the game is paused would miss it.
    s.game().SetPaused(true);  // the network's app comes to the front
    s.game().SetPaused(false);
    s.Wait(1.5f);
    EXPECT_EQ(s.device().TakeLinks(), Links{std::string(frontend::kMenuLinks.instagramApp)});
    EXPECT_FALSE(Menu()->isPaused) << "the routine clears what it found";

    Tap("insta");
    s.Wait(1.1f);
    EXPECT_EQ(s.device().TakeLinks(),
              (Links{std::string(frontend::kMenuLinks.instagramApp), std::string(frontend::kMenuLinks.instagramWeb)}));
}

TEST_F(MainMenu, APauseBeforeThePressAlsoSkipsTheWebPage) {
    Open();
    s.game().SetPaused(true);
    s.game().SetPaused(false);
    // A remembered pause does not expire: neither these three seconds nor the press that follows
    // clears it before the routine has looked at it.
    s.Wait(3);
    Tap("twitter");
    s.Wait(1.1f);
    EXPECT_EQ(s.device().TakeLinks(), Links{std::string(frontend::kMenuLinks.twitterApp)});
}

TEST_F(MainMenu, SocialPressesWhileALinkWaitsAreIgnored) {
    Open();
    Tap("face");
    s.Wait(0.5f);
    Tap("insta");
    Tap("face");
    Tap("youtube");  // not a social link: never waits for one
    EXPECT_EQ(s.device().TakeLinks(),
              (Links{std::string(frontend::kMenuLinks.facebookApp), std::string(frontend::kMenuLinks.youtube)}));
    // This makes 0.5 + 0.6 = 1.1 s since the first press. The ignored presses neither restarted
    // the delay nor queued a link of their own.
    s.Wait(0.6f);
    EXPECT_EQ(s.device().TakeLinks(), Links{std::string(frontend::kMenuLinks.facebookWeb)});
    Tap("insta");
    EXPECT_EQ(s.device().TakeLinks(), Links{std::string(frontend::kMenuLinks.instagramApp)});
}

TEST(MenuLinks, ArePlaceholdersOnReservedExampleDomains) {
    const auto& l = frontend::kMenuLinks;
    for (std::string_view web : {l.instagramWeb, l.facebookWeb, l.twitterWeb, l.youtube, l.site}) {
        const auto host = web.substr(8, web.find('/', 8) - 8);
        EXPECT_EQ(web.substr(0, 8), "https://") << web;
        EXPECT_TRUE(host.ends_with(".example.com") || host.ends_with(".example.org") || host.ends_with(".example.net"))
            << web;
    }
    for (std::string_view app : {l.instagramApp, l.facebookApp, l.twitterApp})
        EXPECT_EQ(app.find("http"), std::string_view::npos) << app << " must be an app's own scheme";
}

// ---------------------------------------------------------------- play and quit

TEST_F(MainMenu, PlayEntersTheCity) {
    RegisterStandInCity();
    Open();
    Tap("GoCity");
    // One frame lets the scene change requested by the tap take effect.
    s.Frames(1);
    EXPECT_EQ(s.engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
    EXPECT_EQ(Menu(), nullptr) << "the menu is gone";
}

TEST_F(MainMenu, QuitAsksTheDeviceToEndTheApp) {
    Open();
    EXPECT_FALSE(s.device().quitRequested());
    Tap("QuitApp");
    EXPECT_TRUE(s.device().quitRequested());
}

// A browser tab cannot be closed by the page: the menu offers no quit button there.
TEST_F(MainMenu, NoQuitButtonWhereTheHostCannotQuit) {
    // Set before Open, so that the menu already finds it when it starts.
    s.device().canQuit = false;
    Open();
    EXPECT_FALSE(s.Find("quitButton")->activeInHierarchy());
    // The play button shows that the quit button alone is hidden, not the whole menu.
    EXPECT_TRUE(s.Find("playButton")->activeInHierarchy());
}

}  // namespace
