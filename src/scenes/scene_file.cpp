#include "scenes/scene_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/animator.h"
#include "scenes/component_types.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_tables.h"

namespace scenes {

using nlohmann::json;

namespace {

// Every object of the document carries the line it starts on under this key.
constexpr const char* kLine = "@line";

// Builds the document as nlohmann's own parser does, and adds the line of each object.
// The method names are the ones nlohmann's SAX interface calls.
// NOLINTBEGIN(readability-identifier-naming)
class LineSax {
public:
    LineSax(json& root, const char* const* cursor, const char* begin)
        : dom_(root, true), cursor_(cursor), begin_(begin) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        const auto line = static_cast<json::number_integer_t>(LineNow());
        if (!dom_.start_object(n)) return false;
        json::string_t key = kLine;
        return dom_.key(key) && dom_.number_integer(line);
    }
    bool key(json::string_t& k) { return dom_.key(k); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        errorByte = position;
        error = e.what();
        return false;
    }
    std::size_t errorByte = 0;
    std::string error;  // empty while the text parses

private:
    // The line of the character the parser has read up to (it reads one token ahead at most,
    // and an object's brace is that token).
    int LineNow() {
        for (; counted_ < *cursor_; ++counted_)
            if (*counted_ == '\n') ++line_;
        return line_;
    }
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const char* const* cursor_;
    const char* begin_;
    const char* counted_ = begin_;
    int line_ = 1;
};
// NOLINTEND(readability-identifier-naming)

// A character iterator that tells the parser's reader position to the line counter.
class TrackedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;
    TrackedIterator(const char* p, const char** cursor) : p_(p), cursor_(cursor) {}
    reference operator*() const { return *p_; }
    TrackedIterator& operator++() {
        *cursor_ = ++p_;
        return *this;
    }
    bool operator==(const TrackedIterator& o) const { return p_ == o.p_; }
    bool operator!=(const TrackedIterator& o) const { return p_ != o.p_; }

private:
    const char* p_;
    const char** cursor_;
};

int LineAt(std::string_view text, std::size_t byte) {
    int line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

}  // namespace

// --- Reading: each object of the file checked once and kept as a plan --------------------

namespace {

// "#RRGGBB", "#RRGGBBAA" or a colour of the palette.
std::optional<eng::Color> ParseColour(const std::string& s) {
    static const std::map<std::string, eng::Color, std::less<>> named = {
        {"red", kit::palette::red},         {"yellow", kit::palette::yellow}, {"green", kit::palette::green},
        {"orange", kit::palette::orange},   {"white", kit::palette::white},   {"black", kit::palette::black},
        {"brown", kit::palette::brown},     {"cream", kit::palette::cream},   {"shadow", kit::palette::shadow},
        {"outline", kit::palette::outline}, {"xpBlue", kit::palette::xpBlue}};
    if (auto it = named.find(s); it != named.end()) return it->second;
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) return std::nullopt;
        int& channel = channels[(i - 1) / 2];
        channel = (i % 2 ? 0 : channel * 16) + d;
    }
    return eng::Color::Rgb(channels[0], channels[1], channels[2], channels[3]);
}

enum class Kind {
    Node,
    Camera,
    Source,
    Screen,
    Panel,
    Button,
    Toggle,
    Label,
    Sprite,
    Slider,
    MoneyDisplay,
    CornerButton,
    CloseButton,
    WorldButton,
    WorldLabel,
    WorldSlider,
    Piece,
    Repeat,
    Include
};

// {"on": object, "operation": name, "first": name, "then": name}: the operation names the
// control; "first" and "then" run around it (a click, say), on the same object or on
// "object.Operation".
struct ActionPlan {
    int line = 0;
    std::string on, operation, first, then;
};

struct ComponentPlan {
    int line = 0;
    std::string type;
    std::vector<std::pair<std::string, std::string>> wires;  // field -> object name or path
    std::vector<std::pair<std::string, std::string>> links;  // the same, not naming the object
    struct Value {
        std::string field;
        enum class Type { Text, List, Number, Flag } type = Type::Text;
        std::string text;
        std::vector<std::string> list;
        double number = 0;
        bool flag = false;
    };
    std::vector<Value> values;
};

struct RepeatPlan;

struct ObjectPlan {
    int line = 0;
    Kind kind = Kind::Node;
    std::string name, sprite, text, tag, clip, icon, iconName, backSprite, fillSprite, click, from;
    std::string parent;  // an object made before, which this one joins as its last child
    eng::Vec3 at, range, scale{1, 1, 1};
    bool hasAt = false, hasScale = false;
    float w = 0, h = 0, fontSize = 40, volume = 1, pop = 0;
    int order = 0;
    eng::Color color = eng::colors::white, outline = eng::colors::clear, background, fill;
    bool hasColor = false, hasOutline = false, shown = true, catches = false, interactable = true, tints = true,
         loop = false;
    bool overlay = false;  // a sprite drawn over every screen object too
    eng::Vec3 room;        // a label's free space around its box
    eng::TextAlign align = eng::TextAlign::Center;
    std::vector<std::string> aliases;
    std::optional<ActionPlan> press, change;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
    std::map<std::string, std::string, std::less<>> pieceTexts;
    // "Object.field"s this object is wired into, and "Object.field"s set to a text.
    std::vector<std::string> wireInto, linkInto;
    std::vector<std::pair<std::string, std::string>> setInto;
    std::shared_ptr<const RepeatPlan> repeat;
    // A sprite's touch area, and the pictures it steps through in a loop.
    float tapW = 0, tapH = 0;
    std::vector<std::string> frames;
    float frameSeconds = 0;
    std::string animation;
    // A looping pulse of the scale: from, to and the seconds of one beat; none at 0 seconds.
    eng::Vec3 pulse;
    std::string file;  // an included file's path; its objects are the children
};

// The objects of the file at `path`; `reading` holds the files that include it, outermost first.
std::vector<ObjectPlan> ReadPlans(const std::string& path, std::vector<std::string>& reading);
std::vector<ObjectPlan> ParsePlans(std::string_view text, const std::string& file, std::vector<std::string>& reading);

