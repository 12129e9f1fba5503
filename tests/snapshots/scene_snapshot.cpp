/*
 * Writes the scene a session has open as plain text: a header, a block of lines per object, two
 * grids of what a touch reaches on the screen and in the world, and what a tap on each shown
 * control presses. Describe first builds one View, which fixes the object order, the roots and the
 * address table, and the other steps name objects through it. Numbers are rounded and names sorted
 * or numbered so that equal scenes read equally. The View keeps references and pointers into the
 * session, so the scene must not change while it is in use.
 */
#include "snapshots/scene_snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace snapshot {

namespace {

// A rounded number with no "-0": whole units, or hundredths when `hundredths` is set.
std::string Num(float v, bool hundredths = false) {
    // The sign is taken after rounding, so -0.4 becomes 0 and prints "0". It is printed apart from
    // the digits because -0.05 gives n / 100 = 0, which would lose the minus.
    long n = std::lround(hundredths ? v * 100.0 : v);
    const bool negative = n < 0;
    n = std::labs(n);
    char buf[32];
    if (hundredths)
        std::snprintf(buf, sizeof buf, "%s%ld.%02ld", negative ? "-" : "", n / 100, n % 100);
    else
        std::snprintf(buf, sizeof buf, "%s%ld", negative ? "-" : "", n);
    return buf;
}

std::string Colour(const eng::Color& c) {
    // Clamping first keeps each channel to two hex digits: 0.5 gives 127.5, rounded to 128 and
    // written 80, and 1.2 gives FF.
    const auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    std::string out = buf;
    // Alpha is added only when it is not full, so opaque white is #FFFFFF and half-clear white
    // #FFFFFF80.
    if (byte(c.a) != 255) {
        std::snprintf(buf, sizeof buf, "%02X", byte(c.a));
        out += buf;
    }
    return out;
}

// Quoted, one line: CR, LF, quote and backslash escaped, other control bytes as \xHH.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    // As unsigned char, bytes of UTF-8 text above 0x7F pass through unchanged. As a signed char
    // they would be negative and fall under the control-byte test.
    for (unsigned char ch : s) {
        if (ch == '\r')
            out += "\\r";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '"' || ch == '\\')
            out += std::string("\\") + static_cast<char>(ch);
        else if (ch < 0x20 || ch == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", ch);
            out += buf;
        } else
            out += static_cast<char>(ch);
    }
    return out + "\"";
}

std::string ScreenBox(const eng::Engine::ScreenRect& r) {
    // Left, lower, right and upper edge, as y grows upwards. The rectangle holds a centre and full
    // sizes, hence the halves.
    return Num(r.cx - r.w / 2) + " " + Num(r.cy - r.h / 2) + " " + Num(r.cx + r.w / 2) + " " + Num(r.cy + r.h / 2);
}

std::string WorldBox(const eng::GameObject* o) {
    const eng::Vec3 p = o->transform.position(), s = o->transform.lossyScale();
    // A mirrored object has a negative scale; without abs its left and right edges would change
    // places. Rotation is not applied to this box.
    const float hw = o->width * std::abs(s.x) / 2, hh = o->height * std::abs(s.y) / 2;
    return Num(p.x - hw, true) + " " + Num(p.y - hh, true) + " " + Num(p.x + hw, true) + " " + Num(p.y + hh, true);
}

// Objects in the order the engine walks them to draw: roots in creation order, each
// followed by its children.
void Walk(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
    out.push_back(o);
    for (eng::GameObject* c : o->transform.children()) Walk(c, out);
}
std::vector<eng::GameObject*> TreeOrder(const eng::Engine& e) {
    std::vector<eng::GameObject*> out;
    // Starting from the roots alone brings in each child once, through its parent, whatever its
    // place in the engine's list.
    for (eng::GameObject* o : e.objects())
        if (!o->transform.parent()) Walk(o, out);
    return out;
}

std::vector<std::string> NamesOf(const eng::GameObject* o) {
    // The object's own name stands first, so it is preferred to an alias when both would serve as
    // an address.
    std::vector<std::string> names{o->name};
    names.insert(names.end(), o->aliases.begin(), o->aliases.end());
    return names;
}

