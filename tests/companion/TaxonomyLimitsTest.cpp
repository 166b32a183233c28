// The taxonomy calls outside their limits, on the full image: every synset
// number out of range, null pointer and unknown part of speech gets
// VELKX_BAD_ARGUMENT (the sanitizer build runs these too), and a heap that
// refuses a block gets VELKX_NO_MEMORY with nothing left obtained.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <thread>
#include <vector>

#include "FailingHeap.h"
#include "Velk.h"
#include "VelkPrivate.h"
#include "VelkX.h"

VELK_IDENTIFY(sTaxonomyLimitsTestId, "TaxonomyLimitsTest.cpp");

namespace {

int ignorePath(void*, const int*, int) {
    return 0;
}
int ignoreSynset(void*, int) {
    return 0;
}

struct Call {
    const char* what;
    bool takesPair;
    std::function<int(int, int)> run;
    bool needsTagCounts = false;
};

// What a call that reads the release's tag counts answers in range: a
// release that counts none has VELKX_NOT_IN_RELEASE.
int getInRangeAnswer(const Call& call) {
    return call.needsTagCounts && !VELK_RELEASE_COUNTS_TAGS ? VELKX_NOT_IN_RELEASE : VELKX_OK;
}

// Each call with valid pointers; only the synsets vary.
std::vector<Call> makeSynsetCalls() {
    static int depth;
    static double similarity;
    return {
        {"min depth", false, [](int a, int) { return calcVelkXMinDepth(a, &depth); }},
        {"max depth", false, [](int a, int) { return calcVelkXMaxDepth(a, &depth); }},
        {"paths", false, [](int a, int) { return enumVelkXHypernymPaths(ignorePath, nullptr, a); }},
        {"lowest", true,
         [](int a, int b) {
             return enumVelkXLowestCommonHypernyms(ignoreSynset, nullptr, a, b, 1, 0);
         }},
        {"distance", true,
         [](int a, int b) { return calcVelkXShortestPathDistance(a, b, 1, &depth); }},
        {"path", true, [](int a, int b) { return calcVelkXPathSimilarity(a, b, 1, &similarity); }},
        {"wup", true, [](int a, int b) { return calcVelkXWupSimilarity(a, b, 1, &similarity); }},
        {"lch", true, [](int a, int b) { return calcVelkXLchSimilarity(a, b, 1, &similarity); }},
        // The information content of WordNet's tag counts (a null table).
        {"content", false,
         [](int a, int) { return calcVelkXInformationContent(nullptr, 0, a, &similarity); }, true},
        {"res", true,
         [](int a, int b) { return calcVelkXResSimilarity(nullptr, 0, a, b, &similarity); }, true},
        {"jcn", true,
         [](int a, int b) { return calcVelkXJcnSimilarity(nullptr, 0, a, b, &similarity); }, true},
        {"lin", true,
         [](int a, int b) { return calcVelkXLinSimilarity(nullptr, 0, a, b, &similarity); }, true},
    };
}

TEST(TaxonomyLimits, SynsetNumbersOutOfRange) {
    int count = getVelkSynsetCount();
    int outside[] = {-1, count, count + 1, INT_MAX, INT_MIN};
    for (const Call& call : makeSynsetCalls()) {
        EXPECT_EQ(call.run(0, count - 1 - call.takesPair * (count - 1)), getInRangeAnswer(call))
            << call.what;
        for (int bad : outside) {
            EXPECT_EQ(call.run(bad, 0), VELKX_BAD_ARGUMENT) << call.what << " " << bad;
            if (call.takesPair) {
                EXPECT_EQ(call.run(0, bad), VELKX_BAD_ARGUMENT) << call.what << " " << bad;
            }
        }
    }
}

TEST(TaxonomyLimits, NullPointersAndUnknownPartsOfSpeech) {
    int depth = 0;
    double contents[3] = {};
    double similarity = 0;
    std::vector<double> table(static_cast<size_t>(getVelkSynsetCount()) + 4, 1.0);
    struct Case {
        const char* what;
        int result;
    } cases[] = {
        {"min depth", calcVelkXMinDepth(0, nullptr)},
        {"max depth", calcVelkXMaxDepth(0, nullptr)},
        {"paths", enumVelkXHypernymPaths(nullptr, nullptr, 0)},
        {"lowest", enumVelkXLowestCommonHypernyms(nullptr, nullptr, 0, 1, 0, 0)},
        {"distance", calcVelkXShortestPathDistance(0, 1, 0, nullptr)},
        {"path", calcVelkXPathSimilarity(0, 1, 0, nullptr)},
        {"wup", calcVelkXWupSimilarity(0, 1, 0, nullptr)},
        {"lch", calcVelkXLchSimilarity(0, 1, 0, nullptr)},
        {"taxonomy depth", getVelkXTaxonomyDepth(PosNoun, nullptr)},
        {"content", calcVelkXInformationContent(nullptr, 0, 0, nullptr)},
        {"contents", calcVelkXInformationContents(nullptr, 0, 0, 1, nullptr, &depth)},
        {"contents subsumer", calcVelkXInformationContents(nullptr, 0, 0, 1, contents, nullptr)},
        {"res", calcVelkXResSimilarity(nullptr, 0, 0, 1, nullptr)},
        {"jcn", calcVelkXJcnSimilarity(nullptr, 0, 0, 1, nullptr)},
        {"lin", calcVelkXLinSimilarity(nullptr, 0, 0, 1, nullptr)},
        {"frequencies", getVelkXTagFrequencies(1.0, nullptr, table.size())},
        {"frequencies size", getVelkXTagFrequencies(1.0, table.data(), table.size() - 1)},
        {"table size", calcVelkXResSimilarity(table.data(), table.size() + 1, 0, 1, &similarity)},
        {"null table size", calcVelkXResSimilarity(nullptr, table.size(), 0, 1, &similarity)},
        {"pos -1", getVelkXTaxonomyDepth(-1, &depth)},
        {"pos 4", getVelkXTaxonomyDepth(4, &depth)},
        {"pos INT_MIN", getVelkXTaxonomyDepth(INT_MIN, &depth)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, VELKX_BAD_ARGUMENT) << c.what;
}

// NLTK refuses Leacock-Chodorow across parts of speech, not the other two.
TEST(TaxonomyLimits, LeacockChodorowAcrossPartsOfSpeech) {
    int firstVerb = 0;
    while (getSynsetPos(&gImageRoot, firstVerb) == PosNoun) ++firstVerb;
    double similarity = 0;
    EXPECT_EQ(calcVelkXPathSimilarity(0, firstVerb, 1, &similarity), VELKX_OK);
    EXPECT_EQ(calcVelkXWupSimilarity(0, firstVerb, 1, &similarity), VELKX_OK);
    EXPECT_EQ(calcVelkXLchSimilarity(0, firstVerb, 1, &similarity), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(calcVelkXLchSimilarity(firstVerb, 0, 1, &similarity), VELKX_BAD_ARGUMENT);
    // And the IC measures, as NLTK's _lcs_ic.
    EXPECT_EQ(calcVelkXResSimilarity(nullptr, 0, 0, firstVerb, &similarity), VELKX_BAD_ARGUMENT);
    EXPECT_EQ(calcVelkXLinSimilarity(nullptr, 0, firstVerb, 0, &similarity), VELKX_BAD_ARGUMENT);
}

// The tag counts' table is a thread's one block for the IC measures: a
// refused block gives VELKX_NO_MEMORY with nothing kept, and the block made
// goes back when the thread ends.
TEST(TaxonomyLimits, RefusedTagCountTableGivesNoMemory) {
    int result = VELKX_OK;
    double similarity = -1;
    if (!VELK_RELEASE_COUNTS_TAGS) {
        // A release that counts no tags makes no table: no block is asked for.
        std::thread([&] {
            failing_heap::failRequest(1);
            result = calcVelkXResSimilarity(nullptr, 0, 0, 1, &similarity);
            failing_heap::failRequest(0);
        }).join();
        EXPECT_EQ(result, VELKX_NOT_IN_RELEASE);
        EXPECT_EQ(similarity, -1);
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
        return;
    }
    std::thread([&] {
        failing_heap::failRequest(1);
        result = calcVelkXResSimilarity(nullptr, 0, 0, 1, &similarity);
    }).join();
    EXPECT_EQ(result, VELKX_NO_MEMORY);
    EXPECT_EQ(similarity, -1);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    std::thread([&] {
        failing_heap::failRequest(0);
        result = calcVelkXResSimilarity(nullptr, 0, 0, 1, &similarity);
    }).join();
    EXPECT_EQ(result, VELKX_OK);
    double here = 0;
    std::thread([&] { calcVelkXResSimilarity(nullptr, 0, 0, 1, &here); }).join();
    EXPECT_EQ(similarity, here);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
}

// The depth of a part of speech is the one block a call on WordNet 3.0
// obtains (an ancestry there fits the records' own arrays); a thread keeps
// the depth, so each try runs on a thread of its own.
TEST(TaxonomyLimits, RefusedBlockGivesNoMemory) {
    int result = VELKX_OK;
    int depth = -1;
    std::thread([&] {
        failing_heap::failRequest(1);
        result = getVelkXTaxonomyDepth(PosVerb, &depth);
    }).join();
    EXPECT_EQ(result, VELKX_NO_MEMORY);
    EXPECT_EQ(depth, -1);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    std::thread([&] {
        failing_heap::failRequest(0);
        result = getVelkXTaxonomyDepth(PosVerb, &depth);
    }).join();
    EXPECT_EQ(result, VELKX_OK);
    EXPECT_GT(depth, 0);
}

}  // namespace
