// The search workspace and the three graph searches.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "VelkPrivate.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sSearchId =
    "@(#)$Workfile: Search.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

// ===========================================================================
// Search workspace and searches
// ===========================================================================

// The workspace's variables live for the whole life of the library; their
// arrays exist only while a search runs. Null marks an array not obtained.
constinit int32_t gDepth = 0;
constinit int32_t gDeepest = 0;
constinit int32_t gCapacity = 0;
constinit int32_t* gStack = nullptr;
constinit uint32_t* gFirstEdge = nullptr;
constinit uint32_t* gEndEdge = nullptr;
constinit uint32_t* gCursor = nullptr;
constinit int32_t* gEdgeCount = nullptr;
constinit int32_t* gPendingDepth = nullptr;
constinit const uint32_t* gEdgeStart = nullptr;
constinit const uint32_t* gEdgeTargets = nullptr;
constinit const signed char* gEdgeCodes = nullptr;
constinit int* gDistances = nullptr;
constinit const int* gWeights = nullptr;
constinit int32_t* gLevels = nullptr;
constinit int32_t gGoal = 0;
constinit int32_t gResume = 0;

static constexpr int kStackAbortCode = 691;
static constexpr int kStackAbortStatus = -692;
static constexpr int kPathAbortCode = 993;
static constexpr int kPathAbortStatus = -994;

static void abortStackGrowth() {
    std::fprintf(stderr, "Aborted at %d with gDepth=%d\n", kStackAbortCode, gDepth);
    std::exit(kStackAbortStatus);
}

static void abortForeignPath() {
    std::fprintf(stderr, "Aborted at %d\n", kPathAbortCode);
    std::exit(kPathAbortStatus);
}

// Obtains an array of count elements into *block; returns 1 when it cannot.
template <typename T>
static int obtainArray(T** block, int32_t count) {
    *block = static_cast<T*>(obtainBlock(sizeof(T) * static_cast<size_t>(count)));
    return *block == nullptr ? 1 : 0;
}

// Resizes *block to count elements; on failure the old block stays in place,
// still owned by the workspace, and 1 is returned.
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

int allocSearchWorkspace(int32_t capacity) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    int failed = 0;
    failed |= obtainArray(&gEdgeCount, synsetCount);
    failed |= obtainArray(&gPendingDepth, synsetCount);
    failed |= obtainArray(&gStack, capacity);
    failed |= obtainArray(&gFirstEdge, capacity);
    failed |= obtainArray(&gCursor, capacity);
    failed |= obtainArray(&gEndEdge, capacity);
    gCapacity = capacity;
    return failed;
}

// Within the caller limits no synset stands twice on a stack of the distance
// or depth search, so a stack never needs more levels than there are
// synsets. A walk that gets that deep is outside those limits (a negative
// weight, a cycle of weight-0 edges) and is refused more room instead of
// being given memory without end.
static bool mayGrowStack() {
    return gCapacity - 1 < getSynsetCount(&gImageRoot) && gCapacity <= INT32_MAX / 2;
}

int growSearchWorkspace() {
    if (!mayGrowStack()) return 1;
    gCapacity *= 2;
    int failed = 0;
    failed |= resizeArray(&gStack, gCapacity);
    failed |= resizeArray(&gFirstEdge, gCapacity);
    failed |= resizeArray(&gCursor, gCapacity);
    failed |= resizeArray(&gEndEdge, gCapacity);
    return failed;
}

void freeSearchWorkspace() {
    releaseArray(&gEdgeCount);
    releaseArray(&gPendingDepth);
    releaseArray(&gStack);
    releaseArray(&gFirstEdge);
    releaseArray(&gCursor);
    releaseArray(&gEndEdge);
}

// The depth and path searches hand in their read-only distances; only the
// distance search writes through gDistances, and its array is writable.
void beginSearch(int32_t start, const int* distances, const int* weights) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) {
        gPendingDepth[s] = kNoLevel;
        gEdgeCount[s] = getSynsetEdgeCount(&gImageRoot, s);
    }
    gEdgeStart = getEdgeStartArray(&gImageRoot);
    gEdgeTargets = getEdgeTargetArray(&gImageRoot);
    gEdgeCodes = getSynsetEdgeCodes(&gImageRoot);
    gDistances = const_cast<int*>(distances);
    gWeights = weights;
    gDeepest = 0;
    gDepth = 0;
    gStack[0] = start;
}