std::string NumberText(double n) {
    if (n == std::floor(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return std::string(buffer, end);
}

// A field's name without the index of a list ("tasks[3]" is "tasks").
std::string_view FieldName(std::string_view field) { return field.substr(0, field.find('[')); }

// Every object of the document carries the line it starts on under kLine.
class Reader {
public:
    Reader(const std::string& file, std::vector<std::string>& reading) : file_(file), reading_(reading) {}

    [[noreturn]] void Fail(const json& at, const std::string& reason) const {
        int line = 0;
        if (at.is_object())
            if (auto it = at.find(kLine); it != at.end()) line = it->get<int>();
        throw SceneFileError(file_ + ":" + std::to_string(line) + ": " + reason);
    }
    static const json* Get(const json& o, std::string_view key) {
        // A view compares with each key without measuring the text again.
        auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }
    std::string Text(const json& o, const char* key, const std::string& fallback = {}) const {
        const json* v = Get(o, key);
        if (!v) return fallback;
        // A number a repeat worked out ("{number}") is written as a text.
        if (v->is_number()) return NumberText(v->get<double>());
        if (!v->is_string()) Fail(o, std::string("\"") + key + "\" must be a text");
        return v->get_ref<const std::string&>();
    }
    std::string Required(const json& o, const char* key) const {
        if (!Get(o, key)) Fail(o, std::string("\"") + key + "\" is missing");
        return Text(o, key);
    }
    float Number(const json& o, const char* key, float fallback) const {
        const json* v = Get(o, key);
        if (!v) return fallback;
        if (!v->is_number()) Fail(o, std::string("\"") + key + "\" must be a number");
        return v->get<float>();
    }
    bool Flag(const json& o, const char* key, bool fallback) const {
        const json* v = Get(o, key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(o, std::string("\"") + key + "\" must be true or false");
        return v->get<bool>();
    }
    // [x, y] or [x, y, z].
    eng::Vec3 Place(const json& o, const char* key) const {
        const json* found = Get(o, key);
        if (!found) return {};
        const json& v = *found;
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            Fail(o, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
        for (const json& n : v)
            if (!n.is_number()) Fail(o, std::string("\"") + key + "\" must hold numbers");
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.f};
    }
    void Size(const json& o, ObjectPlan& p) const {
        const json* v = Get(o, "size");
        if (!v) Fail(o, "\"size\" is missing");
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            Fail(o, "\"size\" must be [width, height]");
        p.w = (*v)[0].get<float>();
        p.h = (*v)[1].get<float>();
    }
    eng::Color Colour(const json& o, const char* key, eng::Color fallback, bool* given = nullptr) const {
        if (!Get(o, key)) return fallback;
        const std::string s = Text(o, key);
        if (auto c = ParseColour(s)) {
            if (given) *given = true;
            return *c;
        }
        Fail(o, "\"" + s + "\" is not a colour (#RRGGBB, #RRGGBBAA or a name)");
    }
    eng::TextAlign Align(const json& o) const {
        const std::string a = Text(o, "align", "center");
        if (a == "center") return eng::TextAlign::Center;
        if (a == "left") return eng::TextAlign::Left;
        if (a == "right") return eng::TextAlign::Right;
        Fail(o, "\"align\" is left, center or right, not \"" + a + "\"");
    }
    // Keys each kind accepts besides the common ones.
    void CheckKeys(const json& o, std::initializer_list<std::string_view> allowed) const {
        // The last ones are what few objects have, looked for only when one is there.
        static constexpr std::string_view kCommon[] = {kLine,        "kind",    "name",   "at",      "children",
                                                       "components", "shown",   "tag",    "aliases", "wireInto",
                                                       "linkInto",   "setInto", "parent", "scale",   "from"};
        constexpr std::size_t kFirstRare = 9;
        rare_ = false;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string_view key = it.key();
            bool known = false;
            for (std::size_t c = 0; c < std::size(kCommon) && !known; ++c)
                if (key == kCommon[c]) {
                    known = true;
                    rare_ = rare_ || c >= kFirstRare;
                }
            for (std::string_view a : allowed)
                if (!known && key == a) known = true;
            if (known) continue;
            if (key == "when") Fail(o, "\"when\" stands on an object inside a repeat");
            Fail(o, "\"" + it.key() + "\" is not a property of a " + o.value("kind", std::string("?")));
        }
    }

    std::vector<ObjectPlan> Objects(const json& list) const {
        if (!list.is_array()) Fail(list, "a list of objects is expected");
        std::vector<ObjectPlan> plans;
        plans.reserve(list.size());
        for (const json& o : list) {
            if (!o.is_object()) Fail(list, "each object is a {...}");
            plans.push_back(o.value("kind", std::string()) == "repeat" ? Repeat(o) : Object(o));
        }
        return plans;
    }
    ObjectPlan Repeat(const json& o) const;

    // The controls that stand in the world, scrolling with the camera and hit where they are
    // drawn: a button, a label and a growth bar, in world units and drawn in their "order".
    bool WorldControl(const json& o, const std::string& kind, ObjectPlan& p) const {
        if (kind == "worldButton") {
            p.kind = Kind::WorldButton;
            CheckKeys(o, {"size", "sprite", "order", "press", "interactable"});
            if (!Get(o, "press")) Fail(o, "a button says what a press does (\"press\")");
            p.sprite = Required(o, "sprite");
            p.interactable = Flag(o, "interactable", true);
        } else if (kind == "worldLabel") {
            p.kind = Kind::WorldLabel;
            CheckKeys(o, {"size", "text", "fontSize", "color", "outline", "order"});
            p.text = Text(o, "text");
            p.fontSize = Number(o, "fontSize", 40);
            p.color = Colour(o, "color", eng::colors::white);
            p.outline = Colour(o, "outline", eng::colors::clear, &p.hasOutline);
        } else if (kind == "worldSlider") {
            // The fill is the bar's child "<name>Fill", drawn one order above it.
            p.kind = Kind::WorldSlider;
            CheckKeys(o, {"size", "range", "order", "fill", "backSprite", "fillSprite"});
            p.range = Place(o, "range");
            p.fill = Colour(o, "fill", kit::palette::green);
            p.backSprite = Text(o, "backSprite", "ui_bar_bg");
            p.fillSprite = Text(o, "fillSprite", "ui_bar_fill");
        } else {
            return false;
        }
        Size(o, p);
        p.order = static_cast<int>(Number(o, "order", 0));
        return true;
    }

    ObjectPlan Object(const json& o) const {
        ObjectPlan p;
        p.line = o[kLine].get<int>();
        const std::string kind = Required(o, "kind");
        if (kind == "include") return Include(o);
        p.name = Required(o, "name");
        if (kind == "piece") {
            p.kind = Kind::Piece;
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.key() != "kind" && it.key() != "name" && it->is_string())
                    p.pieceTexts.emplace(it.key(), it->get<std::string>());
            return p;
        }
        if (p.name.empty() || p.name.find_first_of(" \t/") != std::string::npos)
            Fail(o, "the name \"" + p.name + "\" must be one word without a slash");
        p.hasAt = Get(o, "at") != nullptr;
        p.at = Place(o, "at");
        p.tag = Text(o, "tag");
        p.shown = Flag(o, "shown", true);
        if (const json* a = Get(o, "aliases")) {
            if (!a->is_array()) Fail(o, "\"aliases\" is a list of names");
            for (const json& n : *a) {
                if (!n.is_string()) Fail(o, "\"aliases\" is a list of names");
                p.aliases.push_back(n.get<std::string>());
            }
        }
        if (kind == "node") {
            CheckKeys(o, {});
        } else if (kind == "camera") {
            p.kind = Kind::Camera;
            CheckKeys(o, {"background"});
            p.background = Colour(o, "background", eng::Color::Rgb(40, 40, 48));
        } else if (kind == "source") {
            p.kind = Kind::Source;
            CheckKeys(o, {"volume", "clip", "loop"});
            p.volume = Number(o, "volume", 1);
            p.clip = Text(o, "clip");
            p.loop = Flag(o, "loop", false);
        } else if (kind == "screen") {
            p.kind = Kind::Screen;
            CheckKeys(o, {"size"});
            Size(o, p);
        } else if (kind == "panel" || kind == "button" || kind == "toggle") {
            p.kind = kind == "panel" ? Kind::Panel : kind == "button" ? Kind::Button : Kind::Toggle;
            CheckKeys(o,
                      {"size", "sprite", "color", "catches", "press", "change", "interactable", "tintsPicture", "pop"});
            Size(o, p);
            p.sprite = Text(o, "sprite");
            p.color = Colour(o, "color", eng::colors::white);
            p.catches = Flag(o, "catches", false);
            p.interactable = Flag(o, "interactable", true);
            p.tints = Flag(o, "tintsPicture", true);
            p.pop = Number(o, "pop", 0);  // seconds of a pop each time it shows; none at 0
            if (p.kind == Kind::Button && !Get(o, "press")) Fail(o, "a button says what a press does (\"press\")");
            if (p.kind == Kind::Panel && (Get(o, "press") || Get(o, "change")))
                Fail(o, "only a button or a toggle is pressed");
        } else if (kind == "label") {
            p.kind = Kind::Label;
            CheckKeys(o, {"size", "text", "fontSize", "color", "align", "outline", "room"});
            Size(o, p);
            p.text = Text(o, "text");
            p.fontSize = Number(o, "fontSize", 40);
            p.color = Colour(o, "color", eng::colors::white);
            p.align = Align(o);
            p.outline = Colour(o, "outline", eng::colors::clear, &p.hasOutline);
            // Free space around the box that a larger text may take: [width, height].
            if (Get(o, "room")) p.room = Place(o, "room");
        } else if (kind == "sprite") {
            p.kind = Kind::Sprite;
            CheckKeys(o, {"size", "sprite", "order", "color", "tapArea", "frames", "frameSeconds", "animation", "pulse",
                          "overlay"});
            Size(o, p);
            p.sprite = Required(o, "sprite");
            p.order = static_cast<int>(Number(o, "order", 0));
            p.color = Colour(o, "color", eng::colors::white, &p.hasColor);
            p.overlay = Flag(o, "overlay", false);
            if (Get(o, "tapArea")) {
                const eng::Vec3 area = Place(o, "tapArea");
                p.tapW = area.x;
                p.tapH = area.y;
                if (p.tapW <= 0 || p.tapH <= 0) Fail(o, "\"tapArea\" is [width, height], both above 0");
            }
            if (const json* frames = Get(o, "frames")) {
                if (!frames->is_array() || frames->empty()) Fail(o, "\"frames\" is a list of sprites");
                for (const json& f : *frames) {
                    if (!f.is_string()) Fail(o, "\"frames\" is a list of sprites");
                    p.frames.push_back(f.get<std::string>());
                }
                p.frameSeconds = Number(o, "frameSeconds", 0);
                if (p.frameSeconds <= 0) Fail(o, "\"frameSeconds\" says how long each frame shows");
                p.animation = Text(o, "animation", "frames");
            }
            if (Get(o, "pulse")) {
                p.pulse = Place(o, "pulse");
                if (p.pulse.z <= 0) Fail(o, "\"pulse\" is [from, to, seconds], the seconds above 0");
            }
        } else if (kind == "moneyDisplay") {
            p.kind = Kind::MoneyDisplay;
            CheckKeys(o, {"text"});
            if (p.hasAt) Fail(o, "the money stands in the top bar");
            p.text = Text(o, "text", "0");
        } else if (kind == "cornerButton") {
            p.kind = Kind::CornerButton;
            CheckKeys(o, {"icon", "iconName", "press"});
            if (p.hasAt) Fail(o, "the corner button stands in the top bar");
            if (!Get(o, "press")) Fail(o, "a button says what a press does (\"press\")");
            p.icon = Required(o, "icon");
            p.iconName = Required(o, "iconName");
        } else if (kind == "closeButton") {
            // Hides its parent, or does what its press says; "click" (a sound, say) runs first.
            p.kind = Kind::CloseButton;
            CheckKeys(o, {"press", "click"});
            p.click = Text(o, "click");
            if (!p.click.empty() && p.click.find('.') == std::string::npos)
                Fail(o, "\"click\" names an object and its operation (\"Object.Operation\")");
        } else if (kind == "slider") {
            p.kind = Kind::Slider;
            CheckKeys(o, {"size", "range", "background", "fill", "backSprite", "fillSprite"});
            Size(o, p);
            p.range = Place(o, "range");
            p.background = Colour(o, "background", kit::palette::white);
            p.fill = Colour(o, "fill", kit::palette::green);
            p.backSprite = Text(o, "backSprite", "ui_bar_bg");
            p.fillSprite = Text(o, "fillSprite", "ui_bar_fill");
        } else if (!WorldControl(o, kind, p)) {
            Fail(o, "\"" + kind + "\" is not a kind of object");
        }
        const bool rare = rare_;  // before the children are checked
        if (const json* a = Get(o, "press")) p.press = Action(o, *a);
        if (const json* a = Get(o, "change")) p.change = Action(o, *a);
        if (const json* list = Get(o, "components")) {
            if (!list->is_array()) Fail(o, "\"components\" is a list");
            for (const json& c : *list) p.components.push_back(Component(o, c));
        }
        if (const json* children = Get(o, "children")) p.children = Objects(*children);
        if (rare) {
            p.parent = Text(o, "parent");
            // "from": the object whose place "at" is measured from (one made before this one).
            p.from = Text(o, "from");
            p.hasScale = Get(o, "scale") != nullptr;
            if (p.hasScale) p.scale = Place(o, "scale");
            if (p.hasScale && Get(o, "scale")->size() == 2) p.scale.z = 1;
            Into(o, p);
        }
        return p;
    }

    // {"kind": "include", "file": "tutorials/city"}: the objects of that scene file (".json"
    // beside this one, in a folder under it), in its place in this file's order.
    ObjectPlan Include(const json& o) const {
        ObjectPlan p;
        p.line = o[kLine].get<int>();
        p.kind = Kind::Include;
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != kLine && it.key() != "kind" && it.key() != "file")
                Fail(o, "\"" + it.key() + "\" is not a property of an include (file)");
        const std::string name = Required(o, "file");
        const std::filesystem::path relative(name);
        bool climbs = false;
        for (const auto& step : relative) climbs = climbs || step == "..";
        if (name.empty() || relative.is_absolute() || climbs)
            Fail(o, "an include names a file beside this one or in a folder under it, not \"" + name + "\"");
        p.file = (std::filesystem::path(file_).parent_path() / (name + ".json")).lexically_normal().string();
        for (const std::string& outer : reading_)
            if (outer == p.file) Fail(o, "\"" + name + "\" includes itself");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p.file, ec)) Fail(o, "there is no scene file " + p.file + " to include");
        // A fault inside the included file is told with that file's name and line.
        p.children = ReadPlans(p.file, reading_);
        return p;
    }

    // What the object is wired into or sets elsewhere: "Object.field".
    void Into(const json& o, ObjectPlan& p) const {
        const auto target = [&](const std::string& t) {
            const std::size_t dot = t.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == t.size())
                Fail(o, "\"" + t + "\" names an object and its field (\"Object.field\")");
            return t;
        };
        for (const char* key : {"wireInto", "linkInto"}) {
            const json* w = Get(o, key);
            if (!w) continue;
            const std::string list = std::string("\"") + key + "\" is a list of \"Object.field\"";
            if (!w->is_array()) Fail(o, list);
            for (const json& t : *w) {
                if (!t.is_string()) Fail(o, list);
                (key[0] == 'w' ? p.wireInto : p.linkInto).push_back(target(t.get<std::string>()));
            }
        }
        if (const json* s = Get(o, "setInto")) {
            if (!s->is_object()) Fail(o, "\"setInto\" maps \"Object.field\" to a text");
            for (auto it = s->begin(); it != s->end(); ++it) {
                if (it.key() == kLine) continue;
                if (!it->is_string()) Fail(o, "\"" + it.key() + "\" takes a text");
                p.setInto.emplace_back(target(it.key()), it->get<std::string>());
            }
        }
    }

    ActionPlan Action(const json& owner, const json& a) const {
        if (!a.is_object()) Fail(owner, "a press is {\"on\": ..., \"operation\": ...}");
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string& key = it.key();
            if (key != kLine && key != "on" && key != "operation" && key != "first" && key != "then")
                Fail(a, "\"" + key + "\" is not a property of a press (on, operation, first, then)");
        }
        return {a[kLine].get<int>(), Required(a, "on"), Required(a, "operation"), Text(a, "first"), Text(a, "then")};
    }

    ComponentPlan Component(const json& owner, const json& c) const {
        if (!c.is_object()) Fail(owner, "each component is a {...}");
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key != kLine && key != "type" && key != "wire" && key != "link" && key != "set")
                Fail(c, "\"" + key + "\" is not a property of a component (type, wire, link, set)");
        }
        ComponentPlan p;
        p.line = c[kLine].get<int>();
        p.type = Required(c, "type");
        // "wire" also names each object after its field; "link" leaves its names alone. A list
        // field takes a list of objects.
        for (const char* key : {"wire", "link"}) {
            const json* w = Get(c, key);
            if (!w) continue;
            if (!w->is_object()) Fail(c, std::string("\"") + key + "\" maps fields to object names");
            auto& into = key[0] == 'w' ? p.wires : p.links;
            for (auto it = w->begin(); it != w->end(); ++it) {
                if (it.key() == kLine) continue;
                if (it->is_string()) {
                    into.emplace_back(it.key(), it->get<std::string>());
                    continue;
                }
                if (!it->is_array()) Fail(c, "\"" + it.key() + "\" takes a name or a list of names");
                for (const json& n : *it) {
                    if (!n.is_string()) Fail(c, "\"" + it.key() + "\" takes a name or a list of names");
                    into.emplace_back(it.key(), n.get<std::string>());
                }
            }
        }
        if (const json* s = Get(c, "set")) {
            if (!s->is_object()) Fail(c, "\"set\" maps fields to values");
            for (auto it = s->begin(); it != s->end(); ++it) {
                if (it.key() == kLine) continue;
                ComponentPlan::Value v{it.key()};
                if (it->is_string()) {
                    v.text = it->get<std::string>();
                } else if (it->is_number()) {
                    v.type = ComponentPlan::Value::Type::Number;
                    v.number = it->get<double>();
                } else if (it->is_boolean()) {
                    v.type = ComponentPlan::Value::Type::Flag;
                    v.flag = it->get<bool>();
                } else if (it->is_array()) {
                    v.type = ComponentPlan::Value::Type::List;
                    for (const json& t : *it) {
                        if (!t.is_string()) Fail(c, "\"" + it.key() + "\" is a list of texts");
                        v.list.push_back(t.get<std::string>());
                    }
                } else {
                    Fail(c, "\"" + it.key() + "\" takes a text, a number, true or false, or a list of texts");
                }
                p.values.push_back(std::move(v));
            }
        }
        return p;
    }

