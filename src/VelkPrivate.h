// Record types and internal operations of the Velk run-time library.
//
// The image is a set of constant arrays defined by the generated data module
// (VelkAll.cpp, which the build writes into build/data/velk_data/ with
// their bytes in VelkImage.bin beside it). They hold indices, never
// pointers, between their elements; every count is the difference of two
// neighbouring start positions, and every start array ends with an element
// carrying the totals. Only the two top records have external names:
// gLemmaIndex and gSynsetStore. A second generated module (VelkLinks.cpp)
// adds the trie's parent links, gTrieParents.
#ifndef VELK_PRIVATE_H
#define VELK_PRIVATE_H

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "Velk.h"
#include "VelkIdentify.h"

VELK_IDENTIFY(sVelkPrivateId, "VelkPrivate.h");

// --- The generated modules' arrays -----------------------------------------

// The data and links modules place their arrays' bytes, which the generator
// writes to VelkImage.bin, by the assembler (unless velkgen wrote them as C++
// initializers, --initializers): VELK_IMAGE_BYTES takes the
// lines, an .incbin of each array's part of the file (found in the folder
// the build names with -Wa,-I), and puts them in a read-only section;
// VELK_IMAGE_LABEL gives an array's declaration the label they place it at,
// and VELK_IMAGE_HIDE keeps a label other modules refer to out of the
// library's exports. On Windows the section is left for .text, where the
// assembler starts: the compiler emits the module's top-level assembly
// before its variables, and names each variable's section.
#if defined(_WIN32)
#define VELK_IMAGE_BYTES(lines) __asm__(".section .rdata,\"dr\"\n" lines ".text\n")
#define VELK_IMAGE_HIDE(label) ""
#define VELK_IMAGE_LABEL(label) __asm__(label)
#else
#define VELK_IMAGE_BYTES(lines) __asm__(".pushsection .rodata\n" lines ".popsection\n")
#define VELK_IMAGE_HIDE(label) ".hidden " label "\n"
#define VELK_IMAGE_LABEL(label) __asm__(label) __attribute__((visibility("hidden")))
#endif
static_assert(std::endian::native == std::endian::little,
              "the generator writes the arrays' bytes little-endian");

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
    // Per synset, plus one: where its gloss begins in glossText, which holds
    // each gloss as its tokens spell it, joined by spaces, with its NUL; a
    // synset whose start equals the next one's (every synset of the Open
    // English WordNet's edition) has its gloss decoded from the tokens.
    const uint32_t* glossStarts;
    const char* glossText;
    // Per word, plus one: where its text begins in wordText, which holds
    // each with its NUL, a synset's words in one run.
    const uint32_t* wordTextStarts;
    const char* wordText;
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
extern const NodeId gTrieParents[] VELK_IMAGE_LABEL("gTrieParents");
// Summary values of the data module: the most words and the most edges of
// one synset. No operation reads them.
extern const int32_t maxSynsetWords;
extern const int32_t maxSynsetEdges;

// The lemma lookup's table over the runs of the lemma index, the entries
// that share a folded key: a hash table of slots (described with makeKeySlot
// below), where a key lies in the slot its hash's low bits select or in the
// first one free after it, by linear probing, and each run's record, which
// holds all a lookup reads of it, in one cache line where it fits in one
// (64 bytes, the records array aligned to them):
//   word 0: the run's first entry in bits 0-23, its count of entries in
//           bits 24-30, bit 31 set when a spelling of the run holds a
//           hyphen or an apostrophe (kRunSpelledWithDropped)
//   then its folded key with its NUL, in whole words
//   then per entry: its sense count and PosCode as a PosStartWord, the
//           synset of each sense in sense order, and when bit 31 of word 0
//           is set, its text with its NUL in whole words.
struct LemmaKeyTable {
    uint32_t slotMask;  // the slot count (a power of two) less one
    int32_t recordBits;
    int32_t runCount;
    const uint32_t* slots;
    const uint32_t* records;
};

