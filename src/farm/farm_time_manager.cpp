/*
 * Advances the growth of each seeded fruit on every fixed step and answers the plant rows'
 * questions about it by fruit name. SignTheSeedingTime starts a growth, SignTheBoost jumps it
 * ahead, and FixedUpdate carries it to its end and calls NotifyIt. The growths survive scene loads
 * because Awake keeps one instance alive, so a row that starts anew can pick up where its plant
 * has got to.
 */
#include "farm_time_manager.h"

#include "farm/notification_manager.h"
#include "state/scene_index.h"

FarmTimeManager::Growth* FarmTimeManager::Find(const std::string& fruit) {
    auto kind = state::FruitFromName(fruit);
    return kind ? &Of(*kind) : nullptr;
}

const FarmTimeManager::Growth* FarmTimeManager::Find(const std::string& fruit) const {
    auto kind = state::FruitFromName(fruit);
    return kind ? &Of(*kind) : nullptr;
}

void FarmTimeManager::Awake() {
    anotherOne = nullptr;
    for (FarmTimeManager* other : engine().FindObjectsOfType<FarmTimeManager>())
        if (other != this) anotherOne = other;
    if (anotherOne) {
        // The first clock keeps the growths; a farm revisit brings a spare one.
        engine().Destroy(gameObject);
        // Returning here keeps the spare from being marked to outlive scene loads as well.
        return;
    }
    engine().DontDestroyOnLoad(gameObject);
}

void FarmTimeManager::FixedUpdate(float dt) {
    for (state::Fruit fruit : state::kFruits) {
        Growth& g = Of(fruit);
        if (!g.advancing) continue;
        if (g.value < g.max) {
            // With bigBoost at 6, a growth of 10 nominal seconds takes about 1.7 real ones.
            g.value += dt * bigBoost;
        } else {
            // Cleared before the notice so a seeding announces itself once; inProcess stays set
            // until Collected, which is how a ripe plant still waits after a revisit.
            g.advancing = false;
            NotifyIt(state::FruitIndex(fruit));
        }
    }
}

void FarmTimeManager::SignTheSeedingTime(const std::string& fruit, float current, float end) {
    Growth* g = Find(fruit);
    if (!g) return;
    g->max = end;
    g->value = current;
    g->inProcess = true;
    g->advancing = true;
}

void FarmTimeManager::SignTheBoost(const std::string& fruit) {
    // May pass max; the next FixedUpdate then ends the growth.
    if (Growth* g = Find(fruit)) g->value += 10;
}

void FarmTimeManager::Collected(const std::string& fruit) {
    if (Growth* g = Find(fruit)) g->inProcess = false;
}

bool FarmTimeManager::InProcess(const std::string& fruit) const {
    const Growth* g = Find(fruit);
    return g && g->inProcess;
}

float FarmTimeManager::SliderValue(const std::string& fruit) const {
    const Growth* g = Find(fruit);
    return g ? g->value : 0.f;
}

float FarmTimeManager::MaxValue(const std::string& fruit) const {
    const Growth* g = Find(fruit);
    return g ? g->max : 0.f;
}

bool FarmTimeManager::Advancing(const std::string& fruit) const {
    const Growth* g = Find(fruit);
    return g && g->advancing;
}

void FarmTimeManager::NotifyIt(int fruitIndex) {
    const int scene = engine().activeSceneIndex();
    // The main menu has nowhere to show it; on the farm the ripe plant shows itself.
    if (scene == state::ToInt(state::SceneIndex::MainMenu) || scene == state::ToInt(state::SceneIndex::Farm)) return;
    _notificationManager = FindObjectOfType<NotificationManager>();
    if (_notificationManager) _notificationManager->Notify(fruitIndex);
}
