// The searches on a chain of CHAIN_LENGTH synsets, longer than the reference
// walks' first stack of 2800 levels and than its first doubling: synset i has
// a Hypernym edge to i + 1 and a Hyponym edge back to i - 1.
#include <gtest/gtest.h>

#include "FailingHeap.h"
#include "SearchSupport.h"
#include "Velk.h"
#include "VelkPrivate.h"

namespace search_test {
namespace {

constexpr int kLength = CHAIN_LENGTH;
static_assert(kLength > 5600, "the chain must outgrow the stack twice");

class Chain : public ::testing::Test {
  protected:
    void TearDown() override {
        failing_heap::failRequest(0);
        releaseSearchWorkspace();
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    }
    Weights up = makeWeights({{Hypernym, 1}});
};

// The reference distance walk from start with Hypernym at weight 1, its
// figures kept.
ReferenceWalk runReferenceUp(int start, std::vector<int>& distances) {
    ReferenceWalk walk = {};
    Weights up = makeWeights({{Hypernym, 1}});
    EXPECT_EQ(runReferenceDistances(&walk, start, distances.data(), up.data()), 0);
    return walk;
}

TEST_F(Chain, ReferenceWalkDoublesItsStackAtItsLastLevel) {
    ASSERT_EQ(getVelkSynsetCount(), kLength);
    std::vector<int> distances(kLength, -7);
    ReferenceWalk walk = runReferenceUp(0, distances);
    for (int i = 0; i < kLength; ++i) ASSERT_EQ(distances[i], i) << "synset " << i;
    EXPECT_EQ(walk.capacity, 11200);
    EXPECT_EQ(walk.deepest, kLength - 1);
    EXPECT_EQ(calcDistances(0, up), distances) << "the search without a stack";

    // A chain that ends before level 2799 needs no more room; one that
    // reaches it gets 5600 levels.
    EXPECT_EQ(runReferenceUp(kLength - 2799, distances).capacity, 2800);
    failing_heap::failRequest(0);
    EXPECT_EQ(runReferenceUp(kLength - 2800, distances).capacity, 5600);
    EXPECT_EQ(failing_heap::getLastResizeBytes(), 5600 * sizeof(uint32_t));
}

TEST_F(Chain, DepthAndPathsFollowTheWholeChain) {
    // The depth passes hold no stack; the path walk's holds the whole chain.
    for (Weights weights : {up, makeWeights({{Hypernym, 3}, {Hyponym, 1}})}) {
        std::vector<int> distances = calcDistances(0, weights);
        int depth = calcDepth(0, distances, weights);
        EXPECT_EQ(depth, kLength - 1);
        std::vector<Path> paths = listPaths(0, distances, weights, kLength - 1, depth);
        ASSERT_EQ(paths.size(), 1u);
        ASSERT_EQ(paths[0].size(), static_cast<size_t>(kLength));
        for (int i = 0; i < kLength; ++i) ASSERT_EQ(paths[0][i].synset, i);
    }
}

TEST_F(Chain, HyponymWalkFromTheTopIsAsDeep) {
    std::vector<int> distances = calcDistances(kLength - 1, makeWeights({{Hyponym, 2}}));
    for (int i = 0; i < kLength; ++i) ASSERT_EQ(distances[i], 2 * (kLength - 1 - i));
}

// Only the low 8 bits of an exit status reach the parent on POSIX.
constexpr int kStackAbortStatus = -692 & 0xFF;

TEST(ChainDeathTest, FailedEnlargementEndsTheProcess) {
    // Six blocks at the start, then four resizes per enlargement.
    struct Case {
        int refused;
        const char* message;
    };
    const Case cases[] = {
        {7, "^Aborted at 691 with gDepth=2799\n$"},
        {10, "^Aborted at 691 with gDepth=2799\n$"},
        {11, "^Aborted at 691 with gDepth=5599\n$"},
    };
    std::vector<int> distances(kLength);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        EXPECT_EXIT(
            {
                failing_heap::failRequest(c.refused);
                runReferenceUp(0, distances);
            },
            ::testing::ExitedWithCode(kStackAbortStatus), c.message);
    }
}

}  // namespace
}  // namespace search_test
