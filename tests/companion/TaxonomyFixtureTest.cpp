// The taxonomy calls on a small fixture (taxonomy-fixture/data.noun) whose
// synset leaf lists its hypernyms after hyponym edges and between them, one
// of them an instance hypernym: every walk up the hierarchy reads both, in
// NLTK's order (hypernyms before instance hypernyms), and the information
// content measures find the common hypernym only the later edge reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TaxonomyCollectors.h"
#include "Velk.h"
#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sTaxonomyFixtureTestId, "TaxonomyFixtureTest.cpp");

namespace {

// The fixture's synsets in the order of its lines.
enum : int { kTop, kUpper, kBranch, kMid, kLeaf, kKid, kTwig, kSynsetCount };

TEST(TaxonomyFixture, DepthsReachBothHypernyms) {
    ASSERT_EQ(getVelkSynsetCount(), kSynsetCount);
    struct Case {
        int synset;
        int least;
        int most;
    };
    // leaf: up through mid to the root, or through branch and upper.
    for (Case c : {Case{kLeaf, 2, 3}, Case{kKid, 3, 4}, Case{kTwig, 3, 4}, Case{kBranch, 2, 2}}) {
        int least = -1;
        int most = -1;
        EXPECT_EQ(calcVelkXMinDepth(c.synset, &least), VELKX_OK);
        EXPECT_EQ(calcVelkXMaxDepth(c.synset, &most), VELKX_OK);
        EXPECT_EQ(least, c.least) << c.synset;
        EXPECT_EQ(most, c.most) << c.synset;
    }
}

TEST(TaxonomyFixture, PathsTakeHypernymsBeforeInstanceHypernyms) {
    // branch.n.01 comes before mid.n.01 by name, but its edge is @i.
    std::vector<Path> paths;
    EXPECT_EQ(enumVelkXHypernymPaths(keepPath, &paths, kKid), VELKX_OK);
    EXPECT_EQ(paths,
              (std::vector<Path>{{kTop, kMid, kLeaf, kKid}, {kTop, kUpper, kBranch, kLeaf, kKid}}));
}

TEST(TaxonomyFixture, CommonHypernymsThroughTheLaterEdge) {
    std::vector<int> lowest;
    EXPECT_EQ(enumVelkXLowestCommonHypernyms(keepSynset, &lowest, kKid, kBranch, 0, 0), VELKX_OK);
    EXPECT_EQ(lowest, std::vector<int>{kBranch});
    int distance = -1;
    EXPECT_EQ(calcVelkXShortestPathDistance(kKid, kBranch, 0, &distance), VELKX_OK);
    EXPECT_EQ(distance, 2);
    double similarity = 0;
    // Wu-Palmer: branch at depth 3 counted from 1, kid 2 and branch 0 edges
    // below it.
    EXPECT_EQ(calcVelkXWupSimilarity(kKid, kBranch, 0, &similarity), VELKX_OK);
    EXPECT_DOUBLE_EQ(similarity, 2.0 * 3 / (2 + 0 + 2 * 3));
}

TEST(TaxonomyFixture, InformationContentFindsTheRarestCommonHypernym) {
    // A host's table: the frequencies of the seven synsets, then the totals
    // of noun, verb, adjective and adverb.
    std::vector<double> table = {100, 50, 20, 30, 10, 5, 5, 100, 0, 0, 0};
    ASSERT_EQ(table.size(), size_t{kSynsetCount + 4});
    struct Case {
        int a;
        int b;
        int subsumer;
    };
    // branch is reached only through leaf's second hypernym edge.
    for (Case c : {Case{kKid, kBranch, kBranch}, Case{kKid, kMid, kMid}, Case{kKid, kTwig, kLeaf},
                   Case{kMid, kBranch, kTop}}) {
        double contents[3] = {};
        int subsumer = -2;
        EXPECT_EQ(
            calcVelkXInformationContents(table.data(), table.size(), c.a, c.b, contents, &subsumer),
            VELKX_OK);
        EXPECT_EQ(subsumer, c.subsumer) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(contents[0], -std::log(table[c.a] / 100));
        EXPECT_DOUBLE_EQ(contents[1], -std::log(table[c.b] / 100));
        EXPECT_DOUBLE_EQ(contents[2], -std::log(table[c.subsumer] / 100));
        double similarity = 0;
        EXPECT_EQ(calcVelkXResSimilarity(table.data(), table.size(), c.a, c.b, &similarity),
                  VELKX_OK);
        EXPECT_DOUBLE_EQ(similarity, contents[2]);
    }
}

}  // namespace
