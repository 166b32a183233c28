// The companion's records and the rules the generator shares with it.
//
// The companion's generated module (VelkExtra.cpp, beside the image) holds
// what the image leaves out, as indices into the image's arrays: per synset its data file
// offset, lexicographer file and satellite mark; per word its adjective
// marker and tag count; per edge its words and instance flag; the verb
// frames; the exception lists; and the fixed texts (frames, lexicographer
// file names, the release). Sparse tables list their keys ascending, with
// their count, and end with the element kEndKey.
#ifndef VELKX_PRIVATE_H
#define VELKX_PRIVATE_H

#include <cstddef>
#include <cstdint>

#include "VelkIdentify.h"
#include "VelkPrivate.h"
#include "VelkX.h"

VELK_IDENTIFY(sVelkXPrivateId, "VelkXPrivate.h");

// Parts of speech: the PosCodes 0 to this - 1.
constexpr int kPosCodeCount = PosAdverb + 1;
inline bool isPosCode(int pos) {
    return pos >= PosNoun && pos < kPosCodeCount;
}
// The last key of every sparse table.
constexpr int32_t kEndKey = INT32_MAX;
// A synset kind: the lexicographer file number in the low bits, and this
// bit for a satellite.
constexpr uint8_t kSatelliteBit = 0x80;
// Edge words and frames: the source word (or frame number) in the high
// byte, the target word in the low one; word numbers count from 1, 0 names
// the whole synset.
constexpr int kWordShift = 8;
// The Open English WordNet's morphosemantic relations, which the image
// stores as derivations: bit k of an edge's kinds is kMorphosemanticKinds[k]
// as written from the edge's source word, bit kReversedKindShift + k as
// written from its target word.
inline constexpr const char* kMorphosemanticKinds[] = {
    "agent",    "body_part", "by_means_of", "destination", "event",     "instrument", "location",
    "material", "property",  "result",      "state",       "undergoer", "uses",       "vehicle"};
constexpr int kMorphosemanticKindCount =
    static_cast<int>(sizeof kMorphosemanticKinds / sizeof kMorphosemanticKinds[0]);
constexpr int kReversedKindShift = 16;

// Texts by key (a synset, or a word in image order), for what only the Open
// English WordNet's edition holds: keys ascending (keyCount of them, then
// kEndKey), each key's run of texts from starts[k] to starts[k + 1], each
// text an offset into the edition's pool with a note beside it (an
// example's source, a pronunciation's variety; -1 for none).
struct TextRuns {
    int32_t keyCount;
    const int32_t* keys;
    const int32_t* starts;
    const int32_t* texts;
    const int32_t* notes;
};

// The edition's morphosemantic relations between two words that no
// derivation joins, which the image's graph leaves out: the source words
// (image order) ascending (wordCount of them, then kEndKey), each word's
// links from starts[k] to starts[k + 1], each with its target synset, its
// target word (from 0) and its kinds (bits as kindEdges' edgeKinds).
struct WordLinks {
    int32_t wordCount;
    const int32_t* words;
    const int32_t* starts;
    const int32_t* targets;
    const int32_t* targetWords;
    const uint32_t* kinds;
};

// A word's entry in wordSenseNumbers when the table does not hold its sense
// number (a lemma of more senses than the entry counts): the lookup finds it.
constexpr uint16_t kNoSenseNumber = 0xFFFF;

