#include "focus.h"

#include <algorithm>
#include <cmath>

#include "../camera.h"
#include "../collider2d.h"
#include "../engine.h"
#include "../graphic.h"
#include "../image.h"
#include "focus_hints.h"
#include "selectable.h"

namespace eng {

namespace {

// Controls whose centres lie this close in height are in one row at least, in reference pixels.
constexpr float kRowHeight = 90;
// A drag by key: frames of the finger's way from the piece to its target, and of its rest there.
constexpr int kDragFrames = 12;
constexpr int kRestFrames = 6;

struct Spot {
    GameObject* object;
    Engine::ScreenRect rect;
};

// Where a control or a piece takes a touch, or nothing when a touch at its centre would
// not reach it (a panel or a veil over it, a hidden or disabled control).
std::optional<Engine::ScreenRect> Reach(const Engine& e, GameObject* o) {
    if (auto* s = o->GetComponent<Selectable>()) {
        if (!s->enabled || !s->interactable) return std::nullopt;
        const Graphic* g = s->targetGraphic;
        if (!g)
            for (auto& c : o->components())
                if ((g = c->AsGraphic())) break;
        if (!g) return std::nullopt;
        const Engine::ScreenRect r = e.TouchRectOf(g);
        if (e.SelectableAt({r.cx, r.cy, 0}) != s) return std::nullopt;
        return r;
    }
    auto* c = o->GetComponent<Collider2D>();
    const Camera* cam = e.mainCamera();
    if (!c || !c->enabled || !cam) return std::nullopt;
    const ColliderArea a = c->TouchArea();
    const Vec3 centre = cam->WorldToScreenPoint(a.center);
    const Vec3 corner = cam->WorldToScreenPoint({a.center.x + a.halfW, a.center.y + a.halfH, a.center.z});
    if (centre.x < 0 || centre.x > kCanvasWidth || centre.y < 0 || centre.y > kCanvasHeight) return std::nullopt;
    if (e.OverlapPoint(cam->ScreenToWorldPoint({centre.x, centre.y, 0})) != c) return std::nullopt;
    if (e.TouchTargetAt(centre)) return std::nullopt;
    return Engine::ScreenRect{centre.x, centre.y, 2 * std::abs(corner.x - centre.x), 2 * std::abs(corner.y - centre.y)};
}

std::vector<Spot> Spots(const Engine& e) {
    std::vector<Spot> out;
    for (GameObject* o : e.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (auto r = Reach(e, o)) out.push_back({o, *r});
    }
    // Rows from the top: a piece joins the row whose first piece's height its centre lies in
    // (a tall blender and a short cup on one counter are one row), left to right in each.
    std::stable_sort(out.begin(), out.end(), [](const Spot& a, const Spot& b) { return a.rect.cy > b.rect.cy; });
    std::vector<std::vector<Spot>> rows;
    for (const Spot& s : out) {
        bool placed = false;
        for (auto& row : rows) {
            const Engine::ScreenRect& first = row.front().rect;
            if (std::abs(s.rect.cy - first.cy) <= std::max({first.h, s.rect.h, kRowHeight}) / 2) {
                row.push_back(s);
                placed = true;
                break;
            }
        }
        if (!placed) rows.push_back({s});
    }
    out.clear();
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const Spot& a, const Spot& b) { return a.rect.cx < b.rect.cx; });
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::optional<Engine::ScreenRect> RectOf(const Engine& e, GameObject* o) { return o ? Reach(e, o) : std::nullopt; }

void Frame(DrawList& out, const Engine::ScreenRect& r, float pad, float thick, Color c) {
    const float w = r.w + 2 * pad, h = r.h + 2 * pad;
    auto bar = [&](float cx, float cy, float bw, float bh) {
        DrawCommand d;
        d.kind = DrawCommand::Kind::Rect;
        d.cx = cx;
        d.cy = cy;
        d.w = bw;
        d.h = bh;
        d.color = c;
        out.commands.push_back(d);
    };
    bar(r.cx, r.cy + h / 2, w + thick, thick);
    bar(r.cx, r.cy - h / 2, w + thick, thick);
    bar(r.cx - w / 2, r.cy, thick, h + thick);
    bar(r.cx + w / 2, r.cy, thick, h + thick);
}

}  // namespace

void FocusRing::KeyDown(KeyStroke key) { keys_.push_back(key); }

GameObject* FocusRing::Live(const Engine& e, long serial) {
    if (serial == 0) return nullptr;
    for (GameObject* o : e.objects())
        if (o->serial == serial) return o->destroyed() ? nullptr : o;
    return nullptr;
}

std::vector<GameObject*> FocusRing::Targets(const Engine& e) const {
    std::vector<GameObject*> out;
    for (const Spot& s : Spots(e)) out.push_back(s.object);
    return out;
}

void FocusRing::Focus(const GameObject* o) { focused_ = o ? o->serial : 0; }

void FocusRing::BeforeFrame(Engine& e) {
    if (e.activeSceneIndex() != scene_) {
        scene_ = e.activeSceneIndex();
        focused_ = held_ = 0;
    }
    // A finger or the mouse took over: the ring steps aside until the next key.
    if (!ours_ && e.input.touchCount() > 0 && e.input.GetTouch(0).phase == TouchPhase::Began) {
        shown_ = false;
        held_ = 0;
    }
    while (touches_.empty() && !keys_.empty()) {
        const KeyStroke k = keys_.front();
        keys_.pop_front();
        shown_ = true;
        Handle(e, k);
    }
    if (touches_.empty()) return;
    const TouchStep step = touches_.front();
    touches_.pop_front();
    switch (step.kind) {
        case TouchStep::Kind::Down:
            ours_ = true;
            e.input.PointerDown(step.at.x, step.at.y);
            break;
        case TouchStep::Kind::Move:
            e.input.PointerMove(step.at.x, step.at.y);
            break;
        case TouchStep::Kind::Up:
            e.input.PointerUp(step.at.x, step.at.y);
            break;
        case TouchStep::Kind::Rest:
            break;
    }
    if (touches_.empty()) ours_ = false;
}

