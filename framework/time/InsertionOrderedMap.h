#pragma once
// A hash map that remembers insertion order: entries live in one array in the order they were
// made, and a removed entry's slot is reused by the next insertion, last-freed first. Walking the
// map visits the used slots in array order. The timer service keys its registries this way, so
// its lists come out in registry order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace VX {

/// Key must be equality-comparable and hashable by Hash; Value is copied freely (a pointer).
template <class Key, class Value, class Hash = std::hash<Key>>
class InsertionOrderedMap {
public:
    /// The value stored under `key`, or none.
    Value* Find(const Key& key) {
        const int32_t e = FindEntry(key, Hash{}(key));
        return e < 0 ? nullptr : &entries_[static_cast<size_t>(e)].value;
    }
    bool Contains(const Key& key) const {
        return const_cast<InsertionOrderedMap*>(this)->FindEntry(key, Hash{}(key)) >= 0;
    }

    /// Stores `value` under a key that is not present (the caller checked with Find).
    void InsertNew(const Key& key, Value value) {
        const size_t hash = Hash{}(key);
        if ((count_ + tombstones_ + 1) * 4 > buckets_.size() * 3) Rehash(buckets_.empty() ? 16 : buckets_.size());
        uint32_t slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            Entry& e = entries_[slot];
            e.key = key;
            e.value = std::move(value);
            e.hash = hash;
            e.used = true;
        } else {
            slot = static_cast<uint32_t>(entries_.size());
            entries_.push_back(Entry{key, std::move(value), hash, true});
        }
        size_t b = hash & (buckets_.size() - 1);
        while (buckets_[b] >= kFirstEntry) b = (b + 1) & (buckets_.size() - 1);
        if (buckets_[b] == kTombstone) --tombstones_;
        buckets_[b] = slot + kFirstEntry;
        ++count_;
    }

    /// Removes `key`; returns its value, or none when absent. The slot becomes the next one reused.
    std::optional<Value> Erase(const Key& key) {
        const size_t hash = Hash{}(key);
        if (buckets_.empty()) return std::nullopt;
        size_t b = hash & (buckets_.size() - 1);
        for (;;) {
            const uint32_t at = buckets_[b];
            if (at == kEmpty) return std::nullopt;
            if (at >= kFirstEntry) {
                Entry& e = entries_[at - kFirstEntry];
                if (e.hash == hash && e.key == key) {
                    buckets_[b] = kTombstone;
                    ++tombstones_;
                    --count_;
                    std::optional<Value> out(std::move(e.value));
                    e.used = false;
                    e.key = Key{};  // drop what the key holds (a lambda's closure)
                    e.value = Value{};
                    freeSlots_.push_back(at - kFirstEntry);
                    return out;
                }
            }
            b = (b + 1) & (buckets_.size() - 1);
        }
    }

    /// Empties the map; slots are numbered from the start again.
    void Clear() {
        entries_.clear();
        freeSlots_.clear();
        buckets_.assign(buckets_.size(), kEmpty);
        count_ = 0;
        tombstones_ = 0;
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    /// Slot access for walks that may change the map as they go: visit i in [0, SlotCount()) and
    /// re-read SlotCount() each time (insertions may append).
    size_t SlotCount() const { return entries_.size(); }
    bool SlotUsed(size_t i) const { return entries_[i].used; }
    Value& SlotValue(size_t i) { return entries_[i].value; }
    const Key& SlotKey(size_t i) const { return entries_[i].key; }

    /// Calls visit(value) for every entry in slot order. The map must not change meanwhile.
    template <class F>
    void ForEachValue(F&& visit) const {
        for (const Entry& e : entries_) {
            if (e.used) visit(e.value);
        }
    }

private:
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kTombstone = 1;
    static constexpr uint32_t kFirstEntry = 2;

    struct Entry {
        Key key;
        Value value;
        size_t hash;
        bool used;
    };

    int32_t FindEntry(const Key& key, size_t hash) {
        if (buckets_.empty()) return -1;
        size_t b = hash & (buckets_.size() - 1);
        for (;;) {
            const uint32_t at = buckets_[b];
            if (at == kEmpty) return -1;
            if (at >= kFirstEntry) {
                const Entry& e = entries_[at - kFirstEntry];
                if (e.hash == hash && e.key == key) return static_cast<int32_t>(at - kFirstEntry);
            }
            b = (b + 1) & (buckets_.size() - 1);
        }
    }

    void Rehash(size_t bucketCount) {
        // Grow only when the live entries fill half the table; otherwise just clear the tombstones.
        while ((count_ + 1) * 2 > bucketCount) bucketCount *= 2;
        buckets_.assign(bucketCount, kEmpty);
        tombstones_ = 0;
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].used) continue;
            size_t b = entries_[i].hash & (bucketCount - 1);
            while (buckets_[b] != kEmpty) b = (b + 1) & (bucketCount - 1);
            buckets_[b] = i + kFirstEntry;
        }
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;  // last freed at the back
    std::vector<uint32_t> buckets_;    // kEmpty, kTombstone, or entry index + kFirstEntry
    size_t count_ = 0;
    size_t tombstones_ = 0;
};

}  // namespace VX
