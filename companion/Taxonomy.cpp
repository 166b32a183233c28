// Taxonomy and similarity: the hypernym hierarchy as NLTK's WordNet reader
// measures it. Every measure starts from a synset's ancestry, the synsets
// its Hypernym edges reach (itself included) with their breadth-first
// distances and their depths; in WordNet 3.0 an ancestry holds at most 35
// synsets, so it is kept in a short array searched from the front rather
// than in arrays over the whole image. Only Leacock-Chodorow's depth of a
// whole part of speech walks every synset, once per thread.
#include <cmath>
#include <cstring>

#include "VelkXPrivate.h"

VELK_IDENTIFY(sTaxonomyId, "Taxonomy.cpp");

// ===========================================================================
// Working arrays
// ===========================================================================

// An array that starts in the record itself and moves to the heap when it
// outgrows it; a failed move leaves it as it was and says so.
template <typename T, int32_t kInline>
struct GrowingArray {
    T inlineItems[kInline];
    T* items = inlineItems;
    int32_t count = 0;
    int32_t capacity = kInline;

    GrowingArray() = default;
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    ~GrowingArray() {
        if (items != inlineItems) releaseBlock(items);
    }
};

template <typename T, int32_t kInline>
static bool appendItem(GrowingArray<T, kInline>* array, T item) {
    if (array->count == array->capacity) {
        int32_t capacity = array->capacity * 2;
        T* items = static_cast<T*>(obtainBlock(sizeof(T) * static_cast<size_t>(capacity)));
        if (items == nullptr) return false;
        std::memcpy(items, array->items, sizeof(T) * static_cast<size_t>(array->count));
        if (array->items != array->inlineItems) releaseBlock(array->items);
        array->items = items;
        array->capacity = capacity;
    }
    array->items[array->count++] = item;
    return true;
}

// ===========================================================================
// Hypernyms
// ===========================================================================

// Calls visit with each Hypernym edge of the synset, in stored order: they
// all lie within the synset's hypernym span, which leaves out the Hyponym
// edges a general synset has hundreds of.
template <typename Visit>
static void forEachHypernymEdgeNumber(int32_t synset, Visit visit) {
    const uint32_t* edgeStart = getEdgeStartArray(&gImageRoot);
    const signed char* codes = getSynsetEdgeCodes(&gImageRoot);
    uint32_t end = edgeStart[synset] + gExtraStore.hypernymSpans[synset];
    for (uint32_t k = edgeStart[synset]; k < end; ++k) {
        if (codes[k] == Hypernym) visit(k);
    }
}

// The target of each, and whether the edge is an instance one (@i).
template <typename Visit>
static void forEachHypernymEdge(int32_t synset, Visit visit) {
    const uint32_t* targets = getEdgeTargetArray(&gImageRoot);
    forEachHypernymEdgeNumber(synset, [&](uint32_t k) {
        visit(static_cast<int32_t>(targets[k]), isInstanceEdge(static_cast<int32_t>(k)));
    });
}

// The targets alone, where the kind of edge does not matter.
template <typename Visit>
static void forEachHypernym(int32_t synset, Visit visit) {
    const uint32_t* targets = getEdgeTargetArray(&gImageRoot);
    forEachHypernymEdgeNumber(synset, [&](uint32_t k) { visit(static_cast<int32_t>(targets[k])); });
}

// ===========================================================================
// NLTK's names, which order synsets
// ===========================================================================

// The lemma text, a dot, a part-of-speech letter, a dot and a sense number.
constexpr int kNameBufferSize = kWordBufferSize + 16;
constexpr char kPosLetters[] = "nvar";
constexpr char kSimulatedRootName[] = "*ROOT*";

// NLTK names a synset after its first word: "dog.n.01".
static void formatSynsetName(int32_t synset, char* name) {
    if (synset == VELKX_SIMULATED_ROOT) {
        std::memcpy(name, kSimulatedRootName, sizeof kSimulatedRootName);
        return;
    }
    const char* word = findStoredWord(synset, 0);
    int pos = getSynsetPos(&gImageRoot, synset);
    // Counted from 1, as NLTK writes it.
    int32_t sense = findSenseNumber(synset, 0) + 1;
    int32_t length = 0;
    for (const char* c = word; *c != '\0'; ++c) {
        name[length++] = *c == ' ' ? '_' : lowercaseAscii(*c);
    }
    name[length++] = '.';
    name[length++] = kPosLetters[pos & 3];
    name[length++] = '.';
    char digits[12];
    int32_t digitCount = 0;
    for (; sense > 0 || digitCount < 2; sense /= 10) digits[digitCount++] = '0' + sense % 10;
    while (digitCount > 0) name[length++] = digits[--digitCount];
    name[length] = '\0';
}

