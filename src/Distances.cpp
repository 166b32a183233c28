// The distance search: a label-setting search from the start over the
// followed edges alone (SearchWorkspace.cpp), writing the host's array
// directly. One queue serves
// each kind of weights: a plain breadth-first queue when every followed code
// weighs the same, circular buckets (Dial) for weights up to 1023, a binary
// heap for larger ones. A negative weight is left to the reference walk.
#include <algorithm>
#include <climits>
#include <functional>

#include "VelkPrivate.h"

VELK_IDENTIFY(sDistancesId, "Distances.cpp");

// ===========================================================================
// The weights
// ===========================================================================

// The largest weight the bucket queue takes; its buckets are a power of two
// above the largest weight. Measured on WordNet 3.0 from 100 nouns with
// every code at a random weight, the buckets take a quarter of the heap's
// time with weights up to 16, 64 and 1000 alike, and their lists grow no
// longer: only the array of list heads (and a pass over the empty ones)
// grows with the weights.
static constexpr int kMostBucketWeight = 1023;
static constexpr int32_t kMostBuckets = 1024;
static constexpr int32_t kNoSynset = -1;

// The host's weights, copied so that the compiler need not read them again
// after each write to the host's distances (both are int arrays), and what
// they ask of the search.
struct WeightTable {
    int weight[VELK_RELATION_COUNT];
    uint32_t followed;  // bit c set: code c is followed
    int least;          // of the followed weights; INT_MAX when none is
    int most;
};

static WeightTable readWeights(const int* weights) {
    WeightTable table = {{}, 0, INT_MAX, 0};
    for (int c = 0; c < VELK_RELATION_COUNT; ++c) {
        table.weight[c] = weights[c];
        if (weights[c] == INT_MAX) continue;
        table.followed |= 1u << c;
        table.least = std::min(table.least, weights[c]);
        table.most = std::max(table.most, weights[c]);
    }
    return table;
}

// Every followed code at one weight (or none followed): hop counts suffice.
static bool isUniform(const WeightTable* table) {
    return table->followed == 0 || table->least == table->most;
}

// Within the caller limits every distance plus a followed weight stays below
// INT_MAX. A search that would reach it returns 1 at once and leaves the
// host's array as far as it got: INT_MAX marks an unreached synset, and the
// sum no longer has a value the array can hold.
static bool reachesLimit(int64_t sum) {
    return sum >= INT_MAX;
}

static void initDistances(int32_t start, int* distances) {
    std::fill(distances, distances + getSynsetCount(&gImageRoot), INT_MAX);
    distances[start] = 0;
}

// ===========================================================================
// One weight: breadth first
// ===========================================================================

// The host's array marks what the queue has seen: a synset is queued when
// its distance is first set, which is then its hop count times the weight.
// A synset with an edge whose sum would reach the limit ends the search.
static int runBreadthFirst(const WeightTable* table, const EdgeList& edges, int32_t start,
                           int* distances, int32_t* queue) {
    int64_t weight = table->most;
    int32_t tail = 0;
    queue[tail++] = start;
    for (int32_t head = 0; head < tail; ++head) {
        int32_t s = queue[head];
        int64_t next = distances[s] + weight;
        uint32_t k = edges.start[s], end = edges.start[s + 1];
        if (k < end && reachesLimit(next)) return 1;
        for (; k < end; ++k) {
            int32_t t = static_cast<int32_t>(edges.targets[k]);
            if (distances[t] != INT_MAX) continue;
            distances[t] = static_cast<int>(next);
            queue[tail++] = t;
        }
    }
    return 0;
}

// ===========================================================================
// Small weights: circular buckets
// ===========================================================================

// A synset is in a bucket exactly while its distance is finite and it is not
// yet settled; every queued distance lies within the current one plus the
// largest weight, so a bucket (distance modulo the bucket count) holds only
// synsets of one distance when the search reaches it.
struct BucketQueue {
    int32_t* next;
    int32_t* prev;
    int32_t* heads;
    int32_t mask;
    int32_t queued;
};

static void linkIntoBucket(BucketQueue* queue, int32_t synset, int distance) {
    int32_t* head = &queue->heads[distance & queue->mask];
    queue->next[synset] = *head;
    queue->prev[synset] = kNoSynset;
    if (*head != kNoSynset) queue->prev[*head] = synset;
    *head = synset;
}

static void unlinkFromBucket(BucketQueue* queue, int32_t synset, int distance) {
    int32_t next = queue->next[synset];
    int32_t prev = queue->prev[synset];
    if (prev != kNoSynset) {
        queue->next[prev] = next;
    } else {
        queue->heads[distance & queue->mask] = next;
    }
    if (next != kNoSynset) queue->prev[next] = prev;
}

// A smaller distance can only come to a synset that is not yet settled (a
// settled one lies at or below the current distance), so a finite distance
// here names the bucket the synset is in.
static void lowerDistance(BucketQueue* queue, int* distances, int32_t synset, int distance) {
    if (distances[synset] != INT_MAX) {
        unlinkFromBucket(queue, synset, distances[synset]);
    } else {
        ++queue->queued;
    }
    distances[synset] = distance;
    linkIntoBucket(queue, synset, distance);
}

static int32_t countBuckets(int most) {
    int32_t count = 1;
    while (count <= most) count *= 2;
    return count;
}

