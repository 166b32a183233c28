// The lemma enumeration and its filter chain.
#include <climits>
#include <cstring>

#include "VelkPrivate.h"

VELK_IDENTIFY(sLemmasId, "Lemmas.cpp");

// ===========================================================================
// Filter chain
// ===========================================================================

// The filter memories and the key of the lemma filter, one set per thread so
// that enumerations on different threads keep apart. -1 is never a key, so
// the first sense that reaches a filter always starts a group.
constinit thread_local int gCurrentLemma = -1;
constinit thread_local int gLastPos = -1;
constinit thread_local int gLastLemma = -1;
constinit thread_local int gLastSenseNumber = -1;

void resetFilterMemories() {
    gLastPos = -1;
    gLastLemma = -1;
    gLastSenseNumber = -1;
}

char* lowercaseInPlace(char* text) {
    for (char* c = text; *c != '\0'; ++c) *c = lowercaseAscii(*c);
    return text;
}

// Equal length and equal bytes once A-Z are mapped to a-z; nothing else is
// folded.
bool equalIgnoringLetterCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lowercaseAscii(*a) != lowercaseAscii(*b)) return false;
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

// ===========================================================================
// Walking entries through the chain
// ===========================================================================

// What a walk over entries carries from one entry to the next.
struct LemmaWalk {
    const LemmaIndex* index;
    const LemmaFilter* filterChain;
    const LemmaFilterParams* params;
    const int* distances;
    LemmaSynsetCallback synsetCallback;
    bool decodesText;
    char text[kWordBufferSize];
};

// Only the lemma filter's test and the group callbacks read the text; with
// neither, the filters are handed an empty text that nobody reads.
static bool needsLemmaText(const LemmaFilterParams* params) {
    return params->lemmaFilterOn != 0 || params->posGroupCallback != nullptr ||
           params->lemmaGroupCallback != nullptr || params->senseGroupCallback != nullptr;
}

// Every walk starts from reset memories, so nothing of an earlier call
// shows in this one.
static void beginWalk(LemmaWalk* walk, const LemmaIndex* index, const LemmaFilter* filterChain,
                      const LemmaFilterParams* params, const int* distances,
                      LemmaSynsetCallback synsetCallback) {
    walk->index = index;
    walk->filterChain = filterChain;
    walk->params = params;
    walk->distances = distances;
    walk->synsetCallback = synsetCallback;
    walk->decodesText = needsLemmaText(params);
    walk->text[0] = '\0';
    resetFilterMemories();
}

static bool isUnreachable(const int* distances, int32_t synset) {
    return distances != nullptr && distances[synset] == INT_MAX;
}

// The text is decoded when the entry's first reachable sense enters the
// chain: an entry whose senses are all unreachable is never decoded.
static void walkEntry(LemmaWalk* walk, int32_t entry) {
    bool decoded = !walk->decodesText;
    gCurrentLemma = getLemmaNode(walk->index, entry);
    int32_t senseCount = getSenseCount(walk->index, entry);
    int pos = getLemmaPos(walk->index, entry);
    for (int32_t j = 0; j < senseCount; ++j) {
        int32_t synset = getSenseSynset(walk->index, entry, j);
        if (isUnreachable(walk->distances, synset)) continue;
        if (!decoded) {
            getLemmaText(walk->index, entry, walk->text);
            decoded = true;
        }
        runFilterChain(walk->filterChain, walk->params, pos, walk->text, j, synset,
                       walk->synsetCallback);
    }
}

// The reference pass: every sense of every entry enters the chain.
static void walkEveryEntry(LemmaWalk* walk) {
    int32_t entryCount = getEntryCount(walk->index);
    for (int32_t i = 0; i < entryCount; ++i) walkEntry(walk, i);
}

// ===========================================================================
// Lookup by index
// ===========================================================================

static LemmaGroupCallback getGroupCallback(const LemmaFilterParams* params, LemmaFilter filter) {
    if (filter == filterByPos) return params->posGroupCallback;
    if (filter == filterByLemma) return params->lemmaGroupCallback;
    return params->senseGroupCallback;
}

