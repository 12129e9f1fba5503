// Rasterised sprites kept on disk between runs, and sprites made a slice at a time over
// frames before they come into view.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sprite_cache.h"
#include "platform/window.h"
#include "render_support.h"

namespace {

using namespace render_test;
using platform::RasterDiskCache;
using platform::SpriteCache;

// Shapes that cross the rows where slices meet, with a gradient and curves, so a slice
// placed one row off or scaled differently shows.
const char* kSceneSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 600 400">)"
    R"(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)"
    R"(<stop offset="0" stop-color="#6EC1F0"/><stop offset="1" stop-color="#5FAE3E"/></linearGradient></defs>)"
    R"svg(<rect width="600" height="400" fill="url(#g)"/>)svg"
    R"(<circle cx="300" cy="200" r="150" fill="#ff8800" stroke="#000" stroke-width="6"/>)"
    R"(<path d="M0 390 L600 10" stroke="#ffffff" stroke-width="9"/>)"
    R"(<path d="M0 0h600v5H0zM0 40h600v5H0zM0 80h600v5H0zM0 120h600v5H0zM0 160h600v5H0z)"
    R"(M0 200h600v5H0zM0 240h600v5H0zM0 280h600v5H0zM0 320h600v5H0zM0 360h600v5H0z" fill="#202020"/></svg>)";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SpriteDiskCache : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.Write("scene", kSceneSvg);
        // Overflowing its box: no pixel is part covered, whatever the size.
        assets_.Write("solid", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
                               R"(<rect x="-5" y="-5" width="110" height="60" fill="#336699"/></svg>)");
    }
    // A cache as a new start of the game makes it, on the folder `dir`.
    SpriteCache& Start(const std::string& dir) {
        ForgetDisplay();
        std::string error;
        starts_.push_back(platform::SdlRenderer::CreateOffscreen(assets_.path(), error));
        EXPECT_NE(starts_.back(), nullptr) << error;
        SpriteCache& cache = starts_.back()->sprites();
        cache.UseDiskCache(dir);
        cache.logSink = [this](const std::string& line) { log_.push_back(line); };
        return cache;
    }
    RasterDiskCache::Key KeyOf(const std::string& sprite, int width) const {
        return RasterDiskCache::KeyOf(ReadFile(assets_.path() + "/sprites/" + sprite + ".svg"), width);
    }
    std::string Folder(const char* name) const { return dirs_.File(name); }

    AssetDir assets_;
    std::vector<std::unique_ptr<platform::SdlRenderer>> starts_;
    testsupport::TempDir dirs_;
    std::vector<std::string> log_;
};

TEST_F(SpriteDiskCache, ASecondStartReadsWhatTheFirstRasterised) {
    const std::string dir = Folder("cache");
    int width = 0, height = 0;
    {
        SpriteCache& first = Start(dir);
        const auto* s = first.GetSized("scene", 200);
        ASSERT_NE(s, nullptr);
        width = s->width;
        height = s->height;
        ASSERT_NE(first.GetSized("solid", 100), nullptr);
        EXPECT_TRUE(first.GetSized("solid", 100)->opaque);
        EXPECT_EQ(first.rasterised(), 2);
        EXPECT_EQ(first.fromDisk(), 0);
    }
    const std::string file = RasterDiskCache(dir).PathOf(KeyOf("scene", 200));
    ASSERT_TRUE(std::filesystem::exists(file));
    SpriteCache& second = Start(dir);
    const auto* s = second.GetSized("scene", 200);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(second.rasterised(), 0);
    EXPECT_EQ(second.fromDisk(), 1);
    EXPECT_EQ(s->width, width);
    EXPECT_EQ(s->height, height);
    const auto* halves = second.GetSized("solid", 100);
    ASSERT_NE(halves, nullptr);
    EXPECT_TRUE(halves->opaque);  // the flag comes back with the pixels
    EXPECT_EQ(second.fromDisk(), 2);
    // No temporary file is left beside them.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SpriteDiskCache, KeyedByTheDrawingsBytesAndTheWidth) {
    const std::string dir = Folder("cache");
    Start(dir).GetSized("scene", 200);
    {
        // Another size is rasterised again, and kept beside the first.
        SpriteCache& again = Start(dir);
        ASSERT_NE(again.GetSized("scene", 400), nullptr);
        EXPECT_EQ(again.rasterised(), 1);
        EXPECT_EQ(again.fromDisk(), 0);
    }
    // The same bytes under another name share the raster.
    assets_.Write("copy", kSceneSvg);
    {
        SpriteCache& copy = Start(dir);
        ASSERT_NE(copy.GetSized("copy", 200), nullptr);
        EXPECT_EQ(copy.fromDisk(), 1);
    }
    // A changed drawing is never served its old raster.
    assets_.Write("scene", std::string(kSceneSvg).replace(std::string(kSceneSvg).find("#ff8800"), 7, "#0088ff"));
    SpriteCache& changed = Start(dir);
    ASSERT_NE(changed.GetSized("scene", 200), nullptr);
    EXPECT_EQ(changed.rasterised(), 1);
    EXPECT_EQ(changed.fromDisk(), 0);

    RasterDiskCache disk(dir);
    EXPECT_TRUE(disk.Find(KeyOf("scene", 200)));
    EXPECT_FALSE(disk.Find(KeyOf("scene", 201)));
}

