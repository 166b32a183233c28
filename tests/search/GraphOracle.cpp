/*
 * Reads the dictionary's edges into adjacency lists once, then answers questions about them with
 * searches that share no state with each other. Each search skips the edges isFollowed rejects.
 * The distances runDijkstra returns are what reachesShortestPathCycle needs, with the same start
 * and weights. reachesNegativeCycle needs no distances and can be asked first, since runDijkstra
 * does not end when start reaches a negative cycle.
 */
#include "GraphOracle.h"

#include <climits>
#include <cstdint>
#include <queue>
#include <utility>

namespace search_test {

namespace {
// The callback receives only an edge, so the list being filled and the source synset reach it
// through these two globals, which have meaning only while readGraph builds its graph.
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
        // The loop counter is the global itself, so keepEdge files each edge under the synset
        // being enumerated.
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
        // An improved synset is pushed again and its older entry stays behind. Pushed at 5 and
        // then at 3, it is expanded at 3, and the 5 is dropped here.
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
        // These refer into path, so neither may be used after the push_back below; next is
        // advanced before it, so the search resumes at the following edge.
        auto& [s, next] = path.back();
        if (next == graph[s].size()) {
            // Black synsets led to no cycle and are not entered again.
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

namespace {
// The synsets start reaches over followed edges.
size_t countReached(const Graph& graph, int start, const Weights& weights) {
    std::vector<char> seen(graph.size(), 0);
    // Nothing is removed from this queue, so its final size is the count, start included.
    std::vector<int> queue = {start};
    seen[start] = 1;
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const Edge& e : graph[queue[i]]) {
            if (isFollowed(weights, e) && !seen[e.target]) {
                seen[e.target] = 1;
                queue.push_back(e.target);
            }
        }
    }
    return queue.size();
}
}  // namespace

// Relaxation from a queue, keeping the number of edges of each best path: a
// path of as many edges as there are reachable synsets repeats one, and is
// shorter than its part without the repetition only over a negative cycle.
bool reachesNegativeCycle(const Graph& graph, int start, const Weights& weights) {
    size_t reached = countReached(graph, start, weights);
    std::vector<int64_t> best(graph.size(), INT64_MAX);
    std::vector<size_t> edges(graph.size(), 0);
    std::vector<char> queued(graph.size(), 0);
    std::queue<int> queue;
    best[start] = 0;
    queue.push(start);
    queued[start] = 1;
    while (!queue.empty()) {
        int s = queue.front();
        queue.pop();
        queued[s] = 0;
        for (const Edge& e : graph[s]) {
            // An equal sum is not taken, so a cycle of weight 0 ends.
            if (!isFollowed(weights, e) || best[s] + weights[e.code] >= best[e.target]) continue;
            best[e.target] = best[s] + weights[e.code];
            edges[e.target] = edges[s] + 1;
            // With two synsets joined both ways at weight -1, reached is 2: the second gets -1
            // over 1 edge, then start gets -2 over 2 edges, which returns true.
            if (edges[e.target] >= reached) return true;
            if (!queued[e.target]) {
                queued[e.target] = 1;
                queue.push(e.target);
            }
        }
    }
    return false;
}

}  // namespace search_test
