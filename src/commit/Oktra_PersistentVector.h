#pragma once
// A vector whose versions share their nodes: a trie of 32-wide nodes with the last up to 32
// items in a tail of their own, so that appending copies the tail (and, once in 32 appends, a
// path of a few nodes), and setting an item copies the path to its leaf. Every older version
// stays valid and unchanged. Nodes are immutable once linked; a version is made and read on
// one thread. The depth is at most 13 for 2^64 items: the recursive walks here stay shallow.

#include <cstdint>
#include <memory>
#include <vector>

namespace Oktra {

template <typename T>
class PersistentVector {
public:
    PersistentVector() : root_(empty()), tail_(std::make_shared<const std::vector<T>>()) {}

    uint64_t size() const { return size_; }
    const T& operator[](uint64_t index) const {
        if (index >= tailOffset()) return (*tail_)[index - tailOffset()];
        const Node* node = root_.get();
        for (unsigned level = shift_; level > 0; level -= bits) node = node->children[(index >> level) & mask].get();
        return node->items[index & mask];
    }

    // A version with `item` appended; `copied`, when given, counts the items and links copied.
    PersistentVector push(T item, uint64_t* copied = nullptr) const {
        PersistentVector next = *this;
        if (size_ - tailOffset() < width) {
            auto tail = std::make_shared<std::vector<T>>();
            tail->reserve(tail_->size() + 1);
            *tail = *tail_;
            tail->push_back(std::move(item));
            count(copied, tail->size());
            next.tail_ = std::move(tail);
        } else {
            // The full tail becomes a leaf of the trie, under a new root when the trie is full.
            auto leaf = std::make_shared<Node>();
            leaf->items = *tail_;
            count(copied, leaf->items.size());
            if ((size_ >> bits) > (uint64_t{1} << shift_)) {
                auto root = std::make_shared<Node>();
                root->children = {root_, path(shift_, std::move(leaf), copied)};
                next.root_ = std::move(root);
                next.shift_ = shift_ + bits;
            } else {
                next.root_ = pushLeaf(shift_, root_.get(), std::move(leaf), copied);
            }
            next.tail_ = std::make_shared<const std::vector<T>>(1, std::move(item));
        }
        ++next.size_;
        return next;
    }

    // A version with the item at `index` (less than size) replaced.
    PersistentVector set(uint64_t index, T item, uint64_t* copied = nullptr) const {
        PersistentVector next = *this;
        if (index >= tailOffset()) {
            auto tail = std::make_shared<std::vector<T>>(*tail_);
            (*tail)[index - tailOffset()] = std::move(item);
            count(copied, tail->size());
            next.tail_ = std::move(tail);
        } else {
            next.root_ = setIn(shift_, root_.get(), index, std::move(item), copied);
        }
        return next;
    }

private:
    static constexpr unsigned bits = 5;
    static constexpr uint64_t width = uint64_t{1} << bits;
    static constexpr uint64_t mask = width - 1;

    struct Node {
        std::vector<std::shared_ptr<const Node>> children;
        std::vector<T> items;
    };
    using NodePtr = std::shared_ptr<const Node>;

    static const NodePtr& empty() {
        static const NodePtr node = std::make_shared<const Node>();
        return node;
    }
    static void count(uint64_t* copied, uint64_t n) {
        if (copied != nullptr) *copied += n;
    }
    uint64_t tailOffset() const { return size_ < width ? 0 : ((size_ - 1) >> bits) << bits; }

    static NodePtr path(unsigned level, NodePtr leaf, uint64_t* copied) {
        if (level == 0) return leaf;
        auto node = std::make_shared<Node>();
        node->children.push_back(path(level - bits, std::move(leaf), copied));
        count(copied, 1);
        return node;
    }

    NodePtr pushLeaf(unsigned level, const Node* parent, NodePtr leaf, uint64_t* copied) const {
        auto node = std::make_shared<Node>(*parent);
        count(copied, node->children.size());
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

    static NodePtr setIn(unsigned level, const Node* at, uint64_t index, T item, uint64_t* copied) {
        auto node = std::make_shared<Node>(*at);
        if (level == 0) {
            node->items[index & mask] = std::move(item);
            count(copied, node->items.size());
        } else {
            auto& child = node->children[(index >> level) & mask];
            child = setIn(level - bits, child.get(), index, std::move(item), copied);
            count(copied, node->children.size());
        }
        return node;
    }

    NodePtr root_;
    std::shared_ptr<const std::vector<T>> tail_;
    uint64_t size_ = 0;
    unsigned shift_ = bits;
};

}  // namespace Oktra