static bool comesBeforeByName(int32_t a, int32_t b) {
    char nameA[kNameBufferSize];
    char nameB[kNameBufferSize];
    formatSynsetName(a, nameA);
    formatSynsetName(b, nameB);
    return std::strcmp(nameA, nameB) < 0;
}

// An insertion sort: the runs sorted here are a synset's hypernyms and a
// pair's lowest common hypernyms, one or two synsets nearly always, and a
// run of one formats no name.
static void sortByName(int32_t* synsets, int32_t count) {
    for (int32_t i = 1; i < count; ++i) {
        int32_t moving = synsets[i];
        int32_t j = i;
        for (; j > 0 && comesBeforeByName(moving, synsets[j - 1]); --j) synsets[j] = synsets[j - 1];
        synsets[j] = moving;
    }
}

// ===========================================================================
// The ancestry of a synset
// ===========================================================================

// The depth of a synset above which the hypernyms close a cycle (WordNet
// 3.0's inhibit.v.04 and restrain.v.01 are each other's hypernym): it has
// none, where NLTK's walk never ends.
constexpr int32_t kNoDepth = -1;

struct Ancestor {
    int32_t synset;
    int32_t distance;  // edges from the origin, breadth first
    int32_t pending;   // hyponyms in the ancestry not yet ordered
    int32_t minDepth;  // kNoDepth above a cycle
    int32_t maxDepth;
};

// The origin first, then the synsets in breadth-first order: the last one
// is the farthest.
struct Ancestry {
    GrowingArray<Ancestor, 64> members;
    GrowingArray<int32_t, 64> order;  // hyponyms before their hypernyms
};

static int32_t findAncestor(const Ancestry* ancestry, int32_t synset) {
    for (int32_t i = 0; i < ancestry->members.count; ++i) {
        if (ancestry->members.items[i].synset == synset) return i;
    }
    return -1;
}

static bool gatherAncestors(Ancestry* ancestry, int32_t origin) {
    if (!appendItem(&ancestry->members, Ancestor{origin, 0, 0, 0, 0})) return false;
    bool complete = true;
    for (int32_t head = 0; head < ancestry->members.count && complete; ++head) {
        int32_t synset = ancestry->members.items[head].synset;
        int32_t next = ancestry->members.items[head].distance + 1;
        forEachHypernym(synset, [&](int32_t target) {
            if (complete && findAncestor(ancestry, target) < 0) {
                complete = appendItem(&ancestry->members, Ancestor{target, next, 0, 0, 0});
            }
        });
    }
    return complete;
}

// Kahn's order from the origin up: a synset comes once every hyponym of it
// in the ancestry has come. A cycle keeps its synsets out, and those above
// them, and the origin too when it is on one.
static int orderAncestors(Ancestry* ancestry) {
    Ancestor* members = ancestry->members.items;
    for (int32_t i = 0; i < ancestry->members.count; ++i) {
        forEachHypernym(members[i].synset,
                        [&](int32_t target) { ++members[findAncestor(ancestry, target)].pending; });
    }
    if (members[0].pending != 0) return VELKX_OK;
    if (!appendItem(&ancestry->order, int32_t{0})) return VELKX_NO_MEMORY;
    bool complete = true;
    for (int32_t head = 0; head < ancestry->order.count && complete; ++head) {
        forEachHypernym(members[ancestry->order.items[head]].synset, [&](int32_t target) {
            int32_t i = findAncestor(ancestry, target);
            if (--members[i].pending == 0 && complete) complete = appendItem(&ancestry->order, i);
        });
    }
    return complete ? VELKX_OK : VELKX_NO_MEMORY;
}

// Hypernyms before their hyponyms: the order backwards. A synset left out
// of the order, or one with a hypernym of no depth, has no depth.
static void measureDepths(Ancestry* ancestry) {
    Ancestor* members = ancestry->members.items;
    for (int32_t i = 0; i < ancestry->members.count; ++i) {
        members[i].minDepth = members[i].maxDepth = kNoDepth;
    }
    for (int32_t k = ancestry->order.count - 1; k >= 0; --k) {
        Ancestor* member = &members[ancestry->order.items[k]];
        member->minDepth = member->maxDepth = 0;
        bool root = true;
        bool measured = true;
        forEachHypernym(member->synset, [&](int32_t target) {
            const Ancestor* hypernym = &members[findAncestor(ancestry, target)];
            if (hypernym->minDepth == kNoDepth) measured = false;
            if (root || hypernym->minDepth + 1 < member->minDepth) {
                member->minDepth = hypernym->minDepth + 1;
            }
            if (root || hypernym->maxDepth + 1 > member->maxDepth) {
                member->maxDepth = hypernym->maxDepth + 1;
            }
            root = false;
        });
        if (!measured) member->minDepth = member->maxDepth = kNoDepth;
    }
}