// What the control protocol calls each object: a unique bare name, else a unique name under
// a uniquely named ancestor; empty when neither exists. Every address is checked against
// the protocol's own lookup.
class Addresses {
public:
    Addresses(const pulpora::Session& s, const std::vector<eng::GameObject*>& tree) : s_(s) {
        // The counts cover names and aliases of hidden objects too. The tree must be the whole
        // scene, or a name could look unique here and still find something else.
        for (const eng::GameObject* o : tree)
            for (const std::string& n : NamesOf(o)) ++count_[n];
    }
    std::string Of(const eng::GameObject* o) const {
        std::string address = Find(o);
        // The "?" keeps such a disagreement visible in the snapshot text instead of passing on a
        // wrong address.
        if (!address.empty() && s_.Find(address) != o) return "?" + address;  // the protocol disagrees
        return address;
    }

private:
    std::string Find(const eng::GameObject* o) const {
        // A bare name wins over a path. If "icon" occurs twice, once under a unique "shop" and
        // once under a unique "farm", the first one becomes "shop/icon".
        const std::vector<std::string> names = NamesOf(o);
        for (const std::string& n : names)
            if (Unique(n)) return n;
        // Climbs from the nearest ancestor outwards. One without a unique name of its own is
        // passed over, and so is one that holds the wanted name more than once below it.
        for (const eng::GameObject* a = o->transform.parent(); a; a = a->transform.parent()) {
            std::string anchor;
            for (const std::string& n : NamesOf(a))
                if (Unique(n)) {
                    anchor = n;
                    break;
                }
            if (anchor.empty()) continue;
            for (const std::string& n : names)
                if (CountUnder(a, n) == 1) return anchor + "/" + n;
        }
        return "";
    }
    bool Unique(const std::string& n) const {
        auto it = count_.find(n);
        return it != count_.end() && it->second == 1;
    }
    static int CountUnder(const eng::GameObject* a, const std::string& n) {
        int c = 0;
        // Counts at every depth below the ancestor but not the ancestor itself. HasName adds 1 or
        // 0.
        for (const eng::GameObject* child : a->transform.children()) c += child->HasName(n) + CountUnder(child, n);
        return c;
    }
    const pulpora::Session& s_;
    std::map<std::string, int> count_;
};

// Names from the root, each made unique among its siblings with #k where names repeat.
std::string TreePath(const eng::GameObject* o, const std::vector<eng::GameObject*>& roots) {
    std::vector<std::string> parts;
    for (const eng::GameObject* p = o; p; p = p->transform.parent()) {
        // A root has no parent to list its siblings, so the list of roots takes that place.
        const std::vector<eng::GameObject*>& siblings =
            p->transform.parent() ? p->transform.parent()->transform.children() : roots;
        int same = 0, index = 0;
        for (const eng::GameObject* sib : siblings)
            if (sib->name == p->name) {
                ++same;
                // The number is the object's place among siblings of the same name, from 1: the
                // second of three "seat" under "table" is "table/seat#2". An unrepeated name stays
                // bare.
                if (sib == p) index = same;
            }
        parts.push_back(same > 1 ? p->name + "#" + std::to_string(index) : p->name);
    }
    std::string out;
    // The parts were gathered from the object up, so they are joined in reverse.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out;
}

const char* LayerName(const eng::Graphic& g) {
    // The overlay flag is tested first and hides which space the object is in.
    return g.overlay ? "overlay" : g.gameObject->space == eng::Space::Screen ? "screen" : "world";
}

std::string GraphicLine(const eng::Graphic& g) {
    // The layer, order and flags are built first and then put behind the kind's own part, so the
    // three kinds of graphic end alike.
    std::string line = std::string(LayerName(g)) + ":" + std::to_string(g.sortingOrder);
    if (!g.enabled) line += " disabled";
    if (g.raycastTarget) line += " catches-touch";
    if (auto* t = dynamic_cast<const eng::Text*>(&g)) {
        static const char* kAlign[] = {"left", "center", "right"};
        // The alignment's number picks the word, so the order of kAlign has to follow that of the
        // enum.
        line = "  text " + Quoted(t->text) + " " + Colour(t->color) + " size " + Num(t->fontSize, true) +
               (t->bold ? " bold " : " ") + kAlign[static_cast<int>(t->align)] +
               (t->outline.a > 0 ? " outline " + Colour(t->outline) : "") + " " + line;
    } else if (auto* i = dynamic_cast<const eng::Image*>(&g)) {
        // Fill and flip appear only when they differ from a whole, unflipped picture, which keeps
        // the plain line short.
        line = "  image " + (i->sprite.empty() ? std::string("rect") : i->sprite) + " " + Colour(i->color) +
               (i->fillAmount != 1 ? " fill " + Num(i->fillAmount, true) : "") + (i->flipX ? " flipped" : "") + " " +
               line;
    } else {
        line = "  graphic " + Colour(g.color) + " " + line;
    }
    return line;
}

