// The taxonomy calls on a chain of synsets longer than any ancestry of
// WordNet (tests/search/make_chain.py: synset i's hypernym is synset i + 1),
// so that every working array outgrows its first size; and with a heap that
// refuses each of those requests in turn: VELKX_NO_MEMORY, nothing left
// obtained, and the next call with a working heap answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "FailingHeap.h"
#include "TaxonomyCollectors.h"
#include "Velk.h"
#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sTaxonomyChainTestId, "TaxonomyChainTest.cpp");

namespace {

// The chain is every synset of the image; its last one is the root.
int findRoot() {
    return getVelkSynsetCount() - 1;
}

TEST(TaxonomyChain, MeasuresTheWholeChain) {
    const int kLast = findRoot();
    int least = 0;
    int most = 0;
    EXPECT_EQ(calcVelkXMinDepth(0, &least), VELKX_OK);
    EXPECT_EQ(calcVelkXMaxDepth(0, &most), VELKX_OK);
    EXPECT_EQ(least, kLast);
    EXPECT_EQ(most, kLast);
    std::vector<Path> paths;
    EXPECT_EQ(enumVelkXHypernymPaths(keepPath, &paths, 0), VELKX_OK);
    Path rootFirst(kLast + 1);
    std::iota(rootFirst.rbegin(), rootFirst.rend(), 0);
    EXPECT_EQ(paths, std::vector<Path>{rootFirst});
    std::vector<int> lowest;
    EXPECT_EQ(enumVelkXLowestCommonHypernyms(keepSynset, &lowest, 0, 100, 0, 0), VELKX_OK);
    EXPECT_EQ(lowest, std::vector<int>{100});
    int distance = 0;
    EXPECT_EQ(calcVelkXShortestPathDistance(0, 100, 0, &distance), VELKX_OK);
    EXPECT_EQ(distance, 100);
    int depth = 0;
    EXPECT_EQ(getVelkXTaxonomyDepth(PosNoun, &depth), VELKX_OK);
    EXPECT_EQ(depth, kLast);
    // The subsumer 100 lies kLast - 100 edges below the root: D is one more.
    double d = kLast - 100 + 1;
    double similarity = 0;
    EXPECT_EQ(calcVelkXWupSimilarity(0, 100, 0, &similarity), VELKX_OK);
    EXPECT_NEAR(similarity, 2 * d / (100 + 2 * d), 1e-12);
    EXPECT_EQ(calcVelkXLchSimilarity(0, 100, 0, &similarity), VELKX_OK);
    EXPECT_NEAR(similarity, -std::log(101.0 / (2.0 * kLast)), 1e-12);
}

// A frequency table as a host makes one: every synset counted once, with
// its hyponyms, so synset i, above synsets 0 to i, has i + 1, and the nouns'
// total is every synset. The chain's image has no tag counts, like the Open
// English WordNet.
std::vector<double> countEverySynsetOnce() {
    const int count = getVelkSynsetCount();
    std::vector<double> frequencies(static_cast<size_t>(count) + 4, 0.0);
    for (int i = 0; i < count; ++i) frequencies[static_cast<size_t>(i)] = i + 1;
    frequencies[static_cast<size_t>(count) + PosNoun] = count;
    return frequencies;
}

double contentOf(int synset) {
    return -std::log((synset + 1.0) / getVelkSynsetCount());
}

TEST(TaxonomyChain, MeasuresInformationContentAlongTheChain) {
    std::vector<double> table = countEverySynsetOnce();
    const double* frequencies = table.data();
    const size_t size = table.size();
    // The common hypernyms of 0 and 100 are 100 and up: 100 has the most
    // content.
    double value = 0;
    EXPECT_EQ(calcVelkXResSimilarity(frequencies, size, 0, 100, &value), VELKX_OK);
    EXPECT_NEAR(value, contentOf(100), 1e-12);
    EXPECT_EQ(calcVelkXJcnSimilarity(frequencies, size, 0, 100, &value), VELKX_OK);
    EXPECT_NEAR(value, 1 / (contentOf(0) - contentOf(100)), 1e-12);
    EXPECT_EQ(calcVelkXLinSimilarity(frequencies, size, 0, 100, &value), VELKX_OK);
    EXPECT_NEAR(value, 2 * contentOf(100) / (contentOf(0) + contentOf(100)), 1e-12);
    double contents[3] = {};
    int subsumer = 0;
    EXPECT_EQ(calcVelkXInformationContents(frequencies, size, 100, 0, contents, &subsumer),
              VELKX_OK);
    EXPECT_EQ(subsumer, 100);
    EXPECT_EQ(calcVelkXJcnSimilarity(frequencies, size, 7, 7, &value), VELKX_OK);
    EXPECT_EQ(value, VELKX_INFINITY);
    // The root's content is 0: jcn 0 beside it, and Lin of the root with
    // itself divides by zero.
    EXPECT_EQ(calcVelkXJcnSimilarity(frequencies, size, 0, findRoot(), &value), VELKX_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(calcVelkXLinSimilarity(frequencies, size, findRoot(), findRoot(), &value),
              VELKX_NOT_FOUND);
    // A frequency of 0 has NLTK's infinite content.
    table[3] = 0;
    EXPECT_EQ(calcVelkXInformationContent(frequencies, size, 3, &value), VELKX_OK);
    EXPECT_EQ(value, VELKX_INFINITY);
    table[3] = -1;
    EXPECT_EQ(calcVelkXInformationContent(frequencies, size, 3, &value), VELKX_BAD_ARGUMENT);
    table[size - 4 + PosNoun] = 0;
    EXPECT_EQ(calcVelkXInformationContent(frequencies, size, 5, &value), VELKX_NOT_FOUND);
    EXPECT_EQ(calcVelkXInformationContent(frequencies, size - 1, 5, &value), VELKX_BAD_ARGUMENT);
}

TEST(TaxonomyChain, HasNoTagCountInformationContent) {
    std::vector<double> table = countEverySynsetOnce();
    double value = 0;
    EXPECT_EQ(getVelkXTagFrequencies(1.0, table.data(), table.size()), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(calcVelkXResSimilarity(nullptr, 0, 0, 100, &value), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(calcVelkXInformationContent(nullptr, 0, 0, &value), VELKX_NOT_IN_RELEASE);
    EXPECT_EQ(calcVelkXInformationContent(nullptr, 5, 0, &value), VELKX_BAD_ARGUMENT);
}

// 300 synsets below the root outgrow every first size three times over, and
// keep the refusals few.
TEST(TaxonomyChain, EveryRefusedBlockGivesNoMemory) {
    const int start = findRoot() - 299;
    int depth = 0;
    double similarity = 0;
    std::vector<Path> paths;
    std::vector<int> lowest;
    std::vector<double> frequencies = countEverySynsetOnce();
    std::function<int()> calls[] = {
        [&] { return calcVelkXMaxDepth(start, &depth); },
        [&] { return enumVelkXHypernymPaths(keepPath, &paths, start); },
        [&] { return enumVelkXLowestCommonHypernyms(keepSynset, &lowest, start, start + 1, 0, 0); },
        [&] { return calcVelkXWupSimilarity(start, start + 1, 0, &similarity); },
        [&] {
            return calcVelkXResSimilarity(frequencies.data(), frequencies.size(), start, start + 1,
                                          &similarity);
        },
    };
    for (size_t c = 0; c < std::size(calls); ++c) {
        failing_heap::failRequest(0);
        ASSERT_EQ(calls[c](), VELKX_OK);
        int requests = failing_heap::countRequests();
        ASSERT_GT(requests, 0) << "call " << c;
        for (int n = 1; n <= requests; ++n) {
            failing_heap::failRequest(n);
            EXPECT_EQ(calls[c](), VELKX_NO_MEMORY) << "call " << c << ", request " << n;
            EXPECT_EQ(failing_heap::countLiveBlocks(), 0) << "call " << c << ", request " << n;
        }
        failing_heap::failRequest(0);
        EXPECT_EQ(calls[c](), VELKX_OK) << "call " << c;
    }
}

}  // namespace
