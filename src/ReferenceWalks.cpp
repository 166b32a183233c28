// The reference walk: the marked depth-first walk the three searches were
// first written as, with the rule of the distance search, which runs it when
// a followed weight is negative. The depth and path rules, which only tests
// and benchmarks run, are in ReferencePasses.cpp.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "VelkPrivate.h"

VELK_IDENTIFY(sReferenceWalksId, "ReferenceWalks.cpp");

// ===========================================================================
// The walk's own workspace
// ===========================================================================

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
int obtainWalkArrays(ReferenceWalk* walk, int32_t capacity) {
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

void releaseWalkArrays(ReferenceWalk* walk) {
    releaseArray(&walk->edgeCount);
    releaseArray(&walk->pendingDepth);
    releaseArray(&walk->stack);
    releaseArray(&walk->firstEdge);
    releaseArray(&walk->cursor);
    releaseArray(&walk->endEdge);
    releaseArray(&walk->levels);
}

// The depth and path walks hand in their read-only distances; only the
// distance walk writes through walk->distances, and its array is writable.
void beginReferenceWalk(ReferenceWalk* walk, int32_t start, const int* distances,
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

void enterWalkLevel(ReferenceWalk* walk) {
    int32_t s = walk->stack[walk->depth];
    walk->firstEdge[walk->depth] = walk->edgeStart[s];
    walk->endEdge[walk->depth] =
        walk->firstEdge[walk->depth] + static_cast<uint32_t>(walk->edgeCount[s]);
}

int32_t getWalkTarget(const ReferenceWalk* walk, uint32_t edge) {
    return static_cast<int32_t>(walk->edgeTargets[edge]);
}

int getWalkWeight(const ReferenceWalk* walk, uint32_t edge) {
    return walk->weights[walk->edgeCodes[edge]];
}

// ===========================================================================
// The marked depth-first walk
// ===========================================================================

// The stack is enlarged before the walk enters its last level. The depth
// walk needs no more than its 2800 levels within the caller limits, and
// enlarges its stack the same way past them rather than leave its arrays.
static void makeRoomForLevel(ReferenceWalk* walk) {
    if (walk->depth >= walk->capacity - 1 && growWalkArrays(walk) != 0) abortStackGrowth(walk);
}

static void enterMarkedLevel(ReferenceWalk* walk) {
    ++walk->levelEntries;
    enterWalkLevel(walk);
    if (walk->depth > walk->deepest) walk->deepest = walk->depth;
}

// The first edge from index k on whose target waits to be entered from the
// current level, or the level's end.
static uint32_t findPendingEdge(const ReferenceWalk* walk, uint32_t k) {
    uint32_t end = walk->endEdge[walk->depth];
    while (k < end && walk->pendingDepth[getWalkTarget(walk, k)] != walk->depth) ++k;
    return k;
}

static void descendThrough(ReferenceWalk* walk, uint32_t edge) {
    int32_t target = getWalkTarget(walk, edge);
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

void runMarkedWalk(ReferenceWalk* walk, WalkRule rule) {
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
        int weight = getWalkWeight(walk, k);
        if (weight == INT_MAX) continue;
        int32_t target = getWalkTarget(walk, k);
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
    beginReferenceWalk(walk, start, distances, weights);
    initDistances(start, distances);
    runMarkedWalk(walk, relaxEdges);
    releaseWalkArrays(walk);
    return walk->outOfRange ? 1 : 0;
}
