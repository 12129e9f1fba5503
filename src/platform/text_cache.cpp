/*
 * Draws UTF-8 text into white fill and outline textures and keeps them in a least-recently-used
 * list, and it also works out the size and line breaks with which a text fits a box. Get builds a
 * key from the text and its style, and on a miss calls Rasterise, stores the result at the front
 * of the list and lets Evict trim the back. Fit tries sizes through Wrap, LineWidth and
 * BlockHeight and remembers the layouts separately from the textures. Drawing and measuring share
 * the same open faces, so each of those methods sets size and outline through Fonts::Use before
 * relying on a face. NewFrame has to be called between frames, because Evict spares what the
 * current frame used.
 */
#include "platform/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>

namespace platform {

namespace {

// Decodes one UTF-8 sequence at s[i]; a malformed byte comes back alone as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // The caller guarantees i < s.size(). The cast to unsigned matters: a plain char may be
    // negative for bytes from 0x80 up, and the shifts below would then misjudge them.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the number of bytes that follow; -1 marks a stray
    // continuation byte or an invalid lead. For 0xC3 0xA9, 0xC3 >> 5 is 6, so one byte follows;
    // the mask 0x3F >> 1 leaves 3, and 3 << 6 | 0x29 gives U+00E9.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // A sequence cut off by the end of the text counts as malformed too. Stepping one byte keeps
    // callers' loops moving forward.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // Only the lead byte is skipped here, so the byte that broke the sequence is decoded
        // afresh on the next call and a valid character after a damaged one survives.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsArabic(char32_t cp) {
    return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

int AlignIndex(eng::TextAlign a) { return static_cast<int>(a); }

}  // namespace

bool ContainsArabic(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();)
        if (IsArabic(NextCodePoint(utf8, i))) return true;
    return false;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Steps over the '\r' of a pair so that "\r\n" makes one break. A break at the very
            // end still opens a last, empty line: "a\n" gives "a" and "".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

int CountLines(std::string_view text) {
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        // After this step a pair is seen only as its '\n' and counts once, which keeps the result
        // equal to the number of lines SplitLines returns.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') ++lines;
    }
    return lines;
}

int SizeBucket(float px) {
    // Written as a negation so that NaN also ends up at 1 and never reaches lround.
    if (!(px > 1)) return 1;
    if (px <= 32) return static_cast<int>(std::lround(px));
    // Steps of 2 up to 96, then steps of 8 up to 256: 45 becomes 2 * lround(22.5) = 46, and 100
    // becomes 8 * lround(12.5) = 104.
    if (px <= 96) return 2 * static_cast<int>(std::lround(px / 2));
    return std::min(256, 8 * static_cast<int>(std::lround(px / 8)));
}

float FitFontSize(float fontSize, float naturalWidth, int lines, float boxW, float boxH, float minSize) {
    float size = fontSize;
    // Takes width to grow in proportion to font size. Size 20 with a natural width of 200 in a box
    // 100 wide gives 10; three lines in a height of 24 then bring it down to 8.
    if (naturalWidth > boxW && naturalWidth > 0 && boxW > 0) size = fontSize * boxW / naturalWidth;
    if (lines > 0 && boxH > 0 && size * lines > boxH) size = boxH / lines;
    // The lower bound is itself limited to fontSize, since std::clamp needs its bounds in order:
    // with a minimum of 6 and a wanted size of 4, both bounds are 4.
    return std::clamp(size, std::min(minSize, fontSize), fontSize);
}

std::string BreakLike(const std::string& shown, const std::string& full, const std::string& laidOut) {
    // Positions are compared byte for byte below, so the two full texts must have equal length and
    // `shown` must really be a prefix.
    if (laidOut.size() != full.size() || shown.size() > full.size() || full.compare(0, shown.size(), shown) != 0)
        return shown;
    // Any difference other than a space turned into '\n' means the layout moved text about, and
    // its break positions say nothing about `shown`.
    for (size_t i = 0; i < full.size(); ++i)
        if (laidOut[i] != full[i] && !(laidOut[i] == '\n' && full[i] == ' ')) return shown;
    std::string out = shown;
    // With full "one two three" laid out as "one\ntwo three", a shown "one tw" becomes "one\ntw",
    // so a word does not jump to another line while the text is being typed out.
    for (size_t i = 0; i < out.size(); ++i)
        if (laidOut[i] == '\n' && full[i] == ' ') out[i] = '\n';
    return out;
}