static int buildAncestry(Ancestry* ancestry, int32_t origin) {
    if (!gatherAncestors(ancestry, origin)) return VELKX_NO_MEMORY;
    int result = orderAncestors(ancestry);
    if (result == VELKX_OK) measureDepths(ancestry);
    return result;
}

static int32_t getFarthestDistance(const Ancestry* ancestry) {
    return ancestry->members.items[ancestry->members.count - 1].distance;
}

// ===========================================================================
// Depths
// ===========================================================================

static bool isSynset(int synset) {
    return isSynsetNumber(&gImageRoot, synset);
}

static int measureOrigin(int synset, int* depth, bool greatest) {
    if (!isSynset(synset) || depth == nullptr) return VELKX_BAD_ARGUMENT;
    Ancestry ancestry;
    int result = buildAncestry(&ancestry, synset);
    if (result != VELKX_OK) return result;
    const Ancestor* origin = &ancestry.members.items[0];
    if (origin->minDepth == kNoDepth) return VELKX_NOT_FOUND;
    *depth = greatest ? origin->maxDepth : origin->minDepth;
    return VELKX_OK;
}

extern "C" {

VELK_API int VELK_CALL calcVelkXMinDepth(int synset, int* depth) {
    return measureOrigin(synset, depth, false);
}

VELK_API int VELK_CALL calcVelkXMaxDepth(int synset, int* depth) {
    return measureOrigin(synset, depth, true);
}

}  // extern "C"

// ===========================================================================
// Hypernym paths
// ===========================================================================

// One synset of the path being walked, and its hypernyms in NLTK's order,
// which are choices[firstChoice] on.
struct HypernymLevel {
    int32_t synset;
    int32_t firstChoice;
    int32_t choiceCount;
    int32_t next;
};

struct HypernymWalk {
    GrowingArray<HypernymLevel, 32> levels;
    GrowingArray<int32_t, 64> choices;
    GrowingArray<int32_t, 32> path;
};

static bool isOnPath(const HypernymWalk* walk, int32_t synset) {
    for (int32_t i = 0; i < walk->levels.count; ++i) {
        if (walk->levels.items[i].synset == synset) return true;
    }
    return false;
}

// Appends the targets of the synset's hypernym edges of one kind, in name
// order.
static bool appendHypernymChoices(HypernymWalk* walk, int32_t synset, bool instance) {
    int32_t first = walk->choices.count;
    bool complete = true;
    forEachHypernymEdge(synset, [&](int32_t target, bool isInstance) {
        if (complete && isInstance == instance) complete = appendItem(&walk->choices, target);
    });
    sortByName(walk->choices.items + first, walk->choices.count - first);
    return complete;
}

// NLTK walks a synset's hypernyms before its instance hypernyms.
static bool enterLevel(HypernymWalk* walk, int32_t synset) {
    HypernymLevel level = {synset, walk->choices.count, 0, 0};
    if (!appendHypernymChoices(walk, synset, false) || !appendHypernymChoices(walk, synset, true)) {
        return false;
    }
    level.choiceCount = walk->choices.count - level.firstChoice;
    return appendItem(&walk->levels, level);
}

static void leaveLevel(HypernymWalk* walk) {
    walk->choices.count = walk->levels.items[--walk->levels.count].firstChoice;
}

// The levels run from the synset asked about up to a root; the path is
// reported root first. The host's answer, or -1 when no memory can be had.
static int reportPath(HypernymWalk* walk, VelkXPathCallback callback, void* host) {
    walk->path.count = 0;
    for (int32_t i = walk->levels.count - 1; i >= 0; --i) {
        if (!appendItem(&walk->path, walk->levels.items[i].synset)) return -1;
    }
    return callback(host, walk->path.items, walk->path.count) != 0;
}

extern "C" {

VELK_API int VELK_CALL enumVelkXHypernymPaths(VelkXPathCallback callback, void* host, int synset) {
    if (callback == nullptr || !isSynset(synset)) return VELKX_BAD_ARGUMENT;
    HypernymWalk walk;
    if (!enterLevel(&walk, synset)) return VELKX_NO_MEMORY;
    while (walk.levels.count > 0) {
        HypernymLevel* top = &walk.levels.items[walk.levels.count - 1];
        if (top->choiceCount == 0) {
            int answer = reportPath(&walk, callback, host);
            if (answer != 0) return answer < 0 ? VELKX_NO_MEMORY : VELKX_OK;
            leaveLevel(&walk);
        } else if (top->next == top->choiceCount) {
            leaveLevel(&walk);
        } else {
            int32_t hypernym = walk.choices.items[top->firstChoice + top->next++];
            if (!isOnPath(&walk, hypernym) && !enterLevel(&walk, hypernym)) {
                return VELKX_NO_MEMORY;
            }
        }
    }
    return VELKX_OK;
}

}  // extern "C"

