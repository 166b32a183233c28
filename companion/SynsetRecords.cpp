// A synset in one call: its fixed fields, words, edges and definition,
// measured first and then written into the host's two buffers, so that a
// record that does not fit leaves both untouched.
#include <cstring>

#include "VelkXPrivate.h"

VELK_IDENTIFY(sSynsetRecordsId, "SynsetRecords.cpp");

// What one record takes: numbers, and bytes of text.
struct RecordSize {
    size_t numbers = VELKX_RECORD_FIELDS;
    size_t text = 0;
};

static bool asksFor(int parts, int part) {
    return (parts & part) != 0;
}

// A synset's words are one run of the image's word text, each with its NUL.
static size_t measureWordTexts(int32_t synset) {
    const uint32_t* starts = gImageRoot.synsetStore->wordTextStarts;
    int32_t first = getWordNumber(synset, 0);
    int32_t end = first + getSynsetWordCount(&gImageRoot, synset);
    return starts[end] - starts[first];
}

static RecordSize measureRecord(int32_t synset, int parts, const DefinitionText& definition) {
    RecordSize size;
    if (asksFor(parts, VelkXRecordWords)) {
        size.numbers += static_cast<size_t>(getSynsetWordCount(&gImageRoot, synset));
        size.text += measureWordTexts(synset);
    }
    if (asksFor(parts, VelkXRecordEdges)) {
        size.numbers += VELKX_RECORD_EDGE_FIELDS *
                        static_cast<size_t>(getSynsetEdgeCount(gImageRoot.synsetStore, synset));
    }
    if (asksFor(parts, VelkXRecordDefinition)) size.text += definition.length + 1;
    return size;
}

static void writeFixedFields(int32_t synset, int* numbers) {
    numbers[VelkXRecordPos] = getSynsetPos(&gImageRoot, synset);
    numbers[VelkXRecordSatellite] = isSatelliteSynset(synset) ? 1 : 0;
    numbers[VelkXRecordOffset] = static_cast<int>(gExtraStore.synsetOffsets[synset]);
    numbers[VelkXRecordLexFile] = getSynsetLexFile(synset);
    int32_t words = getSynsetWordCount(&gImageRoot, synset);
    numbers[VelkXRecordSenseNumber] = words > 0 ? findSenseNumber(synset, 0) : -1;
    numbers[VelkXRecordWordCount] = words;
    numbers[VelkXRecordEdgeCount] = getSynsetEdgeCount(gImageRoot.synsetStore, synset);
}

// Each word's lex id into numbers and the words' texts, each with its NUL,
// into text, the run measured; returns past the last of each.
static int* writeWords(int32_t synset, int* numbers, char** text) {
    for (int32_t word = 0; word < getSynsetWordCount(&gImageRoot, synset); ++word) {
        *numbers++ = getLexIdValue(getSynsetWordLexId(&gImageRoot, synset, word));
    }
    size_t bytes = measureWordTexts(synset);
    std::memcpy(*text, findStoredWord(synset, 0), bytes);
    *text += bytes;
    return numbers;
}

// The host's word numbers count from 0, the module's from 1.
static void writeEdges(int32_t synset, int* numbers) {
    const SynsetStore* store = gImageRoot.synsetStore;
    int32_t first = static_cast<int32_t>(getFirstEdge(store, synset));
    InstanceEdgeCursor instances = beginInstanceEdges(first);
    for (int32_t k = 0; k < getSynsetEdgeCount(store, synset); ++k) {
        uint16_t words = gExtraStore.edgeWords[first + k];
        *numbers++ = getEdgeCode(store, synset, k);
        *numbers++ = static_cast<int>(getEdgeTarget(store, synset, k));
        *numbers++ = (words >> kWordShift) - 1;
        *numbers++ = (words & 0xFF) - 1;
        *numbers++ = instances.isInstance(first + k) ? 1 : 0;
    }
}

extern "C" {

VELK_API int VELK_CALL getVelkXSynsetRecord(int synset, int parts, int* numbers, size_t numberCount,
                                            size_t* numbersNeeded, char* text, size_t textSize,
                                            size_t* textNeeded) {
    if (!isSynsetNumber(&gImageRoot, synset) || (parts & ~VELKX_ALL_RECORD_PARTS) != 0 ||
        (numbers == nullptr && numberCount != 0) || (text == nullptr && textSize != 0)) {
        return VELKX_BAD_ARGUMENT;
    }
    if (asksFor(parts, VelkXRecordEdges) && !edgesNameWordsOfTheirSynsets(synset)) {
        return VELKX_BAD_IMAGE;
    }
    char scratch[kGlossBufferSize];
    DefinitionText definition = {synset, scratch, 0};
    if (asksFor(parts, VelkXRecordDefinition)) definition = findDefinition(synset, scratch);
    RecordSize size = measureRecord(synset, parts, definition);
    if (numbersNeeded != nullptr) *numbersNeeded = size.numbers;
    if (textNeeded != nullptr) *textNeeded = size.text;
    if (size.numbers > numberCount || size.text > textSize) return VELKX_BUFFER_TOO_SMALL;
    writeFixedFields(synset, numbers);
    int* next = numbers + VELKX_RECORD_FIELDS;
    if (asksFor(parts, VelkXRecordWords)) next = writeWords(synset, next, &text);
    if (asksFor(parts, VelkXRecordEdges)) writeEdges(synset, next);
    if (asksFor(parts, VelkXRecordDefinition)) writeDefinition(definition, text);
    return VELKX_OK;
}

}  // extern "C"
