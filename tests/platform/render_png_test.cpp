// Screenshots written with fast compression read back as exactly the pixels given.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_image.h"
#include "support/temp_dir.h"

namespace {

// 32-bit pixels in memory order B, G, R, unused, with padding at the end of each row.
struct Pixels {
    int width, height, pitch;
    std::vector<uint8_t> bytes;
    // Each row takes 12 bytes more than its pixels, so a 1-pixel row is 16 bytes long. Code that
    // assumes tightly packed rows would read the 0xEE padding as pixels and fail the comparison
    // from the second row on.
    Pixels(int w, int h) : width(w), height(h), pitch(w * 4 + 12), bytes(static_cast<size_t>(pitch) * h, 0xEE) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &bytes[static_cast<size_t>(y) * pitch + x * 4];
                // The cast keeps the low 8 bits: x = 36, y = 4 gives 256, stored as 0. Each
                // channel has its own pattern, so swapped channels or shifted rows show up.
                p[0] = static_cast<uint8_t>(x * 7 + y);    // blue
                p[1] = static_cast<uint8_t>(y * 13);       // green
                p[2] = static_cast<uint8_t>(255 - x * 3);  // red
                p[3] = static_cast<uint8_t>(x ^ y);        // unused: must not leak into the file
            }
    }
};

TEST(FastPng, ReadsBackTheSameOpaquePixels) {
    testsupport::TempDir dir;
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {37, 5}, {64, 48}}) {
        Pixels src(w, h);
        const std::string path = dir.File("shot.png");
        std::string error;
        ASSERT_TRUE(platform::SavePngFast(path, w, h, src.bytes.data(), src.pitch, error)) << error;
        platform::RgbaImage back;
        ASSERT_TRUE(platform::LoadPng(path, back, error)) << error;
        // The sizes must match before the loop below, which indexes the loaded image by the
        // source's width and height.
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The source holds blue first, so red is compared with p[2] and blue with p[0].
                const uint8_t* p = &src.bytes[static_cast<size_t>(y) * src.pitch + x * 4];
                const auto got = back.At(x, y);
                ASSERT_EQ(got.r, p[2]) << w << "x" << h << " at " << x << "," << y;
                ASSERT_EQ(got.g, p[1]) << w << "x" << h << " at " << x << "," << y;
                ASSERT_EQ(got.b, p[0]) << w << "x" << h << " at " << x << "," << y;
                ASSERT_EQ(got.a, 255) << w << "x" << h << " at " << x << "," << y;
            }
    }
}

TEST(FastPng, AFolderThatDoesNotExistIsAnError) {
    testsupport::TempDir dir;
    Pixels src(4, 4);
    std::string error;
    // The temporary folder exists but its "missing" subfolder doesn't, so saving must fail rather
    // than create it, and the error must name the path.
    EXPECT_FALSE(platform::SavePngFast(dir.File("missing/shot.png"), 4, 4, src.bytes.data(), src.pitch, error));
    EXPECT_NE(error.find("missing/shot.png"), std::string::npos) << error;
}

}  // namespace
