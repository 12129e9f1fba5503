/*
 * Turns text such as "cheap: store2.cost=500 Storage=60" into a Variant holding changed table
 * copies and a list of saved keys. ParseVariant cuts off the name and splits the rest into items,
 * Assign sends each item to a table or to the saved keys by its prefix, and SetField writes table
 * values through member pointers looked up by field name. The same lists of fields supply the
 * names for the help text. Failures come back as false, mostly with a reason for the user. Limits
 * that tie several fields together are not checked here but in main, once a what-if is complete.
 */
#include "sim/what_if.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <variant>

#include "state/keys.h"
#include "state/store_table.h"

namespace sim {

namespace {

// Which pointer type is held tells SetField whether the column takes whole numbers or fractions.
template <class Row>
using Field = std::variant<int Row::*, float Row::*>;
template <class Row>
using Fields = std::vector<std::pair<std::string, Field<Row>>>;

// The numbers of a store's row a designer tunes; the fruits, scene and key names are not
// values but the store's identity, so they stay.
const Fields<state::StoreRow>& StoreFields() {
    using R = state::StoreRow;
    static const Fields<R> kFields = {
        {"defaultPrice", &R::defaultPrice},
        {"minPrice", &R::minPrice},
        {"maxPrice", &R::maxPrice},
        {"increaseIgnoredAbove", &R::increaseIgnoredAbove},
        {"decreaseIgnoredBelow", &R::decreaseIgnoredBelow},
        {"patience", &R::patience},
        {"penalty", &R::penalty},
        {"lossDelay", &R::lossDelay},
        {"spawnSubtract", &R::spawnSubtract},
        {"orderWeightBase", &R::orderWeightBase},
        {"cost", &R::cost},
        {"levelNeeded", &R::levelNeeded},
    };
    return kFields;
}

const Fields<state::PlantRow>& PlantFields() {
    using R = state::PlantRow;
    static const Fields<R> kFields = {
        {"startLevel", &R::startLevel},     {"startGive", &R::startGive},       {"startTime", &R::startTime},
        {"startUpgrade", &R::startUpgrade}, {"seedPrice", &R::seedPrice},       {"boostPrice", &R::boostPrice},
        {"levelStep", &R::levelStep},       {"giveStep", &R::giveStep},         {"timeStep", &R::timeStep},
        {"upgradeStep", &R::upgradeStep},   {"boostSeconds", &R::boostSeconds},
    };
    return kFields;
}

const Fields<state::LevelRow>& LevelFields() {
    using R = state::LevelRow;
    // The row's `level` is left out on purpose of the list: it is the row's own number, which
    // NextNeed compares with the level reached.
    static const Fields<R> kFields = {{"maxProcess", &R::maxProcess}, {"growth", &R::growth}};
    return kFields;
}

template <class Row>
std::vector<std::string> NamesOf(const Fields<Row>& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
}

// The whole text has to be a number, so "12s" and an empty text fail while "5e2" gives 500.
// from_chars also accepts "inf" and "nan", which the isfinite test turns away.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// `out` may be written even when the result is false, as with 99 for a limit of 12, so use it only
// after true.
bool ParseIndex(const std::string& text, int min, int max, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= min && out <= max;
}

// Writes `field` of every row given; false with the reason for an unknown field or a bad value.
template <class Row>
bool SetField(const Fields<Row>& fields, const std::string& tableName, std::span<Row> rows, const std::string& name,
              const std::string& field, const std::string& text, std::string& why) {
    double value = 0;
    if (!ParseNumber(text, value)) {
        why = "'" + text + "' is not a number, in " + name + "=" + text;
        return false;
    }
    for (const auto& [fieldName, member] : fields) {
        if (fieldName != field) continue;
        if (auto* i = std::get_if<int Row::*>(&member)) {
            // Tested before the cast, since converting a double that does not fit an int is
            // undefined. "5e2" is stored as 500, "2.5" is refused, and the 1e9 limit lies well
            // inside a 32-bit int.
            if (value != std::floor(value) || std::fabs(value) > 1e9) {
                why = name + " takes a whole number, not " + text;
                return false;
            }
            for (Row& row : rows) row.*(*i) = static_cast<int>(value);
        } else {
            for (Row& row : rows) row.*std::get<float Row::*>(member) = static_cast<float>(value);
        }
        return true;
    }
    why = tableName + " has no field '" + field + "'";
    return false;
}

bool Assign(const std::string& item, Variant& v, std::string& why) {
    // The first '=' splits the item, so a string value may itself contain one. Neither side may be
    // empty: "=5" and "Storage=" are refused.
    const auto eq = item.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == item.size()) {
        why = "'" + item + "' is not name=value";
        return false;
    }
    const std::string name = item.substr(0, eq), text = item.substr(eq + 1);
    // Without a dot, a name starting with "store" falls through to the saved keys below. In
    // "store2.cost" the dot is at 6, so the number is "2" and the row is table[1].
    if (name.rfind("store", 0) == 0 && name.find('.') != std::string::npos) {
        const auto dot = name.find('.');
        const std::string num = name.substr(5, dot - 5);
        int store = 0;
        if (!ParseIndex(num, 1, state::kStoreCount, store)) {
            why = "no store '" + num + "' in " + name + " (stores are 1 to " + std::to_string(state::kStoreCount) + ")";
            return false;
        }
        state::StoreRow* row = &v.table[store - 1];
        if (!SetField(StoreFields(), "the store table", std::span(row, 1), name, name.substr(dot + 1), text, why))
            return false;
        // main hands the table to a run only when this flag is set; without it the edit would have
        // no effect.
        v.changesTable = true;
        return true;
    }
    if (name.rfind("plant.", 0) == 0) {
        std::string field = name.substr(6);
        std::span<state::PlantRow> rows(v.plants);
        // A second dot narrows the span from all fruits to one; FruitIndex counts from 1, hence
        // the - 1. Later items overwrite earlier ones: "plant.timeStep=20 plant.Lemon.timeStep=5"
        // leaves Lemon at 5 and the rest at 20, while the reverse order leaves all at 20.
        if (const auto dot = field.find('.'); dot != std::string::npos) {
            const auto fruit = state::FruitFromName(field.substr(0, dot));
            if (!fruit) {
                why = "no fruit '" + field.substr(0, dot) + "' in " + name +
                      " (fruits are spelled as in the keys: Orange, Lemon...)";
                return false;
            }
            rows = rows.subspan(state::FruitIndex(*fruit) - 1, 1);
            field = field.substr(dot + 1);
        }
        if (!SetField(PlantFields(), "the plant table", rows, name, field, text, why)) return false;
        v.changesPlants = true;
        return true;
    }
    if (name.rfind("level.", 0) == 0) {
        std::string field = name.substr(6);
        std::span<state::LevelRow> rows(v.levels);
        if (const auto dot = field.find('.'); dot != std::string::npos) {
            int level = 0;
            if (!ParseIndex(field.substr(0, dot), 1, state::kLevelRows, level)) {
                why = "no level row '" + field.substr(0, dot) + "' in " + name + " (rows are 1 to " +
                      std::to_string(state::kLevelRows) + "; later levels grow as the last)";
                return false;
            }
            rows = rows.subspan(level - 1, 1);
            field = field.substr(dot + 1);
        }
        if (!SetField(LevelFields(), "the level table", rows, name, field, text, why)) return false;
        v.changesLevels = true;
        return true;
    }
    const state::KeyInfo* key = state::FindKey(name);
    if (!key) {
        why =
            "'" + name + "' is neither store<N>.<field>, plant.<field>, level.<N>.<field> nor a saved key of the game";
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
            // Kept as an int, the key's declared type, not as the parsed double. A key given twice
            // is listed twice, in the order written.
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
            // Taken as it stands, though it cannot hold a space or comma, because ParseVariant
            // splits items at both.
            v.keys.push_back({name, text});
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> TableFieldNames() { return NamesOf(StoreFields()); }
std::vector<std::string> PlantFieldNames() { return NamesOf(PlantFields()); }
std::vector<std::string> LevelFieldNames() { return NamesOf(LevelFields()); }

bool ParseVariant(const std::string& text, Variant& out, std::string& why) {
    Variant v;
    std::string body = text;
    const auto colon = text.find(':');
    // The first colon ends the name, so a value containing a colon needs a named what-if in front
    // of it.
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
        // Commas separate items as spaces do, and empty parts are skipped:
        // "store2.cost=500,,Storage=60" makes two assignments.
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
    // Without a colon the name is still the default "shipped", which the next test would refuse,
    // so the text itself becomes the name.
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
        // Tested before comments are recognised, so an overlong # line is refused too.
        if (line.size() > 4096) {
            why = path + ":" + std::to_string(number) + ": line too long";
            return false;
        }
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        Variant v;
        // Skipped lines are counted as well, so the number in the message matches the file. On
        // failure `out` keeps the variants of the lines before.
        if (!ParseVariant(line.substr(start), v, why)) {
            why = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(v));
    }
    return true;
}

}  // namespace sim
