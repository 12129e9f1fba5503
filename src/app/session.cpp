/*
 * Drives a game without a window by turning object paths and touches into pointer input and
 * fixed-length frames. Find resolves a path to one object, Where gives the centre of its screen
 * rectangle, and taps and drags place the pointer there and run frames, so the engine steps
 * between one pointer change and the next. These calls are refused while the game is paused,
 * because a paused step returns before the engine runs. Pictures take a separate route: a draw
 * list of the current state goes to an offscreen renderer without stepping the game.
 */
#include "app/session.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/camera.h"
#include "platform/device.h"
#include "platform/file_io.h"
#include "platform/sdl_renderer.h"
#include "platform/sprite_cache.h"

namespace pulpora {

namespace {
std::string AssetDir() { return platform::ResolveAssetDir(""); }

// Empty parts are kept: "a//b" gives "a", "" and "b", and "a/" ends with an empty part. Find
// relies on this to reject such paths.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// A PNG that ends with its closing chunk: anything shorter was cut off while writing.
bool IsCompletePng(const std::string& file) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // Below 8 + 12 = 20 bytes the two pieces cannot both fit, and a very short file would make the
    // seek to the tail negative.
    if (size < static_cast<std::streamoff>(sizeof kSignature + sizeof kEnd)) return false;
    unsigned char head[8], tail[12];
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    in.seekg(size - static_cast<std::streamoff>(sizeof tail));
    in.read(reinterpret_cast<char*>(tail), sizeof tail);
    // The stream is tested first, so a failed seek or read never compares buffers that were not
    // filled.
    return in && std::equal(head, head + 8, kSignature) && std::equal(tail, tail + 12, kEnd);
}

// The walk starts at the parent, so an object does not count as its own descendant.
bool IsDescendant(const eng::GameObject* o, const eng::GameObject* ancestor) {
    for (const eng::GameObject* p = o->transform.parent(); p; p = p->transform.parent())
        if (p == ancestor) return true;
    return false;
}
}  // namespace

// device_ must be declared before game_ in the class: members are built in declaration order, and
// the game receives the raw pointer and needs the device to outlive it.
Session::Session(SessionOptions options)
    : device_(std::make_unique<platform::HeadlessDevice>()),
      game_({.savePath = options.savePath,
             .seed = options.seed,
             .audio = std::move(options.audio),
             .logSink = std::move(options.logSink),
             .recordSounds = options.recordSounds,
             .device = device_.get()}) {
    // A failure here is not reported; renderer_ stays null and RenderFrame tries again, passing on
    // the reason then.
    if (options.offscreenRenderer) {
        std::string error;
        renderer_ = platform::SdlRenderer::CreateOffscreen(AssetDir(), error);
    }
}

Session::~Session() = default;

bool Session::Load(int scene, std::string* error) {
    if (!game_.Load(scene, error)) return false;
    Frame();
    return true;
}

namespace {
// Frames of a fixed length, with touches fed by the session itself and no screen to show
// them on (a screenshot draws on its own).
struct HeadlessHost {
    bool Pump(eng::Input&) { return true; }
    float FrameSeconds() { return kFrameSeconds; }
    bool shows() const { return false; }
    void Show(const eng::DrawList&) {}
};
static_assert(FrameHost<HeadlessHost>);
}  // namespace

void Session::Frame() {
    HeadlessHost host;
    game_.Frame(host);
}

void Session::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Rounds to the nearest whole frame at 60 a second: 0.5 runs 30 frames, 0.01 gives 0.6 and runs
// one, 0.005 gives 0.3 and runs none. A negative time runs none either.
void Session::Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

// Narrows down part by part, and every part must match exactly one object. For "shop/door", "shop"
// has to be unique among all objects, then "door" unique at any depth below it. A later part
// therefore cannot settle an ambiguous earlier one.
eng::GameObject* Session::Find(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& why) -> eng::GameObject* {
        if (error) *error = why;
        return nullptr;
    };
    if (path.empty()) return fail("no object named");
    auto all = engine().objects();
    eng::GameObject* current = nullptr;
    for (const std::string& part : Split(path)) {
        if (part.empty()) return fail("bad path " + path);
        eng::GameObject* found = nullptr;
        int count = 0;
        for (eng::GameObject* o : all) {
            if (!o->HasName(part) || (current && !IsDescendant(o, current))) continue;
            ++count;
            found = o;
        }
        if (count == 0) return fail("no object " + (current ? path : part));
        if (count > 1) return fail("ambiguous name " + part + " (" + std::to_string(count) + " objects); use a path");
        current = found;
    }
    return current;
}

// The reverse of Find: gives the shortest form that leads back to this object alone. A name or
// alias that is unique everywhere is used as it is; otherwise the nearest ancestor with a unique
// name goes in front, so one of two "door" objects becomes "shop/door". Empty when neither works.
// Each count scans all objects.
std::string Session::AddressOf(const eng::GameObject* o) const {
    auto all = engine().objects();
    auto countNamed = [&](const std::string& n, const eng::GameObject* within) {
        int c = 0;
        for (eng::GameObject* x : all)
            if (x->HasName(n) && (!within || IsDescendant(x, within))) ++c;
        return c;
    };
    std::vector<std::string> names{o->name};
    names.insert(names.end(), o->aliases.begin(), o->aliases.end());
    for (const auto& n : names)
        if (countNamed(n, nullptr) == 1) return n;
    for (const eng::GameObject* a = o->transform.parent(); a; a = a->transform.parent()) {
        std::string anchor;
        std::vector<std::string> anchorNames{a->name};
        anchorNames.insert(anchorNames.end(), a->aliases.begin(), a->aliases.end());
        for (const auto& n : anchorNames)
            if (countNamed(n, nullptr) == 1) {
                anchor = n;
                break;
            }
        // An ancestor whose names are all shared cannot lead a path, since Find would call the
        // first part ambiguous.
        if (anchor.empty()) continue;
        for (const auto& n : names)
            if (countNamed(n, a) == 1) return anchor + "/" + n;
    }
    return "";
}

