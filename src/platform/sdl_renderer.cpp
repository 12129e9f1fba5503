#include "platform/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/draw_list.h"
#include "platform/font_finder.h"
#include "platform/letterbox.h"
#include "platform/png_image.h"

namespace platform {

// A command's box in canvas pixels with SDL's top-left origin. A negative width mirrors.
struct Box {
    float left, top, w, h;
    bool mirrored;
    float centreX() const { return left + w * 0.5f; }
    float centreY() const { return top + h * 0.5f; }
};

namespace {

// Commands give a centre with y growing upwards. With cy = 100 and h = 40 the upper edge is at
// 120, so top becomes kCanvasHeight - 120. The sign of the width survives only in `mirrored`; the
// sign of the height is dropped.
Box BoxOf(const eng::DrawCommand& c) {
    const float w = std::fabs(c.w), h = std::fabs(c.h);
    return {c.cx - w * 0.5f, kCanvasHeight - (c.cy + h * 0.5f), w, h, c.w < 0};
}

constexpr int kWidth = static_cast<int>(kCanvasWidth);
constexpr int kHeight = static_cast<int>(kCanvasHeight);

// Clamped before rounding, so out-of-range colours cannot wrap around in the byte: 1.2 gives 255
// and 0.5 gives 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(eng::Clamp01(v) * 255.f)); }

SDL_Color ToSdl(const eng::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The modulation stays on the texture until it is set again, so each path that draws a shared
// texture has to set or reset it. Alpha is passed apart from the colour so that an outline can
// also fade with its label; c.a is not read here.
void Tint(SDL_Texture* t, const eng::Color& c, float alpha) {
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(alpha));
}

// Angles are in degrees. A turn of a thousandth or less counts as none, which keeps such commands
// on the plain copy paths.
bool Rotated(const eng::DrawCommand& c) { return std::fabs(c.rotation) > 1e-3f; }

// A box on whole canvas pixels: offscreen, pictures are made at exactly this size so the
// software renderer copies them pixel for pixel instead of scaling them every frame.
struct PixelBox {
    int x, y, w, h;
};

// Corners go down to a whole pixel, as SDL places a box given in fractions of one.
int Whole(float v) { return static_cast<int>(std::floor(v)); }

// The position is floored and the size rounded on its own: left 10.7 with width 20.4 gives x 10
// and width 20. A side is at least 1, so a picture of that size can be made.
PixelBox PixelBoxOf(const Box& b) {
    return {Whole(b.left), Whole(b.top), std::max(1, static_cast<int>(std::lround(b.w))),
            std::max(1, static_cast<int>(std::lround(b.h)))};
}

// No tint and no fading: the texture can be copied with its own colours.
bool Plain(const eng::Color& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

// Room on each side of a w x h picture for any turn of it about (cx, cy).
int TurnPadding(const eng::DrawCommand& c, int w, int h, float cx, float cy) {
    if (!Rotated(c)) return 0;
    // The reach is the distance from the pivot to the farthest corner. A 100 x 40 picture turned
    // about its middle reaches 53.9, which is 33.9 beyond its upper and lower edges, so the
    // padding is 34 + 2 = 36 on all sides.
    const float reach = std::hypot(std::max(cx, w - cx), std::max(cy, h - cy));
    const float room = std::max({reach - cx, reach - cy, reach - (w - cx), reach - (h - cy), 0.f});
    return static_cast<int>(std::ceil(room)) + 2;
}

// Four raw bytes, taken after rounding: colours that look the same in 8 bits share one baked
// texture.
void AppendColor(std::string& key, const eng::Color& c) {
    const SDL_Color s = ToSdl(c);
    for (Uint8 v : {s.r, s.g, s.b, s.a}) key += static_cast<char>(v);
}

// Wholly outside the canvas, however it is turned.
bool OffCanvas(const eng::DrawCommand& c) {
    // A turned box is tested by the circle around it, half its diagonal in radius, so the answer
    // holds for any angle but may keep a box whose corners just miss the canvas. A box that only
    // touches an edge counts as outside.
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
    // Set before Init, so that the destructor also destroys the software renderer when Init fails.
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
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Only the software renderer keeps what the window shows; a GPU's back buffer is
    // undefined after a present.
    r->software_ = std::string_view(info.name ? info.name : "") == "software";
    r->partial_ = r->software_;
    return r;
}

bool SdlRenderer::Init(SDL_Renderer* renderer, const std::string& assetDir, std::string& error) {
    renderer_ = renderer;
    // SDL reads this hint when a texture is created, so it has to be set before the caches make
    // any.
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
    ForgetBaked();
    sprites_.reset();
    texts_.reset();
    // The surface is freed after the renderer, because the software renderer draws into it.
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Both caches must exist, which holds for an object returned by either Create function.
void SdlRenderer::SetLogSink(std::function<void(const std::string&)> sink) {
    logSink_ = std::move(sink);
    sprites_->logSink = logSink_;
    texts_->logSink = logSink_;
}

void SdlRenderer::SetPartialRedraw(bool on) {
    partial_ = on && software_;
    redrawAll_ = true;
}

void SdlRenderer::RecreateTextures() {
    redrawAll_ = true;
    ForgetBaked();
    sprites_->Clear();
    texts_->Clear();
}

void SdlRenderer::BeginWindowFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW != outW_ || outH != outH_) {
        // Sprites are rasterised for the size they are drawn at: again for a new size.
        sprites_->ForgetSized();
        redrawAll_ = true;  // and the window's pixels are new
        outW_ = outW;
        outH_ = outH;
    }
    const Viewport v = LetterboxViewport(static_cast<float>(outW), static_cast<float>(outH));
    barsShow_ = std::lround(v.w) < outW || std::lround(v.h) < outH;
    const float scale = v.w / kCanvasWidth;
    if (!(scale > 0)) return;
    windowScale_ = scale;
    viewX_ = v.x;
    viewY_ = v.y;
    // The viewport is given in canvas units and scaled by SDL, so it clips at the bars.
    SDL_RenderSetScale(renderer_, scale, scale);
    const SDL_Rect canvas{static_cast<int>(std::lround(v.x / scale)), static_cast<int>(std::lround(v.y / scale)),
                          kWidth, kHeight};
    SDL_RenderSetViewport(renderer_, &canvas);
}

// Windowed drawing and sprites with a side above kMaxExactSide take the scaling path instead.
// SpriteFor and DrawSprite both ask here, so the texture fetched and the way it is drawn agree.
bool SdlRenderer::ExactSprite(const eng::DrawCommand& c) const {
    return !windowed_ && std::fabs(c.w) <= kMaxExactSide && std::fabs(c.h) <= kMaxExactSide;
}

const SpriteCache::Sprite* SdlRenderer::SpriteFor(const eng::DrawCommand& c) {
    if (windowed_) return WindowSprite(c);
    if (!ExactSprite(c)) return sprites_->Get(c.sprite);
    const PixelBox p = PixelBoxOf(BoxOf(c));
    return sprites_->GetExact(c.sprite, p.w, p.h, c.flipX != (c.w < 0));
}

bool SdlRenderer::StandIn(const SpriteCache::Sprite& s, const eng::DrawCommand& c) const {
    // A size of it made for a smaller drawing, shown scaled up while its own is made, is a
    // stand-in as a draft is; one at most two size steps off is what the steps allow.
    return s.draft || (windowed_ && static_cast<float>(s.width) * 1.42f < std::fabs(c.w) * windowScale_);
}

const SpriteCache::Sprite* SdlRenderer::WindowSprite(const eng::DrawCommand& c) {
    const float w = std::fabs(c.w) * windowScale_, h = std::fabs(c.h) * windowScale_;
    const SpriteCache::Sprite* s = sprites_->GetSizedSoon(c.sprite, w);
    if (!s) s = sprites_->GetSized(c.sprite, w);
    // A picture drawn at another size or shape than its raster (stretched, or one of a
    // sprite's sizes serving another) is scaled by SDL at every copy, and a clip cannot
    // cut it, so each change near it redraws all of it. Once it keeps its size for two
    // frames (not a size on its way somewhere) it is rasterised at that size over frames'
    // spare time, a slice at a time, and copied as it is from then on.
    if (!s || !software_ || s->draft || (std::fabs(s->width - w) <= 1.5f && std::fabs(s->height - h) <= 1.5f) ||
        static_cast<double>(w) * h > kMaxShapedPixels)
        return s;
    const int width = std::max(1, static_cast<int>(std::lround(w)));
    const int height = std::max(1, static_cast<int>(std::lround(h)));
    std::string& key = bakeKey_;
    key.assign(c.sprite).push_back('\0');
    key.append(std::to_string(width)).push_back('x');
    key.append(std::to_string(height));
    auto [it, added] = shapes_.try_emplace(key, ShapeSeen{windowFrame_, windowFrame_});
    if (!added && it->second.last < windowFrame_ - 1) it->second.first = windowFrame_;
    it->second.last = windowFrame_;
    if (it->second.first == windowFrame_) return s;
    const SpriteCache::Sprite* shaped = sprites_->GetExactSoon(c.sprite, width, height);
    return shaped ? shaped : s;
}

bool SdlRenderer::SpansCanvas(const eng::DrawCommand& c) {
    if (c.kind == eng::DrawCommand::Kind::Text || Rotated(c) || c.fill < 1 || c.color.a < 1) return false;
    const Box b = BoxOf(c);
    return b.left <= 0 && b.top <= 0 && b.left + b.w >= kCanvasWidth && b.top + b.h >= kCanvasHeight;
}

bool SdlRenderer::CoversCanvas(const eng::DrawCommand& c) {
    if (!SpansCanvas(c)) return false;
    if (c.kind == eng::DrawCommand::Kind::Rect) return true;
    const SpriteCache::Sprite* s = SpriteFor(c);
    return s && s->opaque;
}

// Searches from the end, so the topmost cover wins and the most commands are skipped. The
// decrement inside the condition keeps the unsigned index from running below zero, and an empty
// list gives kNothingHidden.
size_t SdlRenderer::FirstSeen(const eng::DrawList& list) {
    // Only pictures as large as the canvas are looked at, so this costs nothing else.
    for (size_t i = list.commands.size(); i-- > 0;)
        if (CoversCanvas(list.commands[i])) return i;
    return kNothingHidden;
}

void SdlRenderer::FindHiddenRows(const eng::DrawList& list, size_t first) {
    hiddenRows_.clear();
    hidden_ = nullptr;
    if (windowed_ || first == kNothingHidden || list.commands[first].kind != eng::DrawCommand::Kind::Sprite) return;
    for (size_t i = first + 1; i < list.commands.size(); ++i) {
        const eng::DrawCommand& c = list.commands[i];
        if (c.kind != eng::DrawCommand::Kind::Sprite || !ExactSprite(c) || !Plain(c.color) || Rotated(c) || c.fill < 1)
            continue;
        const PixelBox p = PixelBoxOf(BoxOf(c));
        if (p.x > 0 || p.x + p.w < kWidth || p.y >= kHeight || p.y + p.h <= 0) continue;
        const SpriteCache::Sprite* s = SpriteFor(c);
        if (s && s->opaque) hiddenRows_.emplace_back(std::max(0, p.y), std::min(kHeight, p.y + p.h));
    }
    if (hiddenRows_.empty()) return;
    std::sort(hiddenRows_.begin(), hiddenRows_.end());
    size_t kept = 0;
    for (const auto& rows : hiddenRows_) {
        if (kept > 0 && rows.first <= hiddenRows_[kept - 1].second) {
            hiddenRows_[kept - 1].second = std::max(hiddenRows_[kept - 1].second, rows.second);
        } else {
            hiddenRows_[kept++] = rows;
        }
    }
    hiddenRows_.resize(kept);
    hidden_ = &list.commands[first];
}

// The map holds bare texture pointers, so an entry has to have its texture destroyed whenever it
// is removed, here and in Render.
void SdlRenderer::ForgetBaked() {
    for (auto& [key, baked] : baked_) SDL_DestroyTexture(baked.texture);
    baked_.clear();
}

// Returns the texture kept under `key`, calling `draw` only when there is none. `draw` paints into
// a transparent texture with `pad` extra pixels on each side, so it has to offset its picture by
// that much. Everything that changes the picture belongs in the key, or an old texture is reused.
// Null when the texture cannot be made; callers then draw nothing.
const SdlRenderer::Baked* SdlRenderer::Bake(const std::string& key, int w, int h, int pad,
                                            const std::function<void()>& draw) {
    auto it = baked_.find(key);
    if (it != baked_.end()) {
        // Marks the entry as used in this frame, which protects it from the clearing out in
        // Render.
        it->second.frame = frame_;
        return &it->second;
    }
    const int bw = w + 2 * pad, bh = h + 2 * pad;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!t) return nullptr;
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    // Bakes happen in the middle of a frame, so the target and the blend mode Render chose are put
    // back; without that, later rectangles would land in this texture or lose their transparency.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return &baked_.emplace(key, Baked{t, bw, bh, pad, frame_}).first->second;
}

// x and y are where the unpadded picture belongs; the padding reaches out around it.
void SdlRenderer::CopyBaked(const Baked& baked, int x, int y) {
    const SDL_Rect dst{x - baked.pad, y - baked.pad, baked.w, baked.h};
    SDL_RenderCopy(renderer_, baked.texture, nullptr, &dst);
}

std::vector<RastersAhead::Want> SdlRenderer::FirstSprites(const eng::DrawList& list, int outW, int outH) {
    std::vector<RastersAhead::Want> wanted;
    const float scale = LetterboxViewport(static_cast<float>(outW), static_cast<float>(outH)).w / kCanvasWidth;
    if (!(scale > 0)) return wanted;
    size_t spans = 0;
    for (size_t i = list.commands.size(); i-- > 0;)
        if (SpansCanvas(list.commands[i])) {
            spans = i;
            break;
        }
    // What such a picture hides (under a loading screen) is made over the frames it shows,
    // not ahead, where it would hold up what is on screen.
    for (size_t i = list.commands.size(); i-- > spans;)
        if (const eng::DrawCommand& c = list.commands[i]; c.kind == eng::DrawCommand::Kind::Sprite && !OffCanvas(c))
            wanted.push_back({c.sprite, std::fabs(c.w) * scale});
    return wanted;
}

void SdlRenderer::MakeTogether(const eng::DrawList& list, size_t from, size_t to) {
    wanted_.clear();
    for (size_t i = from; i < to; ++i)
        if (const eng::DrawCommand& c = list.commands[i];
            c.kind == eng::DrawCommand::Kind::Sprite && !OffCanvas(c) &&
            !sprites_->GetSizedSoon(c.sprite, std::fabs(c.w) * windowScale_))
            wanted_.emplace_back(&c.sprite, std::fabs(c.w) * windowScale_);
    sprites_->MakeTogether(wanted_);
}

void SdlRenderer::Render(const eng::DrawList& list) {
    if (windowed_) {
        BeginWindowFrame();
        // The last frame's list becomes the one the changes are found against, and the
        // list before it takes this one's copy in the storage it already holds.
        if (&list != last_.get()) {
            std::swap(shownList_, *last_);
            *last_ = list;
        } else {
            shownList_ = *last_;
        }
    }
    texts_->NewFrame();
    sprites_->NewFrame();
    if (windowed_) {
        ++windowFrame_;
        if (shapes_.size() > kShapesKept)
            std::erase_if(shapes_, [&](const auto& entry) { return entry.second.last < windowFrame_ - 1; });
    }
    standIns_ = 0;
    drawnTexts_.clear();
    if (!windowed_) {
        ++frame_;
        if (baked_.size() > kBakedCapacity)
            std::erase_if(baked_, [&](const auto& entry) {
                if (entry.second.frame >= frame_ - 1) return false;
                SDL_DestroyTexture(entry.second.texture);
                return true;
            });
    }
    // The frame's sprites not made yet are made together (a first frame), from the last
    // picture as large as the canvas on: what such a picture hides (under a loading screen)
    // is made while it shows, not all in the frame that loads a scene.
    size_t spans = 0;
    for (size_t i = list.commands.size(); windowed_ && i-- > 0;)
        if (SpansCanvas(list.commands[i])) {
            spans = i;
            break;
        }
    if (windowed_) MakeTogether(list, spans, list.commands.size());
    // No fill is spent on what an opaque picture over the whole canvas hides, the
    // background included.
    const size_t first = FirstSeen(list);
    if (windowed_ && spans > 0 && (first == kNothingHidden || first < spans))
        MakeTogether(list, first == kNothingHidden ? 0 : first, spans);
    FindHiddenRows(list, first);
    if (windowed_ && first != kNothingHidden)
        // What a picture over the whole canvas (a loading screen) hides is made while it
        // shows, so it does not all come in the one frame after it goes.
        for (size_t i = 0; i < first; ++i)
            if (const eng::DrawCommand& c = list.commands[i]; c.kind == eng::DrawCommand::Kind::Sprite)
                sprites_->Prefetch(c.sprite, std::fabs(c.w) * windowScale_);
    if (partial_) {
        DrawChanges(list, first);
        rendered_ = true;
        return;
    }
    if (windowed_ && (barsShow_ || first == kNothingHidden)) {
        // The bars are black; a frame whose first picture covers a window with no bars
        // paints every pixel anyway.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (first == kNothingHidden) {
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
    for (size_t i = first == kNothingHidden ? 0 : first; i < list.commands.size(); ++i)
        DrawOne(list.commands[i], nullptr);
    // The software renderer batches; the surface holds the frame only after a flush.
    if (surface_) SDL_RenderFlush(renderer_);
    rendered_ = true;
}

namespace {

bool SameColor(const eng::Color& a, const eng::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameCommand(const eng::DrawCommand& a, const eng::DrawCommand& b) {
    return a.kind == b.kind && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h && a.rotation == b.rotation &&
           SameColor(a.color, b.color) && a.sprite == b.sprite && a.fill == b.fill && a.flipX == b.flipX &&
           a.text == b.text && a.fitText == b.fitText && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.align == b.align && SameColor(a.outline, b.outline);
}

// SDL's software renderer copies a picture pixel for pixel when the box it lands in, scaled
// to the window, is the picture's own size (whether it truncates or rounds that size); a
// copy it scales samples by where the clip cuts it.
bool CopiedAsIs(float w, float h, float scale, int pictureW, int pictureH) {
    const auto fits = [](float v, int pixels) { return v >= pixels && v < pixels + 0.5f; };
    return fits(w * scale, pictureW) && fits(h * scale, pictureH);
}

}  // namespace

void SdlRenderer::SnapToPixels(float& x, float& y, float& w, float& h, int pictureW, int pictureH) const {
    const float s = windowScale_;
    if (!software_ || std::fabs(w * s - pictureW) > 1.5f || std::fabs(h * s - pictureH) > 1.5f) return;
    // About the same centre; a quarter pixel in, so SDL's truncating or rounding of the
    // corner and the size both land on the whole pixel meant.
    const float left = std::round((x + w * 0.5f) * s - pictureW * 0.5f);
    const float top = std::round((y + h * 0.5f) * s - pictureH * 0.5f);
    x = (left + 0.25f) / s;
    y = (top + 0.25f) / s;
    w = (pictureW + 0.25f) / s;
    h = (pictureH + 0.25f) / s;
}

SdlRenderer::Placed SdlRenderer::Place(const eng::DrawList& list, int index) {
    Placed p;
    p.command = index;
    // A few window pixels of room: SDL puts boxes on whole pixels and filters at edges.
    const float pad = 3 / windowScale_ + 1;
    const auto area = [&](float x, float y, float w, float h, float more) {
        p.x0 = x - pad - more;
        p.y0 = y - pad - more;
        p.x1 = x + w + pad + more;
        p.y1 = y + h + pad + more;
    };
    // Anything turned about (cx, cy) stays within `reach` of it.
    // SDL's software renderer places a turned or mirrored copy as if the letterbox's offset
    // were in canvas pixels, off by the offset times (1 - scale): room for either place.
    const float misplaced = std::max(viewX_, viewY_) / windowScale_;
    const auto turned = [&](float cx, float cy, float reach) {
        area(cx - reach, cy - reach, 2 * reach, 2 * reach, 2 / windowScale_ + misplaced);
        p.whole = true;
    };
    if (index < 0) {
        p.background = list.background;
        area(0, 0, kCanvasWidth, kCanvasHeight, 0);
        return p;
    }
    const eng::DrawCommand& c = list.commands[static_cast<size_t>(index)];
    const Box b = BoxOf(c);
    const float fill = eng::Clamp01(c.fill);
    switch (c.kind) {
        case eng::DrawCommand::Kind::Rect:
            if (fill <= 0 || b.w <= 0 || b.h <= 0 || c.color.a <= 0) break;
            if (Rotated(c))
                turned(b.centreX(), b.centreY(), 0.5f * std::hypot(b.w, b.h));
            else
                area(b.left, b.top, b.w * fill, b.h, 0);
            break;
        case eng::DrawCommand::Kind::Sprite: {
            if (OffCanvas(c)) {
                // Not seen in this frame: made over the next ones, ready before it comes into view.
                sprites_->Prefetch(c.sprite, std::fabs(c.w) * windowScale_);
                break;
            }
            const SpriteCache::Sprite* s = SpriteFor(c);
            if (!s) {
                if (b.w > 0 && b.h > 0) area(b.left, b.top, b.w, b.h, 0);  // the missing picture's frame
                break;
            }
            p.pictures[0] = s->texture;
            p.pictureW = s->width;
            p.pictureH = s->height;
            p.draft = s->draft;
            standIns_ += StandIn(*s, c);
            if (fill <= 0 || b.w <= 0 || b.h <= 0 || c.color.a <= 0) break;
            const int srcW = std::clamp(static_cast<int>(std::lround(s->width * fill)), 1, s->width);
            if (Rotated(c)) {
                turned(b.centreX(), b.centreY(), 0.5f * std::hypot(b.w, b.h));
            } else {
                float x = b.left, y = b.top, w = b.w * fill, h = b.h;
                SnapToPixels(x, y, w, h, srcW, s->height);
                const bool flip = c.flipX != b.mirrored;
                area(x, y, w, h, flip ? misplaced : 0);
                p.whole = flip || !CopiedAsIs(w, h, windowScale_, srcW, s->height);
            }
            break;
        }
        case eng::DrawCommand::Kind::Text: {
            if (!PlaceText(c, p.text)) break;
            const TextCache::Entry& e = *p.text.entry;
            p.pictures[0] = e.fill;
            p.pictures[1] = e.outline;
            p.pictureW = e.width;
            p.pictureH = e.height;
            const PlacedText& t = p.text;
            if (Rotated(c)) {
                const float cx = t.x + t.turnX, cy = t.y + t.turnY;
                turned(cx, cy, std::hypot(std::max(t.turnX, t.w - t.turnX), std::max(t.turnY, t.h - t.turnY)));
            } else {
                area(t.x, t.y, t.w, t.h, 0);
                p.whole = !CopiedAsIs(t.w, t.h, windowScale_, e.width, e.height);
            }
            break;
        }
    }
    if (p.whole) {
        // More room where SDL's scaler or rotator rounds.
        const float more = 2 / windowScale_;
        p.x0 -= more, p.y0 -= more, p.x1 += more, p.y1 += more;
    }
    // Wholly outside the canvas it draws nothing: nothing to redraw for it.
    if (p.x1 <= 0 || p.y1 <= 0 || p.x0 >= kCanvasWidth || p.y0 >= kCanvasHeight) p.x1 = p.x0;
    return p;
}

bool SdlRenderer::SameStep(const Placed& a, const eng::DrawList& la, const Placed& b, const eng::DrawList& lb) {
    if (a.command < 0 || b.command < 0) return a.command == b.command && SameColor(a.background, b.background);
    return a.pictures[0] == b.pictures[0] && a.pictures[1] == b.pictures[1] && a.pictureW == b.pictureW &&
           a.pictureH == b.pictureH && a.draft == b.draft && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 &&
           a.y1 == b.y1 && a.text.text == b.text.text &&
           SameCommand(la.commands[static_cast<size_t>(a.command)], lb.commands[static_cast<size_t>(b.command)]);
}

void SdlRenderer::DrawStep(const eng::DrawList& list, const Placed& p) {
    if (p.empty()) return;
    if (p.command < 0) {
        const SDL_Color bg = ToSdl(p.background);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        const SDL_Rect all{0, 0, kWidth, kHeight};
        SDL_RenderFillRect(renderer_, &all);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    DrawOne(list.commands[static_cast<size_t>(p.command)], &p.text);
}

void SdlRenderer::DrawOne(const eng::DrawCommand& c, const PlacedText* text) {
    switch (c.kind) {
        case eng::DrawCommand::Kind::Rect:
            DrawRect(c);
            break;
        case eng::DrawCommand::Kind::Sprite:
            DrawSprite(c);
            break;
        case eng::DrawCommand::Kind::Text:
            if (text)
                DrawPlacedText(c, *text);
            else
                DrawText(c);
            break;
    }
}

std::vector<SdlRenderer::Region> SdlRenderer::FindChanges() {
    std::vector<Region> regions;
    const auto add = [&](const Placed& p) {
        if (!p.empty()) regions.push_back({p.x0, p.y0, p.x1, p.y1});
    };
    // The steps both frames begin and end with are alike.
    const size_t n0 = shown_.size(), n1 = placed_.size(), least = std::min(n0, n1);
    size_t head = 0, tail = 0;
    while (head < least && SameStep(shown_[head], shownList_, placed_[head], *last_)) ++head;
    while (tail < least - head && SameStep(shown_[n0 - 1 - tail], shownList_, placed_[n1 - 1 - tail], *last_)) ++tail;
    // Between them the steps of both frames are paired in order where they agree, over
    // steps that came or went (a customer, a flying label): a pixel that only steps in
    // pairs cover is what it was. The rest is redrawn where it was and is.
    const auto same = [&](size_t i, size_t j) { return SameStep(shown_[i], shownList_, placed_[j], *last_); };
    const size_t i1 = n0 - tail, j1 = n1 - tail;
    size_t i = head, j = head;
    while (i < i1 && j < j1) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        size_t skip = 0;
        bool shownSkip = false;
        for (size_t d = 1; d <= kPairingReach && !skip; ++d) {
            if (j + d < j1 && same(i, j + d)) {
                skip = d;
            } else if (i + d < i1 && same(i + d, j)) {
                skip = d;
                shownSkip = true;
            }
        }
        if (skip == 0) {  // changed in place
            add(shown_[i++]);
            add(placed_[j++]);
        } else if (shownSkip) {
            for (const size_t end = i + skip; i < end; ++i) add(shown_[i]);
        } else {
            for (const size_t end = j + skip; j < end; ++j) add(placed_[j]);
        }
    }
    for (; i < i1; ++i) add(shown_[i]);
    for (; j < j1; ++j) add(placed_[j]);
    const auto overlap = [](const Region& a, float x0, float y0, float x1, float y1) {
        return a.x0 < x1 && x0 < a.x1 && a.y0 < y1 && y0 < a.y1;
    };
    const auto grow = [](Region& a, float x0, float y0, float x1, float y1) {
        a = {std::min(a.x0, x0), std::min(a.y0, y0), std::max(a.x1, x1), std::max(a.y1, y1)};
    };
    const auto area = [](float x0, float y0, float x1, float y1) { return (x1 - x0) * (y1 - y0); };
    // Two overlapping regions are worth one when the box around both is little more than
    // they cover; else both stay (each is redrawn from the background up, so drawing
    // their overlap twice shows the same), and two far ends of a crossing are not joined
    // by a box over the space between them.
    const auto join = [&](const Region& a, const Region& b) {
        if (!overlap(a, b.x0, b.y0, b.x1, b.y1)) return false;
        const float both = area(std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1));
        const float shared =
            area(std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1));
        return both <= 1.25f * (area(a.x0, a.y0, a.x1, a.y1) + area(b.x0, b.y0, b.x1, b.y1) - shared);
    };
    // Regions that overlap become one where that is worth it, and a step that must not be
    // cut is held whole by each region it reaches into, until neither changes anything.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < regions.size(); ++i)
            for (size_t j = i + 1; j < regions.size();) {
                const Region r = regions[j];
                if (join(regions[i], r)) {
                    grow(regions[i], r.x0, r.y0, r.x1, r.y1);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                } else {
                    ++j;
                }
            }
        for (const Placed& p : placed_) {
            if (!p.whole || p.empty()) continue;
            for (Region& r : regions)
                if (overlap(r, p.x0, p.y0, p.x1, p.y1) && (p.x0 < r.x0 || p.y0 < r.y0 || p.x1 > r.x1 || p.y1 > r.y1)) {
                    grow(r, p.x0, p.y0, p.x1, p.y1);
                    changed = true;
                }
        }
    }
    return regions;
}

