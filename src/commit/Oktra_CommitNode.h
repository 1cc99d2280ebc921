#pragma once
// The history of a commit database laid out for drawing: the commits linked into a tree by
// their parents under a synthetic root (CommitNode), then placed on a grid depth first, a row
// per distance from the root and a column per branch (CommitNodeGrid, CommitNodeGridBuilder).
// Merge targets are no edges of the tree. Building, placing and releasing are iterative: a
// history as long as memory allows neither overflows the stack going in nor coming out.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Oktra_Commit.h"

namespace Oktra {

class CommitDatabase;

class CommitNode {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<CommitNode> make(CommitHeaderPtr header);
    // The root (label "Root", invalid ids) with every commit whose parent chain reaches it;
    // children in ascending time, equal times in ascending commit id.
    static std::shared_ptr<CommitNode> build(CommitDatabase& database);

    const CommitHeaderPtr& header() const { return header_; }
    const std::vector<std::shared_ptr<CommitNode>>& children() const { return children_; }

    CommitNode(Private, CommitHeaderPtr header) : header_(std::move(header)) {}
    ~CommitNode();
    CommitNode(const CommitNode&) = delete;
    CommitNode& operator=(const CommitNode&) = delete;

private:
    const CommitHeaderPtr header_;
    std::vector<std::shared_ptr<CommitNode>> children_;
};

class CommitNodeGrid {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<CommitNodeGrid> make(CommitHeaderPtr header, const std::shared_ptr<CommitNodeGrid>& parent,
                                                uint64_t row, uint64_t column);

    const CommitHeaderPtr& header() const { return header_; }
    // Null for the root.
    std::shared_ptr<CommitNodeGrid> parent() const { return parent_.lock(); }
    uint64_t row() const { return row_; }
    uint64_t column() const { return column_; }
    const std::vector<std::shared_ptr<CommitNodeGrid>>& children() const { return children_; }
    void addChild(std::shared_ptr<CommitNodeGrid> child) { children_.push_back(std::move(child)); }

    CommitNodeGrid(Private, CommitHeaderPtr header, const std::shared_ptr<CommitNodeGrid>& parent, uint64_t row,
                   uint64_t column)
        : header_(std::move(header)), parent_(parent), row_(row), column_(column) {}
    ~CommitNodeGrid();
    CommitNodeGrid(const CommitNodeGrid&) = delete;
    CommitNodeGrid& operator=(const CommitNodeGrid&) = delete;

private:
    const CommitHeaderPtr header_;
    const std::weak_ptr<CommitNodeGrid> parent_;
    const uint64_t row_;
    const uint64_t column_;
    std::vector<std::shared_ptr<CommitNodeGrid>> children_;
};

class CommitNodeGridBuilder {
    struct Private {
        explicit Private() = default;
    };

public:
    using Nodes = std::unordered_map<CommitId, std::shared_ptr<CommitNodeGrid>, CommitIdHash>;

    static std::shared_ptr<const CommitNodeGridBuilder> build(const std::shared_ptr<CommitNode>& root);

    const std::shared_ptr<CommitNodeGrid>& root() const { return root_; }
    const Nodes& nodes() const { return nodes_; }
    uint64_t rowMax() const { return rowMax_; }
    uint64_t columnMax() const { return columnMax_; }

    CommitNodeGridBuilder(Private, std::shared_ptr<CommitNodeGrid> root, Nodes nodes, uint64_t rowMax,
                          uint64_t columnMax)
        : root_(std::move(root)), nodes_(std::move(nodes)), rowMax_(rowMax), columnMax_(columnMax) {}
    ~CommitNodeGridBuilder();

private:
    std::shared_ptr<CommitNodeGrid> root_;
    Nodes nodes_;
    const uint64_t rowMax_;
    const uint64_t columnMax_;
};

}  // namespace Oktra
