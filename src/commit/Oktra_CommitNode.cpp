#include "Oktra_CommitNode.h"

#include <algorithm>

#include "Oktra_CommitDatabase.h"

namespace Oktra {

namespace {

// Releases the subtrees this object owns alone, node by node, instead of one destructor call
// per level.
template <typename Node, typename ChildrenOf>
void releaseIteratively(std::vector<std::shared_ptr<Node>>& children, ChildrenOf childrenOf) {
    std::vector<std::shared_ptr<Node>> pending = std::move(children);
    while (!pending.empty()) {
        std::shared_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        if (node && node.use_count() == 1) {
            auto& grandChildren = childrenOf(*node);
            for (auto& child : grandChildren) pending.push_back(std::move(child));
            grandChildren.clear();
        }
    }
}

// The nodes by commit id, by open addressing over a power-of-two table whose slots hold an
// id's hash and its node: no allocation per id, and mostly one probe. The ids' hashes stay
// cached in the headers, where the grid's map finds them again.
class NodeIndex {
public:
    explicit NodeIndex(size_t count) {
        while ((size_t{1} << bits_) < 2 * count) ++bits_;
        slots_.resize(size_t{1} << bits_);
    }

    // False when the id has a node already.
    bool insert(const CommitId& id, CommitNode* node) {
        const uint64_t hash = id.hash();
        for (size_t at = start(hash);; at = next(at)) {
            Slot& slot = slots_[at];
            if (slot.node == nullptr) {
                slot = Slot{hash, node};
                return true;
            }
            if (slot.hash == hash && slot.node->header()->commitId() == id) return false;
        }
    }

    CommitNode* find(const CommitId& id) const {
        const uint64_t hash = id.hash();
        for (size_t at = start(hash);; at = next(at)) {
            const Slot& slot = slots_[at];
            if (slot.node == nullptr) return nullptr;
            if (slot.hash == hash && slot.node->header()->commitId() == id) return slot.node;
        }
    }

    // The slot of an id's hash fetched ahead of its use: in a large history the slots are
    // reached at random, and an insert or a find would otherwise wait for memory each time.
    void prefetch(const CommitId& id) const { __builtin_prefetch(&slots_[start(id.hash())]); }

private:
    struct Slot {
        uint64_t hash = 0;
        CommitNode* node = nullptr;
    };

    // The high bits of a multiplicative mix: every bit of the hash moves the start.
    size_t start(uint64_t hash) const { return static_cast<size_t>((hash * 0x9e3779b97f4a7c15ull) >> (64 - bits_)); }
    size_t next(size_t at) const { return (at + 1) & (slots_.size() - 1); }

    unsigned bits_ = 4;
    std::vector<Slot> slots_;
};

// Inserts each grid under its id, an id seen twice keeping its first grid. The map is filled
// bucket after bucket (a stable counting sort of the ids by bucket): each insertion finds its
// bucket, and the chain it joins, where the one before left them, instead of at random in a
// map larger than the caches; the entries it takes are fetched ahead.
void fillInBucketOrder(CommitNodeGridBuilder::Nodes& nodes, std::vector<CommitId>& ids,
                       std::vector<std::shared_ptr<CommitNodeGrid>>& grids) {
    nodes.reserve(ids.size());
    std::vector<size_t> bucketOf(ids.size());
    std::vector<size_t> firstOf(nodes.bucket_count() + 1, 0);
    for (size_t i = 0; i < ids.size(); ++i) ++firstOf[(bucketOf[i] = nodes.bucket(ids[i])) + 1];
    for (size_t b = 1; b < firstOf.size(); ++b) firstOf[b] += firstOf[b - 1];
    std::vector<size_t> order(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) order[firstOf[bucketOf[i]]++] = i;
    constexpr size_t ahead = 16;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + ahead < order.size()) {
            __builtin_prefetch(&ids[order[k + ahead]]);
            __builtin_prefetch(&grids[order[k + ahead]]);
        }
        const size_t i = order[k];
        nodes.emplace(std::move(ids[i]), std::move(grids[i]));
    }
}

}  // namespace

// ---- CommitNode

std::shared_ptr<CommitNode> CommitNode::make(CommitHeaderPtr header) {
    return std::make_shared<CommitNode>(Private{}, std::move(header));
}

