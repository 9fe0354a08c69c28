#pragma once
// A hash map from a key to a record that holds that key, remembering insertion order: entries
// live in one array in the order they were made, and a removed entry's slot is reused by the next
// insertion, last-freed first. Walking the map visits the used slots in array order. The timer
// service keys its registries this way, so its lists come out in registry order.
//
// The key is not copied into the map: it is read from the record (Key Record::*KeyField), which
// must keep it unchanged (or equal) while the record is in the map.
//
// A record whose key the caller knows to be absent can be added without touching the hash table
// (AddAbsent); such records are placed in the table in one batch before the next look-up, which
// is much cheaper than placing them one at a time among other work.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace VX {

/// Maps Key to Record*, where record->*KeyField is the key. Key must be equality-comparable and
/// hashable by Hash.
template <class Key, class Record, Key Record::*KeyField, class Hash = std::hash<Key>>
class InsertionOrderedMap {
  public:
    /// The key's hash, for the calls below that take one (one hash for several look-ups).
    static size_t HashOf(const Key& key) { return Hash{}(key); }

    /// The record stored under `key`, or none.
    Record* Find(const Key& key) { return Find(key, HashOf(key)); }
    Record* Find(const Key& key, size_t hash) {
        const int32_t e = FindEntry(key, hash);
        return e < 0 ? nullptr : entries_[static_cast<size_t>(e)].record;
    }
    bool Contains(const Key& key) { return Contains(key, HashOf(key)); }
    bool Contains(const Key& key, size_t hash) { return FindEntry(key, hash) >= 0; }

    /// The record under `key`; when the key is absent, first stores `make()` (a record that already
    /// holds the key) under it. The flag tells whether it was stored now.
    template <class Make>
    std::pair<Record*, bool> FindOrInsert(const Key& key, Make&& make) {
        const size_t hash = HashOf(key);
        if (Record* found = Find(key, hash)) return {found, false};
        Record* made = make();
        Insert(made, hash);
        return {made, true};
    }

    /// Stores a record whose key is not present (the caller checked with Find).
    void InsertNew(Record* record) { Insert(record, HashOf(record->*KeyField)); }

    /// Stores a record whose key the caller knows is not present, deferring its place in the hash
    /// table to the next look-up. Its slot (and so the walking order) is fixed at once.
    void AddAbsent(Record* record) {
        const uint32_t slot = TakeSlot(record, HashOf(record->*KeyField));
        unplaced_.push_back(slot);
        ++count_;
    }

    /// Removes `key`; returns its record, or none when absent. The slot becomes the next one reused.
    Record* Erase(const Key& key) { return Erase(key, HashOf(key)); }
    Record* Erase(const Key& key, size_t hash) {
        PlaceDeferred();
        if (buckets_.empty()) return nullptr;
        const uint32_t tag = TagOf(hash);
        for (size_t b = BucketOf(hash);; b = (b + 1) & (buckets_.size() - 1)) {
            Bucket& bucket = buckets_[b];
            if (bucket.at == kEmpty) return nullptr;
            if (bucket.at < kFirstEntry || bucket.tag != tag) continue;
            const uint32_t slot = bucket.at - kFirstEntry;
            Entry& e = entries_[slot];
            if (!(e.record->*KeyField == key)) continue;
            bucket.at = kTombstone;
            ++tombstones_;
            --count_;
            Record* out = e.record;
            e.record = nullptr;
            freeSlots_.push_back(slot);
            return out;
        }
    }

