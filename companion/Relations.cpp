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

// Reports the synset's edges, all of them (word -1) or those leaving one
// word; the host's word numbers count from 0, the module's from 1.
static void reportEdges(VelkXEdgeCallback callback, void* host, int32_t synset, int32_t word) {
    const SynsetStore* store = gImageRoot.synsetStore;
    uint32_t first = getFirstEdge(store, synset);
    int32_t count = getSynsetEdgeCount(store, synset);
    for (int32_t k = 0; k < count; ++k) {
        int32_t edge = static_cast<int32_t>(first) + k;
        uint16_t words = gExtraStore.edgeWords[edge];
        int source = (words >> kWordShift) - 1;
        if (word >= 0 && source != word) continue;
        int target = (words & 0xFF) - 1;
        if (callback(host, k, getEdgeCode(store, synset, k),
                     static_cast<int>(getEdgeTarget(store, synset, k)), source, target,
                     isInstanceEdge(edge) ? 1 : 0) != 0) {
            return;
        }
    }
}

extern "C" {

VELK_API int VELK_CALL enumVelkXSynsetEdges(VelkXEdgeCallback callback, void* host, int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    reportEdges(callback, host, synset, -1);
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXWordEdges(VelkXEdgeCallback callback, void* host, int synset,
                                          int word) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    reportEdges(callback, host, synset, word);
    return VELKX_OK;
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

// A sentence with the verb at its %s, cut to the buffer (the generator
// keeps every sentence short enough for any word).
static void fillSentence(const char* text, const char* verb, char (&out)[VELKX_TEXT_BUFFER_SIZE]) {
    size_t length = 0;
    auto append = [&](const char* from, size_t count) {
        count = std::min(count, sizeof out - 1 - length);
        std::memcpy(out + length, from, count);
        length += count;
    };
    const char* hole = std::strstr(text, "%s");
    size_t before = hole == nullptr ? std::strlen(text) : static_cast<size_t>(hole - text);
    append(text, before);
    if (hole != nullptr) {
        append(verb, std::strlen(verb));
        append(hole + 2, std::strlen(hole + 2));
    }
    out[length] = '\0';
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

VELK_API int VELK_CALL enumVelkXFrameSentences(VelkXExampleCallback callback, void* host,
                                               int synset, int word) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset) ||
        !isWordOfSynset(synset, word)) {
        return VELKX_BAD_ARGUMENT;
    }
    int32_t at = findSparseKey(gExtraStore.sentenceWords, gExtraStore.sentenceWordCount,
                               getWordNumber(synset, word));
    if (at < 0) return VELKX_OK;
    char verb[kWordBufferSize];
    getSynsetWordText(&gImageRoot, synset, word, verb);
    for (int32_t k = gExtraStore.sentenceStart[at]; k < gExtraStore.sentenceStart[at + 1]; ++k) {
        char sentence[VELKX_TEXT_BUFFER_SIZE];
        fillSentence(gExtraStore.sentenceTexts[gExtraStore.sentences[k]], verb, sentence);
        if (callback(host, k - gExtraStore.sentenceStart[at], sentence) != 0) break;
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

extern "C" {

VELK_API int VELK_CALL getVelkXDefinition(int synset, char* buffer, size_t size, size_t* needed) {
    if (!isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    char gloss[kGlossBufferSize];
    char definition[kGlossBufferSize];
    getGlossText(&gImageRoot, synset, gloss);
    size_t length = removeExamples(gloss, definition);
    const char* start = definition;
    while (isTrimmed(*start)) ++start;
    while (length > static_cast<size_t>(start - definition) && isTrimmed(definition[length - 1])) {
        --length;
    }
    return copyTextOut(start, length - static_cast<size_t>(start - definition), buffer, size,
                       needed);
}

VELK_API int VELK_CALL enumVelkXExamples(VelkXExampleCallback callback, void* host, int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    char gloss[kGlossBufferSize];
    getGlossText(&gImageRoot, synset, gloss);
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
