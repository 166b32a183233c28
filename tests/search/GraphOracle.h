// An independent reading of the full image's graph, for oracles: every edge
// as enumVelkSynsetChildren reports it, Dijkstra over it in 64-bit sums, and
// searches for a cycle of shortest-path edges and for one of negative weight.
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

// Whether start reaches a cycle whose followed weights sum below 0, where
// no distance is least (found by relaxing edges in turn: a least path never
// holds more edges than there are synsets it can reach).
bool reachesNegativeCycle(const Graph& graph, int start, const Weights& weights);

}  // namespace search_test
