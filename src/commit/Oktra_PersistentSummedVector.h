#pragma once
// A vector whose versions share their nodes: a trie of 32-wide nodes with the last up to 32
// items in a tail of their own, so that appending copies the tail (and, once in 32 appends, a
// path of a few nodes), and setting an item copies the path to its leaf; every older version
// stays valid and unchanged. Each node carries the summary of its items (Summary: `leaf` of one
// item, `+` of two, `{}` empty), so that the sum of a prefix and the last item satisfying a
// predicate are found without visiting the items one by one. Nodes are immutable once linked;
// a version is made and read on one thread. The depth is at most 13.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Oktra {

template <typename T, typename Summary>
class PersistentSummedVector {
public:
    static constexpr uint64_t none = UINT64_MAX;

    PersistentSummedVector() : root_(empty()), tail_(std::make_shared<Tail>()) {}

    uint64_t size() const { return size_; }
    // The same version, or one made alike from the same nodes: the same items.
    bool sameAs(const PersistentSummedVector& other) const {
        return root_ == other.root_ && tail_ == other.tail_ && size_ == other.size_;
    }
    Summary summary() const { return root_->summary + tail_->summary; }
    const T& operator[](uint64_t index) const {
        if (index >= tailOffset()) return tail_->items[index - tailOffset()];
        const Node* node = root_.get();
        for (unsigned level = shift_; level > 0; level -= bits) node = node->children[(index >> level) & mask].get();
        return node->items[index & mask];
    }

    // The summary of the items 0 to `index`, both included.
    Summary prefix(uint64_t index) const {
        if (index >= tailOffset()) {
            Summary sum = root_->summary;
            for (uint64_t at = 0; at <= index - tailOffset(); ++at) sum = sum + Summary::leaf(tail_->items[at]);
            return sum;
        }
        Summary sum{};
        const Node* node = root_.get();
        for (unsigned level = shift_; level > 0; level -= bits) {
            const uint64_t at = (index >> level) & mask;
            for (uint64_t left = 0; left < at; ++left) sum = sum + node->children[left]->summary;
            node = node->children[at].get();
        }
        for (uint64_t at = 0; at <= (index & mask); ++at) sum = sum + Summary::leaf(node->items[at]);
        return sum;
    }

    // The index of the last item for which `wanted(item)` holds, entering only nodes whose
    // summary `holds` (which must hold for a node holding a wanted item); `none` when none.
    template <typename Holds, typename Wanted>
    uint64_t last(Holds holds, Wanted wanted) const {
        for (uint64_t at = tail_->items.size(); at-- > 0;)
            if (wanted(tail_->items[at])) return tailOffset() + at;
        return lastIn(root_.get(), shift_, 0, holds, wanted);
    }

    // Calls `visit(offset, items)` for each leaf and the tail, with the index of its first item,
    // skipping the nodes whose addresses are in `seen` (a node whole, with its subtree) and adding
    // the others: over several versions, each node shared is visited once.
    template <typename Visit>
    void forEachLeafOnce(std::unordered_set<const void*>& seen, Visit visit) const {
        leavesOnce(root_.get(), shift_, 0, seen, visit);
        if (!tail_->items.empty() && seen.insert(tail_.get()).second) visit(tailOffset(), tail_->items);
    }

    // A version with `item` appended.
    PersistentSummedVector push(T item, uint64_t* copied = nullptr) const {
        PersistentSummedVector next = *this;
        if (size_ - tailOffset() < width) {
            auto tail = std::make_shared<Tail>();
            tail->items.reserve(tail_->items.size() + 1);
            tail->items = tail_->items;
            tail->summary = tail_->summary + Summary::leaf(item);
            tail->items.push_back(std::move(item));
            count(copied, tail->items.size());
            next.tail_ = std::move(tail);
        } else {
            auto leaf = std::make_shared<Node>();
            leaf->items = tail_->items;
            leaf->summary = tail_->summary;
            count(copied, leaf->items.size());
            if ((size_ >> bits) > (uint64_t{1} << shift_)) {
                auto root = std::make_shared<Node>();
                root->children = {root_, path(shift_, std::move(leaf), copied)};
                root->summary = root->children[0]->summary + root->children[1]->summary;
                next.root_ = std::move(root);
                next.shift_ = shift_ + bits;
            } else {
                next.root_ = pushLeaf(shift_, root_.get(), std::move(leaf), copied);
            }
            auto tail = std::make_shared<Tail>();
            tail->summary = Summary::leaf(item);
            tail->items.push_back(std::move(item));
            next.tail_ = std::move(tail);
        }
        ++next.size_;
        return next;
    }

