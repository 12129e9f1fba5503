/*
 * Plays the game by itself through touches on a running session, at the pace and with the slips a
 * policy describes. Hands sends taps and drags to the session, counts the frames they take and,
 * when a recorder is set, writes each one down as a line of text. Bot sits on top: Play looks at
 * the active scene, calls the routine for it and repeats until the time is up or nothing has
 * changed for too long. The scene routines keep little of their own; they read the game's objects
 * and saved values, take a step and return, so the next pass decides from fresh state. Pointers
 * and scene facts are cached between passes and have to be dropped when the scene changes.
 */
#include "sim/bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "city/city_manager.h"
#include "city/task_panel.h"
#include "city/task_script.h"
#include "farm/farm_manager.h"
#include "farm/plant_manager.h"
#include "state/keys.h"
#include "state/money.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "stores/blender01.h"
#include "stores/customer_spot.h"
#include "stores/game_manager.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"
#include "stores/spawn_idle01.h"

namespace sim {

namespace {

const std::array<Policy, 2> kPolicies = {{
    // Sure hands: a drag takes a fifth of a second.
    {.name = "ideal", .dragMoveFrames = 8, .dragRestFrames = 2},
    // Looks up every second or three, lets one order in six go by, plays a few minutes at a time.
    {.name = "casual", .reactMin = 1, .reactMax = 3, .missChance = 1.f / 6, .sessionMin = 3, .sessionMax = 8},
}};

constexpr int kPoll = 12;            // frames between looks at the screen: a fifth of a second
constexpr double kStuckAfter = 900;  // game seconds without progress before the bot gives up

// Accepts null, so the results of Named and of optional fields can be passed in unchecked. An
// object also counts as hidden when one of its parents is switched off.
bool Shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

// A piece in the hand or flying back; the counters keep pointing at a piece the blender or
// a customer took until the next touch, which is no longer carried.
bool Carrying(const eng::GameObject* piece) { return Shown(piece); }

int SceneNow(eng::Engine& e) { return e.activeSceneIndex(); }

}  // namespace

// Returns a pointer into the constant table, which stays valid for the whole run, or null for an
// unknown name.
const Policy* FindPolicy(const std::string& name) {
    for (const Policy& p : kPolicies)
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<std::string> PolicyNames() {
    std::vector<std::string> out;
    for (const Policy& p : kPolicies) out.push_back(p.name);
    return out;
}

// Addresses are taken before the touch: a tap may load another scene.
namespace {
// "1-3" or "2" into a closed range.
bool ParseRange(const std::string& text, float& lo, float& hi) {
    // The search starts at the second character, so a leading minus is read as a sign and not as
    // the separator: "-3" becomes the single value -3, which ParsePolicy then refuses as below 0.
    const auto dash = text.find('-', 1);
    char* end = nullptr;
    lo = std::strtof(text.c_str(), &end);
    // Nothing was read as a number, which is also how an empty value ends up here.
    if (end == text.c_str()) return false;
    if (dash == std::string::npos) {
        hi = lo;
        return *end == '\0';
    }
    // The first number has to stop exactly at the dash. For "1-3" it stops at index 1, where the
    // dash is; for "1x-3" it stops at 1 while the dash is at 2, and the text is refused.
    if (end != text.c_str() + dash) return false;
    const char* second = text.c_str() + dash + 1;
    hi = std::strtof(second, &end);
    return end != second && *end == '\0' && std::isfinite(lo) && std::isfinite(hi);
}
}  // namespace

// Reads items such as "react=1-3 miss=0.2 sitting=3-8", separated by white space. The values go
// into a local policy first, so on failure `out` keeps its old content and `why` holds the
// message; the first bad item ends the reading.
bool ParsePolicy(const std::string& text, Policy& out, std::string& why) {
    Policy p{.name = "custom"};
    std::istringstream in(text);
    for (std::string item; in >> item;) {
        // Without an equals sign the key is the whole item and the value is empty, which
        // ParseRange refuses, so a bare "react" gets the message about the expected form.
        const auto eq = item.find('=');
        const std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
        float lo = 0, hi = 0;
        if (!ParseRange(value, lo, hi) || lo < 0 || hi < lo) {
            why =
                "'" + item + "': give " + key + "=<min>-<max> or " + key + "=<value>, min not above max, none below 0";
            return false;
        }
        if (key == "react") {
            p.reactMin = lo;
            p.reactMax = hi;
        } else if (key == "miss") {
            // A single value comes back from ParseRange with both ends equal, so "miss=0.2" passes
            // and "miss=0.1-0.2" is refused below.
            p.missChance = lo;
            if (hi != lo || lo > 1) {
                why = "'" + item + "': miss is one share of the orders, from 0 to 1";
                return false;
            }
        } else if (key == "sitting") {
            p.sessionMin = lo;
            p.sessionMax = hi;
        } else {
            why = "'" + key + "' is not part of a policy (react, miss, sitting)";
            return false;
        }
    }
    // The longest patience of any store is the limit: a reaction time may be too slow for some
    // stores as long as one store is left where it can succeed.
    float patience = 0;
    for (const state::StoreRow& row : state::kStoreTable) patience = std::max(patience, row.patience);
    // A share of exactly 1 passes the range check above and is turned down here.
    if (p.missChance >= 1) {
        why = "a player who misses every order never sells a juice";
        return false;
    }
    if (p.reactMin >= patience) {
        why = "a player who reacts after " + std::to_string(int(p.reactMin)) +
              " s serves nobody: every customer's patience is over by " + std::to_string(int(patience)) + " s";
        return false;
    }
    // Sittings are given in minutes, hence the factor 60: 0.1 is 6 seconds and is refused, 0.2 is
    // 12 seconds and passes. A maximum of 0 skips the check.
    if (p.sessionMax > 0 && p.sessionMin * 60 < 10) {
        why = "sittings shorter than 10 game seconds end before the city has loaded";
        return false;
    }
    out = p;
    return true;
}

// Returns false and records nothing when the object is hidden or the session refuses the tap. The
// address is worked out only when someone is recording.
bool Hands::Tap(const eng::GameObject* o) {
    if (!Shown(o)) return false;
    const std::string address = record ? s_->AddressOf(o) : "";
    if (!s_->Tap(o)) return false;
    if (record) record("tap " + address);
    frames += 2;
    return true;
}

// Only the piece that is picked up has to be visible; the target merely has to exist. As in Tap,
// the line is built before the touch and recorded only once the drag has gone through.
bool Hands::Drag(const eng::GameObject* from, const eng::GameObject* to) {
    if (!Shown(from) || !to) return false;
    const std::string line = record ? "drag " + s_->AddressOf(from) + " " + s_->AddressOf(to) : "";
    if (!s_->Drag(from, to)) return false;
    if (record) record(line);
    frames += 38;
    return true;
}

// Takes 1 frame for the touch down, one per move, the rest, and 1 for the release. With 8 moves
// and 2 rest frames that is 12 frames, or 0.2 seconds at 60 frames a second.
bool Hands::QuickDrag(const eng::GameObject* from, const eng::GameObject* to, int moves, int rest) {
    if (!Shown(from) || !to) return false;
    // Both ends are read once, before the touch, so the path does not follow a target that moves
    // during the drag.
    const eng::Vec3 a = s_->Where(from), b = s_->Where(to);
    using Phase = pulpora::Session::Phase;
    auto touch = [&](Phase phase, const char* word, eng::Vec3 p) {
        if (!s_->Touch(phase, p.x, p.y)) return false;
        ++frames;
        if (record) {
            char line[96];
            // Nine significant digits are enough to bring a float back exactly, so the recorded
            // position matches the one that was sent.
            std::snprintf(line, sizeof line, "touch %s %.9g %.9g", word, p.x, p.y);
            record(line);
        }
        return true;
    };
    // When the touch down is refused, no move or release may follow it. The steps run from 1/moves
    // up to 1, so the last move already lies on the target before the rest and the release.
    if (!touch(Phase::Down, "down", a)) return false;
    for (int i = 1; i <= moves; ++i) touch(Phase::Move, "move", eng::Lerp(a, b, static_cast<float>(i) / moves));
    Frames(rest);
    return touch(Phase::Up, "up", b);
}

// A count of zero or less does nothing and leaves no line in the record, so callers can pass a
// rest of 0.
void Hands::Frames(int n) {
    if (n <= 0) return;
    s_->Frames(n);
    if (record) record("frames " + std::to_string(n));
    frames += n;
}

Bot::Bot(const Policy& policy, std::uint64_t seed, Hands& hands) : policy_(policy), hands_(hands), rng_(seed) {}

// The bot's clock is the frame count kept by Hands and not real time. It moves only when frames
// are counted there, so code that advances the session some other way has to add its frames
// itself.
double Bot::now() const { return hands_.frames / 60.0; }

void Bot::Wait(int frames) {
    hands_.Frames(frames);
    if (afterStep) afterStep();
}

bool Bot::Tap(const eng::GameObject* o) {
    const bool done = hands_.Tap(o);
    if (afterStep) afterStep();
    return done;
}

bool Bot::Drag(const eng::GameObject* a, const eng::GameObject* b) {
    // A policy with no move frames set uses the session's own drag, which Hands counts as 38
    // frames.
    const bool done = policy_.dragMoveFrames > 0
                          ? hands_.QuickDrag(a, b, policy_.dragMoveFrames, policy_.dragRestFrames)
                          : hands_.Drag(a, b);
    if (afterStep) afterStep();
    return done;
}

// Models reaction time without blocking. The first call for a name draws a delay and stores when
// it ends; later calls return false until then. Seen at 100 s with a delay of 2 s, the thing is
// ready from 102 s. The true answer deletes the entry, so the next sighting draws again: ask this
// last, after the other conditions, and act on a true answer straight away.
bool Bot::Ready(const std::string& what) {
    if (policy_.reactMax <= 0) return true;
    auto [it, fresh] = seenAt_.try_emplace(what, 0.0);
    if (fresh) it->second = now() + std::uniform_real_distribution<double>(policy_.reactMin, policy_.reactMax)(rng_);
    if (now() < it->second) return false;
    seenAt_.erase(it);
    return true;
}

// Decides once per order whether the player overlooks it, and keeps to that. A missed order stays
// missed, however often the store routine looks at it again.
bool Bot::Noticed(const std::string& order) {
    if (policy_.missChance <= 0) return true;
    if (missed_.count(order)) return false;
    // The draw happens only when the insert is new. Drawn at every look, a chance of 1/6 would
    // leave only about 16 in 100 orders noticed after ten looks.
    if (seen_.insert(order).second && std::bernoulli_distribution(policy_.missChance)(rng_)) {
        missed_.insert(order);
        return false;
    }
    return true;
}

eng::GameObject* Bot::Named(const std::string& path) {
    // A failed search is cached as well, so a path that was not found stays null until Play clears
    // the cache at the next change of scene.
    auto [it, fresh] = named_.try_emplace(path, nullptr);
    if (fresh) it->second = hands_.session().Find(path);
    return it->second;
}

// Gives a customer place one number for as long as its order lasts. The store routines erase the
// entry when the place wants nothing, so the next order there gets a new number and its own draws
// in Ready and Noticed.
std::string Bot::OrderId(const eng::Component* spot) {
    auto [it, fresh] = openOrder_.try_emplace(spot, 0);
    if (fresh) it->second = ++orders_;
    return "order " + std::to_string(it->second);
}

void Bot::Play(double seconds) {
    const double end = now() + seconds;
    if (lastProgress_ == 0) lastProgress_ = now();
    while (now() < end && stuck_.empty()) {
        const int scene = SceneNow(engine());
        // These caches hold pointers into the scene that has just gone, and half-finished reaction
        // times that belong to it. They must be emptied before a scene routine runs, or it would
        // touch objects that no longer exist.
        if (scene != lastScene_) {
            openOrder_.clear();
            seenAt_.clear();
            one_.clear();
            all_.clear();
            named_.clear();
            leaving_.clear();
            farm_.known = false;
            lastScene_ = scene;
            lossesSinceSale_ = 0;
            // A visit to the farm can bring new stock, so stores given up as dry become worth a
            // try again.
            if (scene == state::ToInt(state::SceneIndex::Farm)) dryStores_.clear();
        }
        switch (static_cast<state::SceneIndex>(scene)) {
            case state::SceneIndex::City:
                InCity();
                break;
            case state::SceneIndex::Farm:
                InFarm();
                break;
            default: {
                // A store is played by its counter's kind.
                if (const state::StoreRow* store = state::StoreRowOfScene(static_cast<state::SceneIndex>(scene))) {
                    if (store->counter == state::CounterKind::Press)
                        InPressStore();
                    else
                        InMixerStore();
                    break;
                }
                // The main menu: on to the city, as its play button does.
                hands_.session().Load(state::ToInt(state::SceneIndex::City));
                if (hands_.record) hands_.record("load 1");
                // The load goes straight to the session and not through a method of Hands, so its
                // frame is added to the clock by hand.
                hands_.frames += 1;
                break;
            }
        }
        // Progress is money, level or a new scene; looked at every few seconds.
        if (now() < checkAt_) continue;
        checkAt_ = now() + 5;
        const int money = prefs().GetInt(state::key::Money, 0);
        const int level = prefs().GetInt(state::key::Level, 1);
        const int seen = SceneNow(engine());
        // Any difference counts as progress, spending included. Values are compared only with
        // those of the last check, at least five game seconds earlier.
        if (money != lastMoney_ || level != lastLevel_ || seen != lastSceneSeen_) lastProgress_ = now();
        lastMoney_ = money;
        lastLevel_ = level;
        lastSceneSeen_ = seen;
        // Setting the message ends the loop, and a later call of Play returns at once while it
        // stands.
        if (now() - lastProgress_ > kStuckAfter)
            stuck_ = "the " + policy_.name + " player found nothing to do for " + std::to_string(int(kStuckAfter)) +
                     " game seconds in scene " + std::to_string(seen) + " (money " + std::to_string(money) + ")";
    }
}

int Bot::Spendable() { return PlantManager::Spendable(engine(), state::Reader::Usual); }

template <class Spot>
void Bot::CountLosses(const std::vector<Spot*>& spots) {
    // Going through the base class lets one body serve both kinds of customer place; a vector of
    // one pointer type does not convert to a vector of another, hence the template.
    for (CustomerCycle* spot : spots) {
        if (spot->floatMoney) {
            // The set turns a flag that stays up for many passes into a single loss: only the pass
            // that first sees it raises the count, and the place can count again after the flag
            // has dropped.
            if (leaving_.insert(spot).second) ++lossesSinceSale_;
        } else {
            leaving_.erase(spot);
        }
    }
}

// --- the city -----------------------------------------------------------------------------

bool Bot::ClaimTasks() {
    // Returns true whenever it has used up time, also when it only waited for the reaction, so
    // InCity ends its pass there.
    std::vector<taskScript*> ready;
    for (taskScript* t : engine().FindObjectsOfType<taskScript>())
        if (t->_button && t->_button->interactable && Shown(t->_button->gameObject)) ready.push_back(t);
    if (ready.empty()) return false;
    if (!Ready("claim")) {
        Wait(kPoll);
        return true;
    }
    eng::GameObject* list = Named("taskButton");
    auto* panel = One<TaskPanel>();
    // The list has to be down before its buttons can be tapped; the same button moves it both
    // ways.
    if (panel && panel->pulledUp) {
        Tap(list);
        Wait(60);
    }
    for (taskScript* t : ready) {
        // The buttons were gathered before the taps and waits of this loop, so their state is read
        // again here.
        if (!t->_button->interactable) continue;
        Tap(t->_button->gameObject);
        Wait(20);
    }
    // The symbols fly, then the level check runs; a level-up shows its banner.
    Wait(240);
    if (panel && !panel->pulledUp) {
        Tap(list);
        Wait(60);
    }
    return true;
}

bool Bot::BuyStores() {
    auto* city = One<CityManager>();
    if (!city) return false;
    const int level = prefs().GetInt(state::key::Level, 1);
    for (const state::StoreRow& row : state::ActiveStoreTable()) {
        const int n = row.number;
        // Rows not marked as bought need no purchase and are passed over, like those already
        // owned.
        if (!row.bought || prefs().GetInt(state::StoreOwnedKey(n), 0) == 1) continue;
        // The first store still to be bought decides. When it is out of reach the search ends, so
        // the money is saved for it and not spent on a later one.
        if (level < row.levelNeeded || prefs().GetInt(state::key::Money, 0) < row.cost) return false;
        if (!Ready("buy")) {
            Wait(kPoll);
            return true;
        }
        const std::string num = std::to_string(n);
        Tap(Named("store0" + num));
        Wait(20);
        Tap(Named("buy" + num));
        Wait(200);
        Tap(Named("store0" + num + "Panel/close"));
        Wait(20);
        return true;
    }
    return false;
}

// With no money for a seed and nothing to sell the game offers one way on: the shop's
// rewarded video.
bool Bot::WatchVideoWhenBroke() {
    eng::KeyValueStore& p = prefs();
    const int money = p.GetInt(state::key::Money, 0);
    // Two coins, or three fruits in stock, are taken as a way to carry on. With 1 coin and 2
    // fruits the video is tried; with 1 coin and 3 fruits it is not.
    if (money >= 2 || FarmManager::StockTotal(p) >= 3) return false;
    if (!Ready("video")) {
        Wait(kPoll);
        return true;
    }
    if (!Tap(Named("shopButton"))) return false;
    Wait(30);
    if (Tap(Named("watchButton"))) ++videos;
    // Waits for the reward to arrive, at most 40 times 30 frames, which is 20 seconds.
    for (int i = 0; i < 40 && p.GetInt(state::key::Money, 0) == money; ++i) Wait(30);
    Wait(30);
    if (eng::GameObject* close = Named("storePanel/close"); Shown(close)) Tap(close);
    Wait(30);
    return true;
}

// Rates each open store by what its stock would bring at the current prices, then picks between
// the best one and the farm. A best of 0 means that no store qualifies.
void Bot::ChooseDestination() {
    eng::KeyValueStore& p = prefs();
    int best = 0;
    long bestValue = 0;
    for (int n = 1; n <= state::kStoreCount; ++n) {
        const state::StoreRow& row = *state::FindStoreRow(n);
        if (row.bought && p.GetInt(state::StoreOwnedKey(n), 0) != 1) continue;
        if (dryStores_.count(n)) continue;
        long value = 0;
        int stocked = 0;
        for (int i = 0; i < 3; ++i) {
            const int stock = state::ReadInt(p, state::StockKeyOf(row, i), state::Reader::StoreCounter, row.number);
            const int price = p.GetInt(state::PriceKeyOf(row, i), row.defaultPrice);
            // Stock of 4, 0 and 5 at prices of 3, 2 and 4 gives 12 + 0 + 20 = 32. Negative stock
            // counts as none.
            value += long{std::max(stock, 0)} * price;
            stocked += stock > 0 ? stock : 0;
        }
        // A store needs at least three pieces to be worth the trip, and on equal value the lower
        // number wins.
        if (stocked >= 3 && value > bestValue) {
            best = n;
            bestValue = value;
        }
    }
    const int total = FarmManager::StockTotal(p);
    // The three-quarter mark below uses whole numbers: with a capacity of 20 it is 15, so 14
    // fruits still send a player with 2 coins to the farm and 15 send them to a store, if one
    // qualifies.
    const int capacity = FarmManager::Capacity(p);
    // Fill the basket on the farm, then sell it: the farm first while the basket has room
    // and the money buys seeds, a store once it is nearly full or the money has run out.
    const bool farm = best == 0 || (total < capacity * 3 / 4 && p.GetInt(state::key::Money, 0) >= 2);
    if (!Ready("go")) {
        Wait(kPoll);
        return;
    }
    if (farm) {
        Tap(Named("farm"));
        Wait(20);
        Tap(Named("farmGo"));
    } else {
        const std::string num = std::to_string(best);
        Tap(Named("store0" + num));
        Wait(20);
        Tap(Named("enter" + num));
    }
    // Gives the new scene up to 60 looks of 12 frames, 12 seconds in all. If it has not come by
    // then, the next pass starts over in the city.
    for (int i = 0; i < 60 && SceneNow(engine()) == state::ToInt(state::SceneIndex::City); ++i) Wait(kPoll);
}

void Bot::InCity() {
    auto* city = One<CityManager>();
    if (!city || Shown(city->loadingPanel)) {
        Wait(kPoll);
        return;
    }
    if (ClaimTasks()) return;
    // A level-up banner or the reward popup takes every touch for a few seconds, the close
    // of the task list or the shop among them: these are closed once it has gone, or they
    // would cover the way out.
    if (Shown(Named("levelUpAim")) || Shown(Named("rewardingPanel"))) {
        Wait(kPoll);
        return;
    }
    if (auto* panel = One<TaskPanel>(); panel && !panel->pulledUp) {
        Tap(Named("taskButton"));
        Wait(60);
        return;
    }
    if (eng::GameObject* close = Named("storePanel/close"); Shown(close)) {
        Tap(close);
        Wait(30);
        return;
    }
    // Stores are bought before a destination is chosen, so a new store can already be chosen on
    // the next pass.
    if (BuyStores()) return;
    if (WatchVideoWhenBroke()) return;
    ChooseDestination();
}

// --- the farm -----------------------------------------------------------------------------

void Bot::InFarm() {
    eng::KeyValueStore& p = prefs();
    auto* farm = One<FarmManager>();
    if (!farm) {
        Wait(kPoll);
        return;
    }
    // Read once per visit; Play clears the flag when the scene changes. After that, a harvest
    // refreshes the total and a basket tap the capacity, so any new step that changes either has
    // to do the same.
    if (!farm_.known) {
        const int level = p.GetInt(state::key::Level, 1);
        // Money kept for the next store once its level is reached; the rest buys growth.
        farm_.reserve = 10;
        for (const state::StoreRow& row : state::ActiveStoreTable()) {
            if (!row.bought || p.GetInt(state::StoreOwnedKey(row.number), 0) == 1) continue;
            // Only the first store still to be bought counts, because of the break below. At a
            // cost of 200 the reserve is 200 once its level is reached, and stays at 10 before
            // that.
            if (level >= row.levelNeeded) farm_.reserve = row.cost;
            break;
        }
        farm_.open.clear();
        for (PlantManager* r : All<PlantManager>()) {
            auto fruit = state::FruitFromName(r->whatIsThis);
            if (!fruit) continue;
            const int opener = state::OpeningStore(*fruit);
            if (opener == 0 || p.GetInt(state::StoreOwnedKey(opener), 0) == 1) farm_.open.push_back(r);
        }
        farm_.capacity = FarmManager::Capacity(p);
        farm_.total = FarmManager::StockTotal(p);
        farm_.known = true;
    }
    const int reserve = farm_.reserve;
    const std::vector<PlantManager*>& open = farm_.open;
    const int capacity = farm_.capacity;
    int& total = farm_.total;
    int smallestGive = 1 << 30;
    for (PlantManager* r : open) smallestGive = std::min(smallestGive, r->fruitCanGive);

    // Brings a row onto the screen with the farm's arrows.
    auto onScreen = [&](PlantManager* r) {
        // The screen is 1920 units wide. After eight taps on an arrow the row is given up for this
        // pass, so a row that cannot be reached does not hold the bot in this loop.
        for (int i = 0; i < 8; ++i) {
            const eng::Vec3 at = hands_.session().Where(r->gameObject);
            if (at.x > 0 && at.x < 1920) return true;
            eng::GameObject* arrow = Named(at.x >= 1920 ? "right" : "left");
            if (!Tap(arrow)) return false;
            Wait(40);
        }
        return false;
    };

    int spendable = Spendable();
    bool acted = false;
    bool waiting = false;  // something grows
    for (PlantManager* r : open) {
        const std::string id = r->whatIsThis;
        if (Shown(r->correctSign)) {
            // A harvest is picked only when all of it fits: with room for 2 and a row that gives
            // 3, it stays. Such a row does not count as something to wait for, so it cannot keep
            // the bot on the farm.
            if (capacity - total < r->fruitCanGive || r->clicked) continue;
            if (!Ready("harvest " + id)) {
                waiting = true;
                continue;
            }
            if (onScreen(r) && Tap(r->correctSign)) {
                acted = true;
                // The total is a reference to the cached one, so the rows still to come in this
                // loop see the room that is left.
                total = FarmManager::StockTotal(p);
            }
            continue;
        }
        if (r->isSeed) {
            waiting = true;
            continue;
        }
        const int money = spendable;
        // An upgrade must leave the reserve and the price of one seed. With a price of 30, a
        // reserve of 10 and seeds at 2, 50 coins are enough (20 against 12) and 40 are not (10
        // against 12). Seeds below are bought without regard to the reserve, since they earn the
        // money back.
        if (r->upgradeButton && r->upgradeButton->interactable && Shown(r->upgradeButton->gameObject) &&
            money - r->upgradePrice >= reserve + r->seedPrice) {
            if (!Ready("upgrade " + id)) {
                waiting = true;
                continue;
            }
            if (onScreen(r) && Tap(r->upgradeButton->gameObject)) {
                Wait(150);
                acted = true;
                spendable = Spendable();
                continue;
            }
        }
        if (r->seedButton && r->seedButton->interactable && money >= r->seedPrice &&
            total + r->fruitCanGive <= capacity) {
            if (!Ready("seed " + id)) {
                waiting = true;
                continue;
            }
            if (onScreen(r) && Tap(r->seedButton->gameObject)) {
                acted = true;
                spendable = Spendable();
            }
        }
    }
    // A fuller basket when the fruit no longer fits.
    const int money = Spendable();
    // Considered only when no row needed a touch in this pass, and only if 40 coins are left
    // beyond the reserve.
    if (!acted && capacity < 100 && capacity - total < 2 * smallestGive && money - 40 >= reserve && !farm->clicked &&
        farm->upgradeButton && farm->upgradeButton->interactable) {
        if (Ready("basket")) {
            // The basket button opens the panel that holds the upgrade button, and the same button
            // closes it again afterwards.
            if (!Shown(farm->upgradeButton->gameObject)) Tap(Named("basket"));
            Wait(10);
            if (Tap(farm->upgradeButton->gameObject)) acted = true;
            Wait(40);
            farm_.capacity = FarmManager::Capacity(p);
            if (Shown(farm->basketPanel)) Tap(Named("basket"));
        } else {
            waiting = true;
        }
    }
    // Something changed, so the next pass looks at all rows again before leaving is considered.
    if (acted) return;
    // With a capacity of 20, 18 fruits and a smallest harvest of 3, nothing more fits, and the bot
    // leaves even if a row is still growing.
    const bool full = capacity - total < smallestGive;
    if (full || !waiting) {
        if (!Ready("leave farm")) {
            Wait(kPoll);
            return;
        }
        Tap(Named("GoToCity"));
        for (int i = 0; i < 60 && SceneNow(engine()) == state::ToInt(state::SceneIndex::Farm); ++i) Wait(kPoll);
        return;
    }
    Wait(kPoll);
}

// --- the stores ---------------------------------------------------------------------------

void Bot::LeaveStore(bool dry) {
    const int scene = SceneNow(engine());
    // A dry store is skipped by ChooseDestination until the next visit to the farm.
    if (const state::StoreRow* row = state::StoreRowOfScene(static_cast<state::SceneIndex>(scene)); row && dry)
        dryStores_.insert(row->number);
    if (eng::GameObject* go = Named("endPanel/GoToCity"); Shown(go)) {
        Tap(go);
    } else {
        Tap(Named("cityButton"));
        Wait(20);
        // The way out has different paths; the first one that is visible is tapped.
        for (const char* path : {"cityPanel/GoToCity", "goToCityPanel/GoToCity", "GoToCity"})
            if (eng::GameObject* b = Named(path); Shown(b)) {
                Tap(b);
                break;
            }
    }
    for (int i = 0; i < 60 && SceneNow(engine()) == scene; ++i) Wait(kPoll);
    lossesSinceSale_ = 0;
}

void Bot::InPressStore() {
    auto* gm = One<gameManager>();
    auto* bl = One<blender01>();
    if (!gm || !bl) {
        Wait(kPoll);
        return;
    }
    if (Shown(gm->endPanel)) return LeaveStore();
    // Cash flying to the register is banked already.
    const std::array<std::pair<eng::GameObject*, bool>, 3> cash = {
        {{gm->money1, gm->pullMoney1}, {gm->money2, gm->pullMoney2}, {gm->money3, gm->pullMoney3}}};
    for (const auto& [money, pulling] : cash)
        if (Shown(money) && !pulling && Ready("cash " + money->name)) {
            Tap(money);
            lossesSinceSale_ = 0;
            return;
        }
    // The order lemon, blueberry, orange is shared by all the arrays below, the stock flags
    // included. One index picks the tag, cup, button and stock of the same fruit, so a change of
    // order has to be made in all of them.
    static const std::array<const char*, 3> kTags = {"lemon", "blueberry", "orange"};
    const std::array<eng::GameObject*, 3> cups = {gm->lemonCup, gm->blueberryCup, gm->orangeCup};
    const std::array<eng::Button*, 3> buttons = {bl->lemonButon, bl->blueberryButton, bl->orangeButton};
    const std::array<eng::GameObject*, 3> pouring = {bl->lemonEmpty, bl->blueberryEmpy, bl->orangeEmpty};
    const auto& spots = All<SpawnIdle01>();
    CountLosses(spots);
    for (SpawnIdle01* spot : spots)
        if (spot->neededTag.empty()) openOrder_.erase(spot);
    // The counter's own stock flags, kept by the game after every juice.
    const std::array<bool, 3> stock = {gm->isThereLemon, gm->isThereBlueberry, gm->isThereOrange};
    bool servable = false;
    for (SpawnIdle01* spot : spots) {
        if (spot->neededTag.empty()) continue;
        int f = -1;
        for (int i = 0; i < 3; ++i)
            if (spot->neededTag == kTags[i]) f = i;
        if (f < 0) continue;
        const std::string id = OrderId(spot);
        if (!Noticed(id)) continue;
        if (Shown(cups[f]) && !Carrying(gm->objectToMove)) {
            servable = true;
            // Moving on to the next order, and not waiting here, lets the reaction times of
            // several customers run side by side.
            if (!Ready("serve " + id)) continue;
            Drag(cups[f], spot->gameObject);
            Wait(10);
            return;
        }
        // A new juice is started only when no cup of that fruit is ready or pouring, so two orders
        // for the same fruit are made one after the other.
        if (!Shown(cups[f]) && !Shown(pouring[f]) && stock[f]) {
            servable = true;
            if (!Ready("make " + id)) continue;
            // Dropping the cups on the blender brings up its panel, where the fruit is then
            // chosen; without the panel no button is tapped.
            Drag(gm->Cups, bl->gameObject);
            if (Shown(bl->blenderPanel) && buttons[f] && buttons[f]->interactable) Tap(buttons[f]->gameObject);
            Wait(10);
            return;
        }
        if (Shown(pouring[f])) servable = true;
    }
    // What is left sells too slowly: customers want what is out of stock.
    if (!servable && lossesSinceSale_ >= 3) return LeaveStore(true);
    int stockLeft = 0;
    for (bool has : stock) stockLeft += has ? 1 : 0;
    // Leaving waits until the stock is gone and no cup, pouring juice or cash is left, as going
    // earlier would give up juice or money still on the counter.
    if (stockLeft == 0 && !Carrying(gm->objectToMove)) {
        bool busy = false;
        for (int i = 0; i < 3; ++i) busy = busy || Shown(cups[i]) || Shown(pouring[i]);
        for (const auto& c : cash) busy = busy || Shown(c.first);
        if (!busy) {
            Wait(240);  // the end panel follows the last cash
            if (!Shown(gm->endPanel)) LeaveStore();
            return;
        }
    }
    Wait(kPoll);
}

void Bot::InMixerStore() {
    auto* jc = One<JuiceCounter>();
    auto* ib = One<IngredientBlender>();
    if (!jc || !ib) {
        Wait(kPoll);
        return;
    }
    if (Shown(jc->endPanel)) return LeaveStore();
    const state::StoreRow& row = jc->row;
    for (int n = 0; n < row.spots; ++n)
        if (Shown(jc->money[n]) && !jc->pullMoney[n] && Ready("cash " + std::to_string(n))) {
            Tap(jc->money[n]);
            lossesSinceSale_ = 0;
            return;
        }
    const auto& spots = All<CustomerSpot>();
    CountLosses(spots);
    for (CustomerSpot* spot : spots)
        if (spot->choosedFruit == 0) openOrder_.erase(spot);
    std::array<int, 3> wanted{};
    bool servable = ib->processIndex != 0;
    for (CustomerSpot* spot : spots) {
        // Fruits are numbered from 1 here, with 0 for no order, so one is taken off to index the
        // arrays.
        if (spot->choosedFruit < 1 || spot->choosedFruit > 3) continue;
        const int f = spot->choosedFruit - 1;
        const std::string id = OrderId(spot);
        if (!Noticed(id)) continue;
        ++wanted[f];
        servable = servable || jc->isThere[f];
        for (eng::GameObject* cup : jc->readyCup[f]) servable = servable || Shown(cup);
        // The check stands after the counting on purpose: with a piece in the hand nothing can be
        // served, but the order still has to count as wanted.
        if (Carrying(jc->objectToMove)) continue;
        for (eng::GameObject* cup : jc->readyCup[f]) {
            if (!Shown(cup)) continue;
            if (!Ready("serve " + id)) break;
            Drag(cup, spot->gameObject);
            Wait(10);
            return;
        }
    }
    // A finished juice is poured before another is begun.
    if (ib->juiceReady) {
        if (Ready("pour")) {
            Drag(jc->Cups, ib->gameObject);
            Wait(10);
            return;
        }
    } else if (ib->processIndex == 0 && !Carrying(jc->objectToMove) &&
               (!ib->pos1Empty + !ib->pos2Empty + !ib->pos3Empty) < 3) {
        for (int f = 0; f < 3; ++f) {
            int ready = 0;
            for (eng::GameObject* cup : jc->readyCup[f]) ready += Shown(cup) ? 1 : 0;
            // Mixes only what the cups do not cover yet: two orders and one ready cup call for one
            // more, two ready cups for none.
            if (wanted[f] <= ready || !jc->isThere[f]) continue;
            if (!Ready("mix " + std::to_string(f))) break;
            // The whole recipe goes in within one pass, fruit first, and each drag moves the clock
            // on.
            Drag(jc->basket[f], ib->gameObject);
            Drag(jc->iceMachine, ib->gameObject);
            Drag(jc->sugarBag, ib->gameObject);
            Drag(jc->water, ib->gameObject);
            Wait(10);
            return;
        }
    }
    // Only orders the player noticed can make the store servable, so overlooked customers do not
    // keep the bot here.
    if (!servable && lossesSinceSale_ >= 3) return LeaveStore(true);
    int stockLeft = 0;
    for (int i = 0; i < 3; ++i) stockLeft += jc->isThere[i] ? 1 : 0;
    if (stockLeft == 0 && ib->processIndex == 0 && !Carrying(jc->objectToMove)) {
        bool busy = false;
        for (const auto& cups : jc->readyCup)
            for (eng::GameObject* c : cups) busy = busy || Shown(c);
        for (int n = 0; n < row.spots; ++n) busy = busy || Shown(jc->money[n]);
        if (!busy) {
            Wait(240);
            if (!Shown(jc->endPanel)) LeaveStore();
            return;
        }
    }
    Wait(kPoll);
}

}  // namespace sim
