// The Velk run-time library: trie decoding, the record- and image-level
// operations over the constant image, the exports, the lemma filter chain and
// the graph searches.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VelkPrivate.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sVelkId =
    "@(#)$Workfile: Velk.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

constinit const ImageRoot gImageRoot = {&gLemmaIndex, &gSynsetStore};

// ===========================================================================
// String trie
// ===========================================================================

int32_t getSubtreeSize(const TrieNode* trie, int32_t node) {
    return static_cast<int32_t>(trie[node].subtreeSize << 8) >> 8;
}

// The trie is in pre-order with ascending children, so a child's subtree is
// the run of nodes after it; the walk skips a whole subtree per step and
// needs no parent links. The scan of from's children begins after node c
// (c = from for the first child). When a trail is given, it receives the
// node of every character written.
static void walkToNode(const TrieNode* trie, int32_t from, int32_t c, NodeId node, char* buffer,
                       int32_t* length, DecodeTrail* trail) {
    int32_t end = from + getSubtreeSize(trie, from);
    while (c < end) {
        int32_t child = c + 1;
        int32_t last = child + getSubtreeSize(trie, child);
        if (child != node && (child > node || node > last)) {
            c = last;
            continue;
        }
        buffer[(*length)++] = static_cast<char>(trie[child].character);
        if (trail != nullptr) trail->nodes[*length] = child;
        if (child == node) return;
        c = child;
        end = last;
    }
}

void appendPath(const TrieNode* trie, int32_t from, NodeId node, char* buffer, int32_t* length) {
    walkToNode(trie, from, from, node, buffer, length, nullptr);
}

int32_t decodeString(const TrieNode* trie, NodeId node, char* buffer) {
    int32_t length = 0;
    appendPath(trie, 0, node, buffer, &length);
    buffer[length] = '\0';
    return length;
}

static bool isInSubtree(const TrieNode* trie, int32_t root, NodeId node) {
    return root <= node && node <= root + getSubtreeSize(trie, root);
}

// Keep the characters of the deepest trail node whose subtree holds the
// target, and walk on from there; when the target lies after the trail's next
// node, the siblings before that node need no second look.
int32_t decodeStringAlongTrail(const TrieNode* trie, DecodeTrail* trail, NodeId node) {
    int32_t length = trail->length;
    while (length > 0 && !isInSubtree(trie, trail->nodes[length], node)) --length;
    int32_t from = trail->nodes[length];
    if (from != node) {
        int32_t c = from;
        if (length < trail->length && trail->nodes[length + 1] < node) {
            c = trail->nodes[length + 1] - 1;
        }
        walkToNode(trie, from, c, node, trail->text, &length, trail);
    }
    trail->length = length;
    trail->text[length] = '\0';
    return length;
}

// ===========================================================================
// Lemma index
// ===========================================================================

int32_t getEntryCount(const LemmaIndex* index) {
    return index->entryCount;
}

LemmaEntry getLemmaEntry(const LemmaIndex* index, int32_t entry) {
    return index->entries[entry];
}

NodeId getLemmaNode(const LemmaIndex* index, int32_t entry) {
    return getLemmaEntry(index, entry).node;
}

int32_t getLemmaText(const LemmaIndex* index, int32_t entry, char* buffer) {
    return decodeString(index->trie, getLemmaNode(index, entry), buffer);
}

// The trail keeps its own copy of the text: the caller may change the buffer.
int32_t getLemmaTextAlongTrail(const LemmaIndex* index, int32_t entry, DecodeTrail* trail,
                               char* buffer) {
    int32_t length = decodeStringAlongTrail(index->trie, trail, getLemmaNode(index, entry));
    std::memcpy(buffer, trail->text, static_cast<size_t>(length) + 1);
    return length;
}

int32_t getFirstSense(const LemmaIndex* index, int32_t entry) {
    return getStartIndex(getLemmaEntry(index, entry).firstSensePos);
}

int32_t getSenseCount(const LemmaIndex* index, int32_t entry) {
    return getFirstSense(index, entry + 1) - getFirstSense(index, entry);
}

int getLemmaPos(const LemmaIndex* index, int32_t entry) {
    return getPosCode(getLemmaEntry(index, entry).firstSensePos);
}

int32_t getSenseSynset(const LemmaIndex* index, int32_t entry, int32_t senseNumber) {
    return index->senseSynsets[getFirstSense(index, entry) + senseNumber];
}

int32_t getSenseFanout(const LemmaIndex* index) {
    return index->senseFanout;
}

