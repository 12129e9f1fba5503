#include "app/control.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/image.h"
#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "state/keys.h"

namespace pulpora {

namespace {

// Longest run of game time one command may ask for: a day.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

std::string Num(float v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "nan";
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream ss(line);
    for (std::string w; ss >> w;) out.push_back(w);
    return out;
}

std::optional<long> ParseLong(const std::string& s) {
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(const std::string& s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Join(const std::vector<std::string>& items, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? sep : "") + items[i];
    return out;
}

std::string Ok(const std::string& value = "") { return value.empty() ? "ok" : "ok " + value; }
std::string Error(const std::string& reason) { return "error " + reason; }

// The text after the first `skip` words of the line, as typed.
std::string Rest(const std::string& line, int skip) {
    size_t i = 0;
    for (int w = 0; w < skip; ++w) {
        while (i < line.size() && line[i] == ' ') ++i;
        while (i < line.size() && line[i] != ' ') ++i;
    }
    if (i < line.size() && line[i] == ' ') ++i;
    return line.substr(i);
}

}  // namespace

std::string EscapeLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string Execute(Session& s, const std::string& rawLine, bool& quit) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto w = Words(line);
    if (w.empty()) return Error("empty command");
    const std::string& cmd = w[0];
    auto need = [&](size_t n) { return w.size() == n + 1; };
    auto object = [&](const std::string& path, eng::GameObject*& out) -> std::string {
        std::string why;
        out = s.Find(path, &why);
        return out ? "" : why;
    };

