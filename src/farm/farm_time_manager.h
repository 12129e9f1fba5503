// The farm growth clock: one object that outlives scene loads and keeps every seeded
// plant growing, six nominal seconds per second, wherever the player is.
#pragma once
#include <string>

#include "engine/component.h"

class NotificationManager;

class FarmTimeManager : public eng::Component {
public:
    float bigBoost = 6;

    bool Orange = false, Blueberry = false, Lemon = false, Cranberry = false, Grape = false, Pomegranate = false,
         Acai = false, Watermelon = false;
    float sliderValueOrange = 0, sliderValueBlueberry = 0, sliderValueLemon = 0, sliderValueCranberry = 0,
          sliderValueGrape = 0, sliderValuePomegranate = 0, sliderValueAcai = 0, sliderValueWatermelon = 0;
    float OrangeMax = 0, BlueberryMax = 0, LemonMax = 0, CranberryMax = 0, GrapeMax = 0, PomegranateMax = 0,
          AcaiMax = 0, WatermelonMax = 0;
    bool StartOrange = false, StartBlueberry = false, StartLemon = false, StartCranberry = false, StartGrape = false,
         StartPomegranate = false, StartAcai = false, StartWatermelon = false;

    FarmTimeManager* anotherOne = nullptr;
    NotificationManager* _notificationManager = nullptr;

    void Awake() override;
    void FixedUpdate(float dt) override;

    void SignTheSeedingTime(const std::string& fruit, float current, float end);
    void SignTheBoost(const std::string& fruit);
    void Collected(const std::string& fruit);

    // What a plant row reads when the farm starts; false and 0 for an unknown name.
    bool InProcess(const std::string& fruit) const;
    float SliderValue(const std::string& fruit) const;
    float MaxValue(const std::string& fruit) const;
    bool Advancing(const std::string& fruit) const;

    void NotifyIt(int fruitIndex);

private:
    // The four fields of one fruit.
    struct Slot {
        bool FarmTimeManager::*inProcess;
        float FarmTimeManager::*value;
        float FarmTimeManager::*max;
        bool FarmTimeManager::*start;
    };
    static const Slot kSlots[8];
    static const Slot* SlotOf(const std::string& fruit);
};