static int runBucketQueue(const WeightTable* table, const EdgeList& edges, int32_t start,
                          int* distances, SearchWorkspace* workspace) {
    BucketQueue queue;
    queue.next = static_cast<int32_t*>(workspace->nextInBucket.data);
    queue.prev = static_cast<int32_t*>(workspace->prevInBucket.data);
    queue.heads = static_cast<int32_t*>(workspace->bucketHeads.data);
    queue.mask = countBuckets(table->most) - 1;
    std::fill(queue.heads, queue.heads + queue.mask + 1, kNoSynset);
    queue.queued = 1;
    linkIntoBucket(&queue, start, 0);
    for (int64_t d = 0; queue.queued > 0; ++d) {
        int32_t* head = &queue.heads[d & queue.mask];
        while (*head != kNoSynset) {
            int32_t s = *head;
            unlinkFromBucket(&queue, s, static_cast<int>(d));
            --queue.queued;
            for (uint32_t k = edges.start[s], end = edges.start[s + 1]; k < end; ++k) {
                int weight = table->weight[edges.codes[k]];
                int64_t sum = d + weight;
                if (reachesLimit(sum)) return 1;
                int32_t t = static_cast<int32_t>(edges.targets[k]);
                if (sum < distances[t]) lowerDistance(&queue, distances, t, static_cast<int>(sum));
            }
        }
    }
    return 0;
}

// ===========================================================================
// Large weights: a binary heap
// ===========================================================================

// An entry is a distance in the high half and a synset in the low half, so
// that entries order by distance. A synset is pushed each time its distance
// falls, and an entry whose distance has fallen since is passed over; as
// each settled synset's edges are read once, an entry per edge and one for
// the start are the most the heap holds.
static uint64_t makeHeapEntry(int distance, int32_t synset) {
    return static_cast<uint64_t>(distance) << 32 | static_cast<uint32_t>(synset);
}

static int runHeapQueue(const WeightTable* table, const EdgeList& edges, int32_t start,
                        int* distances, uint64_t* heap) {
    std::greater<uint64_t> later;
    size_t size = 0;
    heap[size++] = makeHeapEntry(0, start);
    while (size > 0) {
        std::pop_heap(heap, heap + size, later);
        uint64_t entry = heap[--size];
        int d = static_cast<int>(entry >> 32);
        int32_t s = static_cast<int32_t>(entry & 0xFFFFFFFFu);
        if (d != distances[s]) continue;
        for (uint32_t k = edges.start[s], end = edges.start[s + 1]; k < end; ++k) {
            int weight = table->weight[edges.codes[k]];
            int64_t sum = int64_t{d} + weight;
            if (reachesLimit(sum)) return 1;
            int32_t t = static_cast<int32_t>(edges.targets[k]);
            if (sum >= distances[t]) continue;
            distances[t] = static_cast<int>(sum);
            heap[size++] = makeHeapEntry(distances[t], t);
            std::push_heap(heap, heap + size, later);
        }
    }
    return 0;
}

// ===========================================================================
// Export
// ===========================================================================

enum QueueKind { kBreadthFirst, kBuckets, kHeap };

static QueueKind chooseQueue(const WeightTable* table) {
    if (isUniform(table)) return kBreadthFirst;
    return table->most <= kMostBucketWeight ? kBuckets : kHeap;
}

// Everything the search may need is obtained before the host's array is
// written, so that a refusal leaves it untouched.
static bool reserveQueue(SearchWorkspace* workspace, QueueKind kind) {
    size_t synsetCount = static_cast<size_t>(getSynsetCount(&gImageRoot));
    size_t edgeCount = getEdgeStartArray(&gImageRoot)[synsetCount];
    switch (kind) {
        case kBreadthFirst:
            return reserveArray<int32_t>(&workspace->queue, synsetCount) != nullptr;
        case kBuckets:
            return reserveArray<int32_t>(&workspace->nextInBucket, synsetCount) != nullptr &&
                   reserveArray<int32_t>(&workspace->prevInBucket, synsetCount) != nullptr &&
                   reserveArray<int32_t>(&workspace->bucketHeads, kMostBuckets) != nullptr;
        case kHeap:
            return reserveArray<uint64_t>(&workspace->heap, edgeCount + 1) != nullptr;
    }
    return false;
}

static int runQueue(const WeightTable* table, QueueKind kind, const EdgeList& edges, int32_t start,
                    int* distances, SearchWorkspace* workspace) {
    switch (kind) {
        case kBreadthFirst:
            return runBreadthFirst(table, edges, start, distances,
                                   static_cast<int32_t*>(workspace->queue.data));
        case kBuckets:
            return runBucketQueue(table, edges, start, distances, workspace);
        case kHeap:
            return runHeapQueue(table, edges, start, distances,
                                static_cast<uint64_t*>(workspace->heap.data));
    }
    return 1;
}

extern "C" {

VELK_API int calcVelkDistances(int start, int* distances, const int* weights) {
    // The one way a host hands its thread's workspace back before the thread
    // ends.
    if (distances == nullptr) {
        releaseSearchWorkspace();
        return 1;
    }
    if (!isSynsetNumber(&gImageRoot, start) || weights == nullptr) return 1;
    WeightTable table = readWeights(weights);
    if (table.least < 0) {
        ReferenceWalk walk = {};
        return runReferenceDistances(&walk, start, distances, weights);
    }
    SearchWorkspace* workspace = getSearchWorkspace();
    QueueKind kind = chooseQueue(&table);
    EdgeList edges;
    if (!reserveQueue(workspace, kind) ||
        !reserveFollowedEdges(workspace, table.followed, &edges)) {
        return 1;
    }
    initDistances(start, distances);
    return runQueue(&table, kind, edges, start, distances, workspace);
}

}  // extern "C"
