// The loading screen's bar and frames, and the walkers, on the real city scene.
#include <set>
#include <string>

#include "city/walkers.h"
#include "city_fixture.h"
#include "engine/image.h"

namespace citytest {
namespace {

TEST_F(CityFixture, TheLoadingPictureStepsThroughEightFramesAsTheBarFills) {
    Open(false);
    auto* lm = Get<LoadingManager>("loadingPanel");
    auto* bar = Get<eng::Slider>("loadingPanel/slider");
    auto* image = Get<eng::Image>("loadingPanel/image");
    lm->SetValues();
    EXPECT_EQ(lm->frame(), 0);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    // Holds a frame number only when it differs from the last one, so the comparison below fails
    // if a frame is skipped, repeated later or shown out of order.
    std::vector<int> seen{lm->frame()};
    City()->CancelInvoke("LoadingBar");  // keep the screen up past its 3 s
    for (int i = 0; i < 200; ++i) {
        s.Frames(1);
        if (lm->frame() != seen.back()) seen.push_back(lm->frame());
        EXPECT_EQ(image->sprite, "loading_" + std::to_string(lm->frame()));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_NEAR(bar->value(), 3, 1e-3);
    EXPECT_EQ(lm->frame(), 7);
    // A second SetValues has to rewind a full bar as well, so the screen can be used again.
    lm->SetValues();
    EXPECT_EQ(lm->frame(), 0);
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

// The bar runs to 3 and has eight frames, so each covers 0.375. Update gets no elapsed time, which
// leaves the bar where the test put it and makes the frame depend on that value alone.
TEST_F(CityFixture, TheLoadingFrameChangesEveryThreeEighthsOfASecond) {
    Open(false);
    auto* lm = Get<LoadingManager>("loadingPanel");
    auto* bar = Get<eng::Slider>("loadingPanel/slider");
    lm->SetValues();
    // Exactly on a boundary the picture keeps what it shows.
    bar->SetValue(0.375f - 1e-3f);
    lm->Update(0);
    EXPECT_EQ(lm->frame(), 0);
    // This is the boundary 2 * 0.375, and frame 0 stays. A little further, 0.76 / 0.375 is about
    // 2.03, so the picture goes straight to frame 2 without showing frame 1.
    bar->SetValue(0.75f);
    lm->Update(0);
    EXPECT_EQ(lm->frame(), 0);
    bar->SetValue(0.76f);
    lm->Update(0);
    EXPECT_EQ(lm->frame(), 2);
    // The start of the last part, 7 * 0.375, already shows frame 7, unlike the boundary at 0.75.
    bar->SetValue(2.625f);
    lm->Update(0);
    EXPECT_EQ(lm->frame(), 7);
}

TEST_F(CityFixture, LaneWalkersCrossAndTheNextOneStartsOnArrival) {
    Open(false);
    auto* ws = s.engine().FindObjectOfType<WalkerSpawn>();
    ASSERT_NE(ws, nullptr);
    // Either lane may be the one that starts, so the test remembers which it was instead of
    // expecting a fixed one.
    const bool lane1First = ws->walker1Ready;
    EXPECT_NE(ws->walker1Ready, ws->walker2Ready);
    // The two waits look at 5.8 s and 6.2 s, on both sides of the other lane's start.
    s.Wait(5.8f);
    EXPECT_EQ(ws->walker1Ready, lane1First) << "the other lane waits 6 s";
    s.Wait(0.4f);
    EXPECT_TRUE(ws->walker1Ready && ws->walker2Ready);
    // A character walks away from its start, mirrored when it starts at the first end.
    eng::GameObject* c = ws->choosedCharacter1;
    const float startX = c->transform.position().x;
    EXPECT_FLOAT_EQ(c->transform.localScale().x, ws->choosedTransform1 == ws->pos1 ? -0.4f : 0.4f);
    s.Wait(1);
    EXPECT_NEAR(std::abs(c->transform.position().x - startX), ws->walkSpeed, 0.05f);
    // Across the whole street and back at once with another start.
    const float crossing = 23.0f / ws->walkSpeed;
    eng::GameObject* before = ws->choosedCharacter1;
    eng::GameObject* startBefore = ws->choosedTransform1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The next walk may pick another character, another start, or the same pair again. In
            // the last case nothing but the character standing back at its start gives the arrival
            // away.
            return ws->choosedCharacter1 != before || ws->choosedTransform1 != startBefore ||
                   ws->choosedCharacter1->transform.position() == startBefore->transform.position();
        },
        crossing + 1));
    // A lane stays ready through an arrival: the next character is out at once, without a pause.
    EXPECT_TRUE(ws->walker1Ready);
    EXPECT_TRUE(ws->choosedCharacter1->activeSelf());
}

// With a speed of zero a walker does not arrive, so its lane keeps the same character and start.
// The positions are compared exactly, since even a tiny shift in each frame would be a movement.
TEST_F(CityFixture, AWalkerWithNoSpeedStandsAtItsStart) {
    Open(false);
    auto* ws = s.engine().FindObjectOfType<WalkerSpawn>();
    ws->walkSpeed = 0;
    s.Wait(6.5f);
    ASSERT_TRUE(ws->walker1Ready && ws->walker2Ready);
    // The lane that started after 6 s stands exactly at its start; neither moves.
    const bool lane1Late = ws->choosedCharacter1->transform.position() == ws->choosedTransform1->transform.position();
    eng::GameObject* late = lane1Late ? ws->choosedCharacter1 : ws->choosedCharacter2;
    eng::GameObject* start = lane1Late ? ws->choosedTransform1 : ws->choosedTransform2;
    EXPECT_EQ(late->transform.position(), start->transform.position());
    const eng::Vec3 a = ws->choosedCharacter1->transform.position(), b = ws->choosedCharacter2->transform.position();
    s.Wait(10);
    EXPECT_EQ(ws->choosedCharacter1->transform.position(), a);
    EXPECT_EQ(ws->choosedCharacter2->transform.position(), b);
}

TEST_F(CityFixture, SidewalkWalkersComeBackAfterOneToFiveSecondsEvenWhenThePathHasNoLength) {
    Open(false);
    auto* wm = s.engine().FindObjectOfType<WalkersManager>();
    ASSERT_TRUE(wm->moveWalker1);
    EXPECT_FALSE(wm->moveWalker2);
    // The second walker starts after 2 s, which the checks at 1.9 s and 2.1 s enclose.
    s.Wait(1.9f);
    EXPECT_FALSE(wm->moveWalker2);
    s.Wait(0.2f);
    EXPECT_TRUE(wm->moveWalker2);
    EXPECT_GE(wm->speed1, 0.7f);
    EXPECT_LE(wm->speed1, 0.8f);
    EXPECT_GE(wm->speed2, 0.9f);
    EXPECT_LE(wm->speed2, 1.0f);

    // Both ends at the same x: each arrival is at once, then a pause of whole seconds.
    wm->pos2->transform.SetPosition(wm->pos1->transform.position() + eng::Vec3{0, 0.5f, 0});
    std::vector<double> respawns;
    bool was = wm->moveWalker1;
    // A negative time means that no arrival has been seen yet, so a start without an arrival
    // before it is not counted as a return.
    double lastHidden = -1;
    for (int i = 0; i < 60 * 60; ++i) {
        s.Frames(1);
        // The flag going from true to false is an arrival, and from false to true a return.
        // Comparing it with the last frame's value finds both, so was must be updated after the
        // two checks.
        if (was && !wm->moveWalker1) {
            EXPECT_FALSE(wm->walker1->activeSelf());
            lastHidden = s.engine().time.time;
        }
        if (!was && wm->moveWalker1 && lastHidden >= 0) respawns.push_back(s.engine().time.time - lastHidden);
        was = wm->moveWalker1;
    }
    ASSERT_GE(respawns.size(), 4u);
    for (double gap : respawns) {
        // Arrival and return are seen only at the end of a frame, so the measured gap may be off
        // by a little; 0.03 s allows for that.
        EXPECT_GE(gap, 1.0 - 0.03);
        EXPECT_LE(gap, 5.0 + 0.03);
    }
}

}  // namespace

