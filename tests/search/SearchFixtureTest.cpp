// The three searches over a small fixture dictionary whose shapes are taken
// from WordNet: the hypernym chain above {dilation, dilatation}, the two ways
// from {therapeutic cloning} up to {biological research}, a repeated antonym
// edge, and a few made-up shapes (weight-0 edges, paths of different edge
// counts, a loop, a synset without edges).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SearchSupport.h"
#include "Velk.h"
#include "VelkPrivate.h"

namespace search_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Steps = std::vector<std::pair<int, int>>;

int synset(const std::string& firstWord) {
    return findSynset(firstWord);
}

// The distances of the given synsets; every other synset must be unreachable.
void expectDistances(const std::vector<int>& distances, const std::map<std::string, int>& reached) {
    std::map<int, int> bySynset;
    for (const auto& [word, distance] : reached) bySynset[synset(word)] = distance;
    for (int s = 0; s < static_cast<int>(distances.size()); ++s) {
        auto found = bySynset.find(s);
        int expected = found == bySynset.end() ? INT_MAX : found->second;
        EXPECT_EQ(distances[s], expected) << "synset " << s;
    }
}

// ---------------------------------------------------------------------------
// Distances and depth
// ---------------------------------------------------------------------------

TEST(Distances, HypernymChainCountsWeightsAndDepthCountsEdges) {
    for (int weight : {1, 5}) {
        SCOPED_TRACE(weight);
        Weights weights = makeWeights({{Hypernym, weight}});
        int start = synset("dilation");
        std::vector<int> distances = calcDistances(start, weights);
        expectDistances(distances, {{"dilation", 0},
                                    {"expansion", weight},
                                    {"increase", 2 * weight},
                                    {"change of magnitude", 3 * weight},
                                    {"change", 4 * weight},
                                    {"action", 5 * weight},
                                    {"act", 6 * weight}});
        EXPECT_EQ(calcDepth(start, distances, weights), 6);
    }
}

TEST(Distances, FollowsOnlyTheWeightedCodes) {
    // Hyponym edges lead back down; the antonym edge of {expansion} is
    // followed only when weighted, and the verb edges never are here.
    Weights weights = makeWeights({{Hypernym, 1}, {Hyponym, 1}, {Antonym, 3}});
    std::vector<int> distances = calcDistances(synset("dilation"), weights);
    expectDistances(distances, {{"dilation", 0},
                                {"expansion", 1},
                                {"vasodilation", 1},
                                {"mydriasis", 1},
                                {"contraction", 4},
                                {"increase", 2},
                                {"change of magnitude", 3},
                                {"change", 4},
                                {"action", 5},
                                {"act", 6}});
}

