/*
 * Drives a game session through a line-based text protocol. RunControl reads a line, the command
 * table splits it into words, checks their number and calls the handler, and the answer goes back
 * as one line starting with "ok" or "error". Handlers reach the game through the session in their
 * CommandCall and keep nothing of their own between calls. A standard exception from a handler
 * becomes an error answer, so the commands after it can still be given.
 */
#include "app/control.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <istream>
#include <map>
#include <ostream>

#include "engine/image.h"
#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "platform/house_video.h"
#include "state/keys.h"

namespace pulpora {

namespace {

// Longest run of game time one command may ask for: a day.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

// SplitWords and RestFrom both use this test; if they differed, the rest of a line would start at
// another word than the arguments suggest.
bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
// "0.1", with no trailing digits.
std::string Num(float v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "nan";
}

// Takes the whole string or nothing: "12x", " 12", "+12", an empty string and a number too large
// for long all give nullopt.
std::optional<long> ParseLong(const std::string& s) {
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Same all-or-nothing rule as ParseLong. from_chars also reads "inf" and "nan", so the finite test
// keeps them out of durations, coordinates and saved values.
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

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there does not start one.
size_t Utf8Length(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t n;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so they fall through to the last branch together
    // with stray continuation bytes.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            lo = 0xA0;  // no overlong forms
        else if (b == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            lo = 0x90;
        else if (b == 0xF4)
            hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Tested before the later bytes are read. A sequence cut off by the end of the text counts as
    // invalid: a final E2 82 is escaped as two separate bytes.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    // Starts at the third byte, as the second has been held to its own narrower range above.
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// ---------------------------------------------------------------- the commands

Answer WithObject(CommandCall& c, const std::function<Answer(eng::GameObject&)>& f) {
    std::string why;
    eng::GameObject* o = c.session.Find(c.args[0], &why);
    // The callback is not run when the lookup fails, so handlers built on this one always get an
    // existing object.
    if (!o) return Answer::Error(why);
    return f(*o);
}

Answer Scene(CommandCall& c) { return Answer::Ok(std::to_string(c.session.engine().activeSceneIndex())); }

Answer Load(CommandCall& c) {
    auto idx = ParseLong(c.args[0]);
    // The upper bound keeps the cast to int exact; whether such a scene exists is left to
    // Session::Load.
    if (!idx || *idx < 0 || *idx > 1000) return Answer::Error("usage: load <scene index>");
    std::string why;
    if (!c.session.Load(static_cast<int>(*idx), &why)) return Answer::Error(why);
    return Answer::Ok();
}

// The count arrives as a double so that it can be compared with the limit before the cast, which
// would be undefined for a value outside int's range. The limit is 5184000 frames, which fits.
// Callers have already refused negative counts.
Answer RunFrames(CommandCall& c, double frames, const std::string& name) {
    if (frames > kMaxFrames) return Answer::Error(name + " is limited to one day of game time");
    c.session.Frames(static_cast<int>(frames));
    return Answer::Ok();
}

Answer Wait(CommandCall& c) {
    auto sec = ParseFloat(c.args[0]);
    if (!sec || *sec < 0) return Answer::Error("usage: wait <seconds>, a number of 0 or more");
    // Sixty frames make a second, rounded to the nearest frame: 0.5 gives 30, 0.01 gives 0.6 and
    // so 1, and 0.008 gives 0.48 and so none.
    return RunFrames(c, std::round(static_cast<double>(*sec) * 60.0), "wait");
}

Answer Frames(CommandCall& c) {
    auto n = ParseLong(c.args[0]);
    if (!n || *n < 0) return Answer::Error("usage: frames <n>, a whole number of 0 or more");
    return RunFrames(c, static_cast<double>(*n), "frames");
}

Answer Objects(CommandCall& c) { return Answer::Ok(Join(c.session.VisibleNames(), " ")); }

Answer Visible(CommandCall& c) {
    return WithObject(c, [](eng::GameObject& o) { return Answer::Ok(o.activeInHierarchy() ? "true" : "false"); });
}

Answer Text(CommandCall& c) {
    return WithObject(c, [&](eng::GameObject& o) {
        auto* t = o.GetComponent<eng::Text>();
        // Only a button falls back to a text among its children. For another object without its
        // own text the answer is an error, not some text found inside it.
        if (!t && o.GetComponent<eng::Button>()) t = o.GetComponentInChildren<eng::Text>();
        if (!t) return Answer::Error(c.args[0] + " has no text");
        return Answer::Ok(t->text);
    });
}

Answer ColorOf(CommandCall& c) {
    return WithObject(c, [&](eng::GameObject& o) {
        // When an object has both, the text's colour is the one reported.
        if (auto* t = o.GetComponent<eng::Text>()) return Answer::Ok(t->color.Hex());
        if (auto* img = o.GetComponent<eng::Image>()) return Answer::Ok(img->color.Hex());
        return Answer::Error(c.args[0] + " has no text or image");
    });
}

Answer Value(CommandCall& c) {
    return WithObject(c, [&](eng::GameObject& o) {
        auto* sl = o.GetComponent<eng::Slider>();
        if (!sl) return Answer::Error(c.args[0] + " is not a slider");
        // The order is current value, minimum, maximum: a slider at 2.5 between 0 and 10 reads
        // "2.5 0 10".
        return Answer::Ok(Num(sl->value()) + " " + Num(sl->minValue) + " " + Num(sl->maxValue));
    });
}

Answer Interactable(CommandCall& c) {
    return WithObject(c, [&](eng::GameObject& o) {
        auto* b = o.GetComponent<eng::Selectable>();
        if (!b) return Answer::Error(c.args[0] + " is not a button");
        return Answer::Ok(b->interactable ? "true" : "false");
    });
}

Answer Where(CommandCall& c) {
    return WithObject(c, [&](eng::GameObject& o) {
        eng::Vec3 p = c.session.Where(&o);
        return Answer::Ok(Num(p.x) + " " + Num(p.y));
    });
}

Answer Tap(CommandCall& c) {
    std::string why;
    if (!c.session.Tap(c.args[0], &why)) return Answer::Error(why);
    return Answer::Ok();
}

Answer Drag(CommandCall& c) {
    std::string why;
    if (!c.session.Drag(c.args[0], c.args[1], &why)) return Answer::Error(why);
    return Answer::Ok();
}

Answer Touch(CommandCall& c) {
    // Coordinates and phase are both checked before the session hears of the touch, so a mistyped
    // command sends nothing.
    auto x = ParseFloat(c.args[1]), y = ParseFloat(c.args[2]);
    if (!x || !y) return Answer::Error("touch needs numeric coordinates");
    Session::Phase ph;
    if (c.args[0] == "down")
        ph = Session::Phase::Down;
    else if (c.args[0] == "move")
        ph = Session::Phase::Move;
    else if (c.args[0] == "up")
        ph = Session::Phase::Up;
    else
        return Answer::Error("touch phase must be down, move or up");
    std::string why;
    if (!c.session.Touch(ph, *x, *y, &why)) return Answer::Error(why);
    return Answer::Ok();
}

// The type comes before the value, so the int 3 and the string "3" can be told apart. A missing
// key is a normal answer, "none", not an error.
Answer Get(CommandCall& c) {
    auto v = c.session.prefs().Get(c.args[0]);
    if (!v) return Answer::Ok("none");
    if (auto* i = std::get_if<int>(&*v)) return Answer::Ok("int " + std::to_string(*i));
    if (auto* f = std::get_if<float>(&*v)) return Answer::Ok("float " + Num(*f));
    return Answer::Ok("string " + std::get<std::string>(*v));
}

// The type name, the number of words, the key's own type and the value's form are all checked
// before TrySet, so a refused command leaves the save as it was.
Answer Set(CommandCall& c) {
    const std::string& key = c.args[0];
    auto type = state::TypeFromName(c.args[1]);
    if (!type) return Answer::Error("type must be int, float or string");
    // A string may contain spaces or be empty, so only numbers need exactly three words. The
    // table's minimum of two is there for an empty string, as in "set name string".
    if (*type != state::ValueType::String && c.args.size() != 3)
        return Answer::Error("usage: set <key> int|float|string <value>");
    if (auto why = state::CheckKeyType(key, *type); !why.empty()) return Answer::Error(why);
    eng::KeyValueStore::Value v;
    if (*type == state::ValueType::Int) {
        auto n = ParseLong(c.args[2]);
        // long may be wider than int, so the range is tested before the cast narrows the value.
        if (!n || *n < INT32_MIN || *n > INT32_MAX) return Answer::Error("not a 32-bit integer: " + c.args[2]);
        v = static_cast<int>(*n);
    } else if (*type == state::ValueType::Float) {
        auto f = ParseFloat(c.args[2]);
        if (!f) return Answer::Error("not a finite number: " + c.args[2]);
        v = *f;
    } else {
        // Taken from the raw line because splitting into words would lose repeated spaces inside
        // the value.
        v = c.RestFrom(2);
    }
    if (!c.session.prefs().TrySet(key, v)) return Answer::Error("the save could not be written; nothing was changed");
    return Answer::Ok();
}

Answer Sounds(CommandCall& c) { return Answer::Ok(Join(c.session.game().TakeSounds(), " ")); }

Answer Log(CommandCall& c) { return Answer::Ok(Join(c.session.engine().TakeLog(), " | ")); }

Answer TimeScale(CommandCall& c) { return Answer::Ok(Num(c.session.engine().time.timeScale)); }

Answer Screenshot(CommandCall& c) {
    std::string file = c.RestFrom(0);
    // The size test asks for at least one character before ".png" and also keeps the substr start
    // from wrapping below zero on a short name.
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
        return Answer::Error("the file name must end in .png");
    std::string why;
    if (!c.session.Screenshot(file, &why)) return Answer::Error(why);
    return Answer::Ok();
}

// The app's pause or resume notification, as the window sends it, then one frame.
Answer PauseOrResume(CommandCall& c, bool paused) {
    c.session.game().SetPaused(paused);
    c.session.Frames(1);
    return Answer::Ok();
}

// The house video's hooks: make the next load or show fail, or close a showing video.
Answer Ad(CommandCall& c) {
    const std::string& what = c.args[0];
    // The message is free text from the raw line: "ad fail-load no fill" passes on "no fill".
    // These two hooks concern a later attempt and so answer ok at once, while close acts now and
    // can fail.
    if (what == "fail-load" && c.args.size() > 1)
        c.session.ads().FailNextLoad(c.RestFrom(1));
    else if (what == "fail-show" && c.args.size() > 1)
        c.session.ads().FailNextShow(c.RestFrom(1));
    else if (what == "close" && c.args.size() == 1)
        return c.session.ads().CloseEarly() ? Answer::Ok() : Answer::Error("no video is showing");
    else
        return Answer::Error("usage: ad fail-load <message> | ad fail-show <message> | ad close");
    return Answer::Ok();
}

Answer Quit(CommandCall& c) {
    // Only raises a flag. Execute passes it on along with the answer, so "ok" is still printed
    // before RunControl's loop ends.
    c.quit = true;
    return Answer::Ok();
}

// One key, as the window passes it on, then the frames its touches take and one more.
Answer KeyCommand(CommandCall& c) {
    std::string name = c.args[0];
    // Makes key names match in either case. A single letter is lowered too, so "A" and "a" send
    // the same character.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    static const std::map<std::string, eng::Key> kNames = {
        {"tab", eng::Key::Next},    {"shift-tab", eng::Key::Previous}, {"up", eng::Key::Up},
        {"down", eng::Key::Down},   {"left", eng::Key::Left},          {"right", eng::Key::Right},
        {"enter", eng::Key::Press}, {"space", eng::Key::Press},        {"escape", eng::Key::Escape}};
    eng::KeyStroke press{eng::Key::Character};
    if (auto it = kNames.find(name); it != kNames.end())
        press = {it->second};
    else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        press.character = name[0];
    else
        return Answer::Error("usage: key tab|shift-tab|up|down|left|right|enter|space|escape|<letter>|<digit>");
    // Tested before KeyDown, so a refused command leaves the focus ring as it was.
    if (c.session.game().paused()) return Answer::Error("the game is paused; resume it first");
    eng::FocusRing& ring = c.session.engine().focus;
    ring.KeyDown(press);
    // Gives the ring up to 120 frames, two seconds of game time, to become idle. The cap keeps a
    // ring that stays busy from holding the command forever.
    for (int i = 0; i < 120 && !ring.idle(); ++i) c.session.Frames(1);
    c.session.Frames(1);
    return Answer::Ok();
}

Answer Links(CommandCall& c) { return Answer::Ok(Join(c.session.device().TakeLinks(), " ")); }

Answer Locale(CommandCall& c) {
    // The word goes to the device unchanged, "none" included; the device decides whether it is
    // accepted.
    if (!c.session.device().SetLocale(c.args[0])) return Answer::Error("not a language code: " + c.args[0]);
    return Answer::Ok();
}

}  // namespace

// `index` counts arguments without the command name, as handlers see them in args. For "set name
// string a  b", RestFrom(2) passes over "set", "name" and "string" and returns "a  b" with both
// spaces kept.
std::string CommandCall::RestFrom(std::size_t index) const {
    size_t i = 0;
    for (size_t w = 0; w <= index; ++w) {  // the name, then `index` arguments
        while (i < line.size() && IsSeparator(line[i])) ++i;
        while (i < line.size() && !IsSeparator(line[i])) ++i;
    }
    // Further separators belong to the result, so two spaces before a value leave one at its
    // start. At the end of the line the result is empty.
    if (i < line.size()) ++i;  // the one separator before the rest
    return line.substr(i);
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) ++i;
        // Separators at the end of a line would otherwise add an empty word. A blank line gives no
        // words at all, which Execute answers with "empty command".
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Keeps an answer on one line without losing anything: line breaks become escapes, and a backslash
// is doubled so that text which already looks like an escape stays distinct from a real one. Other
// valid UTF-8, tabs included, passes unchanged, while a stray byte FF becomes \xFF.
std::string EscapeLine(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        // NUL is valid UTF-8, but is sent down the invalid-byte path so that it comes out as \x00.
        const size_t n = c == '\0' ? 0 : Utf8Length(text, i);
        if (n == 0) {
            const auto b = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
            // Moves on by one byte only, as the next one may begin a valid character.
            ++i;
            continue;
        }
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out.append(text, i, n);
        i += n;
    }
    return out;
}

// A negative maxArgs means no upper limit. Adding a name that is already there replaces its entry.
void CommandTable::Add(const std::string& name, std::string usage, int minArgs, int maxArgs, CommandHandler handler) {
    commands_[name] = {std::move(usage), minArgs, maxArgs, std::move(handler)};
}

std::vector<std::string> CommandTable::Names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : commands_) out.push_back(name);
    return out;
}