// Eight percent of the size, at least one pixel: 24 gives 1.92, rounded to 2, while 6 gives 0.48,
// which rounds to 0 and is raised to 1.
int OutlinePixels(int sizePx) { return std::max(1, static_cast<int>(std::lround(sizePx * 0.08))); }

// The open faces; one TTF_Font per file, resized as needed (entries are cached, so
// resizing is rare).
struct TextCache::Fonts {
    FontFiles files;
    // Owns the faces. A null value records a file that failed to open, so Face does not try it
    // again.
    std::map<std::string, TTF_Font*> open;
    bool ttfStarted = false;

    ~Fonts() {
        for (auto& [path, font] : open)
            if (font) TTF_CloseFont(font);
        // Faces have to be closed before the library shuts down, and TTF_Quit is only owed for a
        // TTF_Init that succeeded.
        if (ttfStarted) TTF_Quit();
    }

    // Returns the shared face for a file, opening it on first request. `error` is written only by
    // the call that fails to open it; later calls return the remembered null without a reason. The
    // size given at opening is provisional, as Use sets the real one.
    TTF_Font* Face(const std::string& path, std::string& error) {
        auto it = open.find(path);
        if (it != open.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
        if (!font) error = "cannot open font " + path + ": " + TTF_GetError();
        if (font) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            // Arabic arrives already in display order, so the face is fixed to left to right and
            // does not turn it round again.
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        }
        open[path] = font;
        return font;
    }

    // SDL_ttf drops a face's glyph cache on every size or outline call, changed or not, so
    // only a real change is passed on: measuring a line then finds its glyphs made.
    bool Use(TTF_Font* font, int sizePx, int outline) {
        // A face not seen before gets a record of -1 and -1, which matches no real setting, so its
        // first use sets both values.
        Setting& now = settings[font];
        if (now.outline != outline) {
            TTF_SetFontOutline(font, outline);
            now.outline = outline;
        }
        if (now.sizePx != sizePx) {
            // The size counts as unknown until the call succeeds; after a failure the next Use
            // tries again instead of trusting a stale number.
            now.sizePx = -1;
            if (TTF_SetFontSize(font, sizePx) != 0) return false;
            now.sizePx = sizePx;
        }
        return true;
    }
    struct Setting {
        int sizePx = -1, outline = -1;
    };
    std::map<TTF_Font*, Setting> settings;
};

namespace {
// Four bytes per pixel for each texture present: 100 x 20 with an outline is 16000, and an entry
// that could not be drawn is 0. Get adds this and Evict subtracts it, so an entry's size and
// textures must not change while it is stored.
size_t BytesOf(const TextCache::Entry& e) {
    return static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4 * ((e.fill ? 1 : 0) + (e.outline ? 1 : 0));
}
}  // namespace

// Opens all four faces at once, so a missing font shows in ok() straight away. After a failure the
// object still exists, but Get returns null and Fit hands the text back unwrapped.
TextCache::TextCache(SDL_Renderer* renderer, FontFiles files, size_t capacity, size_t byteBudget)
    : renderer_(renderer),
      fonts_(std::make_unique<Fonts>()),
      capacity_(std::max<size_t>(capacity, 1)),
      byteBudget_(byteBudget) {
    fonts_->files = std::move(files);
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    fonts_->ttfStarted = true;
    for (const std::string* path :
         {&fonts_->files.regular, &fonts_->files.bold, &fonts_->files.arabic, &fonts_->files.arabicBold}) {
        if (path->empty()) {
            error_ = "a font face is missing";
            return;
        }
        if (!fonts_->Face(*path, error_)) return;
    }
}

TextCache::~TextCache() {
    // Destroys textures that belong to the renderer, which therefore has to outlive this cache.
    Clear();
    fonts_.reset();
}

