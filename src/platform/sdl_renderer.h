// Draws the frame's draw list with SDL: straight into a window, scaled and letterboxed to
// its size, or, with no display at all, into a 1920x1080 memory canvas with SDL's software
// renderer.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

struct Box;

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
    // The sprites a window with an `outW` x `outH` output asks for when it first draws
    // `list`, each with the width it is drawn at: those on the canvas from the last
    // picture as large as it on, nearest the top first.
    static std::vector<RastersAhead::Want> FirstSprites(const eng::DrawList& list, int outW, int outH);
    // Windowed: how many sprites of the last frame showed a stand-in for their whole raster.
    int standInsDrawn() const { return standIns_; }
    TextCache& texts() { return *texts_; }
    // Each text of the last frame as laid out: its size in canvas pixels and whether it fit its box.
    struct DrawnText {
        std::string text;
        float size = 0;
        bool fits = true;
    };
    const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
    // Receives log lines (missing sprites, text failures); stderr when unset.
    void SetLogSink(std::function<void(const std::string&)> sink);
    // Windowed on SDL's software renderer the window keeps its pixels between frames, so a
    // frame redraws only where its draw list differs from the last one. Off, every frame is
    // drawn whole (to compare against).
    void SetPartialRedraw(bool on);
    bool partialRedraw() const { return partial_; }
    // The next frame is drawn whole (the window's pixels were lost or shown elsewhere).
    void RedrawAll() { redrawAll_ = true; }
    // The share of the canvas the last frame redrew, 0 to 1.
    double redrawnShare() const { return redrawn_; }