TEST(Distances, NothingFollowedOrNoEdgesLeavesOnlyTheStart) {
    struct Case {
        const char* start;
        Weights weights;
    };
    const Case cases[] = {
        {"dilation", makeUniformWeights(INT_MAX)},
        {"lonely", makeUniformWeights(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        std::vector<int> distances = calcDistances(synset(c.start), c.weights);
        expectDistances(distances, {{c.start, 0}});
        EXPECT_EQ(calcDepth(synset(c.start), distances, c.weights), 0);
    }
}

TEST(Distances, TwoCodesToOneTargetGiveTheSmallerSumInEitherOrder) {
    // {twin} reaches {goal} first by PartHolonym, then by Hypernym.
    for (auto [partHolonym, hypernym] : {std::pair{4, 2}, std::pair{2, 4}}) {
        Weights weights = makeWeights({{PartHolonym, partHolonym}, {Hypernym, hypernym}});
        std::vector<int> distances = calcDistances(synset("twin"), weights);
        expectDistances(distances, {{"twin", 0}, {"goal", 2}});
    }
}

TEST(Distances, LoopsOfWeightZeroEnd) {
    // {ping} and {pong} hold each other by MemberHolonym; the hypernym and
    // hyponym edges of the dilation chain go both ways.
    std::vector<int> loop = calcDistances(synset("ping"), makeWeights({{MemberHolonym, 0}}));
    expectDistances(loop, {{"ping", 0}, {"pong", 0}});

    Weights both = makeWeights({{Hypernym, 0}, {Hyponym, 0}});
    std::vector<int> chain = calcDistances(synset("dilation"), both);
    expectDistances(chain, {{"dilation", 0},
                            {"expansion", 0},
                            {"vasodilation", 0},
                            {"mydriasis", 0},
                            {"increase", 0},
                            {"change of magnitude", 0},
                            {"change", 0},
                            {"action", 0},
                            {"act", 0}});
}

TEST(Distances, EveryWeightMaximalIsNeverOverflowed) {
    // INT_MAX means "not followed", so nothing is added to it.
    std::vector<int> distances = calcDistances(synset("fork"), makeUniformWeights(INT_MAX));
    expectDistances(distances, {{"fork", 0}});
    EXPECT_EQ(calcDepth(synset("fork"), distances, makeUniformWeights(INT_MAX)), 0);
}

TEST(Depth, CountsTheLongerOfTwoShortestPaths) {
    // {fork} reaches {joint} by one PartHolonym edge of weight 2 and by two
    // Hypernym edges of weight 1; {handle} lies one more edge above.
    Weights weights = makeWeights({{Hypernym, 1}, {PartHolonym, 2}});
    std::vector<int> distances = calcDistances(synset("fork"), weights);
    expectDistances(distances, {{"fork", 0}, {"tine", 1}, {"joint", 2}, {"handle", 3}});
    EXPECT_EQ(calcDepth(synset("fork"), distances, weights), 3);
}

TEST(Depth, FollowsWeightZeroEdgesOnTheShortestPathGraph) {
    // {source} -> {near} -> {goal} has weight 1 + 0, the same as the direct
    // edge, so the depth is 2.
    Weights weights = makeWeights({{Hypernym, 1}, {MemberHolonym, 0}});
    std::vector<int> distances = calcDistances(synset("source"), weights);
    expectDistances(distances, {{"source", 0}, {"near", 1}, {"goal", 1}});
    EXPECT_EQ(calcDepth(synset("source"), distances, weights), 2);
}

TEST(Depth, ClonesReachTheTopOfTheirChainInEightEdges) {
    Weights weights = makeWeights({{Hypernym, 1}});
    int start = synset("therapeutic cloning");
    EXPECT_EQ(calcDepth(start, calcDistances(start, weights), weights), 8);
}

TEST(Depth, LeavesDistancesAsTheyWere) {
    Weights weights = makeWeights({{Hypernym, 1}, {Hyponym, 1}});
    int start = synset("dilation");
    std::vector<int> distances = calcDistances(start, weights);
    std::vector<int> before = distances;
    calcDepth(start, distances, weights);
    EXPECT_EQ(distances, before);
}

// ---------------------------------------------------------------------------
// Path enumeration
// ---------------------------------------------------------------------------

class PathEnumeration : public ::testing::Test {
  protected:
    // Distances and depth from start, and a path array of depth + 1 steps
    // (plus guard steps after it) with the start in step 0.
    void prepare(const std::string& startWord, Weights followed) {
        weights = std::move(followed);
        start = synset(startWord);
        distances = calcDistances(start, weights);
        depth = calcDepth(start, distances, weights);
        path.assign(depth + 1 + kGuardSteps, kGuard);
        path[0].synset = start;
        length = 0;
    }

    int next(int goal, int resume) {
        return callSearchInfos(start, distances, weights, path, length, goal, depth, resume);
    }

    Steps current() const {
        if (length < 0) return {};
        return describePath(Path(path.begin(), path.begin() + length + 1));
    }

    void expectGuardsIntact() const {
        for (size_t i = depth + 1; i < path.size(); ++i) {
            EXPECT_EQ(path[i].synset, kGuard.synset) << "step " << i;
            EXPECT_EQ(path[i].edge, kGuard.edge) << "step " << i;
        }
    }

    static constexpr int kGuardSteps = 4;
    static constexpr PathStep kGuard = {-55, -66};

    Weights weights;
    int start = -1;
    std::vector<int> distances;
    int depth = -1;
    Path path;
    int length = 0;
};

TEST_F(PathEnumeration, WorkedExampleListsBothPathsThenStartsOver) {
    prepare("therapeutic cloning", makeWeights({{Hypernym, 1}}));
    int goal = synset("biological research");
    ASSERT_EQ(depth, 8);
    ASSERT_EQ(distances[goal], 2);
    const Steps first = {
        {start, 0}, {synset("somatic cell nuclear transplantation"), 0}, {goal, -1}};
    const Steps second = {{start, 1}, {synset("cloning"), 0}, {goal, -1}};

    ASSERT_EQ(next(goal, 0), 0);
    EXPECT_EQ(current(), first);
    ASSERT_EQ(next(goal, 1), 0);
    EXPECT_EQ(current(), second);
    Path beforeEnd = path;
    ASSERT_EQ(next(goal, 1), 0);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(path.size(), beforeEnd.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].synset, beforeEnd[i].synset);
        EXPECT_EQ(path[i].edge, beforeEnd[i].edge);
    }
    // After -1 the array still starts at the start: the list begins again.
    ASSERT_EQ(next(goal, 1), 0);
    EXPECT_EQ(current(), first);
    expectGuardsIntact();
}