    // The same as `*this = push(item, copied)`, counted alike, but a tail that no other version
    // holds (one a builder's earlier push made) grows in place rather than being copied again.
    void pushInPlace(T item, uint64_t* copied = nullptr) {
        if (size_ - tailOffset() >= width || tail_.use_count() != 1) {
            *this = push(std::move(item), copied);
            return;
        }
        // Every tail is made mutable (make_shared<Tail>) and linked as const: no other holder.
        auto& tail = const_cast<Tail&>(*tail_);
        tail.summary = tail.summary + Summary::leaf(item);
        tail.items.push_back(std::move(item));
        count(copied, tail.items.size());
        ++size_;
    }

    // The same as `*this = set(index, item, copied)`, counted alike, but the nodes on the path
    // that no other version holds are changed in place rather than copied again.
    void setInPlace(uint64_t index, T item, uint64_t* copied = nullptr) {
        if (index >= tailOffset()) {
            if (tail_.use_count() != 1) {
                *this = set(index, std::move(item), copied);
                return;
            }
            auto& tail = const_cast<Tail&>(*tail_);
            tail.items[index - tailOffset()] = std::move(item);
            tail.summary = sumOf(tail.items);
            count(copied, tail.items.size());
            return;
        }
        setInPlaceIn(shift_, root_, index, std::move(item), copied);
    }

    // A version with the item at `index` (less than size) replaced.
    PersistentSummedVector set(uint64_t index, T item, uint64_t* copied = nullptr) const {
        PersistentSummedVector next = *this;
        if (index >= tailOffset()) {
            auto tail = std::make_shared<Tail>(*tail_);
            tail->items[index - tailOffset()] = std::move(item);
            tail->summary = sumOf(tail->items);
            count(copied, tail->items.size());
            next.tail_ = std::move(tail);
        } else {
            next.root_ = setIn(shift_, root_.get(), index, std::move(item), copied);
        }
        return next;
    }

    // A version of the first `count` items: the nodes of those before the last leaf kept are
    // shared, the path to it copied.
    PersistentSummedVector take(uint64_t count) const {
        if (count >= size_) return *this;
        PersistentSummedVector next;
        if (count == 0) return next;
        const uint64_t leafStart = ((count - 1) >> bits) << bits;
        const std::vector<T>* items = &tail_->items;
        if (leafStart < tailOffset()) {
            const Node* node = root_.get();
            for (unsigned level = shift_; level > 0; level -= bits)
                node = node->children[(leafStart >> level) & mask].get();
            items = &node->items;
            next.root_ = leafStart == 0 ? empty() : prefixOf(root_.get(), shift_, leafStart);
            next.shift_ = leafStart == 0 ? bits : shift_;
        } else {
            next.root_ = root_;
            next.shift_ = shift_;
        }
        const uint64_t from = leafStart < tailOffset() ? 0 : leafStart - tailOffset();
        auto tail = std::make_shared<Tail>();
        tail->items.assign(items->begin() + static_cast<std::ptrdiff_t>(from),
                           items->begin() + static_cast<std::ptrdiff_t>(from + count - leafStart));
        tail->summary = sumOf(tail->items);
        next.tail_ = std::move(tail);
        next.size_ = count;
        return next;
    }

private:
    static constexpr unsigned bits = 5;
    static constexpr uint64_t width = uint64_t{1} << bits;
    static constexpr uint64_t mask = width - 1;

    struct Node {
        std::vector<std::shared_ptr<const Node>> children;
        std::vector<T> items;
        Summary summary{};
    };
    struct Tail {
        std::vector<T> items;
        Summary summary{};
    };
    using NodePtr = std::shared_ptr<const Node>;

    static const NodePtr& empty() {
        static const NodePtr node = std::make_shared<const Node>();
        return node;
    }
    static void count(uint64_t* copied, uint64_t n) {
        if (copied != nullptr) *copied += n;
    }
    static Summary sumOf(const std::vector<T>& items) {
        Summary sum{};
        for (const T& item : items) sum = sum + Summary::leaf(item);
        return sum;
    }
    static Summary sumOf(const std::vector<NodePtr>& children) {
        Summary sum{};
        for (const NodePtr& child : children)
            if (child) sum = sum + child->summary;
        return sum;
    }
    uint64_t tailOffset() const { return size_ < width ? 0 : ((size_ - 1) >> bits) << bits; }

