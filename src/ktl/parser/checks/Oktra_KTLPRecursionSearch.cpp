#include "Oktra_KTLPRecursionSearch.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Oktra::KTLP {

namespace {
constexpr uint32_t unknown = std::numeric_limits<uint32_t>::max();
constexpr uint32_t noPartner = unknown - 1;
}  // namespace

RecursionSearch::RecursionSearch(std::vector<std::vector<uint32_t>> successors) : successors_(std::move(successors)) {
    for (auto& list : successors_) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    visited_.assign(successors_.size(), 0);
    findComponents();
    findDirectPartners();
}

bool RecursionSearch::hasEdge(uint32_t from, uint32_t to) const {
    return std::binary_search(successors_[from].begin(), successors_[from].end(), to);
}

// Tarjan's algorithm with an explicit call stack.
void RecursionSearch::findComponents() {
    constexpr uint32_t unvisited = std::numeric_limits<uint32_t>::max();
    const auto n = static_cast<uint32_t>(successors_.size());
    std::vector<uint32_t> index(n, unvisited), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<uint32_t> stack;
    std::vector<std::pair<uint32_t, size_t>> calls;  // vertex, next successor to try
    component_.assign(n, 0);
    componentSize_.clear();
    uint32_t counter = 0;

    const auto enter = [&](uint32_t v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
        calls.emplace_back(v, 0);
    };

    for (uint32_t root = 0; root < n; ++root) {
        if (index[root] != unvisited) continue;
        enter(root);
        while (!calls.empty()) {
            const uint32_t v = calls.back().first;
            const size_t next = calls.back().second;
            if (next < successors_[v].size()) {
                ++calls.back().second;
                ++steps_;
                const uint32_t w = successors_[v][next];
                if (index[w] == unvisited) {
                    enter(w);
                } else if (onStack[w]) {
                    low[v] = std::min(low[v], index[w]);
                }
                continue;
            }
            if (low[v] == index[v]) {
                const auto id = static_cast<uint32_t>(componentSize_.size());
                uint32_t size = 0;
                uint32_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = false;
                    component_[w] = id;
                    ++size;
                } while (w != v);
                componentSize_.push_back(size);
            }
            calls.pop_back();
            if (!calls.empty()) {
                const uint32_t u = calls.back().first;
                low[u] = std::min(low[u], low[v]);
            }
        }
    }
}

