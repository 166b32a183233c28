// The searches when a heap block cannot be had. The workspace is kept between
// calls, so each case starts from an empty one: every request a search makes
// there is refused in turn, and the search must give its failure code and
// leave the host's arrays as they were; the next call, with a working heap,
// gets what it still lacks and succeeds. Once released, the workspace holds
// no block.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "FailingHeap.h"
#include "SearchSupport.h"
#include "Velk.h"
#include "VelkPrivate.h"

namespace search_test {
namespace {

constexpr int kUntouched = 42;

// The host's arrays of one search, flattened, and how to run it on them.
struct HostCall {
    const char* what;
    int failure;
    std::vector<int> before;
    std::function<int(std::vector<int>&)> run;
};

// The host's array, filled with kUntouched.
HostCall callDistances(const char* what, int start, Weights weights) {
    return {what, 1, std::vector<int>(getVelkSynsetCount(), kUntouched),
            [start, weights](std::vector<int>& host) {
                return calcVelkDistances(start, host.data(), weights.data());
            }};
}

HostCall callDepth(int start, Weights weights) {
    std::vector<int> distances = calcDistances(start, weights);
    return {"depth", 1, {kUntouched}, [start, weights, distances](std::vector<int>& host) {
                return calcVelkDepth(start, distances.data(), weights.data(), &host[0]);
            }};
}

// The host's length, then each step's synset and edge: step 0 holds the
// start, the others kUntouched.
HostCall callPaths(const char* what, int start, int goal, Weights weights) {
    std::vector<int> distances = calcDistances(start, weights);
    int depth = calcDepth(start, distances, weights);
    std::vector<int> before(1 + 2 * (depth + 1), kUntouched);
    before[0] = 0;
    before[1] = start;
    return {what, -1, before, [=](std::vector<int>& host) {
                Path path(depth + 1);
                for (int i = 0; i <= depth; ++i) path[i] = {host[1 + 2 * i], host[2 + 2 * i]};
                int result =
                    callSearchInfos(start, distances, weights, path, host[0], goal, depth, 0);
                for (int i = 0; i <= depth; ++i) {
                    host[1 + 2 * i] = path[i].synset;
                    host[2 + 2 * i] = path[i].edge;
                }
                return result;
            }};
}

std::vector<HostCall> makeCalls() {
    int start = findSynset("therapeutic cloning");
    int goal = findSynset("biological research");
    return {
        callDistances("one weight", start, makeWeights({{Hypernym, 1}})),
        callDistances("small weights", start, makeWeights({{Hypernym, 1}, {Hyponym, 2}})),
        callDistances("large weights", start, makeWeights({{Hypernym, 5000}, {Hyponym, 1}})),
        callDistances("negative weight", start, makeWeights({{Hypernym, -1}})),
        callDepth(start, makeWeights({{Hypernym, 1}})),
        callPaths("paths", start, goal, makeWeights({{Hypernym, 1}})),
        callPaths("paths with weight 0", start, goal, makeWeights({{Hypernym, 1}, {Hyponym, 0}})),
    };
}

class HeapFailure : public ::testing::Test {
  protected:
    void TearDown() override {
        failing_heap::failRequest(0);
        releaseSearchWorkspace();
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    }