private:
    SdlRenderer() = default;
    bool Init(SDL_Renderer* renderer, const std::string& assetDir, std::string& error);
    void DrawRect(const eng::DrawCommand& c);
    void DrawSprite(const eng::DrawCommand& c);
    void DrawMissing(const eng::DrawCommand& c);
    void DrawText(const eng::DrawCommand& c);
    // A label as laid out for drawing: its texture, where it lands and what it turns about.
    struct PlacedText {
        const TextCache::Entry* entry = nullptr;
        std::string text;  // the text with its line breaks
        float x = 0, y = 0, w = 0, h = 0;
        float turnX = 0, turnY = 0;  // the turning centre, from the label's corner
        bool exact = false;          // offscreen: copied pixel for pixel
    };
    bool PlaceText(const eng::DrawCommand& c, PlacedText& out);
    void DrawPlacedText(const eng::DrawCommand& c, const PlacedText& t);
    // A label already laid out this frame is drawn as `text` says; else it is laid out now.
    void DrawOne(const eng::DrawCommand& c, const PlacedText* text);

    // One step of a windowed frame as it lands: what it draws with and the canvas area it
    // may touch. Two steps that agree draw the same pixels.
    struct Placed {
        int command = -1;  // in the draw list; -1 for the background fill
        eng::Color background;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // padded area; empty when x1 <= x0
        // Scaled, turned or mirrored: cutting it at a clip edge would move its samples, so
        // a region it reaches into is grown to hold all of it.
        bool whole = false;
        const void* pictures[2] = {nullptr, nullptr};
        int pictureW = 0, pictureH = 0;
        bool draft = false;
        PlacedText text;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    Placed Place(const eng::DrawList& list, int index);
    // Windowed: a picture within a pixel or so of its texture's size is put on whole window
    // pixels at exactly that size, so it is copied as it is (no resampling) and a clip cuts
    // it as it would the whole frame.
    void SnapToPixels(float& x, float& y, float& w, float& h, int pictureW, int pictureH) const;
    static bool SameStep(const Placed& a, const eng::DrawList& la, const Placed& b, const eng::DrawList& lb);
    void DrawStep(const eng::DrawList& list, const Placed& p);
    // Draws the steps of this frame where they differ from the last one, or all of them.
    void DrawChanges(const eng::DrawList& list, size_t first);
    struct Region {
        float x0, y0, x1, y1;
    };
    std::vector<Region> FindChanges();
    // How far apart in the two frames' lists a step is still paired with itself.
    static constexpr size_t kPairingReach = 16;
    // The window's letterbox as SDL's scale and viewport, with black bars.
    void BeginWindowFrame();
    // The sprite of a command: near its drawn size in a window, exactly its size offscreen
    // (unless it is drawn far larger than the canvas, then scaled as in a window).
    const SpriteCache::Sprite* SpriteFor(const eng::DrawCommand& c);
    const SpriteCache::Sprite* WindowSprite(const eng::DrawCommand& c);
    static constexpr double kMaxShapedPixels = 512 * 1024;
    // Windowed: the frames in which a sprite was last drawn at a shape, and since when.
    struct ShapeSeen {
        long first, last;
    };
    std::unordered_map<std::string, ShapeSeen> shapes_;
    static constexpr size_t kShapesKept = 256;
    long windowFrame_ = 0;
    std::vector<std::pair<const std::string*, float>> wanted_;
    bool ExactSprite(const eng::DrawCommand& c) const;
    static constexpr float kMaxExactSide = 4096;
    // Larger labels are rasterised at the text cache's largest size and scaled up.
    static constexpr float kMaxExactFont = 256;
    // True when the sprite drawn for `c` shows it at less than its resolution.
    bool StandIn(const SpriteCache::Sprite& s, const eng::DrawCommand& c) const;
    // True when the command's box holds the whole canvas (whether it paints it opaquely or not).
    static bool SpansCanvas(const eng::DrawCommand& c);
    // True when the command paints every canvas pixel opaquely.
    bool CoversCanvas(const eng::DrawCommand& c);
    // Makes the sprites of commands [from, to) not made yet together, one per thread.
    void MakeTogether(const eng::DrawList& list, size_t from, size_t to);
    // The last command that hides everything before it, or kNothingHidden.
    size_t FirstSeen(const eng::DrawList& list);
    static constexpr size_t kNothingHidden = static_cast<size_t>(-1);
    // Offscreen: the canvas rows that opaque full-width pictures drawn over the picture
    // at `first` hide (a counter over the room behind it); that picture is copied only in
    // the rows between them.
    void FindHiddenRows(const eng::DrawList& list, size_t first);
    std::vector<std::pair<int, int>> hiddenRows_;  // [top, bottom), sorted and apart
    const eng::DrawCommand* hidden_ = nullptr;     // the command they are hidden from

    // Offscreen pictures put together once as they land on the canvas (tinted, turned,
    // outlined), `pad` pixels of room around the box on each side.
    struct Baked {
        SDL_Texture* texture;
        int w, h, pad;
        long frame;
    };
    const Baked* Bake(const std::string& key, int w, int h, int pad, const std::function<void()>& draw);
    void CopyBaked(const Baked& baked, int x, int y);
    void ForgetBaked();
    void DrawExactSprite(const eng::DrawCommand& c, const SpriteCache::Sprite& s, float fill);
    void DrawExactText(const eng::DrawCommand& c, const TextCache::Entry& e, int x, int y, const Box& b);
    // Kept up to this many; those not drawn in the last frame go first.
    static constexpr size_t kBakedCapacity = 300;

    SDL_Surface* surface_ = nullptr;  // offscreen canvas (owned)
    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    bool windowed_ = false;
    float windowScale_ = 1;        // window pixels per canvas pixel
    bool barsShow_ = true;         // the letterbox leaves black bars in the window
    float viewX_ = 0, viewY_ = 0;  // the canvas's corner in the window, window pixels
    int outW_ = 0, outH_ = 0;
    bool rendered_ = false;
    int standIns_ = 0;
    // Windowed: the last frame drawn, to draw again at canvas size for a screenshot.
    std::unique_ptr<eng::DrawList> last_;
    std::unordered_map<std::string, Baked> baked_;
    std::string bakeKey_;
    long frame_ = 0;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::function<void(const std::string&)> logSink_;
    std::vector<DrawnText> drawnTexts_;
    bool software_ = false;  // windowed on SDL's software renderer
    bool partial_ = false;
    bool redrawAll_ = true;
    double redrawn_ = 1;
    std::vector<Placed> placed_, shown_;  // this frame's steps and those in the window
    eng::DrawList shownList_;             // the draw list of `shown_`
    float shownScale_ = 0;
    bool shownBars_ = false;
};

}  // namespace platform
