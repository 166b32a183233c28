// The reference walks: the three searches as the exports first ran them, one
// marked depth-first walk with a rule per search. The fast searches are
// tested against them, and the distance search still runs its walk when a
// followed weight is negative.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "VelkPrivate.h"

VELK_IDENTIFY(sReferenceWalksId, "ReferenceWalks.cpp");

// ===========================================================================
// The walk's own workspace
// ===========================================================================

// The empty mark of pendingDepth and of the depth walk's levels.
static constexpr int32_t kNoLevel = INT32_MIN;

static constexpr int kStackAbortCode = 691;
static constexpr int kStackAbortStatus = -692;

// The message names the depth as the walk's variable was once called.
[[noreturn]] static void abortStackGrowth(const ReferenceWalk* walk) {
    std::fprintf(stderr, "Aborted at %d with gDepth=%d\n", kStackAbortCode, walk->depth);
    std::exit(kStackAbortStatus);
}

// Obtains an array of count elements into *block; returns 1 when it cannot.
template <typename T>
static int obtainArray(T** block, int32_t count) {
    *block = static_cast<T*>(obtainBlock(sizeof(T) * static_cast<size_t>(count)));
    return *block == nullptr ? 1 : 0;
}

// Resizes *block to count elements; on failure the old block stays in place,
// still owned by the walk, and 1 is returned.
template <typename T>
static int resizeArray(T** block, int32_t count) {
    T* resized = static_cast<T*>(resizeBlock(*block, sizeof(T) * static_cast<size_t>(count)));
    if (resized == nullptr) return 1;
    *block = resized;
    return 0;
}

template <typename T>
static void releaseArray(T** block) {
    if (*block != nullptr) releaseBlock(*block);
    *block = nullptr;
}

// Every array is asked for even after one is refused, so that a failure
// test sees the same requests whichever one fails.
static int obtainWalkArrays(ReferenceWalk* walk, int32_t capacity) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    int failed = 0;
    failed |= obtainArray(&walk->edgeCount, synsetCount);
    failed |= obtainArray(&walk->pendingDepth, synsetCount);
    failed |= obtainArray(&walk->stack, capacity);
    failed |= obtainArray(&walk->firstEdge, capacity);
    failed |= obtainArray(&walk->cursor, capacity);
    failed |= obtainArray(&walk->endEdge, capacity);
    walk->capacity = capacity;
    return failed;
}

// Within the caller limits no synset stands twice on a stack of the distance
// or depth walk, so a stack never needs more levels than there are synsets.
// A walk that gets that deep is outside those limits (a negative weight, a
// cycle of weight-0 edges) and is refused more room instead of being given
// memory without end.
static bool mayGrowStack(const ReferenceWalk* walk) {
    return walk->capacity - 1 < getSynsetCount(&gImageRoot) && walk->capacity <= INT32_MAX / 2;
}

static int growWalkArrays(ReferenceWalk* walk) {
    if (!mayGrowStack(walk)) return 1;
    walk->capacity *= 2;
    int failed = 0;
    failed |= resizeArray(&walk->stack, walk->capacity);
    failed |= resizeArray(&walk->firstEdge, walk->capacity);
    failed |= resizeArray(&walk->cursor, walk->capacity);
    failed |= resizeArray(&walk->endEdge, walk->capacity);
    return failed;
}

static void releaseWalkArrays(ReferenceWalk* walk) {
    releaseArray(&walk->edgeCount);
    releaseArray(&walk->pendingDepth);
    releaseArray(&walk->stack);
    releaseArray(&walk->firstEdge);
    releaseArray(&walk->cursor);
    releaseArray(&walk->endEdge);
}

// The depth and path walks hand in their read-only distances; only the
// distance walk writes through walk->distances, and its array is writable.
static void beginWalk(ReferenceWalk* walk, int32_t start, const int* distances,
                      const int* weights) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) {
        walk->pendingDepth[s] = kNoLevel;
        walk->edgeCount[s] = getSynsetEdgeCount(&gImageRoot, s);
    }
    walk->edgeStart = getEdgeStartArray(&gImageRoot);
    walk->edgeTargets = getEdgeTargetArray(&gImageRoot);
    walk->edgeCodes = getSynsetEdgeCodes(&gImageRoot);
    walk->distances = const_cast<int*>(distances);
    walk->weights = weights;
    walk->deepest = 0;
    walk->depth = 0;
    walk->outOfRange = false;
    walk->stack[0] = start;
}

static void enterLevel(ReferenceWalk* walk) {
    int32_t s = walk->stack[walk->depth];
    walk->firstEdge[walk->depth] = walk->edgeStart[s];
    walk->endEdge[walk->depth] =
        walk->firstEdge[walk->depth] + static_cast<uint32_t>(walk->edgeCount[s]);
}

