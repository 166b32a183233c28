// What the Open English WordNet's edition holds beyond WordNet's files, read
// from the companion's module: synset ids, ILI and Wikidata ids, sources,
// definitions and examples apart, whole glosses, pronunciations, frame
// sentences, the morphosemantic kinds of derivations and the morphosemantic
// relations no derivation carries.
#include <cstring>

#include "VelkXPrivate.h"

// Answers questions about one synset, word or edge from the tables of gExtraStore, whose texts lie
// in one pool and are named by offset. A query checks its arguments first, then, where it needs
// edition data, whether the store came from an edition, and then searches a sparse table for its
// key. The run found is either copied into the host's buffer or passed text by text to a callback,
// which stops the walk by returning nonzero. Glosses and synset ids are answered for other
// releases too, and frame sentences where their table has keys. The tables are read here and not
// changed.
VELK_IDENTIFY(sEditionId, "Edition.cpp");

// ===========================================================================
// Shared steps
// ===========================================================================

// The run of texts of a key, as [first, end) into the table's texts; an
// empty run for a key the table lacks.
struct TextRun {
    int32_t first = 0;
    int32_t end = 0;
};

// The starts array has one entry more than there are keys, so the run of the last key has an end
// too. With starts 0, 2, 5 the key at place 1 owns texts 2, 3 and 4.
static TextRun findTextRun(const TextRuns& runs, int32_t key) {
    int32_t at = findSparseKey(runs.keys, runs.keyCount, key);
    if (at < 0) return {};
    return {runs.starts[at], runs.starts[at + 1]};
}

// The pointer leads into the pool itself, not to a copy. Callers take the length with strlen, so a
// pool text must end with a NUL.
static const char* getPoolText(int32_t offset) {
    return gExtraStore.editionPool + offset;
}

static int copyPoolText(int32_t offset, char* buffer, size_t size, size_t* needed) {
    const char* text = getPoolText(offset);
    return copyTextOut(text, std::strlen(text), buffer, size, needed);
}

