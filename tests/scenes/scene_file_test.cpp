// Scene files: every shipped one reads and builds; a malformed or inconsistent one fails at
// load with its file, the line and the reason.
#include "scenes/scene_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "city/level.h"
#include "city/loading_manager.h"
#include "city/task_panel.h"
#include "city/task_script.h"
#include "engine/animator.h"
#include "engine/collider2d.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "frontend/main_menu_manager.h"
#include "scenes/scene_kit.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"
#include "tutorials/tutorial_manager_city.h"

namespace {

namespace fs = std::filesystem;
using scenes::SceneFile;
using scenes::SceneFileError;

// Only reads the files and builds nothing, so it catches what the reader can tell by itself; wires
// and presses are resolved in the build, which needs an engine.
TEST(SceneFiles, EveryShippedFileReads) {
    int files = 0;
    // Those a scene includes (its tutorial, say) lie in folders beside the scenes.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PULPORA_SOURCE_DIR) / "assets" / "scenes")) {
        if (entry.is_directory()) continue;
        ++files;
        // A stray file of another kind in the scenes folder fails here, and is then still read
        // like the rest.
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
        EXPECT_NO_THROW(SceneFile::Read(entry.path().string()));
    }
    // With no file found, the loop would check nothing and the test would pass empty.
    EXPECT_GT(files, 0);
}

// Each scene builds from its file with the pieces its C++ makes.
class EveryScene : public testsupport::SceneFixture {};
TEST_F(EveryScene, BuildsFromItsFile) {
    // Runs from scene 0 up to and including the last store's scene, so it counts on scene numbers
    // having no gaps. One engine loads them all in turn, so each scene after the first is also
    // built following another.
    for (int scene = 0; scene <= state::ToInt(state::StoreScene(state::kStoreCount)); ++scene) {
        SCOPED_TRACE(scene);
        EXPECT_NO_THROW(Load(scene));
    }
}

// The city's buildings, markers and store panels follow the store table the city is built
// with: a what-if table shows its prices and levels from the next visit, and the shipped one
// again after it.
TEST_F(EveryScene, TheCityFollowsTheStoreTableItIsBuiltWith) {
    // A copy, so the shipped table stays as it is. Rows count from 0 and the names from 1: row 2
    // is what store03Panel shows, and row 3 is the store of store4red and store04Panel.
    state::StoreTable whatIf = state::kStoreTable;
    whatIf[2].cost = 1234;
    whatIf[2].levelNeeded = 7;
    whatIf[3].bought = false;  // always owned: no markers, no panel
    // UseStoreTable is given a pointer to the local whatIf, so the shipped table must be back in
    // use before whatIf goes. This guard is declared after it and therefore destroyed first, also
    // when the test leaves early through an exception.
    struct Shipped {
        ~Shipped() { state::UseStoreTable(nullptr); }
    } shipped;
    state::UseStoreTable(&whatIf);
    Load(state::ToInt(state::SceneIndex::City));
    EXPECT_EQ(TextOf("store03Panel/storePrice"), "1234$");
    EXPECT_EQ(TextOf("store03Panel/storeLevel"), "Level 7");
    // Asks the session directly with Find, which gives null for a missing object, so that absence
    // can be the expected result.
    EXPECT_EQ(s.Find("store4red", nullptr), nullptr);
    EXPECT_EQ(s.Find("store04Panel", nullptr), nullptr);
    state::UseStoreTable(nullptr);
    Load(state::ToInt(state::SceneIndex::City));
    // Taken from the shipped table and not written out, so a new price there does not break this
    // test.
    EXPECT_EQ(TextOf("store03Panel/storePrice"), std::to_string(state::kStoreTable[2].cost) + "$");
    // Also proves that the null found for this name under the what-if table came from the table
    // and not from a misspelt name.
    EXPECT_NE(Obj("store4red"), nullptr);
}

// The menu comes first and wires to a picture and a button that the file makes after it, so wires
// can only be resolved once all objects exist. The order of objects in a file is free for wires,
// unlike for "from", which needs an object made earlier.
TEST(SceneFiles, BuildWiresFieldsTextsAndPresses) {
    const SceneFile file = SceneFile::Parse(R"({"objects": [
        {"kind": "node", "name": "menu", "components": [
            {"type": "MainMenuManager", "set": {"onSprite": "lit", "buttonClip": "tick"},
             "wire": {"soundImage": "picture", "quitButton": "leave"}}]},
        {"kind": "panel", "name": "picture", "sprite": "switch_on", "size": [10, 10]},
        {"kind": "button", "name": "leave", "sprite": "ui_button", "size": [10, 10],
         "press": {"on": "menu", "operation": "QuitApp"}}
    ]})",
                                            "inline.json");
    eng::Engine engine;
    const scenes::BuiltObjects built = file.Build(engine);
    auto* mm = built.Get<MainMenuManager>("menu");
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->onSprite, "lit");
    EXPECT_EQ(mm->buttonClip, "tick");
    // The field's type decides what a wire hands over: soundImage gets the Image on the named
    // object, while quitButton gets the object itself.
    EXPECT_EQ(mm->soundImage, built.Get<eng::Image>("picture"));
    EXPECT_EQ(mm->quitButton, built["leave"]);
    EXPECT_EQ(mm->menuMusic, "menuMusic");  // a clip the file leaves alone keeps its own name
    // The operation also names the button.
    EXPECT_TRUE(built["leave"]->HasName("QuitApp"));
    // Looking up an unknown name with [] throws instead of giving null, so a test that misspells a
    // name fails at that place. Find is the lookup that returns null.
    EXPECT_THROW(built["nothing"], SceneFileError);
}

// Builds the objects of an inline file.
scenes::BuiltObjects BuildObjects(eng::Engine& engine, const char* objects) {
    // Takes only the bare list and puts the "objects" wrapper around it. The SceneFile is a
    // temporary that is gone on return, so the result is used without it; the engine is the
    // caller's and has to outlive the use of the result.
    return SceneFile::Parse(std::string(R"({"objects": )") + objects + "}", "inline.json").Build(engine);
}

