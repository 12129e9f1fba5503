#include "platform/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/file_io.h"

namespace platform {

// The first match wins: the override, then the environment (a variable set to nothing counts as
// unset), then two folders next to the binary. A folder beside the binary is taken only if it has
// a "sprites" directory in it; the override and the environment are used unchecked.
std::string ResolveAssetDir(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* env = std::getenv("PULPORA_ASSETS"); env && *env) return env;
    // Beside the binary, never at a path fixed when it was built, so an installed game
    // and a build folder that was moved both find their pictures.
    std::error_code ec;
    // Where there is no /proc this sets `ec` and the search falls through to the relative path at
    // the end.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path bin = exe.parent_path();
        for (const auto& dir : {bin / ".." / "share" / "pulpora" / "assets", bin / "assets"})
            if (std::filesystem::is_directory(dir / "sprites", ec))
                return std::filesystem::weakly_canonical(dir, ec).string();
    }
    // Relative, so it is looked up from the directory the game was started in.
    return "assets";
}

namespace {

// Where attribute `name` is in one tag: its name's first character and its value between
// the quotes.
struct AttributeSpan {
    // Offsets into the tag, not views, so they can be used to edit a string copy of it. valueBegin
    // is just past the opening quote.
    size_t begin = 0, valueBegin = 0, valueEnd = 0;  // valueEnd: the closing quote
};

// Accepts a hit only when white space precedes it and '=' and a quoted value follow it. In `<svg
// stroke-width="2" width="64">` the first "width" comes after '-', so it is passed over and the
// span found is the one holding 64.
std::optional<AttributeSpan> FindAttribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        const size_t begin = pos;
        const bool startsWord = pos > 0 && (std::isspace(static_cast<unsigned char>(tag[pos - 1])) != 0);
        size_t i = pos + name.size();
        // Moved past this hit before any `continue`, so each round of the loop advances.
        pos = i;
        if (!startsWord) continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const size_t end = tag.find(quote, i);
        // Without its closing quote the value runs to the end of the tag, so there is nothing
        // further to search.
        if (end == std::string_view::npos) return std::nullopt;
        return AttributeSpan{begin, i, end};
    }
    return std::nullopt;
}

// The value of attribute `name` inside one tag, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    const std::optional<AttributeSpan> a = FindAttribute(tag, name);
    if (!a) return std::nullopt;
    return tag.substr(a->valueBegin, a->valueEnd - a->valueBegin);
}

// A length such as "128", "128px" or "2in" in pixels at 96 dpi; nothing for percentages
// and other relative units.
std::optional<float> Length(std::string_view text) {
    // strtof needs a terminated string, which a view into the tag is not.
    std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // Written as !(v > 0) so that NaN fails too. Text with no number, zero and negative lengths
    // all count as no length, which lets callers divide by the result.
    if (end == s.c_str() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    std::string unit(end);
    // White space is dropped so "12 px" reads like "12px". Units are matched in lower case only:
    // "2in" gives 192 and "72pt" gives 96.
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               unit.end());
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 96.f / 72.f;
    if (unit == "pc") return v * 16.f;
    if (unit == "in") return v * 96.f;
    if (unit == "cm") return v * 96.f / 2.54f;
    if (unit == "mm") return v * 96.f / 25.4f;
    return std::nullopt;
}

struct ViewBox {
    float x = 0, y = 0, w = 0, h = 0;
};

// Takes commas, spaces or a mix between the four numbers, as in "0,0 64 32". A box without a
// positive width and height is refused, because its sides are later used as divisors.
std::optional<ViewBox> ParseViewBox(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream in(s);
    ViewBox b;
    if (!(in >> b.x >> b.y >> b.w >> b.h) || !(b.w > 0) || !(b.h > 0)) return std::nullopt;
    return b;
}

std::optional<SvgSize> ViewBoxSize(std::string_view text) {
    const std::optional<ViewBox> b = ParseViewBox(text);
    if (!b) return std::nullopt;
    return SvgSize{b->w, b->h};
}

// Where the root element's tag is: from "<svg" up to (not including) its '>'.
std::optional<std::pair<size_t, size_t>> RootTag(std::string_view svg) {
    // A longer element name that merely starts with "<svg" is skipped: the fifth character must be
    // white space or '>'.
    size_t start = svg.find("<svg");
    while (start != std::string_view::npos && start + 4 < svg.size() &&
           !std::isspace(static_cast<unsigned char>(svg[start + 4])) && svg[start + 4] != '>')
        start = svg.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    // Leaving the slash outside the range lets SvgRowsOf append attributes at the end of the tag
    // and still have them land before "/>".
    if (end > start && svg[end - 1] == '/') --end;  // <svg .../>
    return std::make_pair(start, end);
}

// The tag without attribute `name` (and its value).
std::string WithoutAttribute(std::string tag, std::string_view name) {
    // Loops so that repeated attributes all go. The white space before the name stays, which keeps
    // the neighbouring attributes apart.
    while (const std::optional<AttributeSpan> a = FindAttribute(tag, name))
        tag.erase(a->begin, a->valueEnd + 1 - a->begin);
    return tag;
}

}  // namespace

// Absolute width and height win. If just one is usable the view box's aspect supplies the other,
// and if neither is, the view box is the size. For width="100" with viewBox="0 0 200 50" the
// height is 100 * 50 / 200 = 25. Percentages count as absent, so width="100%" falls back to the
// view box.
std::optional<SvgSize> ParseSvgSize(std::string_view svg) {
    const auto root = RootTag(svg);
    if (!root) return std::nullopt;
    const std::string_view tag = svg.substr(root->first, root->second - root->first);

    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) w = Length(*a);
    if (auto a = Attribute(tag, "height")) h = Length(*a);
    std::optional<SvgSize> box;
    if (auto a = Attribute(tag, "viewBox")) box = ViewBoxSize(*a);

    if (w && h) return SvgSize{*w, *h};
    if (box) {
        if (w) return SvgSize{*w, *w * box->h / box->w};
        if (h) return SvgSize{*h * box->w / box->h, *h};
        return box;
    }
    return std::nullopt;
}

