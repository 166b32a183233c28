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
constinit thread_local int gCurrentLemma VELK_FAST_THREAD_LOCAL = -1;
constinit thread_local int gLastPos VELK_FAST_THREAD_LOCAL = -1;
constinit thread_local int gLastLemma VELK_FAST_THREAD_LOCAL = -1;
constinit thread_local int gLastSenseNumber VELK_FAST_THREAD_LOCAL = -1;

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

// One entry as a walk reads it: from the index, or from its run's record.
struct EntryView {
    int32_t entry;
    int pos;
    int32_t senseCount;
    const int32_t* synsets;  // of its senses, in sense order
    const char* text;        // its text, or null: decoded from the index
};

static EntryView viewIndexEntry(const LemmaIndex* index, int32_t entry) {
    return {entry, getLemmaPos(index, entry), getSenseCount(index, entry),
            index->senseSynsets + getFirstSense(index, entry), nullptr};
}

static void readEntryText(const LemmaIndex* index, const EntryView& entry, char* text) {
    if (entry.text != nullptr) {
        std::strcpy(text, entry.text);
    } else {
        getLemmaText(index, entry.entry, text);
    }
}

// The text is decoded when the entry's first reachable sense enters the
// chain: an entry whose senses are all unreachable is never decoded.
static void walkEntry(LemmaWalk* walk, const EntryView& entry) {
    bool decoded = !walk->decodesText;
    gCurrentLemma = getLemmaNode(walk->index, entry.entry);
    for (int32_t j = 0; j < entry.senseCount; ++j) {
        int32_t synset = entry.synsets[j];
        if (isUnreachable(walk->distances, synset)) continue;
        if (!decoded) {
            readEntryText(walk->index, entry, walk->text);
            decoded = true;
        }
        runFilterChain(walk->filterChain, walk->params, entry.pos, walk->text, j, synset,
                       walk->synsetCallback);
    }
}