TEST_F(PathEnumeration, StartEqualToGoal) {
    prepare("dilation", makeWeights({{Hypernym, 1}}));
    ASSERT_EQ(next(start, 0), 0);
    EXPECT_EQ(current(), (Steps{{start, -1}}));
    EXPECT_EQ(path[0].edge, kGuard.edge);
    for (int call = 0; call < 2; ++call) {
        ASSERT_EQ(next(start, 1), 0);
        EXPECT_EQ(length, -1);
    }
}

TEST_F(PathEnumeration, RepeatedEdgeGivesTwoPathsInEdgeOrder) {
    prepare("tribalization", makeWeights({{Antonym, 1}}));
    int goal = synset("detribalization");
    std::vector<Path> paths = listPaths(start, distances, weights, goal, depth);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(describePath(paths[0]), (Steps{{start, 1}, {goal, -1}}));
    EXPECT_EQ(describePath(paths[1]), (Steps{{start, 2}, {goal, -1}}));
}

TEST_F(PathEnumeration, PathsOfDifferentEdgeCountsComeInEdgeOrder) {
    prepare("fork", makeWeights({{Hypernym, 1}, {PartHolonym, 2}}));
    int tine = synset("tine");
    int joint = synset("joint");
    int handle = synset("handle");
    std::vector<Path> toJoint = listPaths(start, distances, weights, joint, depth);
    ASSERT_EQ(toJoint.size(), 2u);
    EXPECT_EQ(describePath(toJoint[0]), (Steps{{start, 0}, {joint, -1}}));
    EXPECT_EQ(describePath(toJoint[1]), (Steps{{start, 1}, {tine, 0}, {joint, -1}}));
    std::vector<Path> toHandle = listPaths(start, distances, weights, handle, depth);
    ASSERT_EQ(toHandle.size(), 2u);
    EXPECT_EQ(describePath(toHandle[1]), (Steps{{start, 1}, {tine, 0}, {joint, 0}, {handle, -1}}));
}

TEST_F(PathEnumeration, SynsetAtTheGoalsDistanceIsNotExpanded) {
    // {near} has the goal's distance (its edge to {goal} weighs 0), so only
    // the direct edge is reported, though the depth counts the other way.
    prepare("source", makeWeights({{Hypernym, 1}, {MemberHolonym, 0}}));
    int goal = synset("goal");
    ASSERT_EQ(depth, 2);
    std::vector<Path> paths = listPaths(start, distances, weights, goal, depth);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(describePath(paths[0]), (Steps{{start, 1}, {goal, -1}}));
}

TEST_F(PathEnumeration, ResumeZeroReportsAPathAtTheGoalAgain) {
    prepare("therapeutic cloning", makeWeights({{Hypernym, 1}}));
    int goal = synset("biological research");
    ASSERT_EQ(next(goal, 0), 0);
    ASSERT_EQ(next(goal, 1), 0);
    Steps second = current();
    path[length].edge = 77;  // the last step's edge is the host's
    ASSERT_EQ(next(goal, 0), 0);
    EXPECT_EQ(current(), second);
    EXPECT_EQ(path[length].edge, 77);
}

TEST_F(PathEnumeration, PathThatStopsShortContinuesFromItsLastSynset) {
    prepare("therapeutic cloning", makeWeights({{Hypernym, 1}}));
    int scnt = synset("somatic cell nuclear transplantation");
    int cloning = synset("cloning");
    int research = synset("biological research");
    struct Case {
        PathStep given[2];
        int goal;
        int resume;
        Steps expected;
    };
    const Case cases[] = {
        // Extending the given path comes first, whatever the flag.
        {{{start, 0}, {scnt, 0}}, research, 1, {{start, 0}, {scnt, 0}, {research, -1}}},
        {{{start, 1}, {cloning, 0}}, research, 0, {{start, 1}, {cloning, 0}, {research, -1}}},
        // {somatic cell ...} lies at the distance of {cloning} and leads
        // nowhere below it: the walk leaves at the start's next edge.
        {{{start, 0}, {scnt, 0}}, cloning, 0, {{start, 1}, {cloning, -1}}},
    };
    for (const Case& c : cases) {
        path[0] = c.given[0];
        path[1] = c.given[1];
        length = 1;
        ASSERT_EQ(next(c.goal, c.resume), 0);
        EXPECT_EQ(current(), c.expected);
    }
}

TEST_F(PathEnumeration, StartWithoutEdgesHasOnlyItself) {
    prepare("lonely", makeUniformWeights(1));
    ASSERT_EQ(next(synset("goal"), 0), 0);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(path[0].synset, start);
    ASSERT_EQ(next(start, 0), 0);
    EXPECT_EQ(current(), (Steps{{start, -1}}));
}

