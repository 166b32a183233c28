// The depth search: the longest chain of shortest-path edges from the start.
// When every followed code has one weight above 0, every chain to a synset
// has as many edges as its breadth-first layer, and one breadth-first pass
// over the shortest-path edges answers. Otherwise two linear passes do: the
// first gathers the synsets the start reaches over shortest-path edges and
// stores those edges compactly; the second orders them (Kahn), raising each
// synset's level along its edges.
#include <climits>

#include "VelkPrivate.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sDepthId =
    "@(#)$Workfile: Depth.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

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

static bool reserveLayerArrays(SearchWorkspace* workspace) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    return reserveVisits(workspace) != nullptr &&
           reserveArray<int32_t>(&workspace->queue, synsetCount) != nullptr;
}

// A shortest-path edge adds exactly the weight to its source's distance
// unless the sum wraps around; then chains of one length need not end at
// one distance, and the search returns -1 for the general passes to answer.
// Otherwise it returns the deepest layer of the shortest-path edges.
static int32_t countLayers(SearchWorkspace* workspace, int32_t start, const int* distances,
                           const int* weights, int weight) {
    const uint32_t* edgeStart = getEdgeStartArray(&gImageRoot);
    const uint32_t* targets = getEdgeTargetArray(&gImageRoot);
    const signed char* codes = getSynsetEdgeCodes(&gImageRoot);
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
            // An unfollowed code is passed over before its target is read.
            if (weights[codes[k]] == INT_MAX) continue;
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
// Any weights: gather, then order
// ===========================================================================

// The visits, the queue and the compact graph, each as large as the image
// may ask, so that no pass needs to stop for memory.
static bool reserveChainArrays(SearchWorkspace* workspace) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    size_t edgeCount = getEdgeStartArray(&gImageRoot)[synsetCount];
    return reserveLayerArrays(workspace) &&
           reserveArray<ChainNode>(&workspace->chains, synsetCount + 1) != nullptr &&
           reserveArray<int32_t>(&workspace->shortestEdges, edgeCount) != nullptr &&
           reserveArray<int32_t>(&workspace->ready, synsetCount) != nullptr;
}

// The start is the first synset of the graph; the rest join as the edges of
// those before them reach them.
static int32_t gatherFromStart(SearchWorkspace* workspace, int32_t start, const int* distances,
                               const int* weights) {
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    uint32_t generation = beginGeneration(workspace, visits);
    visits[start] = {generation, 0};
    static_cast<int32_t*>(workspace->queue.data)[0] = start;
    return buildShortestPathGraph(workspace, distances, weights, generation, 1, true);
}

// Within the caller limits the shortest-path edges hold no cycle, and every
// gathered synset gets ordered. When some are left, weight-0 edges make a
// cycle that no chain count ends on, and -1 is returned.
static int32_t orderFromStart(SearchWorkspace* workspace, int32_t start, const int* distances,
                              const int* weights) {
    int32_t count = gatherFromStart(workspace, start, distances, weights);
    int32_t deepest = 0;
    return orderShortestPathGraph(workspace, count, &deepest) == count ? deepest : -1;
}

// ===========================================================================
// Export
// ===========================================================================

extern "C" {

// A cycle on the shortest-path graph returns 1 and leaves *depth as it was.
VELK_API int calcVelkDepth(int start, const int* distances, const int* weights, int* depth) {
    SearchWorkspace* workspace = getSearchWorkspace();
    int weight = findCommonWeight(weights);
    int32_t deepest = -1;
    if (weight > 0) {
        if (!reserveLayerArrays(workspace)) return 1;
        deepest = countLayers(workspace, start, distances, weights, weight);
    }
    if (deepest < 0) {
        if (!reserveChainArrays(workspace)) return 1;
        deepest = orderFromStart(workspace, start, distances, weights);
        if (deepest < 0) return 1;
    }
    *depth = deepest;
    return 0;
}

}  // extern "C"