// ===========================================================================
// Common hypernyms
// ===========================================================================

// A pair's two ancestries, built together.
struct PairAncestry {
    Ancestry a;
    Ancestry b;
};

static int buildPairAncestry(PairAncestry* pair, int32_t a, int32_t b) {
    int result = buildAncestry(&pair->a, a);
    return result == VELKX_OK ? buildAncestry(&pair->b, b) : result;
}

// The depth NLTK's lowest_common_hypernyms compares; the simulated root's
// is 0.
static int32_t getAncestorDepth(const Ancestry* ancestry, int32_t synset, bool useMinDepth) {
    if (synset == VELKX_SIMULATED_ROOT) return 0;
    const Ancestor* member = &ancestry->members.items[findAncestor(ancestry, synset)];
    return useMinDepth ? member->minDepth : member->maxDepth;
}

// The lowest common hypernyms in name order; none when the two ancestries
// share no synset and there is no simulated root, nor when a common one has
// no depth (NLTK's comparison of depths never ends there).
static bool findLowestCommon(const PairAncestry* pair, bool withRoot, bool useMinDepth,
                             GrowingArray<int32_t, 16>* lowest) {
    int32_t deepest = withRoot ? 0 : -1;
    if (withRoot && !appendItem(lowest, int32_t{VELKX_SIMULATED_ROOT})) return false;
    for (int32_t i = 0; i < pair->a.members.count; ++i) {
        int32_t synset = pair->a.members.items[i].synset;
        if (findAncestor(&pair->b, synset) < 0) continue;
        int32_t depth = getAncestorDepth(&pair->a, synset, useMinDepth);
        if (depth == kNoDepth) {
            lowest->count = 0;
            return true;
        }
        if (depth < deepest) continue;
        if (depth > deepest) lowest->count = 0;
        deepest = depth;
        if (!appendItem(lowest, synset)) return false;
    }
    sortByName(lowest->items, lowest->count);
    return true;
}

extern "C" {

VELK_API int VELK_CALL enumVelkXLowestCommonHypernyms(VelkXSynsetCallback callback, void* host,
                                                      int a, int b, int simulateRoot,
                                                      int useMinDepth) {
    if (callback == nullptr || !isSynset(a) || !isSynset(b)) return VELKX_BAD_ARGUMENT;
    PairAncestry pair;
    int result = buildPairAncestry(&pair, a, b);
    if (result != VELKX_OK) return result;
    GrowingArray<int32_t, 16> lowest;
    if (!findLowestCommon(&pair, simulateRoot != 0, useMinDepth != 0, &lowest)) {
        return VELKX_NO_MEMORY;
    }
    if (lowest.count == 0) return VELKX_NOT_FOUND;
    for (int32_t i = 0; i < lowest.count; ++i) {
        if (callback(host, lowest.items[i]) != 0) break;
    }
    return VELKX_OK;
}

}  // extern "C"

// ===========================================================================
// The shortest path through a common hypernym
// ===========================================================================

// NLTK's shortest_path_distance: the least sum of the two distances up to a
// common hypernym; the simulated root lies one edge above each synset's
// farthest hypernym. -1 when there is no common hypernym.
static int32_t measureThroughCommon(const Ancestry* a, const Ancestry* b, bool withRoot) {
    int32_t least = -1;
    if (withRoot) least = getFarthestDistance(a) + getFarthestDistance(b) + 2;
    for (int32_t i = 0; i < a->members.count; ++i) {
        int32_t j = findAncestor(b, a->members.items[i].synset);
        if (j < 0) continue;
        int32_t sum = a->members.items[i].distance + b->members.items[j].distance;
        if (least < 0 || sum < least) least = sum;
    }
    return least;
}

static int measureDistance(int a, int b, bool withRoot, int32_t* distance) {
    if (a == b) {
        *distance = 0;
        return VELKX_OK;
    }
    PairAncestry pair;
    int result = buildPairAncestry(&pair, a, b);
    if (result != VELKX_OK) return result;
    *distance = measureThroughCommon(&pair.a, &pair.b, withRoot);
    return *distance < 0 ? VELKX_NOT_FOUND : VELKX_OK;
}

// The distance from a synset of the ancestry's origin to the subsumer, a
// common hypernym: not always the origin's distance up to it, as a path up
// to one of the subsumer's own hypernyms and down to it may be shorter. The
// simulated root's ancestry is itself alone.
static int32_t measureToSubsumer(const Ancestry* origin, const Ancestry* above, int32_t subsumer,
                                 bool withRoot) {
    if (subsumer == VELKX_SIMULATED_ROOT) return getFarthestDistance(origin) + 1;
    return measureThroughCommon(origin, above, withRoot);
}

