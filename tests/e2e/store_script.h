// Plays the first store through the control protocol as a player would.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "control_process.h"

// Serves customers as a player would: read the order, make that juice, hand it over,
// collect the cash.
class StoreScript {
public:
    explicit StoreScript(ControlProcess& p) : p_(p) {}

    // The fruit a spot has ordered, or "" while it has no open order.
    std::string Order(int spot) {
        std::string s = "spawner" + std::to_string(spot);
        if (p_.Ok("visible " + s + "/bubble") != "true") return "";
        for (const char* f : {"orange", "blueberry", "lemon"})
            if (p_.Ok("visible " + s + "/" + f) == "true" && p_.Ok("visible " + s + "/thinking") == "false") return f;
        return "";
    }

    void Serve(int spot, const std::string& fruit) {
        MakeAndHandOver(spot, fruit);
        if (::testing::Test::HasFatalFailure()) return;
        std::string money = "money" + std::to_string(spot);
        ASSERT_EQ(p_.Ok("visible " + money), "true") << "spot " << spot << " did not take the " << fruit;
        price += std::stoi(p_.Ok("text floatingMoneyText" + std::to_string(spot)));
        p_.Ok("tap " + money);
        ++made[fruit];
    }

    // Like Serve, for a busy counter: a customer met on the way who ordered the same juice
    // takes the cup first, as the game lets it. Every cash on the counter is collected.
    void ServeOnTheWay(int spot, const std::string& fruit) {
        MakeAndHandOver(spot, fruit);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(p_.Ok("visible " + fruit + "Cup"), "false") << "nobody took the " << fruit;
        ++made[fruit];
        for (int s = 1; s <= 3; ++s) {
            const std::string money = "money" + std::to_string(s);
            if (p_.Ok("visible " + money) != "true") continue;
            price += std::stoi(p_.Ok("text floatingMoneyText" + std::to_string(s)));
            p_.Ok("tap " + money);
        }
    }

    int price = 0;
    std::map<std::string, int> made;

private:
    void MakeAndHandOver(int spot, const std::string& fruit) {
        std::string cap = fruit;
        cap[0] = static_cast<char>(std::toupper(cap[0]));
        p_.Ok("drag Cups blender");
        ASSERT_EQ(p_.Ok("visible blenderPanel"), "true");
        p_.Ok("tap Make" + cap);
        p_.Ok("wait 2.5");
        ASSERT_EQ(p_.Ok("visible " + fruit + "Cup"), "true");
        p_.Ok("drag " + fruit + "Cup spawner" + std::to_string(spot));
    }

    ControlProcess& p_;
};
