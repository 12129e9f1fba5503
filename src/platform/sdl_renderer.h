// Draws the frame's draw list with SDL: straight into a window, scaled and letterboxed to
// its size, or, with no display at all, into a 1920x1080 memory canvas with SDL's software
// renderer.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform.h"
#include "platform/sprite_cache.h"
#include "platform/text_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {
struct DrawCommand;
class DrawList;
}  // namespace eng

namespace platform {

class SdlRenderer : public eng::Renderer {
public:
    // Memory canvas drawn by the software renderer; needs no video subsystem or display.
    // Null with a reason when fonts or SDL fail.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(const std::string& assetDir, std::string& error);
    // Draws into the window of `renderer` (not owned; it must outlive this).
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Renderer* renderer, const std::string& assetDir,
                                                        std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const eng::DrawList& list) override;
    bool SavePng(const std::string& path, std::string& error) override;

    // Windowed: presents the frame drawn.
    void Present();
    // The renderer lost its textures (device reset): they reload lazily.
    void RecreateTextures();

    SpriteCache& sprites() { return *sprites_; }
    TextCache& texts() { return *texts_; }
    // Receives log lines (missing sprites, text failures); stderr when unset.
    void SetLogSink(std::function<void(const std::string&)> sink);

private:
    SdlRenderer() = default;
    bool Init(SDL_Renderer* renderer, const std::string& assetDir, std::string& error);
    void DrawRect(const eng::DrawCommand& c);
    void DrawSprite(const eng::DrawCommand& c);
    void DrawMissing(const eng::DrawCommand& c);
    void DrawText(const eng::DrawCommand& c);
    // The window's letterbox as SDL's scale and viewport, with black bars.
    void BeginWindowFrame();
    // The sprite of a command: at its drawn size in a window, at canvas quality offscreen.
    const SpriteCache::Sprite* SpriteFor(const eng::DrawCommand& c);
    // True when the list's first command is an opaque sprite over the whole canvas.
    bool BackgroundHidden(const eng::DrawList& list);

    SDL_Surface* surface_ = nullptr;  // offscreen canvas (owned)
    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    bool windowed_ = false;
    float windowScale_ = 1;  // window pixels per canvas pixel
    int outW_ = 0, outH_ = 0;
    bool rendered_ = false;
    // Windowed: the last frame drawn, to draw again at canvas size for a screenshot.
    std::unique_ptr<eng::DrawList> last_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::function<void(const std::string&)> logSink_;
};

}  // namespace platform