std::string CommandTable::Usage(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? "" : it->second.usage;
}

std::string CommandTable::Execute(Session& session, const std::string& rawLine, bool& quit) const {
    std::string line = rawLine;
    // The reader splits at \n alone, so a line ended with \r\n still carries its \r, which would
    // otherwise stick to the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CommandCall call{session, SplitWords(line), line};
    Answer answer;
    if (call.args.empty()) {
        answer = Answer::Error("empty command");
    } else if (auto it = commands_.find(call.args[0]); it == commands_.end()) {
        answer = Answer::Error("unknown command " + call.args[0] + "; the commands are: " + Join(Names(), " "));
    } else {
        const Command& cmd = it->second;
        // From here args[0] is the first argument. The raw line keeps the command name, which is
        // why RestFrom skips one word more than its index.
        call.args.erase(call.args.begin());
        const int n = static_cast<int>(call.args.size());
        // Handlers rely on this test and index args below minArgs without checking; those that
        // take a varying number of words look at the size themselves.
        if (n < cmd.minArgs || (cmd.maxArgs >= 0 && n > cmd.maxArgs)) {
            answer = Answer::Error("usage: " + cmd.usage);
        } else {
            try {
                answer = cmd.handler(call);
            } catch (const std::exception& e) {
                // Nothing is rolled back: what the handler changed before it threw stays changed.
                answer = Answer::Error(std::string("the command failed: ") + e.what());
            }
        }
    }
    // Set whatever the outcome, so the caller does not go on with a value left from an earlier
    // command.
    quit = call.quit;
    // Every answer goes through the one escape, so no command can break the line.
    if (answer.ok) return answer.text.empty() ? "ok" : "ok " + EscapeLine(answer.text);
    return "error " + EscapeLine(answer.text);
}