private:
    const std::string& file_;
    std::vector<std::string>& reading_;
    mutable bool rare_ = false;  // the last object checked has one of the rare keys
};

}  // namespace

// --- Repeats: objects made once per row of a table, or a number of times ------------------

namespace {

// The tables scene files repeat over, by name.
std::map<std::string, SceneTable, std::less<>>& Tables() {
    static std::map<std::string, SceneTable, std::less<>> tables = GameSceneTables();
    return tables;
}

int LineOf(const json& o) {
    if (o.is_object())
        if (auto it = o.find(kLine); it != o.end() && it->is_number_integer()) return it->get<int>();
    return 0;
}

// A formula's value: a number, a yes or no (a number that says so) or a text.
struct Value {
    enum class Type { Number, Flag, Text } type = Type::Number;
    double number = 0;
    std::string text;
    static Value Of(const RowValue& v) {
        if (const double* n = std::get_if<double>(&v)) return {Type::Number, *n, {}};
        if (const bool* b = std::get_if<bool>(&v)) return {Type::Flag, *b ? 1.0 : 0.0, {}};
        return {Type::Text, 0, std::get<std::string>(v)};
    }
};

// The names a formula may use: the index of each repeat it stands in and the fields of
// each row, the innermost first.
struct Scope {
    struct Frame {
        std::string index, table;
        int i = 0;
        const TableRow* row = nullptr;
    };
    std::vector<Frame> frames;