// Returns the whole document with a new root tag that shows just rows [row0, row0 + rows) of a
// raster `fullWidth` wide. For a 100x50 drawing with no view box, at fullWidth 200, the raster has
// 100 rows of 0.5 units each, so row0 = 20 and rows = 10 give a view box starting at y = 10 and 5
// high.
std::optional<std::string> SvgRowsOf(std::string_view svg, const SvgSize& size, int fullWidth, int row0, int rows) {
    const auto root = RootTag(svg);
    if (!root || fullWidth <= 0 || rows <= 0 || !(size.w > 0) || !(size.h > 0)) return std::nullopt;
    std::string tag(svg.substr(root->first, root->second - root->first));
    // With no usable view box, one drawing unit is one pixel of the drawing's own size.
    ViewBox box{0, 0, size.w, size.h};
    if (auto a = Attribute(tag, "viewBox"))
        if (auto b = ParseViewBox(*a)) box = *b;
    // The old attributes must go before the new ones are added, since an element may not carry the
    // same attribute twice.
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) tag = WithoutAttribute(tag, name);
    // The rows of the whole raster in view box units: the drawing is scaled by
    // fullWidth / size.w, and the view box fills the drawing's own size.
    const double unitsPerRow = static_cast<double>(box.h) / (static_cast<double>(size.h) * fullWidth / size.w);
    char attributes[256];
    // preserveAspectRatio="none" makes the strip fill its rows exactly; otherwise a rounding
    // difference in aspect would shift or shrink each strip and seams would show.
    std::snprintf(attributes, sizeof attributes,
                  " width=\"%d\" height=\"%d\" viewBox=\"%.6f %.6f %.6f %.6f\" preserveAspectRatio=\"none\"", fullWidth,
                  rows, static_cast<double>(box.x), box.y + row0 * unitsPerRow, static_cast<double>(box.w),
                  rows * unitsPerRow);
    std::string out;
    out.reserve(svg.size() + 128);
    out.append(svg.substr(0, root->first));
    out.append(tag);
    out.append(attributes);
    out.append(svg.substr(root->second));
    return out;
}

std::uint64_t HashBytes(const void* data, std::size_t size) {
    // Whole words, multiplied and folded: about a millisecond for a window-size background,
    // and any changed, missing or moved byte changes the result.
    const auto* p = static_cast<const unsigned char*>(data);
    // The size goes into the seed because the tail is padded with zeros: three bytes, and the same
    // three followed by a zero byte, give the same tail word and differ only here.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (size * 0xFF51AFD7ED558CCDull);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, as `data` may have any alignment. The
        // words are in host byte order, so the hash differs between little- and big-endian
        // machines.
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        // A multiplication carries changes upward only; folding the high bits down lets the next
        // round spread them again.
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    if (i < size) std::memcpy(&tail, p + i, size - i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}

namespace {

constexpr char kMagic[8] = {'P', 'U', 'L', 'P', 'R', 'A', 'S', 'T'};
constexpr std::uint32_t kVersion = 1;
constexpr int kMaxRasterSide = 8192;
constexpr const char* kRasterExtension = ".raster";
constexpr const char* kTempMark = ".tmp-";
constexpr std::size_t kMaxSvgBytes = 8u << 20;

// Written to disk as raw memory in host byte order. `content` and `bytes` repeat the key, and the
// byte count is found only here, as the file name has just the hash and the width.
struct RasterHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t asked;  // the key's width; the rasteriser may round it up
    std::uint32_t width, height;
    std::uint32_t flags;  // bit 0: opaque
    std::uint32_t reserved;
    std::uint64_t content, bytes;
    std::uint64_t checksum;
};
// 8 bytes of magic, six 32-bit fields and three 64-bit ones make 56, so this also proves that the
// compiler put no padding in the file format.
static_assert(sizeof(RasterHeader) == 56);

// Covers the pixels only; Find checks the header fields one by one.
std::uint64_t PixelChecksum(const RasterDiskCache::Raster& r) {
    return HashBytes(r.pixels.data(), r.pixels.size() * sizeof(std::uint32_t));
}

// A relative directory would move the cache with the working directory, so it is treated like an
// unset one.
bool AbsoluteDir(const char* value) { return value && value[0] == '/'; }

}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir, std::uint64_t limitBytes)
    : dir_(std::move(dir)), limit_(limitBytes) {}

// XDG_CACHE_HOME is preferred to HOME. When neither holds an absolute path the result is empty.
std::string RasterDiskCache::DefaultDir() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); AbsoluteDir(xdg)) return std::string(xdg) + "/pulpora/sprites";
    if (const char* home = std::getenv("HOME"); AbsoluteDir(home)) return std::string(home) + "/.cache/pulpora/sprites";
    return {};
#endif
}

// Keyed by the drawing's bytes rather than its name: an edited file misses its old raster without
// any date check, and two names with the same drawing share one file.
RasterDiskCache::Key RasterDiskCache::KeyOf(std::string_view svg, int width) {
    return {HashBytes(svg.data(), svg.size()), svg.size(), width};
}

// The hash is padded to 16 hex digits, so content 0xff at width 128 becomes
// "00000000000000ff-128.raster".
std::string RasterDiskCache::PathOf(const Key& key) const {
    char name[64];
    std::snprintf(name, sizeof name, "/%016" PRIx64 "-%d%s", key.content, key.width, kRasterExtension);
    return dir_ + name;
}

// Returns a raster only if the header matches the key, the pixel data is neither short nor
// followed by extra bytes, and the checksum agrees. A file that fails any of these is deleted, so
// the next Store can replace it.
std::optional<RasterDiskCache::Raster> RasterDiskCache::Find(const Key& key) {
    if (!enabled()) return std::nullopt;
    const std::string path = PathOf(key);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    RasterHeader h{};
    Raster r;
    // The order matters: the header must have been read before its fields mean anything, and the
    // sides must be in range before the pixel buffer is sized from them.
    bool good = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
                h.version == kVersion && h.content == key.content && h.bytes == key.bytes &&
                static_cast<int>(h.asked) == key.width && h.height > 0 && h.height <= kMaxRasterSide && h.width > 0 &&
                h.width <= kMaxRasterSide;
    if (good) {
        r.width = static_cast<int>(h.width);
        r.height = static_cast<int>(h.height);
        r.opaque = (h.flags & 1u) != 0;
        r.pixels.resize(static_cast<std::size_t>(r.width) * r.height);
        good = std::fread(r.pixels.data(), sizeof(std::uint32_t), r.pixels.size(), f) == r.pixels.size() &&
               std::fgetc(f) == EOF && PixelChecksum(r) == h.checksum;
    }
    std::fclose(f);
    std::error_code ec;
    if (!good) {
        // Damaged, cut short or not ours: never drawn, and made again.
        std::filesystem::remove(path, ec);
        return std::nullopt;
    }
    // The modification time serves as the time of last use, which Trim sorts by. If it cannot be
    // set the raster is still returned, and merely ages sooner.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return r;
}

