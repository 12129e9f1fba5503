// What the four tutorials share in the way they talk to the player: the language of the
// texts, the typing of a text into the panel's label, the finger's bob, the size pulses,
// markers turned into screen points and the press handlers a tutorial adds to buttons.
// Each tutorial keeps its own fields and step machine; these are the behaviours only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/language.h"

namespace tutorials {

using Lang = frontend::Language;
// A text in English, the catalogue's msgid; the catalogues (po/) hold the other languages.
using Words = std::string_view;
// One row of a tutorial's tables: the text typed into the panel and the continue
// button's caption after it.
struct TextRow {
    Words text;
    Words caption;
};

// Arabic is shaped line by line (vowel marks dropped, Arabic-Indic digits), so the lines
// keep their order whatever the shaper does with a line break; other text comes back as
// it is.
std::string ShapeLines(const eng::Engine& engine, const std::string& text);
// The words in `lang`, shaped when Arabic.
// `context` is the catalogue's context for the words, e.g. "farm tutorial, text 3".
std::string InLanguage(const eng::Engine& engine, Lang lang, Words words, std::string_view context = {});

// Fills the two tables from `rows` in the saved language. The renderer draws Arabic with
// the Arabic face and other text with the Latin and Cyrillic one, so the label's face
// follows the language by itself.
// Row n's words are the catalogue's "<tutorial>, text n" and "<tutorial>, button n".
void FillTables(const eng::Engine& engine, const std::vector<TextRow>& rows, std::vector<std::string>& mainTexts,
                std::vector<std::string>& buttonsTexts, std::string_view tutorial = {});

// The typing routine: appends mainTexts[index] to `label` one UTF-16 unit per rendered
// frame, then sets the caption to buttonsTexts[index], shows the continue button and
// adds 1 to index. An empty text finishes at once.
struct Typing {
    eng::Text* label = nullptr;
    eng::Text* caption = nullptr;
    eng::GameObject* button = nullptr;
    const std::vector<std::string>* mainTexts = nullptr;
    const std::vector<std::string>* buttonsTexts = nullptr;
    int* index = nullptr;
};
eng::Routine StartText(Typing typing);

// The bob: 30 units down, 30 up, one unit per frame, relative to where the finger is.
void FingerBob(eng::GameObject* finger, bool& goDown, float& fingerY);
// One frame of a size pulse between `low` and `high` on x and y, 0.005 a frame.
void SizePulse(eng::GameObject* target, bool& growing, float low, float high);

// The finger's drag from `from` to `to`, kept still (less motion): it stands at `from` for the
// first half of the drag's time at `step` a frame and at `to` for the second, then starts again.
// `glided` keeps how far the drag has gone.
void StillGlide(eng::GameObject* finger, eng::Vec3 from, eng::Vec3 to, float step, float& glided);
// A marker's screen point: a world marker through the main camera, a screen marker as it is.
eng::Vec3 ScreenPoint(const eng::Engine& engine, const eng::GameObject* marker);
// Which way the hand points at its tip.
enum class Pointing { Down, Up, Left, Right };
// Puts the finger's tip at a screen point, the hand turned the preferred way when it fits on
// the screen there, else the first way that does (a tip in the top bar gets a hand from below).
void PlaceAt(eng::GameObject* finger, eng::Vec3 screenPoint, Pointing preferred = Pointing::Down);
// Where the hand's tip touches a target's screen box: near its top edge, the hand above it, or
// near its bottom edge where a hand above would leave the screen (the top bar), so the hand
// from below leaves the target in sight.
eng::Vec3 TipOn(eng::Vec3 centre, float height);

// The handlers a tutorial has added to buttons, by name, so that a step can take off the
// one it names again.
class PressHandlers {
public:
    void Add(eng::Button* button, const std::string& name, std::function<void()> handler);
    // Takes the handler of that name off the button; nothing when it is not there.
    void Remove(eng::Button* button, const std::string& name);
    bool Has(const eng::Button* button, const std::string& name) const;

private:
    struct Entry {
        eng::Button* button;
        std::string name;
        int id;
    };
    std::vector<Entry> entries_;
};

// Moves a tutorial's panel above the counter or along the bottom of the screen, whichever
// hides less of what the step is about (each subject with everything shown under it).
void KeepClear(const eng::Engine& engine, eng::GameObject* panel,
               std::initializer_list<const eng::GameObject*> subjects);

void SetInteractable(eng::Button* button, bool on);
void SetText(eng::Text* label, const std::string& text);

}  // namespace tutorials
