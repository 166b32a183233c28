// Record types and internal operations of the Velk run-time library.
//
// The image is a set of constant arrays defined by the generated data module
// (data/VelkAll.cpp). They hold indices, never pointers, between their
// elements; every count is the difference of two neighbouring start
// positions, and every start array ends with an element carrying the totals.
// Only the two top records have external names: gLemmaIndex and gSynsetStore.
// A second generated module (data/VelkLinks.cpp) adds the trie's parent
// links, gTrieParents.
#ifndef VELK_PRIVATE_H
#define VELK_PRIVATE_H

#include <cstddef>
#include <cstdint>

#include "Velk.h"

#ifndef VELK_VERSION_STRING
#define VELK_VERSION_STRING ""
#endif

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sVelkPrivateId =
    "@(#)$Workfile: VelkPrivate.h $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

// A string's id: the index of the trie node of its last character.
typedef int32_t NodeId;

// A start index in bits 0-28 (signed 29-bit) and a PosCode in bits 29-31
// (signed 3-bit).
typedef uint32_t PosStartWord;

// One node of the pre-order string trie.
struct TrieNode {
    uint32_t character;    // low 8 bits: the byte on the edge into this node
    uint32_t subtreeSize;  // low 24 bits, signed: nodes below this one
};

struct LemmaEntry {
    NodeId node;                 // the lemma's stored spelling
    PosStartWord firstSensePos;  // first sense in senseSynsets, PosCode
};

struct SynsetEntry {
    uint32_t firstGlossToken;   // first token in glossTokens
    PosStartWord firstWordPos;  // first word in wordNodes/wordLexIds, PosCode
};

// The lemma side of the image. Field order is part of the image format.
struct LemmaIndex {
    int32_t entryCount;
    int32_t senseCount;
    const TrieNode* trie;
    int32_t maxLemmaLength;
    const LemmaEntry* entries;
    const int32_t* senseSynsets;
    int32_t senseFanout;
};

// The synset side of the image. Field order is part of the image format.
struct SynsetStore {
    const TrieNode* trie;
    int32_t maxWordLength;
    int32_t maxGlossLength;
    int32_t synsetCount;
    const SynsetEntry* synsets;
    const uint32_t* edgeStart;
    const NodeId* glossTokens;
    int32_t edgeCount;
    const signed char* edgeCodes;
    const uint32_t* edgeTargets;
    int32_t wordCount;
    const NodeId* wordNodes;
    const char* wordLexIds;
};

struct ImageRoot {
    const LemmaIndex* lemmaIndex;
    const SynsetStore* synsetStore;
};

// The two records of the generated data module.
extern const LemmaIndex gLemmaIndex;
extern const SynsetStore gSynsetStore;
// The parent of every node of the trie both records share, indexed like the
// trie (its end element included); -1 for the root and the end element. It
// comes from the links module, apart from the records, whose layout is the
// image format.
extern const NodeId gTrieParents[];
// Summary values of the data module: the most words and the most edges of
// one synset. No operation reads them.
extern const int32_t maxSynsetWords;
extern const int32_t maxSynsetEdges;

// The library's one root.
extern const ImageRoot gImageRoot;

// Largest index a PosStartWord can hold, plus one.
constexpr int32_t kStartLimit = 1 << 28;
// Most nodes a trie can hold below its root.
constexpr int32_t kTrieSizeLimit = (1 << 23) - 1;
// Edge targets must leave the top 8 bits clear.
constexpr int32_t kTargetLimit = 1 << 24;
constexpr int kWordBufferSize = VELK_WORD_BUFFER_SIZE;
constexpr int kGlossBufferSize = VELK_GLOSS_BUFFER_SIZE;
// A lex id is stored as one upper-case hexadecimal digit: the digit of value
// v is kLexIdDigits[v].
inline constexpr char kLexIdDigits[] = "0123456789ABCDEF";

// --- PosStartWord ----------------------------------------------------------

inline int32_t getStartIndex(PosStartWord word) {
    return static_cast<int32_t>(word << 3) >> 3;
}
inline int getPosCode(PosStartWord word) {
    return static_cast<int32_t>(word) >> 29;
}
inline PosStartWord makePosStartWord(int32_t start, int pos) {
    return (static_cast<uint32_t>(start) & 0x1FFFFFFFu) | (static_cast<uint32_t>(pos) << 29);
}

