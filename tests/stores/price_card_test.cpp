// The first store's price cards: the stock left stands beside the fruit, never over it, nor
// over the gauge or the buttons.
#include "store1_fixture.h"

namespace store1test {
namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

TEST_F(Store1, TheStockOnAPriceCardCoversNothingElseOnIt) {
    Open();
    Obj("pricesPanel")->SetActive(true);
    const auto box = [&](const std::string& path) {
        auto r = engine().ScreenRectOf(Obj(path));
        return Box{r.cx - r.w / 2, r.cy - r.h / 2, r.cx + r.w / 2, r.cy + r.h / 2};
    };
    for (const char* fruit : {"lemon", "blueberry", "orange"}) {
        SCOPED_TRACE(fruit);
        const std::string f(fruit);
        const Box badge = box(f + "CountBadge");
        for (const std::string& other : {f + "PriceIcon", f + "Slider", f + "Minus", f + "Plus", f + "PriceText"})
            EXPECT_FALSE(badge.Overlaps(box(other))) << other;
        const Box card = box(f + "PriceCard");
        EXPECT_TRUE(badge.x0 >= card.x0 && badge.x1 <= card.x1 && badge.y0 >= card.y0 && badge.y1 <= card.y1);
    }
}

}  // namespace
}  // namespace store1test
