// The search workspace: one per thread, kept between calls, grown on demand;
// the edges by target; and the shortest-path graph that the depth and path
// searches order.
#include <climits>
#include <cstring>

#include "VelkPrivate.h"

VELK_IDENTIFY(sSearchWorkspaceId, "SearchWorkspace.cpp");

// ===========================================================================
// The thread's workspace
// ===========================================================================

static void releaseWorkArray(WorkArray* array) {
    if (array->data != nullptr) releaseBlock(array->data);
    array->data = nullptr;
    array->bytes = 0;
}

static void releaseWorkspaceArrays(SearchWorkspace* workspace) {
    WorkArray* arrays[] = {
        &workspace->visits,        &workspace->queue,          &workspace->nextInBucket,
        &workspace->prevInBucket,  &workspace->bucketHeads,    &workspace->heap,
        &workspace->chains,        &workspace->shortestEdges,  &workspace->ready,
        &workspace->incomingStart, &workspace->incoming,       &workspace->levels,
        &workspace->forwardStart,  &workspace->forwardTargets, &workspace->forwardCodeArray,
    };
    for (WorkArray* array : arrays) releaseWorkArray(array);
    workspace->generation = 0;
    workspace->incomingCodes = kNoCodesKept;
    workspace->forwardCodes = kNoCodesKept;
}

// Constant initialization keeps the holder out of the library's start-up
// code; the C++ run-time registers its destructor on the thread's first
// search, and runs it when the thread ends.
struct WorkspaceHolder {
    SearchWorkspace workspace;
    ~WorkspaceHolder() { releaseWorkspaceArrays(&workspace); }
};

static constinit thread_local WorkspaceHolder tHolder;

#if defined(__GLIBC__)
// The registration of a thread_local's destructor is the one thing the
// library would take from the C++ run-time library, and there it only
// forwards to the C library's own registration (glibc 2.18 and later).
// Made here, it keeps libstdc++ out of the library's dependencies: a host
// that is not C++ loads and relocates only the C library at start-up. Like
// every function of the run-time it is hidden: the library's alone.
extern "C" int __cxa_thread_atexit_impl(void (*destructor)(void*), void* object, void* dso);
extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso) {
    return __cxa_thread_atexit_impl(destructor, object, dso);
}
#endif

SearchWorkspace* getSearchWorkspace() {
    return &tHolder.workspace;
}

void releaseSearchWorkspace() {
    releaseWorkspaceArrays(&tHolder.workspace);
}

// The old block goes back before the new one is asked for: no array's
// values outlive a call, so nothing is copied.
void* reserveBytes(WorkArray* array, size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (array->bytes >= bytes) return array->data;
    releaseWorkArray(array);
    array->data = obtainBlock(bytes);
    if (array->data != nullptr) array->bytes = bytes;
    return array->data;
}

Visit* reserveVisits(SearchWorkspace* workspace) {
    size_t count = static_cast<size_t>(getSynsetCount(&gImageRoot));
    if (workspace->visits.bytes >= sizeof(Visit) * count) {
        return static_cast<Visit*>(workspace->visits.data);
    }
    Visit* visits = reserveArray<Visit>(&workspace->visits, count);
    if (visits != nullptr) std::memset(visits, 0, sizeof(Visit) * count);
    workspace->generation = 0;
    return visits;
}

uint32_t beginGeneration(SearchWorkspace* workspace, Visit* visits) {
    if (++workspace->generation == 0) {
        std::memset(visits, 0, workspace->visits.bytes);
        workspace->generation = 1;
    }
    return workspace->generation;
}

// ===========================================================================
// The followed edges
// ===========================================================================

uint32_t getFollowedCodes(const int* weights) {
    uint32_t followed = 0;
    for (int c = 0; c < VELK_RELATION_COUNT; ++c) {
        if (weights[c] != INT_MAX) followed |= 1u << c;
    }
    return followed;
}

static constexpr uint32_t kEveryCode = (1u << VELK_RELATION_COUNT) - 1;

static EdgeList getImageEdges() {
    return {getEdgeStartArray(&gImageRoot), getEdgeTargetArray(&gImageRoot),
            getSynsetEdgeCodes(&gImageRoot)};
}

static bool isFollowed(uint32_t followed, signed char code) {
    return (followed >> code & 1u) != 0;
}

// A copy of the followed edges in the image's order: one pass, into arrays
// as large as every edge.
static void copyFollowedEdges(uint32_t followed, uint32_t* start, uint32_t* targets,
                              signed char* codes) {
    EdgeList image = getImageEdges();
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    uint32_t count = 0;
    for (int32_t s = 0; s < synsetCount; ++s) {
        start[s] = count;
        // Every edge is written, and only a followed one kept: no branch
        // to mispredict on the codes' mix.
        for (uint32_t k = image.start[s]; k < image.start[s + 1]; ++k) {
            targets[count] = image.targets[k];
            codes[count] = image.codes[k];
            count += followed >> image.codes[k] & 1u;
        }
    }
    start[synsetCount] = count;
}