bool RasterDiskCache::Store(const Key& key, const Raster& raster) {
    if (!enabled() || !writable_) return false;
    if (key.width <= 0 || raster.width <= 0 || raster.height <= 0 || raster.width > kMaxRasterSide ||
        raster.height > kMaxRasterSide ||
        raster.pixels.size() != static_cast<std::size_t>(raster.width) * raster.height)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string path = PathOf(key);
    std::string temp, why;
    RasterHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    h.asked = static_cast<std::uint32_t>(key.width);
    h.width = static_cast<std::uint32_t>(raster.width);
    h.height = static_cast<std::uint32_t>(raster.height);
    h.flags = raster.opaque ? 1u : 0u;
    h.content = key.content;
    h.bytes = key.bytes;
    h.checksum = PixelChecksum(raster);
    const int fd = CreateTempBeside(path, kTempMark, temp, why);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !f) ::close(fd);
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(raster.pixels.data(), sizeof(std::uint32_t), raster.pixels.size(), f) == raster.pixels.size();
    if (f && std::fclose(f) != 0) ok = false;
    // Renamed only when whole, so a killed game or a full disk leaves no half file in use.
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        if (!temp.empty()) std::filesystem::remove(temp, ec);
        writable_ = false;
        const std::string line = "sprite cache: cannot write " + path + "; rasterising without it";
        if (logSink)
            logSink(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
        return false;
    }
    Trim();
    return true;
}

// Deletes the least recently used rasters until the total fits the limit. With a limit of 100 and
// files of 60, 50 and 30, oldest first, the total is 140; removing the 60 leaves 80 and the loop
// stops.
void RasterDiskCache::Trim() {
    if (!enabled()) return;
    namespace fs = std::filesystem;
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t size;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // Other processes may change the directory meanwhile, so the calls that report through error
    // codes are used. `ec` ends the scan, while `e` belongs to one entry and only skips that one.
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const std::string name = it->path().filename().string();
        const fs::file_time_type used = it->last_write_time(e);
        if (e) continue;
        // Tested before the extension, because a temporary name ends in the process id and the
        // extension check below would pass it over for good.
        if (name.find(kTempMark) != std::string::npos) {
            // Another game may be writing it right now; one left for an hour is abandoned.
            if (now - used > std::chrono::hours(1)) fs::remove(it->path(), e);
            continue;
        }
        // Files that are not rasters are neither counted nor deleted.
        if (name.size() < std::strlen(kRasterExtension) ||
            name.compare(name.size() - std::strlen(kRasterExtension), std::string::npos, kRasterExtension) != 0)
            continue;
        const std::uintmax_t size = it->file_size(e);
        if (e) continue;
        entries.push_back({it->path(), used, size});
        total += size;
    }
    if (total <= limit_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& entry : entries) {
        if (total <= limit_) break;
        // A file that could not be removed still counts, so the next oldest goes as well.
        if (fs::remove(entry.path, ec)) total -= entry.size;
    }
}

namespace {
// A slice of rows small enough to rasterise well inside a frame on a slow machine.
constexpr int kSlicePixels = 128 * 1024;
// A sprite this big is first shown from a raster half as wide while the whole one is made.
constexpr double kDraftPixels = 256.0 * 1024;

// The steady clock does not jump when the system time is set, so a work budget cannot be stretched
// by it.
double SecondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Rasterises a drawing `width` pixels wide into rows [row0, row0 + rows) of `r`, as far
// as both reach. False when SDL_image cannot.
bool RasteriseInto(std::string_view svg, int width, RasterDiskCache::Raster& r, int row0) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    // Opaque, MakeSprite and the files on disk all assume this one byte order.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    if (r.pixels.empty()) {  // the whole drawing: its size is what the rasteriser made
        r.width = surface->w;
        r.height = surface->h;
        r.pixels.resize(static_cast<std::size_t>(r.width) * r.height);
    }
    // The rasteriser may round its surface up, so anything beyond the raster's edges is cut off.
    // If the surface is smaller, the pixels it does not reach keep the value they had.
    const int w = std::min(surface->w, r.width), h = std::min(surface->h, r.height - row0);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Copied row by row, since a surface's pitch may be larger than its width in bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(&r.pixels[static_cast<std::size_t>(row0 + y) * r.width],
                    static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(w) * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

// The height of a drawing rasterised `width` pixels wide.
int RasterHeight(const SvgSize& size, int width) {
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(size.h) * width / size.w - 1e-4)));
}

// Cores this process may run on, and so how many bands of a big raster are made at once.
int RasterThreads() {
#ifdef __EMSCRIPTEN__
    return 1;  // the page has no threads
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp(cores, 1, 4);
#endif
}

// Runs `work`, which takes its share of a common queue until it is empty, on this thread
// and up to `threads` - 1 others; without them this thread does it all.
void RunShared(const std::function<void()>& work, int threads) {
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: fewer hands, the same work.
    }
    work();
    for (std::thread& t : helpers) t.join();
}

// The drawing `width` pixels wide, made in the same slices as a sprite made over frames
// (so the pixels are the same), `threads` slices at a time, one on this thread. False
// when a slice cannot be made.
bool RasteriseInBands(std::string_view svg, const SvgSize& size, int width, int threads, RasterDiskCache::Raster& r) {
    r.width = width;
    r.height = RasterHeight(size, width);
    r.pixels.assign(static_cast<std::size_t>(r.width) * r.height, 0);
    const int rows = std::max(1, kSlicePixels / width), slices = (r.height + rows - 1) / rows;
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    const auto work = [&] {
        for (int i = next++; i < slices && ok; i = next++) {
            const int row0 = i * rows;
            const std::optional<std::string> part = SvgRowsOf(svg, size, width, row0, std::min(rows, r.height - row0));
            if (!part || !RasteriseInto(*part, width, r, row0)) ok = false;
        }
    };
    RunShared(work, std::min(threads, slices));
    return ok;
}