// NLTK's similarities simulate the root only when it is asked for and one
// of the synsets is not a noun: the nouns share {entity}.
static bool needsRoot(int a, int b, int simulateRoot) {
    return simulateRoot != 0 &&
           (getSynsetPos(&gImageRoot, a) != PosNoun || getSynsetPos(&gImageRoot, b) != PosNoun);
}

extern "C" {

VELK_API int VELK_CALL calcVelkXShortestPathDistance(int a, int b, int simulateRoot,
                                                     int* distance) {
    if (!isSynset(a) || !isSynset(b) || distance == nullptr) return VELKX_BAD_ARGUMENT;
    return measureDistance(a, b, simulateRoot != 0, distance);
}

VELK_API int VELK_CALL calcVelkXPathSimilarity(int a, int b, int simulateRoot, double* similarity) {
    if (!isSynset(a) || !isSynset(b) || similarity == nullptr) return VELKX_BAD_ARGUMENT;
    int32_t distance = 0;
    int result = measureDistance(a, b, needsRoot(a, b, simulateRoot), &distance);
    if (result == VELKX_OK) *similarity = 1.0 / (distance + 1);
    return result;
}

// The subsumer is a when a is among the lowest common hypernyms, which
// NLTK's wup_similarity asks for by min depth, the first of them otherwise.
static int32_t chooseSubsumer(const GrowingArray<int32_t, 16>* lowest, int32_t a) {
    for (int32_t i = 0; i < lowest->count; ++i) {
        if (lowest->items[i] == a) return a;
    }
    return lowest->items[0];
}

VELK_API int VELK_CALL calcVelkXWupSimilarity(int a, int b, int simulateRoot, double* similarity) {
    if (!isSynset(a) || !isSynset(b) || similarity == nullptr) return VELKX_BAD_ARGUMENT;
    bool withRoot = needsRoot(a, b, simulateRoot);
    PairAncestry pair;
    int result = buildPairAncestry(&pair, a, b);
    if (result != VELKX_OK) return result;
    GrowingArray<int32_t, 16> lowest;
    if (!findLowestCommon(&pair, withRoot, true, &lowest)) return VELKX_NO_MEMORY;
    if (lowest.count == 0) return VELKX_NOT_FOUND;
    int32_t subsumer = chooseSubsumer(&lowest, a);
    Ancestry above;
    if (subsumer != VELKX_SIMULATED_ROOT) {
        result = buildAncestry(&above, subsumer);
        if (result != VELKX_OK) return result;
    }
    int32_t lengthA = measureToSubsumer(&pair.a, &above, subsumer, withRoot);
    int32_t lengthB = measureToSubsumer(&pair.b, &above, subsumer, withRoot);
    double depth = getAncestorDepth(&pair.a, subsumer, false) + 1;
    *similarity = 2.0 * depth / (lengthA + lengthB + 2.0 * depth);
    return VELKX_OK;
}

}  // extern "C"

// ===========================================================================
// The depth of a part of speech
// ===========================================================================

constexpr int32_t kUnmeasured = -1;
constexpr int32_t kMeasuring = -2;

// The max depth of every synset reached from the start, into depths: a
// walk up with its own stack, a synset measured once all its hypernyms are.
// A hypernym still being measured closes a cycle and is passed over.
static bool measureUpwards(int32_t start, int32_t* depths, GrowingArray<int32_t, 64>* stack) {
    stack->count = 0;
    if (!appendItem(stack, start)) return false;
    depths[start] = kMeasuring;
    while (stack->count > 0) {
        int32_t synset = stack->items[stack->count - 1];
        int32_t unmeasured = -1;
        int32_t deepest = 0;
        forEachHypernym(synset, [&](int32_t target) {
            if (depths[target] == kUnmeasured && unmeasured < 0) unmeasured = target;
            if (depths[target] >= 0 && depths[target] + 1 > deepest) deepest = depths[target] + 1;
        });
        if (unmeasured < 0) {
            depths[synset] = deepest;
            --stack->count;
            continue;
        }
        depths[unmeasured] = kMeasuring;
        if (!appendItem(stack, unmeasured)) return false;
    }
    return true;
}

// NLTK's _compute_max_depth, with the simulated root for all but the nouns.
static int measurePartOfSpeech(int pos, int32_t* depth) {
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    int32_t* depths =
        static_cast<int32_t*>(obtainBlock(sizeof(int32_t) * static_cast<size_t>(synsetCount)));
    if (depths == nullptr) return VELKX_NO_MEMORY;
    for (int32_t s = 0; s < synsetCount; ++s) depths[s] = kUnmeasured;
    GrowingArray<int32_t, 64> stack;
    int32_t deepest = 0;
    int result = VELKX_OK;
    for (int32_t s = 0; s < synsetCount && result == VELKX_OK; ++s) {
        if (getSynsetPos(&gImageRoot, s) != pos) continue;
        if (depths[s] == kUnmeasured && !measureUpwards(s, depths, &stack)) {
            result = VELKX_NO_MEMORY;
        } else if (depths[s] > deepest) {
            deepest = depths[s];
        }
    }
    releaseBlock(depths);
    *depth = deepest + (pos == PosNoun ? 0 : 1);
    return result;
}