// The sum is taken in unsigned arithmetic so that it wraps like the 32-bit
// two's-complement sum it stands for, also when the base is INT_MAX.
inline int addWrapping(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// --- Letter case and the index key -----------------------------------------

// The one lower-casing of the library and the generator: WordNet's lemmas
// and the hosts' queries differ in the case of A-Z only, so every other byte
// is left alone.
constexpr char lowercaseAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Hyphens and apostrophes take no part in the folded key that orders the
// lemma entries; the generator sorts by it and the lemma lookup searches by
// it.
constexpr bool isDroppedFromFoldedKey(char c) {
    return c == '-' || c == '\'';
}

// --- String trie -----------------------------------------------------------

// The subtree size is a signed 24-bit field.
inline int32_t getSubtreeSize(const TrieNode* trie, int32_t node) {
    return static_cast<int32_t>(trie[node].subtreeSize << 8) >> 8;
}
// The text of a node, written with its NUL into buffer; returns its length.
// An id outside the root's subtree (the -1 of an end element, the trie's
// end element) decodes as the empty string. The scan finds the node from the
// root by skipping whole subtrees of siblings and needs no links: it is the
// reference the parent-link decoder is tested against.
int32_t decodeStringByScan(const TrieNode* trie, NodeId node, char* buffer);
// The same text, found by following the parent links up from the node: time
// in proportion to the text's length. Writes at most kWordBufferSize - 1
// characters (the generator refuses longer strings).
int32_t decodeString(const TrieNode* trie, const NodeId* parents, NodeId node, char* buffer);

// --- Lemma index -----------------------------------------------------------

int32_t getEntryCount(const LemmaIndex* index);
LemmaEntry getLemmaEntry(const LemmaIndex* index, int32_t entry);
NodeId getLemmaNode(const LemmaIndex* index, int32_t entry);
int32_t getLemmaText(const LemmaIndex* index, int32_t entry, char* buffer);
int32_t getFirstSense(const LemmaIndex* index, int32_t entry);
int32_t getSenseCount(const LemmaIndex* index, int32_t entry);
int getLemmaPos(const LemmaIndex* index, int32_t entry);
int32_t getSenseSynset(const LemmaIndex* index, int32_t entry, int32_t senseNumber);
int32_t getSenseFanout(const LemmaIndex* index);

// --- Synset store ----------------------------------------------------------

SynsetEntry getSynsetEntry(const SynsetStore* store, int32_t synset);
int32_t getSynsetCount(const SynsetStore* store);
int32_t getSynsetWordCount(const SynsetStore* store, int32_t synset);
int32_t getWordText(const SynsetStore* store, int32_t word, char* buffer);
int32_t getSynsetWordText(const SynsetStore* store, int32_t synset, int32_t position, char* buffer);
char getSynsetWordLexId(const SynsetStore* store, int32_t synset, int32_t position);
int getSynsetPos(const SynsetStore* store, int32_t synset);
int32_t getGlossTokenCount(const SynsetStore* store, int32_t synset);
NodeId getGlossToken(const SynsetStore* store, int32_t synset, int32_t position);
int32_t getGlossText(const SynsetStore* store, int32_t synset, char* buffer);

// --- Relation graph --------------------------------------------------------

uint32_t getFirstEdge(const SynsetStore* store, int32_t synset);
int32_t getSynsetEdgeCount(const SynsetStore* store, int32_t synset);
uint32_t getEdgeTarget(const SynsetStore* store, int32_t synset, int32_t position);
const signed char* getSynsetEdgeCodes(const SynsetStore* store, int32_t synset);
int getEdgeCode(const SynsetStore* store, int32_t synset, int32_t position);
const uint32_t* getEdgeTargetArray(const SynsetStore* store);
const uint32_t* getEdgeStartArray(const SynsetStore* store);

// --- Image-level forwarders ------------------------------------------------

int32_t getSenseFanout(const ImageRoot* root);
int32_t getSynsetCount(const ImageRoot* root);
int32_t getSynsetWordCount(const ImageRoot* root, int32_t synset);
int32_t getSynsetWordText(const ImageRoot* root, int32_t synset, int32_t position, char* buffer);
char getSynsetWordLexId(const ImageRoot* root, int32_t synset, int32_t position);
int getSynsetPos(const ImageRoot* root, int32_t synset);
int32_t getGlossText(const ImageRoot* root, int32_t synset, char* buffer);
int32_t getSynsetEdgeCount(const ImageRoot* root, int32_t synset);
uint32_t getEdgeTarget(const ImageRoot* root, int32_t synset, int32_t position);
int getEdgeCode(const ImageRoot* root, int32_t synset, int32_t position);
const uint32_t* getEdgeStartArray(const ImageRoot* root);
const uint32_t* getEdgeTargetArray(const ImageRoot* root);
const signed char* getSynsetEdgeCodes(const ImageRoot* root);

// --- Lemma enumeration -----------------------------------------------------

struct LemmaFilterParams {
    int posFilterOn;
    int pos;
    LemmaGroupCallback posGroupCallback;
    int lemmaFilterOn;
    const char* lemma;
    LemmaGroupCallback lemmaGroupCallback;
    int senseFilterOn;
    int senseNumber;
    LemmaGroupCallback senseGroupCallback;
};

typedef int (*LemmaFilter)(const LemmaFilterParams* params, int pos, char* text, int senseNumber);

constexpr int kFilterSlots = 4;

extern int gCurrentLemma;
extern int gLastPos;
extern int gLastLemma;
extern int gLastSenseNumber;

void resetFilterMemories();
char* lowercaseInPlace(char* text);
int filterByPos(const LemmaFilterParams* params, int pos, char* text, int senseNumber);
int filterByLemma(const LemmaFilterParams* params, int pos, char* text, int senseNumber);
int filterBySenseNumber(const LemmaFilterParams* params, int pos, char* text, int senseNumber);
void runFilterChain(const LemmaFilter* filterChain, const LemmaFilterParams* params, int pos,
                    char* text, int senseNumber, int synset, LemmaSynsetCallback synsetCallback);

// Whether a lookup by index reports what the reference pass reports: the
// lemma filter is on, and neither it nor a filter before it has a group
// callback.
bool canLookUpByIndex(const LemmaFilter* filterChain, const LemmaFilterParams* params);
// The type of enumVelkLemmas.
typedef decltype(enumVelkLemmas) LemmaEnumeration;
// enumVelkLemmas always by the reference pass: the same arguments, the same
// reports.
extern LemmaEnumeration* const enumerateLemmasByFullPass;

// --- Search workspace ------------------------------------------------------

// The empty mark of gPendingDepth and of the depth search's levels.
constexpr int32_t kNoLevel = INT32_MIN;
// Levels the distance and depth searches start with.
constexpr int32_t kInitialCapacity = 2800;

extern int32_t gDepth;
extern int32_t gDeepest;
extern int32_t gCapacity;
extern int32_t* gStack;
extern uint32_t* gFirstEdge;
extern uint32_t* gEndEdge;
extern uint32_t* gCursor;
extern int32_t* gEdgeCount;
extern int32_t* gPendingDepth;
// The graph and the caller's arrays, taken whole at the start of a search.
extern const uint32_t* gEdgeStart;
extern const uint32_t* gEdgeTargets;
extern const signed char* gEdgeCodes;
extern int* gDistances;
extern const int* gWeights;
extern int32_t* gLevels;
extern int32_t gGoal;
extern int32_t gResume;

int allocSearchWorkspace(int32_t capacity);
int growSearchWorkspace();
void freeSearchWorkspace();
void beginSearch(int32_t start, const int* distances, const int* weights);
void enterLevel();

void initDistances(int32_t start, int* distances);
void runDistanceWalk();
void initLevels(int32_t start, int32_t* levels);
void runDepthWalk();
void restorePath(const PathStep* path, int32_t length, int32_t goal, int32_t resume);
void runPathWalk();
void storePath(PathStep* path, int* pathLength);

// --- Heap blocks -----------------------------------------------------------

// The searches' only memory. A separate module, so that tests can link a
// version that fails on demand.
void* obtainBlock(size_t bytes);
void* resizeBlock(void* block, size_t bytes);
void releaseBlock(void* block);

#endif  // VELK_PRIVATE_H