// A lookup by index walks only the run of entries whose folded key is the
// lemma's; here is why the senses it skips cannot be observed. A host sees a
// call only through its callbacks: the memories are reset when a walk
// begins, and the text buffer is gone when it ends. A skipped sense has a
// folded key other than the lemma's, so the lemma test fails on it: texts
// equal but for the case of A-Z have equal folded keys. Before that test it
// meets the distances test and filters without a group callback, whose
// tests and memories report nothing, and the lemma filter itself has no
// group callback. So it reaches no later filter and no synset callback: the
// later filters see exactly the senses of the run, in the same order, and
// start the same groups. Without a lemma group callback nothing lower-cases
// the text, so every report carries the same text too. The run is one
// stretch of the index because the generator sorts the entries by folded key
// first.
bool canLookUpByIndex(const LemmaFilter* filterChain, const LemmaFilterParams* params) {
    if (params->lemmaFilterOn == 0) return false;
    for (const LemmaFilter* slot = filterChain; *slot != nullptr; ++slot) {
        if (getGroupCallback(params, *slot) != nullptr) return false;
        if (*slot == filterByLemma) return true;
    }
    return false;  // the chain ends before the lemma filter
}

static const char* skipDroppedCharacters(const char* text) {
    while (isDroppedFromFoldedKey(*text)) ++text;
    return text;
}

// Whether a key of the pool (folded already) is the lemma's folded key.
static bool isFoldedKeyOf(const char* key, const char* lemma) {
    for (;; ++key, ++lemma) {
        lemma = skipDroppedCharacters(lemma);
        if (*key != lowercaseAscii(*lemma)) return false;
        if (*key == '\0') return true;
    }
}

// The run of entries whose folded key is the lemma's: entries first up to
// end, none when no entry has the key. When no spelling of the run holds a
// hyphen or an apostrophe, key is the run's key, which differs from each
// entry's text in the case of A-Z alone; otherwise null.
struct LemmaRun {
    int32_t first;
    int32_t end;
    const char* key;
};

static LemmaRun makeLemmaRun(const LemmaKeyTable* table, int32_t run) {
    const LemmaKeyRun& found = table->runs[run];
    bool plain = (found.firstEntry & kRunSpelledWithDropped) == 0;
    return {getRunFirstEntry(found), getRunFirstEntry(table->runs[run + 1]),
            plain ? table->keys + found.keyStart : nullptr};
}

// A probe reads the slot the hash selects and those after it up to a free
// one; the tag in each slot spares the key comparison of nearly every run
// that is not the lemma's, so a lookup reads one slot's line, its run and
// its key.
static LemmaRun findLemmaRun(const LemmaKeyTable* table, const char* lemma) {
    uint64_t hash = hashFoldedKey(lemma);
    uint32_t tag = getHashTag(hash, table->runBits);
    for (uint32_t place = static_cast<uint32_t>(hash) & table->slotMask;;
         place = (place + 1) & table->slotMask) {
        uint32_t slot = table->slots[place];
        if (slot == 0) return {0, 0, nullptr};
        if (getSlotTag(slot, table->runBits) != tag) continue;
        int32_t run = getSlotRun(slot, table->runBits);
        if (isFoldedKeyOf(table->keys + table->runs[run].keyStart, lemma)) {
            return makeLemmaRun(table, run);
        }
    }
}

// Whether the run's key can serve as the text of its entries: no group
// callback reads the text, and the lemma filter's test, which ignores the
// case of A-Z, answers for the key as for each entry's text.
static bool keyServesAsText(const LemmaFilterParams* params, const LemmaRun& run) {
    return run.key != nullptr && params->posGroupCallback == nullptr &&
           params->lemmaGroupCallback == nullptr && params->senseGroupCallback == nullptr;
}

// Only the run of entries with the lemma's folded key enters the chain, in
// index order, exactly as in the reference pass.
static void walkCandidates(LemmaWalk* walk) {
    LemmaRun run = findLemmaRun(&gLemmaKeys, walk->params->lemma);
    if (keyServesAsText(walk->params, run)) {
        std::strcpy(walk->text, run.key);
        walk->decodesText = false;
    }
    for (int32_t i = run.first; i < run.end; ++i) walkEntry(walk, i);
}

