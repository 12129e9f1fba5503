#include "prefs.h"

namespace eng {

int KeyValueStore::GetInt(const std::string& key, int def) const {
    auto v = Get(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto v = Get(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    auto v = Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return def;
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