TEST_F(SpriteDiskCache, ADamagedFileIsIgnoredAndMadeAgain) {
    struct Case {
        const char* what;
        void (*damage)(std::string&);
    };
    const Case cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
        {"header only", [](std::string& b) { b.resize(56); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"one pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"checksum changed", [](std::string& b) { b[50] ^= 1; }},
        {"another magic", [](std::string& b) { b[0] = 'X'; }},
        {"another version", [](std::string& b) { b[8] = 99; }},
        {"a height it cannot have", [](std::string& b) { b[23] = 0x7f; }},
        {"bytes after the pixels", [](std::string& b) { b += "tail"; }},
        {"not a raster at all", [](std::string& b) { b = "<html>hello</html>"; }},
    };
    const std::string dir = Folder("cache");
    Start(dir).GetSized("scene", 200);
    const std::string file = RasterDiskCache(dir).PathOf(KeyOf("scene", 200));
    const std::string good = ReadFile(file);
    ASSERT_GT(good.size(), 56u);
    for (const Case& c : cases) {
        std::string damaged = good;
        c.damage(damaged);
        WriteFile(file, damaged);
        SpriteCache& cache = Start(dir);
        const auto* s = cache.GetSized("scene", 200);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(cache.fromDisk(), 0) << c.what;
        EXPECT_EQ(cache.rasterised(), 1) << c.what;
        // Made again, whole and the same as before.
        EXPECT_EQ(ReadFile(file), good) << c.what;
    }
}

TEST_F(SpriteDiskCache, AFolderThatCannotBeWrittenOnlyCostsTheCache) {
    // A file where the folder should be: nothing can be made inside it.
    const std::string blocked = Folder("blocked");
    WriteFile(blocked, "x");
    SpriteCache& cache = Start(blocked + "/pulpora");
    ASSERT_NE(cache.GetSized("scene", 200), nullptr);
    ASSERT_NE(cache.GetSized("red", 64), nullptr);
    EXPECT_EQ(cache.rasterised(), 2);
    ASSERT_EQ(log_.size(), 1u);  // said once, then quiet
    EXPECT_NE(log_[0].find("cannot write"), std::string::npos) << log_[0];

    // No folder at all: just rasterise.
    SpriteCache& none = Start("");
    ASSERT_NE(none.GetSized("scene", 200), nullptr);
    EXPECT_FALSE(none.diskCache().enabled());
}

TEST_F(SpriteDiskCache, StaysWithinItsLimitDroppingWhatWasUsedLongestAgo) {
    namespace fs = std::filesystem;
    const std::string dir = Folder("cache");
    RasterDiskCache::Raster r{.width = 64, .height = 64, .pixels = std::vector<std::uint32_t>(64 * 64, 0xff0000ffu)};
    const std::uint64_t one = 56 + 64 * 64 * 4;
    RasterDiskCache disk(dir, one * 3);
    const auto now = fs::file_time_type::clock::now();
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        const RasterDiskCache::Key key{static_cast<std::uint64_t>(i + 1), 100, 64};
        ASSERT_TRUE(disk.Store(key, r));
        paths.push_back(disk.PathOf(key));
        fs::last_write_time(paths.back(), now - std::chrono::hours(10 - i));
    }
    // The oldest is used again, so the second oldest goes when a fourth comes.
    ASSERT_TRUE(disk.Find({1, 100, 64}));
    ASSERT_TRUE(disk.Store({4, 100, 64}, r));
    EXPECT_TRUE(fs::exists(paths[0]));
    EXPECT_FALSE(fs::exists(paths[1]));
    EXPECT_TRUE(fs::exists(paths[2]));

    // A temporary file a killed game left is removed once it is old; a fresh one may be
    // another game writing, and stays.
    const std::string stale = dir + "/abc.raster.tmp-1", fresh = dir + "/def.raster.tmp-2";
    WriteFile(stale, "half");
    WriteFile(fresh, "half");
    fs::last_write_time(stale, now - std::chrono::hours(2));
    disk.Trim();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    // Files that are not ours are left alone.
    WriteFile(dir + "/notes.txt", std::string(one * 4, 'x'));
    disk.Trim();
    EXPECT_TRUE(fs::exists(dir + "/notes.txt"));
}