// Active objects without a unique address are left out, so the list can be shorter than what is
// active.
std::vector<std::string> Session::VisibleNames() const {
    std::vector<std::string> out;
    for (eng::GameObject* o : engine().objects()) {
        if (!o->activeInHierarchy()) continue;
        std::string address = AddressOf(o);
        if (!address.empty()) out.push_back(address);
    }
    return out;
}

eng::Vec3 Session::Where(const eng::GameObject* obj) const {
    auto r = engine().ScreenRectOf(obj);
    return {r.cx, r.cy, 0};
}

bool Session::Playing(std::string* error) const {
    if (!game_.paused()) return true;
    if (error) *error = "the game is paused; resume it first";
    return false;
}

bool Session::Tap(const std::string& path, std::string* error) {
    if (!Playing(error)) return false;
    eng::GameObject* o = Find(path, error);
    if (!o) return false;
    // Tested here as well as in the overload below, so that the error quotes the path as the
    // caller gave it.
    if (!o->activeInHierarchy()) {
        if (error) *error = path + " is not visible";
        return false;
    }
    return Tap(o, error);
}

bool Session::Tap(const eng::GameObject* o, std::string* error) {
    if (!Playing(error)) return false;
    if (!o->activeInHierarchy()) {
        if (error) *error = o->name + " is not visible";
        return false;
    }
    // Measured once, before the press: if the object moves during that frame, the release still
    // lands on the old spot.
    eng::Vec3 p = Where(o);
    engine().input.PointerDown(p.x, p.y);
    Frame();
    engine().input.PointerUp(p.x, p.y);
    Frame();
    return true;
}

bool Session::Drag(const std::string& from, const std::string& to, std::string* error) {
    if (!Playing(error)) return false;
    eng::GameObject* a = Find(from, error);
    if (!a) return false;
    eng::GameObject* b = Find(to, error);
    if (!b) return false;
    if (!a->activeInHierarchy()) {
        if (error) *error = from + " is not visible";
        return false;
    }
    return Drag(a, b, error);
}

// Both ends are measured before the press, so a target that moves meanwhile is not followed. The
// whole drag takes 1 + 30 + 6 + 1 = 38 frames.
bool Session::Drag(const eng::GameObject* a, const eng::GameObject* b, std::string* error) {
    if (!Playing(error)) return false;
    if (!a->activeInHierarchy()) {
        if (error) *error = a->name + " is not visible";
        return false;
    }
    eng::Vec3 pa = Where(a), pb = Where(b);
    engine().input.PointerDown(pa.x, pa.y);
    Frame();
    for (int i = 1; i <= 30; ++i) {
        // The fraction runs from 1/30 to exactly 1, so the last move reaches the target.
        eng::Vec3 p = eng::Lerp(pa, pb, i / 30.f);
        engine().input.PointerMove(p.x, p.y);
        Frame();
    }
    // The pointer rests on the target for six frames, still pressed, before it is let go.
    Frames(6);
    engine().input.PointerUp(pb.x, pb.y);
    Frame();
    return true;
}

// Sends one phase and runs one frame; the caller makes the whole gesture out of several calls, and
// the pointer stays down between them. Coordinates are in the same space as the points Where
// returns.
bool Session::Touch(Phase phase, float x, float y, std::string* error) {
    if (!Playing(error)) return false;
    switch (phase) {
        case Phase::Down:
            engine().input.PointerDown(x, y);
            break;
        case Phase::Move:
            engine().input.PointerMove(x, y);
            break;
        case Phase::Up:
            engine().input.PointerUp(x, y);
            break;
    }
    Frame();
    return true;
}

bool Session::RenderFrame(std::string* error) {
    std::string why;
    // Created on first need and kept; after a failure the next call tries again.
    if (!renderer_) renderer_ = platform::SdlRenderer::CreateOffscreen(AssetDir(), why);
    if (!renderer_) {
        if (error) *error = "no offscreen renderer: " + why;
        return false;
    }
    engine().BuildDrawList(drawList_);
    renderer_->Render(drawList_);
    return true;
}

bool Session::Screenshot(const std::string& file, std::string* error) {
    if (!RenderFrame(error)) return false;
    // Written beside the target and moved over it only when whole, so a full disk leaves
    // neither an empty file nor a cut one, and an older picture stays as it was.
    // The name is new and made exclusively, so nothing planted there is written through.
    std::string partial, why;
    // The descriptor only reserves the name and is closed at once, because SavePng writes by path.
    const int fd = platform::CreateTempBeside(file, ".partial-", partial, why);
    if (fd < 0) {
        if (error) *error = why;
        return false;
    }
    ::close(fd);
    bool ok = renderer_->SavePng(partial, why);
    // A reported success is not enough: the file is read back before it may replace the target.
    if (ok && !IsCompletePng(partial)) {
        ok = false;
        why = "cannot write " + file + ": the picture was cut short (is the disk full?)";
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(partial, file, ec);
        if (ec) {
            ok = false;
            why = "cannot write " + file + ": " + ec.message();
        }
    }
    if (!ok) {
        // Reuses ec, so the rename's message has to be copied into why before this. The outcome of
        // the removal is ignored, and the caller gets the first reason.
        std::filesystem::remove(partial, ec);
        if (error) *error = why;
    }
    return ok;
}

}  // namespace pulpora
