#pragma once
// A map of entries at positions along a line (the commits a commit's walk holds, the count of a
// document's list), each at a multiple of `spacing`, that keeps within a budget by thinning out
// evenly: past it, the spacing doubles and every entry off it is let go. What is kept then stands
// at most spacing << level() apart, wherever it is: forgetting the oldest first would leave the
// start of the line with nothing, and what is rebuilt from the start of the line costs the whole
// line.
// The level only grows, until clear(), and never so far that fewer than leastKept entries stay.
// Entries of many lines may stand at one position (the anchors of writers that go back to one
// old commit, the checkpoints of many documents at one count), where no thinning parts them:
// past the budget with the spacing stuck, the oldest put go first, down to a line's few.
// An entry larger than the budget is kept apart, alone,
// until the next such comes: what the next call needs whatever its size, without thinning out
// every other. A cache only; one thread at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Oktra {

template <typename Key, typename Mapped, typename Hash>
class EvenlyThinned {
public:
    struct Entry {
        Mapped mapped;
        uint64_t position;
        size_t cost;
        // The order it was put in.
        uint64_t serial = 0;
    };

    explicit EvenlyThinned(uint64_t spacing) : spacing_(spacing) {}
    EvenlyThinned(const EvenlyThinned&) = delete;
    EvenlyThinned& operator=(const EvenlyThinned&) = delete;

    Entry* find(const Key& key) {
        const auto found = entries_.find(key);
        if (found != entries_.end()) return &found->second;
        return alone_ && alone_->first == key ? &alone_->second : nullptr;
    }
    // Whether an entry at `position` would be kept at the present spacing.
    bool takes(uint64_t position) const { return level_ < maxLevel && position % spacing() == 0; }
    // Adds the entry when the spacing takes it and the key is new (one larger than `budget` apart),
    // then thins out while the entries cost more than `budget`; before each thinning,
    // `recost(entry)` is called for each entry the new spacing keeps (those it lets go are still
    // found), so that it may take on their part.
    template <typename Recost>
    void put(const Key& key, Mapped mapped, uint64_t position, size_t cost, size_t budget, Recost recost) {
        // The budget may have grown to take the one kept alone: it joins the others, or goes when
        // the spacing has passed it by.
        if (alone_ && alone_->second.cost <= budget) {
            if (alone_->second.position % spacing() == 0) {
                cost_ += alone_->second.cost;
                add(std::move(alone_->first), std::move(alone_->second));
            }
            alone_.reset();
        }
        if (!takes(position) || find(key) != nullptr) return;
        if (cost > budget) {
            alone_.emplace(key, Entry{std::move(mapped), position, cost});
            return;
        }
        add(key, Entry{std::move(mapped), position, cost});
        cost_ += cost;
        while (cost_ > budget && level_ < maxLevel && keptAtNextLevel() >= leastKept) {
            ++level_;
            const uint64_t kept = spacing();
            for (auto& [at, entry] : entries_)
                if (entry.position % kept == 0) recost(entry);
            cost_ = 0;
            for (auto at = entries_.begin(); at != entries_.end();) {
                if (at->second.position % kept != 0) {
                    at = entries_.erase(at);
                } else {
                    cost_ += at->second.cost;
                    ++at;
                }
            }
        }
        // A line alone stays over only with three entries at most (the next spacing would keep
        // one of them); more are of several lines.
        while (cost_ > budget && entries_.size() > leastKept + 1) eraseOldest();
    }
    void put(const Key& key, Mapped mapped, uint64_t position, size_t cost, size_t budget) {
        put(key, std::move(mapped), position, cost, budget, [](Entry&) {});
    }
    void erase(const Key& key) {
        if (alone_ && alone_->first == key) alone_.reset();
        const auto found = entries_.find(key);
        if (found == entries_.end()) return;
        cost_ -= found->second.cost;
        entries_.erase(found);
    }
    void clear() {
        entries_.clear();
        alone_.reset();
        cost_ = 0;
        level_ = 0;
    }
    size_t cost() const { return cost_ + (alone_ ? alone_->second.cost : 0); }
    size_t size() const { return entries_.size() + (alone_ ? 1 : 0); }
    unsigned level() const { return level_; }
    uint64_t spacing() const { return spacing_ << level_; }

    // Thinning stops short of leaving fewer: entries that each cost more than their share of the
    // budget are kept over it rather than all let go, which would leave the line with none. They
    // stay a few: at twice as many, thinning takes its course again.
    static constexpr size_t leastKept = 2;

private:
    void add(Key key, Entry entry) {
        entry.serial = ++serial_;
        entries_.emplace(std::move(key), std::move(entry));
    }
    // A scan, as keptAtNextLevel is: only a spacing that cannot thin gets here.
    void eraseOldest() {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.serial < b.second.serial;
        });
        cost_ -= oldest->second.cost;
        entries_.erase(oldest);
    }
    size_t keptAtNextLevel() const {
        const uint64_t next = spacing() << 1;
        size_t kept = 0;
        for (const auto& [at, entry] : entries_) kept += entry.position % next == 0 ? 1 : 0;
        return kept;
    }
    // Past it, the spacing passes any position a line can reach.
    static constexpr unsigned maxLevel = 48;
    const uint64_t spacing_;
    std::unordered_map<Key, Entry, Hash> entries_;
    std::optional<std::pair<Key, Entry>> alone_;
    // The serial of the last entry put.
    uint64_t serial_ = 0;
    // Of the entries, not the one alone.
    size_t cost_ = 0;
    unsigned level_ = 0;
};

}  // namespace Oktra
