// A new player from a fresh save through the real binary's control protocol: the city
// introduction, the farm tutorial, the store-1 pointer, the first store's tutorial and,
// later, the second store's; in each of the four languages; and restarts mid-tutorial.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/session.h"
#include "e2e/control_process.h"
#include "state/keys.h"
#include "tutorials/presenter.h"
#include "tutorials/tutorial_manager_city.h"
#include "tutorials/tutorial_manager_farm.h"
#include "tutorials/tutorial_manager_store01.h"
#include "tutorials/tutorial_manager_store2.h"

namespace {

// The path is the same for as long as the object lives, so several processes run one after another
// can share one save.
struct Save : TempDir {
    std::string path() const { return File("save.db"); }
};

// The protocol writes CR, LF and backslash escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    // The backslash needs its own escape to keep the result unambiguous: a line feed becomes a
    // backslash and an n, while a backslash followed by an n in the text becomes two backslashes
    // and an n.
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// What the game shows for a table row in a language: the row's catalogue entry (its
// context is its place in its tutorial), Arabic through the game's shaper.
struct Texts {
    // A session inside the test process, apart from the binary under test; it only lends its
    // engine to the text lookup.
    pulpora::Session game;
    std::string code;
    // Keyed by the row's address, so callers must pass the rows of the tables themselves. For a
    // copy of a row, at() would throw.
    std::map<const tutorials::TextRow*, std::string> place;  // a row's context, its kind as %s
    explicit Texts(const std::string& c) : code(c) {
        const std::pair<const std::vector<tutorials::TextRow>*, std::string> tables[] = {
            {&tutorials::CityRows(), "city tutorial"},
            {&tutorials::FarmRows(), "farm tutorial"},
            {&tutorials::Store1Rows(), "store 1 tutorial"},
            {&tutorials::Store2Rows(), "store 2 tutorial"},
        };
        // Contexts count from 1 and indexes from 0: the first city row gets "city tutorial, %s 1".
        for (const auto& [rows, name] : tables)
            for (size_t i = 0; i < rows->size(); ++i) place[&(*rows)[i]] = name + ", %s " + std::to_string(i + 1);
    }
    // Fills the kind into a copy of the row's context, so the stored one keeps its %s for the next
    // call. For the third farm row, "farm tutorial, %s 3" becomes "farm tutorial, text 3" or "farm
    // tutorial, button 3". The result is escaped to match the protocol's replies.
    std::string In(tutorials::Words words, const tutorials::TextRow& row, const std::string& kind) {
        std::string context = place.at(&row);
        context.replace(context.find("%s"), 2, kind);
        return Escaped(tutorials::InLanguage(game.engine(), frontend::LanguageOf(code), words, context));
    }
    std::string Of(const tutorials::TextRow& row) { return In(row.text, row, "text"); }
    std::string CaptionOf(const tutorials::TextRow& row) { return In(row.caption, row, "button"); }
};

// Holds the process by reference, so the process must outlive it.
struct Walk {
    ControlProcess& p;
    // Waits (in game time) until the object shows; false after `seconds`.
    bool Until(const std::string& path, float seconds = 20) {
        // Ten looks per second of game time: the default of 20 seconds allows 200. Looking comes
        // before waiting, so an object that already shows costs no game time.
        for (int i = 0; i < seconds * 10; ++i) {
            if (p.Ok("visible " + path) == "true") return true;
            p.Ok("wait 0.1");
        }
        return false;
    }
    // Waits for the text to be typed out and checks it and its caption.
    void Typed(const std::string& button, const std::string& label, const std::string& caption, const std::string& text,
               const std::string& captionText, float seconds = 20) {
        // The button stands for the end of the typing. On a timeout only this helper returns, and
        // the calling test goes on with its next command.
        ASSERT_TRUE(Until(button, seconds)) << "not typed: " << text;
        EXPECT_EQ(p.Ok("text " + label), text);
        EXPECT_EQ(p.Ok("text " + caption), captionText);
    }
    // The reply carries the type before the value, as in "int 30", so callers compare with both or
    // only with an earlier reply.
    std::string Get(const std::string& key) { return p.Ok("get " + key); }
};

class NewPlayer : public ::testing::TestWithParam<const char*> {};

TEST_P(NewPlayer, WalksThroughEveryTutorialInTheirLanguage) {
    const std::string code = GetParam();
    Texts t(code);
    // Declared before the process, so that it is destroyed after it and the save's directory
    // outlasts the program using it.
    Save save;
    ControlProcess p({"--headless", "--control", "--save", save.path(), "--seed", "3"});
    Walk w{p};
    // The locale has to be set before the menu loads, because the menu is what saves the language.
    p.Ok("locale " + code);
    p.Ok("load 0");
    EXPECT_EQ(w.Get(state::key::Language), "string " + code);
    p.Ok("tap playButton");
    p.Ok("frames 2");
    ASSERT_EQ(p.Ok("scene"), "1");
    EXPECT_EQ(w.Get(state::key::TutorialCity1), "int 1");
    EXPECT_EQ(w.Get(state::key::Money), "int 30");

    // The city introduction.
    const auto& city = tutorials::CityRows();
    // All the city rows are typed one after another. The other tutorials have rows that are passed
    // over below, where the player has to act instead.
    for (size_t i = 0; i < city.size(); ++i) {
        SCOPED_TRACE("city text " + std::to_string(i));
        w.Typed("button", "mainTxt", "buttonTxt", t.Of(city[i]), t.CaptionOf(city[i]));
        p.Ok("tap button");
    }
    EXPECT_EQ(p.Ok("visible panel"), "false");
    EXPECT_EQ(p.Ok("visible finger"), "true");
    EXPECT_EQ(p.Ok("text shopTitle"),
              Escaped(tutorials::InLanguage(t.game.engine(), frontend::LanguageOf(code),
                                            tutorials::CityShopWords().storeTitle, "city tutorial, shop title")));
    p.Ok("tap farm");
    p.Ok("tap GoFarm");
    p.Ok("wait 3.2");
    ASSERT_EQ(p.Ok("scene"), "2");

    // The farm tutorial: seed, harvest, upgrade, seed, mini-booster, harvest.
    const auto& farm = tutorials::FarmRows();
    EXPECT_EQ(w.Get(state::key::Tutorialfarm), "int 1");
    // Rows 2, 4 and 6 of the farm are not awaited. In their place the player seeds and collects,
    // upgrades and seeds again, then boosts and collects.
    w.Typed("tutorialButton", "tutorialTxt", "buttonText", t.Of(farm[0]), t.CaptionOf(farm[0]));
    p.Ok("tap tutorialButton");
    w.Typed("tutorialButton", "tutorialTxt", "buttonText", t.Of(farm[1]), t.CaptionOf(farm[1]));
    p.Ok("tap tutorialButton");
    // The way out is locked during the tutorial and is checked again, open, after the last text.
    EXPECT_EQ(p.Ok("interactable GoToCity"), "false");
    p.Ok("tap seedBut");
    ASSERT_TRUE(w.Until("collectButton"));
    p.Ok("tap collectButton");
    w.Typed("tutorialButton", "tutorialTxt", "buttonText", t.Of(farm[3]), t.CaptionOf(farm[3]));
    // Read before the upgrade is tapped, so the fall from 30 to 28 belongs to the first round of
    // seeding and harvest alone.
    EXPECT_EQ(w.Get(state::key::Money), "int 28");
    EXPECT_EQ(w.Get(state::StockKey(state::Fruit::Orange)), "int 6");
    p.Ok("tap tutorialButton");
    p.Ok("tap upgradeBut");
    // The upgrade takes time; the second seeding comes after it.
    p.Ok("wait 3.1");
    p.Ok("tap seedBut");
    w.Typed("tutorialButton", "tutorialTxt", "buttonText", t.Of(farm[5]), t.CaptionOf(farm[5]));
    p.Ok("tap tutorialButton");
    p.Ok("tap boostBut");
    // Allows twice the default time for the boosted harvest.
    ASSERT_TRUE(w.Until("collectButton", 40));
    p.Ok("tap collectButton");
    for (int i : {7, 8, 9}) {
        SCOPED_TRACE("farm text " + std::to_string(i));
        w.Typed("tutorialButton", "tutorialTxt", "buttonText", t.Of(farm[i]), t.CaptionOf(farm[i]));
        p.Ok("tap tutorialButton");
    }
    EXPECT_EQ(p.Ok("interactable GoToCity"), "true");
    EXPECT_EQ(w.Get(state::LvlKey(state::Fruit::Orange)), "int 2");
    p.Ok("tap GoToCity");
    p.Ok("wait 0.2");
    ASSERT_EQ(p.Ok("scene"), "1");

    // Back in the city: the finger on the first store and into its panel.
    EXPECT_EQ(w.Get(state::key::TutorialCity1), "int 2");
    p.Ok("wait 3.2");
    EXPECT_EQ(p.Ok("visible finger"), "true");
    EXPECT_EQ(p.Ok("visible panel"), "false");
    p.Ok("tap store01");
    p.Ok("frames 2");
    // Only the first four characters of the two positions are compared, so small differences
    // further along do not count.
    EXPECT_EQ(p.Ok("where finger").substr(0, 4), p.Ok("where goToStoreButtonPos").substr(0, 4));
    p.Ok("tap GoStore1");
    p.Ok("wait 3.2");
    ASSERT_EQ(p.Ok("scene"), "3");

    // The first store: texts, then one customer served together.
    const auto& store1 = tutorials::Store1Rows();
    EXPECT_EQ(w.Get(state::key::TutorialStore1), "int 1");
    // Row 5 is passed over after these five: the store then waits for its customer, and row 6 is
    // typed next.
    for (int i : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("store 1 text " + std::to_string(i));
        w.Typed("tutorialButton", "tutorialtext", "buttonText", t.Of(store1[i]), t.CaptionOf(store1[i]));
        p.Ok("tap tutorialButton");
    }
    EXPECT_EQ(p.Ok("visible spawner1"), "false");
    // The customer's wait depends on the prices.
    w.Typed("tutorialButton", "tutorialtext", "buttonText", t.Of(store1[6]), t.CaptionOf(store1[6]), 90);
    // The juice is not fixed in the test but read from the bubble that shows, so the steps below
    // work for whichever of the three is ordered.
    std::string juice;
    for (const char* j : {"Orange", "Blueberry", "Lemon"}) {
        // The object for blueberry is named bubblBlueberry, without the e, so its name cannot be
        // put together like bubbleOrange and bubbleLemon.
        const std::string bubble = std::string(j) == "Blueberry" ? "bubblBlueberry" : "bubble" + std::string(j);
        if (p.Ok("visible " + bubble) == "true") juice = j;
    }
    // Stops the test here, since the lines below use the first letter of the name and the fruit
    // found by it.
    ASSERT_FALSE(juice.empty()) << "no order";
    std::string lower = juice;
    // Cup objects start with a small letter: "Orange" becomes "orange", and the cup dragged below
    // is orangeCup.
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    const std::string stockBefore = w.Get(state::StockKey(*state::FruitFromName(juice)));
    p.Ok("tap tutorialButton");
    p.Ok("drag Cups blender");
    p.Ok("wait 0.3");
    p.Ok("tap Make" + juice);
    // Compares whole replies, so this shows that the stock changed but not by how much.
    EXPECT_NE(w.Get(state::StockKey(*state::FruitFromName(juice))), stockBefore) << "the juice takes its fruit";
    // The juice needs this time before its cup can be taken to the customer.
    p.Ok("wait 3.2");
    p.Ok("drag " + lower + "Cup spawner2");
    w.Typed("tutorialButton", "tutorialtext", "buttonText", t.Of(store1[8]), t.CaptionOf(store1[8]));
    // Read after the juice is handed over and before the cash is tapped, so the change below comes
    // from collecting the cash.
    const std::string moneyBefore = w.Get(state::key::Money);
    p.Ok("tap money2");
    p.Ok("wait 1");
    EXPECT_NE(w.Get(state::key::Money), moneyBefore) << "the cash is banked";
    // The cash was taken while the text of row 8 was still open; this tap closes it.
    p.Ok("tap tutorialButton");
    w.Typed("tutorialButton", "tutorialtext", "buttonText", t.Of(store1[10]), t.CaptionOf(store1[10]));
    p.Ok("tap tutorialButton");
    p.Ok("frames 2");
    EXPECT_EQ(p.Ok("visible spawner1"), "true") << "the store opens for play";
    EXPECT_EQ(p.Ok("interactable ShowCity"), "true");

    // Later: store 2 with orange in stock.
    p.Ok("set " + state::StoreOwnedKey(2) + " int 1");
    p.Ok("set " + state::StockKey(state::Fruit::Orange) + " int 3");
    p.Ok("load 4");
    const auto& store2 = tutorials::Store2Rows();
    EXPECT_EQ(w.Get(state::key::TutorialStore2), "int 1");
    w.Typed("tutorialButton", "tutorialText", "buttonText", t.Of(store2[0]), t.CaptionOf(store2[0]));
    p.Ok("tap tutorialButton");
    w.Typed("tutorialButton", "tutorialText", "buttonText", t.Of(store2[1]), t.CaptionOf(store2[1]));
    p.Ok("tap tutorialButton");
    for (const char* source : {"orangeBasket", "iceMachine", "sugarBag", "waterBottle"}) {
        // The sources appear one at a time, so waiting for each also checks the order of the
        // steps.
        ASSERT_TRUE(w.Until(source)) << source;
        p.Ok(std::string("drag ") + source + " blender");
        p.Ok("wait 0.4");
    }
    // One orange went into the juice: 3 became 2.
    EXPECT_EQ(w.Get(state::StockKey(state::Fruit::Orange)), "int 2");
    // As in the in-process test of this store, the cups have their turn only after a pause of
    // about 2 seconds.
    p.Ok("wait 2.1");
    p.Ok("drag Cups blender");
    w.Typed("tutorialButton", "tutorialText", "buttonText", t.Of(store2[3]), t.CaptionOf(store2[3]));
    p.Ok("tap tutorialButton");
    EXPECT_EQ(p.Ok("visible spawner1"), "true");
    p.Send("quit");
    // The walk passes only if the program also ends with exit code 0.
    EXPECT_EQ(p.Finish(), 0);
}

// Makes one test per language, named by its code instead of a number, so a failure shows the
// language at once.
INSTANTIATE_TEST_SUITE_P(Languages, NewPlayer, ::testing::Values("en", "ar", "fr", "ru"),
                         [](const auto& info) { return std::string(info.param); });

// Closing the game at three points mid-tutorial: no started tutorial comes back.
TEST(TutorialRestarts, NoStartedTutorialComesBack) {
    Save save;
    {
        ControlProcess p({"--headless", "--control", "--save", save.path(), "--scene", "1"});
        Walk w{p};
        // Waits for a typed text, so the introduction has surely started before the game is
        // closed.
        ASSERT_TRUE(w.Until("button"));  // mid introduction
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
    {
        ControlProcess p({"--headless", "--control", "--save", save.path(), "--scene", "1"});
        Walk w{p};
        // The interrupted introduction counts as done: the next start in the city has already
        // moved on to the pointer stage.
        EXPECT_EQ(w.Get(state::key::TutorialCity1), "int 2");
        // Long enough for a returning introduction to show its panel, so the check below is not
        // merely too early.
        p.Ok("wait 6");
        EXPECT_EQ(p.Ok("visible panel"), "false") << "the introduction came back";
        EXPECT_EQ(p.Ok("visible finger"), "true") << "the store-1 pointer instead";
        p.Ok("load 2");
        ASSERT_TRUE(w.Until("tutorialButton"));  // mid farm tutorial
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
    {
        ControlProcess p({"--headless", "--control", "--save", save.path(), "--scene", "2"});
        Walk w{p};
        p.Ok("wait 3");
        EXPECT_EQ(p.Ok("visible tutorialPanel"), "false") << "the farm tutorial came back";
        // The farm is open for normal play, not just rid of its panel.
        EXPECT_EQ(p.Ok("interactable Orange/seedButton"), "true");
        p.Ok("load 3");
        ASSERT_TRUE(w.Until("tutorialButton"));  // mid first-store tutorial
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
    ControlProcess p({"--headless", "--control", "--save", save.path(), "--scene", "3"});
    p.Ok("wait 3");
    EXPECT_EQ(p.Ok("visible tutorialPanel"), "false") << "the store tutorial came back";
    EXPECT_EQ(p.Ok("visible spawner1"), "true");
    // The third visit to the city in this save: after the first store has been entered, neither
    // the introduction nor the pointer shows.
    p.Ok("load 1");
    p.Ok("wait 6");
    EXPECT_EQ(p.Ok("visible panel"), "false");
    EXPECT_EQ(p.Ok("visible finger"), "false");
    p.Send("quit");
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
