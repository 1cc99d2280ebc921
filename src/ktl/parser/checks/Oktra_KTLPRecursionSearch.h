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
// component. Iterative: a long chain costs memory, never stack.
//
// Most answers need no search, and are worked out for all vertices at once in time linear in
// the graph, so that a component of n vertices (a ring of n structures) does not cost n
// searches of n vertices each:
//   - a vertex with an edge to itself is its own partner;
//   - a vertex with one predecessor in its component has it as partner: the search ends on
//     some predecessor, and there is no other;
//   - the search first follows, from each vertex, the least successor in the component other
//     than the vertex itself (every vertex has one in a component of two or more), until it
//     meets a vertex met before: the vertices of that walk are the "next" graph, a function,
//     whose trees and cycles give every walk's vertices in order. The first of them with an
//     edge back to start is the partner, when there is one. A vertex on a cycle of that graph
//     always finds it there.
// Only the other vertices are searched, as described above.

#include <cstdint>
#include <optional>
#include <vector>

namespace Oktra::KTLP {

class RecursionSearch {
public:
    // successors[v]: the vertices v depends on, in any order, repeats allowed.
    explicit RecursionSearch(std::vector<std::vector<uint32_t>> successors);

    std::optional<uint32_t> partner(uint32_t start);

    // Steps taken so far (edges and vertices looked at, by the set-up and by the searches): a
    // measure of the work for tests, independent of the machine.
    uint64_t steps() const { return steps_; }

private:
    void findComponents();
    void findDirectPartners();
    bool hasEdge(uint32_t from, uint32_t to) const;
    std::optional<uint32_t> search(uint32_t start);

    std::vector<std::vector<uint32_t>> successors_;  // sorted, without repeats
    std::vector<uint32_t> component_;
    std::vector<uint32_t> componentSize_;
    std::vector<uint64_t> visited_;  // the number of the search that last expanded the vertex
    uint64_t search_ = 0;
    // The partner worked out without a search: a vertex number, `noPartner`, or `unknown`.
    std::vector<uint32_t> direct_;
    uint64_t steps_ = 0;
};

}  // namespace Oktra::KTLP
