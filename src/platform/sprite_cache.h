// Sprite name -> texture. Sprites are SVG drawings under <assetDir>/sprites/, rasterised
// once when first asked for, a little larger than their own size so scaled-up sprites stay
// crisp. Rasters can be kept on disk between runs, and sprites that are not on screen yet
// can be made a slice at a time over the following frames.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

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

// A quick 64-bit hash of some bytes: the key of a drawing and the check of a raster.
std::uint64_t HashBytes(const void* data, std::size_t size);

// The drawing with its root element changed so that it rasterises to rows [row0, row0 +
// rows) of the drawing rasterised `fullWidth` pixels wide, and nothing else. Nothing when
// the root element cannot be found.
std::optional<std::string> SvgRowsOf(std::string_view svg, const SvgSize& size, int fullWidth, int row0, int rows);

// Rasterised sprites kept in a folder between runs, so a second start does not rasterise
// again. A file is keyed by the drawing's bytes and the raster width and is trusted only
// when its header, size and pixel checksum all agree; anything else is removed and made
// again. Files are written under a temporary name and renamed, and the folder is kept
// under a size limit by removing the files used longest ago.
class RasterDiskCache {
public:
    static constexpr std::uint64_t kDefaultLimitBytes = std::uint64_t{128} << 20;

    struct Key {
        std::uint64_t content = 0;  // hash of the drawing's bytes
        std::uint64_t bytes = 0;    // and their count
        int width = 0;              // raster width in pixels
    };
    static Key KeyOf(std::string_view svg, int width);

    // Pixels as SDL_PIXELFORMAT_RGBA32, rows packed.
    struct Raster {
        int width = 0, height = 0;
        bool opaque = false;
        std::vector<std::uint32_t> pixels;
    };

    // `dir` empty: no cache; every lookup misses and nothing is written.
    explicit RasterDiskCache(std::string dir = {}, std::uint64_t limitBytes = kDefaultLimitBytes);

    // $XDG_CACHE_HOME/pulpora/sprites, else $HOME/.cache/pulpora/sprites (absolute paths
    // only); empty when neither is set, and in the browser, which has no disk to keep it on.
    static std::string DefaultDir();

    bool enabled() const { return !dir_.empty(); }
    const std::string& dir() const { return dir_; }
    std::string PathOf(const Key& key) const;

    // The raster for `key` when an intact file holds it (its use time is renewed).
    std::optional<Raster> Find(const Key& key);
    // Writes the raster; false when the folder cannot be written (then writes stop).
    bool Store(const Key& key, const Raster& raster);
    // Removes the files used longest ago until the folder is within its limit, and the
    // temporary files a killed game left behind.
    void Trim();

    // Receives a line when the folder cannot be written; stderr when unset.
    std::function<void(const std::string&)> logSink;

private:
    std::string dir_;
    std::uint64_t limit_;
    bool writable_ = true;
};

class RastersAhead;

