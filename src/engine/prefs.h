// The persistent key-value store of integers, floats and strings.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    struct IntRange {
        int min;
        int max;
    };
    // The range an integer key must lie in; nullopt for a key without one.
    using RangeOf = std::function<std::optional<IntRange>(const std::string& key)>;

    virtual ~KeyValueStore() = default;

    virtual std::optional<Value> Get(const std::string& key) const = 0;
    // The key holds the value from now on. True once it is stored, so that it survives the
    // game being killed the next instant; false when it could not be stored yet: it is kept
    // and stored with a later write (and reads as the new value meanwhile).
    bool Set(const std::string& key, const Value& value);
    // Stores the value as Set does, or changes nothing and returns false.
    bool TrySet(const std::string& key, const Value& value);

    // Tells `changed` after each write that gives `key` another value (or its first), with
    // the key already holding it, until the returned handle is dropped. The handle may
    // outlive the store. Whoever shows a saved value follows it this way rather than being
    // told by each writer.
    class Watch {
    public:
        Watch() = default;
        Watch(Watch&&) noexcept = default;
        Watch& operator=(Watch&& other) noexcept;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch() { Drop(); }
        void Drop();

    private:
        friend class KeyValueStore;
        struct Watchers;
        std::weak_ptr<Watchers> watchers_;
        long id_ = 0;
    };
    [[nodiscard]] Watch OnChange(const std::string& key, std::function<void()> changed);
    // Tries again to store what could not be stored yet; true when nothing is left over.
    virtual bool Flush() { return true; }
    // Called where a short wait goes unseen (a scene change): slow work a store puts off
    // during play, such as syncing the disk, is done here.
    virtual void Settle() {}
    // Waits at most `seconds` until every write made so far is safe from a power cut
    // (going to the background, quitting); true when it is.
    virtual bool Persist(double seconds) {
        (void)seconds;
        return true;
    }
    // Lines for the player about saving since the last call.
    virtual std::vector<std::string> TakeNotices() { return {}; }
    // True while a write or sync has failed and not yet succeeded again.
    virtual bool Failing() const { return false; }

    // The writes made while one lives are stored together when the outermost one ends:
    // after a crash at any moment the save holds all of them or none. One player action
    // that changes several keys (a purchase and its payment) is one transaction.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store) : store_(store) { ++store_.transactionDepth_; }
        ~Transaction() {
            if (--store_.transactionDepth_ == 0) store_.EndTransaction();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        KeyValueStore& store_;
    };

    // A missing key, a key stored with another type and a float that is not finite read as
    // the default. A number outside its key's range reads clamped to it, and the clamped
    // value is what the key holds from then on.
    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetInt(const std::string& key, int v) { Set(key, Value{v}); }
    void SetFloat(const std::string& key, float v) { Set(key, Value{v}); }
    void SetString(const std::string& key, const std::string& v) { Set(key, Value{v}); }
    bool HasKey(const std::string& key) const { return Get(key).has_value(); }

    // A key's range is asked once, at its first read, and kept beside its value; setting
    // the ranges again forgets what was kept.
    void SetRanges(RangeOf rangeOf) {
        rangeOf_ = std::move(rangeOf);
        ++rangesVersion_;
    }
    // Receives one line the first time a key reads as something other than what is stored.
    std::function<void(const std::string&)> log;

protected:
    // What Set and TrySet store, without telling anyone.
    virtual bool Write(const std::string& key, const Value& value) = 0;
    virtual bool TryWrite(const std::string& key, const Value& value) { return Write(key, value); }
    // A value as it is held, with its key's range beside it when the store keeps one
    // (`range` is then null while not asked yet): a read with one lookup. The default asks
    // Get, which copies.
    struct Held {
        const Value* value = nullptr;
        std::optional<IntRange>* range = nullptr;
        long* rangeVersion = nullptr;
    };
    virtual Held Find(const std::string& key) const;
    // Makes `key` hold `value` without counting as a write of the game's; a store that
    // saves writes it with its next write. One that keeps nothing here reads the value
    // clamped each time.
    virtual void Repair(const std::string&, const Value&) const {}
    // Writes inside a transaction are kept until it ends, then stored at once.
    bool InTransaction() const { return transactionDepth_ > 0; }
    virtual void EndTransaction() {}

private:
    void ReportOnce(const std::string& key, const std::string& why) const;
    std::optional<IntRange> RangeFor(const std::string& key, const Held& held) const;
    template <class Store>
    bool Changing(const std::string& key, const Value& value, Store store);
    RangeOf rangeOf_;
    long rangesVersion_ = 1;
    mutable std::set<std::string> reported_;
    mutable std::optional<Value> copied_;  // what the default Find read
    int transactionDepth_ = 0;
    std::shared_ptr<Watch::Watchers> watchers_;
};

// In-memory store for unit tests.
class MemoryStore : public KeyValueStore {
public:
    std::optional<Value> Get(const std::string& key) const override;
    std::size_t writes = 0;

protected:
    bool Write(const std::string& key, const Value& value) override;
    Held Find(const std::string& key) const override;
    void Repair(const std::string& key, const Value& value) const override { values_[key].value = value; }

private:
    // Looked up many times a frame and never listed in order.
    struct Entry {
        Value value;
        std::optional<IntRange> range;
        long rangeVersion = 0;  // 0: not asked yet
    };
    mutable std::unordered_map<std::string, Entry> values_;
};

}  // namespace eng
