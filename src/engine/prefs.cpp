/*
 * Typed, checked reads of saved values, and news of their changes. Set and TrySet both go through
 * Changing, which compares what the key holds before and after the write and tells the watchers if
 * it differs. GetInt, GetFloat and GetString take the held value from Find, check its type and,
 * for numbers, its range, and fall back to the default or a clamped value. The store owns the
 * watcher list and handles refer to it weakly, so either may go first.
 */
#include "prefs.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
const char* TypeName(const KeyValueStore::Value& v) {
    // Indexed by the variant's alternative, so the order must match that of Value.
    static const char* const names[] = {"an int", "a float", "a string"};
    return names[v.index()];
}
}  // namespace

// A key is reported once whatever the reason, and it is marked even while no log is set.
void KeyValueStore::ReportOnce(const std::string& key, const std::string& why) const {
    if (!reported_.insert(key).second || !log) return;
    log("saved value \"" + key + "\" " + why);
}

struct KeyValueStore::Watch::Watchers {
    struct One {
        std::string key;
        long id;
        std::function<void()> changed;
    };
    std::vector<One> list;
    // Raised before use, so ids start at 1 and are not reused after a drop.
    long lastId = 0;

    bool Watches(const std::string& key) const {
        return std::any_of(list.begin(), list.end(), [&](const One& w) { return w.key == key; });
    }
    void Tell(const std::string& key) {
        // A listener may drop or add a watch while it is told: each is found again by id
        // and called from a copy.
        std::vector<long> ids;
        for (const One& w : list)
            if (w.key == key) ids.push_back(w.id);
        for (long id : ids) {
            auto it = std::find_if(list.begin(), list.end(), [&](const One& w) { return w.id == id; });
            if (it == list.end()) continue;
            // Adding a watch may reallocate the list, and dropping this one destroys its function;
            // the copy outlasts both while it runs.
            const std::function<void()> changed = it->changed;
            changed();
        }
    }
};

KeyValueStore::Watch& KeyValueStore::Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        // Without this the old listener would stay in the list with no handle left to remove it.
        Drop();
        watchers_ = std::move(other.watchers_);
        id_ = other.id_;
        other.watchers_.reset();
    }
    return *this;
}

// Does nothing to the list when the store is gone or the watch was already dropped.
void KeyValueStore::Watch::Drop() {
    if (auto w = watchers_.lock()) std::erase_if(w->list, [&](const Watchers::One& one) { return one.id == id_; });
    watchers_.reset();
}

KeyValueStore::Watch KeyValueStore::OnChange(const std::string& key, std::function<void()> changed) {
    // Made at the first watch; until then the null pointer lets Changing skip its comparison.
    if (!watchers_) watchers_ = std::make_shared<Watch::Watchers>();
    Watch watch;
    watch.watchers_ = watchers_;
    watch.id_ = ++watchers_->lastId;
    watchers_->list.push_back({key, watch.id_, std::move(changed)});
    return watch;
}

template <class Store>
bool KeyValueStore::Changing(const std::string& key, const Value& value, Store store) {
    (void)value;
    // Unwatched keys, nearly every write, cost nothing more than the write.
    if (!watchers_ || !watchers_->Watches(key)) return store();
    // The comparison covers the type too: int 1 replaced by float 1 is a change, as is a first
    // value after nullopt.
    const std::optional<Value> before = Get(key);
    const bool stored = store();
    // What the key holds decides, not what the write said: a value kept in memory for a
    // later write is already what every reader sees; a refused one changed nothing.
    if (Get(key) != before) watchers_->Tell(key);
    return stored;
}

bool KeyValueStore::Set(const std::string& key, const Value& value) {
    return Changing(key, value, [&] { return Write(key, value); });
}

bool KeyValueStore::TrySet(const std::string& key, const Value& value) {
    return Changing(key, value, [&] { return TryWrite(key, value); });
}

// The returned pointer is good only until the next call, which overwrites copied_. With no range
// slot, RangeFor asks again at each read.
KeyValueStore::Held KeyValueStore::Find(const std::string& key) const {
    copied_ = Get(key);
    return {copied_ ? &*copied_ : nullptr, nullptr, nullptr};
}

std::optional<KeyValueStore::IntRange> KeyValueStore::RangeFor(const std::string& key, const Held& held) const {
    if (!rangeOf_) return std::nullopt;
    if (!held.range) return rangeOf_(key);
    // An entry starts at version 0 and the store at 1, so the first read asks. SetRanges then
    // makes it 2, and the entry asks once more. A nullopt answer is kept as well.
    if (*held.rangeVersion != rangesVersion_) {
        *held.range = rangeOf_(key);
        *held.rangeVersion = rangesVersion_;
    }
    return *held.range;
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    const Held held = Find(key);
    if (!held.value) return def;
    const Value& v = *held.value;
    if (!std::holds_alternative<int>(v)) {
        ReportOnce(key, std::string("is ") + TypeName(v) + ", not an int; it reads as the default");
        return def;
    }
    const int stored = std::get<int>(v);
    if (!rangeOf_) return stored;
    const std::optional<IntRange> range = RangeFor(key, held);
    if (!range || (stored >= range->min && stored <= range->max)) return stored;
    // With a range of 0 to 100, a stored 150 reads as 100 and -5 as 0.
    const int clamped = std::clamp(stored, range->min, range->max);
    ReportOnce(key, std::to_string(stored) + " is outside " + std::to_string(range->min) + " to " +
                        std::to_string(range->max) + "; it reads as " + std::to_string(clamped));
    // Goes round Changing, so watchers are not told of the correction.
    Repair(key, Value{clamped});
    return clamped;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    const Held held = Find(key);
    if (!held.value) return def;
    const Value& v = *held.value;
    if (!std::holds_alternative<float>(v)) {
        ReportOnce(key, std::string("is ") + TypeName(v) + ", not a float; it reads as the default");
        return def;
    }
    const float stored = std::get<float>(v);
    // Checked before the range: NaN would pass through the clamp unchanged, and infinity would
    // read as a bound instead of the default.
    if (std::isfinite(stored)) {
        const std::optional<IntRange> range = RangeFor(key, held);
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
    const Held held = Find(key);
    if (!held.value) return def;
    const Value& v = *held.value;
    if (!std::holds_alternative<std::string>(v)) {
        ReportOnce(key, std::string("is ") + TypeName(v) + ", not a string; it reads as the default");
        return def;
    }
    return std::get<std::string>(v);
}

std::optional<KeyValueStore::Value> MemoryStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.value;
}

KeyValueStore::Held MemoryStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    // Pointers to map elements survive a rehash, so they hold until the entry itself is erased.
    return {&it->second.value, &it->second.range, &it->second.rangeVersion};
}

bool MemoryStore::Write(const std::string& key, const Value& value) {
    // Replaces the value alone, so a range already kept in the entry stays valid.
    values_[key].value = value;
    ++writes;
    return true;
}

}  // namespace eng
