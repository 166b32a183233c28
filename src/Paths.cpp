// The path search: the shortest paths from a host's path to the goal, one
// per call, in increasing order of their edge positions. The synsets that
// can still lead to the goal are marked first, backwards from it, and the
// depth-first walk descends only into them.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "VelkPrivate.h"

VELK_IDENTIFY(sPathsId, "Paths.cpp");

static constexpr int kPathAbortCode = 993;
static constexpr int kPathAbortStatus = -994;

void abortForeignPath() {
    std::fprintf(stderr, "Aborted at %d\n", kPathAbortCode);
    std::exit(kPathAbortStatus);
}

// The stack holds every level of the path handed in as well as maxDepth + 1,
// so a given path longer than maxDepth is still restored within the
// workspace; the host's array holds that many steps in either case. A
// shortest path has fewer edges than there are synsets, so a larger
// maxDepth (INT_MAX for any depth) asks for no more levels than that.
int32_t getPathCapacity(int32_t length, int32_t maxDepth) {
    int32_t reach = std::min(maxDepth, getSynsetCount(&gImageRoot));
    int32_t deepest = length > reach ? length : reach;
    if (deepest < 0) return 1;
    return deepest < INT32_MAX ? deepest + 1 : INT32_MAX;
}

// ===========================================================================
// The walk's memory
// ===========================================================================

// A followed weight of 0 or less may close a cycle of shortest-path edges.
static bool mayHoldCycle(const int* weights) {
    for (int c = 0; c < VELK_RELATION_COUNT; ++c) {
        if (weights[c] != INT_MAX && weights[c] <= 0) return true;
    }
    return false;
}

static bool reserveMarkArrays(SearchWorkspace* workspace, uint32_t followed) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    return reserveVisits(workspace) != nullptr &&
           reserveArray<int32_t>(&workspace->queue, synsetCount) != nullptr &&
           reserveIncomingEdges(workspace, followed);
}

// The order of the marked synsets, to find a cycle among them.
static bool reserveOrderArrays(SearchWorkspace* workspace, uint32_t followed, EdgeList* edges) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    size_t edgeCount = getEdgeStartArray(&gImageRoot)[synsetCount];
    return reserveFollowedEdges(workspace, followed, edges) &&
           reserveArray<ChainNode>(&workspace->chains, synsetCount + 1) != nullptr &&
           reserveArray<int32_t>(&workspace->shortestEdges, edgeCount) != nullptr &&
           reserveArray<int32_t>(&workspace->ready, synsetCount) != nullptr;
}

static bool reservePathArrays(SearchWorkspace* workspace, int32_t capacity, uint32_t followed,
                              bool orderMarks, EdgeList* edges) {
    return reserveArray<PathLevel>(&workspace->levels, static_cast<size_t>(capacity)) != nullptr &&
           reserveMarkArrays(workspace, followed) &&
           (!orderMarks || reserveOrderArrays(workspace, followed, edges));
}

// ===========================================================================
// Marks
// ===========================================================================

// Marks, backwards from the goal over its incoming edges, every synset below
// the goal's distance from which shortest-path edges through such synsets
// alone reach the goal: the only synsets through which the walk can report
// a path, as it expands only synsets below the goal's distance and never the
// goal. The goal itself is not marked. Returns how many synsets are marked;
// queue lists them, and each one's visit gives its place there.
static int32_t markGoalReachers(SearchWorkspace* workspace, const int* distances,
                                const int* weights, int32_t goal, uint32_t generation) {
    const uint32_t* incomingStart = static_cast<const uint32_t*>(workspace->incomingStart.data);
    const uint32_t* incoming = static_cast<const uint32_t*>(workspace->incoming.data);
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    int32_t* queue = static_cast<int32_t*>(workspace->queue.data);
    int bound = distances[goal];
    int32_t count = 0;
    for (int32_t i = -1; i < count; ++i) {
        int32_t t = i < 0 ? goal : queue[i];
        int to = distances[t];
        for (uint32_t e = incomingStart[t]; e < incomingStart[t + 1]; ++e) {
            int32_t s = static_cast<int32_t>(incoming[e] >> kIncomingCodeBits);
            int code = static_cast<int>(incoming[e] & ((1u << kIncomingCodeBits) - 1));
            if (visits[s].generation == generation || distances[s] >= bound) continue;
            if (!isShortestPathEdge(distances[s], weights[code], to)) continue;
            visits[s] = {generation, count};
            queue[count++] = s;
        }
    }
    return count;
}

// Within the caller limits weight-0 edges make no cycle. One among the
// marked synsets would let the walk go round it until its last level, so
// the search refuses it.
static bool hasCycleAmongMarks(SearchWorkspace* workspace, const EdgeList* edges,
                               const int* distances, const int* weights, uint32_t generation,
                               int32_t count) {
    buildShortestPathGraph(workspace, edges, distances, weights, generation, count, false);
    int32_t deepest = 0;
    return orderShortestPathGraph(workspace, count, &deepest) != count;
}

// ===========================================================================
// The walk
// ===========================================================================

// The walk's stack and what it reads.
struct PathWalk {
    PathLevel* levels;
    int32_t top;        // the level the walk stands on; -1 when it is done
    int32_t lastLevel;  // the deepest level the stack holds, never expanded
    int32_t goal;
    uint32_t generation;
    const Visit* visits;
    const int* distances;
    const int* weights;
    const uint32_t* edgeStart;
    const uint32_t* targets;
    const signed char* codes;
};