// The first text of the synset's run in a table by synset.
static int copyFirstText(const TextRuns& runs, int synset, char* buffer, size_t size,
                         size_t* needed) {
    // The synset is judged before the release, so a bad number gives VELKX_BAD_ARGUMENT whatever
    // data is loaded.
    if (!isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    if (!gExtraStore.fromEdition) return VELKX_NOT_IN_RELEASE;
    TextRun run = findTextRun(runs, synset);
    // Covers a synset the table lacks as well as an empty run; without this test the next line
    // would read a text that belongs to another key.
    if (run.first == run.end) return VELKX_NOT_FOUND;
    return copyPoolText(runs.texts[run.first], buffer, size, needed);
}

// The number given to the callback counts from 0 within the key's run, not within the table.
// Nothing tells the caller whether the host stopped the walk or the run ended.
static void reportTexts(const TextRuns& runs, int32_t key, VelkXTextCallback callback, void* host) {
    TextRun run = findTextRun(runs, key);
    for (int32_t k = run.first; k < run.end; ++k) {
        if (callback(host, k - run.first, getPoolText(runs.texts[k])) != 0) return;
    }
}

// The morphosemantic kinds of an edge (its number in the image's edge
// arrays): 0 for none.
static uint32_t findEdgeKinds(int32_t edge) {
    int32_t at = findSparseKey(gExtraStore.kindEdges, gExtraStore.kindEdgeCount, edge);
    return at < 0 ? 0 : gExtraStore.edgeKinds[at];
}

// Calls report(kind, reversed) for each kind of the bits, those written
// from the source word first, each in kMorphosemanticKinds' order; false
// when report returned nonzero, which stops it.
template <typename Report>
static bool reportKinds(uint32_t kinds, Report report) {
    // Kinds sit in two groups of bits: kind k is bit k when written from the source word and bit
    // kReversedKindShift + k when reversed. Kind 2 reversed is therefore tested at
    // kReversedKindShift + 2, and zero bits report nothing and return true.
    for (int reversed = 0; reversed < 2; ++reversed) {
        for (int k = 0; k < kMorphosemanticKindCount; ++k) {
            if ((kinds >> (reversed * kReversedKindShift + k) & 1) == 0) continue;
            if (report(kMorphosemanticKinds[k], reversed) != 0) return false;
        }
    }
    return true;
}

// A text built in pieces: counted, and written too when buffer is given
// (which its caller has found large enough).
struct TextBuilder {
    char* buffer;
    // Counts the characters so far without a NUL; it is also the place where the next piece is
    // written.
    size_t length = 0;

    void append(const char* text) {
        size_t add = std::strlen(text);
        // Copies no NUL, so the text is unterminated until composeEditionText closes it.
        if (buffer != nullptr) std::memcpy(buffer + length, text, add);
        length += add;
    }
};

// The edition's definitions joined by "; ", and with examples the whole
// gloss as WordNet's files write one; returns its length, and writes it
// with its NUL when buffer is given.
size_t composeEditionText(int32_t synset, bool withExamples, char* buffer) {
    // Run once with a null buffer to measure and again to write; both passes take the same steps,
    // so the lengths agree. The buffer must hold the returned length plus one.
    TextBuilder text{buffer};
    TextRun definitions = findTextRun(gExtraStore.definitions, synset);
    for (int32_t k = definitions.first; k < definitions.end; ++k) {
        if (text.length > 0) text.append("; ");
        text.append(getPoolText(gExtraStore.definitions.texts[k]));
    }
    TextRun examples = findTextRun(gExtraStore.examples, synset);
    for (int32_t k = examples.first; withExamples && k < examples.end; ++k) {
        // Definitions a and b with example c give a; b; "c", which is 9 characters. An example
        // with no text before it starts at its quote, without the separator.
        text.append(text.length > 0 ? "; \"" : "\"");
        text.append(getPoolText(gExtraStore.examples.texts[k]));
        text.append("\"");
    }
    if (buffer != nullptr) buffer[text.length] = '\0';
    return text.length;
}

// Checks neither the synset nor the release; getVelkXGloss does both before calling.
int copyEditionText(int32_t synset, bool withExamples, char* buffer, size_t size, size_t* needed) {
    if (buffer == nullptr && size != 0) return VELKX_BAD_ARGUMENT;
    size_t length = composeEditionText(synset, withExamples, nullptr);
    // Set before the size is judged, so a host can pass a null buffer with size 0, get
    // VELKX_BUFFER_TOO_SMALL and read here how much to allocate, NUL included.
    if (needed != nullptr) *needed = length + 1;
    if (length + 1 > size) return VELKX_BUFFER_TOO_SMALL;
    composeEditionText(synset, withExamples, buffer);
    return VELKX_OK;
}

void reportEditionExamples(int32_t synset, VelkXExampleCallback callback, void* host) {
    reportTexts(gExtraStore.examples, synset, callback, host);
}

// ===========================================================================
// Exports
// ===========================================================================

// The type letters of a synset id by PosCode; satellites have 's'.
static const char kTypeLetters[] = "nvar";

extern "C" {

VELK_API int VELK_CALL getVelkXGloss(int synset, char* buffer, size_t size, size_t* needed) {
    if (!isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    if (gExtraStore.fromEdition) return copyEditionText(synset, true, buffer, size, needed);
    StoredGloss gloss = findStoredGloss(synset);
    return copyTextOut(gloss.text, gloss.length, buffer, size, needed);
}

VELK_API int VELK_CALL getVelkXSynsetId(int synset, char* buffer, size_t size, size_t* needed) {
    if (!isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    char id[12];
    uint32_t offset = gExtraStore.synsetOffsets[synset];
    // Filled from the last digit backwards, which pads with zeros: offset 1740 becomes 00001740.
    for (int k = 7; k >= 0; --k, offset /= 10) id[k] = static_cast<char>('0' + offset % 10);
    id[8] = '-';
    // The satellite test must come first, since the letter table is indexed by part of speech and
    // has no letter for satellites.
    id[9] = isSatelliteSynset(synset) ? 's' : kTypeLetters[getSynsetPos(&gImageRoot, synset)];
    id[10] = '\0';
    return copyTextOut(id, 10, buffer, size, needed);
}

VELK_API int VELK_CALL getVelkXSynsetOfId(const char* id, int* synset) {
    if (id == nullptr || synset == nullptr) return VELKX_BAD_ARGUMENT;
    int offset = 0;
    for (int k = 0; k < 8; ++k) {
        // A NUL is no digit either, so a short id ends the loop before anything beyond its end is
        // read.
        if (id[k] < '0' || id[k] > '9') return VELKX_NOT_FOUND;
        offset = offset * 10 + (id[k] - '0');
    }
    // The order of these tests keeps the reads inside the string: id[9] is read only after a
    // hyphen at id[8], and id[10] only when id[9] is not the NUL. Ruling out the NUL here also
    // matters to strchr below, which would otherwise match the table's own terminator.
    if (id[8] != '-' || id[9] == '\0' || id[10] != '\0') return VELKX_NOT_FOUND;
    // Both s and a lead to the adjectives, as satellites share their part of speech. The letter's
    // place in the table is the PosCode passed on, so v gives 1.
    const char* letter =
        id[9] == 's' ? kTypeLetters + PosAdjective : std::strchr(kTypeLetters, id[9]);
    if (letter == nullptr) return VELKX_NOT_FOUND;
    // Kept apart from the host's variable, which stays untouched when the lookup fails.
    int found = 0;
    int result = getVelkXSynsetAtOffset(static_cast<int>(letter - kTypeLetters), offset, &found);
    if (result != VELKX_OK) return result;
    *synset = found;
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXIliId(int synset, char* buffer, size_t size, size_t* needed) {
    return copyFirstText(gExtraStore.iliIds, synset, buffer, size, needed);
}

// A synset without such ids still answers VELKX_OK, with no call made, where getVelkXIliId would
// answer VELKX_NOT_FOUND.
VELK_API int VELK_CALL enumVelkXWikidataIds(VelkXTextCallback callback, void* host, int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    if (!gExtraStore.fromEdition) return VELKX_NOT_IN_RELEASE;
    reportTexts(gExtraStore.wikidataIds, synset, callback, host);
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXSynsetSource(int synset, char* buffer, size_t size, size_t* needed) {
    return copyFirstText(gExtraStore.synsetSources, synset, buffer, size, needed);
}

VELK_API int VELK_CALL getVelkXExampleSource(int synset, int number, char* buffer, size_t size,
                                             size_t* needed) {
    if (!isSynsetNumber(&gImageRoot, synset) || number < 0) return VELKX_BAD_ARGUMENT;
    if (!gExtraStore.fromEdition) return VELKX_NOT_IN_RELEASE;
    TextRun run = findTextRun(gExtraStore.examples, synset);
    // The number counts from 0, as in reportEditionExamples. A synset without examples has an
    // empty run, so even number 0 is refused here.
    if (number >= run.end - run.first) return VELKX_NOT_FOUND;
    int32_t source = gExtraStore.examples.notes[run.first + number];
    // A negative note marks an example that has no source; the empty text tells it from an example
    // that does not exist.
    if (source < 0) return copyTextOut("", 0, buffer, size, needed);
    return copyPoolText(source, buffer, size, needed);
}

VELK_API int VELK_CALL enumVelkXPronunciations(VelkXPronunciationCallback callback, void* host,
                                               int synset, int word) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    if (!gExtraStore.fromEdition) return VELKX_NOT_IN_RELEASE;
    const TextRuns& runs = gExtraStore.pronunciations;
    // This table is keyed by word number, not by synset, so two words of one synset have separate
    // runs.
    TextRun run = findTextRun(runs, getWordNumber(synset, word));
    for (int32_t k = run.first; k < run.end; ++k) {
        // Notes run parallel to texts, and a negative one means that no variety is given.
        const char* variety = runs.notes[k] < 0 ? "" : getPoolText(runs.notes[k]);
        if (callback(host, k - run.first, getPoolText(runs.texts[k]), variety) != 0) break;
    }
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXFrameSentences(VelkXTextCallback callback, void* host, int synset,
                                               int word) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    // WordNet's releases have them where sents.vrb was read.
    if (!gExtraStore.fromEdition && gExtraStore.sentences.keyCount == 0) {
        return VELKX_NOT_IN_RELEASE;
    }
    reportTexts(gExtraStore.sentences, getWordNumber(synset, word), callback, host);
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXDerivationKinds(VelkXKindCallback callback, void* host, int synset,
                                                int edge) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) || edge < 0 ||
        edge >= getSynsetEdgeCount(gImageRoot.synsetStore, synset)) {
        return VELKX_BAD_ARGUMENT;
    }
    if (!gExtraStore.fromEdition) return VELKX_NOT_IN_RELEASE;
    // The host counts edges within the synset, the kinds table across the whole image: with a
    // first edge of 40, the host's edge 3 is number 43.
    int32_t number = static_cast<int32_t>(getFirstEdge(gImageRoot.synsetStore, synset)) + edge;
    reportKinds(findEdgeKinds(number),
                [&](const char* kind, int reversed) { return callback(host, kind, reversed); });
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXMorphosemanticRelations(VelkXMorphosemanticCallback callback,
                                                        void* host, int synset, int word) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    if (!gExtraStore.fromEdition) return VELKX_NOT_IN_RELEASE;
    const WordLinks& links = gExtraStore.morphosemanticLinks;
    int32_t at = findSparseKey(links.words, links.wordCount, getWordNumber(synset, word));
    int32_t first = at < 0 ? 0 : links.starts[at];
    int32_t end = at < 0 ? 0 : links.starts[at + 1];
    // Every link is checked before the first callback, so that a bad image is reported as such
    // rather than after part of the answer has reached the host.
    for (int32_t k = first; k < end; ++k) {
        if (!isSynsetNumber(&gImageRoot, links.targets[k]) ||
            !isWordOfSynset(links.targets[k], links.targetWords[k])) {
            return VELKX_BAD_IMAGE;
        }
    }
    if (!edgesNameWordsOfTheirSynsets(synset)) return VELKX_BAD_IMAGE;
    // The derivation edges leaving the word, then the links apart.
    const SynsetStore* store = gImageRoot.synsetStore;
    uint32_t edges = getFirstEdge(store, synset);
    for (int32_t k = 0; k < getSynsetEdgeCount(store, synset); ++k) {
        int32_t number = static_cast<int32_t>(edges) + k;
        uint16_t words = gExtraStore.edgeWords[number];
        // Word numbers are stored plus one, the source above kWordShift and the target in the low
        // byte. A stored source of 0 thus matches no word, and word 0 looks for 1.
        if ((words >> kWordShift) != word + 1) continue;
        int target = static_cast<int>(getEdgeTarget(store, synset, k));
        // An edge without kinds yields 0 bits, so it calls nothing and the loop goes on. The last
        // argument is the edge's place in the synset, the same number enumVelkXDerivationKinds
        // takes.
        bool going = reportKinds(findEdgeKinds(number), [&](const char* kind, int reversed) {
            return callback(host, kind, reversed, target, (words & 0xFF) - 1, k);
        });
        // A stop by the host ends the links below as well, and still counts as success.
        if (!going) return VELKX_OK;
    }
    for (int32_t k = first; k < end; ++k) {
        // No edge carries these relations, so the host gets -1 in the edge's place.
        bool going = reportKinds(links.kinds[k], [&](const char* kind, int reversed) {
            return callback(host, kind, reversed, links.targets[k], links.targetWords[k], -1);
        });
        if (!going) return VELKX_OK;
    }
    return VELKX_OK;
}

}  // extern "C"
