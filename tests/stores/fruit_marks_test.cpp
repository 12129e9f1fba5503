// Colour-blind marks: every picture of a fruit in a store carries the fruit's letter, so the
// order icons of one store are told apart in greyscale, by their marks alone too.
#include "frontend/fruit_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/ui/text.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "support/past_tutorials.h"
#include "support/screen_box.h"

namespace {

class FruitMarks : public testsupport::OffscreenScene<::testing::TestWithParam<int>> {
protected:
    void Open(bool marks) {
        testsupport::PastTheTutorials(s.prefs());
        s.prefs().SetInt(state::key::FruitMarks, marks ? 1 : 0);
        s.prefs().SetInt(state::key::Level, 9);
        for (int store = 2; store <= state::kStoreCount; ++store) s.prefs().SetInt(state::StoreOwnedKey(store), 1);
        for (state::Fruit f : state::kFruits) s.prefs().SetInt(state::StockKey(f), 5);
        ASSERT_TRUE(s.Load(state::ToInt(state::StoreScene(GetParam()))));
        s.Frames(2);
    }
    // The first spot's three order icons, by the fruit each shows.
    std::vector<eng::GameObject*> OrderIcons() {
        std::vector<eng::GameObject*> out;
        std::vector<eng::GameObject*> walk = {Find("spawner1")};
        while (!walk.empty()) {
            eng::GameObject* o = walk.back();
            walk.pop_back();
            auto* img = o->GetComponent<eng::Image>();
            if (img && img->sprite.rfind("fruit_", 0) == 0) out.push_back(o);
            for (eng::GameObject* c : o->transform.children()) walk.push_back(c);
        }
        return out;
    }
    // Grey levels of a canvas box of the frame, one per pixel, row by row.
    static std::vector<float> Grey(const platform::RgbaImage& img, const testsupport::Box& b) {
        std::vector<float> out;
        for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1); ++y)
            for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1); ++x) {
                const auto p = img.At(x, img.height - 1 - y);
                out.push_back(0.299f * p.r + 0.587f * p.g + 0.114f * p.b);
            }
        return out;
    }
    static float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
        float sum = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(a[i] - b[i]);
        return a.empty() ? 0 : sum / static_cast<float>(a.size());
    }
    // Each icon drawn alone in its bubble: the grey levels of its whole picture and of its mark.
    struct Seen {
        std::string fruit;
        std::vector<float> whole, mark;
    };
    std::vector<Seen> Render() {
        std::vector<Seen> out;
        const std::vector<eng::GameObject*> icons = OrderIcons();
        EXPECT_EQ(icons.size(), 3u);
        for (eng::GameObject* icon : icons) {
            for (eng::GameObject* o = icon->transform.parent(); o; o = o->transform.parent()) o->SetActive(true);
            for (eng::GameObject* other : icons) other->SetActive(other == icon);
            s.Frames(1);
            const platform::RgbaImage img = Shot();
            Seen seen{icon->GetComponent<eng::Image>()->sprite, Grey(img, BoxOf(icon)), {}};
            for (eng::GameObject* c : icon->transform.children())
                if (c->name == "fruitMark") seen.mark = Grey(img, BoxOf(c));
            out.push_back(std::move(seen));
        }
        return out;
    }
};

TEST_P(FruitMarks, EachStoresOrderIconsAreToldApartInGreyscaleByTheirMarksAlone) {
    Open(true);
    const std::vector<Seen> seen = Render();
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_FALSE(seen[i].mark.empty()) << seen[i].fruit << " has no mark";
        for (size_t j = i + 1; j < seen.size(); ++j) {
            // A grey level apart on average over the icon, and more over the mark's letter.
            EXPECT_GT(MeanDifference(seen[i].whole, seen[j].whole), 8) << seen[i].fruit << " ~ " << seen[j].fruit;
            EXPECT_GT(MeanDifference(seen[i].mark, seen[j].mark), 8) << seen[i].fruit << " ~ " << seen[j].fruit;
        }
    }
}

TEST_P(FruitMarks, EveryFruitPictureOfTheStoreCarriesItsLetterAndTheSettingHidesThem) {
    Open(true);
    int marked = 0;
    for (eng::GameObject* o : s.engine().objects()) {
        if (o->name != "fruitMark") continue;
        ++marked;
        const auto fruit = marks::FruitOf(o->transform.parent()->GetComponent<eng::Image>()->sprite);
        ASSERT_TRUE(fruit);
        const auto* letter = o->transform.children().front()->GetComponent<eng::Text>();
        EXPECT_EQ(letter->text, std::string(1, static_cast<char>(std::toupper(marks::Letter(*fruit)))));
    }
    // At least an order icon per spot and a stock picture or a basket per fruit.
    EXPECT_GE(marked, state::FindStoreRow(GetParam())->spots * 3 + 3);
    s.prefs().SetInt(state::key::FruitMarks, 0);
    marks::Apply(s.engine());
    for (eng::GameObject* o : s.engine().objects()) {
        if (o->name == "fruitMark") {
            EXPECT_FALSE(o->activeSelf());
        }
    }
}

TEST(FruitLetters, NoTwoFruitsShareALetterAndEveryPictureNameIsRead) {
    std::string letters;
    for (state::Fruit f : state::kFruits) {
        EXPECT_EQ(letters.find(marks::Letter(f)), std::string::npos) << state::FruitName(f);
        letters += marks::Letter(f);
    }
    EXPECT_EQ(marks::FruitOf("fruit_orange"), state::Fruit::Orange);
    EXPECT_EQ(marks::FruitOf("cup_watermelon"), state::Fruit::Watermelon);
    EXPECT_EQ(marks::FruitOf("blender_juice_acai"), state::Fruit::Acai);
    for (const char* none : {"cup_empty", "fruit_", "orange", "", "ui_button"})
        EXPECT_FALSE(marks::FruitOf(none)) << none;
}

INSTANTIATE_TEST_SUITE_P(Stores, FruitMarks, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "store" + std::to_string(info.param); });

}  // namespace