// Every pixel fully covered: nothing behind it shows.
bool Opaque(const RasterDiskCache::Raster& r) {
    // RGBA32 is R, G, B, A in memory, so alpha is the top byte of a little-endian word.
    const std::uint32_t alpha = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000u : 0xFFu;
    return std::all_of(r.pixels.begin(), r.pixels.end(), [alpha](std::uint32_t p) { return (p & alpha) == alpha; });
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetDir, float quality, int maxSide)
    : renderer_(renderer),
      assetDir_(std::move(assetDir)),
      quality_(quality > 0 ? quality : 1),
      maxSide_(maxSide > 0 ? maxSide : 2048),
      rasterThreads_(RasterThreads()) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
    for (auto& [name, sprite] : sprites_)
        if (sprite) SDL_DestroyTexture(sprite->texture);
    sprites_.clear();
    ForgetSized();
}

void SpriteCache::ForgetSized() {
    for (auto& [name, sized] : sized_)
        for (const Sprite& s : sized.sizes) SDL_DestroyTexture(s.texture);
    sized_.clear();
    exactJobs_.clear();
    for (auto& [name, exact] : exact_)
        for (const Exact& e : exact.sizes) SDL_DestroyTexture(e.sprite.texture);
    exact_.clear();
    exactCount_ = 0;
    // Their sizes were for the old output.
    jobs_.clear();
}

void SpriteCache::UseDiskCache(std::string dir) {
    disk_ = RasterDiskCache(std::move(dir));
    // The lambda holds `this`, so the SpriteCache must stay where it is while `disk_` uses it.
    // Going through Log means a sink that is set later is used as well.
    disk_.logSink = [this](const std::string& line) { Log(line); };
}

// Rounds up to the next quarter power of two. For 100 pixels, log2 * 4 is about 26.6, which
// becomes 27, and 2^(27/4) = 107.6 gives 108. The small subtractions keep rounding errors from
// pushing an exact step up, so 128 stays 128. NaN, zero and negative widths give 1.
int SpriteCache::SizedWidth(float pixels) {
    if (!(pixels > 1)) return 1;
    // Four sizes per octave: drawn at most 19% smaller than rasterised.
    const double steps = std::ceil(std::log2(static_cast<double>(pixels)) * 4 - 1e-9);
    return static_cast<int>(std::ceil(std::exp2(steps / 4) - 1e-6));
}

int SpriteCache::WidthFor(const std::string& name, const Sized* sized, float pixels) const {
    // A size made or on its way serves a drawn width it is at most a step above, or a
    // pixel below.
    const auto serves = [pixels](int w) { return w >= pixels - 1 && w <= pixels * kSizeStep + 1; };
    bool first = true;
    if (sized) {
        for (const Sprite& s : sized->sizes)
            if (serves(s.requested)) return s.requested;
        first = sized->sizes.empty();
    }
    for (const Job& j : jobs_) {
        if (j.name != name) continue;
        if (serves(j.width)) return j.width;
        first = false;
    }
    // Most sprites are only ever drawn at one size: that one, exactly, is copied pixel for
    // pixel and holds no pixel more than it shows. One drawn at changing sizes (a tween, a
    // pulse) takes the steps, so it is not rasterised again for every frame of the change.
    return first ? FirstWidth(pixels, maxSide_) : std::min(SizedWidth(pixels), maxSide_);
}

int SpriteCache::FirstWidth(float pixels, int maxSide) {
    return std::min(static_cast<int>(std::ceil(std::max(1.f, pixels) - 1e-3f)), maxSide);
}

// Records the outcome for one width and takes ownership of the texture. An existing entry is
// replaced in place; a new one is appended; a failure with no entry to fall back on marks the
// whole name as missing, so GetSized and Prefetch give up on it at other widths too until the
// sizes are forgotten.
const SpriteCache::Sprite* SpriteCache::AddSized(const std::string& name, int width, std::optional<Sprite> sprite) {
    Sized& sized = sized_[name];
    for (Sprite& s : sized.sizes) {
        if (s.requested != width) continue;
        // The whole raster takes the stand-in's place, so what callers hold stays valid;
        // a failure keeps the stand-in.
        if (!sprite) return &s;
        // The Sprite keeps its address but its texture changes, so a caller must read the texture
        // from the Sprite at each use and not keep a copy.
        SDL_DestroyTexture(s.texture);
        s = *sprite;
        s.requested = width;
        return &s;
    }
    if (!sprite) {
        sized.missing = true;
        return nullptr;
    }
    sprite->requested = width;
    sized.sizes.push_back(*sprite);
    return &sized.sizes.back();
}

const SpriteCache::Sprite* SpriteCache::GetSized(const std::string& name, float pixels) {
    auto it = sized_.find(name);
    if (it == sized_.end()) it = sized_.emplace(name, Sized{}).first;
    Sized& sized = it->second;
    if (sized.missing) return nullptr;
    const int width = WidthFor(name, &sized, pixels);
    for (const Sprite& s : sized.sizes)
        if (s.requested == width) return &s;
    std::optional<Drawing> d = Read(name, width);
    if (!d) return AddSized(name, width, std::nullopt);
    const RasterDiskCache::Key key = RasterDiskCache::KeyOf(d->data, d->width);
    const std::shared_ptr<const RasterDiskCache::Raster> ahead = TakeAhead(name, width, key);
    if (ahead) {
        std::erase_if(jobs_, [&](const Job& j) { return j.name == name && j.width == width; });
        return AddSized(name, width, MakeSprite(name, *ahead));
    }
    std::optional<RasterDiskCache::Raster> r = FromDisk(key);
    const double area = static_cast<double>(d->width) * d->width * d->size.h / d->size.w;
    if (!r && drafts_ && area >= kDraftPixels) {
        // With cores to spare the whole raster is made now; else a stand-in shows until
        // it is made.
        if (rasterThreads_ > 1) {
            RasterDiskCache::Raster banded;
            if (RasteriseInBands(d->data, d->size, d->width, rasterThreads_, banded)) {
                banded.opaque = Opaque(banded);
                ++rasterised_;
                disk_.Store(key, banded);
                r = std::move(banded);
            }
        }
        if (!r)
            if (const Sprite* draft = Draft(name, width, *d)) return draft;
    }
    // Wanted on screen now: a slow start over frames would leave a hole in this one.
    std::erase_if(jobs_, [&](const Job& j) { return j.name == name && j.width == width; });
    if (!r) r = RasteriseWhole(name, *d, key);
    return AddSized(name, width, r ? MakeSprite(name, *r) : std::nullopt);
}

