#include "store_pieces.h"

#include "audio/audio_manager.h"
#include "scene_kit.h"
#include "stores/customer_cycle.h"
#include "stores/reactions.h"

namespace scenes {

namespace {
constexpr Color kOutline = pal::outline;

// A screen object under a world parent keeps its own screen coordinates and is shown and
// hidden with the parent.
template <class T>
T* UnderWorldParent(T* screenPart, GameObject* parent) {
    screenPart->gameObject->transform.SetParent(parent, true);
    return screenPart;
}

// A card's height, as the strip in the shared file has it.
constexpr float kPriceCardH = 136;
}  // namespace

void BuildStoreAudio(eng::Engine& e) {
    auto* root = e.CreateObject("AudioManager", eng::Space::World);
    auto* am = root->AddComponent<AudioManager>();
    kit::Wire(am, "musicSource", kit::Source(e, "musicSource", root, 0.6f));
    kit::Wire(am, "soundsSource", kit::Source(e, "soundsSource", root, 0.9f));
    kit::Wire(am, "clientSource", kit::Source(e, "clientSource", root, 0.9f));
    am->Melodies = {"storeMelody1", "storeMelody2", "storeMelody3"};
    am->EndMusic = "storeEnd";
    am->refuse = "buzz";  // a juice the customer did not order
}

eng::Button* IconButton(eng::Engine& e, const std::string& name, const std::string& operation,
                        std::function<void()> action, Vec3 p, float size, const std::string& icon, GameObject* parent,
                        Color tint, float iconScale) {
    auto* b = kit::MakeButton(e, name, "ui_button_round", p, size, size, operation, std::move(action), parent, tint);
    kit::Panel(e, name + "Icon", icon, {0, size * 0.04f, 0}, size * iconScale, size * iconScale, b->gameObject);
    return b;
}

GameObject* SpriteObject(eng::Engine& e, const std::string& name, const std::string& sprite, Vec3 p, float w, float h,
                         int order, GameObject* parent) {
    return kit::Sprite(e, name, sprite, p, w, h, order, parent)->gameObject;
}

PriceCard BuildPriceCard(eng::Engine& e, GameObject* strip, int i, const std::string& fruit,
                         const std::string& decrease, std::function<void()> onDecrease, const std::string& increase,
                         std::function<void()> onIncrease, float gaugeMin, float gaugeMax,
                         const PriceStripLayout& layout) {
    // A card takes the touches between its buttons.
    auto* card = kit::BlockingPanel(e, fruit + "PriceCard", "ui_panel", {layout.cardX[i], 0, 0}, layout.cardW,
                                    kPriceCardH, strip)
                     ->gameObject;
    const float y = PriceCardRowY();
    auto* icon = kit::Panel(e, fruit + "PriceIcon", "fruit_" + fruit, {-130, y + 2, 0}, 70, 70, card);
    IconButton(e, fruit + "Minus", decrease, std::move(onDecrease), {-40, y, 0}, 64, "icon_minus", card,
               Color::Rgb(255, 120, 100));
    auto* price = kit::Label(e, fruit + "PriceText", "", {45, y, 0}, 96, 60, 42, pal::brown, card);
    // Up to the buttons beside it and the gauge below.
    price->roomW = 10;
    price->roomH = 28;
    IconButton(e, fruit + "Plus", increase, std::move(onIncrease), {130, y, 0}, 64, "icon_plus", card,
               Color::Rgb(120, 220, 110));
    auto* gauge = kit::MakeSlider(e, fruit + "Slider", {10, -50, 0}, 300, 24, gaugeMin, gaugeMax, eng::colors::white,
                                  pal::green, card);
    return {card, price, gauge, icon->gameObject};
}

// Low enough that the buttons' touch areas stay clear of the tab above the strip.
float PriceCardRowY() { return 6; }

SpotPieces BuildSpotPieces(eng::Engine& e, GameObject* spot, CustomerCycle& sp, const std::string& id,
                           const std::array<std::string, 3>& fruit, const SpotLayout& l) {
    SpotPieces out{};
    const float spotY = spot->transform.localPosition().y;
    const auto fromSpot = [spotY](Vec3 p) { return Vec3{p.x, p.y - spotY, p.z}; };
    const Vec3 bubbleAt = fromSpot(l.bubble);
    auto* bubble = SpriteObject(e, "bubble", "bubble", bubbleAt, l.bubbleW, l.bubbleH, kSpotBubble, spot);
    kit::Wire(&sp, "bubble", bubble);
    auto* thinking =
        SpriteObject(e, "thinking", "thinking", l.inBubble, l.thinkingW, l.thinkingH, kSpotBubbleContent, bubble);
    kit::Wire(&sp, "thinking", thinking);
    for (int i = 0; i < 3; ++i) {
        out.icons[i] = SpriteObject(e, fruit[i], "fruit_" + fruit[i], l.inBubble, l.iconSize, l.iconSize,
                                    kSpotBubbleContent, bubble);
        out.icons[i]->SetActive(false);
        kit::Alias(out.icons[i], fruit[i]);
    }
    bubble->SetActive(false);
    thinking->SetActive(false);
    out.bubble = bubble;

    // Cash on the counter in front of the customer, its highlight behind it.
    const Vec3 cashAt = fromSpot(l.cash);
    out.glow = SpriteObject(e, "moneyEffect" + id, "cash_glow", cashAt, l.glowW, l.glowH, kSpotCashGlow, spot);
    out.glow->SetActive(false);
    out.cash = SpriteObject(e, "money" + id, "cash", cashAt, l.cashW, l.cashH, kSpotCash, spot);
    kit::Tappable(kit::BoxCollider(out.cash, l.cashHitW, l.cashHitH));
    out.cash->SetActive(false);
    kit::Wire(&sp, "money", out.cash);
    kit::Wire(&sp, "moneyEffect", out.glow);

    // Floating amount: a number with a coin beside it, placed by the spot on the screen.
    out.label = FloatingAmount(e, "floatingMoney" + id, spot);
    kit::Wire(&sp, "floatingMoney", out.label->gameObject);
    kit::Wire(&sp, "floatingMoneyText", out.label);
    sp.offsetX = 0;
    sp.offsetY = l.labelAboveCash;

    // How the customer leaves: their picture hops or shakes and fades, a face where the bubble was.
    auto* reaction = spot->AddComponent<CustomerReaction>();
    reaction->figure = kit::Sprite(e, "leaving", "", {}, 1, 1, kSpotLeaving, spot);
    reaction->face = kit::Sprite(e, "reactionFace", "reaction_happy", bubbleAt + l.inBubble, l.iconSize * 1.35f,
                                 l.iconSize * 1.35f, kSpotBubble, spot);
    reaction->figure->gameObject->SetActive(false);
    reaction->face->gameObject->SetActive(false);

    // Patience bar, placed by the spot at the screen point above the customer's head.
    auto* anchor = kit::Node(e, "sliderPos", fromSpot(l.patienceAt), spot);
    sp.sliderPos = &anchor->transform;
    auto* bar = PatienceBar(e, spot, sp.row.patience);
    kit::Wire(&sp, "timeSlider", bar);
    kit::Wire(&sp, "sliderFill", bar->fill);
    return out;
}

eng::Text* FloatingAmount(eng::Engine& e, const std::string& name, GameObject* spot) {
    auto* label = UnderWorldParent(kit::Label(e, name, "", {0, 0, 0}, 120, 70, 52, pal::white), spot);
    label->outline = kOutline;
    kit::Panel(e, "floatingCoin", "icon_coin", {52, 0, 0}, 46, 46, label->gameObject);
    label->gameObject->SetActive(false);
    return label;
}

eng::Slider* PatienceBar(eng::Engine& e, GameObject* spot, float seconds) {
    auto* bar = UnderWorldParent(
        kit::MakeSlider(e, "timeSlider", {0, 0, 0}, 150, 24, 0, seconds, eng::colors::white, pal::green), spot);
    bar->SetValue(seconds);
    bar->gameObject->SetActive(false);
    return bar;
}

}  // namespace scenes