void enterLevel() {
    int32_t s = gStack[gDepth];
    gFirstEdge[gDepth] = gEdgeStart[s];
    gEndEdge[gDepth] = gFirstEdge[gDepth] + static_cast<uint32_t>(gEdgeCount[s]);
}

static int32_t getTarget(uint32_t edge) {
    return static_cast<int32_t>(gEdgeTargets[edge]);
}

static int getWeight(uint32_t edge) {
    return gWeights[gEdgeCodes[edge]];
}

// --- The marked depth-first walk -------------------------------------------

typedef void (*EdgeRule)(int32_t synset);

// The stack is enlarged before the walk enters its last level. The depth
// search needs no more than its 2800 levels within the caller limits, and
// enlarges its stack the same way past them rather than leave its arrays.
static void makeRoomForLevel() {
    if (gDepth >= gCapacity - 1 && growSearchWorkspace() != 0) abortStackGrowth();
}

// The search benchmark builds this module with VELK_COUNT_LEVEL_ENTRIES to
// report how many levels a walk enters; the library itself keeps no count.
#ifdef VELK_COUNT_LEVEL_ENTRIES
int64_t gLevelEntries = 0;
#define VELK_NOTE_LEVEL_ENTRY() (++gLevelEntries)
#else
#define VELK_NOTE_LEVEL_ENTRY() ((void)0)
#endif

static void enterMarkedLevel() {
    VELK_NOTE_LEVEL_ENTRY();
    enterLevel();
    if (gDepth > gDeepest) gDeepest = gDepth;
}

// The first edge from index k on whose target waits to be entered from the
// current level, or the level's end.
static uint32_t findPendingEdge(uint32_t k) {
    uint32_t end = gEndEdge[gDepth];
    while (k < end && gPendingDepth[getTarget(k)] != gDepth) ++k;
    return k;
}

static void descendThrough(uint32_t edge) {
    int32_t target = getTarget(edge);
    gPendingDepth[target] = kNoLevel;
    gCursor[gDepth] = edge;
    ++gDepth;
    gStack[gDepth] = target;
}

// Returns false when the walk is back at level 0 with nothing left to enter.
static bool descendToNextPending() {
    uint32_t k = findPendingEdge(gFirstEdge[gDepth]);
    while (k == gEndEdge[gDepth]) {
        if (gDepth == 0) return false;
        --gDepth;
        k = findPendingEdge(gCursor[gDepth] + 1);
    }
    descendThrough(k);
    return true;
}

static void runMarkedWalk(EdgeRule rule) {
    do {
        makeRoomForLevel();
        enterMarkedLevel();
        rule(gStack[gDepth]);
    } while (descendToNextPending());
}

// --- Weighted distances ----------------------------------------------------

void initDistances(int32_t start, int* distances) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) distances[s] = s == start ? 0 : INT_MAX;
}

// The relaxation: the synset's distance is read once, before its edges.
static void relaxEdges(int32_t synset) {
    int d = gDistances[synset];
    for (uint32_t k = gFirstEdge[gDepth]; k < gEndEdge[gDepth]; ++k) {
        int weight = getWeight(k);
        if (weight == INT_MAX) continue;
        int32_t target = getTarget(k);
        int nd = addWrapping(weight, d);
        if (nd < gDistances[target]) {
            gDistances[target] = nd;
            gPendingDepth[target] = gDepth;
        }
    }
}

void runDistanceWalk() {
    runMarkedWalk(relaxEdges);
}

// --- Shortest-path depth ---------------------------------------------------

void initLevels(int32_t start, int32_t* levels) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) levels[s] = s == start ? 0 : kNoLevel;
    gLevels = levels;
}

// Whether edge k, leaving synset, lies on the shortest-path graph.
static bool isShortestPathEdge(int32_t synset, uint32_t k) {
    int weight = getWeight(k);
    return weight != INT_MAX && addWrapping(gDistances[synset], weight) == gDistances[getTarget(k)];
}

static void raiseLevels(int32_t synset) {
    int32_t next = gLevels[synset] + 1;
    for (uint32_t k = gFirstEdge[gDepth]; k < gEndEdge[gDepth]; ++k) {
        if (!isShortestPathEdge(synset, k)) continue;
        int32_t target = getTarget(k);
        if (gLevels[target] < next) {
            gLevels[target] = next;
            gPendingDepth[target] = gDepth;
        }
    }
}

void runDepthWalk() {
    runMarkedWalk(raiseLevels);
}

// --- Shortest-path enumeration ---------------------------------------------

