/*
 * Builds the parts that the store scenes share, from engine objects made through the kit, and
 * hands back the objects or components a caller still has to wire or fill. Callbacks are moved
 * into the buttons, so what a tap does is decided by the caller and no state is kept here between
 * calls. The price strip comes first and its cards second, because the strip is the cards' parent.
 * It is returned still active and the caller hides it once the cards are in, while the floating
 * amount, patience bar, city question and end panel hide themselves before returning.
 */
#include "store_parts.h"

#include "audio/audio_manager.h"
#include "scene_kit.h"

namespace scenes {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec3;
namespace pal = kit::palette;

constexpr Color kOutline = pal::outline;

// A screen object under a world parent keeps its own screen coordinates and is shown and
// hidden with the parent.
template <class T>
T* UnderWorldParent(T* screenPart, GameObject* parent) {
    // T needs only a gameObject member, so one helper serves both a Text and a Slider, and
    // returning the argument lets it wrap the kit call that made the part.
    screenPart->gameObject->transform.SetParent(parent, true);
    return screenPart;
}

constexpr float kPriceTabX = 1000;
// Card centres are 390 apart and cards 380 wide, which leaves a gap of 10. The three run from 420
// to 1580, inside the strip's 1170 units (3 * 380 + 30, from 415 to 1585).
constexpr float kPriceCardX[3] = {610, 1000, 1390};
constexpr float kPriceCardY = 905, kPriceCardW = 380, kPriceCardH = 146;
}  // namespace

// The sources hang under the manager's own object. Clips are given as names only, so a renamed
// clip must be renamed here as well.
void BuildStoreAudio(eng::Engine& e) {
    auto* root = e.CreateObject("AudioManager", eng::Space::World);
    auto* am = root->AddComponent<AudioManager>();
    kit::Wire(am->musicSource, kit::Source(e, "musicSource", root, 0.6f), "musicSource");
    kit::Wire(am->soundsSource, kit::Source(e, "soundsSource", root, 0.9f), "soundsSource");
    kit::Wire(am->clientSource, kit::Source(e, "clientSource", root, 0.9f), "clientSource");
    am->Melodies = {"storeMelody1", "storeMelody2", "storeMelody3"};
    am->EndMusic = "storeEnd";
    // Each effect's clip carries the effect's own name.
    am->button = "button";
    am->interact = "interact";
    am->notification = "notification";
    am->addFruit = "addFruit";
    am->addIce = "addIce";
    am->addSugar = "addSugar";
    am->addWater = "addWater";
    am->blender = "blender";
    am->readyCup = "readyCup";
    am->pouring = "pouring";
    am->deliveredCup = "deliveredCup";
    am->collectMoney = "collectMoney";
    am->clientArrive = "clientArrive";
    am->bubble = "bubble";
    am->clientWent = "clientWent";
    am->loseMoney = "loseMoney";
}

eng::Button* IconButton(eng::Engine& e, const std::string& name, const std::string& operation,
                        std::function<void()> action, Vec3 p, float size, const std::string& icon, GameObject* parent,
                        Color tint, float iconScale) {
    auto* b = kit::MakeButton(e, name, "ui_button_round", p, size, size, operation, std::move(action), parent, tint);
    // Positions are screen coordinates even under a parent, so the glyph starts from the button's
    // own p. It sits 4% of the size higher: 2.56 units on a 64 button.
    auto* glyph = kit::Panel(e, name + "Icon", icon, {p.x, p.y + size * 0.04f, 0}, size * iconScale, size * iconScale,
                             b->gameObject);
    // The glyph lies over the button and must not take the tap meant for it.
    glyph->raycastTarget = false;
    return b;
}

PriceStripParts PriceStrip(eng::Engine& e, std::function<void()> pull) {
    // The tab is not a child of the strip, so it stays on screen to be tapped while the strip is
    // hidden.
    auto* tab = kit::MakeButton(e, "pricesTab", "ui_button", {kPriceTabX, 1032, 0}, 250, 92, "PullFruitsPanel",
                                std::move(pull));
    auto* tabLabel =
        kit::Label(e, "pricesTabLabel", "Prices", {kPriceTabX - 25, 1036, 0}, 150, 60, 40, pal::white, tab->gameObject);
    tabLabel->outline = Color::Rgb(30, 90, 30);
    auto* arrow =
        kit::Panel(e, "pricesTabIcon", "icon_arrow_down", {kPriceTabX + 80, 1036, 0}, 46, 46, tab->gameObject);
    arrow->raycastTarget = false;
    // The arrow can then also be found under the name of the counter field that holds it.
    kit::Alias(arrow->gameObject, "pricesTabArrow");
    return {kit::ScreenNode(e, "fruitsPanel", {kPriceTabX, kPriceCardY, 0}, 3 * kPriceCardW + 30, kPriceCardH),
            arrow->gameObject};
}

