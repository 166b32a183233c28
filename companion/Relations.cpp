// Word-level relations, verb frames, and the definition and examples of a
// gloss.
#include <algorithm>
#include <cstring>

#include "VelkXPrivate.h"

VELK_IDENTIFY(sRelationsId, "Relations.cpp");

// ===========================================================================
// Edges with their words
// ===========================================================================

bool isInstanceEdge(int32_t edge) {
    return findSparseKey(gExtraStore.instanceEdges, gExtraStore.instanceEdgeCount, edge) >= 0;
}

InstanceEdgeCursor beginInstanceEdges(int32_t firstEdge) {
    return {findKeyAtOrAbove(gExtraStore.instanceEdges, gExtraStore.instanceEdgeCount, firstEdge)};
}

// Whether an edge's word numbers (from 1, 0 for the whole synset) name
// words its two synsets have.
static bool namesWordsOfItsSynsets(const SynsetStore* store, int32_t synset, int32_t k,
                                   uint16_t words) {
    int32_t target = static_cast<int32_t>(getEdgeTarget(store, synset, k));
    return isSynsetNumber(&gImageRoot, target) &&
           (words >> kWordShift) <= getSynsetWordCount(&gImageRoot, synset) &&
           (words & 0xFF) <= getSynsetWordCount(&gImageRoot, target);
}

bool edgesNameWordsOfTheirSynsets(int32_t synset) {
    const SynsetStore* store = gImageRoot.synsetStore;
    uint32_t first = getFirstEdge(store, synset);
    int32_t count = getSynsetEdgeCount(store, synset);
    for (int32_t k = 0; k < count; ++k) {
        uint16_t words = gExtraStore.edgeWords[static_cast<int32_t>(first) + k];
        if (!namesWordsOfItsSynsets(store, synset, k, words)) return false;
    }
    return true;
}

// Reports the synset's edges, all of them (word -1) or those leaving one
// word; the host's word numbers count from 0, the module's from 1. An edge
// whose words its synsets lack makes the whole call VELKX_BAD_IMAGE, with
// nothing reported.
static int reportEdges(VelkXEdgeCallback callback, void* host, int32_t synset, int32_t word) {
    if (!edgesNameWordsOfTheirSynsets(synset)) return VELKX_BAD_IMAGE;
    const SynsetStore* store = gImageRoot.synsetStore;
    uint32_t first = getFirstEdge(store, synset);
    int32_t count = getSynsetEdgeCount(store, synset);
    InstanceEdgeCursor instances = beginInstanceEdges(static_cast<int32_t>(first));
    for (int32_t k = 0; k < count; ++k) {
        int32_t edge = static_cast<int32_t>(first) + k;
        uint16_t words = gExtraStore.edgeWords[edge];
        int source = (words >> kWordShift) - 1;
        if (word >= 0 && source != word) continue;
        int target = (words & 0xFF) - 1;
        if (callback(host, k, getEdgeCode(store, synset, k),
                     static_cast<int>(getEdgeTarget(store, synset, k)), source, target,
                     instances.isInstance(edge) ? 1 : 0) != 0) {
            break;
        }
    }
    return VELKX_OK;
}

extern "C" {

VELK_API int VELK_CALL enumVelkXSynsetEdges(VelkXEdgeCallback callback, void* host, int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    return reportEdges(callback, host, synset, -1);
}

VELK_API int VELK_CALL enumVelkXWordEdges(VelkXEdgeCallback callback, void* host, int synset,
                                          int word) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    return reportEdges(callback, host, synset, word);
}

}  // extern "C"

// ===========================================================================
// Verb frames
// ===========================================================================

// Which frames a report takes: all, those of every word, or one word's own.
enum class FrameChoice { kAll, kSynsetWide, kWordOwn };

// Returns false when the host stopped the enumeration.
static bool reportFrames(VelkXFrameCallback callback, void* host, int32_t synset,
                         FrameChoice choice, int32_t word) {
    int32_t verb = synset - gExtraStore.frameBase;
    if (verb < 0 || verb >= gExtraStore.frameSynsetCount) return true;
    for (uint32_t k = gExtraStore.frameStart[verb]; k < gExtraStore.frameStart[verb + 1]; ++k) {
        uint16_t frame = gExtraStore.frames[k];
        int frameWord = (frame & 0xFF) - 1;
        if (choice == FrameChoice::kSynsetWide && frameWord >= 0) continue;
        if (choice == FrameChoice::kWordOwn && frameWord != word) continue;
        if (callback(host, frame >> kWordShift, choice == FrameChoice::kAll ? frameWord : word) !=
            0) {
            return false;
        }
    }
    return true;
}