class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texture pixels
        bool opaque = false;        // every pixel fully covered: nothing behind it shows
        int requested = 0;          // sized sprites: the width asked for
        bool draft = false;         // a half-width stand-in while the whole raster is made
    };

    // `quality` is how many texture pixels per SVG pixel, limited so no side exceeds
    // `maxSide`.
    SpriteCache(SDL_Renderer* renderer, std::string assetDir, float quality = 2, int maxSide = 2048);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null when the sprite has no usable file; the reason is logged once per name.
    const Sprite* Get(const std::string& name);
    // The sprite rasterised for being drawn `pixels` wide on the output, so a window never
    // pays for pixels it scales away. The first size of a sprite is the drawn width itself;
    // a size already made serves any width it is at most one step above (of four per
    // octave); a sprite drawn wider or much narrower than any size it has gets the next
    // step at or above the width. Each size is rasterised once.
    const Sprite* GetSized(const std::string& name, float pixels);
    // The step of sizes at or above a drawn width.
    static int SizedWidth(float pixels);
    static constexpr float kSizeStep = 1.18920712f;  // 2^(1/4)
    // Forgets the sized and exact textures (the output changed size).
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

    // Keeps rasters in `dir` between runs (see RasterDiskCache); empty turns it off.
    void UseDiskCache(std::string dir);
    const RasterDiskCache& diskCache() const { return disk_; }

    // With drafts on, the first use of a big sprite that is not on disk shows it from a
    // raster half as wide, made in a quarter of the time, and Work makes the whole one in
    // slices over the next frames (so a first start or a new window size never stalls).
    void UseDrafts(bool on) { drafts_ = on; }
    // With more than one thread (the cores this process may use, at most four, by
    // default), that first use instead makes the whole raster at once, in bands side by
    // side, in about the time a stand-in takes, so the first frame is at full quality.
    void SetRasterThreads(int threads) { rasterThreads_ = threads; }

    // Takes the rasters `ahead` makes in place of making them here (and keeps on disk
    // those it rasterised); it is let go once each is taken, or some frames on.
    void UseMadeAhead(std::shared_ptr<RastersAhead> ahead);
    static constexpr long kAheadFrames = 120;

    // Makes the sized sprites a frame is about to ask for (name, drawn width) that are
    // neither made nor on disk, several at once when there are threads to spare, so a
    // first frame does not rasterise them one after the other. Big ones are left to
    // GetSized, which makes each in bands.
    void MakeTogether(const std::vector<std::pair<const std::string*, float>>& wanted);

    // A sprite drawn at sizes on their way somewhere (a popup growing in, a pulse): the
    // size for `pixels` when it is made; else the nearest other size of it made, while
    // Work makes the wanted one before anything else, so a size passed through never
    // stalls a frame; null for a sprite with no size made yet (GetSized makes it).
    const Sprite* GetSizedSoon(const std::string& name, float pixels);

    // Asks for the sprite drawn `pixels` wide soon, though not in this frame (it is not on
    // screen yet): Work makes it a slice at a time. Nothing when it is already made.
    void Prefetch(const std::string& name, float pixels);
    // Makes prefetched sprites for about `budgetSeconds`: reads from disk while the budget
    // lasts, and rasterises at most one slice, only as the call's first step (so the queue
    // always moves). True while more are waiting.
    bool Work(double budgetSeconds);
    bool pending() const { return !jobs_.empty() || !exactJobs_.empty(); }
    // The sprite at exactly `width` x `height` when it is made; else null, and Work makes
    // it in a later frame's spare time (after the sprites asked for by Prefetch).
    const Sprite* GetExactSoon(const std::string& name, int width, int height);
    // How many sprites were rasterised, and how many came from the disk cache.
    int rasterised() const { return rasterised_; }
    int fromDisk() const { return fromDisk_; }

    const std::string& assetDir() const { return assetDir_; }
    // Receives the log lines; stderr when unset.
    std::function<void(const std::string&)> logSink;

