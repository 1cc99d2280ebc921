#pragma once
// An ordered map whose versions share their nodes: setting a key makes a new version that copies
// only the nodes on the way to it (a treap, priorities taken from the keys' hashes, so its depth
// stays logarithmic whatever the order of the keys), and every older version stays valid and
// unchanged. Each node carries the summary of its subtree (Summary: `leaf` of one entry, `+` of
// two, `{}` empty), so searches can skip a subtree that holds nothing they look for.
//
// Nodes are immutable once linked and may be shared between threads that only read them; a
// version is made and read on one thread. Depth is logarithmic, so the recursive walks here
// and the destruction of a version stay shallow.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Oktra {

struct NoSummary {
    template <typename Key, typename Mapped>
    static NoSummary leaf(const Key&, const Mapped&) {
        return {};
    }
    NoSummary operator+(const NoSummary&) const { return {}; }
};

template <typename Key, typename Mapped, typename Summary, typename Hash, typename Less = std::less<Key>>
class PersistentTree {
public:
    struct Node {
        Key key;
        Mapped mapped;
        Summary summary;
        uint64_t priority;
        std::shared_ptr<const Node> left;
        std::shared_ptr<const Node> right;
    };
    using NodePtr = std::shared_ptr<const Node>;
    // What one entry takes besides the key's and the mapped value's own memory: the node, its
    // control block and allocator header.
    static constexpr size_t nodeCost = sizeof(Node) + 32;

    PersistentTree() = default;
    explicit PersistentTree(NodePtr root) : root_(std::move(root)) {}

    bool empty() const { return !root_; }
    const NodePtr& root() const { return root_; }
    Summary summary() const { return root_ ? root_->summary : Summary{}; }

    const Mapped* find(const Key& key) const {
        for (const Node* at = root_.get(); at != nullptr;) {
            if (less(key, at->key))
                at = at->left.get();
            else if (less(at->key, key))
                at = at->right.get();
            else
                return &at->mapped;
        }
        return nullptr;
    }

    // A version with the key set to `mapped`; `made`, when given, counts the nodes made.
    PersistentTree set(const Key& key, Mapped mapped, uint64_t* made = nullptr) const {
        uint64_t count = 0;
        auto root = insert(root_, key, std::move(mapped), priorityOf(key), count);
        if (made != nullptr) *made += count;
        return PersistentTree(std::move(root));
    }

    // The summary of the entries whose keys are at most `key`.
    Summary prefix(const Key& key) const {
        Summary sum{};
        for (const Node* at = root_.get(); at != nullptr;) {
            if (less(key, at->key)) {
                at = at->left.get();
            } else {
                sum = sum + summaryOf(at->left) + Summary::leaf(at->key, at->mapped);
                at = at->right.get();
            }
        }
        return sum;
    }

    // The entry of greatest key for which `wanted(node)` holds, skipping every subtree whose
    // summary fails `holds`; null when none. `holds` must hold for a subtree holding a wanted
    // entry.
    template <typename Holds, typename Wanted>
    const Node* last(Holds holds, Wanted wanted) const {
        return lastIn(root_.get(), holds, wanted);
    }

    // Calls `visit(node)` for each entry, in key order.
    template <typename Visit>
    void forEach(Visit visit) const {
        forEachIn(root_.get(), visit);
    }

    // Calls `visit(node)` for each entry with key in [low, high], in key order, entering only
    // subtrees whose summary `holds`.
    template <typename Holds, typename Visit>
    void range(const Key& low, const Key& high, Holds holds, Visit visit) const {
        rangeIn(root_.get(), low, high, holds, visit);
    }

private:
    static bool less(const Key& a, const Key& b) { return Less{}(a, b); }
    static uint64_t priorityOf(const Key& key) {
        uint64_t h = static_cast<uint64_t>(Hash{}(key)) + 0x9e3779b97f4a7c15ULL;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
        return h ^ (h >> 31);
    }
    static Summary summaryOf(const NodePtr& node) { return node ? node->summary : Summary{}; }
    static NodePtr make(const Key& key, Mapped mapped, uint64_t priority, NodePtr left, NodePtr right, uint64_t& made) {
        ++made;
        Summary summary = summaryOf(left) + Summary::leaf(key, mapped) + summaryOf(right);
        return std::make_shared<const Node>(
            Node{key, std::move(mapped), std::move(summary), priority, std::move(left), std::move(right)});
    }

    static NodePtr insert(const NodePtr& at, const Key& key, Mapped mapped, uint64_t priority, uint64_t& made) {
        if (!at) return make(key, std::move(mapped), priority, nullptr, nullptr, made);
        if (less(key, at->key)) {
            NodePtr left = insert(at->left, key, std::move(mapped), priority, made);
            if (left->priority > at->priority) {
                // The new node climbs over this one: a rotation to the right.
                NodePtr lowered = make(at->key, at->mapped, at->priority, left->right, at->right, made);
                return make(left->key, left->mapped, left->priority, left->left, std::move(lowered), made);
            }
            return make(at->key, at->mapped, at->priority, std::move(left), at->right, made);
        }
        if (less(at->key, key)) {
            NodePtr right = insert(at->right, key, std::move(mapped), priority, made);
            if (right->priority > at->priority) {
                NodePtr lowered = make(at->key, at->mapped, at->priority, at->left, right->left, made);
                return make(right->key, right->mapped, right->priority, std::move(lowered), right->right, made);
            }
            return make(at->key, at->mapped, at->priority, at->left, std::move(right), made);
        }
        return make(key, std::move(mapped), at->priority, at->left, at->right, made);
    }

    template <typename Holds, typename Wanted>
    static const Node* lastIn(const Node* at, Holds& holds, Wanted& wanted) {
        if (at == nullptr || !holds(at->summary)) return nullptr;
        if (const Node* found = lastIn(at->right.get(), holds, wanted)) return found;
        if (wanted(*at)) return at;
        return lastIn(at->left.get(), holds, wanted);
    }

    template <typename Visit>
    static void forEachIn(const Node* at, Visit& visit) {
        if (at == nullptr) return;
        forEachIn(at->left.get(), visit);
        visit(*at);
        forEachIn(at->right.get(), visit);
    }

    template <typename Holds, typename Visit>
    static void rangeIn(const Node* at, const Key& low, const Key& high, Holds& holds, Visit& visit) {
        if (at == nullptr || !holds(at->summary)) return;
        const bool aboveLow = !less(at->key, low);
        const bool belowHigh = !less(high, at->key);
        if (aboveLow) rangeIn(at->left.get(), low, high, holds, visit);
        if (aboveLow && belowHigh) visit(*at);
        if (belowHigh) rangeIn(at->right.get(), low, high, holds, visit);
    }

    NodePtr root_;
};

}  // namespace Oktra