// ===========================================================================
// Synset store
// ===========================================================================

SynsetEntry getSynsetEntry(const SynsetStore* store, int32_t synset) {
    return store->synsets[synset];
}

int32_t getSynsetCount(const SynsetStore* store) {
    return store->synsetCount;
}

static int32_t getFirstWord(const SynsetStore* store, int32_t synset) {
    return getStartIndex(getSynsetEntry(store, synset).firstWordPos);
}

int32_t getSynsetWordCount(const SynsetStore* store, int32_t synset) {
    return getFirstWord(store, synset + 1) - getFirstWord(store, synset);
}

int32_t getWordText(const SynsetStore* store, int32_t word, char* buffer) {
    return decodeString(store->trie, store->wordNodes[word], buffer);
}

int32_t getSynsetWordText(const SynsetStore* store, int32_t synset, int32_t position,
                          char* buffer) {
    return getWordText(store, getFirstWord(store, synset) + position, buffer);
}

char getSynsetWordLexId(const SynsetStore* store, int32_t synset, int32_t position) {
    return store->wordLexIds[getFirstWord(store, synset) + position];
}

int getSynsetPos(const SynsetStore* store, int32_t synset) {
    return getPosCode(getSynsetEntry(store, synset).firstWordPos);
}

int32_t getGlossTokenCount(const SynsetStore* store, int32_t synset) {
    return static_cast<int32_t>(getSynsetEntry(store, synset + 1).firstGlossToken -
                                getSynsetEntry(store, synset).firstGlossToken);
}

NodeId getGlossToken(const SynsetStore* store, int32_t synset, int32_t position) {
    return store->glossTokens[getSynsetEntry(store, synset).firstGlossToken + position];
}

// Each token is decoded straight into the buffer at the end of the text, so
// its NUL is overwritten by the space that follows; the last token's NUL ends
// the text.
int32_t getGlossText(const SynsetStore* store, int32_t synset, char* buffer) {
    int32_t length = 0;
    int32_t count = getGlossTokenCount(store, synset);
    for (int32_t j = 0; j < count; ++j) {
        if (length != 0) buffer[length++] = ' ';
        length += decodeString(store->trie, getGlossToken(store, synset, j), buffer + length);
    }
    return length;
}

// ===========================================================================
// Relation graph
// ===========================================================================

uint32_t getFirstEdge(const SynsetStore* store, int32_t synset) {
    return store->edgeStart[synset];
}

int32_t getSynsetEdgeCount(const SynsetStore* store, int32_t synset) {
    return static_cast<int32_t>(getFirstEdge(store, synset + 1) - getFirstEdge(store, synset));
}

uint32_t getEdgeTarget(const SynsetStore* store, int32_t synset, int32_t position) {
    return store->edgeTargets[getFirstEdge(store, synset) + position];
}

const signed char* getSynsetEdgeCodes(const SynsetStore* store, int32_t synset) {
    return store->edgeCodes + getFirstEdge(store, synset);
}

int getEdgeCode(const SynsetStore* store, int32_t synset, int32_t position) {
    return getSynsetEdgeCodes(store, synset)[position];
}

const uint32_t* getEdgeTargetArray(const SynsetStore* store) {
    return store->edgeTargets;
}

const uint32_t* getEdgeStartArray(const SynsetStore* store) {
    return store->edgeStart;
}

// ===========================================================================
// Image-level forwarders
// ===========================================================================

int32_t getSenseFanout(const ImageRoot* root) {
    return getSenseFanout(root->lemmaIndex);
}

int32_t getSynsetCount(const ImageRoot* root) {
    return getSynsetCount(root->synsetStore);
}

int32_t getSynsetWordCount(const ImageRoot* root, int32_t synset) {
    return getSynsetWordCount(root->synsetStore, synset);
}

int32_t getSynsetWordText(const ImageRoot* root, int32_t synset, int32_t position, char* buffer) {
    return getSynsetWordText(root->synsetStore, synset, position, buffer);
}

char getSynsetWordLexId(const ImageRoot* root, int32_t synset, int32_t position) {
    return getSynsetWordLexId(root->synsetStore, synset, position);
}

int getSynsetPos(const ImageRoot* root, int32_t synset) {
    return getSynsetPos(root->synsetStore, synset);
}

int32_t getGlossText(const ImageRoot* root, int32_t synset, char* buffer) {
    return getGlossText(root->synsetStore, synset, buffer);
}

int32_t getSynsetEdgeCount(const ImageRoot* root, int32_t synset) {
    return getSynsetEdgeCount(root->synsetStore, synset);
}

