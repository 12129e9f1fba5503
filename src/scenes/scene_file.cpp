#include "scenes/scene_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "scenes/component_types.h"
#include "scenes/scene_kit.h"

namespace scenes {

using nlohmann::json;

namespace {

// Every object of the document carries the line it starts on under this key.
constexpr const char* kLine = "@line";

// Builds the document as nlohmann's own parser does, and adds the line of each object.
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

struct SceneFile::Document {
    std::string file;
    json root;
};

SceneFile::SceneFile(std::unique_ptr<Document> doc) : doc_(std::move(doc)) {}
SceneFile::SceneFile(SceneFile&&) noexcept = default;
SceneFile& SceneFile::operator=(SceneFile&&) noexcept = default;
SceneFile::~SceneFile() = default;
const std::string& SceneFile::file() const { return doc_->file; }

SceneFile SceneFile::Read(const std::string& path) {
    // A scene is a few kilobytes; a device or a runaway file is not one.
    constexpr std::uintmax_t kLargest = 4u << 20;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw SceneFileError(path + ":0: is not a readable file");
    if (std::filesystem::file_size(path, ec) > kLargest) throw SceneFileError(path + ":0: is larger than 4 MB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneFileError(path + ":0: cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

SceneFile SceneFile::Parse(std::string_view text, const std::string& file) {
    auto doc = std::make_unique<Document>();
    doc->file = file;
    const char* cursor = text.data();
    LineSax sax(doc->root, &cursor, text.data());
    if (!json::sax_parse(TrackedIterator(text.data(), &cursor), TrackedIterator(text.data() + text.size(), &cursor),
                         &sax, nlohmann::json::input_format_t::json, true, /*ignore_comments=*/true)) {
        // nlohmann's message carries its own "line, column"; the file and line lead ours.
        std::string what = sax.error;
        if (auto at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
        throw SceneFileError(file + ":" + std::to_string(LineAt(text, sax.errorByte == 0 ? 0 : sax.errorByte - 1)) +
                             ": " + what);
    }
    if (!doc->root.is_object() || !doc->root.contains("objects") || !doc->root["objects"].is_array())
        throw SceneFileError(file + ":1: a scene file is an object with an \"objects\" list");
    return SceneFile(std::move(doc));
}

// --- Building ------------------------------------------------------------------------------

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

struct Pending {
    const json* spec;
    eng::GameObject* object;
};

class Builder {
public:
    Builder(eng::Engine& e, const std::string& file, const Pieces& pieces) : e_(e), file_(file), pieces_(pieces) {}

    [[noreturn]] void Fail(const json& at, const std::string& reason) const {
        int line = 0;
        if (at.is_object() && at.contains(kLine)) line = at[kLine].get<int>();
        throw SceneFileError(file_ + ":" + std::to_string(line) + ": " + reason);
    }

    // Keys each kind accepts besides the common ones.
    void CheckKeys(const json& o, std::initializer_list<const char*> allowed) const {
        static const char* const common[] = {kLine,        "kind",  "name", "at",     "children",
                                             "components", "shown", "tag",  "aliases"};
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            bool known = false;
            for (const char* c : common)
                if (!known && key == c) known = true;
            for (const char* a : allowed)
                if (!known && key == a) known = true;
            if (!known) Fail(o, "\"" + key + "\" is not a property of a " + o.value("kind", std::string("?")));
        }
    }

    // The value under the key, or null; one look-up (a build asks each object a dozen times).
    static const json* Get(const json& o, const char* key) {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }
    std::string Text(const json& o, const char* key, const std::string& fallback = {}) const {
        const json* v = Get(o, key);
        if (!v) return fallback;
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
    eng::Vec3 Place(const json& o, const char* key = "at") const {
        const json* found = Get(o, key);
        if (!found) return {};
        const json& v = *found;
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            Fail(o, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
        for (const json& n : v)
            if (!n.is_number()) Fail(o, std::string("\"") + key + "\" must hold numbers");
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.f};
    }
    std::pair<float, float> Size(const json& o) const {
        if (!o.contains("size")) Fail(o, "\"size\" is missing");
        const json& v = o["size"];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(o, "\"size\" must be [width, height]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    // "#RRGGBB", "#RRGGBBAA" or a colour of the palette.
    eng::Color Colour(const json& o, const char* key, eng::Color fallback) const {
        if (!o.contains(key)) return fallback;
        const std::string s = Text(o, key);
        if (auto c = ParseColour(s)) return *c;
        Fail(o, "\"" + s + "\" is not a colour (#RRGGBB, #RRGGBBAA or a name)");
    }
    eng::TextAlign Align(const json& o) const {
        const std::string a = Text(o, "align", "center");
        if (a == "center") return eng::TextAlign::Center;
        if (a == "left") return eng::TextAlign::Left;
        if (a == "right") return eng::TextAlign::Right;
        Fail(o, "\"align\" is left, center or right, not \"" + a + "\"");
    }

    // A piece of the scene that its C++ makes, at its place in the file's order; what it
    // makes can be wired like the file's own objects.
    void Piece(const json& o, eng::GameObject* parent) {
        const std::string name = Required(o, "name");
        auto it = pieces_.find(name);
        if (it == pieces_.end()) Fail(o, "the scene makes no piece \"" + name + "\"");
        WireReady(false);
        std::map<std::string, std::string, std::less<>> texts;
        for (auto p = o.begin(); p != o.end(); ++p)
            if (p.key() != "kind" && p.key() != "name" && p->is_string()) texts.emplace(p.key(), p->get<std::string>());
        const long before = LastSerial();
        it->second(e_, parent, built_, PieceSpec(file_, o[kLine].get<int>(), std::move(texts)));
        for (eng::GameObject* made : e_.objects())
            if (made->serial > before) built_.Add(made->name, made);
    }
    long LastSerial() const {
        const auto all = e_.objects();
        return all.empty() ? 0 : all.back()->serial;
    }

    void Objects(const json& list, eng::GameObject* parent) {
        if (!list.is_array()) Fail(list, "a list of objects is expected");
        for (const json& o : list) {
            if (!o.is_object()) Fail(list, "each object is a {...}");
            if (o.value("kind", std::string()) == "piece") {
                Piece(o, parent);
                continue;
            }
            // The top bar's parts are the kit's, one for every scene; they make several objects.
            const std::string kind = Required(o, "kind");
            const bool several = kind == "moneyDisplay" || kind == "cornerButton";
            const long before = several ? LastSerial() : 0;
            eng::GameObject* made = Make(o, parent);
            if (several) {
                for (eng::GameObject* each : e_.objects())
                    if (each->serial > before) built_.Add(each->name, each);
            } else {
                built_.Add(made->name, made);
            }
            if (o.contains("tag")) made->tag = Text(o, "tag");
            // A button is also named after its operation.
            if (o.contains("press") && o["press"].is_object() && o["press"].contains("operation") &&
                o["press"]["operation"].is_string())
                kit::Alias(made, o["press"]["operation"].get<std::string>());
            if (o.contains("aliases")) {
                if (!o["aliases"].is_array()) Fail(o, "\"aliases\" is a list of names");
                for (const json& a : o["aliases"]) {
                    if (!a.is_string()) Fail(o, "\"aliases\" is a list of names");
                    kit::Alias(made, a.get<std::string>());
                }
            }
            Components(o, made);
            pending_.push_back({&o, made});
            if (o.contains("children")) Objects(o["children"], made);
            if (!Flag(o, "shown", true)) made->SetActive(false);
        }
    }

    eng::GameObject* Make(const json& o, eng::GameObject* parent) {
        const std::string kind = Required(o, "kind");
        const std::string name = Required(o, "name");
        if (name.empty() || name.find_first_of(" \t/") != std::string::npos)
            Fail(o, "the name \"" + name + "\" must be one word without a slash");
        const eng::Vec3 at = Place(o);
        if (kind == "node") {
            CheckKeys(o, {});
            return kit::Node(e_, name, at, parent);
        }
        if (kind == "camera") {
            CheckKeys(o, {"background"});
            if (parent) Fail(o, "the camera stands at the root");
            auto* cam = kit::MainCamera(e_, o.contains("at") ? at : eng::Vec3{0, 0, -10},
                                        Colour(o, "background", eng::Color::Rgb(40, 40, 48)));
            cam->gameObject->name = name;
            return cam->gameObject;
        }
        if (kind == "source") {
            CheckKeys(o, {"volume", "clip", "loop"});
            auto* source = kit::Source(e_, name, parent, Number(o, "volume", 1));
            source->clip = Text(o, "clip");
            source->loop = Flag(o, "loop", false);
            return source->gameObject;
        }
        if (kind == "screen") {
            CheckKeys(o, {"size"});
            const auto [w, h] = Size(o);
            return kit::ScreenNode(e_, name, at, w, h, parent);
        }
        if (kind == "panel" || kind == "button" || kind == "toggle") {
            CheckKeys(o, {"size", "sprite", "color", "catches", "press", "change", "interactable", "tintsPicture"});
            const auto [w, h] = Size(o);
            const eng::Color color = Colour(o, "color", eng::colors::white);
            auto* img = kit::Panel(e_, name, Text(o, "sprite"), at, w, h, parent, color);
            if (Flag(o, "catches", false)) img->raycastTarget = true;
            if (kind == "button") {
                if (!o.contains("press")) Fail(o, "a button says what a press does (\"press\")");
                auto* b = kit::Control<eng::Button>(img);
                b->interactable = Flag(o, "interactable", true);
                // A control that is never pressed can keep its picture's own colours.
                if (!Flag(o, "tintsPicture", true)) b->targetGraphic = nullptr;
            } else if (kind == "toggle") {
                kit::Control<eng::Toggle>(img);
            } else if (o.contains("press") || o.contains("change")) {
                Fail(o, "only a button or a toggle is pressed");
            }
            return img->gameObject;
        }
        if (kind == "label") {
            CheckKeys(o, {"size", "text", "fontSize", "color", "align", "outline"});
            const auto [w, h] = Size(o);
            auto* t = kit::Label(e_, name, Text(o, "text"), at, w, h, Number(o, "fontSize", 40),
                                 Colour(o, "color", eng::colors::white), parent, Align(o));
            t->outline = Colour(o, "outline", t->outline);
            return t->gameObject;
        }
        if (kind == "sprite") {
            CheckKeys(o, {"size", "sprite", "order", "color"});
            const auto [w, h] = Size(o);
            auto* r =
                kit::Sprite(e_, name, Required(o, "sprite"), at, w, h, static_cast<int>(Number(o, "order", 0)), parent);
            r->color = Colour(o, "color", r->color);
            return r->gameObject;
        }
        if (kind == "moneyDisplay") {
            CheckKeys(o, {"text"});
            if (parent || o.contains("at")) Fail(o, "the money stands in the top bar");
            return kit::MoneyDisplay(e_, name, Text(o, "text", "0"))->gameObject;
        }
        if (kind == "cornerButton") {
            CheckKeys(o, {"icon", "iconName", "press"});
            if (parent || o.contains("at")) Fail(o, "the corner button stands in the top bar");
            if (!o.contains("press") || !o["press"].is_object()) Fail(o, "a button says what a press does (\"press\")");
            return kit::CornerButton(e_, name, Required(o["press"], "operation"), nullptr, Required(o, "icon"),
                                     Required(o, "iconName"))
                ->gameObject;
        }
        if (kind == "slider") {
            CheckKeys(o, {"size", "range", "background", "fill", "backSprite", "fillSprite"});
            const auto [w, h] = Size(o);
            const eng::Vec3 range = Place(o, "range");
            return kit::MakeSlider(e_, name, at, w, h, range.x, range.y, Colour(o, "background", kit::palette::white),
                                   Colour(o, "fill", kit::palette::green), parent, Text(o, "backSprite", "ui_bar_bg"),
                                   Text(o, "fillSprite", "ui_bar_fill"))
                ->gameObject;
        }
        Fail(o, "\"" + kind + "\" is not a kind of object");
    }

    void Components(const json& o, eng::GameObject* object) {
        if (!o.contains("components")) return;
        const json& list = o["components"];
        if (!list.is_array()) Fail(o, "\"components\" is a list");
        for (const json& c : list) {
            if (!c.is_object()) Fail(o, "each component is a {...}");
            for (const auto& [key, value] : c.items())
                if (key != kLine && key != "type" && key != "wire" && key != "set")
                    Fail(c, "\"" + key + "\" is not a property of a component (type, wire, set)");
            const std::string type = Required(c, "type");
            eng::Component* made = AddComponentOfType(object, type);
            if (!made) Fail(c, "\"" + type + "\" is not a component type");
            Values(c, made, type);
            Entries(c, "wire", "maps fields to object names", [&](const std::string& field, const std::string& to) {
                if (!made->FindField(field)) Fail(c, type + " declares no field \"" + field + "\"");
                wires_.push_back({&c, made, field, to});
            });
        }
    }

    // An object by its name, or by a path from a uniquely named one ("panel/slider"); null
    // while it is not made (an error when `atEnd`), an error when the name fits several.
    eng::GameObject* Find(const json& at, const std::string& path, bool atEnd = true) const {
        const std::string first = path.substr(0, path.find('/'));
        bool several = false;
        eng::GameObject* o = built_.Find(first, several);
        if (several) Fail(at, "\"" + first + "\" names several objects of this file");
        if (!o) {
            if (!atEnd) return nullptr;
            Fail(at, "no object of this file is named \"" + first + "\"");
        }
        for (std::size_t from = first.size(); from < path.size();) {
            const std::size_t next = std::min(path.find('/', from + 1), path.size());
            const std::string part = path.substr(from + 1, next - from - 1);
            std::vector<eng::GameObject*> found;
            Descendants(o, part, found);
            if (found.empty() && !atEnd) return nullptr;
            if (found.size() != 1)
                Fail(at, "\"" + path + "\" names " + (found.empty() ? "no" : "several") + " objects");
            o = found.front();
            from = next;
        }
        return o;
    }
    static void Descendants(eng::GameObject* o, const std::string& name, std::vector<eng::GameObject*>& out) {
        for (eng::GameObject* child : o->transform.children()) {
            if (child->name == name) out.push_back(child);
            Descendants(child, name, out);
        }
    }

    // The component of the object that has the operation.
    eng::Component* Performer(const json& at, const std::string& objectName, const std::string& operation) const {
        eng::GameObject* o = Find(at, objectName);
        for (const auto& c : o->components())
            if (c->HasOperation(operation)) return c.get();
        Fail(at, "nothing on \"" + objectName + "\" has the operation \"" + operation + "\"");
    }

    // {"on": object, "operation": name, "first": name, "then": name}: the operation names
    // the control; "first" and "then" run around it (a click, say).
    std::function<void()> Action(const json& owner, const json& a, std::string& operation) const {
        if (!a.is_object()) Fail(owner, "a press is {\"on\": ..., \"operation\": ...}");
        for (const auto& [key, value] : a.items())
            if (key != kLine && key != "on" && key != "operation" && key != "first" && key != "then")
                Fail(a, "\"" + key + "\" is not a property of a press (on, operation, first, then)");
        const std::string on = Required(a, "on");
        operation = Required(a, "operation");
        std::vector<std::pair<eng::Component*, std::string>> steps;
        // "first" and "then" name an operation of the same object, or "object.Operation".
        for (const char* key : {"first", "", "then"}) {
            const std::string step = *key ? Text(a, key) : operation;
            if (step.empty()) continue;
            const std::size_t dot = *key ? step.find('.') : std::string::npos;
            if (dot == std::string::npos)
                steps.emplace_back(Performer(a, on, step), step);
            else
                steps.emplace_back(Performer(a, step.substr(0, dot), step.substr(dot + 1)), step.substr(dot + 1));
        }
        return [steps] {
            for (const auto& [component, op] : steps) component->Call(op);
        };
    }

    // Each text entry of the component's map `key` (field -> text), without the line mark.
    template <class Fn>
    void Entries(const json& spec, const char* key, const char* says, Fn fn) const {
        if (!spec.contains(key)) return;
        const json& map = spec[key];
        if (!map.is_object()) Fail(spec, std::string("\"") + key + "\" " + says);
        for (const auto& [field, value] : map.items()) {
            if (field == kLine) continue;
            if (!value.is_string()) Fail(spec, "\"" + field + "\" takes a text");
            fn(field, value.template get<std::string>());
        }
    }

    // "set": a text (or a colour, for a colour field) or a list of texts for each field.
    void Values(const json& spec, eng::Component* component, const std::string& type) const {
        if (!spec.contains("set")) return;
        const json& map = spec["set"];
        if (!map.is_object()) Fail(spec, "\"set\" maps fields to values");
        for (const auto& [field, value] : map.items()) {
            if (field == kLine) continue;
            bool taken = false;
            if (value.is_string()) {
                const std::string text = value.get<std::string>();
                taken = kit::SetValue(component, field, {.text = &text});
                if (const auto color = ParseColour(text); !taken && color)
                    taken = kit::SetValue(component, field, {.color = &*color});
            } else if (value.is_array()) {
                std::vector<std::string> list;
                for (const json& v : value) {
                    if (!v.is_string()) Fail(spec, "\"" + field + "\" is a list of texts");
                    list.push_back(v.get<std::string>());
                }
                taken = kit::SetValue(component, field, {.list = &list});
            }
            if (!taken) Fail(spec, type + " declares no field \"" + field + "\" that takes this value");
        }
    }

    // Wires each field whose object is made by now (all of them at the end), so that a
    // piece finds the fields of the objects before it set.
    void WireReady(bool atEnd) {
        for (Wiring& w : wires_) {
            if (w.done) continue;
            eng::GameObject* target = Find(*w.spec, w.to, atEnd);
            if (!target) continue;
            try {
                kit::Wire(w.component, w.field, target);
            } catch (const std::logic_error& e) {
                Fail(*w.spec, e.what());
            }
            w.done = true;
        }
    }

    void Wire() {
        WireReady(true);
        for (const auto& [spec, object] : pending_) {
            if (spec->contains("press")) {
                std::string operation;
                auto action = Action(*spec, (*spec)["press"], operation);
                object->GetComponent<eng::Button>()->BindAction(operation, std::move(action));
            }
            if (spec->contains("change")) {
                std::string operation;
                auto action = Action(*spec, (*spec)["change"], operation);
                object->GetComponent<eng::Toggle>()->AddListener([action](bool) { action(); });
            }
        }
    }

    BuiltObjects Take() { return std::move(built_); }

private:
    eng::Engine& e_;
    const std::string& file_;
    const Pieces& pieces_;
    BuiltObjects built_{file_};
    std::vector<Pending> pending_;
    struct Wiring {
        const json* spec;
        eng::Component* component;
        std::string field, to;
        bool done = false;
    };
    std::vector<Wiring> wires_;
};

}  // namespace

BuiltObjects SceneFile::Build(eng::Engine& engine, const Pieces& pieces) const {
    Builder b(engine, doc_->file, pieces);
    b.Objects(doc_->root["objects"], nullptr);
    b.Wire();
    return b.Take();
}

eng::Color PieceSpec::Colour(std::string_view key) const {
    auto it = texts_.find(key);
    std::optional<eng::Color> c;
    if (it != texts_.end()) c = ParseColour(it->second);
    if (!c)
        throw SceneFileError(file_ + ":" + std::to_string(line_) + ": the piece needs a colour \"" + std::string(key) +
                             "\"");
    return *c;
}

eng::GameObject* BuiltObjects::operator[](std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end() || !it->second)
        throw SceneFileError(file_ + ":0: the scene needs one object named \"" + std::string(name) + "\"");
    return it->second;
}

namespace {
std::string& Folder() {
    static std::string folder = "assets/scenes";
    return folder;
}
}  // namespace

void SetSceneFolder(const std::string& folder) { Folder() = folder; }

const SceneFile& SceneFileNamed(const std::string& name) {
    static std::map<std::string, SceneFile, std::less<>> read;  // by path
    const std::string path = Folder() + "/" + name + ".json";
    auto it = read.find(path);
    if (it == read.end()) it = read.emplace(path, SceneFile::Read(path)).first;
    return it->second;
}

}  // namespace scenes
