// Writing screenshots as PNG, and reading a PNG back into plain pixels for screenshot
// checks that must not include SDL.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RgbaImage {
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // rows from the top

    // (x, y) from the top left; outside the image is a transparent black pixel.
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

bool LoadPng(const std::string& path, RgbaImage& out, std::string& error);

// Writes 8-bit RGB rows given as 32-bit pixels in memory order B, G, R, unused (SDL's
// RGB888 on a little-endian machine), with fast compression: a screenshot is taken in the
// middle of play and must not hold up the frame.
bool SavePngFast(const std::string& path, int width, int height, const void* pixels, int pitch, std::string& error);

}  // namespace platform
