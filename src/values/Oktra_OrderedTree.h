#pragma once
// The store of the set and map values: unique elements ascending by a comparator, in a B+ tree.
// A node holds many elements, so a search touches a few cache lines per level and a walk runs
// through arrays of elements, where a binary tree has a node (and a cache miss) per element.
// It offers the part of std::set / std::map that the values use, with their meanings:
// find, lower_bound, upper_bound, insert, erase, ordered bidirectional iterators.
//
// Every element lives in a leaf; leaves are chained both ways for the walks. An inner node of n
// children holds n-1 separators: every key under child i is below separator i, every key under
// child i+1 is not. Separators are copies of keys (for shared keys, one more reference).
//
// Any insertion or erasure may move elements between nodes, so it invalidates every iterator
// (callers keep a modification count, as the values do); assigning to a mapped value does not.
// A comparison that throws leaves the tree unchanged: every search runs before the first change.
// Used by one thread at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Oktra {

namespace OrderedTreeKeys {
struct Whole {
    template <class T>
    const T& operator()(const T& element) const {
        return element;
    }
};
struct First {
    template <class Pair>
    const auto& operator()(const Pair& element) const {
        return element.first;
    }
};
}  // namespace OrderedTreeKeys

template <class Element, class KeyOf, class Compare>
class OrderedTree {
    using Key = std::decay_t<decltype(KeyOf{}(std::declval<const Element&>()))>;

    // About 512 bytes of elements per leaf; children per inner node.
    static constexpr uint32_t leafCapacity = sizeof(Element) >= 64 ? 8 : static_cast<uint32_t>(512 / sizeof(Element));
    static constexpr uint32_t innerCapacity = 32;

    struct Inner;
    struct Node {
        explicit Node(bool isLeaf) : leaf(isLeaf) {}
        Inner* parent = nullptr;
        uint32_t position = 0;  // among the parent's children
        uint32_t count = 0;     // elements of a leaf, children of an inner node
        const bool leaf;
    };
    struct Leaf : Node {
        Leaf() : Node(true) {}
        Leaf* previous = nullptr;
        Leaf* next = nullptr;
        Element items[leafCapacity];
    };
    struct Inner : Node {
        Inner() : Node(false) {}
        Key separators[innerCapacity - 1];
        Node* children[innerCapacity];
    };

public:
    using key_type = Key;
    using value_type = Element;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using key_compare = Compare;

    template <bool Const>
    class Cursor {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const Element*, Element*>;
        using reference = std::conditional_t<Const, const Element&, Element&>;

        Cursor() = default;
        template <bool OtherConst>
            requires(Const && !OtherConst)
        Cursor(const Cursor<OtherConst>& other) : tree_(other.tree_), leaf_(other.leaf_), index_(other.index_) {}

        reference operator*() const { return leaf_->items[index_]; }
        pointer operator->() const { return &leaf_->items[index_]; }
        Cursor& operator++() {
            if (++index_ == leaf_->count) {
                leaf_ = leaf_->next;
                index_ = 0;
            }
            return *this;
        }
        Cursor operator++(int) {
            Cursor before = *this;
            ++*this;
            return before;
        }
        Cursor& operator--() {
            if (leaf_ == nullptr) {
                leaf_ = tree_->last_;
                index_ = leaf_->count - 1;
            } else if (index_ == 0) {
                leaf_ = leaf_->previous;
                index_ = leaf_->count - 1;
            } else {
                --index_;
            }
            return *this;
        }
        Cursor operator--(int) {
            Cursor before = *this;
            --*this;
            return before;
        }
        friend bool operator==(const Cursor& a, const Cursor& b) { return a.leaf_ == b.leaf_ && a.index_ == b.index_; }

    private:
        friend class OrderedTree;
        template <bool>
        friend class Cursor;
        Cursor(const OrderedTree* tree, Leaf* leaf, uint32_t index) : tree_(tree), leaf_(leaf), index_(index) {}

