// The searches on the full image against an independent computation over the
// same edges, read through enumVelkSynsetChildren: Dijkstra for the
// distances, the longest chain over the shortest-path graph for the depth,
// and a count of the shortest paths (as edge sequences) for the paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <queue>
#include <random>

#include "GraphOracle.h"
#include "SearchSupport.h"
#include "Velk.h"

namespace search_test {
namespace {

bool isShortestPathEdge(const std::vector<int>& distances, const Weights& weights, int from,
                        const Edge& e) {
    return isFollowed(weights, e) && distances[from] != INT_MAX &&
           int64_t{distances[from]} + weights[e.code] == distances[e.target];
}

// The reached synsets in an order where every shortest-path edge goes
// forward (by distance, and Kahn's order among equal distances, which only
// weight-0 edges join); fails the test when weight-0 edges make a cycle.
std::vector<int> orderShortestPathGraph(const Graph& graph, const std::vector<int>& distances,
                                        const Weights& weights) {
    std::vector<int> incoming(graph.size(), 0);
    for (size_t s = 0; s < graph.size(); ++s) {
        for (const Edge& e : graph[s]) {
            if (isShortestPathEdge(distances, weights, static_cast<int>(s), e)) {
                ++incoming[e.target];
            }
        }
    }
    using Entry = std::pair<int, int>;  // distance, synset
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> ready;
    int reached = 0;
    for (size_t s = 0; s < graph.size(); ++s) {
        if (distances[s] == INT_MAX) continue;
        ++reached;
        if (incoming[s] == 0) ready.push({distances[s], static_cast<int>(s)});
    }
    std::vector<int> order;
    while (!ready.empty()) {
        int s = ready.top().second;
        ready.pop();
        order.push_back(s);
        for (const Edge& e : graph[s]) {
            if (isShortestPathEdge(distances, weights, s, e) && --incoming[e.target] == 0) {
                ready.push({distances[e.target], e.target});
            }
        }
    }
    EXPECT_EQ(static_cast<int>(order.size()), reached) << "weight-0 edges form a cycle";
    return order;
}

struct Oracle {
    std::vector<int> distances;
    std::vector<int> order;
    int depth = 0;
};

Oracle computeOracle(int start, const Weights& weights) {
    const Graph& graph = readGraph();
    Oracle oracle;
    oracle.distances = runDijkstra(graph, start, weights);
    oracle.order = orderShortestPathGraph(graph, oracle.distances, weights);
    std::vector<int> longest(graph.size(), -1);
    longest[start] = 0;
    for (int s : oracle.order) {
        if (longest[s] < 0) continue;
        oracle.depth = std::max(oracle.depth, longest[s]);
        for (const Edge& e : graph[s]) {
            if (isShortestPathEdge(oracle.distances, weights, s, e)) {
                longest[e.target] = std::max(longest[e.target], longest[s] + 1);
            }
        }
    }
    return oracle;
}

// For every synset, the number of edge sequences from start on the
// shortest-path graph that reach it through synsets below bound's distance
// (bound -1: through any synset), capped at limit.
std::vector<int64_t> countPaths(const Oracle& oracle, const Weights& weights, int start, int bound,
                                int64_t limit) {
    const Graph& graph = readGraph();
    std::vector<int64_t> ways(graph.size(), 0);
    ways[start] = 1;
    for (int s : oracle.order) {
        if (ways[s] == 0) continue;
        if (bound >= 0 && (s == bound || oracle.distances[s] >= oracle.distances[bound])) continue;
        for (const Edge& e : graph[s]) {
            if (isShortestPathEdge(oracle.distances, weights, s, e)) {
                ways[e.target] = std::min(limit, ways[e.target] + ways[s]);
            }
        }
    }
    return ways;
}

bool isValidShortestPath(const Path& path, const Oracle& oracle, const Weights& weights, int start,
                         int goal) {
    const Graph& graph = readGraph();
    if (path.front().synset != start || path.back().synset != goal) return false;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const std::vector<Edge>& edges = graph[path[i].synset];
        auto e = std::find_if(edges.begin(), edges.end(),
                              [&](const Edge& x) { return x.position == path[i].edge; });
        if (e == edges.end() || e->target != path[i + 1].synset) return false;
        if (!isShortestPathEdge(oracle.distances, weights, path[i].synset, *e)) return false;
    }
    return true;
}

std::vector<int> getEdgePositions(const Path& path) {
    std::vector<int> positions;
    for (size_t i = 0; i + 1 < path.size(); ++i) positions.push_back(path[i].edge);
    return positions;
}

constexpr int64_t kMostListedPaths = 300;
constexpr size_t kGoalsPerStart = 4;

// Goals worth listing: the reached synsets with the most shortest paths, up
// to kMostListedPaths, and the last synset of the order.
std::vector<int> pickGoals(const Oracle& oracle, const Weights& weights, int start) {
    std::vector<int64_t> ways = countPaths(oracle, weights, start, -1, kMostListedPaths + 1);
    std::vector<std::pair<int64_t, int>> candidates;
    for (int goal : oracle.order) {
        if (ways[goal] <= kMostListedPaths) candidates.push_back({-ways[goal], goal});
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<int> goals = {oracle.order.back()};
    for (size_t i = 0; i < candidates.size() && goals.size() <= kGoalsPerStart; ++i) {
        goals.push_back(candidates[i].second);
    }
    return goals;
}

// Lists the paths to a few goals and checks them against their count: each
// a shortest path, in increasing order of edge positions, so none twice.
void checkPaths(int start, const Weights& weights, const Oracle& oracle) {
    for (int goal : pickGoals(oracle, weights, start)) {
        SCOPED_TRACE(::testing::Message() << "goal " << goal);
        int64_t expected = countPaths(oracle, weights, start, goal, INT64_MAX)[goal];
        if (expected > kMostListedPaths) continue;
        std::vector<Path> paths = listPaths(start, oracle.distances, weights, goal, oracle.depth);
        ASSERT_EQ(static_cast<int64_t>(paths.size()), expected);
        for (size_t p = 0; p < paths.size(); ++p) {
            EXPECT_TRUE(isValidShortestPath(paths[p], oracle, weights, start, goal))
                << "path " << p;
            if (p > 0) {
                EXPECT_LT(getEdgePositions(paths[p - 1]), getEdgePositions(paths[p]))
                    << "path " << p;
            }
        }
    }
}

void checkSearches(int start, const Weights& weights) {
    SCOPED_TRACE(::testing::Message() << "start " << start);
    Oracle oracle = computeOracle(start, weights);
    std::vector<int> distances = calcDistances(start, weights);
    ASSERT_EQ(distances, oracle.distances);
    EXPECT_EQ(calcDepth(start, distances, weights), oracle.depth);
    checkPaths(start, weights, oracle);
}

// Starts spread over the synsets of one part of speech.
std::vector<int> pickStarts(int pos, int count) {
    std::vector<int> ofPos;
    for (int s = 0; s < getVelkSynsetCount(); ++s) {
        if (findSynsetPos(s) == pos) ofPos.push_back(s);
    }
    std::vector<int> starts;
    for (int i = 0; i < count; ++i) starts.push_back(ofPos[ofPos.size() * i / count]);
    return starts;
}

// Synsets from which every edge leads to no more than kSmallReach synsets:
// starts for weight vectors that follow every code, whose walks through the
// large connected part of the graph take too long for a test.
constexpr size_t kSmallReach = 3000;

size_t countReach(int start, size_t limit) {
    const Graph& graph = readGraph();
    std::vector<char> seen(graph.size(), 0);
    std::vector<int> queue = {start};
    seen[start] = 1;
    for (size_t i = 0; i < queue.size() && queue.size() <= limit; ++i) {
        for (const Edge& e : graph[queue[i]]) {
            if (!seen[e.target]) {
                seen[e.target] = 1;
                queue.push_back(e.target);
            }
        }
    }
    return queue.size();
}

std::vector<int> pickSmallReachStarts(int count) {
    std::vector<int> starts;
    int synsets = getVelkSynsetCount();
    for (int s = 0; s < synsets && static_cast<int>(starts.size()) < count; s += 7) {
        size_t reach = countReach(s, kSmallReach);
        if (reach >= 3 && reach <= kSmallReach) starts.push_back(s);
    }
    EXPECT_EQ(static_cast<int>(starts.size()), count);
    return starts;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> lists) {
    std::vector<int> all;
    for (const std::vector<int>& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

Weights makeRandomWeights(std::mt19937& rng, const std::vector<int>& codes, int most) {
    Weights weights = makeUniformWeights(INT_MAX);
    for (int code : codes) weights[code] = 1 + static_cast<int>(rng() % most);
    return weights;
}

TEST(FullImageSearch, HypernymAndHyponymAtWeightOne) {
    Weights weights = makeWeights({{Hypernym, 1}, {Hyponym, 1}});
    for (int start : concat({{0}, pickStarts(PosNoun, 3), pickStarts(PosVerb, 4)})) {
        checkSearches(start, weights);
    }
}

TEST(FullImageSearch, EveryCodeAtWeightOne) {
    for (int start : pickSmallReachStarts(8)) checkSearches(start, makeUniformWeights(1));
}

TEST(FullImageSearch, RandomSmallWeights) {
    std::mt19937 rng(20261222);
    std::vector<int> everyCode;
    for (int code = 0; code < VELK_RELATION_COUNT; ++code) everyCode.push_back(code);
    for (int start : pickSmallReachStarts(6)) {
        checkSearches(start, makeRandomWeights(rng, everyCode, 5));
    }
    // The codes that join adjectives, adverbs and verbs among themselves.
    const std::vector<int> modifierCodes = {
        AlsoSee,    Antonym,    Attribute, Cause,     DerivedFromAdjective,
        Entailment, Participle, Pertainym, SimilarTo, VerbGroup};
    for (int start :
         concat({pickStarts(PosAdjective, 4), pickStarts(PosAdverb, 2), pickStarts(PosVerb, 2)})) {
        checkSearches(start, makeRandomWeights(rng, modifierCodes, 4));
    }
}

TEST(FullImageSearch, SomeWeightsZeroWithoutCycles) {
    // The nouns' Hypernym edges form no cycle, nor do Entailment and Cause
    // edges; the oracle checks it for the edges that matter. (The verbs'
    // Hypernym edges may: see the next test.)
    Weights nouns = makeWeights({{Hypernym, 0}, {Hyponym, 1}, {Antonym, 2}});
    for (int start : concat({{0}, pickStarts(PosNoun, 3)})) checkSearches(start, nouns);
    Weights verbs = makeWeights({{Entailment, 0}, {Cause, 0}, {Hypernym, 1}, {VerbGroup, 1}});
    for (int start : pickStarts(PosVerb, 4)) checkSearches(start, verbs);
}

// The pairs of synsets that are each other's hypernym, in the edges read
// through enumVelkSynsetChildren. Princeton's WordNet 3.0 has one:
// inhibit.v.04 and restrain.v.01.
std::vector<std::pair<int, int>> findHypernymLoops() {
    const Graph& graph = readGraph();
    auto hasHypernym = [&](int from, int to) {
        return std::any_of(graph[from].begin(), graph[from].end(),
                           [&](const Edge& e) { return e.code == Hypernym && e.target == to; });
    };
    std::vector<std::pair<int, int>> loops;
    for (size_t s = 0; s < graph.size(); ++s) {
        for (const Edge& e : graph[s]) {
            int from = static_cast<int>(s);
            if (e.code == Hypernym && from < e.target && hasHypernym(e.target, from)) {
                loops.emplace_back(from, e.target);
            }
        }
    }
    return loops;
}

// Every search ends and answers from a synset on a cycle of Hypernym edges
// and from its hyponyms; with the Hypernym weight 0 the shortest-path edges
// form a cycle, which the depth search reports as its failure.
TEST(FullImageSearch, HypernymCycleEndsEverySearch) {
    std::vector<std::pair<int, int>> loops = findHypernymLoops();
    if (loops.empty()) GTEST_SKIP() << "the release has no two synsets each other's hypernym";
    const Graph& graph = readGraph();
    Weights up = makeWeights({{Hypernym, 1}, {Hyponym, 1}, {VerbGroup, 2}});
    Weights zero = makeWeights({{Hypernym, 0}});
    for (const auto& [a, b] : loops) {
        std::vector<int> starts = {a, b};
        for (const Edge& e : graph[a]) {
            if (e.code == Hyponym) starts.push_back(e.target);
        }
        for (int start : starts) {
            checkSearches(start, up);
            SCOPED_TRACE(::testing::Message() << "start " << start << ", Hypernym weight 0");
            std::vector<int> distances = calcDistances(start, zero);
            EXPECT_EQ(distances, runDijkstra(graph, start, zero));
            EXPECT_EQ(distances[a], 0);
            EXPECT_EQ(distances[b], 0);
            int depth = -1;
            EXPECT_EQ(calcVelkDepth(start, distances.data(), zero.data(), &depth),
                      VELK_SEARCH_FAILED);
            EXPECT_EQ(depth, -1);
        }
    }
}

// Sums that would reach INT_MAX are outside the limits: the search says so
// instead of handing back wrapped, negative distances. Just below the limit
// every distance is right.
TEST(FullImageSearch, SumsThatWouldReachTheLimitFail) {
    const Graph& graph = readGraph();
    std::vector<int> distances(graph.size(), 0);
    Weights wrapping = makeWeights({{Hyponym, 1 << 28}});
    EXPECT_EQ(calcVelkDistances(0, distances.data(), wrapping.data()), VELK_SEARCH_FAILED);
    Weights large = makeWeights({{Hyponym, 1 << 26}});
    std::vector<int> expected = runDijkstra(graph, 0, large);
    ASSERT_GT(*std::max_element(
                  expected.begin(), expected.end(),
                  [](int a, int b) { return (a == INT_MAX ? -1 : a) < (b == INT_MAX ? -1 : b); }),
              INT_MAX / 2);
    EXPECT_EQ(calcDistances(0, large), expected);
}

}  // namespace
}  // namespace search_test