// A close button hides the panel it stands on, pressed as "Close".
TEST(SceneFiles, ACloseButtonHidesItsPanel) {
    eng::Engine engine;
    const scenes::BuiltObjects built = BuildObjects(engine, R"([
        {"kind": "panel", "name": "popup", "sprite": "ui_panel", "size": [10, 10],
         "children": [{"kind": "closeButton", "name": "close", "at": [4, 4]}]},
        {"kind": "panel", "name": "other", "sprite": "ui_panel", "size": [10, 10]}
    ])");
    auto* close = built.Get<eng::Button>("close");
    ASSERT_NE(close, nullptr);
    // The file gives this button no "press", so both the action name and what it does come from
    // its kind.
    EXPECT_EQ(close->actionName(), "Close");
    // Pressed directly on the component, with no touch or position, so the outcome does not depend
    // on where the two overlapping panels lie.
    close->Press();
    EXPECT_FALSE(built["popup"]->activeSelf());
    // The second panel shows that the button hides the panel it stands on and not every panel.
    EXPECT_TRUE(built["other"]->activeSelf());
}

// A panel that pops when it shows carries the pop of that length; one without has none.
TEST(SceneFiles, APanelPopsForItsSeconds) {
    eng::Engine engine;
    const scenes::BuiltObjects built = BuildObjects(engine, R"([
        {"kind": "panel", "name": "popup", "sprite": "ui_panel", "size": [10, 10], "pop": 0.4, "shown": false},
        {"kind": "panel", "name": "still", "sprite": "ui_panel", "size": [10, 10]}
    ])");
    // The popup is made with "shown" false, and is still found by name with its animator in place.
    auto* pop = built.Get<eng::Animator>("popup");
    ASSERT_NE(pop, nullptr);
    // Goes through defaultClip, so the test does not depend on the clip's name; at() throws if the
    // default names a clip that is not there.
    EXPECT_FLOAT_EQ(pop->clips.at(pop->defaultClip).length, 0.4f);
    EXPECT_EQ(built.Get<eng::Animator>("still"), nullptr);
}

// A fixed number of texts (a loading screen's frames) takes a list of exactly that many.
TEST(SceneFiles, AFixedListTakesItsTexts) {
    eng::Engine engine;
    const scenes::BuiltObjects built = BuildObjects(engine, R"([
        {"kind": "node", "name": "loading", "components": [
            {"type": "LoadingManager", "set": {"animationSrites": ["a", "b", "c", "d", "e", "f", "g", "h"]}}]}
    ])");
    // The first and the last of the eight texts together show that the list was filled from end to
    // end and in order. A list of two is refused, as a row of kBadFiles checks.
    const auto& frames = built.Get<LoadingManager>("loading")->animationSrites;
    EXPECT_EQ(frames.front(), "a");
    EXPECT_EQ(frames.back(), "h");
}

// The C++ part of a scene wires by name too; a field its component does not declare, or a
// value of another type, stops the build.
TEST(SceneFiles, WiringByNameRefusesUndeclaredFieldsAndOtherTypes) {
    eng::Engine engine;
    // Made by hand without a scene file: one object with the component, one with an Image to wire,
    // and one with no Image to be refused.
    auto* mm = engine.CreateObject("menu", eng::Space::World)->AddComponent<MainMenuManager>();
    auto* picture = engine.CreateObject("picture", eng::Space::Screen);
    picture->AddComponent<eng::Image>();
    auto* bare = engine.CreateObject("bare", eng::Space::Screen);
    // The refusals run first on an untouched component, and the valid wire and set after them show
    // that the same component still accepts what fits.
    EXPECT_THROW(kit::Wire(mm, "oven", picture), std::logic_error);
    EXPECT_THROW(kit::Wire(mm, "soundImage", bare), std::logic_error);  // no Image on it
    // soundImage is a real field, but it holds an object's Image, so a text is refused even where
    // it would be a good sprite name.
    EXPECT_THROW(kit::Set(mm, "soundImage", "switch_on"), std::logic_error);
    kit::Wire(mm, "soundImage", picture);
    EXPECT_EQ(mm->soundImage, picture->GetComponent<eng::Image>());
    EXPECT_TRUE(picture->HasName("soundImage"));  // the field's name also addresses it
    kit::Set(mm, "offSprite", "dark");
    EXPECT_EQ(mm->offSprite, "dark");
}

// Numbers and yes-or-no values set fields of their type, "field[i]" wires one element of a
// fixed list, a link wires without naming the object after the field, "parent" puts an object
// under one made before, and a sprite takes a touch area and a loop of frames.
TEST(SceneFiles, NumbersIndexesLinksLateChildrenAndSpriteLoops) {
    eng::Engine engine;
    const scenes::BuiltObjects built = BuildObjects(engine, R"([
        {"kind": "screen", "name": "list", "size": [10, 10], "components": [
            {"type": "TaskPanel", "link": {"tasksScripts[19]": "entry"}, "wire": {"firstPos": "top"}}]},
        {"kind": "screen", "name": "top", "size": [1, 1]},
        {"kind": "screen", "name": "grid", "size": [10, 10], "parent": "list", "components": [
            {"type": "TaskGrid", "set": {"columns": 3, "cellWidth": 490.5}, "link": {"back": "top"}}]},
        {"kind": "screen", "name": "entry", "size": [1, 1], "parent": "grid", "components": [{"type": "taskScript"}]},
        {"kind": "sprite", "name": "walker", "sprite": "w_0", "size": [1, 2], "tapArea": [1, 1.5],
         "frames": ["w_0", "w_1"], "frameSeconds": 0.25, "animation": "walk"}
    ])");
    auto* panel = built.Get<TaskPanel>("list");
    // Index 19 is the last place of the list; index 20 is refused in kBadFiles. The entry object
    // comes later in the file than the panel, so links, like wires, wait until all objects are
    // made.
    EXPECT_EQ(panel->tasksScripts[19], built.Get<taskScript>("entry"));
    // An indexed link fills its own element and leaves the others null.
    EXPECT_EQ(panel->tasksScripts[0], nullptr);
    // Here is the difference between the two words: "link" sets the field only, while "wire" also
    // lets the object be found by the field's name, as the next check shows for firstPos.
    EXPECT_FALSE(built["entry"]->HasName("tasksScripts"));
    EXPECT_TRUE(built["top"]->HasName("firstPos"));
    EXPECT_FALSE(built["top"]->HasName("back"));
    auto* grid = built.Get<TaskGrid>("grid");
    // The same JSON kind of value fills an int and a float field. A whole number suits the int;
    // 2.5 for columns is refused in kBadFiles.
    EXPECT_EQ(grid->columns, 3);
    EXPECT_FLOAT_EQ(grid->cellWidth, 490.5f);
    EXPECT_EQ(grid->back, built["top"]);
    // These two objects stand at the root of the file and are hung in place by "parent": grid
    // under list, and entry under grid, which is itself placed that way.
    EXPECT_EQ(built["grid"]->transform.parent(), built["list"]);
    EXPECT_EQ(built["entry"]->transform.parent(), built["grid"]);
    auto* steps = built.Get<eng::Animator>("walker");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->defaultClip, "walk");
    const eng::AnimClip& clip = steps->clips.at("walk");
    // Two frames of 0.25 seconds give a clip of 0.5 seconds, and the second frame's key stands at
    // 1 * 0.25. The length runs past the last key, so the last frame is shown as long as the
    // first.
    EXPECT_FLOAT_EQ(clip.length, 0.5f);
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.tracks.at(0).keys.at(1).sprite, "w_1");
    EXPECT_FLOAT_EQ(clip.tracks.at(0).keys.at(1).t, 0.25f);
    auto* collider = built.Get<eng::Collider2D>("walker");
    ASSERT_NE(collider, nullptr);
    // The height comes from "tapArea" (1.5) and not from the picture's size (2).
    EXPECT_FLOAT_EQ(collider->height, 1.5f);
    EXPECT_FLOAT_EQ(collider->minTouchSide, kit::kMinTouch / eng::kPixelsPerUnit);  // at least a thumb wide
}

