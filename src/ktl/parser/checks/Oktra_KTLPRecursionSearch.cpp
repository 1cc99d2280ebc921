#include "Oktra_KTLPRecursionSearch.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Oktra::KTLP {

RecursionSearch::RecursionSearch(std::vector<std::vector<uint32_t>> successors) : successors_(std::move(successors)) {
    for (auto& list : successors_) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    visited_.assign(successors_.size(), 0);
    findComponents();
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

std::optional<uint32_t> RecursionSearch::partner(uint32_t start) {
    if (start >= successors_.size()) return std::nullopt;
    const uint32_t home = component_[start];
    if (componentSize_[home] == 1 && !hasEdge(start, start)) return std::nullopt;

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
        const uint32_t w = successors_[v][next];
        if (visited_[w] == search || component_[w] != home) continue;
        if (expand(w)) return w;
    }
    return std::nullopt;
}

}  // namespace Oktra::KTLP
