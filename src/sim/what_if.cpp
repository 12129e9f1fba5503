#include "sim/what_if.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <variant>

#include "state/keys.h"

namespace sim {

namespace {

using Field = std::variant<int state::StoreRow::*, float state::StoreRow::*>;

// The numbers of a store's row a designer tunes; the fruits, scene and key names are not
// values but the store's identity, so they stay.
const std::vector<std::pair<std::string, Field>>& Fields() {
    using R = state::StoreRow;
    static const std::vector<std::pair<std::string, Field>> kFields = {
        {"defaultPrice", &R::defaultPrice},
        {"minPrice", &R::minPrice},
        {"maxPrice", &R::maxPrice},
        {"increaseIgnoredAbove", &R::increaseIgnoredAbove},
        {"decreaseIgnoredBelow", &R::decreaseIgnoredBelow},
        {"counterMoneyDefault", &R::counterMoneyDefault},
        {"patience", &R::patience},
        {"penalty", &R::penalty},
        {"penaltyMoneyDefault", &R::penaltyMoneyDefault},
        {"lossDelay", &R::lossDelay},
        {"spawnSubtract", &R::spawnSubtract},
        {"orderWeightBase", &R::orderWeightBase},
        {"cost", &R::cost},
        {"levelNeeded", &R::levelNeeded},
    };
    return kFields;
}

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool Assign(const std::string& item, Variant& v, std::string& why) {
    const auto eq = item.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == item.size()) {
        why = "'" + item + "' is not name=value";
        return false;
    }
    const std::string name = item.substr(0, eq), text = item.substr(eq + 1);
    if (name.rfind("store", 0) == 0 && name.find('.') != std::string::npos) {
        const auto dot = name.find('.');
        const std::string num = name.substr(5, dot - 5), field = name.substr(dot + 1);
        int store = 0;
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), store);
        if (ec != std::errc() || p != num.data() + num.size() || store < 1 || store > state::kStoreCount) {
            why = "no store '" + num + "' in " + name + " (stores are 1 to " + std::to_string(state::kStoreCount) + ")";
            return false;
        }
        double value = 0;
        if (!ParseNumber(text, value)) {
            why = "'" + text + "' is not a number, in " + item;
            return false;
        }
        for (const auto& [fieldName, member] : Fields()) {
            if (fieldName != field) continue;
            state::StoreRow& row = v.table[store - 1];
            if (auto* i = std::get_if<int state::StoreRow::*>(&member)) {
                if (value != std::floor(value) || std::fabs(value) > 1e9) {
                    why = name + " takes a whole number, not " + text;
                    return false;
                }
                row.*(*i) = static_cast<int>(value);
            } else {
                row.*std::get<float state::StoreRow::*>(member) = static_cast<float>(value);
            }
            v.changesTable = true;
            return true;
        }
        why = "the store table has no field '" + field + "'";
        return false;
    }
    const state::KeyInfo* key = state::FindKey(name);
    if (!key) {
        why = "'" + name + "' is neither store<N>.<field> nor a saved key of the game";
        return false;
    }
    double value = 0;
    switch (key->type) {
        case state::ValueType::Int:
            if (!ParseNumber(text, value) || value != std::floor(value) || std::fabs(value) > 2e9) {
                why = name + " holds a whole number, not " + text;
                return false;
            }
            if (key->range && (value < key->range->min || value > key->range->max)) {
                why = name + " must lie in " + std::to_string(key->range->min) + ".." + std::to_string(key->range->max);
                return false;
            }
            v.keys.push_back({name, static_cast<int>(value)});
            return true;
        case state::ValueType::Float:
            if (!ParseNumber(text, value)) {
                why = name + " holds a number, not " + text;
                return false;
            }
            v.keys.push_back({name, static_cast<float>(value)});
            return true;
        case state::ValueType::String:
            v.keys.push_back({name, text});
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> TableFieldNames() {
    std::vector<std::string> out;
    for (const auto& f : Fields()) out.push_back(f.first);
    return out;
}

bool ParseVariant(const std::string& text, Variant& out, std::string& why) {
    Variant v;
    std::string body = text;
    const auto colon = text.find(':');
    if (colon != std::string::npos) {
        v.name = text.substr(0, colon);
        body = text.substr(colon + 1);
        while (!v.name.empty() && v.name.back() == ' ') v.name.pop_back();
        while (!v.name.empty() && v.name.front() == ' ') v.name.erase(0, 1);
    }
    std::istringstream in(body);
    std::string item;
    int count = 0;
    while (in >> item) {
        for (std::string part; !item.empty();) {
            const auto comma = item.find(',');
            part = item.substr(0, comma);
            item = comma == std::string::npos ? "" : item.substr(comma + 1);
            if (part.empty()) continue;
            if (!Assign(part, v, why)) return false;
            ++count;
        }
    }
    if (count == 0) {
        why = "the what-if '" + text + "' changes nothing";
        return false;
    }
    if (colon == std::string::npos || v.name.empty()) v.name = body;
    if (v.name == "shipped") {
        why = "'shipped' names the game as it ships; give the what-if another name";
        return false;
    }
    out = std::move(v);
    return true;
}

bool ReadVariantFile(const std::string& path, std::vector<Variant>& out, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.size() > 4096) {
            why = path + ":" + std::to_string(number) + ": line too long";
            return false;
        }
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        Variant v;
        if (!ParseVariant(line.substr(start), v, why)) {
            why = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(v));
    }
    return true;
}

}  // namespace sim
