// Draws the frame's draw list into a 1920x1080 canvas with SDL: either a target texture of
// a window's renderer (presented letterboxed) or, with no display at all, SDL's software
// renderer on a memory surface.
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
}

namespace platform {

class SdlRenderer : public eng::Renderer {
public:
    // Memory canvas drawn by the software renderer; needs no video subsystem or display.
    // Null with a reason when fonts or SDL fail.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(const std::string& assetDir, std::string& error);
    // Draws into a canvas texture of `renderer` (not owned; it must outlive this).
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Renderer* renderer, const std::string& assetDir,
                                                        std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const eng::DrawList& list) override;
    bool SavePng(const std::string& path, std::string& error) override;

    // Windowed: shows the canvas letterboxed in the window's output and presents it.
    void Present();
    // The renderer lost its textures (device reset): make the canvas again, reload lazily.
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

    SDL_Surface* surface_ = nullptr;  // offscreen canvas (owned)
    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    SDL_Texture* canvas_ = nullptr;  // windowed canvas (owned)
    bool rendered_ = false;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::function<void(const std::string&)> logSink_;
};

}  // namespace platform