// The companion's one record. Field order is part of the module's format.
struct ExtraStore {
    const char* release;
    int32_t synsetCount;
    const uint32_t* synsetOffsets;  // per synset
    const uint8_t* synsetKinds;     // per synset: lex file | kSatelliteBit
    int32_t satelliteCount;
    const int32_t* satellites;      // satellites with a head synset, and
    const int32_t* satelliteHeads;  //   those heads
    int32_t markedWordCount;
    const int32_t* markedWords;  // words (image order) with a marker, and
    const uint8_t* wordMarkers;  //   their VelkXAdjectiveMarker
    int32_t taggedWordCount;
    const int32_t* taggedWords;  // words with a tag count, and
    const int32_t* tagCounts;    //   their counts
    int32_t edgeCount;
    const uint16_t* edgeWords;  // per edge
    int32_t lexicalEdgeCount;
    int32_t instanceEdgeCount;
    const int32_t* instanceEdges;  // edges of @i and ~i
    int32_t frameBase;             // the first verb synset
    int32_t frameSynsetCount;      // the verb synsets, which follow it
    const uint32_t* frameStart;    // per verb synset, plus one
    const uint16_t* frames;        // frame number << 8 | word number
    int32_t frameTextCount;
    const char* const* frameTexts;  // frame n at n - 1
    int32_t lexFileCount;
    const char* const* lexFileNames;
    // Per part of speech, plus one: where its inflected forms begin in
    // exceptionForms, which holds each one's text as a trie NodeId or, when
    // the trie lacks it, as ~ its offset in exceptionPool; they are sorted
    // by text (bytes as unsigned values) within a part of speech.
    const int32_t* exceptionStart;
    const int32_t* exceptionForms;
    const int32_t* exceptionBaseStart;  // per form, plus one
    const int32_t* exceptionBases;      // lemma entries of the form's part of speech
    const char* exceptionPool;
    int32_t fromEdition;   // read from the Open English WordNet's YAML
    int32_t hasTagCounts;  // 0: the release counts no tags
    const char* editionPool;
    TextRuns iliIds;  // by synset
    TextRuns wikidataIds;
    TextRuns synsetSources;
    TextRuns definitions;
    TextRuns examples;        // notes: their sources
    TextRuns pronunciations;  // by word; notes: their varieties
    TextRuns sentences;       // by word: the examples of its verb frames
    int32_t kindEdgeCount;
    const int32_t* kindEdges;   // derivations with morphosemantic kinds, and
    const uint32_t* edgeKinds;  //   their kinds
    // Per synset: how many of its edges, from its first, hold all its
    // Hypernym edges (0 for none); the walk up the hierarchy reads no
    // further.
    const uint32_t* hypernymSpans;
    // Per inflected form of exceptionForms: its first four bytes, the first
    // the most significant, NULs past its end, in the forms' order.
    const uint32_t* exceptionPrefixes;
    // Per word (image order): its synset's place among its lemma's senses,
    // from 0, or kNoSenseNumber.
    const uint16_t* wordSenseNumbers;
    WordLinks morphosemanticLinks;
    // The inflected forms a list of WordNet's files has on more than one
    // line whose last line's bases differ from all lines' bases: their
    // places in exceptionForms, ascending (a sparse key list), and per
    // relisted form, plus one, where its last line's bases begin in
    // relistedBases (lemma entries): the lists as NLTK's reader keeps them,
    // for VelkXLastLineStep.
    int32_t relistedCount;
    const int32_t* relistedForms;
    const int32_t* relistedBaseStart;
    const int32_t* relistedBases;
};

extern const ExtraStore gExtraStore;

// A form's first four bytes, the first the most significant, NULs past its
// end: prefixes in this order are the forms' own (bytes as unsigned
// values), so exceptionPrefixes, which velkgen writes with this, lets a
// search compare them before it decodes a form.
inline uint32_t readExceptionPrefix(const char* form) {
    uint32_t prefix = 0;
    bool ended = false;
    for (int k = 0; k < 4; ++k) {
        ended = ended || form[k] == '\0';
        prefix = prefix << 8 | (ended ? 0u : static_cast<unsigned char>(form[k]));
    }
    return prefix;
}

// A synset's gloss as the image's gloss text holds it (SynsetStore), with
// its length; WordNet's format only (the edition composes its glosses).
struct StoredGloss {
    const char* text;
    size_t length;
};
inline StoredGloss findStoredGloss(int32_t synset) {
    const SynsetStore* store = gImageRoot.synsetStore;
    uint32_t start = store->glossStarts[synset];
    return {store->glossText + start, store->glossStarts[synset + 1] - start - 1};
}

// --- Sense keys ------------------------------------------------------------

// The synset type digit of a sense key: 1 noun, 2 verb, 3 adjective, 4
// adverb, 5 satellite.
constexpr int kSatelliteType = 5;
inline int getSynsetTypeDigit(int pos, bool satellite) {
    return satellite ? kSatelliteType : pos + 1;
}

// Room for any key: two words and the fixed fields.
constexpr int kSenseKeyBufferSize = 2 * kWordBufferSize + 16;

// A word as a sense key spells it: lower case, underscores for spaces.
inline char* appendKeyWord(char* out, const char* word) {
    for (; *word != '\0'; ++word) *out++ = *word == ' ' ? '_' : lowercaseAscii(*word);
    return out;
}

