#pragma once
// The search behind the namespace and structure recursion checks, over vertices 0 to n-1
// numbered in the order of their keys. partner(start) is what a complete depth-first search
// from start finds: successors tried in ascending number, each vertex expanded once, and the
// remaining successors tried after a descent that found nothing; the first vertex met with an
// edge back to start is the partner. So every vertex from which a path leads back to it is
// reported, also when an earlier successor was a dead end.
//
// Only the vertices of start's strongly connected component can lead back to start, and the
// subtrees the search enters outside it hold no vertex of it, so the search keeps to the
// component: the answer is the same, a vertex on no cycle costs nothing, and the whole costs
// the size of the graph plus, for each vertex on a cycle, the size of its component. Iterative:
// a long chain costs memory, never stack.

#include <cstdint>
#include <optional>
#include <vector>

namespace Oktra::KTLP {

class RecursionSearch {
public:
    // successors[v]: the vertices v depends on, in any order, repeats allowed.
    explicit RecursionSearch(std::vector<std::vector<uint32_t>> successors);

    std::optional<uint32_t> partner(uint32_t start);

private:
    void findComponents();
    bool hasEdge(uint32_t from, uint32_t to) const;

    std::vector<std::vector<uint32_t>> successors_;  // sorted, without repeats
    std::vector<uint32_t> component_;
    std::vector<uint32_t> componentSize_;
    std::vector<uint64_t> visited_;  // the number of the search that last expanded the vertex
    uint64_t search_ = 0;
};

}  // namespace Oktra::KTLP
