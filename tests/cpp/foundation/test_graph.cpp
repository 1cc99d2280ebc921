/*
 * Checks that the graph's topological sort returns one exact order, not merely a valid one. The
 * order is that of a depth-first walk started from vertices 0, 1, 2 and so on, with the finishing
 * order reversed. Small cases spell it out, a plain recursive walk confirms it on random graphs,
 * and a long chain shows that depth is not bound by the call stack. Refused edges must leave the
 * graph unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_Graph.h"

using namespace Oktra;
using Order = std::vector<uint64_t>;
using Edges = std::vector<std::pair<uint64_t, uint64_t>>;

TEST(Graph, TopologicalOrder) {
    struct Case {
        uint64_t n;
        Edges edges;
        Order order;
    };
    // With edges 0-2, 0-1, 1-3 the walk enters 0, finishes 2, then goes through 1 to finish 3, 1
    // and 0. Reversing 2, 3, 1, 0 gives 0, 1, 3, 2.
    const Case cases[] = {
        {0, {}, {}},
        {1, {}, {0}},
        {3, {}, {2, 1, 0}},  // unrelated vertices come out in descending number
        {3, {{0, 1}, {1, 2}}, {0, 1, 2}},
        {3, {{1, 2}, {0, 1}}, {0, 1, 2}},
        {3, {{2, 0}}, {2, 1, 0}},
        {4, {{0, 2}, {0, 1}, {1, 3}}, {0, 1, 3, 2}},  // edges are followed in the order added
        {4, {{0, 1}, {0, 2}, {1, 3}}, {0, 2, 1, 3}},
        {2, {{0, 1}, {1, 0}}, {0, 1}},  // a cycle: every vertex once, no error
        {3, {{0, 1}, {1, 2}, {2, 0}}, {0, 1, 2}},
        {2, {{0, 0}}, {1, 0}},                     // a self-loop
        {3, {{0, 2}, {0, 2}, {1, 2}}, {1, 0, 2}},  // an edge added twice
        {5, {{3, 1}, {4, 1}, {1, 0}, {2, 0}}, {4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        Graph graph(c.n);
        for (const auto& [from, to] : c.edges) graph.addEdge(from, to);
        EXPECT_EQ(graph.topologicalSort(), c.order);
        EXPECT_EQ(graph.topologicalSort(), c.order);  // sorting leaves the graph as it was
    }
}

// The recursive walk, written plainly: the reference for the iterative one.
namespace {

void visit(const std::vector<Order>& adjacency, uint64_t v, std::vector<bool>& visited, Order& finished) {
    // Marking before descending is what ends the walk on cycles and self-loops.
    visited[v] = true;
    for (uint64_t w : adjacency[v])
        if (!visited[w]) visit(adjacency, w, visited, finished);
    finished.push_back(v);
}

}  // namespace

TEST(Graph, SameOrderAsTheRecursiveWalkOnRandomGraphs) {
    uint64_t seed = 12345;
    // The fixed seed makes each run build the same graphs. The shift drops the low bits, which
    // repeat with short periods in such a generator.
    const auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
    for (int round = 0; round < 500; ++round) {
        const uint64_t n = next() % 30;
        Graph graph(n);
        std::vector<Order> adjacency(n);
        // An empty graph gets no edges, since n = 0 would make the modulo divide by zero.
        const uint64_t edgeCount = n ? next() % (3 * n) : 0;
        for (uint64_t e = 0; e < edgeCount; ++e) {
            const uint64_t from = next() % n, to = next() % n;
            graph.addEdge(from, to);
            adjacency[from].push_back(to);
        }
        std::vector<bool> visited(n, false);
        Order expected;
        for (uint64_t v = 0; v < n; ++v)
            if (!visited[v]) visit(adjacency, v, visited, expected);
        std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(graph.topologicalSort(), expected) << "round " << round;
    }
}

TEST(Graph, LongChainDoesNotExhaustTheStack) {
    constexpr uint64_t n = 1000000;
    Graph graph(n);
    // The walk from vertex 0 runs the whole chain in one go: a million nested visits.
    for (uint64_t v = 0; v + 1 < n; ++v) graph.addEdge(v, v + 1);
    const Order order = graph.topologicalSort();
    ASSERT_EQ(order.size(), n);
    // ASSERT stops at the first wrong position instead of reporting up to a million.
    for (uint64_t v = 0; v < n; ++v) ASSERT_EQ(order[v], v);
}

TEST(Graph, EdgesOutsideTheGraphAreRefused) {
    Graph graph(3);
    graph.addEdge(2, 0);
    // UINT64_MAX would slip past a bounds check that adds one before comparing, because the sum
    // wraps to 0.
    for (const auto& [from, to] : Edges{{5, 0}, {3, 0}, {0, 3}, {0, UINT64_MAX}, {UINT64_MAX, 0}}) {
        try {
            graph.addEdge(from, to);
            ADD_FAILURE() << from << "->" << to;
        } catch (const Error& e) {
            EXPECT_EQ(e.component(), "Oktra.Graph");
            EXPECT_EQ(e.domain(), "GeneralErrors");
            EXPECT_EQ(e.code(), 2);
        }
    }
    EXPECT_EQ(graph.topologicalSort(), (Order{2, 1, 0}));  // nothing was added
    EXPECT_THROW(Graph(0).addEdge(0, 0), Error);
}
