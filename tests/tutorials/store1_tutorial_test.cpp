/*
 * Plays the first store's tutorial with taps and drags: the texts about prices, then one customer
 * who is served at the middle spot, the cash, and the reload into normal play. The saved values
 * are written before the store is loaded, and the tutorial flag is set on opening. The customer
 * may order any of three juices, so the test finds out which one it was and follows that juice to
 * the end. As on the farm, the manager's index is one ahead of the text on show.
 */
#include "state/keys.h"
#include "state/store_table.h"
#include "stores/spawn_idle01.h"
#include "tutorial_fixture.h"
#include "tutorials/tutorial_manager_store01.h"

namespace tutorialtest {
namespace {

struct Store1Tutorial : TutorialFixture {
    // Stocks 5 of each fruit in the store table's row 1, so a change to that row changes the stock
    // here too. The row has to exist, as the result is used without a check.
    void SetUp() override {
        auto& p = s.prefs();
        p.SetString(state::key::firstSet, "No");
        p.SetInt(state::key::Money, 30);
        for (state::Fruit f : state::FindStoreRow(1)->fruits) p.SetInt(state::StockKey(f), 5);
    }
    TutorialManagerStore01* T() { return s.engine().FindObjectOfType<TutorialManagerStore01>(); }
    // The one spot that is open during the tutorial; the other two stay hidden while its customer
    // is served.
    SpawnIdle01* Spot2() { return Get<SpawnIdle01>("spawner2"); }
    void OpenStore() { Load(state::SceneIndex::Store1); }
    // The limit can be raised for a text that first waits on something else: the customer's text
    // gets 60 s because the customer has to arrive before it is typed.
    void ExpectTyped(const std::string& text, const std::string& caption, float within = 15) {
        ASSERT_TRUE(TypedOut("tutorialButton", within));
        EXPECT_TRUE(Shown("tutorialPanel"));
        EXPECT_EQ(TextOf("tutorialtext"), text);
        EXPECT_EQ(TextOf("buttonText"), caption);
    }
    // Carries a piece from one object to another as a finger does.
    void Carry(eng::GameObject* from, eng::GameObject* to) {
        // Both ends are read once, before the touch begins, so the path stays fixed even if the
        // piece moves along with the finger.
        const eng::Vec3 a = s.Where(from), b = s.Where(to);
        s.Touch(pulpora::Session::Phase::Down, a.x, a.y);
        // Twenty equal moves, the last one exactly on the target. From x 100 to 500 they go to
        // 120, 140 and so on up to 500, so the piece passes over the points between instead of
        // jumping.
        for (int i = 1; i <= 20; ++i)
            s.Touch(pulpora::Session::Phase::Move, a.x + (b.x - a.x) * i / 20, a.y + (b.y - a.y) * i / 20);
        s.Touch(pulpora::Session::Phase::Up, b.x, b.y);
    }
    // Plays the texts up to the customer's arrival.
    void ToTheCustomer() {
        // Five presses take the player past texts 0 to 4. Row 5 has no text and lasts until the
        // customer orders; text 6 then shows with index 7.
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(TypedOut("tutorialButton", 15));
            Tap("tutorialButton");
        }
        ASSERT_TRUE(WaitUntil([&] { return T()->index == 7 && Shown("tutorialButton"); }, 60));
    }
};

// One full visit in order. Each part needs the state left by the one before: the cup must be on
// the blender before a juice can be chosen, and the juice must be ready before it can be served.
TEST_F(Store1Tutorial, OneCustomerIsServedTogetherAndTheStoreThenOpens) {
    OpenStore();
    EXPECT_EQ(Int(state::key::TutorialStore1), 1);
    for (const char* o : {"cups", "spawner1", "spawner2", "spawner3"}) EXPECT_FALSE(Shown(o)) << o;
    for (const char* b : {"pullDownButton", "showCityButton", "up1", "down1", "up2", "down2", "up3", "down3"})
        EXPECT_FALSE(Interactable(b)) << b;
    ExpectTyped(
        "Welcome to the business itself!\r\nCustomers will come to order juices, and you have to serve them on "
        "time! else they will leave and you will lose money.",
        "Ok");
    Tap("tutorialButton");
    ExpectTyped("First, keep in mind that\r\nyou can change the price of juices.", "How?");
    EXPECT_TRUE(Shown("finger"));
    EXPECT_NEAR(Where("finger").x, Where("pullDownPos").x, 0.5f);
    Tap("tutorialButton");
    ExpectTyped(
        "Low price = High customers number.\r\nMedium price = Medium customers number.\r\nHigh price = Low "
        "customers number.",
        "I see");
    EXPECT_TRUE(Shown("pricesPanel"));
    EXPECT_FALSE(Shown("finger"));
    EXPECT_FALSE(Interactable("up1")) << "prices shown, not changeable";
    Tap("tutorialButton");
    ExpectTyped(
        "You will lose money if unavailable fruit is ordered. But, you can adjust prices to balance the "
        "customer's demand with the number of available fruits, that's the economy!",
        "Aha!");
    Tap("tutorialButton");
    ExpectTyped("Okay, let's get down to business,\r\nlet's wait for our first ever customer.", "Ok");
    EXPECT_FALSE(Shown("pricesPanel"));
    // Drops what was logged so far, so that the "Arrived" found later belongs to the customer who
    // comes after this press.
    s.engine().TakeLog();
    Tap("tutorialButton");
    EXPECT_FALSE(Shown("tutorialPanel"));
    EXPECT_TRUE(Shown("spawner2"));

    // The order stops the patience bar and types text 6.
    ExpectTyped("And here is our first customer!\r\nLet's serve him right away!\r\nPull an empty cup over the blender.",
                "Ok", 60);
    EXPECT_TRUE(Contains(s.engine().TakeLog(), "Arrived"));
    EXPECT_FALSE(Spot2()->startTimer);
    // The bar's value is kept and compared after 3 s, which checks the bar itself and not just the
    // startTimer flag.
    const float patience = Get<eng::Slider>("spawner2/timeSlider")->value();
    s.Wait(3);
    EXPECT_FLOAT_EQ(Get<eng::Slider>("spawner2/timeSlider")->value(), patience) << "frozen while reading";
    EXPECT_FALSE(Shown("spawner1"));
    EXPECT_FALSE(Shown("spawner3"));

    Tap("tutorialButton");
    EXPECT_TRUE(Shown("cups"));
    EXPECT_TRUE(T()->moveFinger);
    // Only a growing x is checked, so this relies on the blender standing to the right of the
    // cups.
    const float x0 = Where("finger").x;
    s.Frames(10);
    EXPECT_GT(Where("finger").x, x0) << "the finger slides from the cups towards the blender";

    Carry(Obj("Cups"), Obj("blender"));
    ASSERT_TRUE(WaitUntil([&] { return T()->blenderTuoched; }, 1));
    EXPECT_FALSE(T()->moveFinger);
    // The ordered juice stays the only one that can be chosen.
    struct Juice {
        const char* bubble;
        const char* button;
        const char* pos;
        const char* name;
        const char* readyPos;
    };
    // Ties together the names that belong to one juice. They are matched letter for letter against
    // scene objects and whatJuice, so their uneven spelling has to stay as the scene and the
    // manager have it.
    const Juice juices[] = {{"bubbleOrange", "orangeButton", "chooseOrangePos", "orange", "readyOrangePos"},
                            {"bubblBlueberry", "blueberryButton", "chooseblueberryPos", "bluberry", "readyBlueberrPos"},
                            {"bubbleLemon", "lemonButton", "chooselemonPos", "lemon", "readyLemonPos"}};
    // Found by comparing the customer's current fruit with each bubble object. It stays null if
    // none matches, and the ASSERT_NE below stops the test before the pointer is used.
    const Juice* ordered = nullptr;
    for (const Juice& j : juices)
        if (Spot2()->currentfruit == Obj(j.bubble)) ordered = &j;
    ASSERT_NE(ordered, nullptr);
    EXPECT_EQ(T()->whatJuice, ordered->name);
    // Compares addresses within the same array, which works because the loop takes each entry by
    // reference. With blueberry ordered, only blueberryButton may be open.
    for (const Juice& j : juices) EXPECT_EQ(Interactable(j.button), &j == ordered) << j.button;
    EXPECT_NEAR(Where("finger").x, Where(ordered->pos).x, 0.5f);
    EXPECT_TRUE(T()->anime);

    // Adds up all three fruits so the check holds whichever juice was ordered: 15 in stock becomes
    // 14.
    const int stock = Int(state::StockKey(state::Fruit::Orange)) + Int(state::StockKey(state::Fruit::Blueberry)) +
                      Int(state::StockKey(state::Fruit::Lemon));
    Tap(ordered->button);
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)) + Int(state::StockKey(state::Fruit::Blueberry)) +
                  Int(state::StockKey(state::Fruit::Lemon)),
              stock - 1);
    EXPECT_TRUE(Spot2()->startTimer) << "the patience runs while the juice is made";
    EXPECT_FALSE(Shown("finger"));
    // Just past the 3 s that the juice takes. The patience bar must have stopped again by then,
    // and the finger must be back to show the way from the ready cup to the customer.
    s.Wait(3.05f);
    EXPECT_FALSE(Spot2()->startTimer);
    EXPECT_TRUE(Shown("finger"));
    EXPECT_TRUE(T()->swipeReadyCup);
    EXPECT_EQ(T()->choosedreadyPos, Obj(ordered->readyPos));

    // Serving leaves the cash; the spot goes so no one else comes.
    Carry(T()->choosedreadyPos, Obj("spawner2"));
    ASSERT_TRUE(WaitUntil([&] { return T()->served; }, 1));
    EXPECT_FALSE(Shown("spawner2"));
    EXPECT_TRUE(Shown("money2"));
    ExpectTyped("Nice Job!\r\nAlways remember to collect cash, so that another customer can come and order.", "Ok");
    // Read after serving and before the cash is tapped, so the rise checked below comes from
    // collecting it.
    const int money = Int(state::key::Money);
    // Collected while text 8 is still shown: text 10 follows the continue press at once.
    Tap("money2");
    EXPECT_TRUE(WaitUntil([&] { return T()->moneyCollected; }, 3));
    EXPECT_TRUE(Shown("tutorialButton")) << "text 8 waits for its press";
    EXPECT_GT(Int(state::key::Money), money);
    // Row 9 is the step that waits for the cash. The cash is already in, so this press leads
    // straight on to text 10.
    Tap("tutorialButton");
    ExpectTyped(
        "Well done! you got your first cash in the business.\r\nNow the journey is yours!\r\nGood Luck! and see "
        "you soon King!",
        "Ok");
    EXPECT_FALSE(Shown("spawner2"));

    // The last press reloads the store for normal play.
    Tap("tutorialButton");
    // Gives the reload two frames to take place. The flag has been 1 since the first opening, so
    // the store comes back without a manager and with its spots and buttons open.
    s.Frames(2);
    EXPECT_EQ(T(), nullptr);
    EXPECT_EQ(Int(state::key::TutorialStore1), 1);
    for (const char* o : {"Cups", "spawner1", "spawner2", "spawner3"}) EXPECT_TRUE(Shown(o)) << o;
    for (const char* b : {"PullFruitsPanel", "ShowCity", "IncreaseLemon", "DecreaseOrange"})
        EXPECT_TRUE(Interactable(b)) << b;
}