// The two numbers are the fewest and most words after the name. Those with -1 take free text,
// which their handlers read through RestFrom.
void AddCoreCommands(CommandTable& t) {
    t.Add("scene", "scene", 0, 0, Scene);
    t.Add("load", "load <index>", 1, 1, Load);
    t.Add("wait", "wait <seconds>", 1, 1, Wait);
    t.Add("frames", "frames <n>", 1, 1, Frames);
    t.Add("objects", "objects", 0, 0, Objects);
    t.Add("visible", "visible <path>", 1, 1, Visible);
    t.Add("text", "text <path>", 1, 1, Text);
    t.Add("color", "color <path>", 1, 1, ColorOf);
    t.Add("value", "value <path>", 1, 1, Value);
    t.Add("interactable", "interactable <path>", 1, 1, Interactable);
    t.Add("where", "where <path>", 1, 1, Where);
    t.Add("tap", "tap <path>", 1, 1, Tap);
    t.Add("drag", "drag <path> <path>", 2, 2, Drag);
    t.Add("touch", "touch down|move|up <x> <y>", 3, 3, Touch);
    t.Add("get", "get <key>", 1, 1, Get);
    t.Add("set", "set <key> int|float|string <value>", 2, -1, Set);
    t.Add("sounds", "sounds", 0, 0, Sounds);
    t.Add("log", "log", 0, 0, Log);
    t.Add("timescale", "timescale", 0, 0, TimeScale);
    t.Add("screenshot", "screenshot <file.png>", 1, -1, Screenshot);
    t.Add("pause", "pause", 0, 0, [](CommandCall& c) { return PauseOrResume(c, true); });
    t.Add("resume", "resume", 0, 0, [](CommandCall& c) { return PauseOrResume(c, false); });
    t.Add("ad", "ad fail-load <message> | ad fail-show <message> | ad close", 1, -1, Ad);
    t.Add("key", "key tab|shift-tab|up|down|left|right|enter|space|escape|<letter>|<digit>", 1, 1, KeyCommand);
    t.Add("quit", "quit", 0, 0, Quit);
}