// Every pointer handed out by Get becomes invalid here. Layouts stay, since they depend on the
// fonts and not on any texture.
void TextCache::Clear() {
    for (Node& n : lru_) {
        if (n.entry.fill) SDL_DestroyTexture(n.entry.fill);
        if (n.entry.outline) SDL_DestroyTexture(n.entry.outline);
    }
    lru_.clear();
    entries_.clear();
    bytes_ = 0;
}

// The pointer returned leads into a list node, whose address does not change when nodes are moved
// or added. It holds until the entry is evicted, which cannot happen before the next NewFrame, or
// until Clear.
const TextCache::Entry* TextCache::Get(const std::string& text, int sizePx, bool bold, bool outline,
                                       eng::TextAlign align) {
    if (!ok() || sizePx <= 0) return nullptr;
    const bool multiLine = text.find_first_of("\r\n") != std::string::npos;
    // A single line looks the same whatever the alignment; one entry serves all three.
    if (!multiLine) align = eng::TextAlign::Center;
    // All style fields come before the first "|" in a fixed form, so whatever the text contains,
    // two different requests cannot share a key.
    std::string key = std::to_string(sizePx) + (bold ? "b" : "r") + (outline ? "o" : "-") +
                      std::to_string(AlignIndex(align)) + "|" + text;

    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Splicing relinks the node without copying it, so the iterator in the map and earlier
        // pointers to the entry stay valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->frame = frame_;
        return it->second->entry.fill ? &it->second->entry : nullptr;
    }
    Node node;
    node.key = key;
    node.frame = frame_;
    // A text that cannot be drawn is remembered as such, so it is not retried every frame.
    if (!Rasterise(text, sizePx, bold, outline, align, node.entry) &&
        text.find_first_not_of(" \t\r\n") != std::string::npos) {
        // Blank text fails to rasterise as well, but that is expected and stays silent. As the
        // failure is stored like any entry, the message comes once and not on each frame.
        const std::string line = "text \"" + text + "\": cannot be drawn: " + TTF_GetError();
        if (logSink)
            logSink(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    bytes_ += BytesOf(node.entry);
    lru_.push_front(std::move(node));
    entries_[std::move(key)] = lru_.begin();
    // The new node carries the current frame number, so Evict stops before reaching it and the
    // front of the list is still this entry.
    Evict();
    return lru_.front().entry.fill ? &lru_.front().entry : nullptr;
}

// Each use moves a node to the front and stamps it, so once the back node belongs to this frame,
// all the others do too and the loop can stop. Both limits may thus be exceeded within a frame:
// with a capacity of 300, 320 texts used in one frame all stay until a miss in a later frame.
void TextCache::Evict() {
    while ((lru_.size() > capacity_ || bytes_ > byteBudget_) && !lru_.empty() && lru_.back().frame != frame_) {
        Node& n = lru_.back();
        bytes_ -= BytesOf(n.entry);
        if (n.entry.fill) SDL_DestroyTexture(n.entry.fill);
        if (n.entry.outline) SDL_DestroyTexture(n.entry.outline);
        // The key lives inside the node, so the map entry has to go before the node does.
        entries_.erase(n.key);
        lru_.pop_back();
    }
}

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Lays white glyphs from `src` into `dst` at (x, y), keeping the larger coverage where two
// lines touch. Both surfaces are ARGB8888; only alpha varies, so no colour is mixed.
void CoverageBlit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        // Rows are found through the pitch, which is in bytes and may be more than four times the
        // width.
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         static_cast<ptrdiff_t>(sy) * src->pitch);
        auto* out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + static_cast<ptrdiff_t>(dy) * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 a = std::max(in[sx] >> 24, out[dx] >> 24);
            // The colour is written as white even where the coverage is 0, which keeps the block's
            // clear pixels white for filtering.
            out[dx] = (a << 24) | 0x00FFFFFFu;
        }
    }
}