    std::optional<Value> Find(std::string_view name) const {
        for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
            if (f->index == name) return Value{Value::Type::Number, static_cast<double>(f->i), {}};
            if (f->row)
                for (const auto& [field, value] : f->row->fields)
                    if (field == name) return Value::Of(value);
        }
        return std::nullopt;
    }
    // What a formula may name here, for an error.
    std::string Names() const {
        std::string out;
        for (const Frame& f : frames) {
            out += (out.empty() ? "" : ", ") + f.index;
            if (f.row)
                for (const auto& field : f.row->fields) out += ", " + field.first;
        }
        return out.empty() ? "none" : out;
    }
};

// A formula: numbers, 'texts', true and false, the names in scope, parentheses, + - * / %,
// comparisons (== != < <= > >=), ! && ||. Throws std::invalid_argument with the reason.
class Formula {
public:
    Formula(std::string_view text, const Scope& scope) : s_(text), scope_(scope) {}

    Value Evaluate() {
        Value v = Or();
        Space();
        if (at_ != s_.size()) Bad("\"" + std::string(s_.substr(at_)) + "\" is left over");
        return v;
    }

private:
    [[noreturn]] void Bad(const std::string& why) const {
        throw std::invalid_argument("the formula \"" + std::string(s_) + "\" is wrong: " + why);
    }
    void Space() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    bool Take(std::string_view op) {
        Space();
        if (at_ >= s_.size() || s_[at_] != op[0] || s_.substr(at_, op.size()) != op) return false;
        // "<" is not the start of "<=", nor "=" of "==".
        if (op.size() == 1 && at_ + 1 < s_.size() && s_[at_ + 1] == '=' &&
            std::string_view("<>!=").find(op[0]) != std::string_view::npos)
            return false;
        at_ += op.size();
        return true;
    }
    double Number(const Value& v, std::string_view op) const {
        if (v.type == Value::Type::Text)
            Bad("\"" + std::string(op) + "\" takes numbers, not the text \"" + v.text + "\"");
        return v.number;
    }
    static Value Flag(bool b) { return {Value::Type::Flag, b ? 1.0 : 0.0, {}}; }
    static Value Num(double n) { return {Value::Type::Number, n, {}}; }

    Value Or() {
        Value v = And();
        while (Take("||")) {
            const bool left = Number(v, "||") != 0;
            const bool right = Number(And(), "||") != 0;
            v = Flag(left || right);
        }
        return v;
    }
    Value And() {
        Value v = Compare();
        while (Take("&&")) {
            const bool left = Number(v, "&&") != 0;
            const bool right = Number(Compare(), "&&") != 0;
            v = Flag(left && right);
        }
        return v;
    }
    Value Compare() {
        Value v = Sum();
        for (std::string_view op : {"==", "!=", "<=", ">=", "<", ">"}) {
            if (!Take(op)) continue;
            const Value w = Sum();
            if ((v.type == Value::Type::Text) != (w.type == Value::Type::Text))
                Bad("\"" + std::string(op) + "\" compares a text with a number");
            if (v.type == Value::Type::Text) {
                if (op != "==" && op != "!=") Bad("texts are only compared with == and !=");
                return Flag((v.text == w.text) == (op == "=="));
            }
            const double a = v.number, b = w.number;
            return Flag(op == "=="   ? a == b
                        : op == "!=" ? a != b
                        : op == "<=" ? a <= b
                        : op == ">=" ? a >= b
                        : op == "<"  ? a < b
                                     : a > b);
        }
        return v;
    }
    Value Sum() {
        Value v = Product();
        for (;;) {
            if (Take("+")) {
                v = Num(Number(v, "+") + Number(Product(), "+"));
            } else if (Take("-")) {
                v = Num(Number(v, "-") - Number(Product(), "-"));
            } else {
                return v;
            }
        }
    }
    Value Product() {
        Value v = Unary();
        for (;;) {
            if (Take("*")) {
                v = Num(Number(v, "*") * Number(Unary(), "*"));
            } else if (Take("/") || Take("%")) {
                const bool rest = s_[at_ - 1] == '%';
                const double a = Number(v, "/"), b = Number(Unary(), "/");
                if (b == 0) Bad("a division by zero");
                v = Num(rest ? std::fmod(a, b) : a / b);
            } else {
                return v;
            }
        }
    }
    Value Unary() {
        if (Take("-")) return Num(-Number(Unary(), "-"));
        if (Take("!")) return Flag(Number(Unary(), "!") == 0);
        return Primary();
    }
    Value Primary() {
        Space();
        if (at_ >= s_.size()) Bad("a value is missing at the end");
        const char c = s_[at_];
        if (Take("(")) {
            Value v = Or();
            if (!Take(")")) Bad("a \")\" is missing");
            return v;
        }
        if (c == '\'') {
            const std::size_t end = s_.find('\'', at_ + 1);
            if (end == std::string_view::npos) Bad("a text has no closing '");
            Value v{Value::Type::Text, 0, std::string(s_.substr(at_ + 1, end - at_ - 1))};
            at_ = end + 1;
            return v;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            double n = 0;
            const auto [end, ec] = std::from_chars(s_.data() + at_, s_.data() + s_.size(), n);
            if (ec != std::errc()) Bad("\"" + std::string(s_.substr(at_)) + "\" is not a number");
            at_ = static_cast<std::size_t>(end - s_.data());
            return Num(n);
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = at_;
            while (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) ++end;
            const std::string_view name = s_.substr(at_, end - at_);
            at_ = end;
            if (name == "true" || name == "false") return Flag(name == "true");
            if (auto v = scope_.Find(name)) return *v;
            Bad("no field \"" + std::string(name) + "\" here (there are: " + scope_.Names() + ")");
        }
        Bad("\"" + std::string(1, c) + "\" cannot stand there");
    }

    std::string_view s_;
    const Scope& scope_;
    std::size_t at_ = 0;
};

// Makes the objects of a repeat, once per row (or a number of times), as plain objects of
// the file: every text of them with its {formula}s worked out, a text that is one formula
// taking the formula's value (a number for a place, say), and the objects whose "when" is
// false left out. Repeats inside repeat with their own index and rows, and see the outer ones.
class Expander {
public:
    explicit Expander(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const json& at, const std::string& reason) const {
        throw SceneFileError(file_ + ":" + std::to_string(LineOf(at)) + ": " + reason);
    }

