// Pieces that every store scene has in the same form: the audio, the price strip and its cards, the floating amount and
// patience bar of a customer spot.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class CustomerCycle;

namespace scenes {

void BuildStoreAudio(eng::Engine& e);

// A round button with a white glyph (or a picture) on it.
eng::Button* IconButton(eng::Engine& e, const std::string& name, const std::string& operation,
                        std::function<void()> action, eng::Vec3 p, float size, const std::string& icon,
                        eng::GameObject* parent, eng::Color tint = eng::colors::white, float iconScale = 0.6f);

// A world picture as an object.
eng::GameObject* SpriteObject(eng::Engine& e, const std::string& name, const std::string& sprite, eng::Vec3 p, float w,
                              float h, int order, eng::GameObject* parent = nullptr);

// Where the price tab and its cards stand (screen pixels): the strip hangs under the tab.
struct PriceStripLayout {
    float tabX;
    std::array<float, 3> cardX;  // from the tab's centre
    float cardW;
    float margin;  // of the strip around its cards, both sides together
};
// The wider cards of the stores that mix juice.
inline constexpr PriceStripLayout kMixingPriceStrip{1160, {-390, 0, 390}, 380, 30};

struct PriceCard {
    eng::GameObject* card;
    eng::Text* price;
    eng::Slider* gauge;
    eng::GameObject* icon;  // the fruit's picture
};
// Card i (0 to 2) of the strip: the fruit, minus, price, plus and the gauge under them.
PriceCard BuildPriceCard(eng::Engine& e, eng::GameObject* strip, int i, const std::string& fruit,
                         const std::string& decrease, std::function<void()> onDecrease, const std::string& increase,
                         std::function<void()> onIncrease, float gaugeMin, float gaugeMax,
                         const PriceStripLayout& layout = kMixingPriceStrip);
// The controls' row of a card, above its gauge, from the card's centre.
float PriceCardRowY();

// How a store lays out a customer spot's bubble, cash, amount label and patience bar (world
// units). The bubble, the cash and the bar stand at heights of the store, whatever the spot's
// own: their places are across from the spot's centre and up from the store's.
struct SpotLayout {
    eng::Vec3 bubble;
    float bubbleW, bubbleH;
    eng::Vec3 inBubble;  // the bubble's round part, from the bubble's centre
    float thinkingW, thinkingH, iconSize;
    eng::Vec3 cash;
    float glowW, glowH, cashW, cashH, cashHitW, cashHitH;
    float labelAboveCash;
    eng::Vec3 patienceAt;
};
// Sorting orders of a spot's world pictures, the same in every store: the bubble in front of
// the customer, the cash in front of its glow, both in front of the counter.
enum SpotOrder : int {
    kSpotLeaving = 5,  // with the customers
    kSpotBubble = 6,
    kSpotBubbleContent = 7,
    kSpotCashGlow = 23,
    kSpotCash = 24
};
struct SpotPieces {
    eng::GameObject* bubble;
    std::array<eng::GameObject*, 3> icons;  // per fruit of the row
    eng::GameObject* glow;
    eng::GameObject* cash;
    eng::Text* label;
};
// The bubble with its thought and fruit icons, the cash and its glow, the amount label and the
// patience bar of a spot, all hidden and wired to the spot's component.
SpotPieces BuildSpotPieces(eng::Engine& e, eng::GameObject* spot, CustomerCycle& sp, const std::string& id,
                           const std::array<std::string, 3>& fruit, const SpotLayout& l);

// A customer spot's amount label: screen text with a coin, shown and hidden with the spot.
eng::Text* FloatingAmount(eng::Engine& e, const std::string& name, eng::GameObject* spot);
// A customer spot's patience bar, hidden, full at `seconds`.
eng::Slider* PatienceBar(eng::Engine& e, eng::GameObject* spot, float seconds);

}  // namespace scenes
