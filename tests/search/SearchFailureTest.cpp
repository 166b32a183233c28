// The searches when a heap block cannot be had: each request of the
// workspace (and of the depth search's level array) is refused in turn, and
// the search must give its failure code, leave the host's arrays as they
// were and hold no block afterwards.
#include <gtest/gtest.h>

#include "FailingHeap.h"
#include "SearchSupport.h"
#include "Velk.h"

namespace search_test {
namespace {

constexpr int kUntouched = 42;

class HeapFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        start = findSynset("therapeutic cloning");
        goal = findSynset("biological research");
        distances = calcDistances(start, weights);
        depth = calcDepth(start, distances, weights);
    }
    void TearDown() override {
        failing_heap::failRequest(0);
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    }

    Weights weights = makeWeights({{Hypernym, 1}});
    int start = -1;
    int goal = -1;
    std::vector<int> distances;
    int depth = -1;
};

TEST_F(HeapFailure, DistancesReturnOneAndKeepTheHostArray) {
    for (int refused = 1; refused <= 6; ++refused) {
        SCOPED_TRACE(refused);
        std::vector<int> host(getVelkSynsetCount(), kUntouched);
        failing_heap::failRequest(refused);
        EXPECT_EQ(calcVelkDistances(start, host.data(), weights.data()), 1);
        EXPECT_EQ(failing_heap::countRequests(), 6) << "every block is still asked for";
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
        EXPECT_EQ(host, std::vector<int>(host.size(), kUntouched));
    }
}

TEST_F(HeapFailure, DepthReturnsOneAndKeepsTheDepth) {
    // The level array comes first; without it nothing else is asked for.
    const int requestsAfter[] = {1, 7, 7, 7, 7, 7, 7};
    for (int refused = 1; refused <= 7; ++refused) {
        SCOPED_TRACE(refused);
        int host = kUntouched;
        failing_heap::failRequest(refused);
        EXPECT_EQ(calcVelkDepth(start, distances.data(), weights.data(), &host), 1);
        EXPECT_EQ(failing_heap::countRequests(), requestsAfter[refused - 1]);
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
        EXPECT_EQ(host, kUntouched);
    }
}

TEST_F(HeapFailure, PathsReturnMinusOneAndKeepPathAndLength) {
    for (int refused = 1; refused <= 6; ++refused) {
        SCOPED_TRACE(refused);
        Path path(depth + 1, PathStep{kUntouched, kUntouched});
        path[0].synset = start;
        int length = 0;
        failing_heap::failRequest(refused);
        EXPECT_EQ(callSearchInfos(start, distances, weights, path, length, goal, depth, 0), -1);
        EXPECT_EQ(failing_heap::countRequests(), 6);
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(path[0].synset, start);
        EXPECT_EQ(path[0].edge, kUntouched);
        for (size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].synset, kUntouched);
    }
}

TEST_F(HeapFailure, SearchesThatSucceedHoldNoBlockAfterwards) {
    failing_heap::failRequest(0);
    calcDistances(start, weights);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    calcDepth(start, distances, weights);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    EXPECT_EQ(listPaths(start, distances, weights, goal, depth).size(), 2u);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    EXPECT_GT(failing_heap::countRequests(), 0);
}

}  // namespace
}  // namespace search_test
