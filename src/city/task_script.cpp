/*
 * Shows one task of the city's list and pays out its experience when claimed. The key named by
 * prizeTag holds the target and the one named by taskTag the progress; SetValues draws both and
 * sets `remain`, by which TaskPanel sorts. Claim updates the save at once, and the flying symbols,
 * the level check and the new sorting follow after it.
 */
#include "city/task_script.h"

#include <algorithm>

#include "audio/audio_manager_city.h"
#include "city/level.h"
#include "city/task_panel.h"
#include "engine/ui/shown_number.h"
#include "frontend/catalogue.h"
#include "state/keys.h"
#include "state/money.h"

namespace {

// The two words around a task's number, translated in the catalogue's "task" context
// (Arabic reads the other way, so its first word is the English second one's).
constexpr std::string_view kHarvest1 = "Plant", kHarvest2 = "fruits", kSale1 = "Sell", kSale2 = "cups";
// Task sentences keep Latin digits next to the counters' Latin digits.
constexpr frontend::Shaping kTaskShaping{.keepVowels = false, .arabicDigits = false};

}  // namespace

// One symbol for each full 15 of the target, but at least one: 40 gives 2 and 10 gives 1, up to
// kMaxSymbols.
int taskScript::SymbolCount(int target) { return std::clamp(target / 15, 1, kMaxSymbols); }

void taskScript::Start() {
    _level = FindObjectOfType<Level>();
    _audioManager = FindObjectOfType<AudioManagerCity>();
    _taskPanel = FindObjectOfType<TaskPanel>();
    if (_image) _image->sprite = _sprite;
    SetValues();
}

void taskScript::SetValues() {
    auto& p = *engine().prefs;
    // The kind of task is read from its key: a prizeTag containing "Plant" is a harvest, anything
    // else a sale.
    const bool harvest = prizeTag.find("Plant") != std::string::npos;
    taskString1 = frontend::Translate(engine(), harvest ? kHarvest1 : kSale1, kTaskShaping, "task");
    taskString2 = frontend::Translate(engine(), harvest ? kHarvest2 : kSale2, kTaskShaping, "task");

    const int target = state::ReadInt(p, prizeTag);
    const int progress = state::ReadInt(p, taskTag);
    if (_slider) {
        _slider->SetRange(0, static_cast<float>(target));
        _slider->SetValue(static_cast<float>(progress));
        remain = _slider->maxValue - _slider->value();
    } else {
        // Stays between 0 and the target: with a target of 30, progress 45 leaves 0 and progress
        // -5 leaves 30.
        remain = static_cast<float>(std::max(0, target - std::max(0, progress)));
    }
    const std::string t = eng::NumberText(target);
    if (prizeTxt) prizeTxt->text = t;
    if (maxValue) maxValue->text = t;
    if (taskTxt) taskTxt->text = taskString1 + " " + t + " " + taskString2;
    if (currentValue) currentValue->text = eng::NumberText(progress);
    // Just switches the button on; Claim switches it off before calling here, so it comes back if
    // leftover progress already covers the raised target.
    if (progress >= target) {
        if (_button) _button->interactable = true;
        eng::SetShown(notify, true);
    }
}

void taskScript::Claim() {
    if (_audioManager) _audioManager->PlayButton();
    if (_button) _button->interactable = false;
    eng::SetShown(notify, false);
    auto& p = *engine().prefs;
    // Read before the target is raised below, because the payment and the number of symbols go by
    // the old one.
    const int target = state::ReadInt(p, prizeTag);
    {
        eng::KeyValueStore::Transaction together(p);
        state::AddToKey(p, state::key::LevelProcess, target);
        // Surplus progress is kept: 45 gathered for a target of 30 leaves 15 for the next round.
        state::AddToKey(p, taskTag, -target);
        state::AddToKey(p, prizeTag, state::kTaskTargetStep);
    }
    StartCoroutine("AnimationCoroutin", AnimationCoroutin(target));
    SetValues();
    Invoke("SortAgain", 1);
}

eng::Routine taskScript::AnimationCoroutin(int target) {
    const int count = SymbolCount(target);
    for (int i = 0; i < count; ++i) {
        if (prizeSymblo && _button) {
            const float dy = engine().random.Range(-40.f, -5.f);
            const float dx = engine().random.Range(-60.f, 10.f);
            const eng::Vec3 at = _button->transform().position();
            eng::GameObject* symbol = engine().Instantiate(prizeSymblo, {at.x + dx, at.y + dy, 0});
            if (symbol && instantiatePos) symbol->transform.SetParent(instantiatePos, true);
        }
        // Spreads the symbols out, one per frame.
        co_await eng::EndOfFrame();
    }
    // Set off even if no symbol could be made, so the level still gets checked. The delay lets the
    // symbols begin their flight before the bar changes.
    Invoke("ChecklLevel", 0.7f);
}

void taskScript::ChecklLevel() {
    if (_level) _level->CheckProcess();
}

void taskScript::SortAgain() {
    if (_taskPanel) _taskPanel->SortLis();
    // Must follow SortLis, which shows the offered entries, this one included. It stays hidden
    // until SortStep3 shows it in its new place.
    gameObject->SetActive(false);
}
