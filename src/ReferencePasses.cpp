// What only the tests and the benchmarks run, the references the fast
// searches and the lemma lookup are compared with: the reference walk's depth
// and path rules, and the lemma enumeration by a pass over every entry.
// Linked into the test and benchmark programs, never into the libraries.
#include "VelkPrivate.h"

VELK_IDENTIFY(sReferencePassesId, "ReferencePasses.cpp");

// ===========================================================================
// Shortest-path depth
// ===========================================================================

static void initLevels(ReferenceWalk* walk, int32_t start) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) walk->levels[s] = s == start ? 0 : kNoLevel;
}

// Whether edge k, leaving synset, lies on the shortest-path graph.
static bool isWalkShortestPathEdge(const ReferenceWalk* walk, int32_t synset, uint32_t k) {
    return isShortestPathEdge(walk->distances[synset], getWalkWeight(walk, k),
                              walk->distances[getWalkTarget(walk, k)]);
}

static void raiseLevels(ReferenceWalk* walk, int32_t synset) {
    int32_t next = walk->levels[synset] + 1;
    for (uint32_t k = walk->firstEdge[walk->depth]; k < walk->endEdge[walk->depth]; ++k) {
        if (!isWalkShortestPathEdge(walk, synset, k)) continue;
        int32_t target = getWalkTarget(walk, k);
        if (walk->levels[target] < next) {
            walk->levels[target] = next;
            walk->pendingDepth[target] = walk->depth;
        }
    }
}

int runReferenceDepth(ReferenceWalk* walk, int32_t start, const int* distances, const int* weights,
                      int* depth) {
    walk->levels = static_cast<int32_t*>(
        obtainBlock(sizeof(int32_t) * static_cast<size_t>(getSynsetCount(&gImageRoot))));
    if (walk->levels == nullptr) return 1;
    if (obtainWalkArrays(walk, kInitialCapacity) != 0) {
        releaseWalkArrays(walk);
        return 1;
    }
    beginReferenceWalk(walk, start, distances, weights);
    initLevels(walk, start);
    runMarkedWalk(walk, raiseLevels);
    *depth = walk->deepest;
    releaseWalkArrays(walk);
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
    enterWalkLevel(walk);
    if (step->edge < 0 || step->edge >= walk->edgeCount[s]) abortForeignPath();
    walk->cursor[walk->depth] = walk->firstEdge[walk->depth] + static_cast<uint32_t>(step->edge);
    return walk->cursor[walk->depth];
}

static void restorePath(ReferenceWalk* walk, const PathStep* path, int32_t length, int32_t goal,
                        int32_t resume) {
    walk->depth = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (getWalkTarget(walk, restoreLevel(walk, &path[i])) != path[i + 1].synset) {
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
    walk->stack[walk->depth] = getWalkTarget(walk, k);
    return true;
}

static void runPathWalk(ReferenceWalk* walk) {
    for (;;) {
        enterWalkLevel(walk);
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
    // A maxDepth below the path handed in (a negative one on a first call)
    // is refused, as the export refuses it.
    if (maxDepth < *pathLength) return -1;
    if (obtainWalkArrays(walk, getPathCapacity(*pathLength, maxDepth)) != 0) {
        releaseWalkArrays(walk);
        return -1;
    }
    beginReferenceWalk(walk, path[0].synset, distances, weights);
    restorePath(walk, path, *pathLength, goal, resume);
    runPathWalk(walk);
    storePath(walk, path, pathLength);
    releaseWalkArrays(walk);
    return 0;
}

// ===========================================================================
// Lemma enumeration by a full pass
// ===========================================================================

namespace {

template <typename>
struct FullPass;

template <typename... Arguments>
struct FullPass<int(Arguments...)> {
    static int run(Arguments... arguments) { return enumerateLemmasWith(false, arguments...); }
};

}  // namespace

constinit LemmaEnumeration* const enumerateLemmasByFullPass = FullPass<LemmaEnumeration>::run;