    if (cmd == "scene") {
        if (!need(0)) return Error("usage: scene");
        return Ok(std::to_string(s.engine().activeSceneIndex()));
    }
    if (cmd == "load") {
        auto idx = need(1) ? ParseLong(w[1]) : std::nullopt;
        if (!idx || *idx < 0 || *idx > 1000) return Error("usage: load <scene index>");
        std::string why;
        if (!s.Load(static_cast<int>(*idx), &why)) return Error(why);
        return Ok();
    }
    if (cmd == "wait") {
        auto sec = need(1) ? ParseFloat(w[1]) : std::nullopt;
        if (!sec || *sec < 0) return Error("usage: wait <seconds>, a number of 0 or more");
        double frames = std::round(static_cast<double>(*sec) * 60.0);
        if (frames > kMaxFrames) return Error("wait is limited to one day of game time");
        s.Frames(static_cast<int>(frames));
        return Ok();
    }
    if (cmd == "frames") {
        auto n = need(1) ? ParseLong(w[1]) : std::nullopt;
        if (!n || *n < 0) return Error("usage: frames <n>, a whole number of 0 or more");
        if (*n > kMaxFrames) return Error("frames is limited to one day of game time");
        s.Frames(static_cast<int>(*n));
        return Ok();
    }
    if (cmd == "objects") {
        if (!need(0)) return Error("usage: objects");
        return Ok(Join(s.VisibleNames(), " "));
    }
    if (cmd == "visible" || cmd == "text" || cmd == "color" || cmd == "value" || cmd == "interactable" ||
        cmd == "where" || cmd == "tap") {
        if (!need(1)) return Error("usage: " + cmd + " <path>");
        eng::GameObject* o = nullptr;
        if (auto why = object(w[1], o); !why.empty()) return Error(why);
        if (cmd == "visible") return Ok(o->activeInHierarchy() ? "true" : "false");
        if (cmd == "text") {
            auto* t = o->GetComponent<eng::Text>();
            if (!t && o->GetComponent<eng::Button>()) t = o->GetComponentInChildren<eng::Text>();
            if (!t) return Error(w[1] + " has no text");
            return Ok(EscapeLine(t->text));
        }
        if (cmd == "color") {
            if (auto* t = o->GetComponent<eng::Text>()) return Ok(t->color.Hex());
            if (auto* img = o->GetComponent<eng::Image>()) return Ok(img->color.Hex());
            return Error(w[1] + " has no text or image");
        }
        if (cmd == "value") {
            auto* sl = o->GetComponent<eng::Slider>();
            if (!sl) return Error(w[1] + " is not a slider");
            return Ok(Num(sl->value()) + " " + Num(sl->minValue) + " " + Num(sl->maxValue));
        }
        if (cmd == "interactable") {
            auto* b = o->GetComponent<eng::Selectable>();
            if (!b) return Error(w[1] + " is not a button");
            return Ok(b->interactable ? "true" : "false");
        }
        if (cmd == "where") {
            eng::Vec3 p = s.Where(o);
            return Ok(Num(p.x) + " " + Num(p.y));
        }
        std::string why;
        if (!s.Tap(w[1], &why)) return Error(why);
        return Ok();
    }
    if (cmd == "drag") {
        if (!need(2)) return Error("usage: drag <path> <path>");
        std::string why;
        if (!s.Drag(w[1], w[2], &why)) return Error(why);
        return Ok();
    }
    if (cmd == "touch") {
        if (!need(3)) return Error("usage: touch down|move|up <x> <y>");
        auto x = ParseFloat(w[2]), y = ParseFloat(w[3]);
        if (!x || !y) return Error("touch needs numeric coordinates");
        Session::Phase ph;
        if (w[1] == "down") ph = Session::Phase::Down;
        else if (w[1] == "move") ph = Session::Phase::Move;
        else if (w[1] == "up") ph = Session::Phase::Up;
        else return Error("touch phase must be down, move or up");
        s.Touch(ph, *x, *y);
        return Ok();
    }
    if (cmd == "get") {
        if (!need(1)) return Error("usage: get <key>");
        auto v = s.prefs().Get(w[1]);
        if (!v) return Ok("none");
        if (auto* i = std::get_if<int>(&*v)) return Ok("int " + std::to_string(*i));
        if (auto* f = std::get_if<float>(&*v)) return Ok("float " + Num(*f));
        return Ok("string " + EscapeLine(std::get<std::string>(*v)));
    }
    if (cmd == "set") {
        if (w.size() < 3 || (w.size() < 4 && w[2] != "string"))
            return Error("usage: set <key> int|float|string <value>");
        const std::string& key = w[1];
        auto type = state::TypeFromName(w[2]);
        if (!type) return Error("type must be int, float or string");
        if (auto why = state::CheckKeyType(key, *type); !why.empty()) return Error(why);
        std::string value = Rest(line, 3);
        eng::KeyValueStore::Value v;
        if (*type == state::ValueType::Int) {
            auto n = need(3) ? ParseLong(w[3]) : std::nullopt;
            if (!n || *n < INT32_MIN || *n > INT32_MAX) return Error("not a 32-bit integer: " + value);
            v = static_cast<int>(*n);
        } else if (*type == state::ValueType::Float) {
            auto f = need(3) ? ParseFloat(w[3]) : std::nullopt;
            if (!f) return Error("not a finite number: " + value);
            v = *f;
        } else {
            v = value;
        }
        if (!s.prefs().Set(key, v)) return Error("the save could not be written");
        return Ok();
    }
    if (cmd == "sounds") {
        if (!need(0)) return Error("usage: sounds");
        return Ok(Join(s.game().TakeSounds(), " "));
    }
    if (cmd == "log") {
        if (!need(0)) return Error("usage: log");
        auto lines = s.engine().TakeLog();
        for (auto& l : lines) l = EscapeLine(l);
        return Ok(Join(lines, " | "));
    }
    if (cmd == "timescale") {
        if (!need(0)) return Error("usage: timescale");
        return Ok(Num(s.engine().time.timeScale));
    }
    if (cmd == "screenshot") {
        std::string file = Rest(line, 1);
        if (file.empty()) return Error("usage: screenshot <file.png>");
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return Error("the file name must end in .png");
        std::string why;
        if (!s.Screenshot(file, &why)) return Error(why);
        return Ok();
    }
    if (cmd == "links") {
        if (!need(0)) return Error("usage: links");
        return Ok(Join(s.device().TakeLinks(), " "));
    }
    if (cmd == "locale") {
        if (!need(1)) return Error("usage: locale <language code>|none");
        if (!s.device().SetLocale(w[1])) return Error("not a language code: " + w[1]);
        return Ok();
    }
    if (cmd == "quit") {
        quit = true;
        return Ok();
    }
    return Error("unknown command " + cmd);
}

int RunControl(Session& session, std::istream& in, std::ostream& out) {
    bool quit = false;
    // The game's own quit button ends the session too, once its command is answered.
    for (std::string line; !quit && !session.device().quitRequested() && std::getline(in, line);)
        out << Execute(session, line, quit) << '\n' << std::flush;
    return 0;
}

}  // namespace pulpora
