/*
 * Reads a PNG file into plain pixels and writes raw pixel rows out as a PNG; the two directions
 * share no state. Loading goes through SDL_image and ends in a vector with no row padding, so no
 * SDL surface outlives the call. Saving drives libpng directly over rows left in the caller's
 * memory. Both return false with the reason in `error`.
 */
#include "platform/png_image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

bool LoadPng(const std::string& path, RgbaImage& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes r, g, b, a in memory on either endianness, matching Pixel's field
    // order, so whole rows can be copied as bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    // Row by row because a surface's pitch may exceed width * 4: at width 3 each row copies 12
    // bytes, while the source moves on by pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * rgba->w],
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

namespace {
// Releases whatever was acquired on every return from SavePngFast. The members start null, so a
// save that stops early frees just what it had reached.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    ~PngWrite() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};
}  // namespace

bool SavePngFast(const std::string& path, int width, int height, const void* pixels, int pitch, std::string& error) {
    PngWrite w;
    // A link at the name is refused, never written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    w.file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only a failed
    // fdopen leaves it to be closed here.
    if (fd >= 0 && !w.file) ::close(fd);
    if (!w.file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        error = "cannot write " + path + ": out of memory";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(static_cast<const png_byte*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    // An error in the libpng calls below jumps back here with a nonzero result. `w` and `rows` are
    // built before this point, so the return still destroys both.
    if (setjmp(png_jmpbuf(w.png))) {
        error = "cannot write " + path;
        return false;
    }
    png_init_io(w.png, w.file);
    // The sub filter with level 1 keeps screenshots small enough at a fraction of the time.
    png_set_compression_level(w.png, 1);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(w.png, w.info);
    // Set after the header has declared three-channel RGB: these describe the rows handed in, so
    // libpng swaps B and R and drops each fourth byte.
    png_set_bgr(w.png);
    png_set_filler(w.png, 0, PNG_FILLER_AFTER);
    png_write_image(w.png, rows.data());
    png_write_end(w.png, nullptr);
    // Flushing here brings out a failed write, such as a full disk, while it can still be
    // reported; the destructor ignores fclose's result.
    if (std::fflush(w.file) != 0 || std::ferror(w.file)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace platform