// TTF hands back ARGB8888 today; convert anything else rather than misread it.
SurfacePtr AsArgb(SDL_Surface* s) {
    // Takes over the surface in every case: it is returned or freed, and a null input or a failed
    // conversion gives null.
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return SurfacePtr(s);
    SurfacePtr converted(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

namespace {

// A stretch of one line drawn with one face.
struct Run {
    // Borrowed from Fonts, which keeps it open. The surfaces below belong to the run, and a null
    // fill means that the run could not be rendered and takes no room.
    TTF_Font* font;
    std::string text;
    SurfacePtr fill, rim;
    int x = 0;
};

// Splits a line into runs: each character goes to the primary face unless only the
// other face has it (Latin letters in an Arabic label, an Arabic word in a Latin one).
std::vector<Run> Segment(const std::string& line, TTF_Font* primary, TTF_Font* secondary) {
    std::vector<Run> runs;
    for (size_t i = 0; i < line.size();) {
        const size_t start = i;
        // Moves i past the character, so start to i is its exact byte range, copied unchanged into
        // the run below. If neither face has the glyph, the primary face keeps it.
        const char32_t cp = NextCodePoint(line, i);
        TTF_Font* face = primary;
        if (secondary != primary && !TTF_GlyphIsProvided32(primary, cp) && TTF_GlyphIsProvided32(secondary, cp))
            face = secondary;
        if (runs.empty() || runs.back().font != face) runs.push_back(Run{face, {}, {}, {}, 0});
        runs.back().text.append(line, start, i - start);
    }
    return runs;
}

}  // namespace

// Works in passes: render each run's fill and measure the lines, render the rims with the outline
// switched on, then compose both blocks on shared baselines and upload them. `out` owns textures
// only when this returns true.
bool TextCache::Rasterise(const std::string& text, int sizePx, bool bold, bool outline, eng::TextAlign align,
                          Entry& out) {
    const FontFiles& files = fonts_->files;
    std::string error;
    TTF_Font* latin = fonts_->Face(bold ? files.bold : files.regular, error);
    TTF_Font* arabic = fonts_->Face(bold ? files.arabicBold : files.arabic, error);
    if (!latin || !arabic) return false;
    const bool arabicText = ContainsArabic(text);
    TTF_Font* primary = arabicText ? arabic : latin;
    TTF_Font* secondary = arabicText ? latin : arabic;
    for (TTF_Font* f : {primary, secondary})
        if (!fonts_->Use(f, sizePx, 0)) return false;

    const SDL_Color white{255, 255, 255, 255};
    const int border = outline ? OutlinePixels(sizePx) : 0;
    std::vector<std::vector<Run>> lines;
    for (const std::string& line : SplitLines(text)) lines.push_back(Segment(line, primary, secondary));

    // Faces share a baseline; the line pitch and extents fit the tallest face used.
    int ascent = TTF_FontAscent(primary), descent = -TTF_FontDescent(primary);
    int pitch = TTF_FontLineSkip(primary);
    int innerW = 0;
    std::vector<int> lineW(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        for (Run& run : lines[i]) {
            run.fill = AsArgb(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white));
            // An empty line has no runs and keeps width 0, yet still takes up one pitch in the
            // block's height.
            if (!run.fill) continue;
            run.x = lineW[i];
            lineW[i] += run.fill->w;
            ascent = std::max(ascent, TTF_FontAscent(run.font));
            descent = std::max(descent, -TTF_FontDescent(run.font));
            pitch = std::max(pitch, TTF_FontLineSkip(run.font));
        }
        innerW = std::max(innerW, lineW[i]);
    }
    if (innerW == 0) return false;
    if (border > 0) {
        // The outline is switched once for all runs, because each switch drops the face's glyph
        // cache. It is set back afterwards, so the ascents read below are taken at the same
        // setting as those above.
        for (TTF_Font* f : {primary, secondary}) fonts_->Use(f, sizePx, border);
        for (auto& line : lines)
            for (Run& run : line)
                if (run.fill) run.rim = AsArgb(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white));
        for (TTF_Font* f : {primary, secondary}) fonts_->Use(f, sizePx, 0);
    }

    const int width = innerW + 2 * border;
    // The pitch counts between baselines only. Two lines with pitch 30, ascent 22, descent 6 and
    // border 2 need 30 + 22 + 6 + 4 = 62 pixels.
    const int height = static_cast<int>(lines.size() - 1) * pitch + ascent + descent + 2 * border;
    auto makeBlock = [&] {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        // Clear white, so filtering at the glyph edges blends towards white, not black.
        if (s) SDL_FillRect(s.get(), nullptr, 0x00FFFFFF);
        return s;
    };
    SurfacePtr fillBlock = makeBlock();
    SurfacePtr rimBlock = border > 0 ? makeBlock() : nullptr;
    if (!fillBlock || (border > 0 && !rimBlock)) return false;

    for (size_t i = 0; i < lines.size(); ++i) {
        const int slack = innerW - lineW[i];
        const int left = border + (align == eng::TextAlign::Left    ? 0
                                   : align == eng::TextAlign::Right ? slack
                                                                    : slack / 2);
        const int baseline = border + ascent + static_cast<int>(i) * pitch;
        for (const Run& run : lines[i]) {
            if (!run.fill) continue;
            const int x = left + run.x;
            // A rendered surface has its baseline one ascent below its top, so runs from faces of
            // different heights line up once each subtracts its own.
            const int y = baseline - TTF_FontAscent(run.font);
            CoverageBlit(run.fill.get(), fillBlock.get(), x, y);
            // The rim surface reaches `border` pixels beyond the fill on each side, so it starts
            // that much further up and left to surround it.
            if (rimBlock && run.rim) CoverageBlit(run.rim.get(), rimBlock.get(), x - border, y - border);
        }
    }

    out.fill = ToTexture(renderer_, fillBlock.get());
    out.outline = rimBlock ? ToTexture(renderer_, rimBlock.get()) : nullptr;
    out.width = width;
    out.height = height;
    out.sizePx = sizePx;
    // Without a fill the entry counts as undrawable, so the outline is released here; Evict and
    // Clear would otherwise hold a texture that BytesOf counts for an entry Get never returns.
    if (!out.fill) {
        if (out.outline) SDL_DestroyTexture(out.outline);
        out.outline = nullptr;
        return false;
    }
    return true;
}