// The run of entries with the lemma's folded key holds every spelling that
// differs from it in hyphens, apostrophes and the case of A-Z alone.
// One search answers every part of speech; an entry is decoded only when
// its run has spellings with hyphens or apostrophes.
void findLemmaEntries(const LemmaIndex* index, const char* lemma, int32_t* entries) {
    for (int pos = PosNoun; pos <= PosAdverb; ++pos) entries[pos] = -1;
    LemmaRun run = findLemmaRun(&gLemmaKeys, lemma);
    char text[kWordBufferSize];
    for (int32_t i = run.first; i < run.end; ++i) {
        int pos = getLemmaPos(index, i);
        if (entries[pos] >= 0) continue;
        if (run.key == nullptr) getLemmaText(index, i, text);
        if (equalIgnoringLetterCase(run.key != nullptr ? run.key : text, lemma)) entries[pos] = i;
    }
}

int32_t findLemmaEntry(const LemmaIndex* index, const char* lemma, int pos) {
    int32_t entries[PosAdverb + 1];
    findLemmaEntries(index, lemma, entries);
    return entries[pos];
}

// ===========================================================================
// The export
// ===========================================================================

// The host's slots are 0 to 2; a filter given any other slot is left out of
// the chain rather than written outside it. Of two filters given one slot,
// the one placed later takes it.
static void placeFilter(LemmaFilter* filterChain, int slot, LemmaFilter filter) {
    if (slot >= 0 && slot < kFilterSlots - 1) filterChain[slot] = filter;
}

// Moves the placed filters to the front in slot order, so that a slot left
// empty does not end the chain before a filter placed after it.
static void closeChainGaps(LemmaFilter* filterChain) {
    int kept = 0;
    for (int slot = 0; slot < kFilterSlots - 1; ++slot) {
        if (filterChain[slot] != nullptr) filterChain[kept++] = filterChain[slot];
    }
    while (kept < kFilterSlots - 1) filterChain[kept++] = nullptr;
}

int enumerateLemmasWith(bool mayLookUp, LemmaSynsetCallback synsetCallback, const int* distances,
                        int posFilterOn, int pos, int posSlot, LemmaGroupCallback posGroupCallback,
                        int lemmaFilterOn, const char* lemma, int lemmaSlot,
                        LemmaGroupCallback lemmaGroupCallback, int senseFilterOn, int senseNumber,
                        int senseSlot, LemmaGroupCallback senseGroupCallback) {
    LemmaFilter filterChain[kFilterSlots] = {};
    placeFilter(filterChain, posSlot, filterByPos);
    placeFilter(filterChain, lemmaSlot, filterByLemma);
    placeFilter(filterChain, senseSlot, filterBySenseNumber);
    closeChainGaps(filterChain);
    // A lemma filter without a lemma lets nothing through, as the empty
    // lemma does: no entry has it.
    if (lemma == nullptr) lemma = "";
    const LemmaFilterParams params = {posFilterOn,   pos,         posGroupCallback,
                                      lemmaFilterOn, lemma,       lemmaGroupCallback,
                                      senseFilterOn, senseNumber, senseGroupCallback};
    // The terminator is stored last, so it stands whatever the slots given.
    filterChain[kFilterSlots - 1] = nullptr;
    LemmaWalk walk;
    beginWalk(&walk, gImageRoot.lemmaIndex, filterChain, &params, distances, synsetCallback);
    if (mayLookUp && canLookUpByIndex(filterChain, &params)) {
        walkCandidates(&walk);
    } else {
        walkEveryEntry(&walk);
    }
    return 0;
}

extern "C" VELK_API int enumVelkLemmas(LemmaSynsetCallback synsetCallback, const int* distances,
                                       int posFilterOn, int pos, int posSlot,
                                       LemmaGroupCallback posGroupCallback, int lemmaFilterOn,
                                       const char* lemma, int lemmaSlot,
                                       LemmaGroupCallback lemmaGroupCallback, int senseFilterOn,
                                       int senseNumber, int senseSlot,
                                       LemmaGroupCallback senseGroupCallback) {
    return enumerateLemmasWith(true, synsetCallback, distances, posFilterOn, pos, posSlot,
                               posGroupCallback, lemmaFilterOn, lemma, lemmaSlot,
                               lemmaGroupCallback, senseFilterOn, senseNumber, senseSlot,
                               senseGroupCallback);
}