// The links module's third array, beside the trie's parent links: the
// table the lemma lookup finds an entry by.
extern const LemmaKeyTable gLemmaKeys;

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
// A lex id is stored as one digit: the digit of value v is kLexIdDigits[v].
// WordNet's files write upper-case hexadecimal digits, 0 to 15; the Open
// English WordNet's sense keys go above (16), hence the letters after F.
inline constexpr char kLexIdDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The value of a lex id digit, -1 for a character that is none.
inline int getLexIdValue(char digit) {
    for (int i = 0; i < static_cast<int>(sizeof kLexIdDigits) - 1; ++i) {
        if (kLexIdDigits[i] == digit) return i;
    }
    return -1;
}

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

// Equal length and equal bytes once A-Z are mapped to a-z.
bool equalIgnoringLetterCase(const char* a, const char* b);

// The lemma lookup's hash of a text's folded key (FNV-1a over its bytes,
// then mixed so that the low bits depend on every byte): texts with equal
// folded keys hash alike. The generator fills the table with it.
constexpr uint64_t hashFoldedKey(const char* text) {
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (; *text != '\0'; ++text) {
        if (isDroppedFromFoldedKey(*text)) continue;
        hash = (hash ^ static_cast<unsigned char>(lowercaseAscii(*text))) * 0x100000001B3ULL;
    }
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 33);
}

// A slot of the key table, 0 when free: its run's record's place in
// records plus one in the low bits bits, and above them the top bits of its
// key's hash as a tag (none when bits is 32).
constexpr uint32_t getHashTag(uint64_t hash, int32_t bits) {
    return bits >= 32 ? 0 : static_cast<uint32_t>(hash >> 32) >> bits;
}
constexpr uint32_t getSlotTag(uint32_t slot, int32_t bits) {
    return bits >= 32 ? 0 : slot >> bits;
}
constexpr int32_t getSlotRecord(uint32_t slot, int32_t bits) {
    return static_cast<int32_t>(bits >= 32 ? slot : slot & ((1u << bits) - 1)) - 1;
}
constexpr uint32_t makeKeySlot(uint64_t hash, int32_t record, int32_t bits) {
    return getHashTag(hash, bits) << (bits % 32) | static_cast<uint32_t>(record + 1);
}

// The fields of a run record's first word.
constexpr uint32_t kRunSpelledWithDropped = 0x80000000u;
constexpr int kRunCountShift = 24;
constexpr uint32_t kRunFirstEntryMask = (1u << kRunCountShift) - 1;
constexpr uint32_t kRunCountLimit = 1u << 7;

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
// The text of a synset's word as wordText holds it.
const char* findSynsetWordText(const SynsetStore* store, int32_t synset, int32_t position);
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
// Whether a number names a synset of the image: 0 to the count - 1.
inline bool isSynsetNumber(const ImageRoot* root, int32_t synset) {
    return synset >= 0 && synset < getSynsetCount(root);
}
int32_t getSynsetWordCount(const ImageRoot* root, int32_t synset);
char getSynsetWordLexId(const ImageRoot* root, int32_t synset, int32_t position);
int getSynsetPos(const ImageRoot* root, int32_t synset);
// The words enumVelkSynsetWords reports, and its host-pointer variant in
// the companion: visit(pos, text, lex id value, position) for each word of
// the valid synset in stored order, until visit returns false.
template <class Visit>
void visitSynsetWords(const ImageRoot* root, int32_t synset, Visit visit) {
    int pos = getSynsetPos(root, synset);
    int32_t count = getSynsetWordCount(root, synset);
    for (int32_t j = 0; j < count; ++j) {
        const char* word = findSynsetWordText(root->synsetStore, synset, j);
        int lexId = getLexIdValue(getSynsetWordLexId(root, synset, j));
        if (!visit(pos, word, lexId, static_cast<int>(j))) return;
    }
}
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

