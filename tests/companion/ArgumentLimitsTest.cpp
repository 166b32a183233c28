// Every export of VelkX.h given numbers outside their limits, null pointers
// and buffers too small: the named result, nothing reported through a
// callback, nothing written. The sanitizer build runs these too.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "VelkX.h"

namespace {

// Calls the companion's exports with arguments at and beyond their limits and checks the result
// code, the outputs and the callbacks made. The counting callbacks below all add to this one
// counter, so a refused call that still reported something shows as a count other than 0. Output
// variables are filled with marker values before the calls, so a write by a refused call shows
// too. The later tests take valid input as well: they turn names and ids back into the numbers
// they came from, compare one enumeration with its Velk.h counterpart, and hold the result codes
// of the two headers against each other.
int gReports = 0;

// The comma operator counts the call and then yields 0 whatever the count, unlike callbacks that
// return the count itself. An answer of 0 lets an enumeration run on: the lemma test below gets
// over 150,000 reports from countSynset, which answers in the same way.
int countForm(void*, int, const char*) {
    return ++gReports, 0;
}
int countSense(void*, int, const char*, int, int) {
    return ++gReports, 0;
}
int countEdge(void*, int, int, int, int, int, int) {
    return ++gReports, 0;
}
int countFrame(void*, int, int) {
    return ++gReports, 0;
}
int countExample(void*, int, const char*) {
    return ++gReports, 0;
}
int countPronunciation(void*, int, const char*, const char*) {
    return ++gReports, 0;
}
int countKind(void*, const char*, int) {
    return ++gReports, 0;
}

int countMorphosemantic(void*, const char*, int, int, int, int) {
    return ++gReports, 0;
}
int countLookupSense(void*, int, const char*, int, int, int) {
    return ++gReports, 0;
}
int countWord(void*, int, const char*, int, int) {
    return ++gReports, 0;
}
int countChild(void*, int, int, int) {
    return ++gReports, 0;
}
int countSynset(void*, int) {
    return ++gReports, 0;
}
int countGroup(void*, int, const char*, int) {
    return ++gReports, 0;
}

// Every code followed.
const int* followEveryCode() {
    // Static because the caller gets a pointer to the array, which would dangle if the array ended
    // with the call. Each call writes the same ones again, so earlier pointers keep reading the
    // same weights.
    static RelationWeights weights;
    for (int& weight : weights) weight = 1;
    return weights;
}

// Synsets are numbered from 0, so the count itself is the first number past the last one. The
// count is asked for at run time since it differs between releases: an image of 1000 synsets gives
// -1, 1000, 1001 and the two ends of the int range.
std::vector<int> badSynsets() {
    int count = getVelkSynsetCount();
    return {-1, count, count + 1, INT_MAX, INT_MIN};
}

// A word position that no synset has, and one past synset 0's words.
std::vector<int> badWords() {
    // The tests pair these with synset 0, which exists, so a refusal can only come from the word
    // position.
    return {-1, 1000, INT_MAX, INT_MIN};
}

TEST(CompanionLimits, NumbersOutOfRangeAreRefused) {
    // All outputs get their markers once, here, and are compared once, after the last call. A
    // write by any refused call in between therefore makes the test fail, but the final checks do
    // not tell which call it was.
    int value = 7;
    char text[VELKX_TEXT_BUFFER_SIZE] = "untouched";
    size_t needed = 7;
    int synsets[4] = {7, 7, 7, 7};
    size_t count = 7;
    gReports = 0;
    // Only the synset is wrong in these calls: word, edge and example positions are 0, and buffers
    // and callbacks are usable. That way each refusal is owed to the synset number alone.
    for (int synset : badSynsets()) {
        SCOPED_TRACE(synset);
        EXPECT_EQ(getVelkXSynsetOffset(synset, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXLexFileNumber(synset, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSatellite(synset, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXAdjectiveMarker(synset, 0, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSenseNumber(synset, 0, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXTagCount(synset, 0, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSenseKey(synset, 0, text, sizeof text, &needed), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXSynsetEdges(countEdge, nullptr, synset), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXWordEdges(countEdge, nullptr, synset, 0), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXSynsetFrames(countFrame, nullptr, synset), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXWordFrames(countFrame, nullptr, synset, 0), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXDefinition(synset, text, sizeof text, &needed), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXExamples(countExample, nullptr, synset), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXGloss(synset, text, sizeof text, nullptr), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSynsetId(synset, text, sizeof text, nullptr), VELKX_BAD_ARGUMENT);
        // The range check comes before the question whether the release has such data. In a
        // WordNet release this export answers VELKX_NOT_IN_RELEASE for synset 0, yet a number that
        // names no synset must give VELKX_BAD_ARGUMENT in every release.
        EXPECT_EQ(getVelkXIliId(synset, text, sizeof text, nullptr), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXWikidataIds(countExample, nullptr, synset), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSynsetSource(synset, text, sizeof text, nullptr), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXExampleSource(synset, 0, text, sizeof text, nullptr), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXPronunciations(countPronunciation, nullptr, synset, 0),
                  VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXFrameSentences(countExample, nullptr, synset, 0), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXDerivationKinds(countKind, nullptr, synset, 0), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXMorphosemanticRelations(countMorphosemantic, nullptr, synset, 0),
                  VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXSynsetWords(countWord, nullptr, synset), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSynsetRecord(synset, VELKX_ALL_RECORD_PARTS, synsets, 4, &count, text,
                                       sizeof text, &needed),
                  VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXSynsetChildren(countChild, nullptr, synset, nullptr, followEveryCode()),
                  VELKX_BAD_ARGUMENT);
    }
    // Synset 0 is valid, so the edge number decides. As with synsets, a bad edge is refused ahead
    // of the release check: edge 0 of the same synset gives VELKX_NOT_IN_RELEASE in a WordNet
    // release.
    for (int edge : {-1, 100000, INT_MAX, INT_MIN}) {
        EXPECT_EQ(enumVelkXDerivationKinds(countKind, nullptr, 0, edge), VELKX_BAD_ARGUMENT);
    }
    EXPECT_EQ(getVelkXExampleSource(0, -1, text, sizeof text, nullptr), VELKX_BAD_ARGUMENT);
    for (int word : badWords()) {
        SCOPED_TRACE(word);
        EXPECT_EQ(getVelkXAdjectiveMarker(0, word, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSenseNumber(0, word, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXTagCount(0, word, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSenseKey(0, word, text, sizeof text, &needed), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXWordEdges(countEdge, nullptr, 0, word), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXMorphosemanticRelations(countMorphosemantic, nullptr, 0, word),
                  VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXWordFrames(countFrame, nullptr, 0, word), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXPronunciations(countPronunciation, nullptr, 0, word),
                  VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXFrameSentences(countExample, nullptr, 0, word), VELKX_BAD_ARGUMENT);
    }
    int frameCount = 0;
    getVelkXCount(VelkXFrames, &frameCount);
    // Verb frames are numbered from 1, unlike synsets and words, so 0 is refused and the count
    // itself is a valid number, absent from this list. With 35 frames the nearest refused numbers
    // are 0 and 36.
    for (int bad : {-1, 0, frameCount + 1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(getVelkXFrameText(bad, text, sizeof text, &needed), VELKX_BAD_ARGUMENT);
    }
    // WordNet numbers its lexicographer files 0 to 44, which makes 45 the first number past the
    // end.
    for (int bad : {-1, 45, INT_MAX, INT_MIN}) {
        EXPECT_EQ(getVelkXLexFileName(bad, text, sizeof text, &needed), VELKX_BAD_ARGUMENT);
    }
    // The list starts at -2 because the lookups take -1 as a part of speech, as the calls with -1
    // further down show. At the upper end 4 is one past PosAdverb. The last call of the loop uses
    // the same numbers as the form of the name instead, with a valid part of speech.
    for (int bad : {-2, 4, INT_MAX, INT_MIN}) {
        EXPECT_EQ(getVelkXLookupSynsets("dogs", bad, 3, synsets, 4, &count), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXSynsetAtOffset(bad, 0, &value), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXBaseForms(countForm, nullptr, "dogs", bad), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXSenses(countSense, nullptr, "dogs", bad), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXExceptionBases(countForm, nullptr, "geese", bad), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXLookupSenses(countLookupSense, nullptr, "dogs", bad, 3),
                  VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXPosName(bad, VelkXPosWord, text, sizeof text, &needed),
                  VELKX_BAD_ARGUMENT);
        EXPECT_EQ(getVelkXPosName(PosNoun, bad, text, sizeof text, &needed), VELKX_BAD_ARGUMENT);
    }
    // VelkXLastLineStep is joined to the mask before 1 is added, so it counts among the permitted
    // steps. Where the permitted bits run without a gap from bit 0, adding 1 clears them and sets
    // the next bit, as 7 + 1 = 8, which leaves a mask of a foreign bit alone.
    for (int bad :
         {-1, (VELKX_ALL_LOOKUP_STEPS | VelkXLastLineStep) + 1, 17, 32, INT_MAX, INT_MIN}) {
        EXPECT_EQ(getVelkXLookupSynsets("dogs", -1, bad, synsets, 4, &count), VELKX_BAD_ARGUMENT);
        EXPECT_EQ(enumVelkXLookupSenses(countLookupSense, nullptr, "dogs", -1, bad),
                  VELKX_BAD_ARGUMENT);
    }
    // A record's parts outside VelkXRecordPart, and buffers null with a
    // size: no size written either.
    for (int bad : {-1, VELKX_ALL_RECORD_PARTS + 1, 16, INT_MAX, INT_MIN}) {
        EXPECT_EQ(getVelkXSynsetRecord(0, bad, synsets, 4, &count, text, sizeof text, &needed),
                  VELKX_BAD_ARGUMENT);
    }
    // Each of these two calls has just one null buffer, first the synset array and then the text,
    // so each check has to work without help from the other.
    EXPECT_EQ(getVelkXSynsetRecord(0, VELKX_ALL_RECORD_PARTS, nullptr, 4, &count, text, sizeof text,
                                   &needed),
              VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSynsetRecord(0, VELKX_ALL_RECORD_PARTS, synsets, 4, &count, nullptr,
                                   sizeof text, &needed),
              VELKX_BAD_ARGUMENT);
    // The kinds are numbered from 0, so their number is the first value past the last kind.
    EXPECT_EQ(getVelkXCount(-1, &value), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXCount(VELKX_COUNT_KINDS, &value), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(needed, 7u);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(synsets[0], 7);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(gReports, 0);
}

TEST(CompanionLimits, NullPointersAreRefused) {
    // Only the size of this array is used, in the getVelkXRelease call that passes a null buffer;
    // its contents are never read or written.
    char text[8];
    EXPECT_EQ(getVelkXCount(VelkXSynsets, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSynsetOffset(0, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSynsetAtOffset(0, 0, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXLexFileNumber(0, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSatellite(0, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXAdjectiveMarker(0, 0, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSenseNumber(0, 0, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXTagCount(0, 0, nullptr), VELKX_BAD_ARGUMENT);
    int synset = 0, word = 0;
    // The key in the next two calls is well formed, and each call has one null pointer only, so
    // every pointer is shown to be checked by itself.
    EXPECT_EQ(getVelkXSenseOfKey(nullptr, &synset, &word), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSenseOfKey("dog%1:05:00::", nullptr, &word), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSenseOfKey("dog%1:05:00::", &synset, nullptr), VELKX_BAD_ARGUMENT);
    // The second argument is the host pointer handed on to the callback, and null is a normal
    // value for it. What is refused here is the null callback, and in the next call the null word.
    EXPECT_EQ(enumVelkXBaseForms(nullptr, nullptr, "dogs", PosNoun), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXBaseForms(countForm, nullptr, nullptr, PosNoun), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXSenses(nullptr, nullptr, "dogs", -1), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXSenses(countSense, nullptr, nullptr, -1), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXExceptionBases(nullptr, nullptr, "geese", PosNoun), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXExceptionBases(countForm, nullptr, nullptr, PosNoun), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXSynsetEdges(nullptr, nullptr, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXWordEdges(nullptr, nullptr, 0, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXSynsetFrames(nullptr, nullptr, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXWordFrames(nullptr, nullptr, 0, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXExamples(nullptr, nullptr, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSynsetOfId(nullptr, &synset), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSynsetOfId("00001740-n", nullptr), VELKX_BAD_ARGUMENT);
    // A missing callback is also refused before the release is considered: with a callback, this
    // call answers VELKX_NOT_IN_RELEASE in a WordNet release.
    EXPECT_EQ(enumVelkXWikidataIds(nullptr, nullptr, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXPronunciations(nullptr, nullptr, 0, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXFrameSentences(nullptr, nullptr, 0, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXDerivationKinds(nullptr, nullptr, 0, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXMorphosemanticRelations(nullptr, nullptr, 0, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXLookupSenses(nullptr, nullptr, "dogs", -1, 3), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXLookupSenses(countLookupSense, nullptr, nullptr, -1, 3), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXSynsetWords(nullptr, nullptr, 0), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXSynsetChildren(nullptr, nullptr, 0, nullptr, followEveryCode()),
              VELKX_BAD_ARGUMENT);
    EXPECT_EQ(enumVelkXSynsetChildren(countChild, nullptr, 0, nullptr, nullptr),
              VELKX_BAD_ARGUMENT);
    int pos = 7;
    EXPECT_EQ(parseVelkXPosName(nullptr, &pos), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(parseVelkXPosName("noun", nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(pos, 7);
    int synsets[4];
    size_t count = 7;
    EXPECT_EQ(getVelkXLookupSynsets(nullptr, -1, 3, synsets, 4, &count), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXLookupSynsets("dogs", -1, 3, synsets, 4, nullptr), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXLookupSynsets("dogs", -1, 3, nullptr, 4, &count), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(count, 7u);
    // A null array of size 0 asks for the number of synsets.
    EXPECT_EQ(getVelkXLookupSynsets("dogs", -1, 3, nullptr, 0, &count), VELKX_BUFFER_TOO_SMALL);
    // More than 4 synsets means that the array size of 4 used above was too small for this word as
    // well. The calls with a null pointer still answered VELKX_BAD_ARGUMENT, so pointers are
    // judged before the size is.
    EXPECT_GT(count, 4u);
    // A null buffer with a size is refused, writing no size either; with
    // size 0 it asks for the size.
    size_t needed = 7;
    EXPECT_EQ(getVelkXRelease(nullptr, sizeof text, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXPosName(PosNoun, VelkXPosWord, nullptr, 8, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXSenseKey(0, 0, nullptr, 8, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXDefinition(0, nullptr, 8, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXLexFileName(0, nullptr, 8, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXFrameText(1, nullptr, 8, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(needed, 7u);
    EXPECT_EQ(getVelkXRelease(nullptr, 0, &needed), VELKX_BUFFER_TOO_SMALL);
    EXPECT_GT(needed, 0u);
    EXPECT_EQ(gReports, 0);
}

// Texts that do not fit: nothing written, the size needed reported.
TEST(CompanionLimits, SmallBuffersGetTheSizeNeeded) {
    // The three letters and their terminator fill the buffer, so every text asked for below has to
    // need more than 4 bytes. This is why the part of speech case asks for the word of code 2,
    // "adjective", which needs 10 bytes; its letter would need 2 and fit.
    char text[4] = "abc";
    size_t needed = 0;
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. Each one fixes the
        // leading arguments of its export, so exports with different parameters can run through
        // one loop.
        int (*call)(char*, size_t, size_t*);
    };
    const Case cases[] = {
        {"release", [](char* b, size_t s, size_t* n) { return getVelkXRelease(b, s, n); }},
        {"lexname", [](char* b, size_t s, size_t* n) { return getVelkXLexFileName(5, b, s, n); }},
        {"frame", [](char* b, size_t s, size_t* n) { return getVelkXFrameText(8, b, s, n); }},
        {"key", [](char* b, size_t s, size_t* n) { return getVelkXSenseKey(0, 0, b, s, n); }},
        {"definition", [](char* b, size_t s, size_t* n) { return getVelkXDefinition(0, b, s, n); }},
        {"gloss", [](char* b, size_t s, size_t* n) { return getVelkXGloss(0, b, s, n); }},
        {"id", [](char* b, size_t s, size_t* n) { return getVelkXSynsetId(0, b, s, n); }},
        {"pos name",
         [](char* b, size_t s, size_t* n) { return getVelkXPosName(2, VelkXPosWord, b, s, n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(text, sizeof text, &needed), VELKX_BUFFER_TOO_SMALL);
        EXPECT_STREQ(text, "abc");
        // The reported size includes the terminator, and a buffer of exactly that size must do:
        // "adjective" has 9 characters, 10 are reported, and the second call gets 10. That call
        // also shows that the size pointer may be null.
        std::vector<char> fits(needed);
        EXPECT_EQ(c.call(fits.data(), fits.size(), nullptr), VELKX_OK);
        EXPECT_EQ(std::strlen(fits.data()) + 1, needed);
    }
}

TEST(CompanionLimits, UnknownWordsAndKeysAreNotFound) {
    // The marker is -5 and not -1, so that a call which wrote -1 to mean "none" would be noticed
    // too.
    int synset = -5, word = -5;
    // The keys fail in different ways: no lemma, no part after the percent sign, numbers that
    // match no sense, an unknown lemma, and a valid key with one character added. The last one
    // shows that a key has to match to its end and not just at its start.
    for (const char* key : {"", "%", "dog", "dog%9:05:00::", "dog%1:05:99::",
                            "nosuchword%1:05:00::", "dog%1:05:00::x"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(getVelkXSenseOfKey(key, &synset, &word), VELKX_NOT_FOUND);
    }
    EXPECT_EQ(synset, -5);
    // Length alone is no bad argument: a word of 200 letters must get the same answer as any other
    // unknown word.
    std::string longWord(200, 'a');
    gReports = 0;
    for (const char* text : {"", "qqqzzz", longWord.c_str()}) {
        EXPECT_EQ(enumVelkXBaseForms(countForm, nullptr, text, PosNoun), VELKX_NOT_FOUND);
        EXPECT_EQ(enumVelkXSenses(countSense, nullptr, text, -1), VELKX_NOT_FOUND);
        EXPECT_EQ(enumVelkXExceptionBases(countForm, nullptr, text, PosNoun), VELKX_NOT_FOUND);
        // Steps are bits of a mask, so counting up to the full mask tries each combination,
        // including 0, where no step is asked for.
        for (int steps = 0; steps <= VELKX_ALL_LOOKUP_STEPS; ++steps) {
            EXPECT_EQ(enumVelkXLookupSenses(countLookupSense, nullptr, text, -1, steps),
                      VELKX_NOT_FOUND);
        }
        int synsets[2] = {-5, -5};
        size_t count = 7;
        EXPECT_EQ(getVelkXLookupSynsets(text, -1, VELKX_ALL_LOOKUP_STEPS, synsets, 2, &count),
                  VELKX_NOT_FOUND);
        // Not found is an answer and not a refusal, so the count is written as 0, while the
        // refused calls in the tests above left it at 7. The array stays as it was in both cases.
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(synsets[0], -5);
    }
    EXPECT_EQ(gReports, 0);
    int found = -5;
    // A valid id is eight digits, a hyphen and a letter, as in 00001740-n. The entries break this
    // in turn: no hyphen, no letter, an unknown letter, a letter too many, seven digits, and a
    // non-digit in the eighth place. The last one is well formed, but no synset has that offset.
    for (const char* id : {"", "00001740", "00001740-", "00001740-x", "00001740-nn", "0000174-n",
                           "0000174x-n", "00000001-n"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(getVelkXSynsetOfId(id, &found), VELKX_NOT_FOUND);
    }
    EXPECT_EQ(getVelkXSynsetAtOffset(PosNoun, 1, &found), VELKX_NOT_FOUND);
    // A negative offset is merely one that no synset has, so it is not found. Only a part of
    // speech out of range makes this export answer VELKX_BAD_ARGUMENT.
    EXPECT_EQ(getVelkXSynsetAtOffset(PosNoun, -1, &found), VELKX_NOT_FOUND);
    // Names must match whole: neither a longer word, a prefix nor a surrounding space is accepted.
    // The two-byte entry lies outside ASCII, where a plain char can be negative, so it tries the
    // case folding with such values.
    for (const char* name : {"", "nouns", "no", "x", "adjectives", "satellite", "n ", " n",
                             "\xc3\xa9", longWord.c_str()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parseVelkXPosName(name, &found), VELKX_NOT_FOUND);
    }
    EXPECT_EQ(found, -5);
}

// Every name getVelkXPosName gives parses back to its PosCode, in any case
// of A-Z, and so do wn's short names and the satellite's letter.
TEST(CompanionLimits, PartOfSpeechNamesRoundTrip) {
    // Both arrays are indexed by the PosCode itself, so their order has to follow the codes from
    // PosNoun, 0, to PosAdverb, 3.
    const char* const words[] = {"noun", "verb", "adjective", "adverb"};
    const char* const letters[] = {"n", "v", "a", "r"};
    for (int pos = PosNoun; pos <= PosAdverb; ++pos) {
        char name[VELKX_POS_NAME_SIZE];
        size_t needed = 0;
        ASSERT_EQ(getVelkXPosName(pos, VelkXPosWord, name, sizeof name, &needed), VELKX_OK);
        EXPECT_STREQ(name, words[pos]);
        EXPECT_EQ(needed, std::strlen(words[pos]) + 1);
        ASSERT_EQ(getVelkXPosName(pos, VelkXPosLetter, name, sizeof name, nullptr), VELKX_OK);
        EXPECT_STREQ(name, letters[pos]);
    }
    struct Case {
        const char* name;
        int pos;
    };
    // Only the first element names the type; the list takes its element type from it and the bare
    // pairs follow. The letter s gives PosAdjective because a satellite has no PosCode of its own.
    for (Case c : {Case{"Noun", PosNoun},
                   {"N", PosNoun},
                   {"VERB", PosVerb},
                   {"adj", PosAdjective},
                   {"ADJECTIVE", PosAdjective},
                   {"s", PosAdjective},
                   {"S", PosAdjective},
                   {"a", PosAdjective},
                   {"adv", PosAdverb},
                   {"R", PosAdverb},
                   {"aDvErB", PosAdverb}}) {
        SCOPED_TRACE(c.name);
        int pos = -1;
        EXPECT_EQ(parseVelkXPosName(c.name, &pos), VELKX_OK);
        EXPECT_EQ(pos, c.pos);
    }
}

// enumVelkXLemmas refuses nothing, as enumVelkLemmas: slots out of range
// leave their filter out, a null lemma passes nothing.
TEST(CompanionLimits, LemmaArgumentsAreTakenAsVelkTakesThem) {
    gReports = 0;
    // The 1 before the null lemma turns the lemma filter on. With no lemma to compare, no sense
    // passes it, and the call still answers VELKX_OK.
    EXPECT_EQ(enumVelkXLemmas(countSynset, nullptr, nullptr, 0, 0, 0, nullptr, 1, nullptr, 1,
                              nullptr, 0, 0, 2, nullptr),
              VELKX_OK);
    EXPECT_EQ(gReports, 0);
    // Each filter is given as a flag, a value, a slot and a group callback. All three flags are
    // on, but the slots INT_MAX, -1 and 3 lie outside 0 to 2, so the filters drop out and neither
    // "dog" nor the odd values restrict anything.
    EXPECT_EQ(enumVelkXLemmas(countSynset, nullptr, nullptr, 1, INT_MIN, INT_MAX, countGroup, 1,
                              "dog", -1, countGroup, 1, INT_MAX, 3, countGroup),
              VELKX_OK);
    // Every filter left out: every sense of the index, and no group.
    int senses = gReports;
    gReports = 0;
    enumVelkLemmas([](int) { return ++gReports, 0; }, nullptr, 0, 0, 0, nullptr, 0, nullptr, 1,
                   nullptr, 0, 0, 2, nullptr);
    // Every sense of the full index: 206,941 in WordNet 3.0, some 185,000 in
    // the Open English WordNet 2025 edition.
    EXPECT_EQ(senses, gReports);
    EXPECT_GT(senses, 150000);
    // With all callbacks null this enumeration answers VELKX_OK, whereas the other enumerations of
    // the header refuse a null callback.
    EXPECT_EQ(enumVelkXLemmas(nullptr, nullptr, nullptr, 0, 0, 0, nullptr, 0, nullptr, 1, nullptr,
                              0, 0, 2, nullptr),
              VELKX_OK);
}

// Every synset's id names it again; the letter s only a satellite, and a
// satellite also under the letter a.
TEST(CompanionLimits, SynsetIdsNameTheirSynsets) {
    char id[VELKX_TEXT_BUFFER_SIZE];
    // Mismatches are added up as 0 or 1 and checked once at the end, so a general fault gives one
    // failed check and not one for each synset.
    int failures = 0;
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        int found = -1, satellite = 0;
        ASSERT_EQ(getVelkXSynsetId(synset, id, sizeof id, nullptr), VELKX_OK);
        getVelkXSatellite(synset, &satellite);
        failures += getVelkXSynsetOfId(id, &found) != VELKX_OK || found != synset;
        // Eight digits and the hyphen take positions 0 to 8, so the letter is at 9. Comparing the
        // two conditions catches both errors: an s on an ordinary synset and another letter on a
        // satellite.
        failures += (id[9] == 's') != (satellite == 1);
        // The letter is replaced in the local copy for every synset, but the lookup that follows
        // runs for satellites only, since && stops at the first condition for the rest.
        id[9] = 'a';
        failures +=
            satellite == 1 && (getVelkXSynsetOfId(id, &found) != VELKX_OK || found != synset);
    }
    EXPECT_EQ(failures, 0);
}

// A tag count is written whatever the release: the count, or 0 where the
// release counts no tags (the edition), never what the variable held.
TEST(CompanionLimits, TagCountIsWrittenWhereTheReleaseCountsNone) {
    int written = 0;
    int unwritten = 0;
    for (int synset = 0; synset < getVelkSynsetCount(); synset += 97) {
        // The marker is negative and a tag count is not, so a value of 0 or more proves that the
        // export wrote to it.
        int value = -7;
        int result = getVelkXTagCount(synset, 0, &value);
        EXPECT_TRUE(result == VELKX_OK || result == VELKX_NOT_IN_RELEASE) << synset;
        if (result == VELKX_NOT_IN_RELEASE) unwritten += value != 0;
        written += value >= 0;
    }
    EXPECT_EQ(unwritten, 0);
    // This is the number of synsets visited, the count divided by 97 and rounded up. With 200
    // synsets the loop visits 0, 97 and 194, and (200 + 96) / 97 gives 3.
    EXPECT_EQ(written, (getVelkSynsetCount() + 96) / 97);
}

// What only the Open English WordNet's edition holds is no zero or empty
// text in a WordNet release: a named result, nothing written.
TEST(CompanionLimits, TheEditionsOwnDataIsNotInAWordNetRelease) {
    char release[64];
    getVelkXRelease(release, sizeof release, nullptr);
    // Only the first 7 characters are compared, so any release whose name starts with "WordNet"
    // runs the test, whatever version follows. Other releases skip it, since they may hold the
    // data that is expected to be absent here.
    if (std::strncmp(release, "WordNet", 7) != 0) GTEST_SKIP() << "release " << release;
    char text[8] = "abc";
    int value = 7;
    gReports = 0;
    EXPECT_EQ(getVelkXIliId(0, text, sizeof text, nullptr), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(getVelkXSynsetSource(0, text, sizeof text, nullptr), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(getVelkXExampleSource(0, 0, text, sizeof text, nullptr), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(enumVelkXWikidataIds(countExample, nullptr, 0), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(enumVelkXPronunciations(countPronunciation, nullptr, 0, 0), VELKX_NOT_IN_RELEASE);
    // Verb frame sentences come from sents.vrb in WordNet's releases that
    // have it (not 3.1): a noun's word has none.
    EXPECT_EQ(enumVelkXFrameSentences(countExample, nullptr, 0, 0),
              VELK_RELEASE_SENTENCES ? VELKX_OK : VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(enumVelkXDerivationKinds(countKind, nullptr, 0, 0), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(enumVelkXMorphosemanticRelations(countMorphosemantic, nullptr, 0, 0),
              VELKX_NOT_IN_RELEASE);
    // The tag count serves as the contrast: a WordNet release does hold it, so the answer is
    // VELKX_OK where the edition's own data gives VELKX_NOT_IN_RELEASE.
    EXPECT_EQ(getVelkXTagCount(0, 0, &value), VELKX_OK);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(gReports, 0);
}

// Every result code of both headers has a text of its own, and no number
// of the one header's codes means something else in the other's (but done,
// 0); any other number gets the one text for unknown codes, never null.
TEST(CompanionLimits, ResultCodesAreDistinctAndNamed) {
    const int velkCodes[] = {VELK_OK, VELK_SEARCH_FAILED, VELK_PATH_SEARCH_FAILED};
    const int velkxCodes[] = {VELKX_OK,           VELKX_NOT_FOUND,        VELKX_NOT_IN_RELEASE,
                              VELKX_BAD_ARGUMENT, VELKX_BUFFER_TOO_SMALL, VELKX_NO_MEMORY,
                              VELKX_BAD_IMAGE};
    // INT_MIN is no result code, so its text serves as the sample of the unknown answer against
    // which the others are compared.
    const std::string unknown = getVelkXResultText(INT_MIN);
    std::vector<std::string> texts;
    for (int code : velkCodes) texts.push_back(getVelkXResultText(code));
    for (int code : velkxCodes) {
        // Done is 0 in both headers and its text is already in the list through VELK_OK. Adding it
        // again would fail the comparisons for distinct numbers and texts.
        if (code == VELKX_OK) continue;
        texts.push_back(getVelkXResultText(code));
        for (int velkCode : velkCodes) EXPECT_NE(code, velkCode);
    }
    EXPECT_STREQ(getVelkXResultText(VELKX_OK), getVelkXResultText(VELK_OK));
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_FALSE(texts[i].empty());
        EXPECT_NE(texts[i], unknown);
        // Stopping below i compares each pair once and never a text with itself: 3 codes of Velk.h
        // and 6 of VelkX.h make 9 texts and 36 pairs.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(texts[i], texts[j]);
    }
    // Refusals are negative, answers other than done positive.
    for (int code : {VELKX_BAD_ARGUMENT, VELKX_BUFFER_TOO_SMALL, VELKX_NO_MEMORY, VELKX_BAD_IMAGE})
        EXPECT_LT(code, 0);
    for (int code : {VELKX_NOT_FOUND, VELKX_NOT_IN_RELEASE}) EXPECT_GT(code, 0);
    for (int other : {2, -2, 100, 103, -100, -105, INT_MAX, INT_MIN + 1}) {
        SCOPED_TRACE(other);
        // An ASSERT, because the next line compares the result with a std::string, which must not
        // be done with a null pointer; the test has to end here instead.
        ASSERT_NE(getVelkXResultText(other), nullptr);
        EXPECT_EQ(unknown, getVelkXResultText(other));
    }
    EXPECT_EQ(unknown, "unknown result code");
}

}  // namespace