// Every walker is a whole figure of its own that steps through its walk as it goes.
TEST_F(CityFixture, WalkersAreFiguresOfTheirOwnThatStepAsTheyWalk) {
    Open();
    std::set<std::string> looks;
    const char* names[] = {"character1",  "character2",  "character3",  "character4",  "character01",
                           "character02", "character03", "character04", "character05", "character06"};
    for (const char* name : names) {
        eng::GameObject* o = Obj(name);
        ASSERT_NE(o, nullptr);
        const std::string sprite = o->GetComponent<eng::SpriteRenderer>()->sprite;
        looks.insert(sprite.substr(0, sprite.rfind('_')));
    }
    EXPECT_EQ(looks.size(), std::size(names)) << "no two walkers share a figure";

    // Whoever walks on the near lane takes at least three different steps in a second.
    ASSERT_TRUE(WaitUntil([&] { return Shown("character1") || Shown("character2"); }, 10));
    eng::GameObject* walker = Shown("character1") ? Obj("character1") : Obj("character2");
    std::set<std::string> steps;
    for (int i = 0; i < 60; ++i, s.Frames(1)) steps.insert(walker->GetComponent<eng::SpriteRenderer>()->sprite);
    EXPECT_GE(steps.size(), 3u);
}

}  // namespace citytest