// The filter memories are read and written for every sense a lookup
// reports. They keep the general TLS model: the initial-exec model marks
// the whole library STATIC_TLS, and the C library then places all of its
// thread-local storage (848 bytes for libvelkx) in the small static space
// it keeps for libraries opened later, where two releases' libvelkx fit
// and a third failed to load ("cannot allocate memory in static TLS
// block"). The libraries are compiled with TLS descriptors where the
// compiler has them (-mtls-dialect=gnu2, src/CMakeLists.txt), which make
// an access a fixed offset once the C library has placed the block.
#if defined(__ELF__)
#define VELK_FAST_THREAD_LOCAL __attribute__((visibility("hidden")))
#else
#define VELK_FAST_THREAD_LOCAL
#endif
extern thread_local int gCurrentLemma VELK_FAST_THREAD_LOCAL;
extern thread_local int gLastPos VELK_FAST_THREAD_LOCAL;
extern thread_local int gLastLemma VELK_FAST_THREAD_LOCAL;
extern thread_local int gLastSenseNumber VELK_FAST_THREAD_LOCAL;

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
// The entry of a lemma of the image's index (gLemmaIndex, by gLemmaKeys) in
// one part of speech, its text compared ignoring the case of A-Z only; -1
// when there is none.
int32_t findLemmaEntry(const char* lemma, int pos);
// The same for every part of speech at once: entries[pos] for each PosCode.
void findLemmaEntries(const char* lemma, int32_t* entries);
// enumVelkLemmas's body; with mayLookUp false it passes over every entry
// whatever the filters (the reference the lookup is tested against).
int enumerateLemmasWith(bool mayLookUp, LemmaSynsetCallback synsetCallback, const int* distances,
                        int posFilterOn, int pos, int posSlot, LemmaGroupCallback posGroupCallback,
                        int lemmaFilterOn, const char* lemma, int lemmaSlot,
                        LemmaGroupCallback lemmaGroupCallback, int senseFilterOn, int senseNumber,
                        int senseSlot, LemmaGroupCallback senseGroupCallback);

// --- Heap blocks -----------------------------------------------------------

// The searches' only memory. A separate module, so that tests can link a
// version that fails on demand.
void* obtainBlock(size_t bytes);
void* resizeBlock(void* block, size_t bytes);
void releaseBlock(void* block);

// --- The shortest-path graph -----------------------------------------------

// Whether an edge of this weight, from a synset at fromDistance to one at
// toDistance, lies on the shortest-path graph: its code is followed and its
// weight added to the source's distance, in wrapping 32-bit arithmetic,
// gives the target's distance. The depth and path searches, their reference
// walks and enumVelkSynsetChildren all ask this one question.
inline bool isShortestPathEdge(int fromDistance, int weight, int toDistance) {
    return weight != INT_MAX && addWrapping(fromDistance, weight) == toDistance;
}

// The edges enumVelkSynsetChildren reports, and its host-pointer variant in
// the companion: visit(target, position, code) for each edge leaving the
// valid synset whose code weights follows, only those on the shortest-path
// graph when distances is not null, until visit returns false.
template <class Visit>
void visitFollowedEdges(const ImageRoot* root, int32_t synset, const int* distances,
                        const int* weights, Visit visit) {
    int32_t count = getSynsetEdgeCount(root, synset);
    int base = distances != nullptr ? distances[synset] : 0;
    for (int32_t i = 0; i < count; ++i) {
        int target = static_cast<int>(getEdgeTarget(root, synset, i));
        int code = getEdgeCode(root, synset, i);
        int weight = weights[code];
        if (weight == INT_MAX) continue;
        if (distances != nullptr && !isShortestPathEdge(base, weight, distances[target])) continue;
        if (!visit(target, static_cast<int>(i), code)) return;
    }
}

// --- Search workspace ------------------------------------------------------

// One array of the workspace: obtained on first need, enlarged when a call
// needs more, and kept between calls.
struct WorkArray {
    void* data = nullptr;
    size_t bytes = 0;
};

// Per synset reached by the depth search (or marked by the path search):
// where its shortest-path edges begin in the compact edge list, how many of
// its incoming shortest-path edges are not yet ordered, and the longest
// chain of edges that ends at it.
struct ChainNode {
    uint32_t firstEdge;
    int32_t pending;
    int32_t level;
};

// One level of the path search's stack: its synset and the image index of
// the edge the walk left it by.
struct PathLevel {
    int32_t synset;
    uint32_t cursor;
};