// Adds up the runs' widths with the outline off; the border is not included, so Fit takes it off
// the box instead. The line must hold no breaks. The result is 0 when a face or the size cannot be
// used.
int TextCache::LineWidth(const std::string& line, int sizePx, bool bold) {
    const FontFiles& files = fonts_->files;
    std::string error;
    TTF_Font* latin = fonts_->Face(bold ? files.bold : files.regular, error);
    TTF_Font* arabic = fonts_->Face(bold ? files.arabicBold : files.arabic, error);
    if (!latin || !arabic || sizePx <= 0) return 0;
    const bool arabicText = ContainsArabic(line);
    TTF_Font* primary = arabicText ? arabic : latin;
    TTF_Font* secondary = arabicText ? latin : arabic;
    for (TTF_Font* f : {primary, secondary})
        if (!fonts_->Use(f, sizePx, 0)) return 0;
    int width = 0;
    for (const Run& run : Segment(line, primary, secondary)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) width += w;
    }
    return width;
}

int TextCache::BlockHeight(int lines, int sizePx, bool arabic, bool outline) {
    const FontFiles& files = fonts_->files;
    std::string error;
    TTF_Font* face = fonts_->Face(arabic ? files.arabic : files.regular, error);
    if (!face || !fonts_->Use(face, sizePx, 0)) return lines * sizePx;
    const int border = outline ? OutlinePixels(sizePx) : 0;
    // The same sum as the block height in Rasterise, taken from one regular face. TTF_FontDescent
    // is negative below the baseline, so subtracting it adds its depth.
    return (lines - 1) * TTF_FontLineSkip(face) + TTF_FontAscent(face) - TTF_FontDescent(face) + 2 * border;
}