    // Runs the call on a fresh copy of its host's arrays.
    static std::pair<int, std::vector<int>> runOnFreshHost(const HostCall& call) {
        std::vector<int> host = call.before;
        int result = call.run(host);
        return {result, host};
    }
};

TEST_F(HeapFailure, EachRefusedRequestGivesTheFailureCodeAndTheNextCallSucceeds) {
    for (const HostCall& call : makeCalls()) {
        SCOPED_TRACE(call.what);
        releaseSearchWorkspace();
        failing_heap::failRequest(0);
        auto [result, expected] = runOnFreshHost(call);
        ASSERT_EQ(result, 0);
        int requests = failing_heap::countRequests();
        ASSERT_GT(requests, 0);
        for (int refused = 1; refused <= requests; ++refused) {
            SCOPED_TRACE(refused);
            releaseSearchWorkspace();
            failing_heap::failRequest(refused);
            EXPECT_EQ(runOnFreshHost(call), std::pair(call.failure, call.before));
            failing_heap::failRequest(0);
            EXPECT_EQ(runOnFreshHost(call), std::pair(0, expected));
        }
    }
}

TEST_F(HeapFailure, KeptWorkspaceAsksForNothingMore) {
    // The reference walk behind a negative weight obtains and releases its
    // own arrays on each call; the other searches keep theirs.
    for (const HostCall& call : makeCalls()) {
        SCOPED_TRACE(call.what);
        failing_heap::failRequest(0);
        runOnFreshHost(call);
        int live = failing_heap::countLiveBlocks();
        failing_heap::failRequest(0);
        EXPECT_EQ(runOnFreshHost(call).first, 0);
        bool isReference = call.what == std::string("negative weight");
        EXPECT_EQ(failing_heap::countRequests(), isReference ? 6 : 0);
        EXPECT_EQ(failing_heap::countLiveBlocks(), live);
    }
    releaseSearchWorkspace();
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
}

// The host's way to hand its thread's workspace back before the thread
// ends: a distance search without a distances array.
TEST_F(HeapFailure, DistancesWithoutAnArrayHandTheWorkspaceBack) {
    for (const HostCall& call : makeCalls()) runOnFreshHost(call);
    ASSERT_GT(failing_heap::countLiveBlocks(), 0);
    Weights weights = makeWeights({{Hypernym, 1}});
    EXPECT_EQ(calcVelkDistances(0, nullptr, weights.data()), VELK_SEARCH_FAILED);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
}

TEST_F(HeapFailure, ThreadsWorkspaceGoesBackWhenTheThreadEnds) {
    // The thread's searches fill a workspace of its own, and leave this
    // thread's empty; the thread's end hands every block back.
    releaseSearchWorkspace();
    int liveInThread = 0;
    std::thread searching([&liveInThread] {
        for (const HostCall& call : makeCalls()) runOnFreshHost(call);
        liveInThread = failing_heap::countLiveBlocks();
    });
    searching.join();
    EXPECT_GT(liveInThread, 0);
    EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
}

TEST_F(HeapFailure, ReferenceWalksAskForEveryBlockAndKeepNone) {
    // Each of their six arrays is asked for even when one is refused (the
    // depth walk's level array comes first, and without it nothing else).
    int start = findSynset("therapeutic cloning");
    Weights weights = makeWeights({{Hypernym, 1}});
    std::vector<int> distances = calcDistances(start, weights);
    releaseSearchWorkspace();
    const int depthRequests[] = {1, 7, 7, 7, 7, 7, 7};
    for (int refused = 1; refused <= 7; ++refused) {
        SCOPED_TRACE(refused);
        std::vector<int> host(getVelkSynsetCount(), kUntouched);
        ReferenceWalk walk = {};
        failing_heap::failRequest(refused);
        int result = runReferenceDistances(&walk, start, host.data(), weights.data());
        EXPECT_EQ(result, refused <= 6 ? 1 : 0);
        EXPECT_EQ(failing_heap::countRequests(), 6);
        if (result != 0) {
            EXPECT_EQ(host, std::vector<int>(host.size(), kUntouched));
        }
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);

        int depth = kUntouched;
        walk = {};
        failing_heap::failRequest(refused);
        EXPECT_EQ(runReferenceDepth(&walk, start, distances.data(), weights.data(), &depth), 1);
        EXPECT_EQ(failing_heap::countRequests(), depthRequests[refused - 1]);
        EXPECT_EQ(depth, kUntouched);
        EXPECT_EQ(failing_heap::countLiveBlocks(), 0);
    }
}

}  // namespace
}  // namespace search_test
