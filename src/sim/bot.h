// A player bot that plays the real game through taps and drags on the named objects, as a
// person (or the control protocol) would, and reads what is on screen from the scenes'
// components. Its choices follow a policy: how fast it reacts, how many orders it misses,
// how long it plays at a time.
#pragma once
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/component.h"

class PlantManager;

namespace sim {

struct Policy {
    std::string name;
    float reactMin = 0, reactMax = 0;      // seconds from seeing something to doing it
    float missChance = 0;                  // share of orders never noticed
    float sessionMin = 0, sessionMax = 0;  // game minutes per sitting; 0: one long sitting
    // Frames a drag's finger moves and then rests on the target; 0: the protocol's own drag
    // (30 and 6 frames, about 0.6 s).
    int dragMoveFrames = 0, dragRestFrames = 0;
};

// "ideal" and "casual"; null for any other name.
const Policy* FindPolicy(const std::string& name);
std::vector<std::string> PolicyNames();
// A policy of one's own, "react=1-3 miss=0.2 sitting=3-8" (seconds, share, game minutes;
// sitting=0 plays in one sitting), named "custom". False with the reason for a bad value or
// a policy no game could be played with (one that never serves a customer).
bool ParsePolicy(const std::string& text, Policy& out, std::string& why);

// Everything the bot does reaches the game through this: a tap or a drag on an object by
// its protocol address, or frames passing. A recorder can write the same as protocol lines.
class Hands {
public:
    explicit Hands(pulpora::Session& s) : s_(&s) {}
    void Rebind(pulpora::Session& s) { s_ = &s; }
    bool Tap(const eng::GameObject* o);
    bool Drag(const eng::GameObject* from, const eng::GameObject* to);
    // A quicker drag, as raw touches: down, `moves` frames of moving, `rest` frames still, up.
    bool QuickDrag(const eng::GameObject* from, const eng::GameObject* to, int moves, int rest);
    void Frames(int n);
    // Every command, as a control-protocol line, when set.
    std::function<void(const std::string&)> record;
    pulpora::Session& session() { return *s_; }
    long frames = 0;  // game frames these hands have let pass

private:
    pulpora::Session* s_;
};

class Bot {
public:
    Bot(const Policy& policy, std::uint64_t seed, Hands& hands);
    // Plays about `seconds` of game time (a little more when an action runs over).
    void Play(double seconds);
    // Called after every action and wait with the game time played so far.
    std::function<void()> afterStep;
    // Game seconds played.
    double now() const;
    // The game was closed and opened again: nothing the bot kept of it holds any more.
    void Forget() { lastScene_ = -1; }
    // Rewarded videos watched to get out of having nothing.
    int videos = 0;
    // Why the bot cannot go on (it found nothing it can do for a long time); empty if fine.
    const std::string& stuck() const { return stuck_; }

private:
    eng::Engine& engine() { return hands_.session().engine(); }
    eng::KeyValueStore& prefs() { return hands_.session().prefs(); }
    void Wait(int frames);
    bool Tap(const eng::GameObject* o);
    bool Drag(const eng::GameObject* a, const eng::GameObject* b);
    // Casual reaction: true once `what` has been seen for the drawn reaction time.
    bool Ready(const std::string& what);
    bool Noticed(const std::string& order);
    // A name for the order a spot has open now, new for each order.
    std::string OrderId(const eng::Component* spot);

    // The scene's objects and components, found once per scene: looking them up is what
    // would cost, not the frames.
    template <class T>
    static std::size_t Slot() {
        static const std::size_t slot = nextSlot_++;
        return slot;
    }
    template <class T>
    T* One() {
        if (one_.size() <= Slot<T>()) one_.resize(Slot<T>() + 1, nullptr);
        eng::Component*& slot = one_[Slot<T>()];
        if (!slot) slot = engine().FindObjectOfType<T>();
        return static_cast<T*>(slot);
    }
    // Lent until the scene changes; asked for many times a frame, so never copied.
    template <class T>
    const std::vector<T*>& All() {
        if (all_.size() <= Slot<T>()) all_.resize(Slot<T>() + 1);
        std::any& slot = all_[Slot<T>()];
        if (!slot.has_value()) slot = std::vector<T*>();
        auto& found = *std::any_cast<std::vector<T*>>(&slot);
        if (found.empty()) found = engine().FindObjectsOfType<T>();
        return found;
    }
    // Money less what the farm's rows have bought and not yet paid, as the rows count it.
    int Spendable();
    // Customers who walked out since the last look: a spot's loss label starts flying.
    template <class Spot>
    void CountLosses(const std::vector<Spot*>& spots);
    eng::GameObject* Named(const std::string& path);

    void InCity();
    void InFarm();
    void InPressStore();
    void InMixerStore();
    void LeaveStore(bool dry = false);
    bool ClaimTasks();
    bool BuyStores();
    bool WatchVideoWhenBroke();
    void ChooseDestination();

    const Policy& policy_;
    Hands& hands_;
    std::mt19937_64 rng_;
    std::map<std::string, double> seenAt_;
    std::set<std::string> missed_, seen_;
    std::map<const eng::Component*, long> openOrder_;  // spot -> its open order's number
    long orders_ = 0;
    int lastScene_ = -1;
    std::set<int> dryStores_;
    // What a farm visit cannot change but the money and the harvests: read once on arrival.
    struct FarmVisit {
        bool known = false;
        std::vector<::PlantManager*> open;  // rows of owned stores (and the three always open)
        int reserve = 0;                    // kept for the next store
        int capacity = 0, total = 0;        // the basket, again after an upgrade or a harvest
    } farm_;                                // left for want of what customers order, until the next harvest
    inline static std::size_t nextSlot_ = 0;
    std::vector<eng::Component*> one_;
    // By slot: a list of one type's components (growing keeps the lists lent out in place).
    std::deque<std::any> all_;
    std::set<const eng::Component*> leaving_;
    double checkAt_ = 0;
    int lastMoney_ = 0, lastLevel_ = 0, lastSceneSeen_ = -1;
    std::map<std::string, eng::GameObject*> named_;
    double lastProgress_ = 0;
    int lossesSinceSale_ = 0;
    std::string stuck_;
};

}  // namespace sim
