// Shared by the render tests: a private asset folder with tiny SVG sprites, an offscreen
// renderer on it, and reading frames back in canvas coordinates.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/png_image.h"
#include "platform/sdl_renderer.h"
#include "support/temp_dir.h"

namespace render_test {

namespace fs = std::filesystem;

// Solid colours so sampled pixels are exact.
inline const char* kRedSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
                             R"(<rect width="64" height="32" fill="#ff0000"/></svg>)";
inline const char* kWhiteSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                               R"(<rect width="40" height="40" fill="#ffffff"/></svg>)";
// Left half blue, right half green: shows cropping, mirroring and turning.
inline const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
    R"(<rect x="0" y="0" width="50" height="50" fill="#0000ff"/>)"
    R"(<rect x="50" y="0" width="50" height="50" fill="#00ff00"/></svg>)";

class AssetDir {
public:
    AssetDir() {
        fs::create_directories(dir_.path / "sprites");
        Write("red", kRedSvg);
        Write("white", kWhiteSvg);
        Write("halves", kHalvesSvg);
    }
    void Write(const std::string& sprite, const std::string& svg) const {
        std::ofstream(dir_.path / "sprites" / (sprite + ".svg")) << svg;
    }
    std::string path() const { return dir_.path.string(); }
    std::string File(const std::string& name) const { return dir_.File(name); }

private:
    testsupport::TempDir dir_;
};

// The renderer must never need a display.
inline void ForgetDisplay() {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

inline eng::DrawCommand Rect(float cx, float cy, float w, float h, eng::Color c) {
    eng::DrawCommand d;
    d.kind = eng::DrawCommand::Kind::Rect;
    d.cx = cx;
    d.cy = cy;
    d.w = w;
    d.h = h;
    d.color = c;
    return d;
}

inline eng::DrawCommand Sprite(const std::string& name, float cx, float cy, float w, float h) {
    eng::DrawCommand d = Rect(cx, cy, w, h, eng::colors::white);
    d.kind = eng::DrawCommand::Kind::Sprite;
    d.sprite = name;
    return d;
}

inline eng::DrawCommand Label(const std::string& text, float cx, float cy, float w, float h, float fontSize) {
    eng::DrawCommand d = Rect(cx, cy, w, h, eng::colors::white);
    d.kind = eng::DrawCommand::Kind::Text;
    d.text = text;
    d.fontSize = fontSize;
    return d;
}

// A rendered frame, sampled in canvas coordinates (origin bottom left, y up).
struct Frame {
    platform::RgbaImage image;
    platform::RgbaImage::Pixel At(float x, float y) const {
        return image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    }
};

// Renders `list`, saves it as a PNG and reads the file back.
inline Frame RenderAndRead(platform::SdlRenderer& r, const eng::DrawList& list, const std::string& pngPath) {
    r.Render(list);
    std::string error;
    EXPECT_TRUE(r.SavePng(pngPath, error)) << error;
    Frame f;
    EXPECT_TRUE(platform::LoadPng(pngPath, f.image, error)) << error;
    return f;
}

inline bool Near(platform::RgbaImage::Pixel p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline std::string Describe(platform::RgbaImage::Pixel p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// One offscreen renderer over a temporary asset folder, shared by the tests of a suite.
class OffscreenSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ForgetDisplay();
        assets_ = new AssetDir();
        std::string error;
        renderer_ = platform::SdlRenderer::CreateOffscreen(assets_->path(), error).release();
        ASSERT_NE(renderer_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        delete assets_;
        assets_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(renderer_, nullptr); }

    static inline AssetDir* assets_ = nullptr;
    static inline platform::SdlRenderer* renderer_ = nullptr;
};

}  // namespace render_test
