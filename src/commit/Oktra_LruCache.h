#pragma once
// A map that forgets its least recently used entries beyond a budget. Each entry has a cost
// (1 by default, so that the budget counts entries; or an estimate of its bytes), and the
// entries kept cost at most the budget in all. An entry that alone costs more is not kept, or,
// with `keepsNewest`, kept alone until the next one comes: a cache of what the next call needs
// whatever its size, bounded by the budget or by its newest entry, whichever is larger.
// A cache only: whatever it forgets, its owner can make again. One thread at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace Oktra {

template <typename Key, typename Mapped, typename Hash>
class LruCache {
public:
    explicit LruCache(size_t budget, bool keepsNewest = false) : budget_(budget), keepsNewest_(keepsNewest) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry, now the most recently used; null when absent. The pointer stays valid until the
    // entry is replaced or forgotten.
    const Mapped* find(const Key& key) {
        const auto [at, found] = probe(key, mix(key));
        if (!found) return nullptr;
        const uint32_t slot = slotAt(at);
        toFront(slot);
        return &slots_[slot].mapped;
    }

    // Sets the entry (replacing one of the same key) as the most recently used.
    void put(const Key& key, Mapped mapped, size_t cost = 1) { store(key, std::move(mapped), cost, true); }

    // Adds the entry unless the key is present; either way the key is the most recently used.
    void insert(const Key& key, Mapped mapped, size_t cost = 1) { store(key, std::move(mapped), cost, false); }

    void erase(const Key& key) {
        const auto [at, found] = probe(key, mix(key));
        if (found) remove(at);
    }

    void clear() {
        slots_.clear();
        free_.clear();
        table_.clear();
        newest_ = oldest_ = none;
        size_ = total_ = 0;
    }

    // Whether the key is held, without refreshing it.
    bool contains(const Key& key) const { return probe(key, mix(key)).second; }
    // The entry, without refreshing it; null when absent.
    const Mapped* peek(const Key& key) const {
        const auto [at, found] = probe(key, mix(key));
        return found ? &slots_[slotAt(at)].mapped : nullptr;
    }
    size_t size() const { return size_; }
    size_t cost() const { return total_; }
    size_t budget() const { return budget_; }

private:
    // The entries live in slots that never move (a deque grows without moving them) and are
    // reused once forgotten, linked in the order of use by slot number. The index is one flat
    // table probed linearly, each cell the slot's number beside 32 bits of its key's hash: a
    // look-up reads one cell and one slot, where a node-based map reads a bucket and a chain of
    // nodes spread over the heap. A full cache allocates nothing for a new entry.
    static constexpr uint32_t none = UINT32_MAX;
    struct Slot {
        Key key;
        Mapped mapped;
        size_t cost;
        uint32_t hash;
        uint32_t newer;
        uint32_t older;
    };

    static uint32_t mix(const Key& key) {
        return static_cast<uint32_t>((static_cast<uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull) >> 32);
    }
    static uint32_t hashAt(uint64_t cell) { return static_cast<uint32_t>(cell >> 32); }
    uint32_t slotAt(size_t at) const { return static_cast<uint32_t>(table_[at]) - 1; }

    // The cell holding the key, or the empty cell where it would go.
    std::pair<size_t, bool> probe(const Key& key, uint32_t hash) const {
        if (table_.empty()) return {0, false};
        const size_t mask = table_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const uint64_t cell = table_[at];
            if (cell == 0) return {at, false};
            if (hashAt(cell) == hash && slots_[static_cast<uint32_t>(cell) - 1].key == key) return {at, true};
        }
    }

    void unlink(uint32_t slot) {
        Slot& entry = slots_[slot];
        (entry.newer != none ? slots_[entry.newer].older : newest_) = entry.older;
        (entry.older != none ? slots_[entry.older].newer : oldest_) = entry.newer;
    }

    void linkFront(uint32_t slot) {
        Slot& entry = slots_[slot];
        entry.newer = none;
        entry.older = newest_;
        (newest_ != none ? slots_[newest_].newer : oldest_) = slot;
        newest_ = slot;
    }

    void toFront(uint32_t slot) {
        if (slot == newest_) return;
        unlink(slot);
        linkFront(slot);
    }

    // Twice the cells of the entries at least, so probes stay short.
    void reserveFor(size_t entries) {
        if (entries * 2 <= table_.size()) return;
        std::vector<uint64_t> old(std::max<size_t>(16, table_.size() * 2));
        old.swap(table_);
        const size_t mask = table_.size() - 1;
        for (const uint64_t cell : old) {
            if (cell == 0) continue;
            size_t at = hashAt(cell) & mask;
            while (table_[at] != 0) at = (at + 1) & mask;
            table_[at] = cell;
        }
    }

    void store(const Key& key, Mapped&& mapped, size_t cost, bool replace) {
        const uint32_t hash = mix(key);
        auto [at, found] = probe(key, hash);
        if (found) {
            const uint32_t slot = slotAt(at);
            if (!replace) {
                toFront(slot);
                return;
            }
            if (cost > budget_ && !keepsNewest_) {
                remove(at);
                return;
            }
            Slot& entry = slots_[slot];
            total_ = total_ - entry.cost + cost;
            entry.mapped = std::move(mapped);
            entry.cost = cost;
            toFront(slot);
        } else {
            if (cost > budget_ && !keepsNewest_) return;
            if (free_.empty() && slots_.size() >= none - 1) return;  // never reached: keeps nothing more
            if ((size_ + 1) * 2 > table_.size()) {
                reserveFor(size_ + 1);
                at = probe(key, hash).first;
            }
            uint32_t slot;
            if (free_.empty()) {
                slots_.push_back(Slot{key, std::move(mapped), cost, hash, none, none});
                slot = static_cast<uint32_t>(slots_.size() - 1);
            } else {
                slot = free_.back();
                Slot& entry = slots_[slot];
                entry.key = key;
                entry.mapped = std::move(mapped);
                entry.cost = cost;
                entry.hash = hash;
                free_.pop_back();
            }
            table_[at] = (static_cast<uint64_t>(hash) << 32) | (slot + 1);
            linkFront(slot);
            ++size_;
            total_ += cost;
        }
        trim();
    }

    // Forgets the entry at cell `at`: its value is dropped now, its slot kept for the next entry.
    void remove(size_t at) {
        const uint32_t slot = slotAt(at);
        Slot& entry = slots_[slot];
        total_ -= entry.cost;
        unlink(slot);
        entry.mapped = Mapped{};
        free_.push_back(slot);
        --size_;
        // Moves back the cells after the hole that may stand in it, so no probe stops early.
        const size_t mask = table_.size() - 1;
        size_t hole = at;
        for (size_t next = (at + 1) & mask; table_[next] != 0; next = (next + 1) & mask) {
            const size_t home = hashAt(table_[next]) & mask;
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                table_[hole] = table_[next];
                hole = next;
            }
        }
        table_[hole] = 0;
    }

    void trim() {
        while (total_ > budget_ && oldest_ != newest_) remove(probe(slots_[oldest_].key, slots_[oldest_].hash).first);
    }

    size_t budget_;
    bool keepsNewest_;
    size_t total_ = 0;
    size_t size_ = 0;
    std::deque<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint64_t> table_;  // a power of two of cells, 0 when empty
    uint32_t newest_ = none;
    uint32_t oldest_ = none;
};

}  // namespace Oktra
