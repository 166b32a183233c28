// The companion's reading of its module and the image: result texts, names
// of parts of speech, release and counts, offsets, lexicographer files,
// satellites, adjective markers, sense numbers, sense keys and tag counts.
#include <algorithm>
#include <cstring>

#include "VelkXPrivate.h"

// Answers a host's questions about one synset, or one word of it, by turning a synset number and a
// word position into one image-wide word number and reading the arrays of gImageRoot and
// gExtraStore with it. Dense arrays are indexed directly, sparse ones searched by binary search,
// where a missing key has its own meaning. The exports check their arguments first, because the
// shared steps index without checks. Texts leave through copyTextOut. Sense keys go both ways
// through spellSenseKeyOf, since a key is read back by spelling candidate senses and comparing.
VELK_IDENTIFY(sIdentifiersId, "Identifiers.cpp");

// The public header's identification string, which hosts may leave out of
// their programs, is kept in the library, as src/Queries.cpp keeps Velk.h's.
[[maybe_unused]] static const char* const* const VELK_KEEP sVelkXHeaderIdInLibrary =
    &sVelkXHeaderId;

// ===========================================================================
// Shared steps
// ===========================================================================

int copyTextOut(const char* text, size_t length, char* buffer, size_t size, size_t* needed) {
    // A null buffer is accepted only with size 0, which is how a host asks for the length alone:
    // needed is set and the answer is VELKX_BUFFER_TOO_SMALL, before the copy could touch the null
    // pointer.
    if (buffer == nullptr && size != 0) return VELKX_BAD_ARGUMENT;
    // The size counts the terminating zero and is written before the fit is tested, so a host that
    // got too small a buffer knows what to allocate. For "noun", length is 4 and needed becomes 5;
    // a buffer of 4 is refused and left unwritten, not filled with a cut text.
    if (needed != nullptr) *needed = length + 1;
    if (length + 1 > size) return VELKX_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return VELKX_OK;
}

bool isWordOfSynset(int32_t synset, int32_t word) {
    // Reads the synset's record, so the synset must be known to be valid; the exports test
    // isSynsetNumber earlier in the same condition and rely on its short circuit.
    return word >= 0 && word < getSynsetWordCount(&gImageRoot, synset);
}

int32_t getWordNumber(int32_t synset, int32_t word) {
    // Words are numbered through the whole image: the synset's first word has the number its
    // record yields, and the others follow in synset order. If the first is 120, word 2 is 122.
    // The text starts, sense numbers, markers and tag counts all go by this number.
    return getStartIndex(getSynsetEntry(gImageRoot.synsetStore, synset).firstWordPos) + word;
}

const char* findStoredWord(int32_t synset, int32_t word) {
    return findSynsetWordText(gImageRoot.synsetStore, synset, word);
}

// A lower bound over ascending keys: the place of the first key not below the one sought, or count
// when all are below. In {3, 7, 9}, key 7 gives place 1, key 8 gives 2 and key 10 gives 3.
int32_t findKeyAtOrAbove(const int32_t* keys, int32_t count, int32_t key) {
    int32_t low = 0;
    int32_t high = count;
    while (low < high) {
        // Halving the distance keeps the sum from overflowing, as low + high could for large
        // places.
        int32_t middle = low + (high - low) / 2;
        if (keys[middle] < key) {
            low = middle + 1;
        } else {
            // The middle stays a possible answer, so high moves onto it, not below it; the range
            // still shrinks, since middle is less than high.
            high = middle;
        }
    }
    return low;
}

int32_t findSparseKey(const int32_t* keys, int32_t count, int32_t key) {
    int32_t at = findKeyAtOrAbove(keys, count, key);
    // The place may equal count, for an empty array or a key above all others, so it is tested
    // before the key is read.
    return at < count && keys[at] == key ? at : -1;
}

