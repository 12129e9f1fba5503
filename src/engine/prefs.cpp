#include "prefs.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
const char* TypeName(const KeyValueStore::Value& v) {
    static const char* const names[] = {"an int", "a float", "a string"};
    return names[v.index()];
}
}  // namespace

void KeyValueStore::ReportOnce(const std::string& key, const std::string& why) const {
    if (!reported_.insert(key).second || !log) return;
    log("saved value \"" + key + "\" " + why);
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    auto v = Get(key);
    if (!v) return def;
    if (!std::holds_alternative<int>(*v)) {
        ReportOnce(key, std::string("is ") + TypeName(*v) + ", not an int; it reads as the default");
        return def;
    }
    const int stored = std::get<int>(*v);
    if (!rangeOf_) return stored;
    const std::optional<IntRange> range = rangeOf_(key);
    if (!range || (stored >= range->min && stored <= range->max)) return stored;
    const int clamped = std::clamp(stored, range->min, range->max);
    ReportOnce(key, std::to_string(stored) + " is outside " + std::to_string(range->min) + " to " +
                        std::to_string(range->max) + "; it reads as " + std::to_string(clamped));
    Repair(key, Value{clamped});
    return clamped;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto v = Get(key);
    if (!v) return def;
    if (!std::holds_alternative<float>(*v)) {
        ReportOnce(key, std::string("is ") + TypeName(*v) + ", not a float; it reads as the default");
        return def;
    }
    const float stored = std::get<float>(*v);
    if (std::isfinite(stored)) {
        const std::optional<IntRange> range = rangeOf_ ? rangeOf_(key) : std::nullopt;
        if (!range || (stored >= range->min && stored <= range->max)) return stored;
        const float clamped = std::clamp(stored, static_cast<float>(range->min), static_cast<float>(range->max));
        ReportOnce(key, std::to_string(stored) + " is outside " + std::to_string(range->min) + " to " +
                            std::to_string(range->max) + "; it reads as " + std::to_string(clamped));
        Repair(key, Value{clamped});
        return clamped;
    }
    ReportOnce(key, "is not a finite number; it reads as the default");
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    auto v = Get(key);
    if (!v) return def;
    if (!std::holds_alternative<std::string>(*v)) {
        ReportOnce(key, std::string("is ") + TypeName(*v) + ", not a string; it reads as the default");
        return def;
    }
    return std::get<std::string>(*v);
}

std::optional<KeyValueStore::Value> MemoryStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::Set(const std::string& key, const Value& value) {
    values_[key] = value;
    ++writes;
    return true;
}

}  // namespace eng
