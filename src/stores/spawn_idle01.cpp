/*
 * Opens a customer's juice order and settles it on touch. OpenOrder turns the picked fruit index
 * into a tag and a cup, and the trigger handler serves while that tag is set and the touching
 * object carries it. CloseOrder, in the header, clears the tag and so shuts the handler again.
 */
#include "stores/spawn_idle01.h"

#include "engine/collider2d.h"
#include "stores/store1_row.h"

using stores::JuiceTag;

SpawnIdle01::SpawnIdle01(const state::StoreRow& storeRow) : CustomerCycle(storeRow) {}

// A string that does not parse leaves the field as it was and logs nothing.
void SpawnIdle01::ParseColour(eng::Color& field, const char* html, const char* name) {
    if (auto c = eng::ParseHtmlColor(html)) {
        field = *c;
        engine().Log(name);
    }
}

void SpawnIdle01::Start() {
    ParseColour(red, "#FF090B", "red");
    ParseColour(yellow, "#E7F511", "yellow");
    ParseColour(green, "#1FE90C", "green");
    ParseColour(white, "#FFFFFF", "white");
    StartCycle();
}

int SpawnIdle01::OrderIndexForRoll(int r, int lemonWeight, int blueberryWeight) {
    return stores::OrderForRoll(r, lemonWeight, blueberryWeight);
}

std::string SpawnIdle01::OrderForRoll(int r, int lemonWeight, int blueberryWeight) {
    return JuiceTag(OrderIndexForRoll(r, lemonWeight, blueberryWeight));
}

void SpawnIdle01::OpenOrder(int f, const std::array<int, 3>& weights) {
    chanceForLemon = weights[0];
    chanceForBlueberry = weights[1];
    chanceForOrange = weights[2];
    neededTag = std::string(state::FruitRowOf(row.fruits.at(f)).lowerName);
    eng::GameObject* cups[3] = {lemonCup, blueberryCup, orangeCup};
    currentCup = cups[f];
}

void SpawnIdle01::OnTriggerEnter2D(eng::Collider2D* other) {
    if (neededTag.empty() || !other || !other->gameObject->CompareTag(neededTag)) return;
    PlaySound("deliveredCup");
    eng::SetShown(currentCup, false);
    // Turns the icon object back into its index; whatever is neither lemon nor blueberry counts as
    // 2, orange.
    Serve(currentfruit == lemon ? 0 : currentfruit == blueberry ? 1 : 2);
}
