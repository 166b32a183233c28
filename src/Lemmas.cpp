// The lemma enumeration and its filter chain.
#include <climits>
#include <cstring>

#include "VelkPrivate.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sLemmasId =
    "@(#)$Workfile: Lemmas.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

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
