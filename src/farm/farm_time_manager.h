// The farm growth clock: one object that outlives scene loads and keeps every seeded
// plant growing, six nominal seconds per second, wherever the player is.
#pragma once
#include <array>
#include <string>

#include "engine/component.h"
#include "state/keys.h"

class NotificationManager;

class FarmTimeManager : public eng::Component {
public:
    float bigBoost = 6;

    // One fruit's growth.
    struct Growth {
        bool inProcess = false;  // seeded and not yet harvested
        float value = 0;         // nominal seconds grown so far
        float max = 0;           // nominal seconds needed
        bool advancing = false;  // still growing: cleared when it reaches its end
    };
    std::array<Growth, state::kFruitCount> growths{};  // in fruit order

    FarmTimeManager* anotherOne = nullptr;
    NotificationManager* _notificationManager = nullptr;

    void Awake() override;
    void FixedUpdate(float dt) override;

    Growth& Of(state::Fruit fruit) { return growths[state::FruitIndex(fruit) - 1]; }
    const Growth& Of(state::Fruit fruit) const { return growths[state::FruitIndex(fruit) - 1]; }

    // By the fruit's name, as the rows call them; a name that is no fruit is ignored.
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
    Growth* Find(const std::string& fruit);
    const Growth* Find(const std::string& fruit) const;
};
