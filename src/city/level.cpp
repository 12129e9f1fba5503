/*
 * Shows the saved level and experience, and raises the level when a claimed task has brought
 * enough. LevelBadge draws them once, while Level redraws them after a change, both through
 * ShowLevel. Level::CheckProcess saves the new level first, then the bar, the animation and the
 * city's stores read it back from the prefs.
 */
#include "city/level.h"

#include <string>

#include "audio/audio_manager_city.h"
#include "city/city_manager.h"
#include "engine/engine.h"
#include "engine/ui/shown_number.h"
#include "state/growth_table.h"
#include "state/keys.h"
#include "state/money.h"

namespace {
// Stands in for MaxProcess while the save has no such key yet: the need of level 1.
int FirstNeed() { return state::LevelRowOf(1).maxProcess; }
}  // namespace

void Level::Start() {
    _audioManager = FindObjectOfType<AudioManagerCity>();
    _cityManager = FindObjectOfType<CityManager>();
    SetValues();
}

void ShowLevel(const eng::KeyValueStore& p, eng::Text* levelText, eng::Slider* bar, eng::Text* valueText) {
    const int level = state::ReadInt(p, state::key::Level);
    const int process = state::ReadInt(p, state::key::LevelProcess);
    const int need = p.GetInt(state::key::MaxProcess, FirstNeed());
    if (levelText) levelText->text = eng::NumberText(level);
    if (bar) {
        bar->SetRange(0, static_cast<float>(need));
        bar->SetValue(static_cast<float>(process));
    }
    if (valueText) valueText->text = eng::FractionText(process, need);
}

void LevelBadge::Start() { ShowLevel(*engine().prefs, levelText, _slider, valueText); }

void Level::SetValues() { ShowLevel(*engine().prefs, levelText, _slider, valueText); }

// Gives at most one level per call; experience left over stays saved and counts at the next call.
void Level::CheckProcess() {
    auto& p = *engine().prefs;
    const int process = state::ReadInt(p, state::key::LevelProcess);
    const int need = p.GetInt(state::key::MaxProcess, FirstNeed());
    if (process < need) {
        if (_slider) _slider->SetValue(static_cast<float>(process));
        if (valueText) valueText->text = eng::FractionText(process, need);
        return;
    }
    {
        eng::KeyValueStore::Transaction together(p);
        // The surplus carries over: 70 gathered with a need of 50 leaves 20 towards the next
        // level.
        p.SetInt(state::key::LevelProcess, state::AddSaturating(process, -need));
        const int reached = state::AddSaturating(state::ReadInt(p, state::key::Level), 1);
        p.SetInt(state::key::MaxProcess, state::NextNeed(reached, need));
        p.SetInt(state::key::Level, reached);
    }
    SetValues();
    LevelUpAnim();
    // Comes after the new level is saved, because the stores are opened by the level in the prefs.
    if (_cityManager) _cityManager->CheckStoresAvailablity();
}

void Level::LevelUpAnim() {
    const int level = state::ReadInt(*engine().prefs, state::key::Level);
    if (levelUpNewText) levelUpNewText->text = eng::NumberText(level);
    // The saved level is already the new one, so the old one is a step below it.
    if (levelUpOldtext) levelUpOldtext->text = eng::NumberText(level - 1);
    eng::SetShown(levelUpAim, true);
    if (_audioManager) _audioManager->PlayeLevelUp();
    Invoke("TurnOff", 4);
}

void Level::TurnOff() { eng::SetShown(levelUpAim, false); }

void levelSymbol::Start() {
    _audioManager = FindObjectOfType<AudioManagerCity>();
    target = FindWithTag(kLevelBarTag);
    _slider = target ? target->GetComponent<eng::Slider>() : nullptr;
    // The symbol stays where it appeared for 0.6 s, then Doit lets FixedUpdate move it.
    Invoke("Doit", 0.6f);
}

void levelSymbol::FixedUpdate(float step) {
    const eng::Vec3 scale = transform().localScale();
    if (scale.x < 1) transform().SetLocalScale({scale.x + 0.03f, scale.y + 0.03f, scale.z});
    if (!move) return;
    if (currentTime < timeToMove) {
        currentTime += step;
        if (target) {
            eng::Vec3 at = transform().position();
            // Starts from the current position, not the first one, so the symbol speeds up: at
            // 0.15 of 0.3 s it covers half of the distance still left.
            transform().SetPosition(eng::Lerp(at, target->transform.position(), currentTime / timeToMove));
        }
    } else {
        if (_audioManager) _audioManager->PlayePopSymbol();
        engine().Destroy(gameObject);
        move = false;
    }
}
