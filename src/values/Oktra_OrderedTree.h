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
//
// Images: a comparator may give 64-bit images of its keys whose order is the keys' own (a < b
// exactly when image(a) < image(b), so equal images are equal keys), through
//     bool imaging() const;                          // whether to order this tree by images
//     bool imageOf(const K& key, uint64_t& image) const;   // false: this key has none
// for the key types it compares. A tree whose comparator is imaging keeps each element's and
// each separator's image beside it and searches by images alone: its comparisons read the nodes
// only, where comparing keys held by pointer reaches an object elsewhere in memory at each
// step. A search key without an image is compared as a key; an element without one makes the
// tree compare keys from then on.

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

    // A separator with its image (unused in a tree that is not imaging).
    struct Separator {
        Key key{};
        uint64_t image = 0;
    };

    // About 512 bytes of elements and images per leaf; children per inner node. (Larger leaves
    // make a small map or set pay for room it never uses: every record's map allocates one.)
    static constexpr uint32_t leafCapacity =
        sizeof(Element) >= 64 ? 8 : static_cast<uint32_t>(512 / (sizeof(Element) + sizeof(uint64_t)));
    static constexpr uint32_t innerCapacity = 32;

    struct Inner;
    // A node keeps no place among its parent's children (positionOf finds it in the parent):
    // renumbering the children after each insertion would write to every sibling, each a cache
    // miss, where the search reads one array of the parent that the change has just touched.
    struct Node {
        explicit Node(bool isLeaf) : leaf(isLeaf) {}
        Inner* parent = nullptr;
        uint32_t count = 0;  // elements of a leaf, children of an inner node
        const bool leaf;
    };
    struct Leaf : Node {
        Leaf() : Node(true) {}
        Leaf* previous = nullptr;
        Leaf* next = nullptr;
        // The images apart from the elements: a search by images reads a few cache lines of them.
        uint64_t images[leafCapacity];
        Element items[leafCapacity];
    };
    struct Inner : Node {
        Inner() : Node(false) {}
        // A copy of the separators' images, side by side for searches (refreshImages). A step
        // of a search by images reads the count, the images and one child: next to each other,
        // they take few cache lines, which the processor fetches together.
        uint64_t images[innerCapacity - 1];
        Node* children[innerCapacity];
        Separator separators[innerCapacity - 1];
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

    OrderedTree() : OrderedTree(Compare{}) {}
    explicit OrderedTree(Compare compare) : compare_(std::move(compare)), imaging_(comparatorImages(compare_)) {}
    OrderedTree(const OrderedTree& other) : OrderedTree(other.compare_) {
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
        std::swap(compare_, other.compare_);
        std::swap(imaging_, other.imaging_);
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The comparator, for another tree of the same order.
    const Compare& key_comp() const { return compare_; }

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
        const Probe<K> probe(*this, key);
        Leaf* leaf = leafFor(probe);
        return normalized(leaf, lowerIndex(leaf, probe));
    }
    // The first element whose key is above `key`.
    template <class K>
    iterator upper_bound(const K& key) {
        return mutableOf(std::as_const(*this).upper_bound(key));
    }
    template <class K>
    const_iterator upper_bound(const K& key) const {
        if (root_ == nullptr) return end();
        const Probe<K> probe(*this, key);
        Leaf* leaf = leafFor(probe);
        return normalized(leaf, upperIndex(leaf, probe));
    }
    template <class K>
    iterator find(const K& key) {
        return mutableOf(std::as_const(*this).find(key));
    }
    template <class K>
    const_iterator find(const K& key) const {
        if (root_ == nullptr) return end();
        const Probe<K> probe(*this, key);
        Leaf* leaf = leafFor(probe);
        const uint32_t index = lowerIndex(leaf, probe);
        if (index == leaf->count) {
            // A key above every key of its leaf is below the next leaf's first one.
            return end();
        }
        if (probe.below(leaf, index)) return end();
        return const_iterator(this, leaf, index);
    }
    // Whether the element at `position` (lower_bound of `key`, not the end) has a key equal to
    // `key`: the test a caller makes after its search, by image when there is one.
    template <class K>
    bool holdsAt(const_iterator position, const K& key) const {
        return !Probe<K>(*this, key).below(position.leaf_, position.index_);
    }

    // The image kept beside the element at `position` (not the end) in a tree ordered by
    // images: walks that compare many keys with the elements read it, with no key of theirs.
    uint64_t imageAt(const_iterator position) const { return position.leaf_->images[position.index_]; }

    // Inserts the element unless one of an equal key is held; where the key is and whether it
    // was inserted.
    std::pair<iterator, bool> insert(Element element) {
        return insertMade(KeyOf{}(element), [&element] { return std::move(element); });
    }
    // insert of the element `make()` gives, whose key equals `key`, made only when no element
    // of an equal key is held: a search key held natively needs no element for an element
    // already present.
    template <class K, class Make>
    std::pair<iterator, bool> insertMade(const K& key, Make make) {
        if (root_ == nullptr) return {appendLast(make()), true};
        const Probe<K> probe(*this, key);
        // Above every key (ascending input): at the end, without a search.
        if (probe.byImage && probe.image > last_->images[last_->count - 1])
            return {insertInto(last_, last_->count, make()), true};
        Leaf* leaf = leafFor(probe);
        const uint32_t index = lowerIndex(leaf, probe);
        // A key below the separator after this leaf cannot be in the next one.
        if (index < leaf->count && !probe.below(leaf, index)) return {iterator(this, leaf, index), false};
        return {insertInto(leaf, index, make()), true};
    }
    // Inserts an element whose key is absent before `position`, which must be lower_bound of
    // its key (the caller has searched already).
    iterator insertBefore(const_iterator position, Element element) {
        if (position.leaf_ == nullptr) {
            if (root_ == nullptr) return appendLast(std::move(element));
            return insertInto(last_, last_->count, std::move(element));
        }
        if (position.index_ > 0 || position.leaf_ == first_)
            return insertInto(position.leaf_, position.index_, std::move(element));
        // Before the first element of a leaf: this leaf or the end of the previous one, as the
        // separator between them says.
        Leaf* leaf = leafFor(Probe<Key>(*this, KeyOf{}(element)));
        return insertInto(leaf, leaf == position.leaf_ ? 0 : leaf->count, std::move(element));
    }
    // Appends an element whose key is above every key held (ascending input, a merge's output).
    iterator appendLast(Element element) {
        if (root_ == nullptr) {
            auto* leaf = new Leaf;
            root_ = first_ = last_ = leaf;
        }
        if (last_->count == leafCapacity) return insertInto(last_, last_->count, std::move(element));
        // Room at the end of the last leaf, the usual case of a bulk build: nothing moves.
        const uint32_t at = last_->count;
        last_->images[at] = imageOfElement(element);
        last_->items[at] = std::move(element);
        ++last_->count;
        ++size_;
        return iterator(this, last_, at);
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
        moveItems(leaf, index + 1, leaf->count, leaf, index);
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

    // Whether every node's parent and count, the chain of the leaves and the size agree (for
    // tests).
    bool wellFormed() const {
        if (root_ == nullptr) return first_ == nullptr && last_ == nullptr && size_ == 0;
        size_type elements = 0;
        const Leaf* previous = nullptr;
        const auto check = [&](const auto& self, const Node* node) -> bool {
            if (node->leaf) {
                const auto* leaf = static_cast<const Leaf*>(node);
                if (leaf->previous != previous || (previous ? previous->next : first_) != leaf) return false;
                previous = leaf;
                elements += leaf->count;
                return leaf->count > 0 && leaf->count <= leafCapacity;
            }
            const auto* inner = static_cast<const Inner*>(node);
            if (inner->count < 2 || inner->count > innerCapacity) return false;
            for (uint32_t i = 0; i < inner->count; ++i)
                if (inner->children[i]->parent != inner || !self(self, inner->children[i])) return false;
            return true;
        };
        return root_->parent == nullptr && check(check, root_) && previous == last_ && last_->next == nullptr &&
               elements == size_;
    }

private:
    template <class C>
    static bool comparatorImages(const C& compare) {
        if constexpr (requires { compare.imaging(); })
            return compare.imaging();
        else
            return false;
    }

    // A search key and, when both the tree and the comparator give one, its image; the
    // comparisons of a search against items and separators.
    template <class K>
    struct Probe {
        Probe(const OrderedTree& tree, const K& searched) : compare(tree.compare_), key(searched) {
            if constexpr (requires(uint64_t& i) { tree.compare_.imageOf(searched, i); })
                byImage = tree.imaging_ && tree.compare_.imageOf(searched, image);
        }
        // key < element `index` of `leaf`, key < separator.
        bool below(const Leaf* leaf, uint32_t index) const {
            return byImage ? image < leaf->images[index] : compare(key, KeyOf{}(leaf->items[index]));
        }
        bool below(const Separator& separator) const {
            return byImage ? image < separator.image : compare(key, separator.key);
        }

        const Compare& compare;
        const K& key;
        uint64_t image = 0;
        bool byImage = false;
    };

    // The image of a new element; an element without one ends the tree's ordering by images.
    uint64_t imageOfElement(const Element& element) {
        uint64_t image = 0;
        if (imaging_) {
            if constexpr (requires(uint64_t& i) { compare_.imageOf(KeyOf{}(element), i); })
                imaging_ = compare_.imageOf(KeyOf{}(element), image);
        }
        return image;
    }
    static Separator separatorAt(const Leaf* leaf, uint32_t index) {
        return Separator{Key(KeyOf{}(leaf->items[index])), leaf->images[index]};
    }

    // Moves of a range of elements with their images: [first, last) of `from` to `to` from `at`
    // (a move to the left, or to another leaf), or ending before `end` (a move to the right).
    static void moveItems(Leaf* from, uint32_t first, uint32_t last, Leaf* to, uint32_t at) {
        std::move(from->items + first, from->items + last, to->items + at);
        std::copy(from->images + first, from->images + last, to->images + at);
    }
    static void moveItemsBackward(Leaf* from, uint32_t first, uint32_t last, Leaf* to, uint32_t end) {
        std::move_backward(from->items + first, from->items + last, to->items + end);
        std::copy_backward(from->images + first, from->images + last, to->images + end);
    }

    iterator mutableOf(const_iterator position) { return iterator(this, position.leaf_, position.index_); }

    const_iterator normalized(Leaf* leaf, uint32_t index) const {
        if (index == leaf->count) return const_iterator(this, leaf->next, 0);
        return const_iterator(this, leaf, index);
    }

    template <class K>
    Leaf* leafFor(const Probe<K>& probe) const {
        Node* node = root_;
        if (probe.byImage) {
            while (!node->leaf) {
                auto* inner = static_cast<Inner*>(node);
                node = inner->children[countBelow(inner->images, inner->count - 1, probe.image, true)];
                prefetchNode(node);
            }
            return static_cast<Leaf*>(node);
        }
        while (!node->leaf) {
            auto* inner = static_cast<Inner*>(node);
            const Separator* separators = inner->separators;
            const Separator* above =
                std::upper_bound(separators, separators + (inner->count - 1), probe.key,
                                 [this](const K& k, const Separator& separator) { return compare_(k, separator.key); });
            node = inner->children[above - separators];
        }
        return static_cast<Leaf*>(node);
    }

    // What a step of a search reads of a node (its count and images, then one of an inner
    // node's children; the images and the first elements of a leaf), asked for at once as soon
    // as the node is known: each line would otherwise wait for the one before it.
    static void prefetchNode(const Node* node) {
        const char* bytes = reinterpret_cast<const char*>(node);
        constexpr size_t searched = sizeof(Node) + (sizeof(uint64_t) + sizeof(Node*)) * innerCapacity;
        for (size_t offset = 0; offset < searched; offset += 64) __builtin_prefetch(bytes + offset);
    }

    // The object a shared element points to (both of a pair's, a slot's), on its way into the
    // cache.
    template <class T>
    static void prefetchHeld(const T& element) {
        if constexpr (requires { element.get(); })
            __builtin_prefetch(element.get());
        else if constexpr (requires { element.object.get(); })
            __builtin_prefetch(element.object.get());  // null for an inline number: no fault
        else if constexpr (requires {
                               element.first;
                               element.second;
                           }) {
            prefetchHeld(element.first);
            prefetchHeld(element.second);
        }
    }

    // How many of `count` ascending images are below `image` (or not above it, with
    // `orEqual`), counted without a branch: their loads go out together, where the steps of a
    // halving wait each for the one before, on memory that is mostly not cached. The last
    // image of each run of `imageStride` is counted first, then the images of the one run
    // where the count ends: well under half the comparisons of counting them all, once the
    // node's lines are in.
    static constexpr uint32_t imageStride = 4;
    static uint32_t countBelow(const uint64_t* images, uint32_t count, uint64_t image, bool orEqual) {
        return orEqual ? countBefore(images, count, [image](uint64_t held) { return held <= image; })
                       : countBefore(images, count, [image](uint64_t held) { return held < image; });
    }
    template <class Before>
    static uint32_t countBefore(const uint64_t* images, uint32_t count, Before before) {
        const uint32_t runs = count / imageStride;
        uint32_t runsBefore = 0;
        for (uint32_t run = 0; run < runs; ++run)
            runsBefore += before(images[run * imageStride + imageStride - 1]) ? 1 : 0;
        const uint32_t first = runsBefore * imageStride;
        const uint32_t last = std::min(count, first + imageStride);
        uint32_t within = 0;
        for (uint32_t i = first; i < last; ++i) within += before(images[i]) ? 1 : 0;
        return first + within;
    }

    // The first element not below the key, the first above it.
    template <class K>
    uint32_t lowerIndex(const Leaf* leaf, const Probe<K>& probe) const {
        if (probe.byImage) return countBelow(leaf->images, leaf->count, probe.image, false);
        const Element* items = leaf->items;
        const Element* index =
            std::lower_bound(items, items + leaf->count, probe.key,
                             [this](const Element& e, const K& k) { return compare_(KeyOf{}(e), k); });
        return static_cast<uint32_t>(index - items);
    }
    template <class K>
    uint32_t upperIndex(const Leaf* leaf, const Probe<K>& probe) const {
        if (probe.byImage) return countBelow(leaf->images, leaf->count, probe.image, true);
        const Element* items = leaf->items;
        const Element* index =
            std::upper_bound(items, items + leaf->count, probe.key,
                             [this](const K& k, const Element& e) { return compare_(k, KeyOf{}(e)); });
        return static_cast<uint32_t>(index - items);
    }

    // After any change of an inner node's separators.
    static void refreshImages(Inner* inner) {
        for (uint32_t i = 0; i + 1 < inner->count; ++i) inner->images[i] = inner->separators[i].image;
    }

    // Sets the parent of the children from `from` on (children moved in from another node).
    static void adopt(Inner* inner, uint32_t from) {
        for (uint32_t i = from; i < inner->count; ++i) inner->children[i]->parent = inner;
    }
    // The place of a node (not the root) among its parent's children; searched from the last
    // one, where ascending input splits.
    static uint32_t positionOf(const Node* node) {
        const Inner* parent = node->parent;
        uint32_t place = parent->count - 1;
        while (parent->children[place] != node) --place;
        return place;
    }

    iterator insertInto(Leaf* leaf, uint32_t index, Element&& element) {
        const uint64_t image = imageOfElement(element);
        if (leaf->count < leafCapacity) {
            moveItemsBackward(leaf, index, leaf->count, leaf, leaf->count + 1);
            leaf->items[index] = std::move(element);
            leaf->images[index] = image;
            ++leaf->count;
            ++size_;
            return iterator(this, leaf, index);
        }
        auto* right = new Leaf;
        // Appending after the last leaf leaves it full, so ascending input fills its leaves; in
        // front of the first one likewise.
        const uint32_t keep = index == leafCapacity && leaf->next == nullptr ? leafCapacity
                              : index == 0 && leaf->previous == nullptr      ? 0
                                                                             : leafCapacity / 2;
        moveItems(leaf, keep, leafCapacity, right, 0);
        right->count = leafCapacity - keep;
        leaf->count = keep;
        right->next = leaf->next;
        right->previous = leaf;
        (leaf->next != nullptr ? leaf->next->previous : last_) = right;
        leaf->next = right;
        const bool left = index < keep || (index == keep && keep < leafCapacity);
        Leaf* target = left ? leaf : right;
        const uint32_t at = left ? index : index - keep;
        moveItemsBackward(target, at, target->count, target, target->count + 1);
        target->items[at] = std::move(element);
        target->images[at] = image;
        ++target->count;
        ++size_;
        insertChild(leaf, separatorAt(right, 0), right);
        return iterator(this, target, at);
    }

    // Places `right` after `left` under left's parent, `separator` between them.
    void insertChild(Node* left, Separator separator, Node* right) {
        Inner* parent = left->parent;
        if (parent == nullptr) {
            auto* root = new Inner;
            root->children[0] = left;
            root->children[1] = right;
            root->separators[0] = std::move(separator);
            root->count = 2;
            refreshImages(root);
            adopt(root, 0);
            root_ = root;
            return;
        }
        const uint32_t place = positionOf(left) + 1;
        if (parent->count < innerCapacity) {
            std::move_backward(parent->children + place, parent->children + parent->count,
                               parent->children + parent->count + 1);
            std::move_backward(parent->separators + (place - 1), parent->separators + (parent->count - 1),
                               parent->separators + parent->count);
            parent->children[place] = right;
            parent->separators[place - 1] = std::move(separator);
            ++parent->count;
            refreshImages(parent);
            right->parent = parent;
            return;
        }
        // Split: the children and separators with the new ones in place, then halves. At the end,
        // the left half keeps all but one old child (ascending input).
        Node* children[innerCapacity + 1];
        Separator separators[innerCapacity];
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
        refreshImages(parent);
        refreshImages(sibling);
        if (place < keep) right->parent = parent;  // the others kept their parent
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
        const uint32_t position = positionOf(leaf);
        // Merge with a sibling when both fit in one leaf, else even the two out.
        if (position > 0) {
            auto* left = static_cast<Leaf*>(parent->children[position - 1]);
            if (left->count + leaf->count <= leafCapacity) {
                moveItems(leaf, 0, leaf->count, left, left->count);
                left->count += leaf->count;
                unlink(leaf);
                delete leaf;
                removeChild(parent, position);
                return;
            }
            const uint32_t moved = (left->count - leaf->count) / 2;
            moveItemsBackward(leaf, 0, leaf->count, leaf, leaf->count + moved);
            moveItems(left, left->count - moved, left->count, leaf, 0);
            left->count -= moved;
            leaf->count += moved;
            parent->separators[position - 1] = separatorAt(leaf, 0);
            refreshImages(parent);
            return;
        }
        auto* right = static_cast<Leaf*>(parent->children[1]);
        if (leaf->count + right->count <= leafCapacity) {
            moveItems(right, 0, right->count, leaf, leaf->count);
            leaf->count += right->count;
            right->count = 0;
            unlink(right);
            delete right;
            removeChild(parent, 1);
            return;
        }
        const uint32_t moved = (right->count - leaf->count) / 2;
        moveItems(right, 0, moved, leaf, leaf->count);
        moveItems(right, moved, right->count, right, 0);
        std::fill(right->items + right->count - moved, right->items + right->count, Element{});
        right->count -= moved;
        leaf->count += moved;
        parent->separators[0] = separatorAt(right, 0);
        refreshImages(parent);
    }

    // Removes child `index` (> 0) whose node is gone, with the separator before it.
    void removeChild(Inner* inner, uint32_t index) {
        std::move(inner->children + index + 1, inner->children + inner->count, inner->children + index);
        std::move(inner->separators + index, inner->separators + (inner->count - 1), inner->separators + (index - 1));
        --inner->count;
        inner->separators[inner->count - 1] = Separator{};
        refreshImages(inner);
        rebalanceInner(inner);
    }

    void rebalanceInner(Inner* inner) {
        if (inner == root_) {
            if (inner->count == 1) {
                root_ = inner->children[0];
                root_->parent = nullptr;
                delete inner;
            }
            return;
        }
        if (inner->count >= innerCapacity / 2) return;
        Inner* parent = inner->parent;
        const uint32_t position = positionOf(inner);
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
            std::move(left->separators + (left->count - moved), left->separators + (left->count - 1),
                      inner->separators);
            inner->separators[moved - 1] = std::move(parent->separators[position - 1]);
            parent->separators[position - 1] = std::move(left->separators[left->count - moved - 1]);
            left->count -= moved;
            inner->count += moved;
            refreshImages(inner);
            refreshImages(parent);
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
        std::fill(right->separators + (right->count - 1 - moved), right->separators + (right->count - 1), Separator{});
        inner->count += moved;
        right->count -= moved;
        refreshImages(inner);
        refreshImages(right);
        refreshImages(parent);
        adopt(inner, 0);
    }

    // Appends `right` (deleted here) to `left`, `separator` (taken) between them.
    static void mergeInto(Inner* left, Separator& separator, Inner* right) {
        left->separators[left->count - 1] = std::move(separator);
        std::move(right->separators, right->separators + (right->count - 1), left->separators + left->count);
        std::move(right->children, right->children + right->count, left->children + left->count);
        const uint32_t from = left->count;
        left->count += right->count;
        refreshImages(left);
        adopt(left, from);
        delete right;
    }

    static void destroy(Node* node) {
        if (node->leaf) {
            auto* leaf = static_cast<Leaf*>(node);
            // The elements' objects were made in any order: asked for together, their lines
            // come in at once, where each release would wait for its own.
            for (uint32_t i = 0; i < leaf->count; ++i) prefetchHeld(leaf->items[i]);
            delete leaf;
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
    bool imaging_ = false;
};

template <class Key, class Compare>
using OrderedSet = OrderedTree<Key, OrderedTreeKeys::Whole, Compare>;
template <class Key, class Mapped, class Compare>
using OrderedMap = OrderedTree<std::pair<Key, Mapped>, OrderedTreeKeys::First, Compare>;

}  // namespace Oktra