uint32_t getEdgeTarget(const ImageRoot* root, int32_t synset, int32_t position) {
    return getEdgeTarget(root->synsetStore, synset, position);
}

int getEdgeCode(const ImageRoot* root, int32_t synset, int32_t position) {
    return getEdgeCode(root->synsetStore, synset, position);
}

const uint32_t* getEdgeStartArray(const ImageRoot* root) {
    return getEdgeStartArray(root->synsetStore);
}

const uint32_t* getEdgeTargetArray(const ImageRoot* root) {
    return getEdgeTargetArray(root->synsetStore);
}

const signed char* getSynsetEdgeCodes(const ImageRoot* root) {
    return getSynsetEdgeCodes(root->synsetStore, 0);
}

// ===========================================================================
// Exports: fixed values, synset words and gloss, children
// ===========================================================================

static const char kLexIdDigits[] = "0123456789ABCDEF";

constinit char gGlossBuffer[kGlossBufferSize] = {};

static int getLexIdValue(char lexId) {
    for (int i = 0; i < 16; ++i) {
        if (kLexIdDigits[i] == lexId) return i;
    }
    return -1;
}

extern "C" {

VELK_API int getVelkVersion(int* major, int* minor) {
    *major = 0;
    *minor = 72;
    return 0;
}

VELK_API int getVelkSynsetCount(void) {
    return getSynsetCount(&gImageRoot);
}

VELK_API int getVelkSenseFanout(void) {
    return getSenseFanout(&gImageRoot);
}

VELK_API int enumVelkSynsetWords(SynsetWordCallback callback, int synset) {
    char word[kWordBufferSize];
    int32_t count = getSynsetWordCount(&gImageRoot, synset);
    for (int32_t j = 0; j < count; ++j) {
        getSynsetWordText(&gImageRoot, synset, j, word);
        int lexId = getLexIdValue(getSynsetWordLexId(&gImageRoot, synset, j));
        callback(getSynsetPos(&gImageRoot, synset), word, lexId);
    }
    return 0;
}

VELK_API const char* getVelkSynsetGloss(int synset) {
    getGlossText(&gImageRoot, synset, gGlossBuffer);
    return gGlossBuffer;
}

// The sum is taken in unsigned arithmetic so that it wraps like the 32-bit
// two's-complement sum it stands for, also when the base is INT_MAX.
static int addWrapping(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

VELK_API int enumVelkSynsetChildren(SynsetChildCallback childCallback, int synset,
                                    const int* distances, const int* weights) {
    int32_t count = getSynsetEdgeCount(&gImageRoot, synset);
    int base = distances != nullptr ? distances[synset] : 0;
    for (int32_t i = 0; i < count; ++i) {
        int target = static_cast<int>(getEdgeTarget(&gImageRoot, synset, i));
        int code = getEdgeCode(&gImageRoot, synset, i);
        int weight = weights[code];
        if (weight == INT_MAX) continue;
        if (distances != nullptr && addWrapping(base, weight) != distances[target]) continue;
        childCallback(target, i, code);
    }
    return 0;
}

}  // extern "C"

// ===========================================================================
// Lemma enumeration
// ===========================================================================

// The filter memories and the key of the lemma filter. -1 is never a key, so
// the first sense that reaches a filter always starts a group.
constinit int gCurrentLemma = -1;
constinit int gLastPos = -1;
constinit int gLastLemma = -1;
constinit int gLastSenseNumber = -1;

void resetFilterMemories() {
    gLastPos = -1;
    gLastLemma = -1;
    gLastSenseNumber = -1;
}

static char lowercaseLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char* lowercaseInPlace(char* text) {
    for (char* c = text; *c != '\0'; ++c) *c = lowercaseLetter(*c);
    return text;
}

// Equal length and equal bytes once A-Z are mapped to a-z; nothing else is
// folded.
static bool equalIgnoringLetterCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lowercaseLetter(*a) != lowercaseLetter(*b)) return false;
    }
    return *a == *b;
}

// A new key at a filter is reported before the filter's test, and the
// memory follows the key whether or not anybody listens.
static void noteGroupKey(int key, int* memory, LemmaGroupCallback groupCallback, int pos,
                         const char* text, int senseNumber) {
    if (key == *memory) return;
    if (groupCallback != nullptr) groupCallback(pos, text, senseNumber);
    *memory = key;
}

int filterByPos(const LemmaFilterParams* params, int pos, char* text, int senseNumber) {
    noteGroupKey(pos, &gLastPos, params->posGroupCallback, pos, text, senseNumber);
    return params->posFilterOn == 0 || pos == params->pos;
}

