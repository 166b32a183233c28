#include "GraphOracle.h"

#include <climits>
#include <cstdint>
#include <queue>
#include <utility>

namespace search_test {

namespace {
Graph* gReading = nullptr;
int gReadingSynset = 0;

int keepEdge(int target, int position, int code) {
    (*gReading)[gReadingSynset].push_back({target, position, code});
    return 0;
}
}  // namespace

const Graph& readGraph() {
    static Graph graph = [] {
        Graph edges(getVelkSynsetCount());
        Weights all = makeUniformWeights(1);
        gReading = &edges;
        for (gReadingSynset = 0; gReadingSynset < static_cast<int>(edges.size());
             ++gReadingSynset) {
            enumVelkSynsetChildren(keepEdge, gReadingSynset, nullptr, all.data());
        }
        return edges;
    }();
    return graph;
}

bool isFollowed(const Weights& weights, const Edge& edge) {
    return weights[edge.code] != INT_MAX;
}

std::vector<int> runDijkstra(const Graph& graph, int start, const Weights& weights) {
    std::vector<int64_t> best(graph.size(), INT64_MAX);
    using Entry = std::pair<int64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    best[start] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        auto [d, s] = queue.top();
        queue.pop();
        if (d != best[s]) continue;
        for (const Edge& e : graph[s]) {
            if (!isFollowed(weights, e)) continue;
            int64_t nd = d + weights[e.code];
            if (nd < best[e.target]) {
                best[e.target] = nd;
                queue.push({nd, e.target});
            }
        }
    }
    std::vector<int> distances(graph.size());
    for (size_t s = 0; s < graph.size(); ++s) {
        distances[s] = best[s] == INT64_MAX ? INT_MAX : static_cast<int>(best[s]);
    }
    return distances;
}

// A depth-first search that colours a synset grey while it is on the
// search's path: an edge to a grey synset closes a cycle.
bool reachesShortestPathCycle(const Graph& graph, int start, const std::vector<int>& distances,
                              const Weights& weights) {
    enum Colour : char { kWhite, kGrey, kBlack };
    std::vector<Colour> colour(graph.size(), kWhite);
    std::vector<std::pair<int, size_t>> path = {{start, 0}};
    colour[start] = kGrey;
    while (!path.empty()) {
        auto& [s, next] = path.back();
        if (next == graph[s].size()) {
            colour[s] = kBlack;
            path.pop_back();
            continue;
        }
        const Edge& e = graph[s][next++];
        if (!isFollowed(weights, e) ||
            int64_t{distances[s]} + weights[e.code] != distances[e.target]) {
            continue;
        }
        if (colour[e.target] == kGrey) return true;
        if (colour[e.target] == kWhite) {
            colour[e.target] = kGrey;
            path.push_back({e.target, 0});
        }
    }
    return false;
}

}  // namespace search_test