void SpriteCache::MakeTogether(const std::vector<std::pair<const std::string*, float>>& wanted) {
    if (rasterThreads_ < 2 || wanted.size() < 2) return;
    struct Piece {
        const std::string* name;
        int width;
        Drawing drawing;
        RasterDiskCache::Key key;
        RasterDiskCache::Raster raster;
        bool made = false;
        bool ready = false;  // made ahead or on disk: nothing to rasterise
        std::shared_ptr<const RasterDiskCache::Raster> ahead;
    };
    std::vector<Piece> pieces;
    for (const auto& entry : wanted) {
        // Named, not bound: the lambdas below capture it, which clang before 16 refuses for a binding.
        const auto& name = entry.first;
        const auto& pixels = entry.second;
        const auto it = sized_.find(*name);
        const Sized* sized = it == sized_.end() ? nullptr : &it->second;
        if (sized && sized->missing) continue;
        const int width = WidthFor(*name, sized, pixels);
        if (sized && std::any_of(sized->sizes.begin(), sized->sizes.end(),
                                 [&](const Sprite& s) { return s.requested == width; }))
            continue;
        if (std::any_of(pieces.begin(), pieces.end(),
                        [&](const Piece& p) { return *p.name == *name && p.width == width; }))
            continue;
        std::optional<Drawing> d = Read(*name, width);
        if (!d) {
            AddSized(*name, width, std::nullopt);
            continue;
        }
        if (static_cast<double>(d->width) * d->width * d->size.h / d->size.w >= kDraftPixels) continue;
        const RasterDiskCache::Key key = RasterDiskCache::KeyOf(d->data, d->width);
        // Added once all widths are chosen, so each is the width it has when made here.
        Piece& p = pieces.emplace_back(Piece{name, width, std::move(*d), key});
        p.ahead = TakeAhead(*name, width, key);
        if (!p.ahead)
            if (std::optional<RasterDiskCache::Raster> r = FromDisk(key)) p.raster = std::move(*r);
        p.made = p.ready = p.ahead || !p.raster.pixels.empty();
    }
    std::vector<Piece*> toMake;
    for (Piece& p : pieces)
        if (!p.ready) toMake.push_back(&p);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < toMake.size(); i = next++)
            toMake[i]->made = RasteriseInto(toMake[i]->drawing.data, toMake[i]->drawing.width, toMake[i]->raster, 0);
    };
    if (!toMake.empty()) RunShared(work, std::min(rasterThreads_, static_cast<int>(toMake.size())));
    for (Piece& p : pieces) {
        if (!p.made) continue;  // GetSized tries again and says why
        if (!p.ready) {
            p.raster.opaque = Opaque(p.raster);
            ++rasterised_;
            disk_.Store(p.key, p.raster);
        }
        std::erase_if(jobs_, [&](const Job& j) { return j.name == *p.name && j.width == p.width; });
        AddSized(*p.name, p.width, MakeSprite(*p.name, p.ahead ? *p.ahead : p.raster));
    }
}

// Half the width means about a quarter of the pixels to make. The draft is filed under the full
// width, which is how the finished raster finds and replaces it, and it is not written to disk.
// Null on failure, and GetSized then makes the whole raster instead.
const SpriteCache::Sprite* SpriteCache::Draft(const std::string& name, int width, const Drawing& d) {
    RasterDiskCache::Raster small;
    if (!RasteriseInto(d.data, std::max(1, d.width / 2), small, 0)) return nullptr;
    small.opaque = Opaque(small);
    std::optional<Sprite> sprite = MakeSprite(name, small);
    if (!sprite) return nullptr;
    sprite->draft = true;
    // It is on screen: its whole raster comes before those that are not.
    auto job =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.name == name && j.width == width; });
    if (job == jobs_.end()) {
        jobs_.push_front(Job{.name = name, .width = width});
    } else if (job != jobs_.begin() && job->nextRow == 0) {
        // Moved out first, as erasing the entry destroys it. Any drawing the job has already read
        // goes along with it.
        Job moved = std::move(*job);
        jobs_.erase(job);
        jobs_.push_front(std::move(moved));
    }
    return AddSized(name, width, sprite);
}

// A hit needs the same width, height and mirroring, and nothing is scaled to fit. Sides below 1
// are raised to 1 before the search, so a size of 0 and a size of 1 share an entry. One failure
// marks the name missing at all sizes.
const SpriteCache::Sprite* SpriteCache::GetExact(const std::string& name, int width, int height, bool mirrored) {
    auto it = exact_.find(name);
    if (it == exact_.end()) it = exact_.emplace(name, ExactSizes{}).first;
    ExactSizes& exact = it->second;
    if (exact.missing) return nullptr;
    width = std::max(width, 1);
    height = std::max(height, 1);
    for (Exact& e : exact.sizes)
        if (e.width == width && e.height == height && e.mirrored == mirrored) {
            // Marks the entry as used in this frame, which protects it in the next NewFrame.
            e.frame = frame_;
            return &e.sprite;
        }
    const Shape shape{height, mirrored};
    std::optional<Sprite> loaded = Load(name, width, &shape);
    if (!loaded) {
        exact.missing = true;
        return nullptr;
    }
    exact.sizes.push_back(Exact{width, height, mirrored, frame_, *loaded});
    ++exactCount_;
    return &exact.sizes.back().sprite;
}

