#pragma once
// A directed graph over the vertices 0 to n-1 and its depth-first topological order: how
// concepts, structures, namespaces and commits are put in dependency order.
//
// The sort is the reverse post-order of a depth-first walk that starts from every unvisited
// vertex in ascending number and follows edges in the order they were added. Cycles are not
// detected: every vertex still comes out once, and the closing edge points backwards.

#include <cstdint>
#include <vector>

namespace Oktra {

class Graph {
public:
    explicit Graph(uint64_t vertexCount);

    uint64_t vertexCount() const noexcept { return adjacency_.size(); }

    // Appends `to` to the edges of `from`; an edge added twice stands twice. Either end outside
    // 0 to n-1 throws GeneralErrors::assertionFailed and adds nothing.
    void addEdge(uint64_t from, uint64_t to);

    // Every vertex once; for an acyclic graph each edge's `from` before its `to`. Iterative, so
    // the length of a chain is bounded by memory, not by the stack. Linear in vertices + edges.
    std::vector<uint64_t> topologicalSort() const;

private:
    std::vector<std::vector<uint64_t>> adjacency_;
};

}  // namespace Oktra
