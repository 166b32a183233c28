// The depth search: the longest chain of shortest-path edges from the start.
// When every followed code has one weight above 0, every chain to a synset
// has as many edges as its distance is weights above the start's: the depth
// is that of the farthest synset the start reaches, shown by a short walk
// back from it, or failing that by one breadth-first pass over the
// shortest-path edges, whose deepest layer it is. Otherwise two linear
// passes answer: the first gathers the synsets the start reaches over
// shortest-path edges and stores those edges compactly; the second orders
// them (Kahn), raising each synset's level along its edges.
#include <climits>

#include "VelkPrivate.h"

VELK_IDENTIFY(sDepthId, "Depth.cpp");

// ===========================================================================
// One weight: breadth-first layers
// ===========================================================================

// The weight every followed code has, or 0 when they differ, when it is 0,
// or when no code is followed.
static int findCommonWeight(const int* weights) {
    int common = INT_MAX;
    for (int c = 0; c < VELK_RELATION_COUNT; ++c) {
        if (weights[c] == INT_MAX) continue;
        if (common != INT_MAX && weights[c] != common) return 0;
        common = weights[c];
    }
    return common == INT_MAX || common < 0 ? 0 : common;
}

// The visits, the queue and the followed edges.
static bool reserveLayerArrays(SearchWorkspace* workspace, uint32_t followed, EdgeList* edges) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    return reserveVisits(workspace) != nullptr &&
           reserveArray<int32_t>(&workspace->queue, synsetCount) != nullptr &&
           reserveFollowedEdges(workspace, followed, edges);
}

// A shortest-path edge adds exactly the weight to its source's distance
// unless the sum wraps around; then chains of one length need not end at
// one distance, and the search returns -1 for the general passes to answer.
// Otherwise it returns the deepest layer of the shortest-path edges.
static int32_t countLayers(SearchWorkspace* workspace, const EdgeList& edges, int32_t start,
                           const int* distances, int weight) {
    const uint32_t* edgeStart = edges.start;
    const uint32_t* targets = edges.targets;
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    int32_t* queue = static_cast<int32_t*>(workspace->queue.data);
    uint32_t generation = beginGeneration(workspace, visits);
    visits[start].generation = generation;
    queue[0] = start;
    int32_t tail = 1;
    int32_t layer = 0;
    int32_t layerEnd = 1;
    for (int32_t head = 0; head < tail; ++head) {
        if (head == layerEnd) {
            ++layer;
            layerEnd = tail;
        }
        int32_t s = queue[head];
        int from = distances[s];
        bool wraps = int64_t{from} + weight > INT_MAX;
        for (uint32_t k = edgeStart[s]; k < edgeStart[s + 1]; ++k) {
            int32_t t = static_cast<int32_t>(targets[k]);
            if (!isShortestPathEdge(from, weight, distances[t])) continue;
            if (wraps) return -1;
            if (visits[t].generation == generation) continue;
            visits[t].generation = generation;
            queue[tail++] = t;
        }
    }
    return layer;
}

// ===========================================================================
// One weight: the farthest synset, reached backwards
// ===========================================================================

// With one weight w above 0 and no sum that wraps, a chain of shortest-path
// edges from the start to t has (distances[t] - distances[start]) / w edges,
// so the depth is that of the farthest synset the start reaches. When the
// distances are the start's own for these weights, the start reaches every
// synset of finite distance, and a walk back from the farthest one along its
// first incoming shortest-path edges shows it in as many steps as the depth.
// The walk gives up after kMostBackwardSteps synsets (the distances may
// belong to another start, or other weights), and the layers answer.
static constexpr int32_t kMostBackwardSteps = 4096;

static bool reserveBackwardArrays(SearchWorkspace* workspace, uint32_t followed, EdgeList* edges) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    return reserveLayerArrays(workspace, followed, edges) &&
           reserveIncomingEdges(workspace, followed) &&
           reserveArray<PathLevel>(&workspace->levels, synsetCount) != nullptr;
}

// A synset of the largest finite distance, or -1 when the start's distance
// is not finite or a sum could wrap: every finite distance plus the weight
// must stay below INT_MAX, so that no edge from a finite distance reaches an
// infinite one either.
// The largest distance is found first and its synset after, so that the
// first pass, over the whole array, keeps no index and runs in vector
// registers.
static int32_t findFarthestSynset(int32_t start, const int* distances, int weight) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    // Eight running maxima, so that the compiler's instructions for a
    // signed maximum (without SSE4.1, a compare and a select) need not
    // wait on each other.
    constexpr int32_t kLanes = 8;
    int lanes[kLanes];
    for (int& lane : lanes) lane = INT_MIN;
    int32_t s = 0;
    for (; s + kLanes <= synsetCount; s += kLanes) {
        for (int32_t k = 0; k < kLanes; ++k) {
            int d = distances[s + k] == INT_MAX ? INT_MIN : distances[s + k];
            lanes[k] = d > lanes[k] ? d : lanes[k];
        }
    }
    for (; s < synsetCount; ++s) {
        int d = distances[s] == INT_MAX ? INT_MIN : distances[s];
        lanes[0] = d > lanes[0] ? d : lanes[0];
    }
    int largest = INT_MIN;
    for (int lane : lanes) largest = lane > largest ? lane : largest;
    if (distances[start] == INT_MAX || int64_t{largest} + weight >= INT_MAX) return -1;
    int32_t farthest = 0;
    while (distances[farthest] != largest) ++farthest;
    return farthest;
}