void SpriteCache::NewFrame() {
    if (exactCount_ > kExactCapacity) {
        for (auto& [name, exact] : exact_) {
            auto stale = std::remove_if(exact.sizes.begin(), exact.sizes.end(), [&](const Exact& e) {
                if (e.frame == frame_) return false;
                SDL_DestroyTexture(e.sprite.texture);
                --exactCount_;
                return true;
            });
            exact.sizes.erase(stale, exact.sizes.end());
        }
    }
    ++frame_;
    // What was made ahead and not asked for by now was for another first frame.
    if (ahead_ && (ahead_->taken() || frame_ - aheadSince_ > kAheadFrames)) ahead_.reset();
}

void SpriteCache::UseMadeAhead(std::shared_ptr<RastersAhead> ahead) {
    ahead_ = std::move(ahead);
    aheadSince_ = frame_;
}

std::shared_ptr<const RasterDiskCache::Raster> SpriteCache::TakeAhead(const std::string& name, int width,
                                                                      const RasterDiskCache::Key& key, bool sliced) {
    if (!ahead_) return nullptr;
    std::optional<RastersAhead::Made> made = ahead_->Take(name, width, key);
    if (!made || (sliced && !made->sliced)) return nullptr;
    ++rasterised_;  // and kept on disk by the thread that made it
    return std::move(made->raster);
}

// Only queues the work; the file is first read when Work reaches the job. WidthFor may return a
// width that is already made or queued, and the checks below then keep a second job from being
// added. New jobs go to the back, behind those for drafts on screen.
void SpriteCache::Prefetch(const std::string& name, float pixels) {
    const auto it = sized_.find(name);
    const int width = WidthFor(name, it == sized_.end() ? nullptr : &it->second, pixels);
    if (it != sized_.end()) {
        if (it->second.missing) return;
        for (const Sprite& s : it->second.sizes)
            if (s.requested == width) return;
    }
    for (const Job& j : jobs_)
        if (j.name == name && j.width == width) return;
    jobs_.push_back(Job{.name = name, .width = width});
}

const SpriteCache::Sprite* SpriteCache::GetSizedSoon(const std::string& name, float pixels) {
    const auto it = sized_.find(name);
    if (it == sized_.end() || it->second.missing) return nullptr;
    const int width = WidthFor(name, &it->second, pixels);
    const Sprite* near = nullptr;
    for (const Sprite& s : it->second.sizes) {
        if (s.requested == width) return &s;
        if (!s.draft && (!near || std::abs(s.requested - width) < std::abs(near->requested - width))) near = &s;
    }
    if (!near) return nullptr;
    const auto job =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.name == name && j.width == width; });
    if (job != jobs_.end()) {
        job->shownAt = frame_;
        return near;
    }
    // Sizes it was shown at and passed (a popup growing in) are not made after all; it is
    // on screen, so its raster comes before those that are not.
    std::erase_if(jobs_, [&](const Job& j) { return j.name == name && j.shownAt >= 0 && j.shownAt < frame_ - 1; });
    jobs_.push_front(Job{.name = name, .width = width, .shownAt = frame_});
    return near;
}

const SpriteCache::Sprite* SpriteCache::GetExactSoon(const std::string& name, int width, int height) {
    if (const auto it = exact_.find(name); it != exact_.end())
        for (Exact& e : it->second.sizes)
            if (e.width == width && e.height == height && !e.mirrored) {
                e.frame = frame_;
                return &e.sprite;
            }
    const auto asked = [&](const Job& j) { return j.name == name && j.width == width && j.exactHeight == height; };
    if (std::none_of(exactJobs_.begin(), exactJobs_.end(), asked))
        exactJobs_.push_back(Job{.name = name, .width = width, .exactHeight = height});
    return nullptr;
}

bool SpriteCache::Work(double budgetSeconds) {
    const auto t0 = std::chrono::steady_clock::now();
    if (jobs_.empty() && !exactJobs_.empty()) {
        // Made as a prefetched sprite is, a step a call.
        bool done = false;
        Step(exactJobs_.front(), done);
        if (done) exactJobs_.pop_front();
        return pending();
    }
    bool first = true;
    while (!jobs_.empty()) {
        Job& job = jobs_.front();
        // A slice is the one step too big to share a frame with another.
        const bool slice = job.drawing.has_value();
        if (slice && !first) break;
        first = false;
        bool done = false;
        Step(job, done);
        if (done) jobs_.pop_front();
        if (SecondsSince(t0) >= budgetSeconds) break;
    }
    return pending();
}

void SpriteCache::Step(Job& job, bool& done) {
    if (!job.drawing) {
        job.drawing = Read(job.name, job.width);
        if (!job.drawing) {
            Deliver(job, nullptr);
            done = true;
            return;
        }
        job.key = RasterDiskCache::KeyOf(job.drawing->data, job.drawing->width);
        if (const auto ahead = job.exactHeight > 0 ? nullptr : TakeAhead(job.name, job.width, job.key, true)) {
            Deliver(job, ahead.get());
            done = true;
            return;
        }
        if (std::optional<RasterDiskCache::Raster> r = FromDisk(job.key)) {
            Deliver(job, &*r);
            done = true;
            return;
        }
        const Drawing& d = *job.drawing;
        job.raster.width = d.width;
        job.raster.height = RasterHeight(d.size, d.width);
        job.raster.pixels.assign(static_cast<std::size_t>(job.raster.width) * job.raster.height, 0);
        return;
    }
    const Drawing& d = *job.drawing;
    RasterDiskCache::Raster& r = job.raster;
    const int rows = std::min(r.height - job.nextRow, std::max(1, kSlicePixels / r.width));
    const std::optional<std::string> slice = SvgRowsOf(d.data, d.size, d.width, job.nextRow, rows);
    if (!slice || !RasteriseInto(*slice, d.width, r, job.nextRow)) {
        // This drawing does not slice; make it whole, as a first use would.
        if (job.exactHeight > 0)
            GetExact(job.name, job.width, job.exactHeight, false);
        else
            AddSized(job.name, job.width, Load(job.name, job.width));
        done = true;
        return;
    }
    job.nextRow += rows;
    if (job.nextRow < r.height) return;
    r.opaque = Opaque(r);
    ++rasterised_;
    disk_.Store(job.key, r);
    Deliver(job, &r);
    done = true;
}