void AddDeviceCommands(CommandTable& t) {
    t.Add("links", "links", 0, 0, Links);
    t.Add("locale", "locale <language code>|none", 1, 1, Locale);
}

const CommandTable& GameCommands() {
    // Built at the first call and constant afterwards, so it does not depend on the order in which
    // globals are set up.
    static const CommandTable table = [] {
        CommandTable t;
        AddCoreCommands(t);
        AddDeviceCommands(t);
        return t;
    }();
    return table;
}

std::string Execute(Session& session, const std::string& line, bool& quit) {
    return GameCommands().Execute(session, line, quit);
}

namespace {
// Reads one line into `line`, keeping at most kMaxLineBytes of it; the rest of a longer
// line is read and dropped, so memory stays bounded and the next line is read in step.
// False at the end of input with nothing read. `tooLong` tells that bytes were dropped.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        // An empty line also returns true, so it gets an answer like any other and requests and
        // answers stay paired.
        if (c == '\n') return true;
        if (line.size() < kMaxLineBytes) {
            line.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
    // Reading straight from the buffer leaves the stream's state alone, so the end is recorded by
    // hand. A last line without \n still counts as read; the call after it returns false.
    in.setstate(std::ios::eofbit);
    return any;
}
}  // namespace

int RunControl(Session& session, std::istream& in, std::ostream& out) {
    bool quit = false;
    bool tooLong = false;
    // The game's own quit button ends the session too, once its command is answered.
    for (std::string line; !quit && !session.device().quitRequested() && ReadBoundedLine(in, line, tooLong);) {
        // A cut line is not run, since its beginning could be a valid command with another
        // meaning, such as a set with a shortened value.
        if (tooLong) {
            out << "error the line is longer than " << kMaxLineBytes << " bytes; nothing was done" << '\n'
                << std::flush;
            continue;
        }
        // Flushed after each answer, so a program on the other end of a pipe can wait for it
        // before sending the next command.
        out << Execute(session, line, quit) << '\n' << std::flush;
    }
    // Failed commands do not change the exit status; they show only in their answers.
    return 0;
}

}  // namespace pulpora
