#include "Oktra_Graph.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_Error.h"

namespace Oktra {

Graph::Graph(uint64_t vertexCount) : adjacency_(vertexCount) {}

void Graph::addEdge(uint64_t from, uint64_t to) {
    // Refused here, not when sorting: a bad edge names its caller, and the sort cannot fail.
    OKTRA_ASSERT(Components::Graph, from < adjacency_.size());
    OKTRA_ASSERT(Components::Graph, to < adjacency_.size());
    adjacency_[from].push_back(to);
}

std::vector<uint64_t> Graph::topologicalSort() const {
    const uint64_t n = adjacency_.size();
    std::vector<bool> visited(n, false);
    std::vector<uint64_t> finished;  // post-order
    finished.reserve(n);

    // The recursive visit unrolled: each frame is a vertex and the index of its next edge.
    // A vertex is marked when its frame is pushed, which is when the recursion would enter it.
    struct Frame {
        uint64_t vertex;
        size_t nextEdge;
    };
    std::vector<Frame> stack;
    for (uint64_t root = 0; root < n; ++root) {
        if (visited[root]) continue;
        visited[root] = true;
        stack.push_back({root, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const std::vector<uint64_t>& targets = adjacency_[frame.vertex];
            while (frame.nextEdge < targets.size() && visited[targets[frame.nextEdge]]) ++frame.nextEdge;
            if (frame.nextEdge == targets.size()) {
                finished.push_back(frame.vertex);
                stack.pop_back();
                continue;
            }
            const uint64_t target = targets[frame.nextEdge++];
            visited[target] = true;
            stack.push_back({target, 0});  // invalidates `frame`; it is not used again
        }
    }
    std::reverse(finished.begin(), finished.end());
    return finished;
}

}  // namespace Oktra