void SpriteCache::Log(const std::string& line) {
    if (logSink)
        logSink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

const SpriteCache::Sprite* SpriteCache::Get(const std::string& name) {
    auto it = sprites_.find(name);
    // A failed load is kept as an empty entry, so it is logged once and not tried again until
    // Clear.
    if (it == sprites_.end()) it = sprites_.emplace(name, Load(name)).first;
    return it->second ? &*it->second : nullptr;
}

std::optional<SpriteCache::Drawing> SpriteCache::Read(const std::string& name, int wanted) {
    std::string why;
    std::optional<Drawing> d = ReadFile(assetDir_, quality_, maxSide_, name, wanted, why);
    if (!d) Log("sprite \"" + name + "\": " + why);
    return d;
}

std::optional<SpriteCache::Drawing> SpriteCache::ReadFile(const std::string& assetDir, float quality, int maxSide,
                                                          const std::string& name, int wanted, std::string& why) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        why = "not a valid sprite name";
        return std::nullopt;
    }
    const std::string path = assetDir + "/sprites/" + name + ".svg";
    Drawing d;
    // No drawing of ours comes near the limit; a device or a huge file is never read.
    if (!ReadRegularFile(path, kMaxSvgBytes, d.data, why)) {
        why = "cannot read " + path + " (" + why + ")";
        return std::nullopt;
    }

    // A drawing must say how big it is; SDL_image also mishandles (and leaks on) files
    // where it cannot tell.
    const std::optional<SvgSize> size = ParseSvgSize(d.data);
    if (!size) {
        why = path + " has no width/height or viewBox";
        return std::nullopt;
    }
    d.size = *size;
    // Only the width is given, so the rasteriser keeps the drawing's own aspect.
    const float limit = maxSide / std::max(size->w, size->h);
    const float scale = wanted > 0 ? std::min(wanted / size->w, limit) : std::min(quality, limit);
    d.scale = scale;
    d.width = std::max(1, static_cast<int>(std::lround(size->w * scale)));
    return d;
}

namespace {
// With no alpha channel, only a colour key can make a surface see-through. Formats that have alpha
// but are not four bytes per pixel, and surfaces that cannot be locked, are reported as not
// opaque, so at worst they are blended without need.
bool IsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4) return f->Amask == 0 && !SDL_HasColorKey(surface);
    if (f->Amask == 0) return !SDL_HasColorKey(surface);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

// The rasterised drawing as ARGB8888 (the software renderer's fast blits want it) at
// exactly width x height, mirrored when asked. `drawnRows` is how tall the drawing came
// out: the rasteriser rounds the surface up, and a part-covered last row would leave a
// faint edge, so only whole rows are kept. Takes `surface`; null on failure.
SDL_Surface* Reshape(SDL_Surface* surface, float drawnRows, int width, int height, bool mirrored) {
    // The input is freed straight after the conversion, whether that worked or not, so the caller
    // must not touch it again.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    // A drawing 50.4 rows tall comes as 51 rows, of which 50 are kept; the tolerance lets 49.9996
    // still count as 50. The clamp keeps at least one row and never more than the surface has.
    const int rows = argb ? std::clamp(static_cast<int>(std::floor(drawnRows + 1e-3f)), 1, argb->h) : 0;
    if (argb && (argb->w != width || argb->h != height)) {
        SDL_Surface* shaped = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        const SDL_Rect whole{0, 0, argb->w, rows};
        // Without this the blit would blend onto the empty target instead of copying colour and
        // alpha unchanged.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        // When only surplus rows have to go, a plain copy keeps the pixels exact; stretching would
        // filter them.
        const bool cropOnly = argb->w == width && rows == height;
        if (shaped && (cropOnly ? SDL_BlitSurface(argb, &whole, shaped, nullptr)
                                : SDL_SoftStretchLinear(argb, &whole, shaped, nullptr)) != 0) {
            SDL_FreeSurface(shaped);
            shaped = nullptr;
        }
        SDL_FreeSurface(argb);
        argb = shaped;
    }
    if (argb && mirrored)
        for (int y = 0; y < argb->h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
            // Reverses the visible width only, not the whole pitch, so row padding stays at the
            // end.
            std::reverse(row, row + argb->w);
        }
    return argb;
}
}  // namespace