inline char* appendTwoDigits(char* out, int value) {
    *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// "lemma%ss_type:lex_filenum:lex_id:head_word:head_id", the head fields
// empty when head is null, into buffer (kSenseKeyBufferSize bytes); returns
// the key's length. The generator matches the tag count lists by it and the
// companion reports it, so the two cannot spell a key differently.
inline size_t composeSenseKey(char* buffer, const char* lemma, int ssType, int lexFile, int lexId,
                              const char* head, int headId) {
    char* out = appendKeyWord(buffer, lemma);
    *out++ = '%';
    *out++ = static_cast<char>('0' + ssType);
    *out++ = ':';
    out = appendTwoDigits(out, lexFile);
    *out++ = ':';
    out = appendTwoDigits(out, lexId);
    *out++ = ':';
    if (head != nullptr) out = appendKeyWord(out, head);
    *out++ = ':';
    if (head != nullptr) out = appendTwoDigits(out, headId);
    *out = '\0';
    return static_cast<size_t>(out - buffer);
}

// --- Operations of the companion (companion/*.cpp) ---------------------------

// A text handed back into a host's buffer: the size needed (NUL included)
// through needed (may be null); VELKX_BUFFER_TOO_SMALL with the buffer
// untouched when it does not fit.
int copyTextOut(const char* text, size_t length, char* buffer, size_t size, size_t* needed);
// Whether a number names a word of the synset (which must be valid).
bool isWordOfSynset(int32_t synset, int32_t word);
// The word's number in image order: the index into wordNodes.
int32_t getWordNumber(int32_t synset, int32_t word);
// A word's text as the image's word text holds it (SynsetStore), with its
// NUL.
const char* findStoredWord(int32_t synset, int32_t word);
// The place of the first of the count ascending keys of a sparse table
// that is key or above it (count when none is).
int32_t findKeyAtOrAbove(const int32_t* keys, int32_t count, int32_t key);
// The place of key among the count keys of a sparse table, or -1.
int32_t findSparseKey(const int32_t* keys, int32_t count, int32_t key);
// Whether an edge (its number in the image's edge arrays) is an instance
// one, @i or ~i.
bool isInstanceEdge(int32_t edge);
// The instance flags of edges asked about in ascending order (a synset's, say):
// one search for the first, then a step along the table per edge.
struct InstanceEdgeCursor {
    int32_t next;  // the first instance edge not passed yet

    bool isInstance(int32_t edge) {
        const int32_t* edges = gExtraStore.instanceEdges;
        while (next < gExtraStore.instanceEdgeCount && edges[next] < edge) ++next;
        return next < gExtraStore.instanceEdgeCount && edges[next] == edge;
    }
};
InstanceEdgeCursor beginInstanceEdges(int32_t firstEdge);
// Whether every edge of the synset names words its two synsets have (the
// generator refuses a dictionary where one does not, but an image made past
// its checks may still hold one).
bool edgesNameWordsOfTheirSynsets(int32_t synset);
// Whether the synset is an adjective satellite, and its lexicographer file.
inline bool isSatelliteSynset(int32_t synset) {
    return (gExtraStore.synsetKinds[synset] & kSatelliteBit) != 0;
}
inline int getSynsetLexFile(int32_t synset) {
    return gExtraStore.synsetKinds[synset] & ~kSatelliteBit;
}
// The head synset of a satellite, or -1.
int32_t getSatelliteHead(int32_t synset);
// The first word of the synset whose text is lemma but for the case of A-Z,
// or -1.
int32_t findWordOfLemma(int32_t synset, const char* lemma);
// The sense number of a word of a synset in its lemma's entry, or -1.
int32_t findSenseNumber(int32_t synset, int32_t word);
// The synset's sense key for one word into buffer (kSenseKeyBufferSize
// bytes); returns its length.
size_t spellSenseKeyOf(int32_t synset, int32_t word, char* buffer);
// In a release read from the Open English WordNet's YAML: the synset's
// definitions joined by "; ", or with its examples the whole gloss, into a
// host's buffer as copyTextOut hands texts back.
int copyEditionText(int32_t synset, bool withExamples, char* buffer, size_t size, size_t* needed);
// The same text's length, written with its NUL into buffer when buffer is
// not null (the caller has found it large enough).
size_t composeEditionText(int32_t synset, bool withExamples, char* buffer);
// Its examples as the edition gives them.
void reportEditionExamples(int32_t synset, VelkXExampleCallback callback, void* host);
// The definition of getVelkXDefinition, measured: in a WordNet release its
// text lies in the caller's scratch (kGlossBufferSize bytes); the edition's
// is composed again when written (text null).
struct DefinitionText {
    int32_t synset;
    const char* text;
    size_t length;
};
DefinitionText findDefinition(int32_t synset, char* scratch);
// Writes the definition and its NUL at out (length + 1 bytes).
void writeDefinition(const DefinitionText& definition, char* out);

#endif  // VELKX_PRIVATE_H