static int32_t getTarget(const ReferenceWalk* walk, uint32_t edge) {
    return static_cast<int32_t>(walk->edgeTargets[edge]);
}

static int getWeight(const ReferenceWalk* walk, uint32_t edge) {
    return walk->weights[walk->edgeCodes[edge]];
}

// ===========================================================================
// The marked depth-first walk
// ===========================================================================

typedef void (*EdgeRule)(ReferenceWalk* walk, int32_t synset);

// The stack is enlarged before the walk enters its last level. The depth
// walk needs no more than its 2800 levels within the caller limits, and
// enlarges its stack the same way past them rather than leave its arrays.
static void makeRoomForLevel(ReferenceWalk* walk) {
    if (walk->depth >= walk->capacity - 1 && growWalkArrays(walk) != 0) abortStackGrowth(walk);
}

static void enterMarkedLevel(ReferenceWalk* walk) {
    ++walk->levelEntries;
    enterLevel(walk);
    if (walk->depth > walk->deepest) walk->deepest = walk->depth;
}

// The first edge from index k on whose target waits to be entered from the
// current level, or the level's end.
static uint32_t findPendingEdge(const ReferenceWalk* walk, uint32_t k) {
    uint32_t end = walk->endEdge[walk->depth];
    while (k < end && walk->pendingDepth[getTarget(walk, k)] != walk->depth) ++k;
    return k;
}

static void descendThrough(ReferenceWalk* walk, uint32_t edge) {
    int32_t target = getTarget(walk, edge);
    walk->pendingDepth[target] = kNoLevel;
    walk->cursor[walk->depth] = edge;
    ++walk->depth;
    walk->stack[walk->depth] = target;
}

// Returns false when the walk is back at level 0 with nothing left to enter.
static bool descendToNextPending(ReferenceWalk* walk) {
    uint32_t k = findPendingEdge(walk, walk->firstEdge[walk->depth]);
    while (k == walk->endEdge[walk->depth]) {
        if (walk->depth == 0) return false;
        --walk->depth;
        k = findPendingEdge(walk, walk->cursor[walk->depth] + 1);
    }
    descendThrough(walk, k);
    return true;
}

static void runMarkedWalk(ReferenceWalk* walk, EdgeRule rule) {
    do {
        makeRoomForLevel(walk);
        enterMarkedLevel(walk);
        rule(walk, walk->stack[walk->depth]);
    } while (!walk->outOfRange && descendToNextPending(walk));
}

// ===========================================================================
// Weighted distances
// ===========================================================================

static void initDistances(int32_t start, int* distances) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) distances[s] = s == start ? 0 : INT_MAX;
}

// A sum the int range cannot hold, below it with negative weights as well
// as up to INT_MAX, stops the walk: the search fails as the fast one does,
// rather than hand back a wrapped distance.
static bool leavesIntRange(int64_t sum) {
    return sum >= INT_MAX || sum < INT_MIN;
}

// The relaxation: the synset's distance is read once, before its edges.
static void relaxEdges(ReferenceWalk* walk, int32_t synset) {
    int d = walk->distances[synset];
    for (uint32_t k = walk->firstEdge[walk->depth]; k < walk->endEdge[walk->depth]; ++k) {
        int weight = getWeight(walk, k);
        if (weight == INT_MAX) continue;
        int32_t target = getTarget(walk, k);
        int64_t sum = int64_t{d} + weight;
        if (leavesIntRange(sum)) {
            walk->outOfRange = true;
            return;
        }
        int nd = static_cast<int>(sum);
        if (nd < walk->distances[target]) {
            walk->distances[target] = nd;
            walk->pendingDepth[target] = walk->depth;
        }
    }
}

int runReferenceDistances(ReferenceWalk* walk, int32_t start, int* distances, const int* weights) {
    if (obtainWalkArrays(walk, kInitialCapacity) != 0) {
        releaseWalkArrays(walk);
        return 1;
    }
    beginWalk(walk, start, distances, weights);
    initDistances(start, distances);
    runMarkedWalk(walk, relaxEdges);
    releaseWalkArrays(walk);
    return walk->outOfRange ? 1 : 0;
}

// ===========================================================================
// Shortest-path depth
// ===========================================================================

static void initLevels(ReferenceWalk* walk, int32_t start) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) walk->levels[s] = s == start ? 0 : kNoLevel;
}

// Whether edge k, leaving synset, lies on the shortest-path graph.
static bool isWalkShortestPathEdge(const ReferenceWalk* walk, int32_t synset, uint32_t k) {
    return isShortestPathEdge(walk->distances[synset], getWeight(walk, k),
                              walk->distances[getTarget(walk, k)]);
}