bool reserveFollowedEdges(SearchWorkspace* workspace, uint32_t followed, EdgeList* edges) {
    if (followed == kEveryCode) {
        *edges = getImageEdges();
        return true;
    }
    if (workspace->forwardCodes != followed) {
        size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
        size_t edgeCount = getEdgeStartArray(&gImageRoot)[synsetCount];
        // A refusal leaves no set kept, to be copied on the next try.
        workspace->forwardCodes = kNoCodesKept;
        uint32_t* start = reserveArray<uint32_t>(&workspace->forwardStart, synsetCount + 1);
        uint32_t* targets = reserveArray<uint32_t>(&workspace->forwardTargets, edgeCount);
        signed char* codes = reserveArray<signed char>(&workspace->forwardCodeArray, edgeCount);
        if (start == nullptr || targets == nullptr || codes == nullptr) return false;
        copyFollowedEdges(followed, start, targets, codes);
        workspace->forwardCodes = followed;
    }
    *edges = {static_cast<const uint32_t*>(workspace->forwardStart.data),
              static_cast<const uint32_t*>(workspace->forwardTargets.data),
              static_cast<const signed char*>(workspace->forwardCodeArray.data)};
    return true;
}

// A counting sort of the followed edges by target.
static void sortEdgesByTarget(uint32_t followed, uint32_t* incomingStart, uint32_t* incoming) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    EdgeList image = getImageEdges();
    uint32_t edgeCount = image.start[synsetCount];
    std::memset(incomingStart, 0, sizeof(uint32_t) * (static_cast<size_t>(synsetCount) + 1));
    for (uint32_t k = 0; k < edgeCount; ++k) {
        if (isFollowed(followed, image.codes[k])) ++incomingStart[image.targets[k] + 1];
    }
    for (int32_t t = 0; t < synsetCount; ++t) incomingStart[t + 1] += incomingStart[t];
    // Each target's run fills from its start, which then stands at its end;
    // the runs are then moved back by one.
    for (int32_t s = 0; s < synsetCount; ++s) {
        for (uint32_t k = image.start[s]; k < image.start[s + 1]; ++k) {
            if (!isFollowed(followed, image.codes[k])) continue;
            uint32_t code = static_cast<uint32_t>(image.codes[k]);
            incoming[incomingStart[image.targets[k]]++] =
                static_cast<uint32_t>(s) << kIncomingCodeBits | code;
        }
    }
    for (int32_t t = synsetCount; t > 0; --t) incomingStart[t] = incomingStart[t - 1];
    incomingStart[0] = 0;
}

bool reserveIncomingEdges(SearchWorkspace* workspace, uint32_t followed) {
    if (workspace->incomingCodes == followed) return true;
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    size_t edgeCount = getEdgeStartArray(&gImageRoot)[synsetCount];
    workspace->incomingCodes = kNoCodesKept;
    uint32_t* incomingStart = reserveArray<uint32_t>(&workspace->incomingStart, synsetCount + 1);
    if (incomingStart == nullptr) return false;
    uint32_t* incoming = reserveArray<uint32_t>(&workspace->incoming, edgeCount);
    if (incoming == nullptr) return false;
    sortEdgesByTarget(followed, incomingStart, incoming);
    workspace->incomingCodes = followed;
    return true;
}

// ===========================================================================
// The shortest-path graph
// ===========================================================================

int32_t buildShortestPathGraph(SearchWorkspace* workspace, const EdgeList* followed,
                               const int* distances, const int* weights, uint32_t generation,
                               int32_t count, bool growFromTargets) {
    const uint32_t* edgeStart = followed->start;
    const uint32_t* targets = followed->targets;
    const signed char* codes = followed->codes;
    Visit* visits = static_cast<Visit*>(workspace->visits.data);
    int32_t* queue = static_cast<int32_t*>(workspace->queue.data);
    ChainNode* chains = static_cast<ChainNode*>(workspace->chains.data);
    int32_t* shortestEdges = static_cast<int32_t*>(workspace->shortestEdges.data);
    for (int32_t i = 0; i < count; ++i) chains[i] = {0, 0, 0};
    uint32_t edges = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t s = queue[i];
        int from = distances[s];
        chains[i].firstEdge = edges;
        for (uint32_t k = edgeStart[s]; k < edgeStart[s + 1]; ++k) {
            int weight = weights[codes[k]];
            int32_t t = static_cast<int32_t>(targets[k]);
            if (!isShortestPathEdge(from, weight, distances[t])) continue;
            Visit* visit = &visits[t];
            if (visit->generation != generation) {
                if (!growFromTargets) continue;
                *visit = {generation, count};
                chains[count] = {0, 0, 0};
                queue[count++] = t;
            }
            shortestEdges[edges++] = visit->slot;
            ++chains[visit->slot].pending;
        }
    }
    chains[count].firstEdge = edges;
    return count;
}

int32_t orderShortestPathGraph(SearchWorkspace* workspace, int32_t count, int32_t* deepest) {
    ChainNode* chains = static_cast<ChainNode*>(workspace->chains.data);
    const int32_t* shortestEdges = static_cast<const int32_t*>(workspace->shortestEdges.data);
    int32_t* ready = static_cast<int32_t*>(workspace->ready.data);
    int32_t tail = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (chains[i].pending == 0) ready[tail++] = i;
    }
    int32_t highest = 0;
    for (int32_t head = 0; head < tail; ++head) {
        int32_t i = ready[head];
        int32_t next = chains[i].level + 1;
        if (chains[i].level > highest) highest = chains[i].level;
        for (uint32_t e = chains[i].firstEdge; e < chains[i + 1].firstEdge; ++e) {
            ChainNode* target = &chains[shortestEdges[e]];
            if (target->level < next) target->level = next;
            if (--target->pending == 0) ready[tail++] = shortestEdges[e];
        }
    }
    *deepest = highest;
    return tail;
}