    // Appends the repeat's objects to `out`.
    void Repeat(const json& r, Scope& scope, json& out) const {
        for (auto it = r.begin(); it != r.end(); ++it) {
            static const std::set<std::string, std::less<>> kKeys = {kLine,  "kind",  "over",  "count",
                                                                     "rows", "where", "index", "objects"};
            if (!kKeys.count(it.key()))
                Fail(r,
                     "\"" + it.key() + "\" is not a property of a repeat (over, count, rows, where, index, objects)");
        }
        const json* objects = Reader::Get(r, "objects");
        if (!objects || !objects->is_array()) Fail(r, "a repeat holds a list of \"objects\"");
        const json* over = Reader::Get(r, "over");
        const json* count = Reader::Get(r, "count");
        const json* ownRows = Reader::Get(r, "rows");
        if ((over != nullptr) + (count != nullptr) + (ownRows != nullptr) != 1)
            Fail(r, "a repeat goes \"over\" a table, its own \"rows\" or a \"count\" of times, one of them");
        std::string index = "i";
        if (const json* n = Reader::Get(r, "index")) {
            if (!n->is_string() || n->get_ref<const std::string&>().empty()) Fail(r, "\"index\" names the index");
            index = n->get<std::string>();
        }
        const json* where = Reader::Get(r, "where");
        if (where && !where->is_string()) Fail(r, "\"where\" is a formula that says which rows to take");

        std::vector<TableRow> rows;
        int times = 0;
        std::string table;
        if (over) {
            if (!over->is_string()) Fail(r, "\"over\" names a table");
            table = over->get<std::string>();
            auto t = Tables().find(table);
            if (t == Tables().end()) Fail(r, "there is no table \"" + table + "\" (there are: " + TableNames() + ")");
            rows = t->second();
            times = static_cast<int>(rows.size());
        } else if (ownRows) {
            rows = RowsHere(*ownRows, r);
            times = static_cast<int>(rows.size());
        } else {
            const Value n = count->is_string()
                                ? Evaluate(r, count->get<std::string>(), scope)
                                : Value{Value::Type::Number, count->is_number() ? count->get<double>() : -1, {}};
            if (n.type != Value::Type::Number || n.number < 0 || n.number != std::floor(n.number) || n.number > 10000)
                Fail(r, "\"count\" is a whole number from 0 to 10000");
            times = static_cast<int>(n.number);
        }
        scope.frames.push_back({index, table, 0, nullptr});
        int taken = 0;
        for (int row = 0; row < times; ++row) {
            scope.frames.back().row = count ? nullptr : &rows[row];
            scope.frames.back().i = row;
            if (where) {
                // The index counts the rows taken.
                scope.frames.back().i = taken;
                if (!Truth(r, where->get<std::string>(), scope)) continue;
            }
            ++taken;
            List(*objects, r, scope, out);
        }
        scope.frames.pop_back();
    }

private:
    // A repeat's own table: a list of rows, each an object of numbers, yes or no and texts.
    std::vector<TableRow> RowsHere(const json& list, const json& r) const {
        const char* shape = "\"rows\" is a list of {\"field\": value} rows of numbers, true or false and texts";
        if (!list.is_array()) Fail(r, shape);
        std::vector<TableRow> rows;
        for (const json& item : list) {
            if (!item.is_object()) Fail(r, shape);
            TableRow row;
            for (auto it = item.begin(); it != item.end(); ++it) {
                if (it.key() == kLine) continue;
                if (it->is_number())
                    row.fields.emplace_back(it.key(), it->get<double>());
                else if (it->is_boolean())
                    row.fields.emplace_back(it.key(), it->get<bool>());
                else if (it->is_string())
                    row.fields.emplace_back(it.key(), it->get<std::string>());
                else
                    Fail(item, shape);
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }
    static std::string TableNames() {
        std::string out;
        for (const auto& [name, unused] : Tables()) out += (out.empty() ? "" : ", ") + name;
        return out;
    }
    Value Evaluate(const json& owner, const std::string& formula, const Scope& scope) const {
        // Most formulas name one field: no need to parse them.
        if (auto v = scope.Find(formula)) return *v;
        try {
            return Formula(formula, scope).Evaluate();
        } catch (const std::invalid_argument& e) {
            Fail(owner, e.what());
        }
    }
    bool Truth(const json& owner, const std::string& formula, const Scope& scope) const {
        const Value v = Evaluate(owner, formula, scope);
        if (v.type == Value::Type::Text) Fail(owner, "\"" + formula + "\" is a text, not true or false");
        return v.number != 0;
    }

    // A list's items, each repeat among them made into its objects.
    void List(const json& list, const json& owner, Scope& scope, json& out) const {
        for (const json& item : list) {
            if (item.is_object() && item.value("kind", std::string()) == "repeat") {
                Repeat(item, scope, out);
                continue;
            }
            if (item.is_object()) {
                if (const json* when = Reader::Get(item, "when")) {
                    if (!when->is_string()) Fail(item, "\"when\" is a formula that says whether to make the object");
                    if (!Truth(item, when->get<std::string>(), scope)) continue;
                }
            }
            out.push_back(Item(item, item.is_object() ? item : owner, scope));
        }
    }
    json Item(const json& v, const json& owner, Scope& scope) const {
        if (v.is_string()) return Text(v.get_ref<const std::string&>(), owner, scope);
        if (v.is_array()) {
            json out = json::array();
            List(v, owner, scope, out);
            return out;
        }
        if (!v.is_object()) return v;
        json out = json::object();
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == "when") continue;
            if (it.key() == kLine) {
                out[kLine] = *it;
                continue;
            }
            if (it.key().find('{') == std::string::npos) {
                out[it.key()] = Item(*it, v, scope);
                continue;
            }
            const json key = Text(it.key(), v, scope);
            if (!key.is_string()) Fail(v, "the name \"" + it.key() + "\" must stay a text");
            out[key.get<std::string>()] = Item(*it, v, scope);
        }
        return out;
    }
    // The text with each {formula} worked out; a text that is one formula is its value.
    json Text(const std::string& text, const json& owner, const Scope& scope) const {
        const std::size_t open = text.find('{');
        if (open == std::string::npos) return text;
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = open; at != std::string::npos; at = text.find('{', from)) {
            const std::size_t close = text.find('}', at);
            if (close == std::string::npos) Fail(owner, "\"" + text + "\" opens a { it does not close");
            const Value v = Evaluate(owner, text.substr(at + 1, close - at - 1), scope);
            if (at == 0 && close + 1 == text.size()) {
                if (v.type == Value::Type::Text) return v.text;
                if (v.type == Value::Type::Flag) return v.number != 0;
                if (v.number == std::floor(v.number) && std::fabs(v.number) < 1e15)
                    return static_cast<long long>(v.number);
                return v.number;
            }
            out += text.substr(from, at - from);
            out += v.type == Value::Type::Text   ? v.text
                   : v.type == Value::Type::Flag ? (v.number != 0 ? "true" : "false")
                                                 : NumberText(v.number);
            from = close + 1;
        }
        return out + text.substr(from);
    }

    const std::string& file_;
};

}  // namespace

namespace {

// A repeat of the file; its objects are made again when a table it goes over changed.
struct RepeatPlan {
    json source;                                      // as the file holds it
    std::vector<std::string> tables;                  // what it and the repeats inside it go over
    mutable std::vector<std::vector<TableRow>> seen;  // their rows when `objects` were made
    mutable std::vector<ObjectPlan> objects;
};

void TablesIn(const json& v, std::vector<std::string>& out) {
    if (v.is_object()) {
        if (v.value("kind", std::string()) == "repeat")
            if (auto over = v.find("over"); over != v.end() && over->is_string())
                out.push_back(over->get<std::string>());
        for (const json& item : v) TablesIn(item, out);
    } else if (v.is_array()) {
        for (const json& item : v) TablesIn(item, out);
    }
}

// Whether the tables' rows are the ones seen; the tables keep their rows, so this copies nothing.
bool SameRows(const std::vector<std::string>& tables, const std::vector<std::vector<TableRow>>& seen) {
    if (tables.size() != seen.size()) return false;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        auto it = Tables().find(tables[i]);
        if (it == Tables().end() || it->second() != seen[i]) return false;
    }
    return true;
}

std::vector<std::vector<TableRow>> RowsOf(const std::vector<std::string>& tables) {
    std::vector<std::vector<TableRow>> rows;
    for (const std::string& t : tables)
        if (auto it = Tables().find(t); it != Tables().end()) rows.push_back(it->second());
    return rows;
}

void Expand(const RepeatPlan& r, const std::string& file) {
    Scope scope;
    json out = json::array();
    Expander(file).Repeat(r.source, scope, out);
    std::vector<std::string> reading{std::filesystem::path(file).lexically_normal().string()};
    r.objects = Reader(file, reading).Objects(out);
}