// The next incoming shortest-path edge of the level's synset whose source
// is not yet visited and could lie on a chain from the start (distances
// only grow along one), or -1.
static int32_t findPredecessor(SearchWorkspace* workspace, PathLevel* level, const int* distances,
                               const int* weights, int floor, uint32_t generation) {
    const uint32_t* incomingStart = static_cast<const uint32_t*>(workspace->incomingStart.data);
    const uint32_t* incoming = static_cast<const uint32_t*>(workspace->incoming.data);
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    int to = distances[level->synset];
    for (uint32_t end = incomingStart[level->synset + 1]; level->cursor < end;) {
        uint32_t edge = incoming[level->cursor++];
        int32_t s = static_cast<int32_t>(edge >> kIncomingCodeBits);
        if (visits[s].generation == generation || distances[s] < floor) continue;
        int weight = weights[edge & ((1u << kIncomingCodeBits) - 1)];
        if (isShortestPathEdge(distances[s], weight, to)) return s;
    }
    return -1;
}

// Whether the start reaches target over shortest-path edges, found within
// kMostBackwardSteps synsets by a depth-first walk over incoming edges.
static bool reachBackwards(SearchWorkspace* workspace, int32_t start, int32_t target,
                           const int* distances, const int* weights) {
    const uint32_t* incomingStart = static_cast<const uint32_t*>(workspace->incomingStart.data);
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    PathLevel* levels = static_cast<PathLevel*>(workspace->levels.data);
    uint32_t generation = beginGeneration(workspace, visits);
    int floor = distances[start];
    visits[target].generation = generation;
    levels[0] = {target, incomingStart[target]};
    int32_t visited = 1;
    for (int32_t top = 0; top >= 0 && visited <= kMostBackwardSteps;) {
        if (levels[top].synset == start) return true;
        int32_t s = findPredecessor(workspace, &levels[top], distances, weights, floor, generation);
        if (s < 0) {
            --top;
            continue;
        }
        visits[s].generation = generation;
        levels[++top] = {s, incomingStart[s]};
        ++visited;
    }
    return false;
}

// The depth, or -1 when the walk back does not show it.
static int32_t measureFromFarthest(SearchWorkspace* workspace, int32_t start, const int* distances,
                                   const int* weights, int weight) {
    int32_t farthest = findFarthestSynset(start, distances, weight);
    if (farthest < 0 || !reachBackwards(workspace, start, farthest, distances, weights)) return -1;
    return static_cast<int32_t>((int64_t{distances[farthest]} - distances[start]) / weight);
}

// ===========================================================================
// Any weights: gather, then order
// ===========================================================================

// The visits, the queue and the compact graph, each as large as the image
// may ask, so that no pass needs to stop for memory.
static bool reserveChainArrays(SearchWorkspace* workspace, uint32_t followed, EdgeList* edges) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    size_t edgeCount = getEdgeStartArray(&gImageRoot)[synsetCount];
    return reserveLayerArrays(workspace, followed, edges) &&
           reserveArray<ChainNode>(&workspace->chains, synsetCount + 1) != nullptr &&
           reserveArray<int32_t>(&workspace->shortestEdges, edgeCount) != nullptr &&
           reserveArray<int32_t>(&workspace->ready, synsetCount) != nullptr;
}

// The start is the first synset of the graph; the rest join as the edges of
// those before them reach them.
static int32_t gatherFromStart(SearchWorkspace* workspace, const EdgeList* edges, int32_t start,
                               const int* distances, const int* weights) {
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    uint32_t generation = beginGeneration(workspace, visits);
    visits[start] = {generation, 0};
    static_cast<int32_t*>(workspace->queue.data)[0] = start;
    return buildShortestPathGraph(workspace, edges, distances, weights, generation, 1, true);
}

// Within the caller limits the shortest-path edges hold no cycle, and every
// gathered synset gets ordered. When some are left, weight-0 edges make a
// cycle that no chain count ends on, and -1 is returned.
static int32_t orderFromStart(SearchWorkspace* workspace, const EdgeList* edges, int32_t start,
                              const int* distances, const int* weights) {
    int32_t count = gatherFromStart(workspace, edges, start, distances, weights);
    int32_t deepest = 0;
    return orderShortestPathGraph(workspace, count, &deepest) == count ? deepest : -1;
}

// ===========================================================================
// Export
// ===========================================================================

extern "C" {

// A cycle on the shortest-path graph returns 1 and leaves *depth as it was.
VELK_API int calcVelkDepth(int start, const int* distances, const int* weights, int* depth) {
    if (!isSynsetNumber(&gImageRoot, start) || distances == nullptr || weights == nullptr ||
        depth == nullptr) {
        return 1;
    }
    SearchWorkspace* workspace = getSearchWorkspace();
    uint32_t followed = getFollowedCodes(weights);
    EdgeList edges;
    int weight = findCommonWeight(weights);
    int32_t deepest = -1;
    if (weight > 0) {
        if (!reserveBackwardArrays(workspace, followed, &edges)) return 1;
        deepest = measureFromFarthest(workspace, start, distances, weights, weight);
        if (deepest < 0) deepest = countLayers(workspace, edges, start, distances, weight);
    }
    if (deepest < 0) {
        if (!reserveChainArrays(workspace, followed, &edges)) return 1;
        deepest = orderFromStart(workspace, &edges, start, distances, weights);
        if (deepest < 0) return 1;
    }
    *depth = deepest;
    return 0;
}

}  // extern "C"