// A synset's visit by one search: the search's generation, and the synset's
// place in its queue. Both fields share a cache line, as a search reads them
// together.
struct Visit {
    uint32_t generation;
    int32_t slot;
};

// The edges a search follows, laid out as the image's: synset s's are
// start[s] up to start[s + 1], each with its target and its code, in the
// image's order.
struct EdgeList {
    const uint32_t* start;
    const uint32_t* targets;
    const signed char* codes;
};

// The codes a set of weights follows: bit c set when weights[c] is not
// INT_MAX.
uint32_t getFollowedCodes(const int* weights);
// The mark of a set of codes no array of the workspace holds yet: no set of
// relation codes has bit 31.
constexpr uint32_t kNoCodesKept = 0xFFFFFFFFu;

// The searches' memory on one thread. Arrays indexed by synset are never
// cleared between calls: a synset is visited (or marked) by a call when its
// visit holds the call's generation, and the other arrays are read only
// where a visit or a queue says they were written by this call.
struct SearchWorkspace {
    uint32_t generation = 0;
    WorkArray visits;                       // Visit per synset, zeroed when obtained
    WorkArray queue;                        // int32_t per synset: visit order
    WorkArray nextInBucket;                 // int32_t per synset: the distance search's
    WorkArray prevInBucket;                 //   bucket lists,
    WorkArray bucketHeads;                  //   and their heads
    WorkArray heap;                         // uint64_t per edge, plus one
    WorkArray chains;                       // ChainNode per synset, plus one
    WorkArray shortestEdges;                // int32_t per edge: targets' places in queue
    WorkArray ready;                        // int32_t per synset: Kahn's queue
    uint32_t incomingCodes = kNoCodesKept;  // the codes incoming holds
    WorkArray incomingStart;                // uint32_t per synset, plus one
    WorkArray incoming;                     // uint32_t per edge: source << 8 | code
    WorkArray levels;                       // PathLevel per level of the path stack, or
                                            //   per synset of the depth search's walk back
    uint32_t forwardCodes = kNoCodesKept;   // the codes the forward arrays hold
    WorkArray forwardStart;                 // uint32_t per synset, plus one
    WorkArray forwardTargets;               // uint32_t per edge
    WorkArray forwardCodeArray;             // signed char per edge
};

// The calling thread's workspace; its arrays go back to the heap when the
// thread ends, or at releaseSearchWorkspace.
SearchWorkspace* getSearchWorkspace();
void releaseSearchWorkspace();

// Makes the array hold at least bytes (count elements of T; their values
// undefined) and returns it, or null when no block can be had.
void* reserveBytes(WorkArray* array, size_t bytes);
template <typename T>
T* reserveArray(WorkArray* array, size_t count) {
    return static_cast<T*>(reserveBytes(array, sizeof(T) * count));
}

// The visits, zeroed when first obtained, or null.
Visit* reserveVisits(SearchWorkspace* workspace);
// A generation no visit holds yet (the visits are cleared when the count
// wraps around).
uint32_t beginGeneration(SearchWorkspace* workspace, Visit* visits);

// The image's edges of the followed codes alone, so that a search reads no
// edge it does not follow: the image's own arrays when every code is
// followed, otherwise a copy the workspace keeps for the last set of codes
// asked for (one pass over the image's edges when the set changes). False
// when no block can be had.
bool reserveFollowedEdges(SearchWorkspace* workspace, uint32_t followed, EdgeList* edges);

// The image's edges of the followed codes by target, kept like the
// followed edges: the incoming edges of synset t are
// incoming[incomingStart[t]] up to incoming[incomingStart[t + 1]], each its
// source << kIncomingCodeBits | its code, in the order of their sources.
// False when no block can be had.
constexpr int kIncomingCodeBits = 8;
bool reserveIncomingEdges(SearchWorkspace* workspace, uint32_t followed);