// The edge of a given step must lie within its synset's edges; one that does
// not, like one whose target is not the next step, does not follow the graph.
static uint32_t restoreLevel(const PathStep* step) {
    int32_t s = step->synset;
    gStack[gDepth] = s;
    enterLevel();
    if (step->edge < 0 || step->edge >= gEdgeCount[s]) abortForeignPath();
    gCursor[gDepth] = gFirstEdge[gDepth] + static_cast<uint32_t>(step->edge);
    return gCursor[gDepth];
}

void restorePath(const PathStep* path, int32_t length, int32_t goal, int32_t resume) {
    gDepth = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (getTarget(restoreLevel(&path[i])) != path[i + 1].synset) abortForeignPath();
        gDepth = i + 1;
    }
    gStack[gDepth] = path[gDepth].synset;
    gGoal = goal;
    gResume = resume;
}

// The first shortest-path edge of the current level from index k on, or the
// level's end.
static uint32_t findShortestPathEdge(uint32_t k) {
    int32_t s = gStack[gDepth];
    uint32_t end = gEndEdge[gDepth];
    while (k < end && !isShortestPathEdge(s, k)) ++k;
    return k;
}

// A synset is expanded only below the goal's distance, and never on the last
// level the stack holds: a path that would need more levels is not followed.
static bool mayExpandLevel() {
    return gDistances[gStack[gDepth]] < gDistances[gGoal] && gDepth < gCapacity - 1;
}

// Returns false when the walk has backtracked past level 0.
static bool stepToNextPathEdge(uint32_t k) {
    k = findShortestPathEdge(k);
    while (k == gEndEdge[gDepth]) {
        --gDepth;
        if (gDepth < 0) return false;
        k = findShortestPathEdge(gCursor[gDepth] + 1);
    }
    gCursor[gDepth] = k;
    ++gDepth;
    gStack[gDepth] = getTarget(k);
    return true;
}

void runPathWalk() {
    for (;;) {
        enterLevel();
        if (gStack[gDepth] == gGoal && gResume == 0) return;
        gResume = 0;
        uint32_t k = mayExpandLevel() ? gFirstEdge[gDepth] : gEndEdge[gDepth];
        if (!stepToNextPathEdge(k)) return;
    }
}

void storePath(PathStep* path, int* pathLength) {
    *pathLength = gDepth;
    for (int32_t i = 0; i < gDepth; ++i) {
        path[i].synset = gStack[i];
        path[i].edge = static_cast<int>(gCursor[i] - gFirstEdge[i]);
    }
    if (gDepth >= 0) path[gDepth].synset = gStack[gDepth];
}

// The stack holds every level of the path handed in as well as maxDepth + 1,
// so a given path longer than maxDepth is still restored within the
// workspace; the host's array holds that many steps in either case.
static int32_t getPathCapacity(int32_t length, int32_t maxDepth) {
    int32_t deepest = length > maxDepth ? length : maxDepth;
    if (deepest < 0) return 1;
    return deepest < INT32_MAX ? deepest + 1 : INT32_MAX;
}

// --- Exports ---------------------------------------------------------------

extern "C" {

VELK_API int calcVelkDistances(int start, int* distances, const int* weights) {
    if (allocSearchWorkspace(kInitialCapacity) != 0) {
        freeSearchWorkspace();
        return 1;
    }
    beginSearch(start, distances, weights);
    initDistances(start, distances);
    runDistanceWalk();
    freeSearchWorkspace();
    return 0;
}

VELK_API int calcVelkDepth(int start, const int* distances, const int* weights, int* depth) {
    int32_t* levels = nullptr;
    if (obtainArray(&levels, getSynsetCount(&gImageRoot)) != 0) return 1;
    if (allocSearchWorkspace(kInitialCapacity) != 0) {
        freeSearchWorkspace();
        releaseArray(&levels);
        return 1;
    }
    beginSearch(start, distances, weights);
    initLevels(start, levels);
    runDepthWalk();
    *depth = gDeepest;
    freeSearchWorkspace();
    releaseArray(&levels);
    gLevels = nullptr;
    return 0;
}

VELK_API int calcVelkSearchInfos(int start, const int* distances, const int* weights,
                                 PathStep* path, int* pathLength, int goal, int maxDepth,
                                 int resume) {
    if (allocSearchWorkspace(getPathCapacity(*pathLength, maxDepth)) != 0) {
        freeSearchWorkspace();
        return -1;
    }
    beginSearch(start, distances, weights);
    restorePath(path, *pathLength, goal, resume);
    runPathWalk();
    storePath(path, pathLength);
    freeSearchWorkspace();
    return 0;
}

}  // extern "C"