TEST_F(PathEnumeration, NeverGoesDeeperThanMaxDepth) {
    // Both paths to {biological research} need two edges; with room for one
    // the walk does not reach the goal, and writes nothing past step 1.
    prepare("therapeutic cloning", makeWeights({{Hypernym, 1}}));
    int goal = synset("biological research");
    depth = 1;
    path.assign(2 + kGuardSteps, kGuard);
    path[0].synset = start;
    ASSERT_EQ(next(goal, 0), 0);
    EXPECT_EQ(length, -1);
    expectGuardsIntact();
}

// A maxDepth below the length of the path handed in, a negative one below the
// start's own step included, is refused: the path and its length stay as
// they were.
TEST_F(PathEnumeration, MaxDepthBelowTheGivenPathIsRefused) {
    prepare("dilation", makeWeights({{Hypernym, 1}}));
    depth = -1;
    ASSERT_EQ(next(start, 0), -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(current(), (Steps{{start, -1}}));

    prepare("therapeutic cloning", makeWeights({{Hypernym, 1}}));
    int goal = synset("biological research");
    ASSERT_EQ(next(goal, 0), 0);
    ASSERT_EQ(length, 2);
    Steps first = current();
    depth = 1;
    EXPECT_EQ(next(goal, 1), -1);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(current(), first);
}

// ---------------------------------------------------------------------------
// Conditions that end the process
// ---------------------------------------------------------------------------

// Only the low 8 bits of an exit status reach the parent on POSIX.
constexpr int kStackAbortStatus = -692 & 0xFF;
constexpr int kPathAbortStatus = -994 & 0xFF;

TEST(SearchAbortDeathTest, PathThatDoesNotFollowTheGraph) {
    Weights weights = makeWeights({{Hypernym, 1}});
    int start = synset("dilation");
    std::vector<int> distances = calcDistances(start, weights);
    struct Case {
        const char* what;
        PathStep first;
        int next;
    };
    const Case cases[] = {
        {"wrong target", {start, 0}, synset("mydriasis")},
        {"edge past the synset's edges", {start, 5}, synset("expansion")},
        {"negative edge position", {start, -1}, synset("expansion")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Path path = {c.first, {c.next, 0}, {-1, -1}};
        int length = 1;
        EXPECT_EXIT(callSearchInfos(start, distances, weights, path, length, synset("act"), 2, 1),
                    ::testing::ExitedWithCode(kPathAbortStatus), "^Aborted at 993\n$");
    }
}

TEST(SearchAbortDeathTest, ReferenceWalksOutsideTheWeightLimitsStopAtTheStackLimit) {
    // A negative weight lowers the distances around the {ping}-{pong} loop
    // without end (the distance search runs the reference walk for it);
    // weight 0 lets the reference depth walk raise its levels without end.
    // Neither walk may take more levels than there are synsets.
    int ping = synset("ping");
    EXPECT_EXIT(calcDistances(ping, makeWeights({{MemberHolonym, -1}})),
                ::testing::ExitedWithCode(kStackAbortStatus),
                "^Aborted at 691 with gDepth=2799\n$");
    Weights zero = makeWeights({{MemberHolonym, 0}});
    std::vector<int> distances = calcDistances(ping, zero);
    EXPECT_EXIT(
        {
            ReferenceWalk walk = {};
            int depth = 0;
            runReferenceDepth(&walk, ping, distances.data(), zero.data(), &depth);
        },
        ::testing::ExitedWithCode(kStackAbortStatus), "^Aborted at 691 with gDepth=2799\n$");
}

TEST(WeightZeroCycle, DepthAndPathsRefuseItWithTheirFailureCodes) {
    // {ping} and {pong} hold each other at weight 0, and {far} lies one
    // Hypernym edge past {pong}: the loop lies on every shortest path to it.
    Weights weights = makeWeights({{MemberHolonym, 0}, {Hypernym, 1}});
    int ping = synset("ping");
    int far = synset("far");
    std::vector<int> distances = calcDistances(ping, weights);
    expectDistances(distances, {{"ping", 0}, {"pong", 0}, {"far", 1}});
    int depth = -7;
    EXPECT_EQ(calcVelkDepth(ping, distances.data(), weights.data(), &depth), 1);
    EXPECT_EQ(depth, -7);

    const PathStep untouched = {-55, -66};
    Path path(4, untouched);
    path[0].synset = ping;
    int length = 0;
    EXPECT_EQ(callSearchInfos(ping, distances, weights, path, length, far, 3, 0), -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(path[0].synset, ping);
    EXPECT_EQ(path[0].edge, untouched.edge);
    for (size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].synset, untouched.synset);
    // A goal the loop does not lead to is listed as before.
    EXPECT_EQ(listPaths(ping, distances, weights, synset("pong"), 3).size(), 0u);
    EXPECT_EQ(listPaths(ping, distances, weights, ping, 3).size(), 1u);
}

}  // namespace
}  // namespace search_test
