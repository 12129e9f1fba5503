// Stores 2, 3 and 4 played end to end through the control protocol of the real binary:
// customers lost with too little money, then customers served as a player serves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control_process.h"
#include "state/keys.h"

namespace {

struct StoreCase {
    int scene;
    int spots;
    int penalty;
    const char* fruits[3];  // as the scene names them
    const char* keys[3];    // as the keys spell them
    int store;
};

const StoreCase kStores[] = {
    {4, 4, 2, {"orange", "grape", "cranberry"}, {"Orange", "Grape", "Cranberry"}, 2},
    {5, 4, 3, {"blueberry", "pomegranate", "lemon"}, {"Blueberry", "Pomegranate", "Lemon"}, 3},
    {6, 5, 4, {"acai", "grape", "watermelon"}, {"Acai", "Grape", "Watermelon"}, 4},
};

constexpr int kStock = 6;

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Plays one store as a player would, and keeps the books: what money should be after every
// sale and every lost customer, in the order the game reports them.
class StorePlayer {
public:
    StorePlayer(ControlProcess& p, const StoreCase& c) : p_(p), c_(c) {}

    // Runs a command, then reads the effects it caused.
    std::string Do(const std::string& command) {
        std::string answer = p_.Ok(command);
        for (const std::string& sound : Words(p_.Ok("sounds"))) {
            if (sound == "loseMoney") {
                money = std::max(0, money - c_.penalty);
                ++lost;
            } else if (sound == "collectMoney") {
                money += pendingCash;
                pendingCash = 0;
            }
        }
        return answer;
    }
    bool Shown(const std::string& path) { return Do("visible " + path) == "true"; }

    // The fruit index a spot has ordered, or -1.
    int Order(int spot) {
        const std::string s = "spawner" + std::to_string(spot);
        if (!Shown(s + "/bubble") || Shown(s + "/thinking")) return -1;
        for (int i = 0; i < 3; ++i)
            if (Shown(s + "/" + c_.fruits[i])) return i;
        return -1;
    }
    std::set<std::string> ShownOf(const std::vector<std::string>& paths) {
        std::set<std::string> out;
        for (const auto& path : paths)
            if (Shown(path)) out.insert(path);
        return out;
    }

    // Makes the juice (ingredients in an order that changes from customer to customer),
    // pours it, hands it to the spot and taps the cash of whoever took it.
    void Serve(int spot, int fruit) {
        static const char* kOrders[] = {"FISW", "WSIF", "IWFS", "SFWI", "WIFS", "FWSI"};
        const std::string order = kOrders[served % 6];
        for (char c : order) {
            const std::string from = c == 'F'   ? std::string(c_.fruits[fruit]) + "Basket"
                                     : c == 'I' ? "iceMachine"
                                     : c == 'S' ? "sugarBag"
                                                : "water";
            Do("drag " + from + " blender");
        }
        ASSERT_EQ(Do("visible correctFruit"), "true");
        ASSERT_EQ(Do("visible correctWater"), "true");
        Do("wait 2.05");
        std::vector<std::string> cups;
        for (int pos = 1; pos <= 3; ++pos) cups.push_back(std::string(c_.fruits[fruit]) + "Cup" + std::to_string(pos));
        const auto before = ShownOf(cups);
        Do("drag Cups blender");
        Do("frames 3");
        std::string poured;
        for (const auto& cup : ShownOf(cups))
            if (!before.count(cup)) poured = cup;
        ASSERT_FALSE(poured.empty()) << "no " << c_.fruits[fruit] << " juice was poured";
        ++made[fruit];

        std::vector<std::string> cash;
        for (int n = 1; n <= c_.spots; ++n) cash.push_back("money" + std::to_string(n));
        const auto cashBefore = ShownOf(cash);
        Do("drag " + poured + " spawner" + std::to_string(spot));
        Do("frames 3");
        std::string paid;
        for (const auto& m : ShownOf(cash))
            if (!cashBefore.count(m)) paid = m;
        // A customer on the way with the same order may take the cup first; that one pays.
        if (paid.empty()) return;  // nobody took it: it flew back to wait for the next one
        ++sold[fruit];
        ++served;
        const std::string id = paid.substr(5);
        pendingCash = std::stoi(Do("text floatingMoney" + id));
        Do("tap " + paid);
        ASSERT_EQ(pendingCash, 0) << "the cash was not banked at the tap";
    }

    int money = 0;
    int pendingCash = 0;
    int served = 0;
    int lost = 0;
    std::map<int, int> made, sold;

private:
    ControlProcess& p_;
    const StoreCase& c_;
};

class StoreEndToEnd : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreEndToEnd, LoseThenServeCustomersAndReadTheSaveBack) {
    const StoreCase& c = GetParam();
    TempDir dir;
    const std::string save = dir.File("save.db");
    std::map<std::string, std::string> expected;
    {
        ControlProcess p(
            {"--headless", "--control", "--save", save, "--seed", "21", "--scene", std::to_string(c.scene)});
        ASSERT_EQ(p.Ok("scene"), std::to_string(c.scene));
        for (const char* f : c.keys) p.Ok(std::string("set c") + f + " int " + std::to_string(kStock));
        // Less money than one lost customer costs.
        p.Ok("set Money int " + std::to_string(c.penalty - 1));
        p.Ok("load " + std::to_string(c.scene));
        p.Ok("sounds");
        StorePlayer player(p, c);
        player.money = c.penalty - 1;

        // Nobody is served: a customer runs out of patience and takes the money to 0, not below.
        for (int i = 0; i < 120 && player.lost == 0; ++i) player.Do("wait 0.5");
        ASSERT_GT(player.lost, 0);
        EXPECT_EQ(p.Ok("get Money"), "int 0");
        EXPECT_EQ(p.Ok("text moneyText"), "0");

        int served = 0;
        for (int tick = 0; tick < 600 && player.served < 4; ++tick) {
            for (int spot = 1; spot <= c.spots && player.served < 4; ++spot) {
                const int order = player.Order(spot);
                if (order < 0) continue;
                player.Serve(spot, order);
                if (::testing::Test::HasFatalFailure()) return;
            }
            player.Do("wait 0.25");
        }
        served = player.served;
        ASSERT_EQ(served, 4);
        player.Do("wait 1.2");
        EXPECT_EQ(p.Ok("get Money"), "int " + std::to_string(player.money));
        for (int i = 0; i < 3; ++i) {
            const std::string f = c.keys[i];
            const int made = player.made[i], sold = player.sold[i];
            expected["c" + f] = "int " + std::to_string(kStock - made);
            expected["sold" + f + std::to_string(c.store)] = sold ? "int " + std::to_string(sold) : "none";
        }
        expected[state::key::Money] = "int " + std::to_string(player.money);
        ExpectKeptAcrossRestart(p, save, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreEndToEnd, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<StoreCase>& info) {
                             return "Store" + std::to_string(info.param.store);
                         });

}  // namespace