extern "C" {

VELK_API int VELK_CALL enumVelkXSynsetFrames(VelkXFrameCallback callback, void* host, int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    reportFrames(callback, host, synset, FrameChoice::kAll, -1);
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXWordFrames(VelkXFrameCallback callback, void* host, int synset,
                                           int word) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    if (reportFrames(callback, host, synset, FrameChoice::kSynsetWide, word)) {
        reportFrames(callback, host, synset, FrameChoice::kWordOwn, word);
    }
    return VELKX_OK;
}

VELK_API int VELK_CALL getVelkXFrameText(int frame, char* buffer, size_t size, size_t* needed) {
    if (frame < 1 || frame > gExtraStore.frameTextCount) return VELKX_BAD_ARGUMENT;
    const char* text = gExtraStore.frameTexts[frame - 1];
    return copyTextOut(text, std::strlen(text), buffer, size, needed);
}

}  // extern "C"

// ===========================================================================
// Definition and examples
// ===========================================================================

// A gloss is its definition and quoted examples: each example runs from a
// quote to the next one, and what is left, less the spaces and semicolons
// at its ends, is the definition. An unmatched quote stays in the
// definition.
static const char* findClosingQuote(const char* quote) {
    return std::strchr(quote + 1, '"');
}

static size_t removeExamples(const char* gloss, char* definition) {
    size_t length = 0;
    for (const char* c = gloss; *c != '\0'; ++c) {
        const char* close = *c == '"' ? findClosingQuote(c) : nullptr;
        if (close != nullptr) {
            c = close;
            continue;
        }
        definition[length++] = *c;
    }
    definition[length] = '\0';
    return length;
}

static bool isTrimmed(char c) {
    return c == ' ' || c == ';';
}

DefinitionText findDefinition(int32_t synset, char* scratch) {
    if (gExtraStore.fromEdition) {
        return {synset, nullptr, composeEditionText(synset, false, nullptr)};
    }
    size_t length = removeExamples(findStoredGloss(synset).text, scratch);
    const char* start = scratch;
    while (isTrimmed(*start)) ++start;
    while (length > static_cast<size_t>(start - scratch) && isTrimmed(scratch[length - 1])) {
        --length;
    }
    return {synset, start, length - static_cast<size_t>(start - scratch)};
}

void writeDefinition(const DefinitionText& definition, char* out) {
    if (definition.text == nullptr) {
        composeEditionText(definition.synset, false, out);
        return;
    }
    std::memcpy(out, definition.text, definition.length);
    out[definition.length] = '\0';
}

extern "C" {

VELK_API int VELK_CALL getVelkXDefinition(int synset, char* buffer, size_t size, size_t* needed) {
    if (!isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    if (gExtraStore.fromEdition) return copyEditionText(synset, false, buffer, size, needed);
    char scratch[kGlossBufferSize];
    DefinitionText definition = findDefinition(synset, scratch);
    return copyTextOut(definition.text, definition.length, buffer, size, needed);
}

VELK_API int VELK_CALL enumVelkXExamples(VelkXExampleCallback callback, void* host, int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    if (gExtraStore.fromEdition) {
        reportEditionExamples(synset, callback, host);
        return VELKX_OK;
    }
    // The examples are cut out of a copy, each ended by a NUL in place of its
    // closing quote.
    StoredGloss stored = findStoredGloss(synset);
    char gloss[kGlossBufferSize];
    size_t length = std::min(stored.length, sizeof gloss - 1);
    std::memcpy(gloss, stored.text, length);
    gloss[length] = '\0';
    int number = 0;
    for (char* c = std::strchr(gloss, '"'); c != nullptr;) {
        char* close = std::strchr(c + 1, '"');
        if (close == nullptr) break;
        *close = '\0';
        if (callback(host, number++, c + 1) != 0) break;
        c = std::strchr(close + 1, '"');
    }
    return VELKX_OK;
}

}  // extern "C"