// One scene as the snapshot reads it.
struct View {
    // Members are set up in the order they are declared, not in the order of this list. The tree
    // must therefore stay declared after the engine and before the addresses, which are counted
    // from it.
    explicit View(const pulpora::Session& s) : e(s.engine()), tree(TreeOrder(e)), addresses(s, tree) {
        for (eng::GameObject* o : tree)
            if (!o->transform.parent()) roots.push_back(o);
    }
    // Its address, or its path of names when the protocol has none.
    std::string Name(const eng::GameObject* o) const {
        std::string name = addresses.Of(o);
        return name.empty() ? TreePath(o, roots) : name;
    }
    const eng::Engine& e;
    const std::vector<eng::GameObject*> tree;
    std::vector<eng::GameObject*> roots;
    const Addresses addresses;
};

std::string ObjectLines(const View& v, const eng::GameObject* o) {
    std::string out = TreePath(o, v.roots);
    const std::string address = v.addresses.Of(o);
    if (!address.empty()) out += " @" + address;
    std::vector<std::string> other;
    // Lists the names not yet on the line, without repeats. They are sorted so that a change in
    // alias order alone does not change the text.
    for (const std::string& n : NamesOf(o))
        if (n != o->name && n != address && std::find(other.begin(), other.end(), n) == other.end()) other.push_back(n);
    std::sort(other.begin(), other.end());
    for (const std::string& n : other) out += " =" + n;
    // Tells an object switched off itself from one that is on but has a hidden ancestor.
    out += o->activeInHierarchy() ? " shown" : o->activeSelf() ? " hidden-by-parent" : " hidden";
    if (!o->tag.empty()) out += " tag " + o->tag;
    out += " screen " + ScreenBox(v.e.ScreenRectOf(o));
    if (o->space == eng::Space::World) out += " world " + WorldBox(o);
    if (std::lround(o->transform.rotation) != 0) out += " rot " + Num(o->transform.rotation);
    out += "\n";
    for (const auto& c : o->components()) {
        // Each component gets the line of the first kind that matches; one of no listed kind
        // writes nothing.
        if (auto* g = dynamic_cast<const eng::Graphic*>(c.get())) {
            out += GraphicLine(*g);
            // A control's touch area where it is wider than its picture.
            if (g->raycastTarget) {
                const auto box = v.e.ScreenRectOf(o), touch = v.e.TouchRectOf(g);
                // Sizes are compared after rounding to whole units, so a difference below what the
                // box would print adds no touch area.
                if (std::lround(touch.w) != std::lround(box.w) || std::lround(touch.h) != std::lround(box.h))
                    out += " touch " + ScreenBox(touch);
            }
            out += "\n";
        } else if (auto* b = dynamic_cast<const eng::Button*>(c.get())) {
            out += "  button " + (b->actionName().empty() ? std::string("-") : b->actionName()) +
                   (b->interactable ? "" : " not-interactable") + (b->enabled ? "" : " disabled") + "\n";
        } else if (auto* t = dynamic_cast<const eng::Toggle*>(c.get())) {
            out += std::string("  toggle ") + (t->isOn() ? "on" : "off") +
                   (t->interactable ? "" : " not-interactable") + "\n";
        } else if (auto* sl = dynamic_cast<const eng::Slider*>(c.get())) {
            out += "  slider " + Num(sl->value(), true) + " in " + Num(sl->minValue, true) + ".." +
                   Num(sl->maxValue, true) + "\n";
        } else if (auto* col = dynamic_cast<const eng::Collider2D*>(c.get())) {
            // A circle prints its radius, a box its full width and height, doubled from the
            // halves: halves of 0.5 and 0.25 give 1.00x0.50.
            const eng::ColliderArea a = col->AreaNow();
            out += "  collider " + std::string(a.circle ? "circle " : "box ") + Num(a.center.x, true) + " " +
                   Num(a.center.y, true) + " " +
                   (a.circle ? "r " + Num(a.radius, true) : Num(2 * a.halfW, true) + "x" + Num(2 * a.halfH, true)) +
                   (col->enabled ? "" : " disabled") + (col->rigidbody ? " moving" : "") + "\n";
        }
    }
    return out;
}

