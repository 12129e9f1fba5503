// Scene 2, the farm (assets/scenes/farm.json); what its rows do beyond their objects is
// given here: the fruit a harvest sends flying, and the growth bar's fills.
#include <array>
#include <string>

#include "audio/audio_manager_farm.h"
#include "engine/animator.h"
#include "farm/farm_manager.h"
#include "farm/farm_time_manager.h"
#include "farm/floating_fruit.h"
#include "farm/floating_price.h"
#include "farm/harvest_gain.h"
#include "farm/plant_manager.h"
#include "farm/scroll_camera_manager.h"
#include "fruit_sprites.h"
#include "scene_file.h"
#include "scene_kit.h"
#include "scenes.h"

namespace scenes {

namespace {

using eng::Engine;

const Color kGrowBlue = Color::Rgb(66, 165, 245);

eng::GameObject* FlyingFruit(Engine& e, state::Fruit fruit) {
    auto* r = kit::Sprite(e, "flyingFruit", FruitSprite(fruit), {0, 0, 0}, 0.9f, 0.9f, 12);
    r->gameObject->AddComponent<FloatingFruit>();
    return r->gameObject;
}

}  // namespace

void BuildFarm(Engine& e) {
    const Pieces pieces = {
        {"topBarLevel", [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { kit::TopBarLevel(en); }},
    };
    const BuiltObjects built = SceneFileNamed("farm").Build(e, pieces);
    // What a row does beyond its objects: the fruit that flies from a harvest, and the
    // growth bar's fill as the plant grows and ripens.
    auto* scm = built.Get<ScrollCameraManager>("FarmManagers");
    for (state::Fruit f : state::kFruits) {
        scm->fruitSprites[state::FruitIndex(f) - 1] = FruitSprite(f);
        auto* pm = built.Get<PlantManager>(state::FruitName(f));
        pm->greenFill = {"ui_bar_fill", pal::green};
        pm->blueFill = {"ui_bar_fill", kGrowBlue};
        pm->floatingFruit = [f](Engine& en) { return FlyingFruit(en, f); };
    }
}

}  // namespace scenes