// The controls that stand in the world: a button pressed where it is drawn, a label, a growth
// bar with its fill; a pulsing sprite; a repeat over rows of its own.
TEST(SceneFiles, WorldControlsPulsesAndARepeatsOwnRows) {
    eng::Engine engine;
    const scenes::BuiltObjects built = BuildObjects(engine, R"([
        {"kind": "node", "name": "bar", "components": [{"type": "Level", "wire": {"levelUpAim": "aim"}}]},
        {"kind": "sprite", "name": "aim", "sprite": "aim", "size": [1, 1], "pulse": [0.5, 2, 0.4]},
        {"kind": "repeat", "rows": [{"name": "on", "open": true, "x": 1.5, "other": "first"},
                                    {"name": "off", "open": false, "x": -2, "other": ""}], "objects": [
          {"kind": "worldButton", "name": "{name}", "sprite": "round", "at": ["{x}", 1], "size": [1.5, 0.5],
           "order": 4, "interactable": "{open}", "aliases": ["{other}"], "press": {"on": "bar", "operation": "TurnOff"},
           "children": [
             {"kind": "worldLabel", "name": "{name}Price", "text": "{x}$", "size": [2, 1], "fontSize": 44,
              "order": 6, "color": "red", "outline": "white"},
             {"kind": "worldSlider", "name": "{name}Bar", "size": [4, 0.5], "range": [2, 10], "order": 5,
              "fill": "#42A5F5"}
           ]}
        ]}
    ])");
    // The same two rows as in the file, so every value below is checked once for an open row with
    // a fraction and once for a closed row with a negative whole number.
    for (const auto& [name, open, x] : {std::tuple{"on", true, 1.5f}, std::tuple{"off", false, -2.f}}) {
        SCOPED_TRACE(name);
        eng::GameObject* o = built[name];
        // Only x comes from the row; the 1 is a plain number in the same list, so formulas and
        // numbers can be mixed in one place.
        EXPECT_EQ(o->transform.localPosition(), (eng::Vec3{x, 1, 0}));
        EXPECT_FLOAT_EQ(o->width, 1.5f);
        auto* picture = o->GetComponent<eng::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, "round");
        EXPECT_EQ(picture->sortingOrder, 4);
        auto* button = o->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr);
        // The formula "{open}" stands alone in its text and gives a real yes-or-no value, not the
        // word.
        EXPECT_EQ(button->interactable, open);
        EXPECT_TRUE(o->HasName("TurnOff"));
        auto* price = built.Get<eng::Text>(std::string(name) + "Price");
        EXPECT_EQ(price->gameObject->transform.parent(), o);
        // Numbers go into a text in their shortest form: 1.5 gives "1.5$", and -2 gives "-2$"
        // without a decimal point.
        EXPECT_EQ(price->text, (open ? "1.5$" : "-2$"));
        EXPECT_EQ(price->color, kit::palette::red);
        EXPECT_EQ(price->outline, kit::palette::white);
        EXPECT_EQ(price->sortingOrder, 6);
        auto* bar = built.Get<eng::Slider>(std::string(name) + "Bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->minValue, 2);
        EXPECT_FLOAT_EQ(bar->maxValue, 10);
        // The file sets no value, so the bar starts at the lower end of its range [2, 10].
        EXPECT_FLOAT_EQ(bar->value(), 2);
        // The slider holds its fill as a more general type. The cast gives null if the fill is not
        // a world sprite, and the assert then stops before it is used.
        auto* fill = dynamic_cast<eng::SpriteRenderer*>(bar->fill);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->gameObject->name, std::string(name) + "BarFill");
        EXPECT_EQ(fill->gameObject->transform.parent(), bar->gameObject);
        // The hex pairs of #42A5F5 are 0x42 = 66, 0xA5 = 165 and 0xF5 = 245.
        EXPECT_EQ(fill->color, eng::Color::Rgb(66, 165, 245));
        // The bar has order 5 in the file and its fill is drawn one above it, at 6; with equal
        // orders it would not be certain that the fill shows.
        EXPECT_EQ(fill->sortingOrder, 6);  // over the bar
    }
    EXPECT_TRUE(built["on"]->HasName("first"));
    // Follows the press through to its effect: the button runs TurnOff on "bar", whose levelUpAim
    // was wired to "aim", and that object is hidden.
    built.Get<eng::Button>("on")->Press();
    EXPECT_FALSE(built["aim"]->activeSelf());

    auto* pulse = built.Get<eng::Animator>("aim");
    ASSERT_NE(pulse, nullptr);
    // The pulse [0.5, 2, 0.4] reads as smallest scale, largest scale and seconds. The sprite goes
    // from 0.5 to 2 and back, with the peak halfway at 0.2, and it ends at the scale it began with
    // so that the loop does not jump.
    const eng::AnimClip& clip = pulse->clips.at(pulse->defaultClip);
    EXPECT_TRUE(clip.loop);
    EXPECT_FLOAT_EQ(clip.length, 0.4f);
    const eng::AnimTrack& scale = clip.tracks.at(0);
    EXPECT_EQ(scale.property, eng::AnimTrack::Property::Scale);
    // An assert and not an expect, because the lines after it index the keys up to 2.
    ASSERT_EQ(scale.keys.size(), 3u);
    EXPECT_FLOAT_EQ(scale.keys[1].t, 0.2f);
    EXPECT_EQ(scale.keys[1].v, (eng::Vec3{2, 2, 1}));
    EXPECT_EQ(scale.keys[2].v, (eng::Vec3{0.5f, 0.5f, 1}));
}

