/*
 * Turns tutorial rows into words on the screen and moves the finger and panel that go with them.
 * FillTables translates the rows into two string tables, which StartText then types out one
 * character at a time, so the tables must be filled first. The animation helpers do one frame's
 * work per call and keep their progress in variables the caller owns. Hand placement goes through
 * a table of poses, and KeepClear compares screen boxes to choose the panel's place.
 */
#include "tutorials/presenter.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/graphic.h"
#include "frontend/catalogue.h"

namespace tutorials {

// Cuts the text at each "\r\n", shapes the pieces and joins them with the same breaks. Empty lines
// skip the shaper but keep their break, so "a\r\n\r\nb" still has three lines.
std::string ShapeLines(const eng::Engine& engine, const std::string& text) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t brk = text.find("\r\n", start);
        const std::string line = text.substr(start, brk == std::string::npos ? std::string::npos : brk - start);
        out += line.empty() ? line : frontend::ShapeArabic(engine, line);
        if (brk == std::string::npos) break;
        out += "\r\n";
        start = brk + 2;
    }
    return out;
}

std::string InLanguage(const eng::Engine& engine, Lang lang, Words words, std::string_view context) {
    // Empty words do not go to the catalogue, where gettext keeps its header under the empty
    // msgid.
    const std::string text = words.empty() ? std::string() : frontend::TranslateIn(lang, words, context);
    return lang == Lang::Arabic ? ShapeLines(engine, text) : text;
}

void FillTables(const eng::Engine& engine, const std::vector<TextRow>& rows, std::vector<std::string>& mainTexts,
                std::vector<std::string>& buttonsTexts, std::string_view tutorial) {
    const Lang lang = frontend::SavedLanguage(engine);
    mainTexts.clear();
    buttonsTexts.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The context counts from 1: row index 2 of "farm tutorial" becomes "farm tutorial, text
        // 3". Without a tutorial name the context stays empty.
        const std::string n = std::to_string(i + 1);
        const std::string name(tutorial);
        mainTexts.push_back(InLanguage(engine, lang, rows[i].text, name.empty() ? "" : name + ", text " + n));
        buttonsTexts.push_back(InLanguage(engine, lang, rows[i].caption, name.empty() ? "" : name + ", button " + n));
    }
}