// The key is the entry's NodeId, so the entries of one written form in
// several parts of speech make one group. The text is lower-cased in the
// enumeration's buffer only when the group callback fires.
int filterByLemma(const LemmaFilterParams* params, int pos, char* text, int senseNumber) {
    if (gCurrentLemma != gLastLemma) {
        if (params->lemmaGroupCallback != nullptr) {
            params->lemmaGroupCallback(pos, lowercaseInPlace(text), senseNumber);
        }
        gLastLemma = gCurrentLemma;
    }
    return params->lemmaFilterOn == 0 || equalIgnoringLetterCase(text, params->lemma);
}

int filterBySenseNumber(const LemmaFilterParams* params, int pos, char* text, int senseNumber) {
    noteGroupKey(senseNumber, &gLastSenseNumber, params->senseGroupCallback, pos, text,
                 senseNumber);
    return params->senseFilterOn == 0 || senseNumber == params->senseNumber;
}

void runFilterChain(const LemmaFilter* filterChain, const LemmaFilterParams* params, int pos,
                    char* text, int senseNumber, int synset, LemmaSynsetCallback synsetCallback) {
    for (const LemmaFilter* slot = filterChain; *slot != nullptr; ++slot) {
        if ((*slot)(params, pos, text, senseNumber) == 0) return;
    }
    if (synsetCallback != nullptr) synsetCallback(synset);
}

static bool isUnreachable(const int* distances, int32_t synset) {
    return distances != nullptr && distances[synset] == INT_MAX;
}

void enumerateLemmaSenses(const LemmaIndex* index, const LemmaFilter* filterChain,
                          const LemmaFilterParams* params, const int* distances,
                          LemmaSynsetCallback synsetCallback) {
    char text[kWordBufferSize];
    // Neighbouring entries lie close together in the trie, so each lemma is
    // decoded from where the last one's path parts from it.
    DecodeTrail trail = {};
    int32_t entryCount = getEntryCount(index);
    resetFilterMemories();
    for (int32_t i = 0; i < entryCount; ++i) {
        getLemmaTextAlongTrail(index, i, &trail, text);
        gCurrentLemma = getLemmaNode(index, i);
        int32_t senseCount = getSenseCount(index, i);
        int pos = getLemmaPos(index, i);
        for (int32_t j = 0; j < senseCount; ++j) {
            int32_t synset = getSenseSynset(index, i, j);
            if (isUnreachable(distances, synset)) continue;
            runFilterChain(filterChain, params, pos, text, j, synset, synsetCallback);
        }
    }
}

void enumerateLemmaSenses(const ImageRoot* root, const LemmaFilter* filterChain,
                          const LemmaFilterParams* params, const int* distances,
                          LemmaSynsetCallback synsetCallback) {
    enumerateLemmaSenses(root->lemmaIndex, filterChain, params, distances, synsetCallback);
}

// The host's slots are 0 to 2; a filter given any other slot is left out of
// the chain rather than written outside it.
static void placeFilter(LemmaFilter* filterChain, int slot, LemmaFilter filter) {
    if (slot >= 0 && slot < kFilterSlots - 1) filterChain[slot] = filter;
}

extern "C" VELK_API int enumVelkLemmas(LemmaSynsetCallback synsetCallback, const int* distances,
                                       int posFilterOn, int pos, int posSlot,
                                       LemmaGroupCallback posGroupCallback, int lemmaFilterOn,
                                       const char* lemma, int lemmaSlot,
                                       LemmaGroupCallback lemmaGroupCallback, int senseFilterOn,
                                       int senseNumber, int senseSlot,
                                       LemmaGroupCallback senseGroupCallback) {
    // A slot that no filter takes ends the chain there.
    LemmaFilter filterChain[kFilterSlots] = {};
    placeFilter(filterChain, posSlot, filterByPos);
    placeFilter(filterChain, lemmaSlot, filterByLemma);
    placeFilter(filterChain, senseSlot, filterBySenseNumber);
    const LemmaFilterParams params = {posFilterOn,   pos,         posGroupCallback,
                                      lemmaFilterOn, lemma,       lemmaGroupCallback,
                                      senseFilterOn, senseNumber, senseGroupCallback};
    // The terminator is stored last, so it stands whatever the slots given.
    filterChain[kFilterSlots - 1] = nullptr;
    enumerateLemmaSenses(&gImageRoot, filterChain, &params, distances, synsetCallback);
    return 0;
}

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
