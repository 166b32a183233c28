// The depth search: the longest chain of shortest-path edges from the start,
// in two linear passes. The first gathers the synsets the start reaches over
// shortest-path edges and stores those edges compactly; the second orders
// them (Kahn), raising each synset's level along its edges.
#include "VelkPrivate.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sDepthId =
    "@(#)$Workfile: Depth.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

// The stamps, the queue and the compact graph, each as large as the image
// may ask, so that no pass needs to stop for memory.
static bool reserveChainArrays(SearchWorkspace* workspace) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    size_t edgeCount = getEdgeStartArray(&gImageRoot)[synsetCount];
    return reserveStamps(workspace) != nullptr &&
           reserveArray<int32_t>(&workspace->slots, synsetCount) != nullptr &&
           reserveArray<int32_t>(&workspace->queue, synsetCount) != nullptr &&
           reserveArray<ChainNode>(&workspace->chains, synsetCount + 1) != nullptr &&
           reserveArray<int32_t>(&workspace->shortestEdges, edgeCount) != nullptr &&
           reserveArray<int32_t>(&workspace->ready, synsetCount) != nullptr;
}

// The start is the first synset of the graph; the rest join as the edges of
// those before them reach them.
static int32_t gatherFromStart(SearchWorkspace* workspace, int32_t start, const int* distances,
                               const int* weights) {
    uint32_t* stamps = static_cast<uint32_t*>(workspace->stamps.data);
    uint32_t generation = beginGeneration(workspace, stamps);
    stamps[start] = generation;
    static_cast<int32_t*>(workspace->slots.data)[start] = 0;
    static_cast<int32_t*>(workspace->queue.data)[0] = start;
    return buildShortestPathGraph(workspace, distances, weights, generation, 1, true);
}

extern "C" {

// Within the caller limits the shortest-path edges hold no cycle, and every
// gathered synset gets ordered. When some are left, weight-0 edges make a
// cycle that no chain count ends on: the search returns 1 and leaves *depth
// as it was.
VELK_API int calcVelkDepth(int start, const int* distances, const int* weights, int* depth) {
    SearchWorkspace* workspace = getSearchWorkspace();
    if (!reserveChainArrays(workspace)) return 1;
    int32_t count = gatherFromStart(workspace, start, distances, weights);
    int32_t deepest = 0;
    if (orderShortestPathGraph(workspace, count, &deepest) != count) return 1;
    *depth = deepest;
    return 0;
}

}  // extern "C"
