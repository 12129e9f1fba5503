// Text rendered once into white textures and tinted when drawn, so no label is rasterised
// every frame. Least recently used entries go once the cache holds too many or too many
// bytes of them (a typed-out tutorial text makes a large texture per letter).
#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "platform/font_finder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// True when the text has a character of the Arabic blocks or their presentation forms.
bool ContainsArabic(std::string_view utf8);

// Lines split at "\r\n", "\n" or "\r"; an empty text is one empty line.
std::vector<std::string> SplitLines(std::string_view text);
int CountLines(std::string_view text);
// `shown`, a beginning of `full`, broken into lines where `laidOut` (the full text with
// some spaces turned into line breaks) breaks them; `shown` itself otherwise.
std::string BreakLike(const std::string& shown, const std::string& full, const std::string& laidOut);

// The pixel size text is rasterised at for a wanted size: whole pixels when small, coarser
// steps when large, so a size animated over a few frames reuses textures.
int SizeBucket(float px);

// Best fit: the font size that keeps text of `naturalWidth` (measured at `fontSize`) inside
// a box, never below `minSize` and never above the wanted size. `lines` lines of text
// also have to fit the box height, one font size each.
float FitFontSize(float fontSize, float naturalWidth, int lines, float boxW, float boxH, float minSize = 6);

// Outline thickness in pixels for a rasterised size.
int OutlinePixels(int sizePx);

class TextCache {
public:
    struct Entry {
        SDL_Texture* fill = nullptr;     // white glyphs
        SDL_Texture* outline = nullptr;  // white outline below them, or null
        int width = 0, height = 0;       // both textures have this size
        int sizePx = 0;                  // rasterised font size
    };

    TextCache(SDL_Renderer* renderer, FontFiles fonts, size_t capacity = 300, size_t byteBudget = 2u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False (with the reason) when a font file could not be opened.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The text rasterised at sizePx (lines aligned within the block as `align` says);
    // null for text with nothing to draw.
    const Entry* Get(const std::string& text, int sizePx, bool bold, bool outline, eng::TextAlign align);

    // How a text is laid out in a box: the size it is drawn at and where its lines break.
    struct Layout {
        std::string text;  // with a line break in place of each space where a line wraps
        int sizePx = 0;
        bool fits = true;  // false: even the smallest size overflows the box
    };
    // The largest size up to `wantedPx` at which the text, wrapped at its spaces, fits
    // `boxW` x `boxH` pixels (0: no limit). Arabic text is in display order, so its lines
    // fill from the right.
    Layout Fit(const std::string& text, int wantedPx, float boxW, float boxH, bool bold, bool outline);
    // Width in pixels of one line at sizePx, as it is rasterised.
    int LineWidth(const std::string& line, int sizePx, bool bold);

    // Entries used since the last call are kept even past capacity, so one busy frame never
    // throws away its own textures.
    void NewFrame() { ++frame_; }
    size_t size() const { return entries_.size(); }
    size_t capacity() const { return capacity_; }
    // Pixel bytes of all entries' textures, and how many may stay past the frame.
    size_t bytes() const { return bytes_; }
    size_t byteBudget() const { return byteBudget_; }
    // Forgets every texture (the renderer lost them).
    void Clear();
    // Receives a line for each text that cannot be drawn; stderr when unset.
    std::function<void(const std::string&)> logSink;

private:
    struct Fonts;
    struct Node {
        std::string key;
        Entry entry;
        long frame = 0;
    };

    bool Rasterise(const std::string& text, int sizePx, bool bold, bool outline, eng::TextAlign align, Entry& out);
    void Evict();
    std::string Wrap(const std::string& text, int sizePx, bool bold, float maxWidth);
    int BlockHeight(int lines, int sizePx, bool arabic, bool outline);
    std::unordered_map<std::string, Layout> layouts_;

    SDL_Renderer* renderer_;
    std::unique_ptr<Fonts> fonts_;
    size_t capacity_;
    size_t byteBudget_;
    size_t bytes_ = 0;
    long frame_ = 0;
    std::string error_;
    std::list<Node> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Node>::iterator> entries_;
};

}  // namespace platform
