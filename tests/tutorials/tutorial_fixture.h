// Behaviour tests of the tutorials on the real scenes, on an in-memory save.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "state/keys.h"
#include "support/scene_fixture.h"
#include "tutorials/presenter.h"

namespace tutorialtest {

// Marks what it shapes, line by line, with the options it was given, so a test sees
// which texts went through it and how.
class MarkingShaper : public eng::TextShaper {
public:
    std::string Shape(const std::string& utf8, bool keepVowels, bool arabicDigits) const override {
        return "<" + std::string(keepVowels ? "v" : "") + (arabicDigits ? "d" : "") + ">" + utf8;
    }
};

struct TutorialFixture : testsupport::SceneFixture {
    int Int(const std::string& key, int def = -1) { return s.prefs().GetInt(key, def); }
    void SetLanguage(const std::string& code) { s.prefs().SetString(state::key::Language, code); }
    // A quoted text as the game shows it in `code`: Arabic through the game's shaper.
    std::string AsShownIn(const std::string& code, const std::string& text) {
        return code == "ar" ? tutorials::ShapeLines(s.engine(), text) : text;
    }
    // Runs frames until the continue button `button` shows, that is until the text is typed.
    bool TypedOut(const std::string& button, float seconds = 10) {
        return WaitUntil([&] { return Shown(button); }, seconds);
    }
    eng::Vec3 Where(const std::string& path) {
        eng::GameObject* o = Obj(path);
        return o ? s.Where(o) : eng::Vec3{};
    }
    eng::Vec3 Scale(const std::string& path) {
        eng::GameObject* o = Obj(path);
        return o ? o->transform.localScale() : eng::Vec3{};
    }
};

}  // namespace tutorialtest