        const OrderedTree* tree_ = nullptr;
        Leaf* leaf_ = nullptr;  // null at the end
        uint32_t index_ = 0;
    };
    using iterator = Cursor<false>;
    using const_iterator = Cursor<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    OrderedTree() = default;
    OrderedTree(const OrderedTree& other) {
        for (const Element& element : other) appendLast(Element(element));
    }
    OrderedTree(OrderedTree&& other) noexcept { swap(other); }
    OrderedTree& operator=(const OrderedTree& other) {
        if (this != &other) {
            OrderedTree copied(other);
            swap(copied);
        }
        return *this;
    }
    OrderedTree& operator=(OrderedTree&& other) noexcept {
        OrderedTree taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~OrderedTree() { clear(); }

    void swap(OrderedTree& other) noexcept {
        std::swap(root_, other.root_);
        std::swap(first_, other.first_);
        std::swap(last_, other.last_);
        std::swap(size_, other.size_);
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }

    iterator begin() { return iterator(this, first_, 0); }
    iterator end() { return iterator(this, nullptr, 0); }
    const_iterator begin() const { return const_iterator(this, first_, 0); }
    const_iterator end() const { return const_iterator(this, nullptr, 0); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void clear() {
        if (root_ != nullptr) destroy(root_);
        root_ = nullptr;
        first_ = last_ = nullptr;
        size_ = 0;
    }

    // The first element whose key is not below `key`.
    template <class K>
    iterator lower_bound(const K& key) {
        return mutableOf(std::as_const(*this).lower_bound(key));
    }
    template <class K>
    const_iterator lower_bound(const K& key) const {
        if (root_ == nullptr) return end();
        Leaf* leaf = leafFor(key);
        return normalized(leaf, lowerIndex(leaf, key));
    }
    // The first element whose key is above `key`.
    template <class K>
    iterator upper_bound(const K& key) {
        return mutableOf(std::as_const(*this).upper_bound(key));
    }
    template <class K>
    const_iterator upper_bound(const K& key) const {
        if (root_ == nullptr) return end();
        Leaf* leaf = leafFor(key);
        const auto* items = leaf->items;
        const auto index = std::upper_bound(items, items + leaf->count, key, [this](const K& k, const Element& e) {
            return compare_(k, KeyOf{}(e));
        });
        return normalized(leaf, static_cast<uint32_t>(index - items));
    }
    template <class K>
    iterator find(const K& key) {
        return mutableOf(std::as_const(*this).find(key));
    }
    template <class K>
    const_iterator find(const K& key) const {
        const auto found = lower_bound(key);
        if (found == end() || compare_(key, KeyOf{}(*found))) return end();
        return found;
    }

    // Inserts the element unless one of an equal key is held; where the key is and whether it
    // was inserted.
    std::pair<iterator, bool> insert(Element element) {
        if (root_ == nullptr) return {appendLast(std::move(element)), true};
        const Key& key = KeyOf{}(element);
        Leaf* leaf = leafFor(key);
        const uint32_t index = lowerIndex(leaf, key);
        // A key below the separator after this leaf cannot be in the next one.
        if (index < leaf->count && !compare_(key, KeyOf{}(leaf->items[index]))) return {iterator(this, leaf, index), false};
        return {insertInto(leaf, index, std::move(element)), true};
    }
    // Inserts an element whose key is absent before `position`, which must be lower_bound of
    // its key (the caller has searched already).
    iterator insertBefore(const_iterator position, Element element) {
        if (position.leaf_ == nullptr) {
            if (root_ == nullptr) return appendLast(std::move(element));
            return insertInto(last_, last_->count, std::move(element));
        }
        if (position.index_ > 0 || position.leaf_ == first_) return insertInto(position.leaf_, position.index_, std::move(element));
        // Before the first element of a leaf: this leaf or the end of the previous one, as the
        // separator between them says.
        const Key& key = KeyOf{}(element);
        Leaf* leaf = leafFor(key);
        return insertInto(leaf, leaf == position.leaf_ ? 0 : leaf->count, std::move(element));
    }
    // Appends an element whose key is above every key held (ascending input, a merge's output).
    iterator appendLast(Element element) {
        if (root_ == nullptr) {
            auto* leaf = new Leaf;
            root_ = first_ = last_ = leaf;
        }
        return insertInto(last_, last_->count, std::move(element));
    }

    // An output iterator appending with appendLast: for the ascending output of the merges of
    // sorted ranges.
    class Appender {
    public:
        using iterator_category = std::output_iterator_tag;
        using value_type = void;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = void;
        explicit Appender(OrderedTree& tree) : tree_(&tree) {}
        Appender& operator=(const Element& element) {
            tree_->appendLast(element);
            return *this;
        }
        Appender& operator*() { return *this; }
        Appender& operator++() { return *this; }
        Appender operator++(int) { return *this; }

    private:
        OrderedTree* tree_;
    };
    Appender appender() { return Appender(*this); }

    // Removes the element at `position`.
    void erase(const_iterator position) {
        Leaf* leaf = position.leaf_;
        const uint32_t index = position.index_;
        // Destroyed once the tree is whole again: an element's destructor may run any code.
        [[maybe_unused]] Element removed = std::move(leaf->items[index]);
        std::move(leaf->items + index + 1, leaf->items + leaf->count, leaf->items + index);
        leaf->items[--leaf->count] = Element{};
        --size_;
        rebalanceLeaf(leaf);
    }

    // The element at `index` in ascending order (index < size()) and the index of an element;
    // both walk the leaves, not the elements.
    const_iterator nth(size_type index) const {
        Leaf* leaf = first_;
        while (index >= leaf->count) {
            index -= leaf->count;
            leaf = leaf->next;
        }
        return const_iterator(this, leaf, static_cast<uint32_t>(index));
    }
    size_type indexOf(const_iterator position) const {
        if (position.leaf_ == nullptr) return size_;
        size_type index = position.index_;
        for (const Leaf* leaf = position.leaf_->previous; leaf != nullptr; leaf = leaf->previous) index += leaf->count;
        return index;
    }

private:
    iterator mutableOf(const_iterator position) { return iterator(this, position.leaf_, position.index_); }

    const_iterator normalized(Leaf* leaf, uint32_t index) const {
        if (index == leaf->count) return const_iterator(this, leaf->next, 0);
        return const_iterator(this, leaf, index);
    }

    template <class K>
    Leaf* leafFor(const K& key) const {
        Node* node = root_;
        while (!node->leaf) {
            auto* inner = static_cast<Inner*>(node);
            const Key* separators = inner->separators;
            const Key* above = std::upper_bound(separators, separators + (inner->count - 1), key,
                                                [this](const K& k, const Key& s) { return compare_(k, s); });
            node = inner->children[above - separators];
        }
        return static_cast<Leaf*>(node);
    }

    template <class K>
    uint32_t lowerIndex(const Leaf* leaf, const K& key) const {
        const auto* items = leaf->items;
        const auto index = std::lower_bound(items, items + leaf->count, key, [this](const Element& e, const K& k) {
            return compare_(KeyOf{}(e), k);
        });
        return static_cast<uint32_t>(index - items);
    }

    // Sets the parent and position of the children from `from` on.
    static void adopt(Inner* inner, uint32_t from) {
        for (uint32_t i = from; i < inner->count; ++i) {
            inner->children[i]->parent = inner;
            inner->children[i]->position = i;
        }
    }

    iterator insertInto(Leaf* leaf, uint32_t index, Element&& element) {
        if (leaf->count < leafCapacity) {
            std::move_backward(leaf->items + index, leaf->items + leaf->count, leaf->items + leaf->count + 1);
            leaf->items[index] = std::move(element);
            ++leaf->count;
            ++size_;
            return iterator(this, leaf, index);
        }
        auto* right = new Leaf;
        // Appending after the last leaf leaves it full, so ascending input fills its leaves; in
        // front of the first one likewise.
        const uint32_t keep = index == leafCapacity && leaf->next == nullptr ? leafCapacity
                              : index == 0 && leaf->previous == nullptr  ? 0
                                                                         : leafCapacity / 2;
        std::move(leaf->items + keep, leaf->items + leafCapacity, right->items);
        right->count = leafCapacity - keep;
        leaf->count = keep;
        right->next = leaf->next;
        right->previous = leaf;
        (leaf->next != nullptr ? leaf->next->previous : last_) = right;
        leaf->next = right;
        const bool left = index < keep || (index == keep && keep < leafCapacity);
        Leaf* target = left ? leaf : right;
        const uint32_t at = left ? index : index - keep;
        std::move_backward(target->items + at, target->items + target->count, target->items + target->count + 1);
        target->items[at] = std::move(element);
        ++target->count;
        ++size_;
        insertChild(leaf, Key(KeyOf{}(right->items[0])), right);
        return iterator(this, target, at);
    }

    // Places `right` after `left` under left's parent, `separator` between them.
    void insertChild(Node* left, Key separator, Node* right) {
        Inner* parent = left->parent;
        if (parent == nullptr) {
            auto* root = new Inner;
            root->children[0] = left;
            root->children[1] = right;
            root->separators[0] = std::move(separator);
            root->count = 2;
            adopt(root, 0);
            root_ = root;
            return;
        }
        const uint32_t place = left->position + 1;
        if (parent->count < innerCapacity) {
            std::move_backward(parent->children + place, parent->children + parent->count,
                               parent->children + parent->count + 1);
            std::move_backward(parent->separators + (place - 1), parent->separators + (parent->count - 1),
                               parent->separators + parent->count);
            parent->children[place] = right;
            parent->separators[place - 1] = std::move(separator);
            ++parent->count;
            adopt(parent, place);
            return;
        }
        // Split: the children and separators with the new ones in place, then halves. At the end,
        // the left half keeps all but one old child (ascending input).
        Node* children[innerCapacity + 1];
        Key separators[innerCapacity];
        std::move(parent->children, parent->children + place, children);
        children[place] = right;
        std::move(parent->children + place, parent->children + innerCapacity, children + place + 1);
        // The offsets are summed first: `separators + place - 1` would step past the array's end
        // when place is innerCapacity.
        std::move(parent->separators, parent->separators + (place - 1), separators);
        separators[place - 1] = std::move(separator);
        std::move(parent->separators + (place - 1), parent->separators + (innerCapacity - 1), separators + place);
        auto* sibling = new Inner;
        const uint32_t total = innerCapacity + 1;
        const uint32_t keep = place == innerCapacity ? innerCapacity - 1 : total / 2;
        std::move(children, children + keep, parent->children);
        std::move(separators, separators + (keep - 1), parent->separators);
        parent->count = keep;
        std::move(children + keep, children + total, sibling->children);
        std::move(separators + keep, separators + (total - 1), sibling->separators);
        sibling->count = total - keep;
        adopt(parent, 0);
        adopt(sibling, 0);
        insertChild(parent, std::move(separators[keep - 1]), sibling);
    }

    void unlink(Leaf* leaf) {
        (leaf->previous != nullptr ? leaf->previous->next : first_) = leaf->next;
        (leaf->next != nullptr ? leaf->next->previous : last_) = leaf->previous;
    }

    void rebalanceLeaf(Leaf* leaf) {
        if (leaf == root_) {
            if (leaf->count == 0) {
                delete leaf;
                root_ = nullptr;
                first_ = last_ = nullptr;
            }
            return;
        }
        if (leaf->count >= leafCapacity / 2) return;
        Inner* parent = leaf->parent;
        const uint32_t position = leaf->position;
        // Merge with a sibling when both fit in one leaf, else even the two out.
        if (position > 0) {
            auto* left = static_cast<Leaf*>(parent->children[position - 1]);
            if (left->count + leaf->count <= leafCapacity) {
                std::move(leaf->items, leaf->items + leaf->count, left->items + left->count);
                left->count += leaf->count;
                unlink(leaf);
                delete leaf;
                removeChild(parent, position);
                return;
            }
            const uint32_t moved = (left->count - leaf->count) / 2;
            std::move_backward(leaf->items, leaf->items + leaf->count, leaf->items + leaf->count + moved);
            std::move(left->items + left->count - moved, left->items + left->count, leaf->items);
            left->count -= moved;
            leaf->count += moved;
            parent->separators[position - 1] = KeyOf{}(leaf->items[0]);
            return;
        }
        auto* right = static_cast<Leaf*>(parent->children[1]);
        if (leaf->count + right->count <= leafCapacity) {
            std::move(right->items, right->items + right->count, leaf->items + leaf->count);
            leaf->count += right->count;
            right->count = 0;
            unlink(right);
            delete right;
            removeChild(parent, 1);
            return;
        }
        const uint32_t moved = (right->count - leaf->count) / 2;
        std::move(right->items, right->items + moved, leaf->items + leaf->count);
        std::move(right->items + moved, right->items + right->count, right->items);
        std::fill(right->items + right->count - moved, right->items + right->count, Element{});
        right->count -= moved;
        leaf->count += moved;
        parent->separators[0] = KeyOf{}(right->items[0]);
    }

    // Removes child `index` (> 0) whose node is gone, with the separator before it.
    void removeChild(Inner* inner, uint32_t index) {
        std::move(inner->children + index + 1, inner->children + inner->count, inner->children + index);
        std::move(inner->separators + index, inner->separators + (inner->count - 1), inner->separators + (index - 1));
        --inner->count;
        inner->separators[inner->count - 1] = Key{};
        adopt(inner, index);
        rebalanceInner(inner);
    }

    void rebalanceInner(Inner* inner) {
        if (inner == root_) {
            if (inner->count == 1) {
                root_ = inner->children[0];
                root_->parent = nullptr;
                root_->position = 0;
                delete inner;
            }
            return;
        }
        if (inner->count >= innerCapacity / 2) return;
        Inner* parent = inner->parent;
        const uint32_t position = inner->position;
        if (position > 0) {
            auto* left = static_cast<Inner*>(parent->children[position - 1]);
            if (left->count + inner->count <= innerCapacity) {
                mergeInto(left, parent->separators[position - 1], inner);
                removeChild(parent, position);
                return;
            }
            // The last children of left move to the front of inner, rotating through the parent.
            const uint32_t moved = (left->count - inner->count) / 2;
            std::move_backward(inner->children, inner->children + inner->count, inner->children + inner->count + moved);
            std::move_backward(inner->separators, inner->separators + (inner->count - 1),
                               inner->separators + (inner->count - 1 + moved));
            std::move(left->children + left->count - moved, left->children + left->count, inner->children);
            std::move(left->separators + (left->count - moved), left->separators + (left->count - 1), inner->separators);
            inner->separators[moved - 1] = std::move(parent->separators[position - 1]);
            parent->separators[position - 1] = std::move(left->separators[left->count - moved - 1]);
            left->count -= moved;
            inner->count += moved;
            adopt(inner, 0);
            return;
        }
        auto* right = static_cast<Inner*>(parent->children[1]);
        if (inner->count + right->count <= innerCapacity) {
            mergeInto(inner, parent->separators[0], right);
            removeChild(parent, 1);
            return;
        }
        const uint32_t moved = (right->count - inner->count) / 2;
        std::move(right->children, right->children + moved, inner->children + inner->count);
        inner->separators[inner->count - 1] = std::move(parent->separators[0]);
        std::move(right->separators, right->separators + (moved - 1), inner->separators + inner->count);
        parent->separators[0] = std::move(right->separators[moved - 1]);
        std::move(right->children + moved, right->children + right->count, right->children);
        std::move(right->separators + moved, right->separators + (right->count - 1), right->separators);
        std::fill(right->separators + (right->count - 1 - moved), right->separators + (right->count - 1), Key{});
        inner->count += moved;
        right->count -= moved;
        adopt(inner, 0);
        adopt(right, 0);
    }

    // Appends `right` (deleted here) to `left`, `separator` (taken) between them.
    static void mergeInto(Inner* left, Key& separator, Inner* right) {
        left->separators[left->count - 1] = std::move(separator);
        std::move(right->separators, right->separators + (right->count - 1), left->separators + left->count);
        std::move(right->children, right->children + right->count, left->children + left->count);
        const uint32_t from = left->count;
        left->count += right->count;
        adopt(left, from);
        delete right;
    }

    static void destroy(Node* node) {
        if (node->leaf) {
            delete static_cast<Leaf*>(node);
            return;
        }
        auto* inner = static_cast<Inner*>(node);
        for (uint32_t i = 0; i < inner->count; ++i) destroy(inner->children[i]);
        delete inner;
    }

    Node* root_ = nullptr;
    Leaf* first_ = nullptr;
    Leaf* last_ = nullptr;
    size_type size_ = 0;
    [[no_unique_address]] Compare compare_{};
};

template <class Key, class Compare>
using OrderedSet = OrderedTree<Key, OrderedTreeKeys::Whole, Compare>;
template <class Key, class Mapped, class Compare>
using OrderedMap = OrderedTree<std::pair<Key, Mapped>, OrderedTreeKeys::First, Compare>;

}  // namespace Oktra