// What a screen touch at `p` presses, by the engine's own hit rule: the control under the
// topmost graphic that catches touches ("name", "name(off)" when it does not answer), "#" for
// a graphic that only keeps the touch off what lies below, "." for nothing.
std::string ScreenTouch(const View& v, eng::Vec3 p) {
    // The order of the two questions matters: with nothing under the point the answer is ".", and
    // only once something catches the touch does the lack of a control mean "#".
    if (!v.e.TouchTargetAt(p)) return ".";
    const eng::Selectable* sel = v.e.SelectableAt(p);
    if (!sel) return "#";
    return sel->interactable && sel->enabled ? v.Name(sel->gameObject) : v.Name(sel->gameObject) + "(off)";
}

// What a world touch at `p` reaches: the topmost collider's object, or ".".
std::string WorldTouch(const View& v, eng::Vec3 p) {
    const eng::Camera* cam = v.e.mainCamera();
    if (!cam) return ".";
    const eng::Vec3 w = cam->ScreenToWorldPoint(p);
    // The point's depth is set to 0, and the x and y from the camera alone decide the hit.
    const eng::Collider2D* hit = v.e.OverlapPoint({w.x, w.y, 0});
    return hit ? v.Name(hit->gameObject) : ".";
}

// One row of the grid as runs: "name*3" for three cells in a row.
std::string Runs(const std::vector<std::string>& cells) {
    std::string out;
    // j ends one past the run that starts at i, so cells a, a, b give " a*2 b". It moves on by at
    // least one cell, as a cell equals itself, so the loop ends.
    for (size_t i = 0; i < cells.size();) {
        size_t j = i;
        while (j < cells.size() && cells[j] == cells[i]) ++j;
        out += " " + cells[i] + (j - i > 1 ? "*" + std::to_string(j - i) : "");
        i = j;
    }
    return out;
}

}  // namespace

std::string Describe(const pulpora::Session& s) {
    const View v(s);
    const eng::Engine& e = v.e;

    std::string out = "scene " + std::to_string(e.activeSceneIndex()) + " timescale " + Num(e.time.timeScale, true) +
                      " objects " + std::to_string(v.tree.size()) + "\n";
    if (const eng::Camera* cam = e.mainCamera()) out += "background " + Colour(cam->backgroundColor) + "\n";
    out += "\n";
    for (const eng::GameObject* o : v.tree) out += ObjectLines(v, o);

    const float cellW = eng::kCanvasWidth / kGridColumns, cellH = eng::kCanvasHeight / kGridRows;
    // Both passes probe the same points, so a cell in one grid can be set against the same cell in
    // the other.
    for (const bool screen : {true, false}) {
        out += screen ? "\ntouch screen: the control pressed (# a panel keeps the touch, (off) not interactable)"
                      : "\ntouch world: the topmost collider";
        out += ", . nothing; " + std::to_string(kGridColumns) + " cells from the left, rows from the top\n";
        // Rows count upwards from the bottom, so the loop runs backwards to write the top row
        // first.
        for (int row = kGridRows - 1; row >= 0; --row) {
            const float y = (row + 0.5f) * cellH;
            std::vector<std::string> cells;
            for (int col = 0; col < kGridColumns; ++col) {
                // The middle of the cell is probed, not its corner, which keeps the points off the
                // canvas edges.
                const eng::Vec3 p{(col + 0.5f) * cellW, y, 0};
                cells.push_back(screen ? ScreenTouch(v, p) : WorldTouch(v, p));
            }
            out += "y " + Num(y) + ":" + Runs(cells) + "\n";
        }
    }

    // A tap on each shown control, as the protocol's `tap` makes it: at the centre of its box.
    out += "\ntouch at each shown control's centre: what it presses\n";
    for (const eng::GameObject* o : v.tree) {
        if (!o->activeInHierarchy() || !o->GetComponent<eng::Selectable>()) continue;
        const auto r = e.ScreenRectOf(o);
        // The control named before the colon may differ from the one after it: a panel lying over
        // it gives "#", and another control on top gives that one's name.
        out += v.Name(o) + ": " + ScreenTouch(v, {r.cx, r.cy, 0}) + "\n";
    }
    return out;
}

// Takes canvas units, like the grid. A whole View is built for each call because naming the
// control needs the name counts of the full scene.
std::string ScreenTouchAt(const pulpora::Session& s, float x, float y) { return ScreenTouch(View(s), {x, y, 0}); }

}  // namespace snapshot