private:
    friend class RastersAhead;
    // A drawing read from its file, with the raster width it is wanted at.
    struct Drawing {
        std::string data;
        SvgSize size;
        float scale = 1;  // raster pixels per drawing pixel
        int width = 0;
    };
    // Exact sprites: the final height and mirroring.
    struct Shape {
        int height;
        bool mirrored;
    };
    std::optional<Sprite> LoadExact(const std::string& name, const Drawing& d, int width, const Shape& shape);
    // `wanted` 0: the drawing's own size times the quality. Logs why when it cannot.
    std::optional<Drawing> Read(const std::string& name, int wanted);
    // The same, with the reason in `why` when it cannot.
    static std::optional<Drawing> ReadFile(const std::string& assetDir, float quality, int maxSide,
                                           const std::string& name, int wanted, std::string& why);
    // The raster made ahead for `name` `width` wide, when the drawing is still `key`;
    // waits while it is being made. Only a raster made in slices when `sliced`.
    std::shared_ptr<const RasterDiskCache::Raster> TakeAhead(const std::string& name, int width,
                                                             const RasterDiskCache::Key& key, bool sliced = false);
    // A first size's width: the drawn width itself.
    static int FirstWidth(float pixels, int maxSide);
    std::optional<RasterDiskCache::Raster> FromDisk(const RasterDiskCache::Key& key);
    // Rasterised whole, and kept on disk.
    std::optional<RasterDiskCache::Raster> RasteriseWhole(const std::string& name, const Drawing& d,
                                                          const RasterDiskCache::Key& key);
    // A stand-in from a half-width raster, with its whole raster first in the queue.
    const Sprite* Draft(const std::string& name, int width, const Drawing& d);
    std::optional<Sprite> MakeSprite(const std::string& name, const RasterDiskCache::Raster& raster);
    // `width` 0: the drawing's own size times the quality.
    std::optional<Sprite> Load(const std::string& name, int width = 0, const Shape* shape = nullptr);
    void Log(const std::string& line);
    const Sprite* AddSized(const std::string& name, int width, std::optional<Sprite> sprite);
    struct Sized;
    // The raster width for drawing `name` `pixels` wide (see GetSized).
    int WidthFor(const std::string& name, const Sized* sized, float pixels) const;

    // A prefetched sprite being made over several frames.
    struct Job {
        std::string name;
        int width = 0;
        std::optional<Drawing> drawing;  // read at the first step
        RasterDiskCache::Key key;
        RasterDiskCache::Raster raster;
        int nextRow = 0;
        int exactHeight = 0;  // an exact size: the raster is stretched to this height
        long shownAt = -1;    // asked for by GetSizedSoon: the last frame it was
    };
    std::deque<Job> exactJobs_;  // exact sizes asked for by GetExactSoon, made after jobs_
    // A finished job's raster (null when there is none) becomes its sprite.
    void Deliver(Job& job, const RasterDiskCache::Raster* raster);
    // One step of the front job: read it, or take it from disk, or rasterise a slice.
    void Step(Job& job, bool& done);

    SDL_Renderer* renderer_;
    std::string assetDir_;
    float quality_;
    int maxSide_;
    RasterDiskCache disk_;
    std::deque<Job> jobs_;
    int rasterised_ = 0, fromDisk_ = 0;
    bool drafts_ = false;
    int rasterThreads_;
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
    std::shared_ptr<RastersAhead> ahead_;
    long aheadSince_ = 0;
};

// The rasters of the sprites a first frame will ask for, made on threads of their own
// while the window, its renderer and the fonts start, exactly as a SpriteCache on a
// window would make each there (a big one in the slices a sprite made over frames has),
// so the first frame finds them made. With one core there is nothing to spare: nothing
// is made ahead.
class RastersAhead {
public:
    struct Want {
        std::string name;
        float pixels = 0;  // the width it is drawn at on the output
    };
    // Starts making `wanted`, in that order; `diskDir` as for SpriteCache::UseDiskCache
    // (one there is not made: the cache reads it; one made is written there).
    RastersAhead(std::string assetDir, const std::vector<Want>& wanted, std::string diskDir, float quality = 2,
                 int maxSide = 2048);
    ~RastersAhead();  // what is not started yet is dropped; waits for what is
    RastersAhead(const RastersAhead&) = delete;
    RastersAhead& operator=(const RastersAhead&) = delete;

    struct Made {
        std::shared_ptr<const RasterDiskCache::Raster> raster;
        bool sliced = false;  // made in slices (a big one), not whole
    };
    // Hands over the raster of `name` made `width` wide from the drawing `key` (waiting
    // while it is being made); nothing when it was not asked for, could not be made, or the
    // drawing is another.
    std::optional<Made> Take(const std::string& name, int width, const RasterDiskCache::Key& key);
    // Every raster asked for has been handed over (or could not be made).
    bool taken() const;
    int threads() const { return static_cast<int>(threads_.size()); }

private:
    struct Item {
        std::string name;
        int width = 0;
        RasterDiskCache::Key key;
        std::optional<Made> made;
        bool done = false, handed = false;
    };
    void Make(Item& item);

    std::string assetDir_;
    float quality_;
    int maxSide_;
    RasterDiskCache disk_;
    std::vector<Item> items_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

}  // namespace platform
