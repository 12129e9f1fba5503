// The shop's rewarded video with the house video: every row of the ad events, the
// reward, early closing and failures.
#include "audio/audio_manager_city.h"
#include "city_fixture.h"
#include "state/keys.h"

namespace citytest {
namespace {

struct AdFixture : CityFixture {
    platform::HouseVideo& ads() { return s.ads(); }
    // A failed ASSERT in here leaves only this helper, and the calling test carries on.
    void OpenShop() {
        Open();
        Tap("ShowHideStorePanel");
        ASSERT_TRUE(Shown("storePanel"));
    }
    // Compares whole lines, so the amount or the failure message must match as well.
    static bool Has(const std::vector<std::string>& log, const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

TEST_F(AdFixture, AWatchedVideoPays40AtOnceAndTheMoneyTextFollowsWithThePopup) {
    // The tests below that leave firstSet and Money alone find 30 coins once the city is open, so
    // this one sets both to start from 100.
    prefs().SetString(state::key::firstSet, "No");
    prefs().SetInt(state::key::Money, 100);
    OpenShop();
    auto log = Log();
    EXPECT_TRUE(Has(log, "HandleRewardedAdLoaded event received"));
    auto* music = Get<eng::AudioSource>("MusicSource");
    ASSERT_TRUE(music->isPlaying());
    Tap("ShowRewardedVideo");
    log = Log();
    EXPECT_TRUE(Has(log, "showing money rewarded video"));
    EXPECT_TRUE(Has(log, "HandleRewardedAdOpening event received"));
    EXPECT_TRUE(ads().Showing());
    EXPECT_TRUE(Shown("videoScreen"));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Shown("tryAgainTxt"));
    // The video covers the game: a tap on the shop's close button does not reach it.
    Tap("storePanel/close");
    EXPECT_TRUE(Shown("storePanel"));

    // The two waits close in on the moment of payment: nothing at 14.8 seconds, everything by
    // 15.1. The save goes from 100 to 140 at once, while the text on screen still reads 100.
    s.Wait(14.8f);
    EXPECT_EQ(Int(state::key::Money), 100);
    Sounds();
    s.Wait(0.3f);
    log = Log();
    EXPECT_TRUE(Has(log, "HandleRewardedAdRewarded event received for 40 coins"));
    EXPECT_TRUE(Has(log, "HandleRewardedAdClosed event received"));
    EXPECT_EQ(Int(state::key::Money), 140);
    EXPECT_FALSE(ads().Showing());
    EXPECT_FALSE(Shown("videoScreen"));
    EXPECT_TRUE(Shown("rewardingPanel"));
    EXPECT_TRUE(Shown("rewardTxt"));
    EXPECT_EQ(TextOf("rewardText"), "40$");
    EXPECT_EQ(Get<eng::Image>("RewardImage")->sprite, "reward_40");
    EXPECT_EQ(Count(Sounds(), "reward"), 1);
    EXPECT_EQ(TextOf("moneyTxt"), "100");
    // The popup is still up at 3.8 seconds and gone by 4.1. The money text and the music change
    // only when it goes.
    s.Wait(3.8f);
    EXPECT_TRUE(Shown("rewardingPanel"));
    EXPECT_EQ(TextOf("moneyTxt"), "100");
    s.Wait(0.3f);
    EXPECT_FALSE(Shown("rewardingPanel"));
    EXPECT_EQ(TextOf("moneyTxt"), "140");
    EXPECT_TRUE(music->isPlaying());
    // A new video is on its way already.
    EXPECT_TRUE(ads().IsLoaded());
}

TEST_F(AdFixture, AVideoClosedEarlyPaysNothingAndLeavesTheMusicOff) {
    prefs().SetString(state::key::firstSet, "No");
    prefs().SetInt(state::key::Money, 100);
    OpenShop();
    auto* music = Get<eng::AudioSource>("MusicSource");
    Tap("ShowRewardedVideo");
    s.Wait(5);
    Log();
    // The player presses the video's close button.
    s.Touch(pulpora::Session::Phase::Down, 1820, 980);
    s.Touch(pulpora::Session::Phase::Up, 1820, 980);
    s.Frames(2);
    auto log = Log();
    EXPECT_TRUE(Has(log, "HandleRewardedAdClosed event received"));
    // Searches for part of a line so that a reward of any amount is caught. The closing line does
    // not match, because there "Rewarded" is followed by "AdClosed".
    for (const auto& l : log) EXPECT_EQ(l.find("Rewarded event"), std::string::npos) << l;
    EXPECT_FALSE(ads().Showing());
    EXPECT_FALSE(Shown("videoScreen"));
    // With the 5 seconds already watched this makes 20, well past the 15 at which a full video
    // pays, so a late payment would show up here.
    s.Wait(15);
    EXPECT_EQ(Int(state::key::Money), 100);
    EXPECT_FALSE(Shown("rewardingPanel"));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(ads().CloseEarly()) << "nothing shows any more";
}

TEST_F(AdFixture, AFailedLoadShowsTheTryAgainMessageAndTheNextPressFindsANewVideo) {
    // Set before the shop opens, because the first load has already been tried by the time
    // OpenShop returns.
    ads().FailNextLoad("no fill");
    OpenShop();
    auto log = Log();
    EXPECT_TRUE(Has(log, "HandleRewardedAdFailedToLoad event received with message: no fill"));
    EXPECT_FALSE(Has(log, "HandleRewardedAdLoaded event received"));
    Tap("ShowRewardedVideo");
    EXPECT_TRUE(Shown("tryAgainTxt"));
    EXPECT_FALSE(ads().Showing());
    // A press while the new one still loads asks again and shows the message again.
    Tap("ShowRewardedVideo");
    EXPECT_TRUE(Shown("tryAgainTxt"));
    // The press above asked for a new video, and this wait lets it arrive. The next press then
    // shows it and takes the message away.
    s.Wait(1.1f);
    EXPECT_TRUE(Has(Log(), "HandleRewardedAdLoaded event received"));
    Tap("ShowRewardedVideo");
    EXPECT_FALSE(Shown("tryAgainTxt"));
    EXPECT_TRUE(ads().Showing());
}

TEST_F(AdFixture, AFailedShowIsLoggedAndPaysNothing) {
    OpenShop();
    // Set after the shop opens, so the load succeeds and only the showing fails.
    ads().FailNextShow("the video player is busy");
    Log();
    Tap("ShowRewardedVideo");
    s.Frames(1);
    EXPECT_TRUE(Has(Log(), "HandleRewardedAdFailedToShow event received with message: the video player is busy"));
    EXPECT_FALSE(ads().Showing());
    // Longer than a full video, so a reward timer left running would have paid by now.
    s.Wait(16);
    EXPECT_EQ(Int(state::key::Money), 30);
    // Even after 16 seconds this press finds no video ready: the failed show used up the loaded
    // one.
    Tap("ShowRewardedVideo");
    EXPECT_TRUE(Shown("tryAgainTxt"));
}

TEST_F(AdFixture, OneAdManagerLivesThroughSceneLoadsAndLaterCopiesRemoveThemselves) {
    Open();
    AdManager* first = s.engine().FindObjectOfType<AdManager>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(s.Load(2));
    // Compares pointers, so a new manager made by the next scene would not pass for the first.
    EXPECT_EQ(s.engine().FindObjectOfType<AdManager>(), first);
    Open();
    // Gives the second city's own copy time to remove itself before the count.
    s.Frames(2);
    EXPECT_EQ(s.engine().FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(s.engine().FindObjectOfType<AdManager>(), first);
    // It still pays in the new city.
    Tap("ShowHideStorePanel");
    Tap("ShowRewardedVideo");
    s.Wait(15.2f);
    // The starting 30 plus one reward of 40. A second manager that also paid would make it 110.
    EXPECT_EQ(Int(state::key::Money), 70);
}

}  // namespace
}  // namespace citytest