TEST(SpriteDiskCacheFolder, FollowsTheCacheHomeOrTheHomeFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;
    };
    const Case cases[] = {
        {"/c", "/h", "/c/pulpora/sprites"},
        {nullptr, "/h", "/h/.cache/pulpora/sprites"},
        {"", "/h", "/h/.cache/pulpora/sprites"},
        // Relative paths are not places the game may write.
        {"relative", "/h", "/h/.cache/pulpora/sprites"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    const std::string savedXdg = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases) {
        set("XDG_CACHE_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(RasterDiskCache::DefaultDir(), c.dir) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    set("XDG_CACHE_HOME", savedXdg.empty() ? nullptr : savedXdg.c_str());
    set("HOME", savedHome.empty() ? nullptr : savedHome.c_str());
}

TEST(SvgRows, TheRootElementShowsOnlyTheRowsAsked) {
    struct Case {
        const char* svg;
        int row0, rows;
        const char* root;  // the root element after the change
    };
    const Case cases[] = {
        {R"(<svg xmlns="x" width="200" height="100" viewBox="0 0 400 200"><g/></svg>)", 10, 20,
         R"(<svg xmlns="x" width="100" height="20" viewBox="0.000000 40.000000 400.000000 80.000000" )"
         R"(preserveAspectRatio="none">)"},
        // No view box: the drawing's own size is its view box.
        {R"(<?xml version="1.0"?><svg width='200' height='100' preserveAspectRatio='xMinYMin'><g/></svg>)", 0, 50,
         R"(<svg width="100" height="50" viewBox="0.000000 0.000000 200.000000 100.000000" )"
         R"(preserveAspectRatio="none">)"},
        {R"(<svg viewBox="-10 5 20 10"><g/></svg>)", 25, 25,
         R"(<svg width="100" height="25" viewBox="-10.000000 10.000000 20.000000 5.000000" )"
         R"(preserveAspectRatio="none">)"},
    };
    for (const Case& c : cases) {
        const auto size = platform::ParseSvgSize(c.svg);
        ASSERT_TRUE(size) << c.svg;
        const auto out = platform::SvgRowsOf(c.svg, *size, 100, c.row0, c.rows);
        ASSERT_TRUE(out) << c.svg;
        const size_t start = out->find("<svg");
        const std::string root = out->substr(start, out->find('>', start) + 1 - start);
        // Attribute spacing aside, the same root.
        std::string squeezed;
        for (size_t i = 0; i < root.size(); ++i)
            if (!(root[i] == ' ' && i + 1 < root.size() && root[i + 1] == ' ')) squeezed += root[i];
        EXPECT_EQ(squeezed, c.root) << c.svg;
        EXPECT_EQ(out->substr(out->find('>', start) + 1), "<g/></svg>") << c.svg;
    }
    EXPECT_FALSE(platform::SvgRowsOf("<html/>", {10, 10}, 100, 0, 10));
}

TEST_F(SpriteDiskCache, PrefetchedSpritesAreMadeInSlicesThatMatchTheWhole) {
    const std::string sliced = Folder("sliced"), whole = Folder("whole");
    const float drawn = 900;  // several slices high
    const int width = 900;    // its first size is the drawn one
    {
        SpriteCache& cache = Start(sliced);
        cache.Prefetch("scene", drawn);
        cache.Prefetch("scene", drawn);  // asked twice, made once
        cache.Prefetch("missing", 50);
        int steps = 0;
        while (cache.Work(0)) ++steps;  // no budget: one step a call
        EXPECT_GE(steps, 3);
        EXPECT_EQ(cache.rasterised(), 1);
        const auto* s = cache.GetSized("scene", drawn);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(cache.rasterised(), 1);  // ready when it comes into view
        EXPECT_EQ(cache.GetSized("missing", 50), nullptr);
    }
    Start(whole).GetSized("scene", drawn);
    const auto a = RasterDiskCache(sliced).Find(KeyOf("scene", width));
    const auto b = RasterDiskCache(whole).Find(KeyOf("scene", width));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    // The rasteriser steps along long edges from where a slice starts, so edges may land
    // a fraction of a pixel apart; a slice out of place would move whole stripes.
    size_t differing = 0;
    for (size_t i = 0; i < a->pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a->pixels[i] >> shift) & 0xff) -
                         static_cast<int>((b->pixels[i] >> shift) & 0xff)) > 16) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, a->pixels.size() / 100);
}

