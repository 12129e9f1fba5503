// The persistent key-value store of integers, floats and strings.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~KeyValueStore() = default;

    virtual std::optional<Value> Get(const std::string& key) const = 0;
    // Stores the value durably before returning; false if it could not be stored.
    virtual bool Set(const std::string& key, const Value& value) = 0;

    // A missing key, or a key stored with another type, reads as the default.
    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetInt(const std::string& key, int v) { Set(key, Value{v}); }
    void SetFloat(const std::string& key, float v) { Set(key, Value{v}); }
    void SetString(const std::string& key, const std::string& v) { Set(key, Value{v}); }
    bool HasKey(const std::string& key) const { return Get(key).has_value(); }
};

// In-memory store for unit tests.
class MemoryStore : public KeyValueStore {
public:
    std::optional<Value> Get(const std::string& key) const override;
    bool Set(const std::string& key, const Value& value) override;
    std::size_t writes = 0;

private:
    std::map<std::string, Value> values_;
};

}  // namespace eng
