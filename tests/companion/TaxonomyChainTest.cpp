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
#include "Velk.h"
#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sTaxonomyChainTestId, "TaxonomyChainTest.cpp");

namespace {

// The chain is every synset of the image; its last one is the root.
int findRoot() {
    return getVelkSynsetCount() - 1;
}

using Path = std::vector<int>;

int keepPath(void* host, const int* path, int length) {
    static_cast<std::vector<Path>*>(host)->emplace_back(path, path + length);
    return 0;
}

int keepSynset(void* host, int synset) {
    static_cast<std::vector<int>*>(host)->push_back(synset);
    return 0;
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

// 300 synsets below the root outgrow every first size three times over, and
// keep the refusals few.
TEST(TaxonomyChain, EveryRefusedBlockGivesNoMemory) {
    const int start = findRoot() - 299;
    int depth = 0;
    double similarity = 0;
    std::vector<Path> paths;
    std::vector<int> lowest;
    std::function<int()> calls[] = {
        [&] { return calcVelkXMaxDepth(start, &depth); },
        [&] { return enumVelkXHypernymPaths(keepPath, &paths, start); },
        [&] { return enumVelkXLowestCommonHypernyms(keepSynset, &lowest, start, start + 1, 0, 0); },
        [&] { return calcVelkXWupSimilarity(start, start + 1, 0, &similarity); },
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
