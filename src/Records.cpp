// Record- and image-level operations over the constant image: the lemma
// index, the synset store and the relation graph.
#include <cstring>

#include "VelkPrivate.h"

// Reads the constant image through small accessors that do no bounds checks, so callers validate
// entry and synset numbers first, as the exports do with isSynsetNumber. Variable-length data lies
// in shared arrays: each record holds only where its run starts, and the next record's start ends
// it, so the last record needs a closing one behind it. Lemma text and tokenised glosses are
// decoded from the trie, while synset words and glosses with stored text are copied or pointed to
// directly. The overloads taking an ImageRoot pick the lemma index or the synset store and forward
// to the overload for it.
VELK_IDENTIFY(sRecordsId, "Records.cpp");

// Constant initialisation makes the root usable from any other static initialiser, whatever order
// the translation units are initialised in.
constinit const ImageRoot gImageRoot = {&gLemmaIndex, &gSynsetStore};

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

// The text is written into the caller's buffer, which must have room for the whole lemma and its
// NUL.
int32_t getLemmaText(const LemmaIndex* index, int32_t entry, char* buffer) {
    return decodeString(index->trie, gTrieParents, getLemmaNode(index, entry), buffer);
}

// firstSensePos packs two values, the start index taken here and the part-of-speech code that
// getLemmaPos takes from the same field.
int32_t getFirstSense(const LemmaIndex* index, int32_t entry) {
    return getStartIndex(getLemmaEntry(index, entry).firstSensePos);
}

// Starts of 40 and 43 in neighbouring entries give 3 senses. For the last entry this reads the
// element after it, which must exist and hold the end of the sense array.
int32_t getSenseCount(const LemmaIndex* index, int32_t entry) {
    return getFirstSense(index, entry + 1) - getFirstSense(index, entry);
}

int getLemmaPos(const LemmaIndex* index, int32_t entry) {
    return getPosCode(getLemmaEntry(index, entry).firstSensePos);
}

// senseNumber counts from 0 within the entry and must be below getSenseCount, or the lookup runs
// into the next entry's senses.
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

// Works like getSenseCount: the start of synset + 1 closes the run, also for the last synset.
int32_t getSynsetWordCount(const SynsetStore* store, int32_t synset) {
    return getFirstWord(store, synset + 1) - getFirstWord(store, synset);
}

// The word pool holds what the trie spells: a copy, from a line or two.
int32_t getWordText(const SynsetStore* store, int32_t word, char* buffer) {
    const char* text = store->wordText + store->wordTextStarts[word];
    // word indexes the whole pool, not one synset's words. Neighbouring starts differ by the text
    // and its NUL, so starts of 10 and 14 mean a length of 3 and a copy of 4 bytes.
    size_t length = store->wordTextStarts[word + 1] - store->wordTextStarts[word] - 1;
    std::memcpy(buffer, text, length + 1);
    return static_cast<int32_t>(length);
}

// Returns a pointer into the image itself, so nothing is copied and the caller must not free it.
const char* findSynsetWordText(const SynsetStore* store, int32_t synset, int32_t position) {
    return store->wordText + store->wordTextStarts[getFirstWord(store, synset) + position];
}

// Lex ids run parallel to the word starts, so the same word index serves both arrays.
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

// A gloss of the gloss text is copied from a line or a few. Otherwise each
// token is decoded straight into the buffer at the end of the text, so its
// NUL is overwritten by the space that follows; the last token's NUL ends
// the text. The generator refuses a synset without a gloss, but the buffer
// is a text even for one of no tokens.
int32_t getGlossText(const SynsetStore* store, int32_t synset, char* buffer) {
    uint32_t start = store->glossStarts[synset];
    uint32_t end = store->glossStarts[synset + 1];
    // Equal starts mark a gloss that has no stored text and must be built from its tokens.
    if (end > start) {
        // The stored range includes the NUL: a start of 100 and an end of 112 copy 12 bytes and
        // return 11.
        std::memcpy(buffer, store->glossText + start, end - start);
        return static_cast<int32_t>(end - start - 1);
    }
    buffer[0] = '\0';
    int32_t length = 0;
    int32_t count = getGlossTokenCount(store, synset);
    for (int32_t j = 0; j < count; ++j) {
        // Tokens of 3 and 5 characters put the space at index 3 and the second token at index 4,
        // for a returned length of 9.
        if (length != 0) buffer[length++] = ' ';
        length += decodeString(store->trie, gTrieParents, getGlossToken(store, synset, j),
                               buffer + length);
    }
    return length;
}

// ===========================================================================
// Relation graph
// ===========================================================================

uint32_t getFirstEdge(const SynsetStore* store, int32_t synset) {
    return store->edgeStart[synset];
}

// edgeStart also needs an element at index synsetCount, which the path search reads as the total
// number of edges.
int32_t getSynsetEdgeCount(const SynsetStore* store, int32_t synset) {
    return static_cast<int32_t>(getFirstEdge(store, synset + 1) - getFirstEdge(store, synset));
}

// position counts from 0 within the synset's own edges, whereas the path walk indexes the arrays
// by an edge's place in the whole graph.
uint32_t getEdgeTarget(const SynsetStore* store, int32_t synset, int32_t position) {
    return store->edgeTargets[getFirstEdge(store, synset) + position];
}

// The codes run parallel to edgeTargets, so one edge index fits both arrays.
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

// Synset 0's codes stand for the whole array, which the path walk indexes by graph-wide edge
// number. That holds only while edgeStart[0] is 0.
const signed char* getSynsetEdgeCodes(const ImageRoot* root) {
    return getSynsetEdgeCodes(root->synsetStore, 0);
}