static void raiseLevels(ReferenceWalk* walk, int32_t synset) {
    int32_t next = walk->levels[synset] + 1;
    for (uint32_t k = walk->firstEdge[walk->depth]; k < walk->endEdge[walk->depth]; ++k) {
        if (!isWalkShortestPathEdge(walk, synset, k)) continue;
        int32_t target = getTarget(walk, k);
        if (walk->levels[target] < next) {
            walk->levels[target] = next;
            walk->pendingDepth[target] = walk->depth;
        }
    }
}

int runReferenceDepth(ReferenceWalk* walk, int32_t start, const int* distances, const int* weights,
                      int* depth) {
    if (obtainArray(&walk->levels, getSynsetCount(&gImageRoot)) != 0) return 1;
    if (obtainWalkArrays(walk, kInitialCapacity) != 0) {
        releaseWalkArrays(walk);
        releaseArray(&walk->levels);
        return 1;
    }
    beginWalk(walk, start, distances, weights);
    initLevels(walk, start);
    runMarkedWalk(walk, raiseLevels);
    *depth = walk->deepest;
    releaseWalkArrays(walk);
    releaseArray(&walk->levels);
    return 0;
}

// ===========================================================================
// Shortest-path enumeration
// ===========================================================================

// The edge of a given step must lie within its synset's edges; one that does
// not, like one whose target is not the next step, does not follow the graph.
static uint32_t restoreLevel(ReferenceWalk* walk, const PathStep* step) {
    int32_t s = step->synset;
    walk->stack[walk->depth] = s;
    enterLevel(walk);
    if (step->edge < 0 || step->edge >= walk->edgeCount[s]) abortForeignPath();
    walk->cursor[walk->depth] = walk->firstEdge[walk->depth] + static_cast<uint32_t>(step->edge);
    return walk->cursor[walk->depth];
}

static void restorePath(ReferenceWalk* walk, const PathStep* path, int32_t length, int32_t goal,
                        int32_t resume) {
    walk->depth = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (getTarget(walk, restoreLevel(walk, &path[i])) != path[i + 1].synset) {
            abortForeignPath();
        }
        walk->depth = i + 1;
    }
    walk->stack[walk->depth] = path[walk->depth].synset;
    walk->goal = goal;
    walk->resume = resume;
}

// The first shortest-path edge of the current level from index k on, or the
// level's end.
static uint32_t findShortestPathEdge(const ReferenceWalk* walk, uint32_t k) {
    int32_t s = walk->stack[walk->depth];
    uint32_t end = walk->endEdge[walk->depth];
    while (k < end && !isWalkShortestPathEdge(walk, s, k)) ++k;
    return k;
}

// A synset is expanded only below the goal's distance, and never on the last
// level the stack holds: a path that would need more levels is not followed.
static bool mayExpandLevel(const ReferenceWalk* walk) {
    return walk->distances[walk->stack[walk->depth]] < walk->distances[walk->goal] &&
           walk->depth < walk->capacity - 1;
}

// Returns false when the walk has backtracked past level 0.
static bool stepToNextPathEdge(ReferenceWalk* walk, uint32_t k) {
    k = findShortestPathEdge(walk, k);
    while (k == walk->endEdge[walk->depth]) {
        --walk->depth;
        if (walk->depth < 0) return false;
        k = findShortestPathEdge(walk, walk->cursor[walk->depth] + 1);
    }
    walk->cursor[walk->depth] = k;
    ++walk->depth;
    walk->stack[walk->depth] = getTarget(walk, k);
    return true;
}

static void runPathWalk(ReferenceWalk* walk) {
    for (;;) {
        enterLevel(walk);
        if (walk->stack[walk->depth] == walk->goal && walk->resume == 0) return;
        walk->resume = 0;
        uint32_t k =
            mayExpandLevel(walk) ? walk->firstEdge[walk->depth] : walk->endEdge[walk->depth];
        if (!stepToNextPathEdge(walk, k)) return;
    }
}

static void storePath(const ReferenceWalk* walk, PathStep* path, int* pathLength) {
    *pathLength = walk->depth;
    for (int32_t i = 0; i < walk->depth; ++i) {
        path[i].synset = walk->stack[i];
        path[i].edge = static_cast<int>(walk->cursor[i] - walk->firstEdge[i]);
    }
    if (walk->depth >= 0) path[walk->depth].synset = walk->stack[walk->depth];
}

// The walk starts from step 0 of the host's path, which holds the start.
int runReferencePaths(ReferenceWalk* walk, const int* distances, const int* weights, PathStep* path,
                      int* pathLength, int32_t goal, int32_t maxDepth, int32_t resume) {
    if (obtainWalkArrays(walk, getPathCapacity(*pathLength, maxDepth)) != 0) {
        releaseWalkArrays(walk);
        return -1;
    }
    beginWalk(walk, path[0].synset, distances, weights);
    restorePath(walk, path, *pathLength, goal, resume);
    runPathWalk(walk);
    storePath(walk, path, pathLength);
    releaseWalkArrays(walk);
    return 0;
}
