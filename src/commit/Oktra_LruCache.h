#pragma once
// A map that forgets its least recently used entries beyond a budget. Each entry has a cost
// (1 by default, so that the budget counts entries; or an estimate of its bytes), and the
// entries kept cost at most the budget in all: an entry that alone costs more is not kept.
// A cache only: whatever it forgets, its owner can make again. One thread at a time.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace Oktra {

template <typename Key, typename Mapped, typename Hash>
class LruCache {
public:
    explicit LruCache(size_t budget) : budget_(budget) {}
    // The index points into the list: a copy would point into the original's.
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry, now the most recently used; null when absent.
    const Mapped* find(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->mapped;
    }

    // Sets the entry (replacing one of the same key) as the most recently used.
    void put(const Key& key, Mapped mapped, size_t cost = 1) { store(key, std::move(mapped), cost, true); }

    // Adds the entry unless the key is present; either way the key is the most recently used.
    void insert(const Key& key, Mapped mapped, size_t cost = 1) { store(key, std::move(mapped), cost, false); }

    void erase(const Key& key) {
        const auto found = index_.find(key);
        if (found != index_.end()) remove(found);
    }

    void clear() {
        index_.clear();
        entries_.clear();
        total_ = 0;
    }

    // Whether the key is held, without refreshing it.
    bool contains(const Key& key) const { return index_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    size_t cost() const { return total_; }
    size_t budget() const { return budget_; }

private:
    struct Entry {
        Key key;
        Mapped mapped;
        size_t cost;
    };
    using Entries = std::list<Entry>;
    using Index = std::unordered_map<Key, typename Entries::iterator, Hash>;

    // One look-up of the key whether it is held or not.
    void store(const Key& key, Mapped&& mapped, size_t cost, bool replace) {
        const auto [found, added] = index_.try_emplace(key);
        if (!added) {
            Entry& entry = *found->second;
            if (!replace) {
                entries_.splice(entries_.begin(), entries_, found->second);
                return;
            }
            if (cost > budget_) {
                remove(found);
                return;
            }
            total_ = total_ - entry.cost + cost;
            entry.mapped = std::move(mapped);
            entry.cost = cost;
            entries_.splice(entries_.begin(), entries_, found->second);
        } else {
            if (cost > budget_) {
                index_.erase(found);
                return;
            }
            try {
                entries_.push_front(Entry{key, std::move(mapped), cost});
            } catch (...) {
                index_.erase(found);
                throw;
            }
            found->second = entries_.begin();
            total_ += cost;
        }
        trim();
    }

    void remove(typename Index::iterator found) {
        total_ -= found->second->cost;
        entries_.erase(found->second);
        index_.erase(found);
    }

    void trim() {
        while (total_ > budget_) remove(index_.find(entries_.back().key));
    }

    size_t budget_;
    size_t total_ = 0;
    Entries entries_;
    Index index_;
};

}  // namespace Oktra