TEST_F(SpriteDiskCache, ASpriteWantedOnScreenMidwayIsFinishedAtOnce) {
    SpriteCache& cache = Start(Folder("cache"));
    cache.Prefetch("scene", 900);
    cache.Prefetch("red", 64);
    cache.Work(0);  // read
    cache.Work(0);  // first slice
    ASSERT_TRUE(cache.pending());
    const auto* s = cache.GetSized("scene", 900);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 900);
    // The rest of the queue goes on.
    while (cache.Work(1)) {
    }
    EXPECT_EQ(cache.rasterised(), 2);
    EXPECT_EQ(cache.GetSized("scene", 900), s);
}

// A big sprite's first use shows a half-width stand-in at once and the whole raster a few
// frames later, in the same place callers hold; one on disk or a small one needs none.
TEST_F(SpriteDiskCache, ABigSpritesFirstUseStandsInUntilItsWholeRasterIsMade) {
    const std::string dir = Folder("cache");
    const float drawn = 900;
    const int width = 900;
    {
        SpriteCache& cache = Start(dir);
        cache.UseDrafts(true);
        cache.SetRasterThreads(1);  // no core to spare, as in the browser
        const auto* s = cache.GetSized("scene", drawn);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->draft);
        EXPECT_NEAR(s->width, width / 2, 1);
        EXPECT_EQ(cache.rasterised(), 0);
        EXPECT_FALSE(cache.GetSized("red", 64)->draft);
        ASSERT_TRUE(cache.pending());
        int frames = 0;
        while (cache.Work(0)) ++frames;
        EXPECT_GE(frames, 2);  // a slice a frame, not all at once
        EXPECT_EQ(cache.GetSized("scene", drawn), s);
        EXPECT_FALSE(s->draft);
        EXPECT_EQ(s->width, width);
        EXPECT_EQ(cache.rasterised(), 2);
    }
    SpriteCache& again = Start(dir);
    again.UseDrafts(true);
    const auto* s = again.GetSized("scene", drawn);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->draft);
    EXPECT_EQ(s->width, width);
    EXPECT_FALSE(again.pending());
}

