#include "platform/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

std::string ResolveAssetDir(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* env = std::getenv("PULPORA_ASSETS"); env && *env) return env;
    // Beside the binary, never at a path fixed when it was built, so an installed game
    // and a build folder that was moved both find their pictures.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path bin = exe.parent_path();
        for (const auto& dir : {bin / ".." / "share" / "pulpora" / "assets", bin / "assets"})
            if (std::filesystem::is_directory(dir / "sprites", ec))
                return std::filesystem::weakly_canonical(dir, ec).string();
    }
    return "assets";
}

namespace {

// The value of attribute `name` inside one tag, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        const bool startsWord = pos > 0 && (std::isspace(static_cast<unsigned char>(tag[pos - 1])) != 0);
        size_t i = pos + name.size();
        pos = i;
        if (!startsWord) continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i, end - i);
    }
    return std::nullopt;
}

// A length such as "128", "128px" or "2in" in pixels at 96 dpi; nothing for percentages
// and other relative units.
std::optional<float> Length(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    std::string unit(end);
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

std::optional<SvgSize> ViewBoxSize(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream in(s);
    float x, y, w, h;
    if (!(in >> x >> y >> w >> h) || !(w > 0) || !(h > 0)) return std::nullopt;
    return SvgSize{w, h};
}

}  // namespace

std::optional<SvgSize> ParseSvgSize(std::string_view svg) {
    size_t start = svg.find("<svg");
    while (start != std::string_view::npos && start + 4 < svg.size() &&
           !std::isspace(static_cast<unsigned char>(svg[start + 4])) && svg[start + 4] != '>')
        start = svg.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(start, end - start);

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

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetDir, float quality, int maxSide)
    : renderer_(renderer),
      assetDir_(std::move(assetDir)),
      quality_(quality > 0 ? quality : 1),
      maxSide_(maxSide > 0 ? maxSide : 2048) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
    for (auto& [name, sprite] : sprites_)
        if (sprite) SDL_DestroyTexture(sprite->texture);
    sprites_.clear();
    ForgetSized();
    for (auto& [name, exact] : exact_)
        for (const Exact& e : exact.sizes) SDL_DestroyTexture(e.sprite.texture);
    exact_.clear();
    exactCount_ = 0;
}

void SpriteCache::ForgetSized() {
    for (auto& [name, sized] : sized_)
        for (const Sprite& s : sized.sizes) SDL_DestroyTexture(s.texture);
    sized_.clear();
}

int SpriteCache::SizedWidth(float pixels) {
    if (!(pixels > 1)) return 1;
    // Four sizes per octave: drawn at most 19% smaller than rasterised.
    const double steps = std::ceil(std::log2(static_cast<double>(pixels)) * 4 - 1e-9);
    return static_cast<int>(std::ceil(std::exp2(steps / 4) - 1e-6));
}

const SpriteCache::Sprite* SpriteCache::GetSized(const std::string& name, float pixels) {
    auto it = sized_.find(name);
    if (it == sized_.end()) it = sized_.emplace(name, Sized{}).first;
    Sized& sized = it->second;
    if (sized.missing) return nullptr;
    const int width = std::min(SizedWidth(pixels), maxSide_);
    for (const Sprite& s : sized.sizes)
        if (s.requested == width) return &s;
    std::optional<Sprite> loaded = Load(name, width);
    if (!loaded) {
        sized.missing = true;
        return nullptr;
    }
    loaded->requested = width;
    sized.sizes.push_back(*loaded);
    return &sized.sizes.back();
}

const SpriteCache::Sprite* SpriteCache::GetExact(const std::string& name, int width, int height, bool mirrored) {
    auto it = exact_.find(name);
    if (it == exact_.end()) it = exact_.emplace(name, ExactSizes{}).first;
    ExactSizes& exact = it->second;
    if (exact.missing) return nullptr;
    width = std::max(width, 1);
    height = std::max(height, 1);
    for (Exact& e : exact.sizes)
        if (e.width == width && e.height == height && e.mirrored == mirrored) {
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
}

void SpriteCache::Log(const std::string& line) {
    if (logSink)
        logSink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

const SpriteCache::Sprite* SpriteCache::Get(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) it = sprites_.emplace(name, Load(name)).first;
    return it->second ? &*it->second : nullptr;
}

namespace {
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
}  // namespace

namespace {
// The rasterised drawing as ARGB8888 (the software renderer's fast blits want it) at
// exactly width x height, mirrored when asked. `drawnRows` is how tall the drawing came
// out: the rasteriser rounds the surface up, and a part-covered last row would leave a
// faint edge, so only whole rows are kept. Takes `surface`; null on failure.
SDL_Surface* Reshape(SDL_Surface* surface, float drawnRows, int width, int height, bool mirrored) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    const int rows = argb ? std::clamp(static_cast<int>(std::floor(drawnRows + 1e-3f)), 1, argb->h) : 0;
    if (argb && (argb->w != width || argb->h != height)) {
        SDL_Surface* shaped = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        const SDL_Rect whole{0, 0, argb->w, rows};
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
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
            std::reverse(row, row + argb->w);
        }
    return argb;
}
}  // namespace

std::optional<SpriteCache::Sprite> SpriteCache::Load(const std::string& name, int wanted, const Shape* shape) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log("sprite \"" + name + "\": not a valid sprite name");
        return std::nullopt;
    }
    const std::string path = assetDir_ + "/sprites/" + name + ".svg";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log("sprite \"" + name + "\": missing file " + path);
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    // A drawing must say how big it is; SDL_image also mishandles (and leaks on) files
    // where it cannot tell.
    const std::optional<SvgSize> size = ParseSvgSize(data);
    if (!size) {
        Log("sprite \"" + name + "\": " + path + " has no width/height or viewBox");
        return std::nullopt;
    }
    // Only the width is given, so the rasteriser keeps the drawing's own aspect.
    const float limit = maxSide_ / std::max(size->w, size->h);
    const float scale = wanted > 0 ? std::min(wanted / size->w, limit) : std::min(quality_, limit);
    const int width = std::max(1, static_cast<int>(std::lround(size->w * scale)));
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        Log("sprite \"" + name + "\": cannot rasterise " + path + ": " + IMG_GetError());
        if (surface) SDL_FreeSurface(surface);
        return std::nullopt;
    }
    if (shape && !(surface = Reshape(surface, size->h * scale, wanted, shape->height, shape->mirrored))) {
        Log("sprite \"" + name + "\": cannot reshape " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Sprite sprite{texture, surface->w, surface->h, IsOpaque(surface)};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log("sprite \"" + name + "\": cannot make a texture: " + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return sprite;
}

}  // namespace platform
