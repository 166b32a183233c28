// An independent reading of the full image's graph, for oracles: every edge
// as enumVelkSynsetChildren reports it, Dijkstra over it in 64-bit sums, and
// a search for a cycle of shortest-path edges.
#pragma once

#include <vector>

#include "SearchSupport.h"

namespace search_test {

struct Edge {
    int target;
    int position;
    int code;
};

using Graph = std::vector<std::vector<Edge>>;

// Every edge of every synset, read once per program.
const Graph& readGraph();

bool isFollowed(const Weights& weights, const Edge& edge);

// The least sums of followed weights from start, INT_MAX where none.
std::vector<int> runDijkstra(const Graph& graph, int start, const Weights& weights);

// Whether the shortest-path edges (distances[from] + weight ==
// distances[target], in 64-bit sums) that start reaches hold a cycle.
bool reachesShortestPathCycle(const Graph& graph, int start, const std::vector<int>& distances,
                              const Weights& weights);

}  // namespace search_test
