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

}  // namespace

// ---- CommitNode

std::shared_ptr<CommitNode> CommitNode::make(CommitHeaderPtr header) {
    return std::make_shared<CommitNode>(Private{}, std::move(header));
}

std::shared_ptr<CommitNode> CommitNode::build(CommitDatabase& database) {
    auto root = make(CommitHeader::make(CommitId::invalid(), CommitId::invalid(), 0.0, "Root",
                                        static_cast<int32_t>(CommitType::Mutations), CommitId::invalid()));
    std::unordered_map<CommitId, std::shared_ptr<CommitNode>, CommitIdHash> nodes;
    nodes.emplace(CommitId::invalid(), root);
    const CommitIdSet ids = database.commitIds();
    nodes.reserve(ids.size() + 1);
    for (const CommitId& id : ids) nodes.emplace(id, make(database.commitHeader(id)));
    for (const CommitId& id : ids) {
        const auto& node = nodes.at(id);
        const auto parent = nodes.find(node->header()->parentId());
        // A commit is never its own child: a crafted self-parenting row stays unattached.
        if (parent != nodes.end() && parent->second != node) parent->second->children_.push_back(node);
    }
    for (auto& [id, node] : nodes) {
        // Attached in ascending id: a stable sort keeps that order among equal times.
        std::stable_sort(node->children_.begin(), node->children_.end(), [](const auto& a, const auto& b) {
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
    std::vector<Pending> stack{{root.get(), nullptr, 0, false}};
    while (!stack.empty()) {
        Pending pending = std::move(stack.back());
        stack.pop_back();
        if (pending.opensColumn) ++counter;
        auto grid = CommitNodeGrid::make(pending.node->header(), pending.parent, pending.depth, counter);
        if (pending.parent) pending.parent->addChild(grid);
        else rootGrid = grid;
        nodes.emplace(pending.node->header()->commitId(), grid);
        rowMax = std::max(rowMax, pending.depth);
        columnMax = std::max(columnMax, counter);
        const auto& children = pending.node->children();
        for (size_t i = children.size(); i-- > 0;)
            stack.push_back(Pending{children[i].get(), grid, pending.depth + 1, i != 0});
    }
    return std::make_shared<const CommitNodeGridBuilder>(Private{}, std::move(rootGrid), std::move(nodes), rowMax,
                                                         columnMax);
}

CommitNodeGridBuilder::~CommitNodeGridBuilder() {
    // The map holds every grid: drop it first so the tree is released from its root alone.
    nodes_.clear();
}

}  // namespace Oktra