void FocusRing::Handle(Engine& e, const KeyStroke& key) {
    FocusHints* hints = e.FindObjectOfType<FocusHints>();
    GameObject* now = focused(e);
    if (now && !RectOf(e, now)) now = nullptr;  // it went out of reach
    switch (key.key) {
        case Key::Next:
            return Move(e, 1);
        case Key::Previous:
            return Move(e, -1);
        case Key::Up:
            return MoveTowards(e, 0, 1);
        case Key::Down:
            return MoveTowards(e, 0, -1);
        case Key::Left:
            return MoveTowards(e, -1, 0);
        case Key::Right:
            return MoveTowards(e, 1, 0);
        case Key::Press:
            if (!now) return Move(e, 1);
            return Press(e, now);
        case Key::Escape:
            if (held_) {
                held_ = 0;
                return;
            }
            if (GameObject* back = hints ? hints->BackControl() : nullptr) Tap(e, back);
            return;
        case Key::Character: {
            if (!hints) return;
            GameObject* from = held(e);
            if (GameObject* to = from ? hints->TargetForKey(key.character) : nullptr) {
                held_ = 0;
                return DragTo(e, from, to);
            }
            if (GameObject* source = hints->SourceForKey(key.character, from)) {
                held_ = source->serial;
                Focus(source);
            } else if (GameObject* control = hints->PressForKey(key.character)) {
                Focus(control);
                Tap(e, control);
            }
            return;
        }
    }
}

// The first key of a scene starts on its largest control (the menu's play button, not the
// quit button in the corner that comes first in reading order); then on in reading order.
void FocusRing::Move(Engine& e, int step) {
    const std::vector<Spot> all = Spots(e);
    if (all.empty()) return Focus(nullptr);
    GameObject* now = focused(e);
    const auto at = std::find_if(all.begin(), all.end(), [now](const Spot& s) { return s.object == now; });
    if (at == all.end()) {
        const auto largest = std::max_element(all.begin(), all.end(), [](const Spot& a, const Spot& b) {
            return a.rect.w * a.rect.h < b.rect.w * b.rect.h;
        });
        return Focus(largest->object);
    }
    const int n = static_cast<int>(all.size());
    Focus(all[static_cast<size_t>((static_cast<int>(at - all.begin()) + step + n) % n)].object);
}

// The nearest target that lies that way, straying from the line counting double.
void FocusRing::MoveTowards(Engine& e, float dx, float dy) {
    GameObject* now = focused(e);
    const auto from = RectOf(e, now);
    if (!from) return Move(e, 1);
    GameObject* best = nullptr;
    float bestCost = 0;
    for (const Spot& s : Spots(e)) {
        if (s.object == now) continue;
        const float ax = s.rect.cx - from->cx, ay = s.rect.cy - from->cy;
        const float along = ax * dx + ay * dy;
        if (along <= 1) continue;
        const float cost = along + 2 * std::abs(ax * dy - ay * dx);
        if (!best || cost < bestCost) {
            best = s.object;
            bestCost = cost;
        }
    }
    if (best) Focus(best);
}

void FocusRing::Press(Engine& e, GameObject* target) {
    const FocusHints* hints = e.FindObjectOfType<FocusHints>();
    if (GameObject* from = held(e)) {
        held_ = 0;
        if (from == target) return Tap(e, target);
        return DragTo(e, from, target);
    }
    if (hints && hints->IsSource(target)) {
        held_ = target->serial;
        return;
    }
    Tap(e, target);
}

void FocusRing::Tap(const Engine& e, const GameObject* target) {
    const auto r = RectOf(e, const_cast<GameObject*>(target));
    if (!r) return;
    touches_.push_back({TouchStep::Kind::Down, {r->cx, r->cy, 0}});
    touches_.push_back({TouchStep::Kind::Up, {r->cx, r->cy, 0}});
}

void FocusRing::DragTo(const Engine& e, const GameObject* from, const GameObject* to) {
    const auto a = RectOf(e, const_cast<GameObject*>(from));
    if (!a) return;
    // The target need not take touches itself (a customer), only be on the screen.
    const Engine::ScreenRect b = e.ScreenRectOf(to);
    const Vec3 pa{a->cx, a->cy, 0}, pb{b.cx, b.cy, 0};
    touches_.push_back({TouchStep::Kind::Down, pa});
    for (int i = 1; i <= kDragFrames; ++i)
        touches_.push_back({TouchStep::Kind::Move, Lerp(pa, pb, static_cast<float>(i) / kDragFrames)});
    for (int i = 0; i < kRestFrames; ++i) touches_.push_back({TouchStep::Kind::Rest, pb});
    touches_.push_back({TouchStep::Kind::Up, pb});
}

void FocusRing::Draw(const Engine& e, DrawList& out) const {
    if (!shown_) return;
    if (const auto r = RectOf(e, held(e))) Frame(out, *r, 14, 10, Color::Rgb(40, 200, 255));
    if (const auto r = RectOf(e, focused(e))) {
        Frame(out, *r, 6, 12, Color::Rgb(20, 20, 20));
        Frame(out, *r, 6, 6, Color::Rgb(255, 214, 0));
    }
}

}  // namespace eng