int32_t getSatelliteHead(int32_t synset) {
    // The two satellite arrays run in parallel: the place found in the sorted synset numbers is
    // the place of the head.
    int32_t at = findSparseKey(gExtraStore.satellites, gExtraStore.satelliteCount, synset);
    return at < 0 ? -1 : gExtraStore.satelliteHeads[at];
}

int32_t findWordOfLemma(int32_t synset, const char* lemma) {
    for (int32_t word = 0; word < getSynsetWordCount(&gImageRoot, synset); ++word) {
        // The lookup passes forms it has lower-cased, while stored words may carry capitals, so
        // letter case is ignored. The first match wins.
        if (equalIgnoringLetterCase(findStoredWord(synset, word), lemma)) return word;
    }
    return -1;
}

// The lookup's way, for a word the table leaves out.
static int32_t lookUpSenseNumber(int32_t synset, int32_t word) {
    const LemmaIndex* index = gImageRoot.lemmaIndex;
    int32_t entry = findLemmaEntry(findStoredWord(synset, word), getSynsetPos(&gImageRoot, synset));
    if (entry < 0) return -1;
    int32_t count = getSenseCount(index, entry);
    for (int32_t k = 0; k < count; ++k) {
        if (getSenseSynset(index, entry, k) == synset) return k;
    }
    return -1;
}

int32_t findSenseNumber(int32_t synset, int32_t word) {
    uint16_t number = gExtraStore.wordSenseNumbers[getWordNumber(synset, word)];
    // kNoSenseNumber in the 16-bit table stands for a number not held there, and must not be
    // returned as one; only then is the slower index search paid for.
    return number != kNoSenseNumber ? number : lookUpSenseNumber(synset, word);
}

size_t spellSenseKeyOf(int32_t synset, int32_t word, char* buffer) {
    const char* text = findStoredWord(synset, word);
    const char* headText = nullptr;
    // Only a satellite's key names its head. For any other synset, or when no head is recorded,
    // headText stays null and headId stays 0.
    int32_t head = isSatelliteSynset(synset) ? getSatelliteHead(synset) : -1;
    int headId = 0;
    if (head >= 0) {
        // The head is named by its first word and that word's lexicographer id, so both must be
        // read from word 0 of the head synset, not from the word being spelled.
        headText = findStoredWord(head, 0);
        headId = getLexIdValue(getSynsetWordLexId(&gImageRoot, head, 0));
    }
    // The caller's buffer must have room for the longest key; the callers here give
    // kSenseKeyBufferSize. The length returned is passed on to copyTextOut.
    return composeSenseKey(
        buffer, text,
        getSynsetTypeDigit(getSynsetPos(&gImageRoot, synset), isSatelliteSynset(synset)),
        getSynsetLexFile(synset), getLexIdValue(getSynsetWordLexId(&gImageRoot, synset, word)),
        headText, headId);
}

// ===========================================================================
// Exports: result texts and parts of speech
// ===========================================================================

// Every result code of Velk.h and VelkX.h with its text.
struct ResultText {
    int code;
    const char* text;
};
static const ResultText kResultTexts[] = {
    {VELKX_OK, "done"},
    {VELK_SEARCH_FAILED,
     "search refused: no such start synset, a null pointer, no working "
     "memory, a distance reaching INT_MAX, or a cycle"},
    {VELK_PATH_SEARCH_FAILED,
     "path search refused: no such synset, a null pointer, maxDepth "
     "below the path's length, no working memory, or a cycle"},
    {VELKX_NOT_FOUND, "a well-formed question without an answer"},
    {VELKX_NOT_IN_RELEASE, "the compiled release holds no such data"},
    {VELKX_BAD_ARGUMENT, "a number out of range, a null pointer or an unknown part of speech"},
    {VELKX_BUFFER_TOO_SMALL, "the text did not fit in the buffer"},
    {VELKX_NO_MEMORY, "working memory could not be obtained"},
    {VELKX_BAD_IMAGE,
     "the compiled image holds a number outside its arrays (made from a damaged dictionary past "
     "the generator's checks)"}};

