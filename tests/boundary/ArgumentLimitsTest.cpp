// Every export given numbers outside their limits and null pointers: each
// gets the answer the header documents, reports nothing through a callback
// and leaves the host's arrays as they were. The sanitizer build runs these
// too, so a read outside the image shows there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "Velk.h"

namespace {

using testing::Each;

int gReports = 0;

int countSynset(int) {
    return ++gReports;
}
int countGroup(int, const char*, int) {
    return ++gReports;
}
int countWord(int, const char*, int) {
    return ++gReports;
}
int countChild(int, int, int) {
    return ++gReports;
}

// Numbers that name no synset of the image.
std::vector<int> badSynsets() {
    int count = getVelkSynsetCount();
    return {-1, count, count + 1, 5000000, INT_MAX, INT_MIN};
}

// What the host's arrays hold before a call that must not touch them.
constexpr int kUntouched = 7;

std::vector<int> hypernymWeights() {
    std::vector<int> weights(VELK_RELATION_COUNT, INT_MAX);
    weights[Hypernym] = 1;
    weights[Hyponym] = 1;
    return weights;
}

std::vector<int> calcDistancesFrom(int start, const std::vector<int>& weights) {
    std::vector<int> distances(static_cast<size_t>(getVelkSynsetCount()));
    EXPECT_EQ(calcVelkDistances(start, distances.data(), weights.data()), VELK_OK);
    return distances;
}

TEST(ArgumentLimits, VersionWritesOnlyThroughTheGivenPointers) {
    int major = -1;
    int minor = -1;
    EXPECT_EQ(getVelkVersion(nullptr, nullptr), 0);
    EXPECT_EQ(getVelkVersion(&major, nullptr), 0);
    EXPECT_EQ(major, VELK_VERSION_MAJOR);
    EXPECT_EQ(getVelkVersion(nullptr, &minor), 0);
    EXPECT_EQ(minor, VELK_VERSION_MINOR);
}

TEST(ArgumentLimits, SynsetReadsOfNoSynsetReportNothing) {
    std::vector<int> weights = hypernymWeights();
    const char* buffer = getVelkSynsetGloss(0);
    for (int synset : badSynsets()) {
        SCOPED_TRACE(synset);
        gReports = 0;
        EXPECT_EQ(enumVelkSynsetWords(countWord, synset), 0);
        EXPECT_EQ(enumVelkSynsetChildren(countChild, synset, nullptr, weights.data()), 0);
        EXPECT_EQ(gReports, 0);
        const char* gloss = getVelkSynsetGloss(synset);
        EXPECT_EQ(gloss, buffer);
        EXPECT_STREQ(gloss, "");
    }
}

TEST(ArgumentLimits, NullCallbacksAndWeightsReportNothing) {
    std::vector<int> weights = hypernymWeights();
    EXPECT_EQ(enumVelkSynsetWords(nullptr, 0), 0);
    EXPECT_EQ(enumVelkSynsetChildren(nullptr, 3, nullptr, weights.data()), 0);
    gReports = 0;
    EXPECT_EQ(enumVelkSynsetChildren(countChild, 3, nullptr, nullptr), 0);
    EXPECT_EQ(gReports, 0);
    // With every callback null the enumeration has nobody to tell.
    EXPECT_EQ(enumVelkLemmas(nullptr, nullptr, 0, 0, 0, nullptr, 0, nullptr, 1, nullptr, 0, 0, 2,
                             nullptr),
              0);
}

TEST(ArgumentLimits, LemmaFilterWithoutALemmaPassesNothing) {
    gReports = 0;
    EXPECT_EQ(enumVelkLemmas(countSynset, nullptr, 0, 0, 1, nullptr, 1, nullptr, 0, nullptr, 0, 0,
                             2, countGroup),
              0);
    EXPECT_EQ(gReports, 0);
}

TEST(ArgumentLimits, DistancesOutsideTheLimitsFailWithTheArrayUntouched) {
    std::vector<int> weights = hypernymWeights();
    std::vector<int> distances(static_cast<size_t>(getVelkSynsetCount()), kUntouched);
    for (int start : badSynsets()) {
        EXPECT_EQ(calcVelkDistances(start, distances.data(), weights.data()), VELK_SEARCH_FAILED)
            << start;
    }
    EXPECT_EQ(calcVelkDistances(0, distances.data(), nullptr), VELK_SEARCH_FAILED);
    EXPECT_THAT(distances, Each(kUntouched));
    // A null array is the host's way to hand its thread's workspace back;
    // searches afterwards work as before.
    EXPECT_EQ(calcVelkDistances(0, nullptr, weights.data()), VELK_SEARCH_FAILED);
    EXPECT_EQ(calcVelkDistances(3, distances.data(), weights.data()), VELK_OK);
    EXPECT_EQ(distances[3], 0);
}

TEST(ArgumentLimits, DepthOutsideTheLimitsFailsWithTheDepthUntouched) {
    std::vector<int> weights = hypernymWeights();
    std::vector<int> distances(static_cast<size_t>(getVelkSynsetCount()));
    ASSERT_EQ(calcVelkDistances(3, distances.data(), weights.data()), VELK_OK);
    int depth = kUntouched;
    for (int start : badSynsets()) {
        EXPECT_EQ(calcVelkDepth(start, distances.data(), weights.data(), &depth),
                  VELK_SEARCH_FAILED)
            << start;
    }
    EXPECT_EQ(calcVelkDepth(3, nullptr, weights.data(), &depth), VELK_SEARCH_FAILED);
    EXPECT_EQ(calcVelkDepth(3, distances.data(), nullptr, &depth), VELK_SEARCH_FAILED);
    EXPECT_EQ(calcVelkDepth(3, distances.data(), weights.data(), nullptr), VELK_SEARCH_FAILED);
    EXPECT_EQ(depth, kUntouched);
}

// Each call is refused before it reads the host's path: the path and its
// length stay as they were.
TEST(ArgumentLimits, PathSearchOutsideTheLimitsIsRefusedWithThePathUntouched) {
    std::vector<int> weights = hypernymWeights();
    const int start = 3;  // {dilation}
    const int goal = 5;   // {increase}, two hypernym edges up
    std::vector<int> distances = calcDistancesFrom(start, weights);
    ASSERT_EQ(distances[goal], 2);
    const std::vector<PathStep> given = {
        {start, kUntouched}, {kUntouched, kUntouched}, {kUntouched, kUntouched}};
    struct Case {
        const char* what;
        int start;
        bool withDistances;
        bool withWeights;
        bool withLength;
        int length;
        int goal;
        int maxDepth;
    };
    const int count = getVelkSynsetCount();
    const Case cases[] = {
        {"start below 0", -1, true, true, true, 0, goal, 2},
        {"start past the last", count, true, true, true, 0, goal, 2},
        {"goal below 0", start, true, true, true, 0, -1, 2},
        {"goal past the last", start, true, true, true, 0, count, 2},
        {"goal far out", start, true, true, true, 0, 5000000, 2},
        {"no distances", start, false, true, true, 0, goal, 2},
        {"no weights", start, true, false, true, 0, goal, 2},
        {"no length", start, true, true, false, 0, goal, 2},
        {"maxDepth below the length", start, true, true, true, 2, goal, 1},
        {"negative maxDepth", start, true, true, true, 0, goal, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PathStep> path = given;
        int length = c.length;
        EXPECT_EQ(calcVelkSearchInfos(c.start, c.withDistances ? distances.data() : nullptr,
                                      c.withWeights ? weights.data() : nullptr, path.data(),
                                      c.withLength ? &length : nullptr, c.goal, c.maxDepth, 0),
                  VELK_PATH_SEARCH_FAILED);
        EXPECT_EQ(length, c.length);
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(path[i].synset, given[i].synset) << "step " << i;
            EXPECT_EQ(path[i].edge, given[i].edge) << "step " << i;
        }
    }
    int length = 0;
    EXPECT_EQ(
        calcVelkSearchInfos(start, distances.data(), weights.data(), nullptr, &length, goal, 2, 0),
        VELK_PATH_SEARCH_FAILED);
}

// Negative weights whose sums leave the int range before the walk meets a
// cycle: refused as a sum past INT_MAX is, never success with a wrapped
// distance (weights -1 and -1000 still end the process, as the search tests
// show).
TEST(ArgumentLimits, NegativeWeightsWhoseSumsLeaveTheIntRangeFail) {
    struct Case {
        const char* what;
        int weight;
        bool everyCode;
    };
    const Case cases[] = {
        {"every code INT_MIN", INT_MIN, true},
        {"every code -2^30", -(1 << 30), true},
        {"hypernyms and hyponyms -2^30 - 1", -(1 << 30) - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> weights(VELK_RELATION_COUNT, c.everyCode ? c.weight : INT_MAX);
        weights[Hypernym] = c.weight;
        weights[Hyponym] = c.weight;
        std::vector<int> distances(static_cast<size_t>(getVelkSynsetCount()), kUntouched);
        // {dilation} and {expansion} are each other's hypernym and hyponym.
        EXPECT_EQ(calcVelkDistances(3, distances.data(), weights.data()), VELK_SEARCH_FAILED);
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// maxDepth INT_MAX, "any depth", sizes the walk for the synset count, not
// for INT_MAX levels: under an address space limit of 4,000,000 KB (ulimit
// -v 4000000) the path is found as with maxDepth 2. The child process takes
// the limit.
TEST(ArgumentLimitsDeathTest, MaxDepthIntMaxWorksUnderAnAddressSpaceLimit) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory needs more address space";
    std::vector<int> weights = hypernymWeights();
    const int start = 3;  // {dilation}
    const int goal = 5;   // {increase}, two hypernym edges up
    std::vector<int> distances = calcDistancesFrom(start, weights);
    ASSERT_EQ(distances[goal], 2);
    auto findPath = [&](int maxDepth) {
        std::vector<PathStep> path(static_cast<size_t>(getVelkSynsetCount()) + 1, {-1, -1});
        path[0].synset = start;
        int length = 0;
        int result = calcVelkSearchInfos(start, distances.data(), weights.data(), path.data(),
                                         &length, goal, maxDepth, 0);
        path.resize(length < 0 ? 0 : static_cast<size_t>(length) + 1);
        return result == VELK_OK ? path : std::vector<PathStep>{};
    };
    std::vector<PathStep> expected = findPath(2);
    ASSERT_EQ(expected.size(), 3u);
    auto findUnderLimit = [&]() {
#if !defined(_WIN32)  // Windows has no address space limit to set
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 4000000ul * 1024;
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
#endif
        std::vector<PathStep> found = findPath(INT_MAX);
        bool same = found.size() == expected.size();
        for (size_t i = 0; same && i < found.size(); ++i) {
            same = found[i].synset == expected[i].synset && found[i].edge == expected[i].edge;
        }
        std::_Exit(same ? 0 : 1);
    };
    EXPECT_EXIT(findUnderLimit(), testing::ExitedWithCode(0), "");
}

// A start no followed edge leaves has depth 0: maxDepth 0 lists the path of
// no edges to itself and none to another synset, and maxDepth -1 is refused
// as any maxDepth below the length is.
TEST(ArgumentLimits, StartOfDepthZeroTakesMaxDepthZero) {
    std::vector<int> nothing(VELK_RELATION_COUNT, INT_MAX);
    std::vector<int> distances(static_cast<size_t>(getVelkSynsetCount()));
    const int start = 3;
    ASSERT_EQ(calcVelkDistances(start, distances.data(), nothing.data()), VELK_OK);
    int depth = kUntouched;
    ASSERT_EQ(calcVelkDepth(start, distances.data(), nothing.data(), &depth), VELK_OK);
    ASSERT_EQ(depth, 0);
    struct Case {
        int goal;
        int maxDepth;
        int result;
        int length;
    };
    for (const Case& c :
         {Case{start, 0, VELK_OK, 0}, Case{5, 0, VELK_OK, -1},
          Case{start, -1, VELK_PATH_SEARCH_FAILED, 0}, Case{5, -1, VELK_PATH_SEARCH_FAILED, 0}}) {
        SCOPED_TRACE(::testing::Message() << "goal " << c.goal << ", maxDepth " << c.maxDepth);
        std::vector<PathStep> path = {{start, kUntouched}, {kUntouched, kUntouched}};
        int length = 0;
        EXPECT_EQ(calcVelkSearchInfos(start, distances.data(), nothing.data(), path.data(), &length,
                                      c.goal, c.maxDepth, 0),
                  c.result);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(path[0].synset, start);
    }
}

// The status a parent sees of a process that ended with `status`: POSIX
// hands over its low 8 bits, Windows the whole 32-bit value.
constexpr int seenExitStatus(int status) {
#if defined(_WIN32)
    return status;
#else
    return status & 0xFF;
#endif
}

// A step that names no synset is a path that does not follow the graph: the
// documented end of the process, not a read outside the image.
TEST(ArgumentLimitsDeathTest, PathStepOfNoSynsetEndsTheProcess) {
    std::vector<int> weights = hypernymWeights();
    std::vector<int> distances(static_cast<size_t>(getVelkSynsetCount()));
    ASSERT_EQ(calcVelkDistances(3, distances.data(), weights.data()), VELK_OK);
    for (int synset : {-1, getVelkSynsetCount(), 5000000}) {
        for (int length : {0, 1}) {
            std::vector<PathStep> path = {{synset, 0}, {4, 0}, {5, 0}};
            EXPECT_EXIT(calcVelkSearchInfos(3, distances.data(), weights.data(), path.data(),
                                            &length, 5, 2, 0),
                        testing::ExitedWithCode(seenExitStatus(-994)), "Aborted at 993\n")
                << synset << " at length " << length;
        }
    }
}

}  // namespace