namespace {
// Bytes of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest range down, since each bound also admits the ranges above it: 0xE2
    // fails the first test, passes the second and gives 3. ASCII and a stray continuation byte
    // give 1, so the typing loop moves on with any input.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

// The routine is suspended between characters, so the tables, the index and the widgets behind the
// pointers must outlive it. The index must lie inside both tables, as neither access is checked.
// Text is added to what the label already holds; a caller who wants a fresh panel clears it first.
eng::Routine StartText(Typing t) {
    const std::string text = (*t.mainTexts)[*t.index];
    // Sized and broken into lines as the whole text will be, from the first letter on.
    if (t.label) t.label->fitText = t.label->text + text;
    size_t at = 0;
    while (at < text.size()) {
        // The bound keeps a sequence cut off at the end of the text from running past it.
        const size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        if (t.label) t.label->text += text.substr(at, n);
        at += n;
        co_await eng::NextFrame();
        // A character outside the basic plane is two UTF-16 units: it takes two frames.
        if (n == 4) co_await eng::NextFrame();
    }
    if (t.caption) t.caption->text = (*t.buttonsTexts)[*t.index];
    eng::SetShown(t.button, true);
    // Raised last, so code that waits for the index to change finds the caption and button already
    // set.
    ++*t.index;
}

// fingerY is the height left above the bob's lowest point, from 0 to 30. The frame that finds it
// at an end turns the direction without moving, so a full round takes 62 frames: 30 down, 30 up
// and two turns.
void FingerBob(eng::GameObject* finger, bool& goDown, float& fingerY) {
    if (!finger || finger->engine()->lessMotion) return;
    eng::Vec3 p = finger->transform.position();
    if (goDown) {
        if (fingerY > 0) {
            finger->transform.SetPosition({p.x, p.y - 1, p.z});
            fingerY -= 1;
        } else {
            goDown = false;
        }
    } else {
        if (fingerY < 30) {
            finger->transform.SetPosition({p.x, p.y + 1, p.z});
            fingerY += 1;
        } else {
            goDown = true;
        }
    }
}

// With a length of 100 and a step of 10, the finger stands at `from` while glided is 10 to 40 and
// at `to` from 50 to 90; at 100 it goes back to 0 and to `from`.
void StillGlide(eng::GameObject* finger, eng::Vec3 from, eng::Vec3 to, float step, float& glided) {
    const float length = eng::Distance(from, to);
    glided += step;
    if (glided >= length) glided = 0;
    PlaceAt(finger, glided >= length / 2 ? to : from);
}

void SizePulse(eng::GameObject* target, bool& growing, float low, float high) {
    if (!target || target->engine()->lessMotion) return;
    // The step works on a copy of the scale, which has to be written back to show. Reaching either
    // end turns the direction for the next call.
    eng::Vec3 s = target->transform.localScale();
    const eng::Pulse p = eng::PulseStep(s, growing, high, 0.005f, 0.005f, low);
    target->transform.SetLocalScale(s);
    if (p == eng::Pulse::AtTop) growing = false;
    if (p == eng::Pulse::AtBottom) growing = true;
}

// No marker gives the origin, and a world marker without a main camera gives its world position
// unchanged.
eng::Vec3 ScreenPoint(const eng::Engine& engine, const eng::GameObject* marker) {
    if (!marker) return {};
    const eng::Vec3 p = marker->transform.position();
    if (marker->space == eng::Space::Screen) return p;
    const eng::Camera* cam = engine.mainCamera();
    if (!cam) return p;
    const eng::Vec3 s = cam->WorldToScreenPoint(p);
    return {s.x, s.y, 0};
}

namespace {

// The hand picture: 118 x 162, its tip at the middle of its lower edge when upright.
constexpr float kHandWidth = 118, kHandLength = 162;
constexpr float kBob = 30;  // how far the bob takes the tip

// The box covers the hand and the bob. Pointing down, it runs from 59 left to 59 right of the tip
// and from 30 below to 162 above. The bob moves vertically whichever way the hand points, so the
// sideways poses also reach 30 further down, to 89 below the tip.
struct Pose {
    Pointing pointing;
    float rotation;        // degrees, counter-clockwise, of the picture pointing down
    eng::Vec3 picture;     // the picture's centre from the tip
    float x0, y0, x1, y1;  // the hand's box from the tip, the bob's reach included
};

constexpr float kHalfW = kHandWidth / 2, kHalfL = kHandLength / 2;
// The order matters: PlaceAt tries the poses from the top when the preferred one does not fit.
constexpr Pose kPoses[] = {
    {Pointing::Down, 0, {0, kHalfL, 0}, -kHalfW, -kBob, kHalfW, kHandLength},
    {Pointing::Up, 180, {0, -kHalfL, 0}, -kHalfW, -kHandLength - kBob, kHalfW, 0},
    {Pointing::Left, -90, {kHalfL, 0, 0}, 0, -kHalfW - kBob, kHandLength, kHalfW},
    {Pointing::Right, 90, {-kHalfL, 0, 0}, -kHandLength, -kHalfW - kBob, 0, kHalfW},
};

bool OnScreen(const Pose& pose, eng::Vec3 tip) {
    return tip.x + pose.x0 >= 0 && tip.x + pose.x1 <= eng::kCanvasWidth && tip.y + pose.y0 >= 0 &&
           tip.y + pose.y1 <= eng::kCanvasHeight;
}

}  // namespace

void PlaceAt(eng::GameObject* finger, eng::Vec3 screenPoint, Pointing preferred) {
    if (!finger) return;
    // The finger object itself sits at the tip; its first child is the picture, which is shifted
    // and turned around that point.
    finger->transform.SetPosition({screenPoint.x, screenPoint.y, 0});
    auto& pictures = finger->transform.children();
    if (pictures.empty()) return;
    // The preferred way if the whole hand fits on the screen, else the first way that fits,
    // so the tip still touches the point and the hand never leaves the screen.
    const Pose* pose = nullptr;
    for (const Pose& p : kPoses)
        if (p.pointing == preferred && OnScreen(p, screenPoint)) pose = &p;
    // Once a pose is found the test on it stops later entries from replacing it.
    for (const Pose& p : kPoses)
        if (!pose && OnScreen(p, screenPoint)) pose = &p;
    // Each pose reaches at least 30 below the tip, or 59 and more, so a tip at height 20 fits none
    // of them and gets the hand pointing down.
    if (!pose) pose = &kPoses[0];
    pictures[0]->transform.SetLocalPosition(pose->picture);
    pictures[0]->transform.rotation = pose->rotation;
}

// The tip lands a tenth of the height inside the edge: for a centre at 500 and a height of 100
// that is 540, or 460 when the hand above would not fit. The lower point is returned without a
// test of its own.
eng::Vec3 TipOn(eng::Vec3 centre, float height) {
    const eng::Vec3 top{centre.x, centre.y + height * 0.4f, 0};
    if (OnScreen(kPoses[0], top)) return top;
    return {centre.x, centre.y - height * 0.4f, 0};
}

namespace {

struct Rect {
    float x0, y0, x1, y1;
    float Overlap(const Rect& o) const {
        const float w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
        // Both sides must be positive before multiplying: boxes apart in both directions have two
        // negative sides, whose product would look like an overlap.
        return w > 0 && h > 0 ? w * h : 0;
    }
};

// An inactive object drops out with everything under it, while an active one without a graphic
// still has its children visited.
void Drawn(const eng::Engine& engine, const eng::GameObject* o, std::vector<Rect>& out) {
    if (!o || !o->activeInHierarchy()) return;
    if (o->GetComponent<eng::Graphic>()) {
        const auto r = engine.ScreenRectOf(o);
        out.push_back({r.cx - r.w / 2, r.cy - r.h / 2, r.cx + r.w / 2, r.cy + r.h / 2});
    }
    for (const eng::GameObject* c : o->transform.children()) Drawn(engine, c, out);
}

}  // namespace

// Adds up the area the panel would cover at each place, counting a spot under two drawn objects
// twice. If it would hide 5000 at the upper place and 2000 at the lower, the lower wins; on a tie,
// or with nothing drawn, the upper one stays.
void KeepClear(const eng::Engine& engine, eng::GameObject* panel,
               std::initializer_list<const eng::GameObject*> subjects) {
    if (!panel) return;
    std::vector<Rect> seen;
    for (const eng::GameObject* s : subjects) Drawn(engine, s, seen);
    const auto size = engine.ScreenRectOf(panel);
    const eng::Vec3 places[] = {{960, 780, 0}, {960, 175, 0}};
    const eng::Vec3* best = nullptr;
    float least = 0;
    for (const eng::Vec3& at : places) {
        const Rect box{at.x - size.w / 2, at.y - size.h / 2, at.x + size.w / 2, at.y + size.h / 2};
        float hidden = 0;
        for (const Rect& r : seen) hidden += box.Overlap(r);
        // The null test takes the first place whatever it hides, so best is set by the time it is
        // used below.
        if (!best || hidden < least) best = &at, least = hidden;
    }
    panel->transform.SetPosition(*best);
}

// Keeps the id AddListener returns, which Remove needs to take the handler off. Adding the same
// name twice makes two entries, and each Remove takes off the earliest one left.
void PressHandlers::Add(eng::Button* button, const std::string& name, std::function<void()> handler) {
    if (!button) return;
    entries_.push_back({button, name, button->AddListener(std::move(handler))});
}

void PressHandlers::Remove(eng::Button* button, const std::string& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->button == button && it->name == name) {
            button->RemoveListener(it->id);
            // Erasing invalidates the iterator, so the loop has to end here.
            entries_.erase(it);
            return;
        }
    }
}

bool PressHandlers::Has(const eng::Button* button, const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.button == button && e.name == name) return true;
    return false;
}

void SetInteractable(eng::Button* button, bool on) {
    if (button) button->interactable = on;
}

void SetText(eng::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace tutorials
