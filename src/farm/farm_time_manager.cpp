#include "farm_time_manager.h"

#include "farm/notification_manager.h"
#include "state/keys.h"
#include "state/scene_index.h"

using FTM = FarmTimeManager;

// In fruit index order 1 to 8.
const FTM::Slot FTM::kSlots[8] = {
    {&FTM::Orange, &FTM::sliderValueOrange, &FTM::OrangeMax, &FTM::StartOrange},
    {&FTM::Blueberry, &FTM::sliderValueBlueberry, &FTM::BlueberryMax, &FTM::StartBlueberry},
    {&FTM::Lemon, &FTM::sliderValueLemon, &FTM::LemonMax, &FTM::StartLemon},
    {&FTM::Cranberry, &FTM::sliderValueCranberry, &FTM::CranberryMax, &FTM::StartCranberry},
    {&FTM::Grape, &FTM::sliderValueGrape, &FTM::GrapeMax, &FTM::StartGrape},
    {&FTM::Pomegranate, &FTM::sliderValuePomegranate, &FTM::PomegranateMax, &FTM::StartPomegranate},
    {&FTM::Acai, &FTM::sliderValueAcai, &FTM::AcaiMax, &FTM::StartAcai},
    {&FTM::Watermelon, &FTM::sliderValueWatermelon, &FTM::WatermelonMax, &FTM::StartWatermelon},
};

const FTM::Slot* FTM::SlotOf(const std::string& fruit) {
    auto kind = state::FruitFromName(fruit);
    if (!kind) return nullptr;
    return &kSlots[state::FruitIndex(*kind) - 1];
}

void FarmTimeManager::Awake() {
    anotherOne = nullptr;
    for (FarmTimeManager* other : engine().FindObjectsOfType<FarmTimeManager>())
        if (other != this) anotherOne = other;
    if (anotherOne) {
        // The first clock keeps the growths; a farm revisit brings a spare one.
        engine().Destroy(gameObject);
        return;
    }
    engine().DontDestroyOnLoad(gameObject);
}

void FarmTimeManager::FixedUpdate(float dt) {
    for (int i = 0; i < 8; ++i) {
        const Slot& s = kSlots[i];
        if (!(this->*s.start)) continue;
        if (this->*s.value < this->*s.max) {
            this->*s.value += dt * bigBoost;
        } else {
            this->*s.start = false;
            NotifyIt(i + 1);
        }
    }
}

void FarmTimeManager::SignTheSeedingTime(const std::string& fruit, float current, float end) {
    const Slot* s = SlotOf(fruit);
    if (!s) return;
    this->*s->max = end;
    this->*s->value = current;
    this->*s->inProcess = true;
    this->*s->start = true;
}

void FarmTimeManager::SignTheBoost(const std::string& fruit) {
    if (const Slot* s = SlotOf(fruit)) this->*s->value += 10;
}

void FarmTimeManager::Collected(const std::string& fruit) {
    if (const Slot* s = SlotOf(fruit)) this->*s->inProcess = false;
}

bool FarmTimeManager::InProcess(const std::string& fruit) const {
    const Slot* s = SlotOf(fruit);
    return s && this->*s->inProcess;
}

float FarmTimeManager::SliderValue(const std::string& fruit) const {
    const Slot* s = SlotOf(fruit);
    return s ? this->*s->value : 0.f;
}

float FarmTimeManager::MaxValue(const std::string& fruit) const {
    const Slot* s = SlotOf(fruit);
    return s ? this->*s->max : 0.f;
}

bool FarmTimeManager::Advancing(const std::string& fruit) const {
    const Slot* s = SlotOf(fruit);
    return s && this->*s->start;
}

void FarmTimeManager::NotifyIt(int fruitIndex) {
    int scene = engine().activeSceneIndex();
    // The main menu has nowhere to show it; on the farm the ripe plant shows itself.
    if (scene == state::ToInt(state::SceneIndex::MainMenu) || scene == state::ToInt(state::SceneIndex::Farm)) return;
    _notificationManager = FindObjectOfType<NotificationManager>();
    if (_notificationManager) _notificationManager->Notify(fruitIndex);
}
