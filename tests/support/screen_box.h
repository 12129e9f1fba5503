// What the render checks measure on a rendered frame: boxes in canvas pixels, the bounds of
// what changed between two frames, and an offscreen session to take the frames from.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/session.h"
#include "platform/png_image.h"
#include "support/temp_dir.h"

namespace testsupport {

struct Box {
    float x0, y0, x1, y1;  // canvas pixels, origin bottom left
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Ink {
    int count = 0;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    Box box() const { return {float(minX), float(minY), float(maxX), float(maxY)}; }
};

// The pixels that differ clearly between two frames of the same size (a label drawn and not).
inline Ink Changed(const platform::RgbaImage& a, const platform::RgbaImage& b) {
    Ink ink;
    for (int row = 0; row < a.height; ++row)
        for (int x = 0; x < a.width; ++x) {
            auto p = a.At(x, row), q = b.At(x, row);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) < 40) continue;
            const int y = a.height - 1 - row;
            ++ink.count;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

// A game drawn offscreen, whatever display the machine has, with frames read back as pixels.
template <class Base = ::testing::Test>
class OffscreenScene : public Base {
protected:
    static void SetUpTestSuite() {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    pulpora::Session s{{.offscreenRenderer = true}};
    TempDir dir;

    eng::GameObject* Find(const std::string& path) {
        std::string why;
        eng::GameObject* o = s.Find(path, &why);
        EXPECT_NE(o, nullptr) << path << ": " << why;
        return o;
    }
    Box BoxOf(eng::GameObject* o) {
        auto r = s.engine().ScreenRectOf(o);
        return {r.cx - r.w / 2, r.cy - r.h / 2, r.cx + r.w / 2, r.cy + r.h / 2};
    }
    Box BoxOf(const std::string& path) { return BoxOf(Find(path)); }
    platform::RgbaImage Shot() {
        std::string why;
        const std::string file = dir.File("shot" + std::to_string(shots_++) + ".png");
        EXPECT_TRUE(s.Screenshot(file, &why)) << why;
        platform::RgbaImage img;
        EXPECT_TRUE(platform::LoadPng(file, img, why)) << why;
        return img;
    }

private:
    int shots_ = 0;
};

}  // namespace testsupport