// Stops at the customer's text and starts a second session that is given only the tutorial flag
// from the first. That value alone must be enough to open the store with all its spots and no
// panel.
TEST_F(Store1Tutorial, ClosingTheGameMidTutorialOpensANormalStoreNextTime) {
    OpenStore();
    ToTheCustomer();
    pulpora::Session again;
    again.prefs().SetInt(state::key::TutorialStore1, Int(state::key::TutorialStore1));
    ASSERT_TRUE(again.Load(3));
    for (const char* o : {"Cups", "spawner1", "spawner2", "spawner3"})
        EXPECT_TRUE(again.Find(o)->activeInHierarchy()) << o;
    EXPECT_FALSE(again.Find("tutorialPanel")->activeInHierarchy());
}

TEST_F(Store1Tutorial, TextsFollowTheSavedLanguage) {
    struct Case {
        const char* code;
        int row;
        const char* text;
        const char* caption10;
    };
    const Case cases[] = {
        {"fr", 2,
         "Prix bas = nombre de clients élevé.\r\nPrix moyen = nombre de clients moyen.\r\nPrix élevé = faible nombre "
         "de "
         "clients.",
         "Ça va!"},
        {"ru", 6,
         "И вот наш первый покупатель!\r\nДавай обслужим его прямо сейчас!\r\nПоставьте над блендером пустую чашку.",
         "ОК"},
        {"ar", 4, "حسنًا ، لنبدأ العمل\r\nدعنا ننتظر أول عميل لنا.", "حسنا"},
        {"en", 1, "First, keep in mind that\r\nyou can change the price of juices.", "Ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Opening the store sets the flag to 1, so it has to be cleared for each language or T()
        // would be null in the next round.
        s.prefs().SetInt(state::key::TutorialStore1, 0);
        SetLanguage(c.code);
        OpenStore();
        ASSERT_EQ(T()->MainTexts.size(), 12u);
        EXPECT_EQ(T()->MainTexts[c.row], AsShownIn(c.code, c.text));
        // The steps without a text: waiting for the customer, making and serving the juice,
        // collecting the cash, and the end after the last press.
        for (int empty : {5, 7, 9, 11}) EXPECT_EQ(T()->MainTexts[empty], "");
        // Row 10 is the closing text, so this is the caption of the button that reloads the store.
        EXPECT_EQ(T()->ButtonsTexts[10], AsShownIn(c.code, c.caption10));
    }
}

}  // namespace
}  // namespace tutorialtest
