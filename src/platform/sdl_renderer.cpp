#include "platform/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/draw_list.h"
#include "platform/font_finder.h"
#include "platform/letterbox.h"
#include "platform/png_image.h"

namespace platform {
namespace {

constexpr int kWidth = static_cast<int>(kCanvasWidth);
constexpr int kHeight = static_cast<int>(kCanvasHeight);

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(eng::Clamp01(v) * 255.f)); }

SDL_Color ToSdl(const eng::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void Tint(SDL_Texture* t, const eng::Color& c, float alpha) {
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(alpha));
}

// A command's box in canvas pixels with SDL's top-left origin. A negative width mirrors.
struct Box {
    float left, top, w, h;
    bool mirrored;
    float centreX() const { return left + w * 0.5f; }
    float centreY() const { return top + h * 0.5f; }
};

Box BoxOf(const eng::DrawCommand& c) {
    const float w = std::fabs(c.w), h = std::fabs(c.h);
    return {c.cx - w * 0.5f, kCanvasHeight - (c.cy + h * 0.5f), w, h, c.w < 0};
}

bool Rotated(const eng::DrawCommand& c) { return std::fabs(c.rotation) > 1e-3f; }

// Wholly outside the canvas, however it is turned.
bool OffCanvas(const eng::DrawCommand& c) {
    const Box b = BoxOf(c);
    const float reach = Rotated(c) ? 0.5f * std::hypot(b.w, b.h) : 0.f;
    const float halfW = Rotated(c) ? reach : b.w * 0.5f, halfH = Rotated(c) ? reach : b.h * 0.5f;
    return b.centreX() + halfW <= 0 || b.centreX() - halfW >= kCanvasWidth || b.centreY() + halfH <= 0 ||
           b.centreY() - halfH >= kCanvasHeight;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(const std::string& assetDir, std::string& error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!r->surface_) {
        error = std::string("cannot make the offscreen canvas: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(r->surface_);
    if (!soft) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    r->ownsRenderer_ = true;
    if (!r->Init(soft, assetDir, error)) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Renderer* renderer, const std::string& assetDir,
                                                          std::string& error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (!r->Init(renderer, assetDir, error)) return nullptr;
    r->windowed_ = true;
    r->last_ = std::make_unique<eng::DrawList>();
    return r;
}

bool SdlRenderer::Init(SDL_Renderer* renderer, const std::string& assetDir, std::string& error) {
    renderer_ = renderer;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    FontFiles fonts;
    if (!FindFonts(fonts, error)) return false;
    texts_ = std::make_unique<TextCache>(renderer_, fonts);
    if (!texts_->ok()) {
        error = texts_->error();
        return false;
    }
    sprites_ = std::make_unique<SpriteCache>(renderer_, ResolveAssetDir(assetDir));
    return true;
}

SdlRenderer::~SdlRenderer() {
    // Textures first: they belong to the renderer.
    sprites_.reset();
    texts_.reset();
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::SetLogSink(std::function<void(const std::string&)> sink) {
    logSink_ = std::move(sink);
    sprites_->logSink = logSink_;
    texts_->logSink = logSink_;
}

void SdlRenderer::RecreateTextures() {
    sprites_->Clear();
    texts_->Clear();
}

void SdlRenderer::BeginWindowFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW != outW_ || outH != outH_) {
        // Sprites are rasterised for the size they are drawn at: again for a new size.
        sprites_->ForgetSized();
        outW_ = outW;
        outH_ = outH;
    }
    const Viewport v = LetterboxViewport(static_cast<float>(outW), static_cast<float>(outH));
    const float scale = v.w / kCanvasWidth;
    if (!(scale > 0)) return;
    windowScale_ = scale;
    // The viewport is given in canvas units and scaled by SDL, so it clips at the bars.
    SDL_RenderSetScale(renderer_, scale, scale);
    const SDL_Rect canvas{static_cast<int>(std::lround(v.x / scale)), static_cast<int>(std::lround(v.y / scale)),
                          kWidth, kHeight};
    SDL_RenderSetViewport(renderer_, &canvas);
}

const SpriteCache::Sprite* SdlRenderer::SpriteFor(const eng::DrawCommand& c) {
    if (!windowed_) return sprites_->Get(c.sprite);
    return sprites_->GetSized(c.sprite, std::fabs(c.w) * windowScale_);
}

bool SdlRenderer::BackgroundHidden(const eng::DrawList& list) {
    if (list.commands.empty()) return false;
    const eng::DrawCommand& c = list.commands.front();
    if (c.kind != eng::DrawCommand::Kind::Sprite || Rotated(c) || c.fill < 1 || c.color.a < 1) return false;
    const Box b = BoxOf(c);
    if (b.left > 0 || b.top > 0 || b.left + b.w < kCanvasWidth || b.top + b.h < kCanvasHeight) return false;
    const SpriteCache::Sprite* s = SpriteFor(c);
    return s && s->opaque;
}

void SdlRenderer::Render(const eng::DrawList& list) {
    if (windowed_) {
        BeginWindowFrame();
        if (&list != last_.get()) *last_ = list;
    }
    texts_->NewFrame();
    // No fill is spent on a background that an opaque picture covers entirely.
    if (!BackgroundHidden(list)) {
        const SDL_Color bg = ToSdl(list.background);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        if (windowed_) {
            const SDL_Rect all{0, 0, kWidth, kHeight};
            SDL_RenderFillRect(renderer_, &all);
        } else {
            SDL_RenderClear(renderer_);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const eng::DrawCommand& c : list.commands) {
        switch (c.kind) {
            case eng::DrawCommand::Kind::Rect:
                DrawRect(c);
                break;
            case eng::DrawCommand::Kind::Sprite:
                DrawSprite(c);
                break;
            case eng::DrawCommand::Kind::Text:
                DrawText(c);
                break;
        }
    }
    // The software renderer batches; the surface holds the frame only after a flush.
    if (surface_) SDL_RenderFlush(renderer_);
    rendered_ = true;
}

void SdlRenderer::DrawRect(const eng::DrawCommand& c) {
    const float fill = eng::Clamp01(c.fill);
    const Box b = BoxOf(c);
    if (fill <= 0 || b.w <= 0 || b.h <= 0 || c.color.a <= 0) return;
    const SDL_Color col = ToSdl(c.color);
    const float w = b.w * fill;
    if (!Rotated(c)) {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        const SDL_FRect r{b.left, b.top, w, b.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Corners of the visible part, turned about the centre of the whole box.
    const float rad = c.rotation * static_cast<float>(M_PI) / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float cx = b.centreX(), cy = b.centreY();
    const float xs[4] = {b.left, b.left + w, b.left + w, b.left};
    const float ys[4] = {b.top, b.top, b.top + b.h, b.top + b.h};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const float dx = xs[i] - cx, dy = ys[i] - cy;
        // Counter-clockwise on screen while y grows downwards.
        v[i].position = {cx + dx * cs + dy * sn, cy - dx * sn + dy * cs};
        v[i].color = col;
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawMissing(const eng::DrawCommand& c) {
    const Box b = BoxOf(c);
    if (b.w <= 0 || b.h <= 0) return;
    const float t = std::max(1.f, std::min({4.f, b.w / 4, b.h / 4}));
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
    const SDL_FRect edges[4] = {{b.left, b.top, b.w, t},
                                {b.left, b.top + b.h - t, b.w, t},
                                {b.left, b.top, t, b.h},
                                {b.left + b.w - t, b.top, t, b.h}};
    SDL_RenderFillRectsF(renderer_, edges, 4);
}

void SdlRenderer::DrawSprite(const eng::DrawCommand& c) {
    if (windowed_ && OffCanvas(c)) {
        // Not seen in this frame: made over the next ones, ready before it comes into view.
        sprites_->Prefetch(c.sprite, std::fabs(c.w) * windowScale_);
        return;
    }
    const SpriteCache::Sprite* s = SpriteFor(c);
    if (!s) {
        DrawMissing(c);
        return;
    }
    const float fill = eng::Clamp01(c.fill);
    const Box b = BoxOf(c);
    if (fill <= 0 || b.w <= 0 || b.h <= 0 || c.color.a <= 0) return;
    const bool flip = c.flipX != b.mirrored;

    // The visible part is the left of what is shown, so a mirrored sprite keeps the
    // right of its source.
    const int srcW = std::clamp(static_cast<int>(std::lround(s->width * fill)), 1, s->width);
    const SDL_Rect src{flip ? s->width - srcW : 0, 0, srcW, s->height};
    const SDL_FRect dst{b.left, b.top, b.w * fill, b.h};
    Tint(s->texture, c.color, c.color.a);
    if (!flip && !Rotated(c)) {
        SDL_RenderCopyF(renderer_, s->texture, &src, &dst);
        return;
    }
    const SDL_FPoint centre{b.w * 0.5f, b.h * 0.5f};
    SDL_RenderCopyExF(renderer_, s->texture, &src, &dst, -c.rotation, &centre,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::DrawText(const eng::DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0 || !(c.fontSize > 0)) return;
    const Box b = BoxOf(c);
    const bool outline = c.outline.a > 0;
    const int lineCount = CountLines(c.text);

    int bucket = SizeBucket(c.fontSize);
    const TextCache::Entry* e = texts_->Get(c.text, bucket, c.bold, outline, c.align);
    if (!e) return;
    float size = c.fontSize;
    const float fitted = FitFontSize(c.fontSize, e->width * c.fontSize / e->sizePx, lineCount, b.w, b.h);
    if (fitted < c.fontSize) {
        size = fitted;
        if (SizeBucket(fitted) != bucket) {
            bucket = SizeBucket(fitted);
            e = texts_->Get(c.text, bucket, c.bold, outline, c.align);
            if (!e) return;
        }
    }
    float scale = size / e->sizePx;
    if (b.w > 0 && e->width * scale > b.w) scale = b.w / e->width;

    const float dw = e->width * scale, dh = e->height * scale;
    const float x = c.align == eng::TextAlign::Left    ? b.left
                    : c.align == eng::TextAlign::Right ? b.left + b.w - dw
                                                       : b.centreX() - dw * 0.5f;
    const SDL_FRect dst{x, b.centreY() - dh * 0.5f, dw, dh};
    const SDL_FPoint centre{b.centreX() - dst.x, b.centreY() - dst.y};
    const auto draw = [&](SDL_Texture* t) {
        if (Rotated(c))
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -c.rotation, &centre, SDL_FLIP_NONE);
        else
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    };
    if (e->outline) {
        Tint(e->outline, c.outline, c.outline.a * c.color.a);
        draw(e->outline);
    }
    Tint(e->fill, c.color, c.color.a);
    draw(e->fill);
}

void SdlRenderer::Present() {
    if (windowed_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    if (!rendered_) {
        error = "no frame has been rendered yet";
        return false;
    }
    SDL_Surface* shot = surface_;
    if (!surface_) {
        // The window shows the canvas at its own size: draw the last frame again (what was
        // presented may be gone) and scale what the letterbox shows to the canvas size.
        Render(*last_);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const Viewport v = LetterboxViewport(static_cast<float>(outW), static_cast<float>(outH));
        const SDL_Rect area{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                            std::max(1, static_cast<int>(std::lround(v.w))),
                            std::max(1, static_cast<int>(std::lround(v.h)))};
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1, 1);
        SDL_Surface* seen = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGB888);
        shot = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        const bool read =
            seen && shot &&
            SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB888, seen->pixels, seen->pitch) == 0 &&
            SDL_BlitScaled(seen, nullptr, shot, nullptr) == 0;
        if (seen) SDL_FreeSurface(seen);
        if (!read) {
            error = std::string("cannot read the window: ") + SDL_GetError();
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const bool ok = SavePngFast(path, shot->w, shot->h, shot->pixels, shot->pitch, error);
#else
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
#endif
    if (shot != surface_) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
