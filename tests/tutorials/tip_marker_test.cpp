// A tip marker, once its scene wakes, stands where the hand's tip touches its target: near the
// target's top edge with the hand above it, or near its bottom edge where a hand above would
// leave the screen (the top bar).
#include "tutorials/tip_marker.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "scenes/scene_file.h"

namespace {

struct TipCase {
    const char* what;
    float targetY, targetHeight;
    float tipY;
};

class TipMarkers : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipMarkers, StandWhereTheHandsTipTouchesTheTarget) {
    const TipCase& c = GetParam();
    const std::string text = R"({"objects": [
        {"kind": "panel", "name": "button", "sprite": "ui_button", "at": [700, )" +
                             std::to_string(c.targetY) + R"(], "size": [200, )" + std::to_string(c.targetHeight) +
                             R"(]},
        {"kind": "screen", "name": "tip", "size": [1, 1],
         "components": [{"type": "TipMarker", "link": {"target": "button"}}]}
    ]})";
    const scenes::SceneFile file = scenes::SceneFile::Parse(text, "tip.json");
    eng::Engine engine;
    engine.RegisterScene(0, "tip", [&file](eng::Engine& e) { file.Build(e); });
    engine.LoadSceneNow(0);
    const auto* marker = engine.FindObjectOfType<TipMarker>();
    ASSERT_NE(marker, nullptr);
    const eng::GameObject* tip = marker->gameObject;
    EXPECT_FLOAT_EQ(tip->transform.position().x, 700);
    EXPECT_FLOAT_EQ(tip->transform.position().y, c.tipY);
    EXPECT_FALSE(marker->target->HasName("target")) << "a link names nothing after its field";
}

const TipCase kTips[] = {
    {"in the middle of the screen: its top edge", 540, 100, 580},
    {"a tall one low down: its top edge", 200, 300, 320},
    {"in the top bar: its bottom edge, the hand from below", 1000, 100, 960},
};

INSTANTIATE_TEST_SUITE_P(Tutorials, TipMarkers, ::testing::ValuesIn(kTips),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::to_string(info.index); });

}  // namespace