// The repeat's objects for the tables as they are now.
const std::vector<ObjectPlan>& ObjectsOf(const RepeatPlan& r, const std::string& file) {
    if (!SameRows(r.tables, r.seen)) {
        Expand(r, file);
        r.seen = RowsOf(r.tables);
    }
    return r.objects;
}

}  // namespace

// Made once here, so that a fault shows when the file is read.
ObjectPlan Reader::Repeat(const json& o) const {
    auto r = std::make_shared<RepeatPlan>();
    r->source = o;
    TablesIn(o, r->tables);
    r->seen = RowsOf(r->tables);
    Expand(*r, file_);
    ObjectPlan p;
    p.line = LineOf(o);
    p.kind = Kind::Repeat;
    p.repeat = std::move(r);
    return p;
}

struct SceneFile::Document {
    std::string file;
    std::vector<ObjectPlan> objects;
    std::size_t count = 0;  // objects in the plan, about as many as a build makes
};

namespace {
std::size_t CountOf(const std::vector<ObjectPlan>& plans) {
    std::size_t n = 0;
    for (const ObjectPlan& p : plans) n += 1 + CountOf(p.children) + (p.repeat ? CountOf(p.repeat->objects) : 0);
    return n;
}
}  // namespace

SceneFile::SceneFile(std::unique_ptr<Document> doc) : doc_(std::move(doc)) {}
SceneFile::SceneFile(SceneFile&&) noexcept = default;
SceneFile& SceneFile::operator=(SceneFile&&) noexcept = default;
SceneFile::~SceneFile() = default;
const std::string& SceneFile::file() const { return doc_->file; }