// The image never changes, so a thread keeps what it found.
static thread_local int32_t tTaxonomyDepths[4] = {kUnmeasured, kUnmeasured, kUnmeasured,
                                                  kUnmeasured};

static int findTaxonomyDepth(int pos, int32_t* depth) {
    if (tTaxonomyDepths[pos] == kUnmeasured) {
        int32_t measured = 0;
        int result = measurePartOfSpeech(pos, &measured);
        if (result != VELKX_OK) return result;
        tTaxonomyDepths[pos] = measured;
    }
    *depth = tTaxonomyDepths[pos];
    return VELKX_OK;
}

extern "C" {

VELK_API int VELK_CALL getVelkXTaxonomyDepth(int pos, int* depth) {
    if (pos < PosNoun || pos > PosAdverb || depth == nullptr) return VELKX_BAD_ARGUMENT;
    return findTaxonomyDepth(pos, depth);
}

VELK_API int VELK_CALL calcVelkXLchSimilarity(int a, int b, int simulateRoot, double* similarity) {
    if (!isSynset(a) || !isSynset(b) || similarity == nullptr) return VELKX_BAD_ARGUMENT;
    int pos = getSynsetPos(&gImageRoot, a);
    if (getSynsetPos(&gImageRoot, b) != pos) return VELKX_BAD_ARGUMENT;
    int32_t depth = 0;
    int result = findTaxonomyDepth(pos, &depth);
    if (result != VELKX_OK) return result;
    int32_t distance = 0;
    result = measureDistance(a, b, needsRoot(a, b, simulateRoot), &distance);
    if (result != VELKX_OK) return result;
    if (depth == 0) return VELKX_NOT_FOUND;
    *similarity = -std::log((distance + 1) / (2.0 * depth));
    return VELKX_OK;
}

}  // extern "C"

// ===========================================================================
// Information content
// ===========================================================================

// A frequency table: one value per synset, then the total of each PosCode.
static size_t getFrequencyTableSize() {
    return static_cast<size_t>(getSynsetCount(&gImageRoot)) + kPosCodeCount;
}

// A synset of one level of the walk up from a synset, and how many times
// NLTK's ic() lists it there: its walk (_iter_hypernym_lists) lists a
// hypernym once for each synset of the level below that reaches it before
// it has been seen, and so its own hypernyms as many times in turn.
struct LevelMember {
    int32_t synset;
    double times;
};

using Level = GrowingArray<LevelMember, 32>;

static bool isSeen(const GrowingArray<int32_t, 64>* seen, int32_t synset) {
    for (int32_t i = 0; i < seen->count; ++i) {
        if (seen->items[i] == synset) return true;
    }
    return false;
}

// The next level: the hypernyms of the level's synsets not seen yet, each
// with the times of the synsets that reach it added up.
static bool climbLevel(const Level* level, const GrowingArray<int32_t, 64>* seen, Level* next) {
    next->count = 0;
    bool complete = true;
    for (int32_t i = 0; i < level->count && complete; ++i) {
        forEachHypernym(level->items[i].synset, [&](int32_t target) {
            if (!complete || isSeen(seen, target)) return;
            for (int32_t j = 0; j < next->count; ++j) {
                if (next->items[j].synset == target) {
                    next->items[j].times += level->items[i].times;
                    return;
                }
            }
            complete = appendItem(next, LevelMember{target, level->items[i].times});
        });
    }
    return complete;
}

// Adds a weight to the synset and its hypernyms as NLTK's ic() adds a
// corpus word's weight to one of its synsets, and once to the total of its
// part of speech.
static bool addToAncestry(double* frequencies, int32_t synset, double weight) {
    GrowingArray<int32_t, 64> seen;
    Level levels[2];
    if (!appendItem(&levels[0], LevelMember{synset, 1})) return false;
    for (int current = 0; levels[current].count > 0; current = 1 - current) {
        const Level* level = &levels[current];
        for (int32_t i = 0; i < level->count; ++i) {
            frequencies[level->items[i].synset] += weight * level->items[i].times;
            if (!appendItem(&seen, level->items[i].synset)) return false;
        }
        if (!climbLevel(level, &seen, &levels[1 - current])) return false;
    }
    frequencies[getSynsetCount(&gImageRoot) + getSynsetPos(&gImageRoot, synset)] += weight;
    return true;
}

