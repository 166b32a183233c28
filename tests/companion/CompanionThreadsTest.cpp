// Every call of the companion library from eight threads at once, the
// library linked as a host links it. Each thread runs the same table of
// calls again and again for a few seconds and writes what it gets into a
// transcript of its own; every transcript must equal the one a single
// thread wrote before the others started. The thread-sanitizer build runs
// this program too.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Velk.h"
#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sCompanionThreadsTestId, "CompanionThreadsTest.cpp");

namespace {

constexpr int kThreadCount = 8;
// The clock is read only between runs of the table, so a thread finishes the run it is in and may
// go somewhat past this time.
constexpr auto kRunTime = std::chrono::seconds(2);
constexpr int kPairCount = 24;
constexpr int kSynsetCount = 48;
constexpr int kWordsPerSynset = 3;  // the third is past the end of many

// Appends one line to the transcript. Seventeen significant digits tell two different doubles
// apart, so a similarity that differs only in its last bit still changes the transcript. snprintf
// keeps the line within the buffer, at most 95 characters and a NUL, however long the form or
// example passed as what.
void note(std::string* transcript, const char* what, int result, double value) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %d %.17g\n", what, result, value);
    *transcript += line;
}

// Writes one path as a line of numbers. Like the other callbacks here it gets the transcript
// through the host pointer, so threads share no state, and it returns 0 to let the enumeration run
// on; returning 1 would stop it and leave the rest out of the transcript.
int notePath(void* host, const int* path, int length) {
    std::string* transcript = static_cast<std::string*>(host);
    for (int i = 0; i < length; ++i) *transcript += std::to_string(path[i]) + " ";
    *transcript += "\n";
    return 0;
}

int noteSynset(void* host, int synset) {
    *static_cast<std::string*>(host) += "lowest " + std::to_string(synset) + "\n";
    return 0;
}

// The text is read only when the result is VELKX_OK. Some callers pass a buffer they never
// initialized, so after a failed call its contents must not reach the transcript.
void noteText(std::string* transcript, const char* what, int result, const char* text) {
    *transcript += std::string(what) + " " + std::to_string(result) + " " +
                   (result == VELKX_OK ? text : "") + "\n";
}

int noteForm(void* host, int pos, const char* form) {
    note(static_cast<std::string*>(host), form, pos, 0);
    return 0;
}

// Packs the sense number and the synset into the one value note takes: sense 2 of synset 345 gives
// 2000345. The factor 1e6 makes the sum a double, so it cannot overflow an int.
int noteSense(void* host, int pos, const char* form, int senseNumber, int synset) {
    note(static_cast<std::string*>(host), form, pos, senseNumber * 1e6 + synset);
    return 0;
}

int noteLookupSense(void* host, int pos, const char* form, int senseNumber, int synset, int word) {
    note(static_cast<std::string*>(host), form, pos, senseNumber * 1e6 + synset * 10 + word);
    return 0;
}

int noteLemmaSynset(void* host, int synset) {
    note(static_cast<std::string*>(host), "lemma synset", synset, 0);
    return 0;
}

int noteGroup(void* host, int pos, const char* lemma, int senseNumber) {
    note(static_cast<std::string*>(host), lemma, pos, senseNumber);
    return 0;
}

// Lexical id and position share one value: id 1 at position 3 gives 103.
int noteWord(void* host, int pos, const char* word, int lexId, int position) {
    note(static_cast<std::string*>(host), word, pos, lexId * 100 + position);
    return 0;
}

int noteChild(void* host, int target, int edge, int code) {
    note(static_cast<std::string*>(host), "child", target, edge * 100 + code);
    return 0;
}

// An edge has six numbers, more than note takes, so it formats its own line. Six ints of at most
// 11 characters each, with the word and the separators, fit in the 96 bytes.
int noteEdge(void* host, int edge, int code, int target, int sourceWord, int targetWord,
             int isInstance) {
    char line[96];
    std::snprintf(line, sizeof line, "edge %d %d %d %d %d %d\n", edge, code, target, sourceWord,
                  targetWord, isInstance);
    *static_cast<std::string*>(host) += line;
    return 0;
}