PriceCard BuildPriceCard(eng::Engine& e, GameObject* strip, int i, const std::string& fruit,
                         const std::string& decrease, std::function<void()> onDecrease, const std::string& increase,
                         std::function<void()> onIncrease, float gaugeMin, float gaugeMax) {
    // Indexes the table directly, so i must be 0, 1 or 2. The controls are offset from this
    // centre: for card 0, at 610, minus is at 570, the price at 655 and plus at 740.
    const float cx = kPriceCardX[i];
    const float y = kPriceCardY + 22;  // the controls' row; the gauge runs below it
    auto* card = kit::Panel(e, fruit + "PriceCard", "ui_panel", {cx, kPriceCardY, 0}, kPriceCardW, kPriceCardH, strip)
                     ->gameObject;
    kit::Panel(e, fruit + "PriceIcon", "fruit_" + fruit, {cx - 130, y + 2, 0}, 70, 70, card)->raycastTarget = false;
    IconButton(e, fruit + "Minus", decrease, std::move(onDecrease), {cx - 40, y, 0}, 64, "icon_minus", card,
               Color::Rgb(255, 120, 100));
    // The price starts empty; the caller gets the text back to fill it in.
    auto* price = kit::Label(e, fruit + "PriceText", "", {cx + 45, y, 0}, 96, 60, 42, pal::brown, card);
    IconButton(e, fruit + "Plus", increase, std::move(onIncrease), {cx + 130, y, 0}, 64, "icon_plus", card,
               Color::Rgb(120, 220, 110));
    auto* gauge = kit::MakeSlider(e, fruit + "Slider", {cx + 10, kPriceCardY - 42, 0}, 300, 24, gaugeMin, gaugeMax,
                                  eng::colors::white, pal::green, card);
    return {price, gauge};
}

eng::Text* FloatingAmount(eng::Engine& e, const std::string& name, GameObject* spot) {
    auto* label = UnderWorldParent(kit::Label(e, name, "", {0, 0, 0}, 120, 70, 52, pal::white), spot);
    label->outline = kOutline;
    auto* coin = kit::Panel(e, "floatingCoin", "icon_coin", {0, 0, 0}, 46, 46, label->gameObject);
    coin->raycastTarget = false;
    // Set as a local offset, so the coin stays 52 to the right of the label's centre wherever the
    // label is moved.
    coin->gameObject->transform.localPosition = {52, 0, 0};
    label->gameObject->SetActive(false);
    return label;
}

eng::Slider* PatienceBar(eng::Engine& e, GameObject* spot, float seconds) {
    auto* bar = UnderWorldParent(
        kit::MakeSlider(e, "timeSlider", {0, 0, 0}, 150, 24, 0, seconds, eng::colors::white, pal::green), spot);
    // The range is 0 to seconds, so this value fills the bar; with 20 seconds, a value of 10 would
    // be half.
    bar->SetValue(seconds);
    bar->gameObject->SetActive(false);
    return bar;
}

GameObject* CityQuestion(eng::Engine& e, const std::string& panelName, const std::string& showOp,
                         std::function<void()> show, const std::string& hideOp, std::function<void()> hide,
                         std::function<void()> goToCity) {
    // Made outside the panel, so the button remains when the question is hidden. Showing and
    // hiding are left to the callbacks; nothing here toggles the panel after it is built.
    kit::CityButton(e, "cityButton", showOp, std::move(show));
    auto* panel = kit::Panel(e, panelName, "ui_panel", {960, 730, 0}, 640, 340)->gameObject;
    kit::Panel(e, "cityPanelIcon", "icon_city", {960, 835, 0}, 80, 80, panel, pal::brown)->raycastTarget = false;
    kit::Label(e, "cityQuestion", "Go to the city?", {960, 750, 0}, 600, 80, 52, pal::brown, panel);
    IconButton(e, "cityYes", "GoToCity", std::move(goToCity), {850, 640, 0}, 110, "icon_check", panel,
               Color::Rgb(120, 220, 110), 0.75f);
    IconButton(e, "cityNo", hideOp, std::move(hide), {1070, 640, 0}, 110, "icon_cross", panel,
               Color::Rgb(255, 120, 100), 0.75f);
    panel->SetActive(false);
    return panel;
}

GameObject* EndPanel(eng::Engine& e, std::function<void()> goToCity) {
    // Spans the whole 1920 by 1080 screen; an alpha of 170 out of 255 lets the store show dimly
    // behind the sign.
    auto* panel = kit::Panel(e, "endPanel", "", {960, 540, 0}, 1920, 1080, nullptr, Color::Rgb(20, 12, 8, 170));
    kit::Panel(e, "endSign", "end_sign", {960, 700, 0}, 780, 338, panel->gameObject)->raycastTarget = false;
    auto* text = kit::Label(e, "endText", "Out of fruit!\r\nGrow more on the farm.", {930, 736, 0}, 640, 190, 46,
                            pal::cream, panel->gameObject);
    text->outline = Color::Rgb(90, 50, 20);
    auto* go = kit::MakeButton(e, "endCityButton", "ui_button", {960, 250, 0}, 330, 120, "GoToCity",
                               std::move(goToCity), panel->gameObject);
    kit::Panel(e, "endCityIcon", "icon_city", {870, 256, 0}, 64, 64, go->gameObject)->raycastTarget = false;
    auto* label = kit::Label(e, "endCityLabel", "City", {995, 256, 0}, 160, 70, 48, pal::white, go->gameObject);
    label->outline = Color::Rgb(30, 90, 30);
    // Hidden last, on the root alone, which takes the sign, text and button with it.
    panel->gameObject->SetActive(false);
    return panel->gameObject;
}

}  // namespace scenes
