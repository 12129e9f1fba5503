/*
 * Maps keys to the pieces and controls of a store. Start looks up the counter and lists its pieces
 * under their letters, and the key queries then search that list, the scene's objects or the
 * reachable controls without changing anything. Start therefore has to run first: until then the
 * list is empty and there is neither blender nor counter.
 */
#include "stores/store_keys.h"

#include <algorithm>

#include "frontend/fruit_marks.h"
#include "stores/game_manager.h"
#include "stores/juice_counter.h"

void StoreKeys::Start() {
    sources_.clear();
    auto add = [this](char key, eng::GameObject* piece) {
        // Missing pieces are left out, so the lookups may use each listed piece without a null
        // test.
        if (piece) sources_.push_back({key, piece});
    };
    counter_ = engine().FindObjectOfType<StoreCounter>();
    if (auto* c = counter_) {
        add('c', c->Cups);
        if (auto* gm = dynamic_cast<gameManager*>(c)) {
            const std::array<eng::GameObject*, 3> ready = {gm->lemonCup, gm->blueberryCup, gm->orangeCup};
            for (int i = 0; i < 3; ++i) add(marks::Letter(c->row.fruits[i]), ready[i]);
        } else if (auto* jc = dynamic_cast<JuiceCounter*>(c)) {
            add('i', jc->iceMachine);
            add('s', jc->sugarBag);
            add('w', jc->water);
            for (int i = 0; i < 3; ++i) {
                add(marks::Letter(c->row.fruits[i]), jc->basket[i]);
                // The basket and the ready cups share the fruit's letter. The order they are added
                // in is the order in which repeated presses step through them.
                for (eng::GameObject* cup : jc->readyCup[i]) add(marks::Letter(c->row.fruits[i]), cup);
            }
        }
    }
    for (eng::GameObject* o : engine().objects())
        if (o->HasName("blender")) blender_ = o;
    // Marks are applied again on each settings change, besides once at the end of Start.
    if (auto* sp = engine().FindObjectOfType<SettingsPanel>()) sp->onChange = [this] { marks::Apply(engine()); };
    marks::Apply(engine());
}

bool StoreKeys::IsSource(const eng::GameObject* o) const {
    return std::any_of(sources_.begin(), sources_.end(), [o](const Source& s) { return s.piece == o; });
}

// Steps through the active pieces of a letter and wraps round. With a basket and two ready cups
// showing, holding the basket gives the first cup, holding the second cup gives the basket, and
// holding something else or nothing gives the basket too.
eng::GameObject* StoreKeys::SourceForKey(char key, const eng::GameObject* held) const {
    std::vector<eng::GameObject*> shown;
    for (const Source& s : sources_)
        if (s.key == key && s.piece->activeInHierarchy()) shown.push_back(s.piece);
    if (shown.empty()) return nullptr;
    const auto at = std::find(shown.begin(), shown.end(), held);
    return at == shown.end() || at + 1 == shown.end() ? shown.front() : *(at + 1);
}

eng::GameObject* StoreKeys::TargetForKey(char key) const {
    if (key == '0') return blender_;
    if (key < '1' || key > '9') return nullptr;
    // Key '3' looks for "spawner3"; an object already destroyed is passed over.
    const std::string name = std::string("spawner") + key;
    for (eng::GameObject* o : engine().objects())
        if (!o->destroyed() && o->HasName(name)) return o;
    return nullptr;
}

eng::GameObject* StoreKeys::PressForKey(char key) const {
    if (!counter_) return nullptr;
    for (state::Fruit f : counter_->row.fruits)
        if (marks::Letter(f) == key) return Reachable("Make" + std::string(state::FruitName(f)));
    return nullptr;
}

// The order sets the priority: something open that can be closed, then the city question, then the
// price panel, and last the corner control.
eng::GameObject* StoreKeys::BackControl() const {
    if (eng::GameObject* close = CloseControl()) return close;
    for (const char* no : {"HideCity", "HideGoToCityButton"})
        if (eng::GameObject* answer = Reachable(no)) return answer;
    if (counter_ && eng::IsShown(counter_->fruitsPanel))
        if (eng::GameObject* tab = Reachable("PullFruitsPanel")) return tab;
    return CornerControl();
}

namespace stores {
StoreKeys* AddStoreKeys(eng::Engine& e) {
    return e.CreateObject("storeKeys", eng::Space::World)->AddComponent<StoreKeys>();
}
}  // namespace stores
