#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "Oktra_KTLPRecursionSearch.h"

using Oktra::KTLP::RecursionSearch;
using Graph = std::vector<std::vector<uint32_t>>;

namespace {

// The search as the header defines it, over the whole graph and without any shortcut: a
// complete depth-first search from start, successors in ascending order, each vertex expanded
// once; the first vertex expanded with an edge back to start is the partner.
std::optional<uint32_t> referencePartner(Graph graph, uint32_t start) {
    for (auto& list : graph) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    const auto leadsBack = [&](uint32_t v) { return std::binary_search(graph[v].begin(), graph[v].end(), start); };
    std::vector<bool> visited(graph.size(), false);
    std::vector<std::pair<uint32_t, size_t>> path;
    if (leadsBack(start)) return start;
    visited[start] = true;
    path.emplace_back(start, 0);
    while (!path.empty()) {
        auto& [v, next] = path.back();
        if (next == graph[v].size()) {
            path.pop_back();
            continue;
        }
        const uint32_t w = graph[v][next++];
        if (visited[w]) continue;
        if (leadsBack(w)) return w;
        visited[w] = true;
        path.emplace_back(w, 0);
    }
    return std::nullopt;
}

void expectSameAsReference(const Graph& graph) {
    RecursionSearch search(graph);
    for (uint32_t v = 0; v < graph.size(); ++v) {
        ASSERT_EQ(search.partner(v), referencePartner(graph, v)) << "vertex " << v << " of " << graph.size();
    }
}

// S0 -> S1 -> ... -> S(n-1) -> S0.
Graph ring(uint32_t n) {
    Graph graph(n);
    for (uint32_t i = 0; i < n; ++i) graph[i].push_back((i + 1) % n);
    return graph;
}

uint64_t stepsOfAllPartners(const Graph& graph) {
    RecursionSearch search(graph);
    for (uint32_t v = 0; v < graph.size(); ++v) (void)search.partner(v);
    return search.steps();
}

}  // namespace

TEST(KTLRecursionSearch, PartnersOfThePartExamples) {
    // A -> B, A -> C, C -> A, B -> nothing: the complete search reports A with C.
    const Graph graph = {{1, 2}, {}, {0}};
    RecursionSearch search(graph);
    EXPECT_EQ(search.partner(0), std::optional<uint32_t>(2));
    EXPECT_EQ(search.partner(1), std::nullopt);
    EXPECT_EQ(search.partner(2), std::optional<uint32_t>(0));
    // A chain that comes back: A -> B -> C -> A.
    RecursionSearch chain(ring(3));
    EXPECT_EQ(chain.partner(0), std::optional<uint32_t>(2));
    EXPECT_EQ(chain.partner(1), std::optional<uint32_t>(0));
    EXPECT_EQ(chain.partner(2), std::optional<uint32_t>(1));
    // A loop that does not come back to S (S -> A, A <-> B), and a self loop.
    RecursionSearch loop({{1}, {2}, {1}, {3}});
    EXPECT_EQ(loop.partner(0), std::nullopt);
    EXPECT_EQ(loop.partner(1), std::optional<uint32_t>(2));
    EXPECT_EQ(loop.partner(2), std::optional<uint32_t>(1));
    EXPECT_EQ(loop.partner(3), std::optional<uint32_t>(3));
    EXPECT_EQ(loop.partner(7), std::nullopt);
}

// The shortcuts must find what the complete search finds, on every shape: random graphs of
// every density, with self loops and repeated edges.
TEST(KTLRecursionSearch, SameAnswersAsTheCompleteSearch) {
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        const uint32_t n = 1 + random() % 24;
        const uint32_t density = 1 + random() % 5;
        Graph graph(n);
        for (uint32_t v = 0; v < n; ++v) {
            const uint32_t edges = random() % (density + 1);
            for (uint32_t e = 0; e < edges; ++e) graph[v].push_back(random() % n);
        }
        expectSameAsReference(graph);
        if (HasFatalFailure()) return;
    }
}

// Shapes that defeat one shortcut or another: rings with chords, rings that all lead to one
// vertex, two rings joined, a ring entered through a tail of its "least successor" walk.
TEST(KTLRecursionSearch, SameAnswersOnHostileShapes) {
    for (uint32_t n : {2u, 3u, 7u, 40u, 97u}) {
        Graph chords = ring(n);
        for (uint32_t i = 0; i < n; ++i) chords[i].push_back((i + 2) % n);
        expectSameAsReference(chords);
        Graph toFirst = ring(n);
        for (uint32_t i = 1; i < n; ++i) toFirst[i].push_back(0);
        expectSameAsReference(toFirst);
        Graph reversed(n);
        for (uint32_t i = 0; i < n; ++i) reversed[i].push_back((i + n - 1) % n);
        expectSameAsReference(reversed);
        Graph joined(2 * n);
        for (uint32_t i = 0; i < n; ++i) {
            joined[i].push_back((i + 1) % n);
            joined[n + i].push_back(n + (i + 1) % n);
        }
        joined[0].push_back(n);
        joined[n].push_back(0);
        expectSameAsReference(joined);
        // p_0 -> p_1 -> ... -> p_(n-1) -> a <-> b, b -> p_0, with a side path q_i: p_(i-1) -> q_i -> p_i.
        Graph tail(2 * n + 2);
        const uint32_t a = 0, b = 1;
        const auto p = [](uint32_t i) { return 2 + i; };
        const auto q = [n](uint32_t i) { return 2 + n + i; };
        for (uint32_t i = 0; i + 1 < n; ++i) tail[p(i)].push_back(p(i + 1));
        tail[p(n - 1)].push_back(a);
        tail[a].push_back(b);
        tail[b].push_back(a);
        tail[b].push_back(p(0));
        for (uint32_t i = 1; i < n; ++i) {
            tail[p(i - 1)].push_back(q(i));
            tail[q(i)].push_back(p(i));
        }
        expectSameAsReference(tail);
        if (HasFatalFailure()) return;
    }
}

// A ring of n structures costs work in proportion to n: one search per structure, each around
// the ring, was n squared. Counted in steps, not in time.
TEST(KTLRecursionSearch, ARingCostsItsSize) {
    const uint64_t small = stepsOfAllPartners(ring(4000));
    const uint64_t large = stepsOfAllPartners(ring(40000));
    EXPECT_LT(large, 20 * small) << small << " steps for 4000, " << large << " for 40000";
    RecursionSearch search(ring(40000));
    EXPECT_EQ(search.partner(0), std::optional<uint32_t>(39999));
    EXPECT_EQ(search.partner(12345), std::optional<uint32_t>(12344));

    Graph toFirst = ring(40000);
    for (uint32_t i = 1; i < 40000; ++i) toFirst[i].push_back(0);
    Graph toFirstSmall = ring(4000);
    for (uint32_t i = 1; i < 4000; ++i) toFirstSmall[i].push_back(0);
    EXPECT_LT(stepsOfAllPartners(toFirst), 20 * stepsOfAllPartners(toFirstSmall));
}