// A small table of the test's own, so that a repeat's rows are the test's to change.
std::vector<scenes::TableRow> gStalls;
// Replaces the whole table, so each test that uses it starts with its own rows whatever ran
// before. "open" is worked out from the price: above 2 is open, so a price of 1 is closed and 3 is
// open.
void UseStalls(const std::vector<std::pair<std::string, int>>& stalls) {
    gStalls.clear();
    for (const auto& [name, price] : stalls)
        gStalls.push_back({{{"name", name}, {"price", static_cast<double>(price)}, {"open", price > 2}}});
    // The function registered here captures nothing and returns a reference to the global, so it
    // reads the rows as they are when a build asks, and stays valid after UseStalls returns.
    scenes::AddSceneTable("stalls", []() -> const std::vector<scenes::TableRow>& { return gStalls; });
}

// A repeat makes its objects once per row: the row's fields and the index in names, texts,
// places and wiring; "where" keeps rows, "when" keeps objects; an inner repeat sees the outer
// index; what it makes is wired by name like the file's own objects.
TEST(SceneFiles, ARepeatMakesItsObjectsOncePerRow) {
    // Of the three rows, pear (1) is not open and drops out. The index counts the rows that
    // remain, so plum has i = 0 and fig has i = 1.
    UseStalls({{"pear", 1}, {"plum", 3}, {"fig", 4}});
    // The raw string needs its own delimiter, because the label's text ends in a bracket followed
    // by a quote, which would close a plain R"( string in the middle.
    const SceneFile file = SceneFile::Parse(R"json({"objects": [
        {"kind": "node", "name": "menu", "components": [{"type": "MainMenuManager", "wire": {"quitButton": "buy_fig"}}]},
        {"kind": "repeat", "over": "stalls", "where": "open", "objects": [
            {"kind": "panel", "name": "stall_{name}", "sprite": "stall_{name}", "at": ["{10 + 5*i}", "{price * 2}"],
             "size": [4, 4], "wireInto": ["menu.soundImage"], "setInto": {"menu.onSprite": "lit_{name}"},
             "children": [
               {"kind": "label", "name": "price_{name}", "text": "{price}$ ({name == 'fig'})", "size": [4, 1]},
               {"kind": "repeat", "count": "price - 1", "index": "k", "objects": [
                 {"kind": "node", "name": "seat_{i}_{k}", "at": ["{k / 2}", 0]}]}
             ]},
            {"kind": "button", "name": "buy_{name}", "sprite": "ui_button", "size": [1, 1], "when": "price > 3",
             "press": {"on": "menu", "operation": "QuitApp"}}
        ]}
    ]})json",
                                            "inline.json");
    eng::Engine engine;
    const scenes::BuiltObjects built = file.Build(engine);
    bool several = false;
    // Find gives null for a name that was not made, where [] would throw, so it serves for every
    // check here that something is absent.
    EXPECT_EQ(built.Find("stall_pear", several), nullptr);  // not open
    for (const auto& [name, i, price] : {std::tuple{"plum", 0, 3}, std::tuple{"fig", 1, 4}}) {
        SCOPED_TRACE(name);
        eng::GameObject* stall = built[std::string("stall_") + name];
        EXPECT_EQ(stall->GetComponent<eng::Image>()->sprite, std::string("stall_") + name);
        // The place is {10 + 5*i} and {price * 2}: plum lands at (10, 6) and fig at (15, 8).
        EXPECT_EQ(stall->transform.localPosition(), (eng::Vec3{10.f + 5.f * i, 2.f * price, 0}));
        // A comparison inside a text prints as a word, so the labels read "3$ (false)" for plum
        // and "4$ (true)" for fig.
        EXPECT_EQ(built.Get<eng::Text>(std::string("price_") + name)->text,
                  std::to_string(price) + "$ (" + (i == 1 ? "true" : "false") + ")");
        // The inner count is price - 1: plum gets seats 0 and 1, fig gets 0, 1 and 2, placed k / 2
        // apart at 0, 0.5 and 1. The division keeps its fraction, unlike one between ints in C++.
        for (int k = 0; k < price - 1; ++k)
            EXPECT_FLOAT_EQ(built["seat_" + std::to_string(i) + "_" + std::to_string(k)]->transform.localPosition().x,
                            k / 2.f);
        // The seat after the last one must be missing; without this check, a count one too high
        // would pass.
        EXPECT_EQ(built.Find("seat_" + std::to_string(i) + "_" + std::to_string(price - 1), several), nullptr);
    }
    // The "when" formula is price > 3, so plum at exactly 3 gets no button and fig at 4 does.
    EXPECT_EQ(built.Find("buy_plum", several), nullptr);
    auto* mm = built.Get<MainMenuManager>("menu");
    // The menu stands before the repeat and names an object that only the fig row makes, so wires
    // see what the repeats have made.
    EXPECT_EQ(mm->quitButton, built["buy_fig"]);
    EXPECT_EQ(mm->soundImage, built.Get<eng::Image>("stall_fig"));  // the last row's wins
    // Both open rows set this field one after the other, plum first, so the text of fig is the one
    // that stays.
    EXPECT_EQ(mm->onSprite, "lit_fig");
}