void SdlRenderer::DrawChanges(const eng::DrawList& list, size_t first) {
    placed_.clear();
    if (first == kNothingHidden) placed_.push_back(Place(list, -1));
    for (size_t i = first == kNothingHidden ? 0 : first; i < list.commands.size(); ++i)
        placed_.push_back(Place(list, static_cast<int>(i)));
    // A new size or letterbox, or lost pixels, and the window is drawn whole.
    bool whole = redrawAll_ || windowScale_ != shownScale_ || barsShow_ != shownBars_;
    std::vector<Region> regions;
    double share = 1;
    if (!whole) {
        regions = FindChanges();
        double area = 0;
        for (const Region& r : regions) {
            const float w = std::min(r.x1, kCanvasWidth) - std::max(r.x0, 0.f);
            const float h = std::min(r.y1, kCanvasHeight) - std::max(r.y0, 0.f);
            if (w > 0 && h > 0) area += static_cast<double>(w) * h;
        }
        share = std::min(1.0, area / (static_cast<double>(kCanvasWidth) * kCanvasHeight));
        // Past this, passes over the list for each region cost more than the pixels saved.
        whole = share > 0.6;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (whole) {
        if (barsShow_ || first == kNothingHidden) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        for (const Placed& p : placed_) DrawStep(list, p);
        share = 1;
    } else {
        for (const Region& r : regions) {
            // The clip is given in canvas pixels; SDL keeps it within the canvas.
            const int x = Whole(r.x0), y = Whole(r.y0);
            const SDL_Rect clip{x, y, static_cast<int>(std::ceil(r.x1)) - x, static_cast<int>(std::ceil(r.y1)) - y};
            SDL_RenderSetClipRect(renderer_, &clip);
            for (const Placed& p : placed_)
                if (!p.empty() && p.x0 < r.x1 && r.x0 < p.x1 && p.y0 < r.y1 && r.y0 < p.y1) DrawStep(list, p);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    redrawn_ = share;
    redrawAll_ = false;
    shownScale_ = windowScale_;
    shownBars_ = barsShow_;
    std::swap(shown_, placed_);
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
        // At 90 degrees a corner with dx = 10 and dy = 0 lands at (cx, cy - 10), so what was on
        // the right goes up.
        const float dx = xs[i] - cx, dy = ys[i] - cy;
        // Counter-clockwise on screen while y grows downwards.
        v[i].position = {cx + dx * cs + dy * sn, cy - dx * sn + dy * cs};
        v[i].color = col;
        v[i].tex_coord = {0, 0};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// Marks a sprite that could not be had with a magenta frame, unturned and at full strength. The
// edge is a quarter of the shorter side, kept between 1 and 4: a box of 8 x 40 gets 2.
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
    if (!partial_) standIns_ += StandIn(*s, c);  // else counted as the frame is placed
    const float fill = eng::Clamp01(c.fill);
    const Box b = BoxOf(c);
    if (fill <= 0 || b.w <= 0 || b.h <= 0 || c.color.a <= 0) return;
    if (ExactSprite(c)) {
        DrawExactSprite(c, *s, fill);
        return;
    }
    const bool flip = c.flipX != b.mirrored;

    // The visible part is the left of what is shown, so a mirrored sprite keeps the
    // right of its source.
    const int srcW = std::clamp(static_cast<int>(std::lround(s->width * fill)), 1, s->width);
    const SDL_Rect src{flip ? s->width - srcW : 0, 0, srcW, s->height};
    SDL_FRect dst{b.left, b.top, b.w * fill, b.h};
    if (!Rotated(c)) SnapToPixels(dst.x, dst.y, dst.w, dst.h, srcW, s->height);
    Tint(s->texture, c.color, c.color.a);
    // An opaque picture drawn at full strength hides what is below: a plain copy.
    SDL_SetTextureBlendMode(s->texture,
                            s->opaque && c.color.a >= 1 && !Rotated(c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!flip && !Rotated(c)) {
        SDL_RenderCopyF(renderer_, s->texture, &src, &dst);
        return;
    }
    const SDL_FPoint centre{b.w * 0.5f, b.h * 0.5f};
    SDL_RenderCopyExF(renderer_, s->texture, &src, &dst, -c.rotation, &centre,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Offscreen: the sprite is already as big as its box and mirrored as drawn, so the frame
// copies it pixel for pixel; a tinted or turned one is made up once the way it lands.
void SdlRenderer::DrawExactSprite(const eng::DrawCommand& c, const SpriteCache::Sprite& s, float fill) {
    const PixelBox p = PixelBoxOf(BoxOf(c));
    const int srcW = std::clamp(static_cast<int>(std::lround(s.width * fill)), 1, s.width);
    const SDL_Rect src{0, 0, srcW, s.height};
    if (Plain(c.color) && !Rotated(c)) {
        // A bake may have left its tint on this shared texture, so the modulation is reset before
        // a plain copy.
        SDL_SetTextureColorMod(s.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(s.texture, 255);
        SDL_SetTextureBlendMode(s.texture, s.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Compared by address: only the very command FindHiddenRows chose has rows to leave out.
        if (&c != hidden_) {
            const SDL_Rect dst{p.x, p.y, srcW, s.height};
            SDL_RenderCopy(renderer_, s.texture, &src, &dst);
            return;
        }
        const auto copyRows = [&](int top, int bottom) {
            if (bottom <= top) return;
            const SDL_Rect from{0, top - p.y, srcW, bottom - top};
            const SDL_Rect to{p.x, top, srcW, bottom - top};
            SDL_RenderCopy(renderer_, s.texture, &from, &to);
        };
        const int end = p.y + s.height;
        int y = p.y;
        // Copies the gaps between the hidden ranges. For a sprite on rows 0 to 600 with (100, 200)
        // and (500, 600) hidden, rows 0 to 100 and 200 to 500 are copied, and the last call finds
        // nothing left.
        for (const auto& rows : hiddenRows_) {
            copyRows(y, std::min(rows.first, end));
            y = std::max(y, rows.second);
        }
        copyRows(y, end);
        return;
    }
    std::string& key = bakeKey_;
    // The leading letter keeps sprite keys apart from label keys, and the zero byte ends the name
    // before the numbers. The position is left out, so a sprite that only moves keeps its baked
    // texture.
    key.assign("s").append(c.sprite).push_back('\0');
    for (int v : {p.w, p.h, srcW, c.flipX != (c.w < 0) ? 1 : 0}) key.append(std::to_string(v)).push_back(',');
    // Hundredths of a degree: 12.34 becomes 1234, and angles that round alike share a texture.
    key.append(std::to_string(std::lround(c.rotation * 100)));
    AppendColor(key, c.color);
    const int pad = TurnPadding(c, p.w, p.h, p.w * 0.5f, p.h * 0.5f);
    const Baked* baked = Bake(key, p.w, p.h, pad, [&] {
        Tint(s.texture, c.color, c.color.a);
        // Copied without blending, so the texture takes the sprite's own alpha; it is blended
        // once, when the frame copies it.
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
        const SDL_FRect dst{static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(srcW),
                            static_cast<float>(s.height)};
        const SDL_FPoint centre{p.w * 0.5f, p.h * 0.5f};
        SDL_RenderCopyExF(renderer_, s.texture, &src, &dst, -c.rotation, &centre, SDL_FLIP_NONE);
    });
    if (baked) CopyBaked(*baked, p.x, p.y);
}

bool SdlRenderer::PlaceText(const eng::DrawCommand& in, PlacedText& out) {
    if (in.text.empty() || in.color.a <= 0 || !(in.fontSize > 0)) return false;
    const Box b = BoxOf(in);
    const bool outline = in.outline.a > 0;
    // Offscreen text is rasterised at the whole canvas pixel size it is drawn at and copied;
    // window text at the window's pixels, as sprites are: crisper, and a smaller window
    // holds smaller textures.
    const bool exact = !windowed_ && in.fontSize <= kMaxExactFont;
    const float pixels = exact ? 1 : windowScale_;  // raster pixels per canvas pixel
    const int wanted =
        exact ? std::max(1, static_cast<int>(std::lround(in.fontSize))) : SizeBucket(in.fontSize * windowScale_);
    // The size and the line breaks come from the whole text a label will hold, so a text
    // being typed out keeps both as it grows.
    const bool partial = !in.fitText.empty() && in.fitText != in.text;
    const std::string& full = partial ? in.fitText : in.text;
    const TextCache::Layout layout = texts_->Fit(full, wanted, b.w * pixels, b.h * pixels, in.bold, outline);
    int sizePx = layout.sizePx;
    if (!partial) {
        out.text = layout.text;
    } else {
        out.text = BreakLike(in.text, full, layout.text);
        if (out.text == in.text && out.text.find(' ') != std::string::npos) {
            const TextCache::Layout own = texts_->Fit(in.text, sizePx, b.w * pixels, b.h * pixels, in.bold, outline);
            out.text = own.text;
            sizePx = own.sizePx;
        }
    }
    drawnTexts_.push_back({in.text, sizePx / pixels, layout.fits});
    const TextCache::Entry* e = texts_->Get(out.text, sizePx, in.bold, outline, in.align);
    if (!e) return false;
    float scale = 1 / pixels;
    if (b.w > 0 && e->width * scale > b.w) scale = b.w / e->width;

    out.entry = e;
    out.w = e->width * scale;
    out.h = e->height * scale;
    out.x = in.align == eng::TextAlign::Left    ? b.left
            : in.align == eng::TextAlign::Right ? b.left + b.w - out.w
                                                : b.centreX() - out.w * 0.5f;
    out.y = b.centreY() - out.h * 0.5f;
    out.exact = exact && scale == 1;
    if (!Rotated(in) && !out.exact) SnapToPixels(out.x, out.y, out.w, out.h, e->width, e->height);
    out.turnX = b.centreX() - out.x;
    out.turnY = b.centreY() - out.y;
    return true;
}

void SdlRenderer::DrawText(const eng::DrawCommand& in) {
    PlacedText t;
    if (!PlaceText(in, t)) return;
    if (!t.exact) {
        DrawPlacedText(in, t);
        return;
    }
    eng::DrawCommand c = in;
    c.text = t.text;
    DrawExactText(c, *t.entry, Whole(t.x), Whole(t.y), BoxOf(in));
}

void SdlRenderer::DrawPlacedText(const eng::DrawCommand& c, const PlacedText& t) {
    const SDL_FRect dst{t.x, t.y, t.w, t.h};
    const SDL_FPoint centre{t.turnX, t.turnY};
    const auto draw = [&](SDL_Texture* tex) {
        if (Rotated(c))
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -c.rotation, &centre, SDL_FLIP_NONE);
        else
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    };
    if (t.entry->outline) {
        Tint(t.entry->outline, c.outline, c.outline.a * c.color.a);
        draw(t.entry->outline);
    }
    Tint(t.entry->fill, c.color, c.color.a);
    draw(t.entry->fill);
}

void SdlRenderer::DrawExactText(const eng::DrawCommand& c, const TextCache::Entry& e, int x, int y, const Box& b) {
    if (!e.outline && Plain(c.color) && !Rotated(c)) {
        // Undoes a tint that an earlier bake left on the texture.
        SDL_SetTextureColorMod(e.fill, 255, 255, 255);
        SDL_SetTextureAlphaMod(e.fill, 255);
        const SDL_Rect dst{x, y, e.width, e.height};
        SDL_RenderCopy(renderer_, e.fill, nullptr, &dst);
        return;
    }
    // Tint, outline and turn are put together once; the frame copies the result.
    std::string& key = bakeKey_;
    // The letter and the zero byte do the same as in the sprite keys.
    key.assign("t").append(c.text).push_back('\0');
    for (int v : {e.sizePx, c.bold ? 1 : 0, static_cast<int>(c.align), e.width, e.height})
        key.append(std::to_string(v)).push_back(',');
    key.append(std::to_string(std::lround(c.rotation * 100)));
    AppendColor(key, c.color);
    AppendColor(key, c.outline);
    // Turned about the centre of the label's box, as in a window.
    const SDL_FPoint centre{b.centreX() - static_cast<float>(x), b.centreY() - static_cast<float>(y)};
    const int pad = TurnPadding(c, e.width, e.height, centre.x, centre.y);
    const Baked* baked = Bake(key, e.width, e.height, pad, [&] {
        const SDL_FRect dst{static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(e.width),
                            static_cast<float>(e.height)};
        bool first = true;
        for (SDL_Texture* t : {e.outline, e.fill}) {
            // A label without an outline has a null texture here, and its fill then becomes the
            // first layer.
            if (!t) continue;
            if (t == e.outline)
                Tint(t, c.outline, c.outline.a * c.color.a);
            else
                Tint(t, c.color, c.color.a);
            // The first layer is copied as it is, so its edges keep their own alpha.
            SDL_SetTextureBlendMode(t, first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -c.rotation, &centre, SDL_FLIP_NONE);
            // The plain copy above and the scaled drawing in DrawText set no blend mode of their
            // own, so blending is put back.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            first = false;
        }
    });
    if (baked) CopyBaked(*baked, x, y);
}

// Offscreen there is nothing to show: Render has already flushed the frame into the surface.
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
        // The letterboxed area in output pixels, at least 1 x 1 so that a surface of that size can
        // be made.
        const SDL_Rect area{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                            std::max(1, static_cast<int>(std::lround(v.w))),
                            std::max(1, static_cast<int>(std::lround(v.h)))};
        // SDL clips what it reads to the viewport, and `area` is in output pixels, so the canvas
        // viewport and scale left by Render are removed first.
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
            // On this path `shot` is a surface made above, not surface_, so it is freed here.
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // On a little-endian machine RGB888 lies in memory in the byte order SavePngFast expects;
    // elsewhere SDL_image handles the format.
    const bool ok = SavePngFast(path, shot->w, shot->h, shot->pixels, shot->pitch, error);
#else
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
#endif
    if (shot != surface_) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