    /// Empties the map; slots are numbered from the start again.
    void Clear() {
        entries_.clear();
        freeSlots_.clear();
        unplaced_.clear();
        buckets_.assign(buckets_.size(), Bucket{});
        count_ = 0;
        tombstones_ = 0;
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    /// Slot access for walks that may change the map as they go: visit i in [0, SlotCount()) and
    /// re-read SlotCount() each time (insertions may append). A free slot holds none.
    size_t SlotCount() const { return entries_.size(); }
    Record* SlotRecord(size_t i) const { return entries_[i].record; }

    /// Calls visit(record) for every entry in slot order. The map must not change meanwhile.
    template <class F>
    void ForEach(F&& visit) const {
        for (const Entry& e : entries_) {
            if (e.record) visit(e.record);
        }
    }

  private:
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kTombstone = 1;
    static constexpr uint32_t kFirstEntry = 2;

    struct Entry {
        Record* record;  // none in a free slot
        size_t hash;
    };
    // The bucket keeps part of the hash, so probing rarely has to look at a record.
    struct Bucket {
        uint32_t at = kEmpty;  // kEmpty, kTombstone, or entry slot + kFirstEntry
        uint32_t tag = 0;
    };

    static uint32_t TagOf(size_t hash) {
        return static_cast<uint32_t>(hash >> 32) ^ static_cast<uint32_t>(hash);
    }

    // Fibonacci hashing: the top bits of hash × 2⁶⁴/φ, so that keys differing only in a few bits
    // (receivers a fixed size apart) spread over the table.
    size_t BucketOf(size_t hash) const {
        return static_cast<size_t>((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    int32_t FindEntry(const Key& key, size_t hash) {
        PlaceDeferred();
        if (buckets_.empty()) return -1;
        const uint32_t tag = TagOf(hash);
        for (size_t b = BucketOf(hash);; b = (b + 1) & (buckets_.size() - 1)) {
            const Bucket& bucket = buckets_[b];
            if (bucket.at == kEmpty) return -1;
            if (bucket.at < kFirstEntry || bucket.tag != tag) continue;
            const uint32_t slot = bucket.at - kFirstEntry;
            if (entries_[slot].record->*KeyField == key) return static_cast<int32_t>(slot);
        }
    }

    uint32_t TakeSlot(Record* record, size_t hash) {
        if (!freeSlots_.empty()) {
            const uint32_t slot = freeSlots_.back();
            freeSlots_.pop_back();
            entries_[slot] = Entry{record, hash};
            return slot;
        }
        entries_.push_back(Entry{record, hash});
        return static_cast<uint32_t>(entries_.size() - 1);
    }

    void Insert(Record* record, size_t hash) {
        PlaceDeferred();
        if ((count_ + tombstones_ + 1) * 4 > buckets_.size() * 3)
            Rehash(buckets_.empty() ? 16 : buckets_.size());
        Place(TakeSlot(record, hash), hash);
        ++count_;
    }

    // Gives the records added with AddAbsent their places in the hash table.
    void PlaceDeferred() {
        if (unplaced_.empty()) return;
        // The deferred entries are already counted; make room for them, then place them.
        if ((count_ + tombstones_) * 4 > buckets_.size() * 3) {
            Rehash(buckets_.empty() ? 16 : buckets_.size());
        } else {
            for (uint32_t slot : unplaced_) Place(slot, entries_[slot].hash);
        }
        unplaced_.clear();
    }

    void Place(uint32_t slot, size_t hash) {
        size_t b = BucketOf(hash);
        while (buckets_[b].at >= kFirstEntry) b = (b + 1) & (buckets_.size() - 1);
        if (buckets_[b].at == kTombstone) --tombstones_;
        buckets_[b] = Bucket{slot + kFirstEntry, TagOf(hash)};
    }

    // Rebuilds the table from every entry (deferred ones included).
    void Rehash(size_t bucketCount) {
        // Grow only when the live entries fill two thirds of the table; otherwise just clear the
        // tombstones. A small table stays in the cache; the tags keep probing cheap.
        while ((count_ + 1) * 3 > bucketCount * 2) bucketCount *= 2;
        buckets_.assign(bucketCount, Bucket{});
        shift_ = 64;
        for (size_t n = bucketCount; n > 1; n >>= 1) --shift_;
        tombstones_ = 0;
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].record) Place(i, entries_[i].hash);
        }
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;  // last freed at the back
    std::vector<Bucket> buckets_;
    std::vector<uint32_t> unplaced_;  // slots added with AddAbsent, not yet in the table
    size_t count_ = 0;
    size_t tombstones_ = 0;
    unsigned shift_ = 64;  // 64 − log2(bucket count); used only once there are buckets
};

}  // namespace VX