// The rows are asked for at each build, so a changed table shows from the next one.
TEST(SceneFiles, ARepeatFollowsItsTableFromBuildToBuild) {
    UseStalls({{"pear", 1}, {"plum", 3}});
    // Parsed once and built twice below. Had the rows been copied in while parsing, the second
    // build would still make pear and plum.
    const SceneFile file = SceneFile::Parse(
        R"({"objects": [{"kind": "repeat", "over": "stalls", "objects": [{"kind": "node", "name": "{name}"}]}]})",
        "inline.json");
    bool several = false;
    {
        // The first engine and its objects end with this block, so the second build shares nothing
        // with it but the parsed file.
        eng::Engine engine;
        const scenes::BuiltObjects built = file.Build(engine);
        EXPECT_NE(built.Find("plum", several), nullptr);
        EXPECT_EQ(built.Find("fig", several), nullptr);
    }
    // Changed between the two builds without touching the file: plum has to disappear as well as
    // fig appear, so the rows are replaced and not added to.
    UseStalls({{"fig", 1}});
    eng::Engine engine;
    const scenes::BuiltObjects built = file.Build(engine);
    EXPECT_EQ(built.Find("plum", several), nullptr);
    EXPECT_NE(built.Find("fig", several), nullptr);
}

// The game's own tables follow the tables they show.
TEST(SceneFiles, TheGameTablesFollowTheirRows) {
    // Each object's name is put together from the fields of its row, so finding an object by the
    // expected name checks all those fields at once.
    const SceneFile file = SceneFile::Parse(R"({"objects": [
        {"kind": "repeat", "over": "stores", "where": "bought", "objects": [
            {"kind": "node", "name": "store{number}_{cost}_{levelNeeded}_{fruit1Name}"}]},
        {"kind": "repeat", "over": "fruits", "objects": [{"kind": "node", "name": "{index}_{stockKey}"}]},
        {"kind": "repeat", "over": "tasks", "where": "i == 0", "objects": [{"kind": "node", "name": "{targetKey}"}]}
    ]})",
                                            "inline.json");
    eng::Engine engine;
    const scenes::BuiltObjects built = file.Build(engine);
    // Dereferenced without a check, so the store table has to keep a store number 2.
    const state::StoreRow& second = *state::FindStoreRow(2);
    // The expected name is worked out from the table's current row, so changed prices and levels
    // do not break it. The file counts a store's fruits from 1, so fruit1Name belongs to
    // fruits[0].
    EXPECT_NO_THROW(built["store2_" + std::to_string(second.cost) + "_" + std::to_string(second.levelNeeded) + "_" +
                          std::string(state::FruitName(second.fruits[0]))]);
    bool several = false;
    EXPECT_EQ(built.Find("store1_0_1_Lemon", several), nullptr);  // always owned
    // The index field counts from 0, so 8 is the ninth row of the fruit table; moving Watermelon
    // within it breaks this line.
    EXPECT_NO_THROW(built["8_" + state::StockKey(state::Fruit::Watermelon)]);
    EXPECT_NO_THROW(built[state::TaskTargetKey(state::Tasks()[0])]);
}

// One faulty scene file and the error it must give. The message is checked only for its start,
// made from the line, and for the reason as a fragment, so the rest of its wording may change.
struct BadFile {
    // Its letters and digits alone become the test's name, so two rows must differ in more than
    // spaces and punctuation.
    const char* what;
    const char* text;
    // Counted from 1, in the text after FIRST has been joined on.
    int line;
    const char* reason;
};

// Has no members of its own: each row runs in a fresh fixture with its own engine, so one row's
// failed build cannot affect another.
class BadSceneFile : public ::testing::TestWithParam<BadFile> {};