// Every name parseVelkXPosName takes; getVelkXPosName gives, per PosCode,
// the one of each VelkXPosNameKind.
struct PosName {
    const char* name;
    int pos;
    int kind;  // a VelkXPosNameKind, or -1 for a name that is only parsed
};
// Two names may share a part of speech, so parsing and naming are not exact inverses: "s" is
// parsed as PosAdjective, whose letter is then given as "a".
static const PosName kPosNames[] = {{"noun", PosNoun, VelkXPosWord},
                                    {"n", PosNoun, VelkXPosLetter},
                                    {"verb", PosVerb, VelkXPosWord},
                                    {"v", PosVerb, VelkXPosLetter},
                                    {"adjective", PosAdjective, VelkXPosWord},
                                    {"a", PosAdjective, VelkXPosLetter},
                                    {"adj", PosAdjective, -1},
                                    {"s", PosAdjective, -1},
                                    {"adverb", PosAdverb, VelkXPosWord},
                                    {"r", PosAdverb, VelkXPosLetter},
                                    {"adv", PosAdverb, -1}};

extern "C" {

VELK_API const char* VELK_CALL getVelkXResultText(int code) {
    for (const ResultText& known : kResultTexts) {
        if (known.code == code) return known.text;
    }
    // An unknown code gets a text too, so the result is never null and can be printed directly.
    // The texts are literals that the host must not free.
    return "unknown result code";
}

VELK_API int VELK_CALL getVelkXPosName(int pos, int kind, char* buffer, size_t size,
                                       size_t* needed) {
    for (const PosName& known : kPosNames) {
        // Without the test for a negative kind, a host passing -1 with PosAdjective would match
        // "adj", a name meant only for parsing.
        if (kind >= 0 && known.pos == pos && known.kind == kind) {
            return copyTextOut(known.name, std::strlen(known.name), buffer, size, needed);
        }
    }
    return VELKX_BAD_ARGUMENT;
}

VELK_API int VELK_CALL parseVelkXPosName(const char* name, int* pos) {
    if (name == nullptr || pos == nullptr) return VELKX_BAD_ARGUMENT;
    for (const PosName& known : kPosNames) {
        if (equalIgnoringLetterCase(name, known.name)) {
            *pos = known.pos;
            return VELKX_OK;
        }
    }
    // The host's pos is left as it was when no name matches.
    return VELKX_NOT_FOUND;
}

// ===========================================================================
// Exports: release and counts
// ===========================================================================

VELK_API int VELK_CALL getVelkXRelease(char* buffer, size_t size, size_t* needed) {
    return copyTextOut(gExtraStore.release, std::strlen(gExtraStore.release), buffer, size, needed);
}

VELK_API int VELK_CALL getVelkXCount(int kind, int* count) {
    if (count == nullptr) return VELKX_BAD_ARGUMENT;
    // The exception lists lie one after another, list pos ending where pos + 1 starts, so the
    // element past the last part of speech is the end of them all.
    const int32_t exceptions = gExtraStore.exceptionStart[kPosCodeCount];
    // The kind is used as an index, so the order here must follow the kinds' numbering, and a new
    // kind needs its count at the matching place.
    const int32_t counts[VELKX_COUNT_KINDS] = {getSynsetCount(&gImageRoot),
                                               gImageRoot.synsetStore->wordCount,
                                               getEntryCount(gImageRoot.lemmaIndex),
                                               gImageRoot.synsetStore->edgeCount,
                                               gExtraStore.lexicalEdgeCount,
                                               gExtraStore.frameTextCount,
                                               gExtraStore.lexFileCount,
                                               exceptions};
    if (kind < 0 || kind >= VELKX_COUNT_KINDS) return VELKX_BAD_ARGUMENT;
    *count = counts[kind];
    return VELKX_OK;
}

// ===========================================================================
// Exports: identifiers
// ===========================================================================

VELK_API int VELK_CALL getVelkXSynsetOffset(int synset, int* offset) {
    if (offset == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    *offset = static_cast<int>(gExtraStore.synsetOffsets[synset]);
    return VELKX_OK;
}

// The first synset of pos or of a later part of speech (the count of
// synsets past the last): the image keeps the parts of speech in PosCode
// order. Every search for one pos probes the same few records, which stay
// in the caches.
static int32_t findFirstSynsetOf(int pos) {
    // If synsets 0 to 2 are the nouns, PosNoun gives 0 and PosNoun + 1 gives 3: two calls bound a
    // run as first and end. A part of speech without synsets gives the same place twice, an empty
    // run.
    int32_t low = 0;
    int32_t high = getSynsetCount(&gImageRoot);
    while (low < high) {
        int32_t middle = low + (high - low) / 2;
        if (getSynsetPos(&gImageRoot, middle) < pos) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// The synsets of one part of speech make one run of the image, in the
// order of their offsets, since each data file is read in line order: the
// offset is searched for in that run of synsetOffsets alone, one array of
// 4-byte numbers.
VELK_API int VELK_CALL getVelkXSynsetAtOffset(int pos, int offset, int* synset) {
    if (synset == nullptr || pos < PosNoun || pos > PosAdverb) return VELKX_BAD_ARGUMENT;
    // A negative offset must be turned away before the cast below, which would wrap it into a
    // large unsigned number.
    if (offset < 0) return VELKX_NOT_FOUND;
    const uint32_t* offsets = gExtraStore.synsetOffsets;
    const uint32_t* first = offsets + findFirstSynsetOf(pos);
    // The end is the start of the next part of speech. An offset is a position within one data
    // file, so the same number may occur in another run and must not be found there.
    const uint32_t* end = offsets + findFirstSynsetOf(pos + 1);
    const uint32_t* found = std::lower_bound(first, end, static_cast<uint32_t>(offset));
    // The end is tested first, since for the last run it lies past the array. A lower bound may
    // also stop at a larger offset, hence the comparison.
    if (found == end || *found != static_cast<uint32_t>(offset)) return VELKX_NOT_FOUND;
    *synset = static_cast<int>(found - offsets);
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXLexFileNumber(int synset, int* number) {
    if (number == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    *number = getSynsetLexFile(synset);
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXLexFileName(int number, char* buffer, size_t size, size_t* needed) {
    // The number indexes lexFileNames directly, so this range check is what keeps the read within
    // the array.
    if (number < 0 || number >= gExtraStore.lexFileCount) return VELKX_BAD_ARGUMENT;
    const char* name = gExtraStore.lexFileNames[number];
    return copyTextOut(name, std::strlen(name), buffer, size, needed);
}

VELK_API int VELK_CALL getVelkXSatellite(int synset, int* isSatelliteOut) {
    if (isSatelliteOut == nullptr || !isSynsetNumber(&gImageRoot, synset)) {
        return VELKX_BAD_ARGUMENT;
    }
    *isSatelliteOut = isSatelliteSynset(synset) ? 1 : 0;
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXAdjectiveMarker(int synset, int word, int* marker) {
    if (marker == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    // Only words with a marker are listed, under their image-wide number; absence is an ordinary
    // answer, VelkXNoMarker, and not an error.
    int32_t at = findSparseKey(gExtraStore.markedWords, gExtraStore.markedWordCount,
                               getWordNumber(synset, word));
    *marker = at < 0 ? static_cast<int>(VelkXNoMarker) : gExtraStore.wordMarkers[at];
    return VELKX_OK;
}

// Every word is listed by its lemma's index line (the generator refuses a
// dictionary where one is not), so a sense number is always found.
VELK_API int VELK_CALL getVelkXSenseNumber(int synset, int word, int* senseNumber) {
    if (senseNumber == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    *senseNumber = findSenseNumber(synset, word);
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXSenseKey(int synset, int word, char* buffer, size_t size,
                                        size_t* needed) {
    if (!isSynsetNumber(&gImageRoot, synset) || !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    // The key is spelled in full here first, so its length is known for needed even when the
    // host's buffer is null or too small.
    char key[kSenseKeyBufferSize];
    size_t length = spellSenseKeyOf(synset, word, key);
    return copyTextOut(key, length, buffer, size, needed);
}

}  // extern "C"

// ===========================================================================
// Sense keys back to senses
// ===========================================================================

// The part of speech of a synset type digit, -1 for none.
static int getPosOfTypeDigit(char digit) {
    // Indexed by the digit itself: place 0 is no type, and the last place, the satellite type,
    // maps to PosAdjective because satellites are kept among the adjectives. The table must reach
    // kSatelliteType.
    static const int kPosOfType[] = {-1, PosNoun, PosVerb, PosAdjective, PosAdverb, PosAdjective};
    int value = digit - '0';
    // The range test also rejects characters that are no digits, including the terminating zero of
    // a key that ends in its percent sign.
    return value >= 1 && value <= kSatelliteType ? kPosOfType[value] : -1;
}

// A key names at most one sense: the lemma's senses in its part of speech
// are spelled out and compared with it whole.
static bool findSenseOfKey(const char* key, int32_t* synsetOut, int32_t* wordOut) {
    const char* percent = std::strchr(key, '%');
    size_t length = percent ? static_cast<size_t>(percent - key) : 0;
    if (length == 0 || length >= kWordBufferSize) return false;
    int pos = getPosOfTypeDigit(percent[1]);
    if (pos < 0) return false;
    char lemma[kWordBufferSize];
    for (size_t k = 0; k < length; ++k) lemma[k] = key[k] == '_' ? ' ' : key[k];
    lemma[length] = '\0';
    const LemmaIndex* index = gImageRoot.lemmaIndex;
    int32_t entry = findLemmaEntry(lemma, pos);
    if (entry < 0) return false;
    char spelled[kSenseKeyBufferSize];
    for (int32_t k = 0; k < getSenseCount(index, entry); ++k) {
        int32_t synset = getSenseSynset(index, entry, k);
        for (int32_t word = 0; word < getSynsetWordCount(&gImageRoot, synset); ++word) {
            if (!equalIgnoringLetterCase(findStoredWord(synset, word), lemma)) continue;
            spellSenseKeyOf(synset, word, spelled);
            if (!equalIgnoringLetterCase(spelled, key)) continue;
            *synsetOut = synset;
            *wordOut = word;
            return true;
        }
    }
    return false;
}

extern "C" {

VELK_API int VELK_CALL getVelkXSenseOfKey(const char* key, int* synset, int* word) {
    if (key == nullptr || synset == nullptr || word == nullptr) return VELKX_BAD_ARGUMENT;
    int32_t foundSynset = 0;
    int32_t foundWord = 0;
    // The search fills local numbers, and the host's are written only on success, so a key that is
    // not found leaves them unchanged.
    if (!findSenseOfKey(key, &foundSynset, &foundWord)) return VELKX_NOT_FOUND;
    *synset = foundSynset;
    *word = foundWord;
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXTagCount(int synset, int word, int* count) {
    if (count == nullptr || !isSynsetNumber(&gImageRoot, synset) || !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    // A host that reads the count whatever the result reads 0, never what
    // the variable held before.
    if (!gExtraStore.hasTagCounts) {
        *count = 0;
        return VELKX_NOT_IN_RELEASE;
    }
    int32_t at = findSparseKey(gExtraStore.taggedWords, gExtraStore.taggedWordCount,
                               getWordNumber(synset, word));
    *count = at < 0 ? 0 : gExtraStore.tagCounts[at];
    return VELKX_OK;
}

}  // extern "C"