int noteFrame(void* host, int frame, int word) {
    note(static_cast<std::string*>(host), "frame", frame, word);
    return 0;
}

int noteExample(void* host, int number, const char* example) {
    note(static_cast<std::string*>(host), example, number, 0);
    return 0;
}

// Word forms, lookups, lemmas, part-of-speech names, result texts, counts
// and the release.
void runFormCalls(std::string* transcript) {
    static const char* const kWords[] = {"dogs", "ran", "geese", "better", "lay", "axes"};
    for (const char* word : kWords) {
        for (int pos = 0; pos < 4; ++pos) {
            // The enumeration runs while note's arguments are evaluated, so the lines its callback
            // appends come before the summary line with its result. The same holds for the other
            // enumerations passed to note.
            note(transcript, "forms", enumVelkXBaseForms(noteForm, transcript, word, pos), pos);
            note(transcript, "senses", enumVelkXSenses(noteSense, transcript, word, pos), pos);
            note(transcript, "exceptions", enumVelkXExceptionBases(noteForm, transcript, word, pos),
                 pos);
            // The last argument changes with the part of speech: 7, 5, 3 and 1 for pos 0 to 3.
            note(transcript, "lookup senses",
                 enumVelkXLookupSenses(noteLookupSense, transcript, word, pos, 7 - 2 * pos), pos);
            // The part-of-speech and lemma filters are on and the sense filter is off. The three
            // slots rotate with pos: 0, 1, 2 for pos 0, then 1, 2, 0, then 2, 0, 1, and pos 3
            // repeats the first order.
            note(transcript, "lemmas",
                 enumVelkXLemmas(noteLemmaSynset, transcript, nullptr, 1, pos, pos % 3, noteGroup,
                                 1, word, (pos + 1) % 3, noteGroup, 0, 0, (pos + 2) % 3, noteGroup),
                 pos);
        }
    }
    for (const char* name : {"noun", "V", "adj", "s", "Adverb", "x"}) {
        int pos = -1;
        note(transcript, name, parseVelkXPosName(name, &pos), pos);
        char text[VELKX_POS_NAME_SIZE] = "";
        // The buffer goes to noteText as a pointer and is read only inside it, after
        // getVelkXPosName has returned.
        noteText(transcript, "pos name", getVelkXPosName(pos, pos % 2, text, sizeof text, nullptr),
                 text);
    }
    for (int code : {VELKX_OK, VELKX_NOT_FOUND, VELKX_NOT_IN_RELEASE, VELKX_BAD_ARGUMENT,
                     VELKX_BUFFER_TOO_SMALL, VELKX_NO_MEMORY, VELK_SEARCH_FAILED, 7}) {
        // VELKX_OK is passed as the result so that noteText writes the text of error codes too;
        // the code asked about is not itself in the line.
        noteText(transcript, "result text", VELKX_OK, getVelkXResultText(code));
    }
    char text[VELKX_TEXT_BUFFER_SIZE];
    noteText(transcript, "release", getVelkXRelease(text, sizeof text, nullptr), text);
    for (int kind = 0; kind < VELKX_COUNT_KINDS; ++kind) {
        int count = -1;
        note(transcript, "count", getVelkXCount(kind, &count), count);
    }
}