    static NodePtr path(unsigned level, NodePtr leaf, uint64_t* copied) {
        if (level == 0) return leaf;
        auto node = std::make_shared<Node>();
        node->summary = leaf->summary;
        node->children.push_back(path(level - bits, std::move(leaf), copied));
        count(copied, 1);
        return node;
    }

    NodePtr pushLeaf(unsigned level, const Node* parent, NodePtr leaf, uint64_t* copied) const {
        auto node = std::make_shared<Node>(*parent);
        count(copied, node->children.size());
        node->summary = node->summary + leaf->summary;
        const uint64_t at = ((size_ - 1) >> level) & mask;
        if (node->children.size() <= at) node->children.resize(at + 1);
        if (level == bits)
            node->children[at] = std::move(leaf);
        else if (node->children[at])
            node->children[at] = pushLeaf(level - bits, node->children[at].get(), std::move(leaf), copied);
        else
            node->children[at] = path(level - bits, std::move(leaf), copied);
        return node;
    }

    // The node of `level` holding its first `items` (a multiple of the width, at least one leaf).
    static NodePtr prefixOf(const Node* at, unsigned level, uint64_t items) {
        auto node = std::make_shared<Node>();
        const uint64_t whole = items >> level;
        const uint64_t rest = items & ((uint64_t{1} << level) - 1);
        node->children.assign(at->children.begin(), at->children.begin() + static_cast<std::ptrdiff_t>(whole));
        if (rest != 0) node->children.push_back(prefixOf(at->children[whole].get(), level - bits, rest));
        node->summary = sumOf(node->children);
        return node;
    }

    static NodePtr setIn(unsigned level, const Node* at, uint64_t index, T item, uint64_t* copied) {
        auto node = std::make_shared<Node>(*at);
        if (level == 0) {
            node->items[index & mask] = std::move(item);
            node->summary = sumOf(node->items);
            count(copied, node->items.size());
        } else {
            auto& child = node->children[(index >> level) & mask];
            child = setIn(level - bits, child.get(), index, std::move(item), copied);
            node->summary = sumOf(node->children);
            count(copied, node->children.size());
        }
        return node;
    }

    // The node in `slot` made its own (copied unless no other version holds it), then changed.
    static void setInPlaceIn(unsigned level, NodePtr& slot, uint64_t index, T item, uint64_t* copied) {
        // Nodes are made mutable (make_shared<Node>) and linked as const; the shared empty root
        // is always held by more than one.
        if (slot.use_count() != 1) slot = std::make_shared<Node>(*slot);
        auto& node = const_cast<Node&>(*slot);
        if (level == 0) {
            node.items[index & mask] = std::move(item);
            node.summary = sumOf(node.items);
            count(copied, node.items.size());
        } else {
            setInPlaceIn(level - bits, node.children[(index >> level) & mask], index, std::move(item), copied);
            node.summary = sumOf(node.children);
            count(copied, node.children.size());
        }
    }

    template <typename Visit>
    static void leavesOnce(const Node* node, unsigned level, uint64_t offset, std::unordered_set<const void*>& seen,
                           Visit& visit) {
        if (node == nullptr || !seen.insert(node).second) return;
        if (level == 0) {
            if (!node->items.empty()) visit(offset, node->items);
            return;
        }
        for (uint64_t at = 0; at < node->children.size(); ++at)
            leavesOnce(node->children[at].get(), level - bits, offset + (at << level), seen, visit);
    }

    template <typename Holds, typename Wanted>
    static uint64_t lastIn(const Node* node, unsigned level, uint64_t offset, Holds& holds, Wanted& wanted) {
        if (node == nullptr || !holds(node->summary)) return none;
        if (level == 0) {
            for (uint64_t at = node->items.size(); at-- > 0;)
                if (wanted(node->items[at])) return offset + at;
            return none;
        }
        for (uint64_t at = node->children.size(); at-- > 0;) {
            const uint64_t found =
                lastIn(node->children[at].get(), level - bits, offset + (at << level), holds, wanted);
            if (found != none) return found;
        }
        return none;
    }

    NodePtr root_;
    std::shared_ptr<const Tail> tail_;
    uint64_t size_ = 0;
    unsigned shift_ = bits;
};

}  // namespace Oktra