// The shortest-path graph over the followed edges of the synsets queue[0]
// up to queue[count - 1] (each visited in generation, at its place in the
// queue): stores each
// one's shortest-path edges to visited synsets compactly, as places, and
// counts its incoming ones. With growFromTargets, a target not yet visited
// joins the queue; without, only visited ones count. Returns the synsets it
// holds.
int32_t buildShortestPathGraph(SearchWorkspace* workspace, const EdgeList* edges,
                               const int* distances, const int* weights, uint32_t generation,
                               int32_t count, bool growFromTargets);
// Orders that graph (Kahn), raising each synset's level to the longest
// chain that reaches it from a synset with no incoming edge; returns how
// many synsets it ordered (fewer than count: the edges hold a cycle) and
// the highest level in *deepest.
int32_t orderShortestPathGraph(SearchWorkspace* workspace, int32_t count, int32_t* deepest);

// --- Path enumeration ------------------------------------------------------

// A step of a host's path that does not follow the graph ends the process.
[[noreturn]] void abortForeignPath();
// The levels the path search's stack holds: every level of the path handed
// in as well as maxDepth + 1.
int32_t getPathCapacity(int32_t length, int32_t maxDepth);

// --- Reference walks -------------------------------------------------------

// The marked depth-first walk the three searches were first written as,
// still the distance search when a followed weight is negative
// (ReferenceWalks.cpp), and with its depth and path rules the reference the
// fast searches are tested against (ReferencePasses.cpp, which only the tests
// and benchmarks link). Each run obtains its own arrays and releases them
// before it returns; the record it runs in keeps the walk's figures for
// tests and benchmarks. A zeroed record is ready to run.
struct ReferenceWalk {
    int32_t depth;
    int32_t deepest;
    int32_t capacity;
    int64_t levelEntries;
    int32_t* stack;
    uint32_t* firstEdge;
    uint32_t* endEdge;
    uint32_t* cursor;
    int32_t* edgeCount;
    int32_t* pendingDepth;
    int32_t* levels;
    const uint32_t* edgeStart;
    const uint32_t* edgeTargets;
    const signed char* edgeCodes;
    int* distances;
    const int* weights;
    int32_t goal;
    int32_t resume;
    bool outOfRange;  // the distance walk met a sum the int range cannot hold
};

// Levels the reference walks' stacks start with.
constexpr int32_t kInitialCapacity = 2800;

// The empty mark of pendingDepth and of the depth walk's levels.
constexpr int32_t kNoLevel = INT32_MIN;

// The walk's steps, which the rules of ReferencePasses.cpp share. The arrays
// are obtained all, even after one is refused (1), and released all, levels
// included.
int obtainWalkArrays(ReferenceWalk* walk, int32_t capacity);
void releaseWalkArrays(ReferenceWalk* walk);
void beginReferenceWalk(ReferenceWalk* walk, int32_t start, const int* distances,
                        const int* weights);
void enterWalkLevel(ReferenceWalk* walk);
int32_t getWalkTarget(const ReferenceWalk* walk, uint32_t edge);
int getWalkWeight(const ReferenceWalk* walk, uint32_t edge);
// Walks from the start, calling the rule on every level it enters; the rule
// marks in pendingDepth the targets the walk is to enter next.
typedef void (*WalkRule)(ReferenceWalk* walk, int32_t synset);
void runMarkedWalk(ReferenceWalk* walk, WalkRule rule);

// The three searches as the exports once ran them, with the same results,
// failure codes and ends of the process. Only the first is in the libraries.
int runReferenceDistances(ReferenceWalk* walk, int32_t start, int* distances, const int* weights);
int runReferenceDepth(ReferenceWalk* walk, int32_t start, const int* distances, const int* weights,
                      int* depth);
int runReferencePaths(ReferenceWalk* walk, const int* distances, const int* weights, PathStep* path,
                      int* pathLength, int32_t goal, int32_t maxDepth, int32_t resume);

// The type of enumVelkLemmas, and enumVelkLemmas always by the pass over
// every entry: the same arguments, the same reports (ReferencePasses.cpp).
typedef decltype(enumVelkLemmas) LemmaEnumeration;
extern LemmaEnumeration* const enumerateLemmasByFullPass;

#endif  // VELK_PRIVATE_H