// Exact sizes are for offscreen frames, which want them pixel for pixel as drawn: they
// are neither kept on disk nor made in slices.
std::optional<SpriteCache::Sprite> SpriteCache::LoadExact(const std::string& name, const Drawing& d, int width,
                                                          const Shape& shape) {
    const std::string path = assetDir_ + "/sprites/" + name + ".svg";
    SDL_RWops* rw = SDL_RWFromConstMem(d.data.data(), static_cast<int>(d.data.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, d.width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        Log("sprite \"" + name + "\": cannot rasterise " + path + ": " + IMG_GetError());
        if (surface) SDL_FreeSurface(surface);
        return std::nullopt;
    }
    // Reshape has already freed the old surface, so there is nothing to release when it returns
    // null.
    if (!(surface = Reshape(surface, d.size.h * d.scale, width, shape.height, shape.mirrored))) {
        Log("sprite \"" + name + "\": cannot reshape " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Opacity is read from the surface, so this must come before it is freed. The texture may
    // still be null here and is checked below.
    Sprite sprite{texture, surface->w, surface->h, IsOpaque(surface)};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log("sprite \"" + name + "\": cannot make a texture: " + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++rasterised_;
    return sprite;
}

void SpriteCache::Deliver(Job& job, const RasterDiskCache::Raster* r) {
    if (job.exactHeight == 0) {
        AddSized(job.name, job.width, r ? MakeSprite(job.name, *r) : std::nullopt);
        return;
    }
    ExactSizes& exact = exact_[job.name];
    if (!r) {
        exact.missing = true;
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(r->pixels.data()), r->width,
                                                              r->height, 32, r->width * 4, SDL_PIXELFORMAT_RGBA32);
    const Drawing& d = *job.drawing;
    if (surface) surface = Reshape(surface, d.size.h * d.scale, job.width, job.exactHeight, false);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    const bool opaque = surface && IsOpaque(surface);
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        Log("sprite \"" + job.name + "\": cannot make a texture: " + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    exact.sizes.push_back(
        Exact{job.width, job.exactHeight, false, frame_, Sprite{texture, job.width, job.exactHeight, opaque}});
    ++exactCount_;
}

std::optional<RasterDiskCache::Raster> SpriteCache::FromDisk(const RasterDiskCache::Key& key) {
    std::optional<RasterDiskCache::Raster> r = disk_.Find(key);
    if (r) ++fromDisk_;
    return r;
}

// Counts the raster and offers it to the disk cache; the pixels are returned even if they could
// not be stored.
std::optional<RasterDiskCache::Raster> SpriteCache::RasteriseWhole(const std::string& name, const Drawing& d,
                                                                   const RasterDiskCache::Key& key) {
    RasterDiskCache::Raster r;
    if (!RasteriseInto(d.data, d.width, r, 0)) {
        Log("sprite \"" + name + "\": cannot rasterise " + assetDir_ + "/sprites/" + name + ".svg: " + IMG_GetError());
        return std::nullopt;
    }
    r.opaque = Opaque(r);
    ++rasterised_;
    disk_.Store(key, r);
    return r;
}

// The surface borrows the raster's pixels without copying, and freeing it leaves them alone. SDL
// copies them into the texture and only reads them, which is why the const_cast is acceptable and
// `r` may be discarded afterwards. The caller becomes the owner of the texture.
std::optional<SpriteCache::Sprite> SpriteCache::MakeSprite(const std::string& name, const RasterDiskCache::Raster& r) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(r.pixels.data()), r.width,
                                                              r.height, 32, r.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        Log("sprite \"" + name + "\": cannot make a texture: " + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return Sprite{texture, r.width, r.height, r.opaque};
}

// Makes one sprite from start to finish without recording it, so the caller must store the texture
// it gets. With `shape` it goes to LoadExact; without, it tries the disk before rasterising. Step
// uses it when a drawing cannot be sliced.
std::optional<SpriteCache::Sprite> SpriteCache::Load(const std::string& name, int wanted, const Shape* shape) {
    const std::optional<Drawing> d = Read(name, wanted);
    if (!d) return std::nullopt;
    if (shape) return LoadExact(name, *d, wanted, *shape);
    const RasterDiskCache::Key key = RasterDiskCache::KeyOf(d->data, d->width);
    std::optional<RasterDiskCache::Raster> r = FromDisk(key);
    if (!r) r = RasteriseWhole(name, *d, key);
    if (!r) return std::nullopt;
    return MakeSprite(name, *r);
}

RastersAhead::RastersAhead(std::string assetDir, const std::vector<Want>& wanted, std::string diskDir, float quality,
                           int maxSide)
    : assetDir_(std::move(assetDir)),
      quality_(quality > 0 ? quality : 1),
      maxSide_(maxSide > 0 ? maxSide : 2048),
      disk_(std::move(diskDir)) {
    const int threads = RasterThreads();
    if (threads < 2) return;
    // A frame's new sprites are made together, each at its first size: the drawn width.
    for (const Want& w : wanted) {
        const int width = SpriteCache::FirstWidth(w.pixels, maxSide_);
        if (std::none_of(items_.begin(), items_.end(),
                         [&](const Item& i) { return i.width == width && i.name == w.name; }))
            items_.push_back(Item{.name = w.name, .width = width});
    }
    const auto work = [this] {
        for (size_t i = next_++; i < items_.size() && !stop_; i = next_++) Make(items_[i]);
    };
    try {
        for (int i = 0; i < std::min(threads, static_cast<int>(items_.size())); ++i) threads_.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads to be had: those there are take the whole queue.
    }
    if (threads_.empty()) {
        // None at all: the cache makes each as it comes.
        std::lock_guard lock(mutex_);
        for (Item& item : items_) item.done = true;
    }
}

RastersAhead::~RastersAhead() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
}

void RastersAhead::Make(Item& item) {
    std::string why;
    std::optional<Made> made;
    RasterDiskCache::Key key;
    if (const std::optional<SpriteCache::Drawing> d =
            SpriteCache::ReadFile(assetDir_, quality_, maxSide_, item.name, item.width, why)) {
        key = RasterDiskCache::KeyOf(d->data, d->width);
        // One on disk is left to the cache to read, as it would without this: reading it
        // here saves nothing and takes a core from the window's start.
        std::error_code ec;
        if (!std::filesystem::exists(disk_.PathOf(key), ec)) {
            // As SpriteCache::GetSized makes it on a window: a big one in slices, shared out as there.
            const bool sliced = static_cast<double>(d->width) * d->width * d->size.h / d->size.w >= kDraftPixels;
            RasterDiskCache::Raster raster;
            if (sliced ? RasteriseInBands(d->data, d->size, d->width, RasterThreads(), raster)
                       : RasteriseInto(d->data, d->width, raster, 0)) {
                raster.opaque = Opaque(raster);
                made = Made{.raster = std::make_shared<const RasterDiskCache::Raster>(std::move(raster)),
                            .sliced = sliced};
            }
        }
    }
    const std::shared_ptr<const RasterDiskCache::Raster> toStore = made ? made->raster : nullptr;
    // Whatever could not be read or made, the cache tries again itself and says why.
    std::unique_lock lock(mutex_);
    item.key = key;
    item.made = std::move(made);
    item.done = true;
    ready_.notify_all();
    lock.unlock();
    // Written once handed on: the frame waiting for it does not wait for the disk too.
    if (toStore) disk_.Store(key, *toStore);
}

std::optional<RastersAhead::Made> RastersAhead::Take(const std::string& name, int width,
                                                     const RasterDiskCache::Key& key) {
    std::unique_lock lock(mutex_);
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const Item& i) { return !i.handed && i.width == width && i.name == name; });
    if (it == items_.end()) return std::nullopt;
    while (!it->done) {
        // Not started yet: this thread takes the next in the queue rather than waiting idle.
        if (next_ < items_.size()) {
            if (const size_t i = next_++; i < items_.size()) {
                lock.unlock();
                Make(items_[i]);
                lock.lock();
                continue;
            }
        }
        ready_.wait(lock, [&] { return it->done; });
    }
    it->handed = true;
    if (!it->made || it->key.content != key.content || it->key.bytes != key.bytes || it->key.width != key.width)
        return std::nullopt;
    return std::move(it->made);
}

bool RastersAhead::taken() const {
    const std::lock_guard lock(mutex_);
    return std::all_of(items_.begin(), items_.end(), [](const Item& i) { return i.handed; });
}

}  // namespace platform