// The answers that need no search (see the header), for every vertex at once.
void RecursionSearch::findDirectPartners() {
    const auto n = static_cast<uint32_t>(successors_.size());
    direct_.assign(n, unknown);
    // Predecessors in the same component, the vertex itself left out; and the first vertex that
    // a search expanding v tries: its least successor in the component other than itself.
    std::vector<std::vector<uint32_t>> predecessors(n);
    std::vector<uint32_t> next(n, unknown);
    for (uint32_t v = 0; v < n; ++v) {
        for (const uint32_t w : successors_[v]) {
            ++steps_;
            if (component_[w] != component_[v]) continue;
            if (w == v) {
                direct_[v] = v;
                continue;
            }
            predecessors[w].push_back(v);
            if (next[v] == unknown) next[v] = w;  // successors are sorted
        }
    }
    for (uint32_t v = 0; v < n; ++v) {
        if (direct_[v] != unknown) continue;
        if (componentSize_[component_[v]] == 1)
            direct_[v] = noPartner;
        else if (predecessors[v].size() == 1)
            direct_[v] = predecessors[v].front();
    }

    // The "next" graph: a function on the vertices of components of two or more. Its cycles,
    // with each vertex's position on its cycle; the trees that lead into them, with each tree
    // vertex's depth, root and Euler-tour interval (an ancestor's interval holds its
    // descendants' entry times).
    constexpr uint32_t none = unknown;
    std::vector<uint32_t> cycleOf(n, none), position(n, 0), depth(n, 0), root(n, none);
    std::vector<uint32_t> cycleLength;
    {
        enum : uint8_t { fresh, onWalk, placed };
        std::vector<uint8_t> state(n, fresh);
        std::vector<uint32_t> walk;
        for (uint32_t v = 0; v < n; ++v) {
            if (next[v] == unknown || state[v] != fresh) continue;
            walk.clear();
            uint32_t u = v;
            while (state[u] == fresh) {
                ++steps_;
                state[u] = onWalk;
                walk.push_back(u);
                u = next[u];
            }
            if (state[u] == onWalk) {  // a new cycle, from u to the end of the walk
                const auto id = static_cast<uint32_t>(cycleLength.size());
                uint32_t length = 0;
                for (auto it = std::find(walk.begin(), walk.end(), u); it != walk.end(); ++it) {
                    cycleOf[*it] = id;
                    position[*it] = length++;
                    root[*it] = *it;
                }
                cycleLength.push_back(length);
            }
            for (const uint32_t w : walk) state[w] = placed;
        }
    }
    std::vector<std::vector<uint32_t>> children(n);
    for (uint32_t v = 0; v < n; ++v)
        if (next[v] != unknown && cycleOf[v] == none) children[next[v]].push_back(v);
    std::vector<uint32_t> enter(n, 0), leave(n, 0);
    {
        uint32_t clock = 0;
        std::vector<std::pair<uint32_t, size_t>> calls;
        for (uint32_t r = 0; r < n; ++r) {
            if (cycleOf[r] == none) continue;
            enter[r] = clock++;
            calls.emplace_back(r, 0);
            while (!calls.empty()) {
                const uint32_t v = calls.back().first;
                if (calls.back().second < children[v].size()) {
                    const uint32_t c = children[v][calls.back().second++];
                    ++steps_;
                    depth[c] = depth[v] + 1;
                    root[c] = root[v];
                    enter[c] = clock++;
                    calls.emplace_back(c, 0);
                    continue;
                }
                leave[v] = clock;
                calls.pop_back();
            }
        }
    }

    // The walk from start: x = next[start], then x's ancestors up to its root r, then r's cycle
    // from r on. A predecessor p is on it when it is x or an ancestor of x (step depth[x] -
    // depth[p]) or on r's cycle (step depth[x] + the positions from r to p); the earliest wins.
    for (uint32_t start = 0; start < n; ++start) {
        if (direct_[start] != unknown) continue;
        const uint32_t x = next[start];
        const uint32_t r = root[x];
        const uint32_t cycle = cycleOf[r];
        const uint64_t length = cycleLength[cycle];
        uint64_t best = UINT64_MAX;
        uint32_t partner = unknown;
        for (const uint32_t p : predecessors[start]) {
            ++steps_;
            uint64_t step;
            if (cycleOf[p] == cycle) {
                step = depth[x] + (position[p] + length - position[r]) % length;
            } else if (cycleOf[p] == none && root[p] == r && enter[p] <= enter[x] && enter[x] < leave[p]) {
                step = depth[x] - depth[p];
            } else {
                continue;
            }
            if (step < best) {
                best = step;
                partner = p;
            }
        }
        if (partner != unknown) direct_[start] = partner;
    }
}

std::optional<uint32_t> RecursionSearch::partner(uint32_t start) {
    if (start >= successors_.size()) return std::nullopt;
    if (direct_[start] == noPartner) return std::nullopt;
    if (direct_[start] != unknown) return direct_[start];
    return search(start);
}

std::optional<uint32_t> RecursionSearch::search(uint32_t start) {
    const uint32_t home = component_[start];
    const uint64_t search = ++search_;
    std::vector<std::pair<uint32_t, size_t>> path;  // vertex, next successor to try
    // Expanding a vertex: it is the partner when it leads straight back, else it is marked
    // and its successors are tried in turn.
    const auto expand = [&](uint32_t v) {
        if (hasEdge(v, start)) return true;
        visited_[v] = search;
        path.emplace_back(v, 0);
        return false;
    };
    if (expand(start)) return start;
    while (!path.empty()) {
        const uint32_t v = path.back().first;
        const size_t next = path.back().second;
        if (next == successors_[v].size()) {
            path.pop_back();
            continue;
        }
        ++path.back().second;
        ++steps_;
        const uint32_t w = successors_[v][next];
        if (visited_[w] == search || component_[w] != home) continue;
        if (expand(w)) return w;
    }
    return std::nullopt;
}

}  // namespace Oktra::KTLP