namespace {

std::vector<ObjectPlan> ReadPlans(const std::string& path, std::vector<std::string>& reading) {
    // A scene is a few kilobytes; a device or a runaway file is not one.
    constexpr std::uintmax_t kLargest = 4u << 20;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw SceneFileError(path + ":0: is not a readable file");
    if (std::filesystem::file_size(path, ec) > kLargest) throw SceneFileError(path + ":0: is larger than 4 MB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneFileError(path + ":0: cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParsePlans(text.str(), path, reading);
}

std::vector<ObjectPlan> ParsePlans(std::string_view text, const std::string& file, std::vector<std::string>& reading) {
    json root;
    const char* cursor = text.data();
    LineSax sax(root, &cursor, text.data());
    if (!json::sax_parse(TrackedIterator(text.data(), &cursor), TrackedIterator(text.data() + text.size(), &cursor),
                         &sax, nlohmann::json::input_format_t::json, true, /*ignore_comments=*/true)) {
        // nlohmann's message carries its own "line, column"; the file and line lead ours.
        std::string what = sax.error;
        if (auto at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
        throw SceneFileError(file + ":" + std::to_string(LineAt(text, sax.errorByte == 0 ? 0 : sax.errorByte - 1)) +
                             ": " + what);
    }
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        throw SceneFileError(file + ":1: a scene file is an object with an \"objects\" list");
    reading.push_back(std::filesystem::path(file).lexically_normal().string());
    std::vector<ObjectPlan> plans = Reader(file, reading).Objects(root["objects"]);
    reading.pop_back();
    return plans;
}

}  // namespace

SceneFile SceneFile::Read(const std::string& path) {
    auto doc = std::make_unique<Document>();
    doc->file = path;
    std::vector<std::string> reading;
    doc->objects = ReadPlans(path, reading);
    doc->count = CountOf(doc->objects);
    return SceneFile(std::move(doc));
}

SceneFile SceneFile::Parse(std::string_view text, const std::string& file) {
    auto doc = std::make_unique<Document>();
    doc->file = file;
    std::vector<std::string> reading;
    doc->objects = ParsePlans(text, file, reading);
    doc->count = CountOf(doc->objects);
    return SceneFile(std::move(doc));
}

// --- Building: the plans made into objects ---------------------------------------------------

namespace {

class Builder {
    struct Wiring;

public:
    Builder(eng::Engine& e, const std::string& file, const Pieces& pieces, std::size_t objects)
        : e_(e), file_(&file), pieces_(pieces) {
        built_.Reserve(objects);
    }

    [[noreturn]] void Fail(int line, const std::string& reason) const {
        throw SceneFileError(*file_ + ":" + std::to_string(line) + ": " + reason);
    }

    void Objects(const std::vector<ObjectPlan>& plans, eng::GameObject* parent) {
        for (const ObjectPlan& p : plans) {
            if (p.kind == Kind::Piece) {
                Piece(p, parent);
                continue;
            }
            if (p.kind == Kind::Include) {
                const std::string* outer = file_;
                file_ = &p.file;
                Objects(p.children, parent);
                file_ = outer;
                continue;
            }
            if (p.kind == Kind::Repeat) {
                Objects(ObjectsOf(*p.repeat, *file_), parent);
                continue;
            }
            // The top bar's parts are the kit's, one for every scene; they make several objects.
            const bool several = p.kind == Kind::MoneyDisplay || p.kind == Kind::CornerButton;
            const long before = several ? LastSerial() : 0;
            eng::GameObject* under = parent;
            if (!p.parent.empty()) {
                if (parent) Fail(p.line, "\"parent\" stands on an object at the root of the file");
                under = Find(p.line, p.parent);
            }
            eng::GameObject* made = Make(p, under);
            if (several) {
                for (eng::GameObject* each : e_.objects())
                    if (each->serial > before) built_.Add(each->name, each);
            } else {
                built_.Add(made->name, made);
            }
            if (!p.tag.empty()) made->tag = p.tag;
            if (p.hasScale) made->transform.SetLocalScale(p.scale);
            if (!p.from.empty()) PlaceFrom(p, made);
            // A button is also named after its operation.
            if (p.press && p.kind != Kind::CloseButton) kit::Alias(made, p.press->operation);
            for (const std::string& a : p.aliases) kit::Alias(made, a);
            for (const ComponentPlan& c : p.components) Component(c, made);
            for (const auto* list : {&p.wireInto, &p.linkInto})
                for (const std::string& into : *list)
                    wires_.push_back(
                        {.line = p.line, .file = file_, .field = &into, .object = made, .names = list == &p.wireInto});
            for (const auto& [into, text] : p.setInto)
                wires_.push_back({.line = p.line, .file = file_, .field = &into, .to = &text, .isText = true});
            if (p.press || p.change || p.kind == Kind::CloseButton) pending_.push_back({&p, made, file_});
            Objects(p.children, made);
            if (p.pop > 0) kit::PopIn(made, p.pop);
            if (!p.shown) made->SetActive(false);
        }
    }

    void Wire() {
        WireReady(true);
        for (const auto& [p, object, file] : pending_) {
            file_ = file;
            if (p->kind == Kind::CloseButton) {
                CloseAction(*p, object);
                continue;
            }
            if (p->press) object->GetComponent<eng::Button>()->BindAction(p->press->operation, Action(*p->press));
            if (p->change) {
                auto action = Action(*p->change);
                object->GetComponent<eng::Toggle>()->AddListener([action](bool) { action(); });
            }
        }
    }

    BuiltObjects Take() { return std::move(built_); }

private:
    void CloseAction(const ObjectPlan& p, eng::GameObject* button) const {
        std::function<void()> action;
        if (p.press) {
            action = Action(*p.press);
        } else {
            eng::GameObject* panel = button->transform.parent();
            action = [panel] { panel->SetActive(false); };
        }
        if (!p.click.empty()) {
            auto click = Action({p.line, "", "", p.click, ""});
            action = [click, action] {
                click();
                action();
            };
        }
        button->GetComponent<eng::Button>()->BindAction("Close", std::move(action));
    }

    // `at` from the other object's place: in their parent's space when they share a parent,
    // else in the world.
    void PlaceFrom(const ObjectPlan& p, eng::GameObject* made) const {
        const eng::GameObject* from = Find(p.line, p.from);
        if (from->transform.parent() == made->transform.parent())
            made->transform.SetLocalPosition(from->transform.localPosition() + p.at);
        else
            made->transform.SetPosition(from->transform.position() + p.at);
    }

    eng::GameObject* Make(const ObjectPlan& p, eng::GameObject* parent) {
        if ((p.kind == Kind::Camera || p.kind == Kind::MoneyDisplay || p.kind == Kind::CornerButton) && parent)
            Fail(p.line, "this object stands at the root");
        switch (p.kind) {
            case Kind::Node:
                return kit::Node(e_, p.name, p.at, parent);
            case Kind::Camera: {
                auto* cam = kit::MainCamera(e_, p.hasAt ? p.at : eng::Vec3{0, 0, -10}, p.background);
                cam->gameObject->name = p.name;
                return cam->gameObject;
            }
            case Kind::Source: {
                auto* source = kit::Source(e_, p.name, parent, p.volume);
                source->clip = p.clip;
                source->loop = p.loop;
                return source->gameObject;
            }
            case Kind::Screen:
                return kit::ScreenNode(e_, p.name, p.at, p.w, p.h, parent);
            case Kind::Panel:
            case Kind::Button:
            case Kind::Toggle: {
                auto* img = kit::Panel(e_, p.name, p.sprite, p.at, p.w, p.h, parent, p.color);
                if (p.catches) img->raycastTarget = true;
                if (p.kind == Kind::Button) {
                    auto* b = kit::Control<eng::Button>(img);
                    b->interactable = p.interactable;
                    // A control that is never pressed can keep its picture's own colours.
                    if (!p.tints) b->targetGraphic = nullptr;
                } else if (p.kind == Kind::Toggle) {
                    kit::Control<eng::Toggle>(img);
                }
                return img->gameObject;
            }
            case Kind::Label: {
                auto* t = kit::Label(e_, p.name, p.text, p.at, p.w, p.h, p.fontSize, p.color, parent, p.align);
                if (p.hasOutline) t->outline = p.outline;
                t->roomW = p.room.x;
                t->roomH = p.room.y;
                return t->gameObject;
            }
            case Kind::Sprite: {
                auto* r = kit::Sprite(e_, p.name, p.sprite, p.at, p.w, p.h, p.order, parent);
                if (p.hasColor) r->color = p.color;
                r->overlay = p.overlay;
                if (p.tapW > 0) kit::Tappable(kit::BoxCollider(r->gameObject, p.tapW, p.tapH));
                if (!p.frames.empty()) kit::LoopFrames(r->gameObject, p.animation, p.frames, p.frameSeconds);
                if (p.pulse.z > 0) Pulse(r->gameObject, p.pulse);
                return r->gameObject;
            }
            case Kind::WorldButton:
            case Kind::WorldLabel:
            case Kind::WorldSlider:
                return MakeWorldControl(p, parent);
            case Kind::MoneyDisplay:
                return kit::MoneyDisplay(e_, p.name, p.text)->gameObject;
            case Kind::CornerButton:
                return kit::CornerButton(e_, p.name, p.press->operation, nullptr, p.icon, p.iconName)->gameObject;
            case Kind::CloseButton:
                if (!parent) Fail(p.line, "a close button stands on the panel it closes");
                {
                    eng::GameObject* close = kit::CloseButton(e_, parent, p.at)->gameObject;
                    close->name = p.name;
                    return close;
                }
            case Kind::Slider:
                return kit::MakeSlider(e_, p.name, p.at, p.w, p.h, p.range.x, p.range.y, p.background, p.fill, parent,
                                       p.backSprite, p.fillSprite)
                    ->gameObject;
            case Kind::Piece:
            case Kind::Repeat:
            case Kind::Include:
                break;
        }
        Fail(p.line, "a piece is no object");
    }

    eng::GameObject* MakeWorldControl(const ObjectPlan& p, eng::GameObject* parent) {
        if (p.kind == Kind::WorldButton) {
            auto* o = kit::Node(e_, p.name, p.at, parent);
            o->width = p.w;
            o->height = p.h;
            auto* img = o->AddComponent<eng::Image>();
            img->sprite = p.sprite;
            img->sortingOrder = p.order;
            kit::Control<eng::Button>(img)->interactable = p.interactable;
            return o;
        }
        if (p.kind == Kind::WorldLabel) {
            auto* t = kit::WorldLabel(e_, p.name, p.text, p.at, p.w, p.h, p.fontSize, p.color, p.order, parent);
            if (p.hasOutline) t->outline = p.outline;
            return t->gameObject;
        }
        auto* back = kit::Sprite(e_, p.name, p.backSprite, p.at, p.w, p.h, p.order, parent);
        auto* fill = kit::Sprite(e_, p.name + "Fill", p.fillSprite, {}, p.w, p.h, p.order + 1, back->gameObject);
        fill->color = p.fill;
        auto* slider = back->gameObject->AddComponent<eng::Slider>();
        slider->fill = fill;
        slider->SetRange(p.range.x, p.range.y);
        slider->SetValue(p.range.x);
        return back->gameObject;
    }
    // Scales the object from `pulse.x` to `pulse.y` and back in `pulse.z` seconds, for ever.
    static void Pulse(eng::GameObject* target, eng::Vec3 pulse) {
        auto* anim = target->AddComponent<eng::Animator>();
        eng::AnimClip clip;
        clip.length = pulse.z;
        clip.loop = true;
        eng::AnimTrack scale;
        scale.target = target;
        scale.property = eng::AnimTrack::Property::Scale;
        scale.keys = {
            {0, {pulse.x, pulse.x, 1}}, {pulse.z / 2, {pulse.y, pulse.y, 1}}, {pulse.z, {pulse.x, pulse.x, 1}}};
        clip.tracks.push_back(scale);
        anim->clips["pulse"] = clip;
        anim->defaultClip = "pulse";
    }

    // A piece of the scene that its C++ makes, at its place in the file's order; what it
    // makes can be wired like the file's own objects (looked for only when a name is not
    // the file's own: a piece makes hundreds).
    void Piece(const ObjectPlan& p, eng::GameObject* parent) {
        auto it = pieces_.find(p.name);
        if (it == pieces_.end()) Fail(p.line, "the scene makes no piece \"" + p.name + "\"");
        WireReady(false);
        const long before = LastSerial();
        it->second(e_, parent, built_, PieceArgs(*file_, p.line, p.pieceTexts));
        unindexed_.emplace_back(before, LastSerial());
        pieceRanges_.push_back(unindexed_.back());
    }
    // What the pieces made, by name; indexed when a name is first looked for there (a piece
    // makes hundreds of objects, and most files never look for one of them).
    const BuiltObjects& PieceMade() const {
        if (unindexed_.empty()) return pieceMade_;
        for (eng::GameObject* o : e_.objects())
            for (const auto& [after, last] : unindexed_)
                if (o->serial > after && o->serial <= last) pieceMade_.Add(o->name, o);
        unindexed_.clear();
        return pieceMade_;
    }
    // The one object a piece made that answers to `name` as another name (a piece may name
    // several alike and tell them apart by another); null when none does.
    eng::GameObject* PieceMadeByOtherName(int line, const std::string& name) const {
        eng::GameObject* found = nullptr;
        for (eng::GameObject* o : e_.objects())
            for (const auto& [after, last] : pieceRanges_) {
                if (o->serial <= after || o->serial > last || !o->HasName(name)) continue;
                if (found) Fail(line, "\"" + name + "\" names several objects of this file");
                found = o;
            }
        return found;
    }
    long LastSerial() const { return e_.newestSerial(); }

    void Component(const ComponentPlan& c, eng::GameObject* object) {
        std::string fault;
        eng::Component* made = AddComponentOfType(object, c.type, fault);
        if (!made) Fail(c.line, fault);
        // A text, or a colour for a colour field, or a list of texts.
        for (const ComponentPlan::Value& v : c.values) {
            using Type = ComponentPlan::Value::Type;
            bool taken = false;
            if (v.type == Type::List) {
                taken = kit::SetValue(made, v.field, {.list = &v.list});
            } else if (v.type == Type::Number) {
                taken = kit::SetValue(made, v.field, {.number = &v.number});
            } else if (v.type == Type::Flag) {
                taken = kit::SetValue(made, v.field, {.flag = &v.flag});
            } else {
                taken = kit::SetValue(made, v.field, {.text = &v.text});
                if (const auto color = ParseColour(v.text); !taken && color)
                    taken = kit::SetValue(made, v.field, {.color = &*color});
            }
            if (!taken) Fail(c.line, c.type + " declares no field \"" + v.field + "\" that takes this value");
        }
        for (const auto* list : {&c.wires, &c.links})
            for (const auto& [field, to] : *list) {
                if (!made->FindField(FieldName(field))) Fail(c.line, c.type + " declares no field \"" + field + "\"");
                wires_.push_back({.line = c.line,
                                  .file = file_,
                                  .component = made,
                                  .field = &field,
                                  .to = &to,
                                  .names = list == &c.wires});
            }
    }

    // An object by its name, or by a path from a uniquely named one ("panel/slider"); null
    // while it is not made (an error when `atEnd`), an error when the name fits several.
    eng::GameObject* Find(int line, std::string_view path, bool atEnd = true) const {
        const std::string_view first = path.substr(0, path.find('/'));
        bool several = false;
        eng::GameObject* o = built_.Find(first, several);
        if (!o && !several) o = PieceMade().Find(first, several);
        if (several) Fail(line, "\"" + std::string(first) + "\" names several objects of this file");
        if (!o) {
            if (!atEnd) return nullptr;
            o = PieceMadeByOtherName(line, std::string(first));
            if (!o) Fail(line, "no object of this file is named \"" + std::string(first) + "\"");
        }
        for (std::size_t from = first.size(); from < path.size();) {
            const std::size_t next = std::min(path.find('/', from + 1), path.size());
            const std::string_view part = path.substr(from + 1, next - from - 1);
            eng::GameObject* found = nullptr;
            int count = 0;
            Descendants(o, part, found, count);
            if (count == 0 && !atEnd) return nullptr;
            if (count != 1)
                Fail(line, "\"" + std::string(path) + "\" names " + (count == 0 ? "no" : "several") + " objects");
            o = found;
            from = next;
        }
        return o;
    }
    static void Descendants(eng::GameObject* o, std::string_view name, eng::GameObject*& found, int& count) {
        for (eng::GameObject* child : o->transform.children()) {
            if (child->name == name && ++count == 1) found = child;
            Descendants(child, name, found, count);
        }
    }

    // The component of the object that has the operation.
    eng::Component* Performer(int line, const std::string& objectName, const std::string& operation) const {
        eng::GameObject* o = Find(line, objectName);
        for (const auto& c : o->components())
            if (c->HasOperation(operation)) return c.get();
        Fail(line, "nothing on \"" + objectName + "\" has the operation \"" + operation + "\"");
    }

    std::function<void()> Action(const ActionPlan& a) const {
        std::vector<std::pair<eng::Component*, std::string>> steps;
        for (const std::string* step : {&a.first, &a.operation, &a.then}) {
            if (step->empty()) continue;
            const std::size_t dot = step == &a.operation ? std::string::npos : step->find('.');
            if (dot == std::string::npos)
                steps.emplace_back(Performer(a.line, a.on, *step), *step);
            else
                steps.emplace_back(Performer(a.line, step->substr(0, dot), step->substr(dot + 1)),
                                   step->substr(dot + 1));
        }
        return [steps] {
            for (const auto& [component, op] : steps) component->Call(op);
        };
    }

    // An object wired into (or a text set on) a field of an object elsewhere in the file, once
    // that object is made.
    void Into(Wiring& w, bool atEnd) {
        const std::string_view all = *w.field;
        const std::size_t dot = all.find('.');
        const std::string_view owner = all.substr(0, dot), field = all.substr(dot + 1);
        eng::GameObject* o = Find(w.line, owner, atEnd);
        if (!o) return;
        eng::Component* c = nullptr;
        for (const auto& each : o->components())
            if (!c && each->FindField(FieldName(field))) c = each.get();
        if (!c)
            Fail(w.line, "nothing on \"" + std::string(owner) + "\" declares a field \"" + std::string(field) + "\"");
        try {
            if (w.isText) {
                if (!kit::SetValue(c, field, {.text = w.to}))
                    Fail(w.line,
                         "the field \"" + std::string(field) + "\" of \"" + std::string(owner) + "\" takes no text");
            } else {
                if (w.names)
                    kit::Wire(c, field, w.object);
                else
                    kit::Link(c, field, w.object);
            }
        } catch (const std::logic_error& e) {
            Fail(w.line, e.what());
        }
        w.done = true;
    }

    // Wires each field whose object is made by now (all of them at the end), so that a
    // piece finds the fields of the objects before it set.
    void WireReady(bool atEnd) {
        for (Wiring& w : wires_) {
            if (w.done) continue;
            const std::string* outer = file_;
            file_ = w.file;
            if (!w.component) {
                Into(w, atEnd);
                file_ = outer;
                continue;
            }
            eng::GameObject* target = Find(w.line, *w.to, atEnd);
            try {
                if (target && w.names)
                    kit::Wire(w.component, *w.field, target);
                else if (target)
                    kit::Link(w.component, *w.field, target);
            } catch (const std::logic_error& e) {
                Fail(w.line, e.what());
            }
            file_ = outer;
            w.done = target != nullptr;
        }
    }

    eng::Engine& e_;
    const std::string* file_;  // of the objects being made: the scene's own or an included one
    const Pieces& pieces_;
    BuiltObjects built_{*file_};
    struct Pending {
        const ObjectPlan* plan;
        eng::GameObject* object;
        const std::string* file;
    };
    std::vector<Pending> pending_;
    mutable BuiltObjects pieceMade_{*file_};
    mutable std::vector<std::pair<long, long>> unindexed_;  // serials the pieces made after and up to
    std::vector<std::pair<long, long>> pieceRanges_;        // the same, kept
    // A component's field wired to the object named `to`; or, with no component yet, the
    // field "Object.field" wired to `object`, or set to the text `to`.
    struct Wiring {
        int line = 0;
        const std::string* file = nullptr;
        eng::Component* component = nullptr;
        const std::string *field = nullptr, *to = nullptr;  // the plan's, which outlives the build
        eng::GameObject* object = nullptr;
        bool isText = false;
        bool names = true;  // the object is named after the field
        bool done = false;
    };
    std::vector<Wiring> wires_;
};

}  // namespace

BuiltObjects SceneFile::Build(eng::Engine& engine, const Pieces& pieces) const {
    Builder b(engine, doc_->file, pieces, doc_->count);
    b.Objects(doc_->objects, nullptr);
    b.Wire();
    return b.Take();
}

eng::Color PieceArgs::Colour(std::string_view key) const {
    auto it = texts_.find(key);
    std::optional<eng::Color> c;
    if (it != texts_.end()) c = ParseColour(it->second);
    if (!c)
        throw SceneFileError(file_ + ":" + std::to_string(line_) + ": the piece needs a colour \"" + std::string(key) +
                             "\"");
    return *c;
}

eng::GameObject* BuiltObjects::operator[](std::string_view name) const {
    bool several = false;
    eng::GameObject* o = Find(name, several);
    if (!o) throw SceneFileError(file_ + ":0: the scene needs one object named \"" + std::string(name) + "\"");
    return o;
}

std::size_t BuiltObjects::SlotOf(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(name)&mask;; i = (i + 1) & mask)
        if (!slots_[i].used || slots_[i].name == name) return i;
}

void BuiltObjects::Rehash(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    for (Slot& s : old)
        if (s.used) slots_[SlotOf(s.name)] = std::move(s);
}

void BuiltObjects::Reserve(std::size_t objects) {
    std::size_t slots = 16;
    while (slots * 7 < objects * 10) slots *= 2;  // at most 70% full
    if (slots > slots_.size()) Rehash(slots);
}

void BuiltObjects::Add(const std::string& name, eng::GameObject* object) {
    Reserve(used_ + 1);
    Slot& s = slots_[SlotOf(name)];
    if (s.used) {
        s.object = nullptr;
        return;
    }
    s = {name, object, true};
    ++used_;
}

eng::GameObject* BuiltObjects::Find(std::string_view name, bool& several) const {
    several = false;
    if (slots_.empty()) return nullptr;
    const Slot& s = slots_[SlotOf(name)];
    several = s.used && !s.object;
    return s.object;
}

namespace {
std::string& Folder() {
    static std::string folder = "assets/scenes";
    return folder;
}
}  // namespace

void SetSceneFolder(const std::string& folder) { Folder() = folder; }

void AddSceneTable(const std::string& name, SceneTable rows) { Tables()[name] = std::move(rows); }

const SceneFile& SceneFileNamed(const std::string& name) {
    static std::map<std::string, SceneFile, std::less<>> read;  // by path
    const std::string path = Folder() + "/" + name + ".json";
    auto it = read.find(path);
    if (it == read.end()) it = read.emplace(path, SceneFile::Read(path)).first;
    return it->second;
}

}  // namespace scenes