// Breaks already in the text come out as "\r\n", while a wrap puts a bare "\n" where a space was,
// so wrapping adds no characters.
std::string TextCache::Wrap(const std::string& text, int sizePx, bool bold, float maxWidth) {
    std::string out;
    for (const std::string& line : SplitLines(text)) {
        if (!out.empty()) out += "\r\n";
        if (LineWidth(line, sizePx, bold) <= maxWidth) {
            out += line;
            continue;
        }
        std::vector<std::string> words;
        for (size_t at = 0;;) {
            const size_t space = line.find(' ', at);
            words.push_back(line.substr(at, space == std::string::npos ? std::string::npos : space - at));
            if (space == std::string::npos) break;
            at = space + 1;
        }
        // Display-order Arabic reads from the right: its first words are the last ones here.
        const bool fromRight = ContainsArabic(line);
        // With "C B A" and room for two words, the order becomes A, B, C: the rows are "B A" and
        // then "C", so the reading starts on the top row.
        if (fromRight) std::reverse(words.begin(), words.end());
        std::vector<std::string> rows;
        std::string row;
        for (const std::string& w : words) {
            const std::string tried = row.empty() ? w : fromRight ? w + " " + row : row + " " + w;
            // A word too wide on its own still gets a row and is never split; Fit then finds the
            // row too wide and goes on to a smaller size.
            if (!row.empty() && LineWidth(tried, sizePx, bold) > maxWidth) {
                rows.push_back(row);
                row = w;
            } else {
                row = tried;
            }
        }
        rows.push_back(row);
        for (size_t i = 0; i < rows.size(); ++i) out += (i ? "\n" : "") + rows[i];
    }
    return out;
}

TextCache::Layout TextCache::Fit(const std::string& text, int wantedPx, float boxW, float boxH, bool bold,
                                 bool outline) {
    if (!ok() || wantedPx <= 0) return {text, std::max(wantedPx, 1)};
    // Box sizes enter the key rounded, so boxes that differ by a fraction of a pixel can share the
    // layout worked out for the first of them.
    std::string key = std::to_string(wantedPx) + "," + std::to_string(std::lround(boxW)) + "," +
                      std::to_string(std::lround(boxH)) + (bold ? "b" : "r") + (outline ? "o" : "-") + "|" + text;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    // Dropping everything at once is harmless to callers, since layouts are returned by value, and
    // costs only the work of fitting them again.
    if (layouts_.size() > 4000) layouts_.clear();
    const bool arabic = ContainsArabic(text);
    Layout best{text, wantedPx};
    // The text wrapped at one size, and whether it fits the box so.
    const auto tryAt = [&](int px, Layout& out) {
        // The border depends on the size being tried, so the room left for the glyphs is worked
        // out anew for each try.
        const int border = outline ? OutlinePixels(px) : 0;
        const float innerW = boxW > 0 ? boxW - 2 * border : 1e9f;
        const std::string wrapped = Wrap(text, px, bold, innerW);
        int widest = 0, lines = 0;
        for (const std::string& line : SplitLines(wrapped)) {
            widest = std::max(widest, LineWidth(line, px, bold));
            ++lines;
        }
        // Filled in even when the try fails, so if no size fits, `best` ends up as the wrapping at
        // the last size tried, 1 pixel.
        out = {wrapped, px, true};
        return (boxW <= 0 || widest <= innerW) && (boxH <= 0 || BlockHeight(lines, px, arabic, outline) <= boxH);
    };
    bool fitted = false;
    // One above the wanted size, so when the first try fits, the growing loop below has nothing to
    // do.
    int tooLarge = wantedPx + 1;
    // Wrapped at the wanted size, else each try about 6 % smaller, until it fits.
    for (int px = wantedPx; px >= 1 && !fitted; px = std::min(px - 1, static_cast<int>(px * 0.94f))) {
        // From 40 the tries go 40, 37, 34, 31. If 34 is the first to fit, tooLarge is 37 and the
        // loop below still tries 35 and 36.
        fitted = tryAt(px, best);
        if (!fitted) tooLarge = px;
    }
    // Then as large as fits below the last size that did not: a larger text asked for never
    // ends smaller than the same text asked for at a size that fits.
    for (int px = best.sizePx + 1; fitted && px < tooLarge; ++px) {
        // A separate object, so a try that overflows leaves the last fitting layout in `best`
        // untouched.
        Layout larger;
        if (!tryAt(px, larger)) break;
        best = larger;
    }
    // tryAt marks each layout as fitting, so the real outcome is set here, before the layout is
    // stored and returned.
    best.fits = fitted;
    layouts_.emplace(std::move(key), best);
    return best;
}

}  // namespace platform
