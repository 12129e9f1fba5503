// Pieces that every store scene has in the same form: the audio, the price strip and its cards, the floating amount and
// patience bar of a customer spot, the go-to-city question and the end-of-stock panel.
#pragma once
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace scenes {

void BuildStoreAudio(eng::Engine& e);

// A round button with a white glyph (or a picture) on it.
eng::Button* IconButton(eng::Engine& e, const std::string& name, const std::string& operation,
                        std::function<void()> action, eng::Vec3 p, float size, const std::string& icon,
                        eng::GameObject* parent, eng::Color tint = eng::colors::white, float iconScale = 0.6f);

// The "Prices" tab (bound to PullFruitsPanel) and the hidden strip it pulls down.
struct PriceStripParts {
    eng::GameObject* strip;
    eng::GameObject* arrow;  // on the tab; turned to show where the strip goes next
};
PriceStripParts PriceStrip(eng::Engine& e, std::function<void()> pull);
struct PriceCard {
    eng::Text* price;
    eng::Slider* gauge;
};
// Card i (0 to 2) of the strip: the fruit, minus, price, plus and the gauge under them.
PriceCard BuildPriceCard(eng::Engine& e, eng::GameObject* strip, int i, const std::string& fruit,
                         const std::string& decrease, std::function<void()> onDecrease, const std::string& increase,
                         std::function<void()> onIncrease, float gaugeMin, float gaugeMax);

// A customer spot's amount label: screen text with a coin, shown and hidden with the spot.
eng::Text* FloatingAmount(eng::Engine& e, const std::string& name, eng::GameObject* spot);
// A customer spot's patience bar, hidden, full at `seconds`.
eng::Slider* PatienceBar(eng::Engine& e, eng::GameObject* spot, float seconds);

// The city button in the shared top corner and the hidden question panel it opens; returns
// the panel.
eng::GameObject* CityQuestion(eng::Engine& e, const std::string& panelName, const std::string& showOp,
                              std::function<void()> show, const std::string& hideOp, std::function<void()> hide,
                              std::function<void()> goToCity);
// The hidden out-of-stock panel with its button to the city.
eng::GameObject* EndPanel(eng::Engine& e, std::function<void()> goToCity);

}  // namespace scenes