// The reference pass: every sense of every entry enters the chain.
static void walkEveryEntry(LemmaWalk* walk) {
    int32_t entryCount = getEntryCount(walk->index);
    for (int32_t i = 0; i < entryCount; ++i) walkEntry(walk, viewIndexEntry(walk->index, i));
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

// How a key of the records (folded already) compares with a lemma.
struct KeyMatch {
    bool folded;    // the key is the lemma's folded key
    bool exact;     // and the lemma is the key but for the case of A-Z
    size_t length;  // the key's, when folded
};

static KeyMatch matchFoldedKey(const char* key, const char* lemma) {
    const char* start = key;
    bool exact = true;
    for (;; ++key, ++lemma) {
        if (isDroppedFromFoldedKey(*lemma)) {
            exact = false;
            lemma = skipDroppedCharacters(lemma);
        }
        if (*key != lowercaseAscii(*lemma)) return {false, false, 0};
        if (*key == '\0') return {true, exact, static_cast<size_t>(key - start)};
    }
}

// The run of entries whose folded key is the lemma's, from its record
// (LemmaKeyTable in VelkPrivate.h): none when no entry has the key. When no
// spelling of the run holds a hyphen or an apostrophe, the run's key
// differs from each entry's text in the case of A-Z alone; otherwise the
// record holds each entry's text.
struct LemmaRun {
    bool lemmaIsKey;  // the lemma equals the run's key but for the case of A-Z
    bool withTexts;   // the record holds its entries' texts
    int32_t first;
    int32_t count;
    const uint32_t* entries;  // the first entry's words in the record
};

static const char* getRecordKey(const uint32_t* record) {
    return reinterpret_cast<const char*>(record + 1);
}

static LemmaRun makeLemmaRun(const uint32_t* record, const KeyMatch& match) {
    size_t keyWords = match.length / 4 + 1;
    return {match.exact, (record[0] & kRunSpelledWithDropped) != 0,
            static_cast<int32_t>(record[0] & kRunFirstEntryMask),
            static_cast<int32_t>(record[0] >> kRunCountShift & (kRunCountLimit - 1)),
            record + 1 + keyWords};
}

// The entries of a run's record in turn; an entry's text follows its
// senses when the run spells some entry with a hyphen or an apostrophe.
struct RecordEntries {
    int32_t next;
    const uint32_t* words;
    bool withTexts;
};

static RecordEntries beginRecordEntries(const LemmaRun& run) {
    return {run.first, run.entries, run.withTexts};
}

static EntryView takeRecordEntry(RecordEntries* entries) {
    const uint32_t* words = entries->words;
    int32_t senseCount = getStartIndex(words[0]);
    const uint32_t* after = words + 1 + senseCount;
    const char* text = entries->withTexts ? reinterpret_cast<const char*>(after) : nullptr;
    entries->words = text != nullptr ? after + std::strlen(text) / 4 + 1 : after;
    return {entries->next++, getPosCode(words[0]), senseCount,
            reinterpret_cast<const int32_t*>(words + 1), text};
}

// A probe reads the slot the hash selects and those after it up to a free
// one; the tag in each slot spares the key comparison of nearly every run
// that is not the lemma's, so a lookup reads one slot's line and its run's
// record, which holds the key and the entries.
static LemmaRun findLemmaRun(const LemmaKeyTable* table, const char* lemma) {
    uint64_t hash = hashFoldedKey(lemma);
    uint32_t tag = getHashTag(hash, table->recordBits);
    for (uint32_t place = static_cast<uint32_t>(hash) & table->slotMask;;
         place = (place + 1) & table->slotMask) {
        uint32_t slot = table->slots[place];
        if (slot == 0) return {false, false, 0, 0, nullptr};
        if (getSlotTag(slot, table->recordBits) != tag) continue;
        const uint32_t* record = table->records + getSlotRecord(slot, table->recordBits);
        KeyMatch match = matchFoldedKey(getRecordKey(record), lemma);
        if (match.folded) return makeLemmaRun(record, match);
    }
}

// Whether an entry of the run is the lemma but for the case of A-Z: its
// own text answers when the record holds it, otherwise the run's key.
static bool isEntryOfLemma(const LemmaRun& run, const EntryView& entry, const char* lemma) {
    return run.withTexts ? equalIgnoringLetterCase(entry.text, lemma) : run.lemmaIsKey;
}

static bool hasGroupCallback(const LemmaFilterParams* params) {
    return params->posGroupCallback != nullptr || params->lemmaGroupCallback != nullptr ||
           params->senseGroupCallback != nullptr;
}

// Without a group callback the chain is three tests of each sense, in any
// order: its filters' memories are reset when the next walk begins and
// report nothing, and nothing else reads the text. The lemma filter's test,
// which ignores the case of A-Z, answers for the run's key as for each
// entry's text when the run spells no entry with a hyphen or an
// apostrophe; otherwise each entry's own text answers for its senses.
static void reportCandidates(LemmaWalk* walk, const LemmaRun& run, RecordEntries* entries) {
    const LemmaFilterParams* params = walk->params;
    for (int32_t i = 0; i < run.count; ++i) {
        EntryView entry = takeRecordEntry(entries);
        if (params->posFilterOn != 0 && entry.pos != params->pos) continue;
        if (!isEntryOfLemma(run, entry, params->lemma)) continue;
        for (int32_t j = 0; j < entry.senseCount; ++j) {
            if (params->senseFilterOn != 0 && j != params->senseNumber) continue;
            int32_t synset = entry.synsets[j];
            if (isUnreachable(walk->distances, synset)) continue;
            if (walk->synsetCallback != nullptr) walk->synsetCallback(synset);
        }
    }
}

// Only the run of entries with the lemma's folded key enters the chain, in
// index order, exactly as in the reference pass.
static void walkCandidates(LemmaWalk* walk) {
    const LemmaFilterParams* params = walk->params;
    LemmaRun run = findLemmaRun(&gLemmaKeys, params->lemma);
    RecordEntries entries = beginRecordEntries(run);
    if (!hasGroupCallback(params)) {
        reportCandidates(walk, run, &entries);
        return;
    }
    for (int32_t i = 0; i < run.count; ++i) walkEntry(walk, takeRecordEntry(&entries));
}

// The run of entries with the lemma's folded key holds every spelling that
// differs from it in hyphens, apostrophes and the case of A-Z alone.
// One search answers every part of speech; an entry's own text is compared
// only when its run has spellings with hyphens or apostrophes.
void findLemmaEntries(const char* lemma, int32_t* entries) {
    for (int pos = PosNoun; pos <= PosAdverb; ++pos) entries[pos] = -1;
    LemmaRun run = findLemmaRun(&gLemmaKeys, lemma);
    RecordEntries record = beginRecordEntries(run);
    for (int32_t i = 0; i < run.count; ++i) {
        EntryView entry = takeRecordEntry(&record);
        if (entries[entry.pos] >= 0) continue;
        if (isEntryOfLemma(run, entry, lemma)) entries[entry.pos] = entry.entry;
    }
}

int32_t findLemmaEntry(const char* lemma, int pos) {
    int32_t entries[PosAdverb + 1];
    findLemmaEntries(lemma, entries);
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