// The sum of the tag counts of a synset's words.
static double sumTagCounts(int32_t synset, int32_t* nextTagged) {
    int32_t end = getWordNumber(synset, 0) + getSynsetWordCount(&gImageRoot, synset);
    double sum = 0;
    for (; *nextTagged < gExtraStore.taggedWordCount && gExtraStore.taggedWords[*nextTagged] < end;
         ++*nextTagged) {
        sum += gExtraStore.tagCounts[*nextTagged];
    }
    return sum;
}

// Every synset and total starts at the smoothing (when positive, as in
// NLTK's ic()); each synset's tag counts then go to it and its hypernyms.
// Words are numbered synset by synset and the tagged ones listed in that
// order, so one pass over both finds each synset's counts.
static int fillTagFrequencies(double smoothing, double* frequencies) {
    size_t size = getFrequencyTableSize();
    for (size_t k = 0; k < size; ++k) frequencies[k] = smoothing > 0 ? smoothing : 0;
    int32_t nextTagged = 0;
    int32_t synsetCount = getSynsetCount(&gImageRoot);
    for (int32_t s = 0; s < synsetCount; ++s) {
        double sum = sumTagCounts(s, &nextTagged);
        if (sum > 0 && !addToAncestry(frequencies, s, sum)) return VELKX_NO_MEMORY;
    }
    return VELKX_OK;
}

// The table of the tag counts with NLTK's default smoothing, made on a
// thread's first use and kept for the thread: the image never changes.
struct FrequencyHolder {
    double* frequencies = nullptr;
    ~FrequencyHolder() { releaseBlock(frequencies); }
};

static constinit thread_local FrequencyHolder tTagFrequencies;
constexpr double kDefaultSmoothing = 1.0;

static int findTagFrequencies(const double** frequencies) {
    if (gExtraStore.taggedWordCount == 0) return VELKX_NOT_IN_RELEASE;
    if (tTagFrequencies.frequencies == nullptr) {
        double* made = static_cast<double*>(obtainBlock(sizeof(double) * getFrequencyTableSize()));
        if (made == nullptr) return VELKX_NO_MEMORY;
        if (fillTagFrequencies(kDefaultSmoothing, made) != VELKX_OK) {
            releaseBlock(made);
            return VELKX_NO_MEMORY;
        }
        tTagFrequencies.frequencies = made;
    }
    *frequencies = tTagFrequencies.frequencies;
    return VELKX_OK;
}

// The host's table, of the one size a table has, or the tag counts' for
// null.
static int chooseFrequencies(const double* given, size_t size, const double** frequencies) {
    if (given == nullptr) return size == 0 ? findTagFrequencies(frequencies) : VELKX_BAD_ARGUMENT;
    if (size != getFrequencyTableSize()) return VELKX_BAD_ARGUMENT;
    *frequencies = given;
    return VELKX_OK;
}

// NLTK's information_content in two steps: the checks and the ratio of the
// frequency to its total, then the content. VELKX_INFINITY for a frequency
// of 0, else -log(ratio). A frequency over a total of 0 is VELKX_NOT_FOUND
// (NLTK divides by zero); a ratio below zero, or not a number,
// VELKX_BAD_ARGUMENT (NLTK's logarithm refuses it).
struct ContentRatio {
    bool zeroFrequency;
    double ratio;
};

static int findContentRatio(const double* frequencies, int32_t synset, ContentRatio* found) {
    double frequency = frequencies[synset];
    found->zeroFrequency = frequency == 0;
    if (found->zeroFrequency) return VELKX_OK;
    double total = frequencies[getSynsetCount(&gImageRoot) + getSynsetPos(&gImageRoot, synset)];
    if (total == 0) return VELKX_NOT_FOUND;
    found->ratio = frequency / total;
    return found->ratio >= 0 ? VELKX_OK : VELKX_BAD_ARGUMENT;
}

static double getContentOfRatio(const ContentRatio* found) {
    return found->zeroFrequency ? VELKX_INFINITY : -std::log(found->ratio);
}

static int measureContent(const double* frequencies, int32_t synset, double* content) {
    ContentRatio found{};
    int result = findContentRatio(frequencies, synset, &found);
    if (result == VELKX_OK) *content = getContentOfRatio(&found);
    return result;
}

// The contents of a and b and the greatest content among their common
// hypernyms, with the first synset that has it in a's breadth-first order
// (0 and -1 when they have none).
struct PairContents {
    double a;
    double b;
    double subsumer;
    int32_t subsumerSynset;
};