// The identifiers, relations, frames and glosses of one word of a synset.
void runWordCalls(std::string* transcript, int synset, int word) {
    char text[VELKX_TEXT_BUFFER_SIZE];
    int value = -1;
    note(transcript, "marker", getVelkXAdjectiveMarker(synset, word, &value), value);
    note(transcript, "sense", getVelkXSenseNumber(synset, word, &value), value);
    note(transcript, "tags", getVelkXTagCount(synset, word, &value), value);
    // The result is kept because it decides two things: whether noteText reads the buffer, and
    // whether there is a key to look up again below.
    int result = getVelkXSenseKey(synset, word, text, sizeof text, nullptr);
    noteText(transcript, "key", result, text);
    if (result == VELKX_OK) {
        int found[2] = {-1, -1};
        // Takes the key just written back to a synset and word, so both directions of the mapping
        // run in each thread. This must come before anything else overwrites text.
        note(transcript, "of key", getVelkXSenseOfKey(text, &found[0], &found[1]),
             found[0] * 100 + found[1]);
    }
    note(transcript, "word edges", enumVelkXWordEdges(noteEdge, transcript, synset, word), 0);
    note(transcript, "word frames", enumVelkXWordFrames(noteFrame, transcript, synset, word), 0);
    note(transcript, "sentences", enumVelkXFrameSentences(noteExample, transcript, synset, word),
         0);
}

// A synset's record, every number and the text with its NULs.
void noteRecord(std::string* transcript, int synset) {
    int numbers[4096];
    char text[VELKX_TEXT_BUFFER_SIZE * 4];
    size_t count = 0, bytes = 0;
    int result = getVelkXSynsetRecord(synset, VELKX_ALL_RECORD_PARTS, numbers, 4096, &count, text,
                                      sizeof text, &bytes);
    // One value carries both sizes: 12 numbers and 340 bytes give 1200340.
    note(transcript, "record", result, static_cast<double>(count * 100000 + bytes));
    // After a failure the local buffers may still be uninitialized, so nothing is read from them.
    if (result != VELKX_OK) return;
    for (size_t k = 0; k < count; ++k) *transcript += std::to_string(numbers[k]) + " ";
    // The length is given explicitly because appending text as a C string would stop at its first
    // NUL.
    transcript->append(text, bytes);
    *transcript += "\n";
}

// Synsets spread over the whole image, every part of speech.
void runSynsetCalls(std::string* transcript) {
    int count = getVelkSynsetCount();
    char text[VELKX_TEXT_BUFFER_SIZE];
    for (int i = 0; i < kSynsetCount; ++i) {
        // Steps of 2459 from synset 7 (7, 2466, 4925 and so on), wrapped at the synset count so
        // that every index is valid. The LL suffix does the product in long long.
        int synset = static_cast<int>((i * 2459LL + 7) % count);
        int value = -1;
        note(transcript, "offset", getVelkXSynsetOffset(synset, &value), value);
        // The offset is looked up under all four parts of speech, not just the synset's own. This
        // has to stay ahead of the lex file call, which reuses value.
        for (int pos = 0; pos < 4; ++pos) {
            int back = -1;
            note(transcript, "at offset", getVelkXSynsetAtOffset(pos, value, &back), back);
        }
        note(transcript, "lex file", getVelkXLexFileNumber(synset, &value), value);
        noteText(transcript, "lex name", getVelkXLexFileName(value, text, sizeof text, nullptr),
                 text);
        note(transcript, "satellite", getVelkXSatellite(synset, &value), value);
        note(transcript, "edges", enumVelkXSynsetEdges(noteEdge, transcript, synset), 0);
        note(transcript, "words", enumVelkXSynsetWords(noteWord, transcript, synset), 0);
        RelationWeights weights;
        // Codes 0, 3, 6 and so on get INT_MAX, which leaves them out; the others are followed at
        // weight 1. The children thus come from a mixed set of relations.
        for (int code = 0; code < VELK_RELATION_COUNT; ++code)
            weights[code] = code % 3 ? 1 : INT_MAX;
        note(transcript, "children",
             enumVelkXSynsetChildren(noteChild, transcript, synset, nullptr, weights), 0);
        note(transcript, "frames", enumVelkXSynsetFrames(noteFrame, transcript, synset), 0);
        noteText(transcript, "definition", getVelkXDefinition(synset, text, sizeof text, nullptr),
                 text);
        note(transcript, "examples", enumVelkXExamples(noteExample, transcript, synset), 0);
        noteRecord(transcript, synset);
        for (int word = 0; word < kWordsPerSynset; ++word) runWordCalls(transcript, synset, word);
    }
    // Starts at 0 so that the loop below does nothing if no count is written. Frame numbers begin
    // at 1, hence the inclusive upper bound.
    int frames = 0;
    getVelkXCount(VelkXFrames, &frames);
    for (int frame = 1; frame <= frames; ++frame) {
        noteText(transcript, "frame text", getVelkXFrameText(frame, text, sizeof text, nullptr),
                 text);
    }
}