std::shared_ptr<CommitNode> CommitNode::build(CommitDatabase& database) {
    auto root = make(CommitHeader::make(CommitId::invalid(), CommitId::invalid(), 0.0, "Root",
                                        static_cast<int32_t>(CommitType::Mutations), CommitId::invalid()));
    std::vector<CommitHeaderPtr> headers = database.commitHeaderAll();
    // Each node is held here until its parent takes it over; what is left is unattached.
    std::vector<std::shared_ptr<CommitNode>> made;
    made.reserve(headers.size());
    NodeIndex nodes(headers.size() + 1);
    nodes.insert(CommitId::invalid(), root.get());
    // Memory fetched ahead in steps, each once the one before has brought what it reads: a
    // node, its header, then the slot of the id to hash.
    constexpr size_t ahead = 16;
    for (size_t i = 0; i < headers.size(); ++i) {
        if (i + 2 * ahead < headers.size()) __builtin_prefetch(headers[i + 2 * ahead].get());
        if (i + ahead < headers.size()) nodes.prefetch(headers[i + ahead]->commitId());
        auto node = make(std::move(headers[i]));
        // An id already in the map (the root's, or one listed twice) keeps its node.
        if (nodes.insert(node->header()->commitId(), node.get())) made.push_back(std::move(node));
    }
    // The nodes with more than one child, the only ones whose children need an order.
    std::vector<CommitNode*> forks;
    for (size_t i = 0; i < made.size(); ++i) {
        if (i + 3 * ahead < made.size()) __builtin_prefetch(made[i + 3 * ahead].get());
        if (i + 2 * ahead < made.size()) __builtin_prefetch(made[i + 2 * ahead]->header().get());
        if (i + ahead < made.size()) nodes.prefetch(made[i + ahead]->header()->parentId());
        CommitNode* node = made[i].get();
        CommitNode* parent = nodes.find(node->header()->parentId());
        // A commit is never its own child: a crafted self-parenting row stays unattached.
        if (parent == nullptr || parent == node) continue;
        parent->children_.push_back(std::move(made[i]));
        if (parent->children_.size() == 2) forks.push_back(parent);
    }
    for (CommitNode* fork : forks) {
        auto& children = fork->children_;
        // Children in ascending id first, as if attached in that order; a stable sort keeps it
        // among equal times.
        std::sort(children.begin(), children.end(),
                  [](const auto& a, const auto& b) { return a->header()->commitId() < b->header()->commitId(); });
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return a->header()->timestamp() < b->header()->timestamp();
        });
    }
    return root;
}

CommitNode::~CommitNode() {
    releaseIteratively(children_, [](CommitNode& node) -> auto& { return node.children_; });
}

// ---- CommitNodeGrid

std::shared_ptr<CommitNodeGrid> CommitNodeGrid::make(CommitHeaderPtr header,
                                                     const std::shared_ptr<CommitNodeGrid>& parent, uint64_t row,
                                                     uint64_t column) {
    return std::make_shared<CommitNodeGrid>(Private{}, std::move(header), parent, row, column);
}

CommitNodeGrid::~CommitNodeGrid() {
    releaseIteratively(children_, [](CommitNodeGrid& node) -> auto& { return node.children_; });
}

// ---- CommitNodeGridBuilder

std::shared_ptr<const CommitNodeGridBuilder> CommitNodeGridBuilder::build(const std::shared_ptr<CommitNode>& root) {
    uint64_t counter = 0;
    uint64_t rowMax = 0;
    uint64_t columnMax = 0;
    Nodes nodes;
    // Depth first, pre-order: a node is placed when popped, its children pushed in reverse so
    // they are placed in order; the counter moves before every child but the first, at the
    // moment that child is placed.
    struct Pending {
        const CommitNode* node;
        std::shared_ptr<CommitNodeGrid> parent;
        uint64_t depth;
        bool opensColumn;
    };
    std::shared_ptr<CommitNodeGrid> rootGrid;
    // The grids and their ids in placement order; the map is filled once their number is known.
    std::vector<std::shared_ptr<CommitNodeGrid>> placed;
    std::vector<CommitId> ids;
    std::vector<Pending> stack{{root.get(), nullptr, 0, false}};
    while (!stack.empty()) {
        Pending pending = std::move(stack.back());
        stack.pop_back();
        if (pending.opensColumn) ++counter;
        auto grid = CommitNodeGrid::make(pending.node->header(), pending.parent, pending.depth, counter);
        if (pending.parent)
            pending.parent->addChild(grid);
        else
            rootGrid = grid;
        rowMax = std::max(rowMax, pending.depth);
        columnMax = std::max(columnMax, counter);
        const auto& children = pending.node->children();
        for (size_t i = children.size(); i-- > 0;)
            stack.push_back(Pending{children[i].get(), grid, pending.depth + 1, i != 0});
        ids.push_back(pending.node->header()->commitId());
        placed.push_back(std::move(grid));
    }
    fillInBucketOrder(nodes, ids, placed);
    return std::make_shared<const CommitNodeGridBuilder>(Private{}, std::move(rootGrid), std::move(nodes), rowMax,
                                                         columnMax);
}

CommitNodeGridBuilder::~CommitNodeGridBuilder() {
    // The map holds every grid: drop its hold first so the tree is released from its root alone,
    // in the order it was made. The map's order is the buckets', not the tree's: each grid is
    // fetched ahead of the release of its hold.
    constexpr size_t ahead = 8;
    auto next = nodes_.begin();
    for (size_t i = 0; i < ahead && next != nodes_.end(); ++i) __builtin_prefetch((next++)->second.get());
    for (auto& entry : nodes_) {
        if (next != nodes_.end()) __builtin_prefetch((next++)->second.get());
        entry.second.reset();
    }
    nodes_.clear();
}

}  // namespace Oktra