static int measurePairContents(const double* frequencies, int32_t a, int32_t b,
                               PairContents* contents) {
    int result = measureContent(frequencies, a, &contents->a);
    if (result == VELKX_OK) result = measureContent(frequencies, b, &contents->b);
    if (result != VELKX_OK) return result;
    Ancestry above;
    Ancestry aboveB;
    if (!gatherAncestors(&above, a) || !gatherAncestors(&aboveB, b)) return VELKX_NO_MEMORY;
    contents->subsumer = 0;
    contents->subsumerSynset = -1;
    // The least ratio whose content was taken: a greater one has a smaller
    // content, which cannot win, so its logarithm is not needed.
    double leastRatio = 0;
    bool anyRatio = false;
    for (int32_t i = 0; i < above.members.count; ++i) {
        int32_t synset = above.members.items[i].synset;
        if (findAncestor(&aboveB, synset) < 0) continue;
        ContentRatio found{};
        result = findContentRatio(frequencies, synset, &found);
        if (result != VELKX_OK) return result;
        if (!found.zeroFrequency) {
            if (anyRatio && found.ratio > leastRatio) continue;
            leastRatio = found.ratio;
            anyRatio = true;
        }
        double content = getContentOfRatio(&found);
        if (contents->subsumerSynset < 0 || content > contents->subsumer) {
            contents->subsumer = content;
            contents->subsumerSynset = synset;
        }
    }
    return VELKX_OK;
}

// The checks every measure makes, then the pair's contents.
static int measureChecked(const double* given, size_t size, int a, int b, const double* result,
                          PairContents* contents) {
    if (!isSynset(a) || !isSynset(b) || result == nullptr) return VELKX_BAD_ARGUMENT;
    if (getSynsetPos(&gImageRoot, a) != getSynsetPos(&gImageRoot, b)) return VELKX_BAD_ARGUMENT;
    const double* frequencies = nullptr;
    int found = chooseFrequencies(given, size, &frequencies);
    if (found != VELKX_OK) return found;
    return measurePairContents(frequencies, a, b, contents);
}

extern "C" {

VELK_API int VELK_CALL getVelkXTagFrequencies(double smoothing, double* frequencies, size_t size) {
    if (frequencies == nullptr || size != getFrequencyTableSize()) return VELKX_BAD_ARGUMENT;
    if (gExtraStore.taggedWordCount == 0) return VELKX_NOT_IN_RELEASE;
    return fillTagFrequencies(smoothing, frequencies);
}

VELK_API int VELK_CALL calcVelkXInformationContent(const double* frequencies, size_t size,
                                                   int synset, double* content) {
    if (!isSynset(synset) || content == nullptr) return VELKX_BAD_ARGUMENT;
    const double* chosen = nullptr;
    int result = chooseFrequencies(frequencies, size, &chosen);
    return result == VELKX_OK ? measureContent(chosen, synset, content) : result;
}

VELK_API int VELK_CALL calcVelkXInformationContents(const double* frequencies, size_t size, int a,
                                                    int b, double* contents, int* subsumer) {
    PairContents pair{};
    if (subsumer == nullptr) return VELKX_BAD_ARGUMENT;
    int result = measureChecked(frequencies, size, a, b, contents, &pair);
    if (result != VELKX_OK) return result;
    contents[0] = pair.a;
    contents[1] = pair.b;
    contents[2] = pair.subsumer;
    *subsumer = pair.subsumerSynset;
    return VELKX_OK;
}

VELK_API int VELK_CALL calcVelkXResSimilarity(const double* frequencies, size_t size, int a, int b,
                                              double* similarity) {
    PairContents pair{};
    int result = measureChecked(frequencies, size, a, b, similarity, &pair);
    if (result == VELKX_OK) *similarity = pair.subsumer;
    return result;
}

VELK_API int VELK_CALL calcVelkXJcnSimilarity(const double* frequencies, size_t size, int a, int b,
                                              double* similarity) {
    // NLTK answers a synset with itself before it reads the table.
    if (a == b && isSynset(a) && similarity != nullptr) {
        const double* chosen = nullptr;
        int result = chooseFrequencies(frequencies, size, &chosen);
        if (result == VELKX_OK) *similarity = VELKX_INFINITY;
        return result;
    }
    PairContents pair{};
    int result = measureChecked(frequencies, size, a, b, similarity, &pair);
    if (result != VELKX_OK) return result;
    double difference = pair.a + pair.b - 2 * pair.subsumer;
    if (pair.a == 0 || pair.b == 0) {
        *similarity = 0;
    } else {
        *similarity = difference == 0 ? VELKX_INFINITY : 1 / difference;
    }
    return VELKX_OK;
}

VELK_API int VELK_CALL calcVelkXLinSimilarity(const double* frequencies, size_t size, int a, int b,
                                              double* similarity) {
    PairContents pair{};
    int result = measureChecked(frequencies, size, a, b, similarity, &pair);
    if (result != VELKX_OK) return result;
    if (pair.a + pair.b == 0) return VELKX_NOT_FOUND;
    *similarity = 2.0 * pair.subsumer / (pair.a + pair.b);
    return VELKX_OK;
}

}  // extern "C"
