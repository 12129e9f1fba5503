// Sprite name -> texture. Sprites are SVG drawings under <assetDir>/sprites/, rasterised
// once when first asked for, a little larger than their own size so scaled-up sprites stay
// crisp.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The asset folder: `override` when given, else $PULPORA_ASSETS, else the one beside the
// binary (<prefix>/share/pulpora/assets when installed, assets/ in the build folder).
std::string ResolveAssetDir(const std::string& override = {});

// An SVG's own size in pixels from the root element's width/height or viewBox; nothing
// when the document does not say.
struct SvgSize {
    float w = 0, h = 0;
};
std::optional<SvgSize> ParseSvgSize(std::string_view svg);

class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texture pixels
        bool opaque = false;        // every pixel fully covered: nothing behind it shows
        int requested = 0;          // sized sprites: the width asked for
    };

    // `quality` is how many texture pixels per SVG pixel, limited so no side exceeds
    // `maxSide`.
    SpriteCache(SDL_Renderer* renderer, std::string assetDir, float quality = 2, int maxSide = 2048);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null when the sprite has no usable file; the reason is logged once per name.
    const Sprite* Get(const std::string& name);
    // The sprite rasterised for being drawn `pixels` wide on the output, at the next of a
    // few sizes per octave at or above it, so a window never pays for pixels it scales
    // away. Each size is rasterised once.
    const Sprite* GetSized(const std::string& name, float pixels);
    // The texture width GetSized uses for a drawn width.
    static int SizedWidth(float pixels);
    // Forgets the sized textures (the output changed size).
    void ForgetSized();
    // The sprite rasterised at exactly `width` x `height` texture pixels (stretched once
    // when that is not the drawing's own shape), mirrored left to right when asked, so
    // drawing it at that size is a plain copy with no scaling. Pointers stay valid until
    // the next NewFrame.
    const Sprite* GetExact(const std::string& name, int width, int height, bool mirrored);
    // Starts a frame: exact sizes not drawn in the last frame go once more are kept than
    // `kExactCapacity`, so a long session of screenshots does not pile up sizes.
    void NewFrame();
    static constexpr size_t kExactCapacity = 400;
    // Forgets every texture (the renderer lost them); sprites load again on demand.
    void Clear();

    const std::string& assetDir() const { return assetDir_; }
    // Receives the log lines; stderr when unset.
    std::function<void(const std::string&)> logSink;

private:
    // Exact sprites: the final height and mirroring.
    struct Shape {
        int height;
        bool mirrored;
    };
    // `width` 0: the drawing's own size times the quality.
    std::optional<Sprite> Load(const std::string& name, int width = 0, const Shape* shape = nullptr);
    void Log(const std::string& line);

    SDL_Renderer* renderer_;
    std::string assetDir_;
    float quality_;
    int maxSide_;
    std::unordered_map<std::string, std::optional<Sprite>> sprites_;  // nullopt: missing
    struct Sized {
        bool missing = false;
        std::deque<Sprite> sizes;  // keeps earlier sizes in place as new ones come
    };
    std::unordered_map<std::string, Sized> sized_;
    struct Exact {
        int width, height;
        bool mirrored;
        long frame;
        Sprite sprite;
    };
    struct ExactSizes {
        bool missing = false;
        std::deque<Exact> sizes;
    };
    std::unordered_map<std::string, ExactSizes> exact_;
    size_t exactCount_ = 0;
    long frame_ = 0;
};

}  // namespace platform