// With cores to spare, the first use is the whole raster at once, made of the same
// slices as one made over frames.
TEST_F(SpriteDiskCache, ABigSpritesFirstUseWithCoresToSpareIsWholeAtOnce) {
    const std::string banded = Folder("banded"), sliced = Folder("sliced");
    SpriteCache& cache = Start(banded);
    cache.UseDrafts(true);
    cache.SetRasterThreads(3);
    const auto* s = cache.GetSized("scene", 900);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->draft);
    EXPECT_EQ(s->width, 900);
    EXPECT_EQ(cache.rasterised(), 1);
    EXPECT_FALSE(cache.pending());
    SpriteCache& overFrames = Start(sliced);
    overFrames.Prefetch("scene", 900);
    while (overFrames.Work(0)) {
    }
    const auto a = RasterDiskCache(banded).Find(KeyOf("scene", 900));
    const auto b = RasterDiskCache(sliced).Find(KeyOf("scene", 900));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->height, b->height);
    EXPECT_TRUE(a->pixels == b->pixels);
}

// A frame's sprites not made yet are made together, each as it would be alone; one on
// disk is read, a big one is left to be made in bands, a missing one is told once.
TEST_F(SpriteDiskCache, AFramesNewSpritesAreMadeTogetherAsEachAlone) {
    const std::string together = Folder("together"), alone = Folder("alone");
    const std::string red = "red", white = "white", halves = "halves", solid = "solid", scene = "scene",
                      missing = "missing";
    Start(together).GetSized(solid, 100);  // on disk before the frame
    SpriteCache& cache = Start(together);
    cache.SetRasterThreads(3);
    cache.MakeTogether(
        {{&red, 64}, {&white, 80}, {&halves, 120}, {&red, 64}, {&solid, 100}, {&scene, 900}, {&missing, 40}});
    EXPECT_EQ(cache.rasterised(), 3);
    EXPECT_EQ(cache.fromDisk(), 1);
    for (const auto& [name, width] : {std::pair{&red, 64}, {&white, 80}, {&halves, 120}, {&solid, 100}})
        EXPECT_NE(cache.GetSized(*name, width), nullptr) << *name;
    EXPECT_EQ(cache.rasterised(), 3);  // all made already
    EXPECT_EQ(cache.GetSized(missing, 40), nullptr);
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                            [](const std::string& l) { return l.find("missing") != std::string::npos; }),
              1);
    cache.GetSized(scene, 900);
    EXPECT_EQ(cache.rasterised(), 4);
    SpriteCache& single = Start(alone);
    for (const auto& [name, width] : {std::pair{&red, 64}, {&white, 80}, {&halves, 120}}) {
        single.GetSized(*name, width);
        const auto a = RasterDiskCache(together).Find(KeyOf(*name, width));
        const auto b = RasterDiskCache(alone).Find(KeyOf(*name, width));
        ASSERT_TRUE(a && b) << *name;
        EXPECT_TRUE(a->pixels == b->pixels) << *name;
    }
}

// In a window, a sprite wholly off the canvas costs nothing in the frame; it is made
// after the frame is presented, and is ready before it is scrolled into view.
TEST_F(SpriteDiskCache, AWindowMakesOffCanvasSpritesAfterTheFrame) {
    ForgetDisplay();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::Window window;
    std::string error;
    const bool open = window.Open({.pace = false, .assetDir = assets_.path(), .spriteCacheDir = ""}, error);
    ::unsetenv("SDL_VIDEODRIVER");
    if (!open) GTEST_SKIP() << "no dummy video driver: " << error;
    SpriteCache& sprites = window.renderer().sprites();
    eng::DrawList list;
    list.commands.push_back(Sprite("red", 960, 540, 200, 100));
    list.commands.push_back(Sprite("scene", 960 + 1920, 540, 1920, 1080));  // the next screen
    list.commands.push_back(Sprite("white", -100, 540, 150, 150));          // just left of it
    window.renderer().Render(list);
    EXPECT_EQ(sprites.rasterised(), 1);
    EXPECT_TRUE(sprites.pending());
    for (int frame = 0; frame < 100 && sprites.pending(); ++frame) window.Present();
    EXPECT_FALSE(sprites.pending());
    EXPECT_EQ(sprites.rasterised(), 3);
    list.commands[1].cx = 960;
    list.commands[2].cx = 100;
    window.renderer().Render(list);
    EXPECT_EQ(sprites.rasterised(), 3);
}

