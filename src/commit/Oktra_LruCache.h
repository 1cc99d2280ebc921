#pragma once
// A map that forgets its least recently used entries beyond a budget. Each entry has a cost
// (1 by default, so that the budget counts entries; or an estimate of its bytes), and the
// entries kept cost at most the budget in all: an entry that alone costs more is not kept.
// A cache only: whatever it forgets, its owner can make again. One thread at a time.

#include <cstddef>
#include <unordered_map>
#include <utility>

namespace Oktra {

template <typename Key, typename Mapped, typename Hash>
class LruCache {
public:
    explicit LruCache(size_t budget) : budget_(budget) {}
    // The links point into the index's nodes: a copy would point into the original's.
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry, now the most recently used; null when absent.
    const Mapped* find(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        toFront(found->second);
        return &found->second.mapped;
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
        spare_ = {};
        newest_ = oldest_ = nullptr;
        total_ = 0;
    }

    // Whether the key is held, without refreshing it.
    bool contains(const Key& key) const { return index_.count(key) != 0; }
    size_t size() const { return index_.size(); }
    size_t cost() const { return total_; }
    size_t budget() const { return budget_; }

private:
    // An entry and its links in the order of use, inside the index's own node (whose address
    // never changes), so that an entry costs one allocation; a full cache reuses the node of the
    // entry it forgets, and then costs none.
    struct Slot {
        Mapped mapped;
        size_t cost = 0;
        const Key* key = nullptr;  // the node's own key
        Slot* newer = nullptr;
        Slot* older = nullptr;
    };
    using Index = std::unordered_map<Key, Slot, Hash>;

    void unlink(Slot& slot) {
        (slot.newer != nullptr ? slot.newer->older : newest_) = slot.older;
        (slot.older != nullptr ? slot.older->newer : oldest_) = slot.newer;
        slot.newer = slot.older = nullptr;
    }

    void linkFront(Slot& slot) {
        slot.older = newest_;
        (newest_ != nullptr ? newest_->newer : oldest_) = &slot;
        newest_ = &slot;
    }

    void toFront(Slot& slot) {
        if (&slot == newest_) return;
        unlink(slot);
        linkFront(slot);
    }

    void store(const Key& key, Mapped&& mapped, size_t cost, bool replace) {
        const auto found = index_.find(key);
        if (found != index_.end()) {
            Slot& slot = found->second;
            if (!replace) {
                toFront(slot);
                return;
            }
            if (cost > budget_) {
                remove(found);
                return;
            }
            total_ = total_ - slot.cost + cost;
            slot.mapped = std::move(mapped);
            slot.cost = cost;
            toFront(slot);
        } else {
            if (cost > budget_) return;
            typename Index::iterator added;
            if (spare_.empty()) {
                added = index_.emplace(key, Slot{std::move(mapped), cost}).first;
            } else {
                spare_.key() = key;
                spare_.mapped().mapped = std::move(mapped);
                spare_.mapped().cost = cost;
                added = index_.insert(std::move(spare_)).position;
            }
            added->second.key = &added->first;
            linkFront(added->second);
            total_ += cost;
        }
        trim();
    }

    void remove(typename Index::iterator found) {
        Slot& slot = found->second;
        total_ -= slot.cost;
        unlink(slot);
        index_.erase(found);
    }

    // Forgets the least recently used entries, keeping the last node for the next entry; its
    // value is dropped now, as an erase would.
    void trim() {
        while (total_ > budget_) {
            Slot& oldest = *oldest_;
            total_ -= oldest.cost;
            unlink(oldest);
            spare_ = index_.extract(*oldest.key);
            spare_.mapped().mapped = Mapped{};
        }
    }

    size_t budget_;
    size_t total_ = 0;
    Index index_;
    typename Index::node_type spare_;
    Slot* newest_ = nullptr;
    Slot* oldest_ = nullptr;
};

}  // namespace Oktra