// The edge of a given step must lie within its synset's edges; one that does
// not, like one whose target is not the next step, does not follow the graph.
static void restoreLevels(PathWalk* walk, const PathStep* path, int32_t length) {
    walk->top = 0;
    for (int32_t i = 0; i < length; ++i) {
        int32_t s = path[i].synset;
        if (!isSynsetNumber(&gImageRoot, s)) abortForeignPath();
        uint32_t first = walk->edgeStart[s];
        int32_t edgeCount = static_cast<int32_t>(walk->edgeStart[s + 1] - first);
        if (path[i].edge < 0 || path[i].edge >= edgeCount) abortForeignPath();
        uint32_t k = first + static_cast<uint32_t>(path[i].edge);
        if (static_cast<int32_t>(walk->targets[k]) != path[i + 1].synset) abortForeignPath();
        walk->levels[i] = {s, k};
        walk->top = i + 1;
    }
    // A later step is the target of the edge before it, so only a path
    // without edges can end at a number that names no synset.
    if (!isSynsetNumber(&gImageRoot, path[walk->top].synset)) abortForeignPath();
    walk->levels[walk->top].synset = path[walk->top].synset;
}

// The first edge of the top level from index k on that the walk descends
// through: a shortest-path edge to the goal or to a marked synset. Any other
// shortest-path target reports nothing: at or above the goal's distance it
// would not be expanded, and below it every path it starts runs through
// expanded synsets, so one that reached the goal would have marked it. The
// walk therefore lists the same paths as one that descends into every
// shortest-path target, and leaves the same levels behind.
static uint32_t findNextEdge(const PathWalk* walk, uint32_t k) {
    int32_t s = walk->levels[walk->top].synset;
    int from = walk->distances[s];
    uint32_t end = walk->edgeStart[s + 1];
    for (; k < end; ++k) {
        int32_t t = static_cast<int32_t>(walk->targets[k]);
        if (t != walk->goal && walk->visits[t].generation != walk->generation) continue;
        if (isShortestPathEdge(from, walk->weights[walk->codes[k]], walk->distances[t])) break;
    }
    return k;
}

static uint32_t getEndEdge(const PathWalk* walk) {
    return walk->edgeStart[walk->levels[walk->top].synset + 1];
}

// Returns false when the walk has backtracked past level 0.
static bool stepToNextEdge(PathWalk* walk, uint32_t k) {
    k = findNextEdge(walk, k);
    while (k == getEndEdge(walk)) {
        if (--walk->top < 0) return false;
        k = findNextEdge(walk, walk->levels[walk->top].cursor + 1);
    }
    walk->levels[walk->top].cursor = k;
    ++walk->top;
    walk->levels[walk->top].synset = static_cast<int32_t>(walk->targets[k]);
    return true;
}

// A synset is expanded only below the goal's distance, and never on the last
// level the stack holds: a path that would need more levels is not followed.
static bool mayExpandTop(const PathWalk* walk) {
    int32_t s = walk->levels[walk->top].synset;
    return walk->distances[s] < walk->distances[walk->goal] && walk->top < walk->lastLevel;
}

// With resume nonzero a path that already ends at the goal is stepped past.
static void runPathWalk(PathWalk* walk, int32_t resume) {
    for (;;) {
        int32_t s = walk->levels[walk->top].synset;
        if (s == walk->goal && resume == 0) return;
        resume = 0;
        uint32_t k = mayExpandTop(walk) ? walk->edgeStart[s] : getEndEdge(walk);
        if (!stepToNextEdge(walk, k)) return;
    }
}

// A walk that is done leaves the host's steps as they were.
static void storePath(const PathWalk* walk, PathStep* path, int* pathLength) {
    *pathLength = walk->top;
    for (int32_t i = 0; i < walk->top; ++i) {
        int32_t s = walk->levels[i].synset;
        path[i].synset = s;
        path[i].edge = static_cast<int>(walk->levels[i].cursor - walk->edgeStart[s]);
    }
    if (walk->top >= 0) path[walk->top].synset = walk->levels[walk->top].synset;
}

// ===========================================================================
// Export
// ===========================================================================

extern "C" {

// The walk starts from step 0 of the host's path, which holds the start.
VELK_API int calcVelkSearchInfos(int start, const int* distances, const int* weights,
                                 PathStep* path, int* pathLength, int goal, int maxDepth,
                                 int resume) {
    if (!isSynsetNumber(&gImageRoot, start) || !isSynsetNumber(&gImageRoot, goal) ||
        distances == nullptr || weights == nullptr || path == nullptr || pathLength == nullptr ||
        maxDepth < *pathLength) {
        return -1;
    }
    SearchWorkspace* workspace = getSearchWorkspace();
    int32_t capacity = getPathCapacity(*pathLength, maxDepth);
    bool orderMarks = mayHoldCycle(weights);
    EdgeList edges;
    if (!reservePathArrays(workspace, capacity, getFollowedCodes(weights), orderMarks, &edges)) {
        return -1;
    }
    PathWalk walk;
    walk.levels = static_cast<PathLevel*>(workspace->levels.data);
    walk.lastLevel = capacity - 1;
    walk.goal = goal;
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    walk.visits = visits;
    walk.distances = distances;
    walk.weights = weights;
    walk.edgeStart = getEdgeStartArray(&gImageRoot);
    walk.targets = getEdgeTargetArray(&gImageRoot);
    walk.codes = getSynsetEdgeCodes(&gImageRoot);
    restoreLevels(&walk, path, *pathLength);
    walk.generation = beginGeneration(workspace, visits);
    int32_t marked = markGoalReachers(workspace, distances, weights, goal, walk.generation);
    if (orderMarks &&
        hasCycleAmongMarks(workspace, &edges, distances, weights, walk.generation, marked)) {
        return -1;
    }
    runPathWalk(&walk, resume);
    storePath(&walk, path, pathLength);
    return 0;
}

}  // extern "C"