// The first frame's sprites, made on other threads while the window opens, are what the
// window draws, byte for byte what it makes alone (a big one in slices); off the canvas
// nothing is made ahead.
TEST_F(SpriteDiskCache, AFirstFrameTakesTheSpritesMadeAheadAsItWouldMakeThem) {
    eng::DrawList list;
    list.commands.push_back(Sprite("scene", 960, 540, 1920, 1080));
    list.commands.push_back(Sprite("red", 400, 300, 200, 100));
    list.commands.push_back(Sprite("white", 800, 300, 150, 150));
    list.commands.push_back(Sprite("halves", 1200, 700, 300, 300));
    list.commands.push_back(Sprite("red", 500, 500, 120, 60));      // a second size of it
    list.commands.push_back(Sprite("solid", 2500, 300, 200, 100));  // off the canvas
    const std::string ahead = Folder("ahead"), alone = Folder("alone");
    int made = -1;
    for (const bool withAhead : {false, true}) {
        ForgetDisplay();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform::Window window;
        platform::Window::Options options{
            .pace = false, .assetDir = assets_.path(), .spriteCacheDir = withAhead ? ahead : alone};
        std::shared_ptr<platform::RastersAhead> madeAhead;
        if (withAhead) madeAhead = options.madeAhead = platform::Window::MadeAheadFor(options, list);
        std::string error;
        const bool open = window.Open(options, error);
        ::unsetenv("SDL_VIDEODRIVER");
        if (!open) GTEST_SKIP() << "no dummy video driver: " << error;
        window.renderer().Render(list);
        SpriteCache& sprites = window.renderer().sprites();
        if (!withAhead) {
            made = sprites.rasterised();
            continue;
        }
        EXPECT_EQ(sprites.rasterised(), made);
        if (madeAhead->threads() == 0) GTEST_SKIP() << "one core: nothing is made ahead";
        EXPECT_TRUE(madeAhead->taken());
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(alone)) {
        ++files;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(ReadFile(ahead + "/" + name) == ReadFile(entry.path().string())) << name;
    }
    EXPECT_EQ(files, made);
}

// A raster made ahead is handed over once, and only for the drawing it was made from.
TEST_F(SpriteDiskCache, ARasterMadeAheadIsForItsOwnDrawingOnly) {
    platform::RastersAhead ahead(assets_.path(), {{"solid", 100}, {"red", 64}}, "");
    if (ahead.threads() == 0) GTEST_SKIP() << "one core: nothing is made ahead";
    EXPECT_FALSE(ahead.Take("solid", 100, KeyOf("red", 100)));
    EXPECT_FALSE(ahead.Take("solid", 100, KeyOf("solid", 100)));  // handed over already
    EXPECT_FALSE(ahead.Take("red", 80, KeyOf("red", 80)));        // not asked for
    EXPECT_FALSE(ahead.taken());
    const std::optional<platform::RastersAhead::Made> red = ahead.Take("red", 64, KeyOf("red", 64));
    ASSERT_TRUE(red);
    EXPECT_TRUE(ahead.taken());
    const std::string dir = Folder("alone");
    Start(dir).GetSized("red", 64);
    const std::optional<RasterDiskCache::Raster> alone = RasterDiskCache(dir).Find(KeyOf("red", 64));
    ASSERT_TRUE(alone);
    EXPECT_EQ(red->raster->width, alone->width);
    EXPECT_TRUE(red->raster->pixels == alone->pixels);
}

}  // namespace