// Parsing and building share one try, since some faults show in the text alone and others, such as
// a wire to a missing object, only once objects exist. An exception of another type is not caught
// here and fails the test.
TEST_P(BadSceneFile, FailsWithTheFileTheLineAndTheReason) {
    const BadFile& c = GetParam();
    try {
        // Lives inside the try, so the objects of a build that stops halfway are gone before the
        // message is checked.
        eng::Engine engine;
        SceneFile::Parse(c.text, "bad.json").Build(engine);
        FAIL() << "no error for " << c.what;
    } catch (const SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("bad.json:" + std::to_string(c.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// Each starts with a valid object on line 2, so the fault's line is its own.
#define FIRST "{\"objects\": [\n{\"kind\": \"node\", \"name\": \"menu\"},\n"
const BadFile kBadFiles[] = {
    {"a missing comma", FIRST "{\"kind\": \"node\" \"name\": \"x\"}\n]}", 3, "syntax error"},
    {"no list of objects", "{\"things\": []}", 1, "\"objects\" list"},
    {"an unknown kind", FIRST "\n{\"kind\": \"window\", \"name\": \"x\"}\n]}", 4, "\"window\" is not a kind"},
    {"a misspelt property", FIRST "{\"kind\": \"panel\", \"name\": \"x\", \"size\": [1, 1], \"sprit\": \"a\"}\n]}", 3,
     "\"sprit\" is not a property"},
    {"a missing size", FIRST "{\"kind\": \"panel\", \"name\": \"x\"}\n]}", 3, "\"size\" is missing"},
    {"a place of one number", FIRST "{\"kind\": \"node\", \"name\": \"x\", \"at\": [1]}\n]}", 3, "[x, y]"},
    {"a bad colour", FIRST "{\"kind\": \"panel\", \"name\": \"x\", \"size\": [1, 1], \"color\": \"#12345G\"}\n]}", 3,
     "not a colour"},
    {"a name with a slash", FIRST "{\"kind\": \"node\", \"name\": \"a/b\"}\n]}", 3, "without a slash"},
    {"an unknown component",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"Oven\"}]}\n]}", 4,
     "\"Oven\" is not a component type"},
    {"a field no one declares",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"MainMenuManager\", \"wire\": "
           "{\"oven\": \"menu\"}}]}\n]}",
     4, "declares no field \"oven\""},
    {"a wire to a missing object",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"MainMenuManager\", \"wire\": "
           "{\"quitButton\": \"door\"}}]}\n]}",
     4, "no object of this file is named \"door\""},
    {"a wire to an object of another type",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"MainMenuManager\", \"wire\": "
           "{\"soundImage\": \"menu\"}}]}\n]}",
     4, "takes another type"},
    {"a text for an object field",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"MainMenuManager\", \"set\": "
           "{\"quitButton\": \"door\"}}]}\n]}",
     4, "no field \"quitButton\" that takes this value"},
    {"too few texts for a fixed list",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"LoadingManager\", \"set\": "
           "{\"animationSrites\": [\"a\", \"b\"]}}]}\n]}",
     4, "no field \"animationSrites\" that takes this value"},
    {"a close button at the root", FIRST "{\"kind\": \"closeButton\", \"name\": \"close\"}\n]}", 3,
     "on the panel it closes"},
    {"a click without its object",
     FIRST "{\"kind\": \"panel\", \"name\": \"p\", \"size\": [1, 1], \"children\": [\n{\"kind\": \"closeButton\", "
           "\"name\": \"close\", \"click\": \"PlayButton\"}]}\n]}",
     4, "\"click\" names an object and its operation"},
    {"a button that does nothing", FIRST "{\"kind\": \"button\", \"name\": \"b\", \"size\": [1, 1]}\n]}", 3,
     "what a press does"},
    {"a press of an unknown operation",
     FIRST "{\"kind\": \"button\", \"name\": \"b\", \"size\": [1, 1],\n \"press\": {\"on\": \"menu\", \"operation\": "
           "\"Fly\"}}\n]}",
     4, "has the operation \"Fly\""},
    {"a wire to a name two objects share",
     FIRST "{\"kind\": \"node\", \"name\": \"menu\",\n \"components\": [{\"type\": \"MainMenuManager\", \"wire\": "
           "{\"quitButton\": \"menu\"}}]}\n]}",
     4, "names several objects"},
    {"a piece the scene does not make", FIRST "{\"kind\": \"piece\", \"name\": \"oven\"}\n]}", 3,
     "makes no piece \"oven\""},
    {"a path to a child that is not there",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"MainMenuManager\", \"wire\": "
           "{\"quitButton\": \"menu/door\"}}]}\n]}",
     4, "\"menu/door\" names no objects"},
    {"an include with a name", FIRST "{\"kind\": \"include\", \"file\": \"x\", \"name\": \"y\"}\n]}", 3,
     "\"name\" is not a property of an include"},
    {"an include that climbs out of the scenes", FIRST "{\"kind\": \"include\", \"file\": \"../keys\"}\n]}", 3,
     "not \"../keys\""},
    {"an include of a file that is not there", FIRST "{\"kind\": \"include\", \"file\": \"nowhere/none\"}\n]}", 3,
     "there is no scene file"},
    {"a place from an object made later",
     FIRST "{\"kind\": \"node\", \"name\": \"x\", \"from\": \"y\"},\n{\"kind\": \"node\", \"name\": \"y\"}\n]}", 3,
     "no object of this file is named \"y\""},
    {"a parent that is not there", FIRST "{\"kind\": \"node\", \"name\": \"x\", \"parent\": \"door\"}\n]}", 3,
     "no object of this file is named \"door\""},
    {"a link of a number",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"MainMenuManager\", \"link\": "
           "{\"quitButton\": 3}}]}\n]}",
     4, "takes a name or a list of names"},
    {"a link to an object of another type",
     FIRST "{\"kind\": \"node\", \"name\": \"x\",\n \"components\": [{\"type\": \"MainMenuManager\", \"link\": "
           "{\"soundImage\": \"menu\"}}]}\n]}",
     4, "takes another type"},
    {"a repeat over no table", FIRST "{\"kind\": \"repeat\", \"over\": \"ovens\", \"objects\": []}\n]}", 3,
     "no table \"ovens\""},
    {"a repeat with neither rows nor a count", FIRST "{\"kind\": \"repeat\", \"objects\": []}\n]}", 3, "one of them"},
    {"a count that is not whole", FIRST "{\"kind\": \"repeat\", \"count\": \"5 / 2\", \"objects\": []}\n]}", 3,
     "a whole number"},
    {"a field the table does not have",
     FIRST "{\"kind\": \"repeat\", \"over\": \"stores\", \"objects\": [\n{\"kind\": \"node\", \"name\": "
           "\"n{colour}\"}]}\n]}",
     4, "no field \"colour\" here (there are: i, number"},
    {"a formula with a stray sign",
     FIRST "{\"kind\": \"repeat\", \"count\": 2, \"objects\": [\n{\"kind\": \"node\", \"name\": \"n\", \"at\": "
           "[\"{3 * }\", 0]}]}\n]}",
     4, "the formula \"3 * \" is wrong: a value is missing"},
    {"a number with two points",
     FIRST "{\"kind\": \"repeat\", \"count\": 2, \"objects\": [\n{\"kind\": \"node\", \"name\": \"n\", \"at\": "
           "[\"{1.2.5}\", 0]}]}\n]}",
     4, "\".5\" is left over"},
    {"a point with no digits",
     FIRST "{\"kind\": \"repeat\", \"count\": 2, \"objects\": [\n{\"kind\": \"node\", \"name\": \"n\", \"at\": "
           "[\"{2 * .}\", 0]}]}\n]}",
     4, "\".\" is not a number"},
    {"a division by zero",
     FIRST "{\"kind\": \"repeat\", \"count\": 2, \"objects\": [\n{\"kind\": \"node\", \"name\": \"n{1 / i}\"}]}\n]}", 4,
     "a division by zero"},
    {"a brace left open",
     FIRST "{\"kind\": \"repeat\", \"count\": 1, \"objects\": [\n{\"kind\": \"node\", \"name\": \"n{i\"}]}\n]}", 4,
     "opens a { it does not close"},
    {"a text where a number goes",
     FIRST "{\"kind\": \"repeat\", \"over\": \"stores\", \"objects\": [\n{\"kind\": \"node\", \"name\": \"n{i}\", "
           "\"at\": [\"{fruit1}\", 0]}]}\n]}",
     4, "must hold numbers"},
    {"a when outside a repeat", FIRST "{\"kind\": \"node\", \"name\": \"x\", \"when\": \"true\"}\n]}", 3,
     "inside a repeat"},
    {"a field wired into from a repeat that no one declares",
     FIRST "{\"kind\": \"repeat\", \"count\": 1, \"objects\": [\n{\"kind\": \"node\", \"name\": \"n\", "
           "\"wireInto\": [\"menu.oven\"]}]}\n]}",
     4, "nothing on \"menu\" declares a field \"oven\""},
    {"a fraction for a whole number",
     FIRST "{\"kind\": \"screen\", \"name\": \"g\", \"size\": [1, 1],\n \"components\": [{\"type\": \"TaskGrid\", "
           "\"set\": {\"columns\": 2.5}}]}\n]}",
     4, "no field \"columns\" that takes this value"},
    {"an index past the end of a list",
     FIRST "{\"kind\": \"screen\", \"name\": \"t\", \"size\": [1, 1],\n \"components\": [{\"type\": \"TaskPanel\", "
           "\"link\": {\"tasksScripts[20]\": \"menu\"}}]}\n]}",
     4, "takes another type of value or index"},
    {"an index on a field that is no list",
     FIRST "{\"kind\": \"screen\", \"name\": \"t\", \"size\": [1, 1],\n \"components\": [{\"type\": \"TaskPanel\", "
           "\"wire\": {\"firstPos[0]\": \"menu\"}}]}\n]}",
     4, "takes another type of value or index"},
    {"a parent below the root",
     FIRST "{\"kind\": \"node\", \"name\": \"x\", \"children\": [\n{\"kind\": \"node\", \"name\": \"y\", "
           "\"parent\": \"menu\"}]}\n]}",
     4, "at the root of the file"},
    {"a touch area of no size",
     FIRST "{\"kind\": \"sprite\", \"name\": \"s\", \"sprite\": \"a\", \"size\": [1, 1], \"tapArea\": [0, 1]}\n]}", 3,
     "both above 0"},
    {"frames without their seconds",
     FIRST "{\"kind\": \"sprite\", \"name\": \"s\", \"sprite\": \"a\", \"size\": [1, 1], \"frames\": [\"a\"]}\n]}", 3,
     "how long each frame shows"},
    {"a repeat's rows that are not objects", FIRST "{\"kind\": \"repeat\", \"rows\": [1, 2], \"objects\": []}\n]}", 3,
     "is a list of {"},
    {"a repeat's row holding a list", FIRST "{\"kind\": \"repeat\", \"rows\": [\n{\"a\": [1]}], \"objects\": []}\n]}",
     4, "is a list of {"},
    {"a repeat over a table and its own rows",
     FIRST "{\"kind\": \"repeat\", \"count\": 2, \"rows\": [], \"objects\": []}\n]}", 3, "one of them"},
    {"a pulse of no seconds",
     FIRST "{\"kind\": \"sprite\", \"name\": \"s\", \"sprite\": \"a\", \"size\": [1, 1], \"pulse\": [1, 2, 0]}\n]}", 3,
     "the seconds above 0"},
    {"a world button that does nothing",
     FIRST "{\"kind\": \"worldButton\", \"name\": \"b\", \"sprite\": \"a\", \"size\": [1, 1]}\n]}", 3,
     "what a press does"},
    {"a world label with a sprite",
     FIRST "{\"kind\": \"worldLabel\", \"name\": \"t\", \"sprite\": \"a\", \"size\": [1, 1]}\n]}", 3,
     "\"sprite\" is not a property of a worldLabel"},
};
#undef FIRST

// Makes one test of each row, so a failing row shows by its name and the others still run.
INSTANTIATE_TEST_SUITE_P(SceneFiles, BadSceneFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so everything else is dropped: "a missing comma" becomes
                             // "amissingcomma".
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A piece reads what differs between the scenes that share it from its own line of the file.
TEST(SceneFiles, APieceReadsItsOwnValues) {
    const SceneFile file = SceneFile::Parse(
        "{\"objects\": [\n{\"kind\": \"piece\", \"name\": \"stall\", \"awning\": \"#FF8000\"}\n]}", "piece.json");
    // Declared outside the try and filled through a reference, so it keeps the first colour after
    // the build has thrown.
    eng::Color seen;
    const scenes::Pieces pieces = {
        {"stall", [&](eng::Engine&, eng::GameObject*, const scenes::BuiltObjects&, const scenes::PieceArgs& args) {
             // This first colour is read before the missing one stops the build, which is why it
             // can be checked at the end: #FF8000 gives 255, 128, 0.
             seen = args.Colour("awning");
             args.Colour("roof");  // not in the file
         }}};
    eng::Engine engine;
    try {
        file.Build(engine, pieces);
        FAIL() << "no error for a missing colour";
    } catch (const SceneFileError& e) {
        // The whole message is compared here, not a fragment. The piece's own code never mentions
        // the file or the line; both come with the args it was given.
        EXPECT_EQ(std::string(e.what()), "piece.json:2: the piece needs a colour \"roof\"");
    }
    EXPECT_EQ(seen, eng::Color::Rgb(255, 128, 0));
}

// An object can stand at an offset from another's place (in their parent's space when they
// share one, else in the world), under an object of its choosing, at its own scale; "link"
// sets a field, or adds to a list field, without naming the object after it.
TEST(SceneFiles, PlacesFromAnotherObjectAndLinksAListWithoutNaming) {
    eng::Engine engine;
    const scenes::BuiltObjects built = BuildObjects(engine, R"([
        {"kind": "node", "name": "anchor", "at": [5, 5], "children": [{"kind": "node", "name": "inner", "at": [1, 1]}]},
        {"kind": "node", "name": "beside", "from": "inner", "at": [0, 2], "scale": [0.5, 0.25]},
        {"kind": "node", "name": "sibling", "parent": "anchor", "from": "inner", "at": [0, 2]},
        {"kind": "node", "name": "tutorial", "components": [
            {"type": "TutorialManagerCity", "link": {"taskList": "anchor", "covers": ["inner", "beside"]},
             "wire": {"finger": "sibling"}}]}
    ])");
    // The anchor is at (5, 5) and inner at (1, 1) within it, so inner stands at (6, 6) in the
    // world. "beside" is at the root and does not share that parent, so its offset (0, 2) is added
    // in the world, giving (6, 8).
    const eng::Vec3 beside = built["beside"]->transform.position();
    EXPECT_FLOAT_EQ(beside.x, 6);
    EXPECT_FLOAT_EQ(beside.y, 8);
    EXPECT_FLOAT_EQ(built["beside"]->transform.localScale().y, 0.25f);
    eng::GameObject* sibling = built["sibling"];
    EXPECT_EQ(sibling->transform.parent(), built["anchor"]);
    // The sibling has the same parent as inner, so the sum is made in the anchor's space: (1, 1) +
    // (0, 2) = (1, 3). Using inner's world place here would give (6, 8) and move it by the anchor
    // twice.
    EXPECT_FLOAT_EQ(sibling->transform.localPosition().x, 1);
    EXPECT_FLOAT_EQ(sibling->transform.localPosition().y, 3);

    auto* t = built.Get<TutorialManagerCity>("tutorial");
    EXPECT_EQ(t->taskList, built["anchor"]);
    // A list field takes the names in the order the file gives them.
    EXPECT_EQ(t->covers, (std::vector<eng::GameObject*>{built["inner"], built["beside"]}));
    EXPECT_FALSE(built["anchor"]->HasName("taskList"));
    EXPECT_FALSE(built["inner"]->HasName("covers"));
    // The same component takes "wire" beside "link": the two checks above find no new names, while
    // the wired object does answer to its field's name.
    EXPECT_EQ(t->finger, sibling);
    EXPECT_TRUE(sibling->HasName("finger"));
}

// A file takes in another's objects where it includes it; a fault in the included file is
// told with that file and its line.
TEST(SceneFiles, AnIncludedFileAddsItsObjectsInPlace) {
    testsupport::TempDir tmp;
    // Has to come before the first write into it: an ofstream does not make folders, and it would
    // fail without a word.
    fs::create_directories(tmp.path / "parts");
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    // Opening also empties an existing file, which lets the cases below rewrite the same name.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(tmp.File(name)) << text; };
    write("main.json", R"({"objects": [
        {"kind": "node", "name": "first"},
        {"kind": "include", "file": "parts/middle"},
        {"kind": "node", "name": "last", "from": "middle", "at": [1, 0]}
    ]})");
    write("parts/middle.json", R"({"objects": [
        {"kind": "node", "name": "middle", "at": [3, 4], "components": [
            {"type": "MainMenuManager", "wire": {"quitButton": "first"}}]}
    ]})");
    eng::Engine engine;
    // The include is named without ".json" and is looked up from the folder of the file that
    // includes it, so inside parts/middle.json the name "middle" means that file itself.
    const scenes::BuiltObjects built = SceneFile::Read(tmp.File("main.json")).Build(engine);
    std::vector<std::string> order;
    for (const eng::GameObject* o : engine.objects()) order.push_back(o->name);
    // The engine lists its objects in the order they were made, so this shows that the included
    // ones come at the place of the include and not after the rest.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "middle", "last"}));
    // Names are shared in both directions: the included file wires to "first" of the main file,
    // and the main file places "last" from "middle", at 3 + 1 = 4.
    EXPECT_EQ(built.Get<MainMenuManager>("middle")->quitButton, built["first"]);
    EXPECT_FLOAT_EQ(built["last"]->transform.position().x, 4);

    // Errors give the included file's path in normal form, so the expected start is brought into
    // the same form before comparing.
    const std::string middle = (tmp.path / "parts" / "middle.json").lexically_normal().string();
    struct Case {
        const char* what;
        // What parts/middle.json holds for this case.
        std::string middle;
        std::string error;  // the start of the message
    };
    // The main file places "last" from an object called "middle", so the cases that should fail in
    // the build keep that name; otherwise the missing name could be reported first. The cases that
    // fail while reading never get that far and need no such object.
    const Case cases[] = {
        {"a fault the reader finds", "{\"objects\": [\n{\"kind\": \"oven\", \"name\": \"x\"}\n]}", middle + ":2: "},
        {"a fault the build finds",
         "{\"objects\": [\n{\"kind\": \"node\", \"name\": \"middle\",\n\"components\": [{\"type\": "
         "\"MainMenuManager\", "
         "\"wire\": {\"quitButton\": \"door\"}}]}\n]}",
         middle + ":3: "},
        {"a press the build cannot find",
         "{\"objects\": [\n{\"kind\": \"button\", \"name\": \"middle\", \"size\": [1, 1],\n\"press\": {\"on\": "
         "\"first\", "
         "\"operation\": \"Fly\"}}\n]}",
         middle + ":3: "},
        {"a wire into a field elsewhere that no one declares",
         "{\"objects\": [\n{\"kind\": \"node\", \"name\": \"middle\",\n\"wireInto\": [\"first.oven\"]}\n]}",
         middle + ":2: "},
        {"an include of itself", "{\"objects\": [\n{\"kind\": \"include\", \"file\": \"middle\"}\n]}",
         middle + ":2: \"middle\" includes itself"},
    };
    for (const Case& c : cases) {
        write("parts/middle.json", c.middle);
        try {
            // A new engine for each case, since a failed build may leave some of its objects
            // behind.
            eng::Engine again;
            SceneFile::Read(tmp.File("main.json")).Build(again);
            // Notes the failure and goes on. FAIL would return from the test and skip the
            // remaining cases.
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const SceneFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

// Three paths that are no scene file: one that does not exist, a device and a folder. Reading
// /dev/zero to its end would never finish, so it has to be refused before its contents are read.
TEST(SceneFiles, AFileThatIsNotAPlainFileIsRefused) {
    testsupport::TempDir tmp;
    for (const std::string& path : {tmp.File("missing.json"), std::string("/dev/zero"), tmp.path.string()}) {
        try {
            SceneFile::Read(path);
            FAIL() << path;
        } catch (const SceneFileError& e) {
            // There is no line to point at, so the message carries 0 in its place and keeps the
            // same form as every other scene file error.
            EXPECT_EQ(std::string(e.what()).rfind(path + ":0: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