// Taxonomy pairs spread over the nouns and verbs (the first synsets of the
// image).
void runTaxonomyCalls(std::string* transcript) {
    int count = getVelkSynsetCount();
    for (int i = 0; i < kPairCount; ++i) {
        // Both multipliers scatter the pairs, from 13 and 29 for i = 0, over the lower half of the
        // synsets. The largest product, 23 * 104729, is about 2.4 million and fits an int. The
        // image needs at least two synsets, or the modulus would be zero.
        int a = (i * 7919 + 13) % (count / 2);
        int b = (i * 104729 + 29) % (count / 2);
        int depth = -1;
        double similarity = 0;
        note(transcript, "min", calcVelkXMinDepth(a, &depth), depth);
        note(transcript, "max", calcVelkXMaxDepth(a, &depth), depth);
        note(transcript, "paths", enumVelkXHypernymPaths(notePath, transcript, a), 0);
        note(transcript, "lowest",
             enumVelkXLowestCommonHypernyms(noteSynset, transcript, a, b, 1, 0), 0);
        note(transcript, "distance", calcVelkXShortestPathDistance(a, b, 1, &depth), depth);
        note(transcript, "path", calcVelkXPathSimilarity(a, b, 1, &similarity), similarity);
        note(transcript, "wup", calcVelkXWupSimilarity(a, b, 1, &similarity), similarity);
        note(transcript, "lch", calcVelkXLchSimilarity(a, b, 1, &similarity), similarity);
        // The tag counts' table, which each thread makes on its first call.
        note(transcript, "res", calcVelkXResSimilarity(nullptr, 0, a, b, &similarity), similarity);
        note(transcript, "jcn", calcVelkXJcnSimilarity(nullptr, 0, a, b, &similarity), similarity);
        note(transcript, "lin", calcVelkXLinSimilarity(nullptr, 0, a, b, &similarity), similarity);
    }
}

// Builds a fresh transcript by running the three groups in a fixed order. Transcripts are compared
// as whole strings, so the order and the arguments must be the same in every run.
std::string runTable() {
    std::string transcript;
    runFormCalls(&transcript);
    runSynsetCalls(&transcript);
    runTaxonomyCalls(&transcript);
    return transcript;
}

TEST(CompanionThreads, EightThreadsAgreeWithOne) {
    std::string alone = runTable();
    // Both vectors get their full size before the first thread starts and are not resized
    // afterwards. Each thread writes only its own element, so no lock is needed.
    std::vector<std::string> mismatches(kThreadCount);
    std::vector<int> runs(kThreadCount);
    std::vector<std::thread> threads;
    auto end = std::chrono::steady_clock::now() + kRunTime;
    for (int t = 0; t < kThreadCount; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below. alone is only read once the
        // threads run.
        threads.emplace_back([&, t] {
            // A do loop gives each thread at least one run even if the time is already up. A
            // thread stops at its first mismatch and keeps that transcript, which is never empty,
            // so an empty string means agreement.
            do {
                std::string transcript = runTable();
                ++runs[t];
                if (transcript != alone) mismatches[t] = transcript;
            } while (std::chrono::steady_clock::now() < end && mismatches[t].empty());
        });
    }
    // Joining first makes the threads' writes to runs and mismatches visible here and ends them
    // before the locals go away.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreadCount; ++t) {
        EXPECT_GT(runs[t], 0);
        // Comparing with an empty string makes a failure print the differing transcript.
        EXPECT_EQ(mismatches[t], "") << "thread " << t;
    }
}

}  // namespace
