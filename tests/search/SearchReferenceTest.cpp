// The fast searches against the reference walks on the full image: the same
// distances and depths from many starts and weight vectors, and the same
// path listings call by call, whatever path and resume flag the host hands
// in. Weight-0 cycles, which the reference walks cannot answer, are checked
// against the independent Dijkstra instead.
#include <gtest/gtest.h>

#include <random>

#include "GraphOracle.h"
#include "SearchSupport.h"
#include "Velk.h"
#include "VelkPrivate.h"

namespace search_test {
namespace {

// The sanitizer build runs the reference walks five to ten times slower.
#if VELK_SLOW_BUILD
constexpr int kScale = 1;
#else
constexpr int kScale = 4;
#endif

std::vector<int> runReference(int start, const Weights& weights) {
    std::vector<int> distances(getVelkSynsetCount(), -7);
    ReferenceWalk walk = {};
    EXPECT_EQ(runReferenceDistances(&walk, start, distances.data(), weights.data()), 0);
    return distances;
}

int runReferenceDepth(int start, const std::vector<int>& distances, const Weights& weights) {
    ReferenceWalk walk = {};
    int depth = -7;
    EXPECT_EQ(runReferenceDepth(&walk, start, distances.data(), weights.data(), &depth), 0);
    return depth;
}

// --- Starts and weights ----------------------------------------------------

struct Starts {
    std::vector<int> ofPos[4];
    std::vector<int> withoutEdges;
};

const Starts& readStarts() {
    static Starts starts = [] {
        Starts s;
        const Graph& graph = readGraph();
        for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
            s.ofPos[findSynsetPos(synset)].push_back(synset);
            if (graph[synset].empty()) s.withoutEdges.push_back(synset);
        }
        return s;
    }();
    return starts;
}

// count synsets of a part of speech, spread evenly over it.
std::vector<int> spread(int pos, int count) {
    const std::vector<int>& all = readStarts().ofPos[pos];
    std::vector<int> picked;
    for (int i = 0; i < count; ++i) picked.push_back(all[(all.size() * i + i) / count]);
    return picked;
}

std::vector<int> join(std::initializer_list<std::vector<int>> lists) {
    std::vector<int> all;
    for (const std::vector<int>& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// Synsets from which every code reaches no more than a few thousand others:
// the reference walks through the large connected part with every code
// followed take seconds each.
std::vector<int> pickSmallReach(int count) {
    const Graph& graph = readGraph();
    std::vector<int> picked;
    for (int s = 1; s < getVelkSynsetCount() && static_cast<int>(picked.size()) < count; s += 37) {
        std::vector<char> seen(graph.size(), 0);
        std::vector<int> queue = {s};
        seen[s] = 1;
        for (size_t i = 0; i < queue.size() && queue.size() <= 3000; ++i) {
            for (const Edge& e : graph[queue[i]]) {
                if (!seen[e.target]) {
                    seen[e.target] = 1;
                    queue.push_back(e.target);
                }
            }
        }
        if (queue.size() >= 3 && queue.size() <= 3000) picked.push_back(s);
    }
    return picked;
}

const std::vector<int> kEveryCode = [] {
    std::vector<int> codes;
    for (int c = 0; c < VELK_RELATION_COUNT; ++c) codes.push_back(c);
    return codes;
}();

// The codes that join adjectives, adverbs and verbs among themselves.
const std::vector<int> kModifierCodes = {
    AlsoSee,   Antonym,   Attribute, Cause,   DerivedFromAdjective, Entailment, Participle,
    Pertainym, SimilarTo, VerbGroup, Hypernym};

Weights makeRandomWeights(unsigned seed, const std::vector<int>& codes, int least, int most) {
    std::mt19937 rng(seed);
    Weights weights = makeUniformWeights(INT_MAX);
    for (int code : codes) weights[code] = least + static_cast<int>(rng() % (most - least + 1));
    return weights;
}

std::vector<int> dropNegativeCycleStarts(const std::vector<int>& starts, const Weights& weights) {
    std::vector<int> kept;
    for (int start : starts) {
        if (!reachesNegativeCycle(readGraph(), start, weights)) kept.push_back(start);
    }
    EXPECT_GT(kept.size(), starts.size() / 2);
    return kept;
}

struct WeightCase {
    const char* what;
    Weights weights;
    std::vector<int> starts;
};

std::vector<WeightCase> makeWeightCases() {
    std::vector<int> edgeless(readStarts().withoutEdges.begin(),
                              readStarts().withoutEdges.begin() + 3);
    std::vector<int> modifiers =
        join({spread(PosVerb, 10 * kScale), spread(PosAdjective, 10 * kScale),
              spread(PosAdverb, 5 * kScale)});
    std::vector<WeightCase> cases = {
        {"Hypernym and Hyponym at 1", makeWeights({{Hypernym, 1}, {Hyponym, 1}}),
         join({{0},
               spread(PosNoun, kScale),
               spread(PosVerb, 25 * kScale),
               spread(PosAdjective, 10 * kScale),
               spread(PosAdverb, 5 * kScale),
               edgeless})},
        {"every code at 1", makeUniformWeights(1), join({pickSmallReach(3 * kScale), edgeless})},
        {"every code 1 to 9", makeRandomWeights(7, kEveryCode, 1, 9), pickSmallReach(3 * kScale)},
        {"every code 0 to 9", makeRandomWeights(8, kEveryCode, 0, 9), pickSmallReach(3 * kScale)},
        {"modifier codes 1 to 9", makeRandomWeights(9, kModifierCodes, 1, 9), modifiers},
        {"modifier codes 0 to 9", makeRandomWeights(10, kModifierCodes, 0, 9), modifiers},
        {"modifier codes 1 to 1000", makeRandomWeights(11, kModifierCodes, 1, 1000), modifiers},
        {"nouns 0 to 9",
         makeRandomWeights(12, {Hypernym, Hyponym, PartHolonym, MemberMeronym}, 0, 9),
         spread(PosNoun, kScale)},
        // The largest weights the buckets take, and the first the heap does.
        {"nouns up to 1023", makeWeights({{Hypernym, 1023}, {Hyponym, 300}, {Antonym, 70}}),
         spread(PosNoun, kScale)},
        {"nouns above 1023", makeWeights({{Hypernym, 1024}, {Hyponym, 3000}, {Antonym, 70}}),
         spread(PosNoun, kScale)},
        {"modifier codes 0 to 100000", makeRandomWeights(15, kModifierCodes, 0, 100000), modifiers},
    };
    // A start that reaches a cycle of negative weight ends the process (as
    // the edition's verbs do through antonyms and hypernyms); the case takes
    // the others.
    Weights negative = makeWeights({{Hypernym, -1}, {Antonym, 2}});
    cases.push_back(
        {"a negative weight", negative,
         dropNegativeCycleStarts(join({spread(PosNoun, 10 * kScale), spread(PosVerb, 10 * kScale)}),
                                 negative)});
#if !VELK_SLOW_BUILD
    cases.push_back({"every code at 1 from synset 0", makeUniformWeights(1), {0}});
#endif
    return cases;
}

// --- Distances and depth ---------------------------------------------------

// Where weight-0 edges close a cycle of shortest-path edges the reference
// depth walk never ends; the depth search refuses it.
void expectSameDepth(int start, const std::vector<int>& distances, const Weights& weights) {
    int depth = -7;
    int result = calcVelkDepth(start, distances.data(), weights.data(), &depth);
    if (reachesShortestPathCycle(readGraph(), start, distances, weights)) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(depth, -7);
        return;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(depth, runReferenceDepth(start, distances, weights));
}

bool hasNegativeWeight(const Weights& weights) {
    for (int w : weights) {
        if (w < 0) return true;
    }
    return false;
}

TEST(SearchReference, SameDistancesAndDepths) {
    for (const WeightCase& c : makeWeightCases()) {
        SCOPED_TRACE(c.what);
        for (int start : c.starts) {
            SCOPED_TRACE(::testing::Message() << "start " << start);
            std::vector<int> distances = calcDistances(start, c.weights);
            ASSERT_EQ(distances, runReference(start, c.weights));
            if (!hasNegativeWeight(c.weights)) expectSameDepth(start, distances, c.weights);
        }
    }
}

TEST(SearchReference, SameDepthFromDistancesOfAnotherStartOrWeights) {
    // The shortest-path edge test holds for any array; with weights above 0
    // the edges it picks make no cycle.
    Weights hyp = makeWeights({{Hypernym, 1}, {Hyponym, 1}});
    Weights other = makeWeights({{Hypernym, 2}, {Hyponym, 1}, {MemberHolonym, 3}});
    std::vector<int> nouns = spread(PosNoun, 3 * kScale);
    for (size_t i = 0; i + 1 < nouns.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "start " << nouns[i]);
        std::vector<int> ofNext = calcDistances(nouns[i + 1], hyp);
        expectSameDepth(nouns[i], ofNext, hyp);
        expectSameDepth(nouns[i], ofNext, other);
        std::vector<int> ofOther = calcDistances(nouns[i], other);
        expectSameDepth(nouns[i], ofOther, hyp);
    }
}

TEST(SearchReference, VisitMarksSurviveTheGenerationCountWrappingAround) {
    // The first search marks its synsets in generation 1; the count is then
    // set to wrap on the next search, whose marks must not see those. The
    // cases take each way the depth search has: the walk back from the
    // farthest synset, the breadth-first layers (distances of another start)
    // and the ordered graph (two weights).
    Weights hyp = makeWeights({{Hypernym, 1}, {Hyponym, 1}});
    Weights mixed = makeWeights({{Hypernym, 1}, {Hyponym, 2}});
    struct Case {
        int distancesFrom;
        Weights weights;
    };
    for (const Case& c : {Case{0, hyp}, Case{1000, hyp}, Case{0, mixed}}) {
        SCOPED_TRACE(c.distancesFrom);
        releaseSearchWorkspace();
        std::vector<int> distances = calcDistances(c.distancesFrom, c.weights);
        expectSameDepth(0, distances, c.weights);
        getSearchWorkspace()->generation = UINT32_MAX;
        expectSameDepth(0, distances, c.weights);
        EXPECT_EQ(getSearchWorkspace()->generation, 1u);
    }
}

// --- Path listings ---------------------------------------------------------

// A host's path array and length, as both searches get it.
struct HostPath {
    Path steps;
    int length;
};

constexpr PathStep kGuard = {-55, -66};

// Every step of the array, the last one's edge and the guards included.
std::vector<std::pair<int, int>> listSteps(const Path& steps) {
    std::vector<std::pair<int, int>> all;
    for (const PathStep& step : steps) all.emplace_back(step.synset, step.edge);
    return all;
}

// Runs one call on each search from the same host path, and expects the
// same result, length and array.
HostPath callBoth(const HostPath& given, const std::vector<int>& distances, const Weights& weights,
                  int goal, int maxDepth, int resume) {
    HostPath fast = given;
    HostPath reference = given;
    int fastResult = calcVelkSearchInfos(fast.steps[0].synset, distances.data(), weights.data(),
                                         fast.steps.data(), &fast.length, goal, maxDepth, resume);
    ReferenceWalk walk = {};
    int referenceResult =
        runReferencePaths(&walk, distances.data(), weights.data(), reference.steps.data(),
                          &reference.length, goal, maxDepth, resume);
    EXPECT_EQ(fastResult, referenceResult);
    EXPECT_EQ(fast.length, reference.length);
    EXPECT_EQ(listSteps(fast.steps), listSteps(reference.steps));
    return fast;
}

// Lists every path from start as a host does, one call each and once more
// after the end (which starts over), then hands in each reported path again
// (resume 0 and 1) and each of its shorter beginnings.
void compareListings(int start, int goal, const std::vector<int>& distances, const Weights& weights,
                     int maxDepth) {
    SCOPED_TRACE(::testing::Message() << "goal " << goal << ", maxDepth " << maxDepth);
    HostPath host = {Path(std::max(maxDepth, 0) + 3, kGuard), 0};
    host.steps[0].synset = start;
    std::vector<HostPath> reported;
    for (int resume = 0; reported.size() < 200; resume = 1) {
        host = callBoth(host, distances, weights, goal, maxDepth, resume);
        if (host.length < 0) break;
        reported.push_back(host);
    }
    callBoth(host, distances, weights, goal, maxDepth, 1);
    for (const HostPath& path : reported) {
        for (int resume : {0, 1}) callBoth(path, distances, weights, goal, maxDepth, resume);
        for (int length = 1; length < path.length; ++length) {
            HostPath shorter = path;
            shorter.length = length;
            callBoth(shorter, distances, weights, goal, maxDepth, length % 2);
        }
    }
}

// Goals along the reached synsets: spread by distance, the farthest, the
// start itself and one synset that is not reached.
std::vector<int> pickGoals(int start, const std::vector<int>& distances, int count) {
    std::vector<int> reached, unreached;
    for (int s = 0; s < static_cast<int>(distances.size()); ++s) {
        (distances[s] == INT_MAX ? unreached : reached).push_back(s);
    }
    std::vector<int> goals = {start};
    for (int i = 1; i <= count && !reached.empty(); ++i) {
        goals.push_back(reached[(reached.size() * i * 7919 / 10007) % reached.size()]);
    }
    if (!unreached.empty()) goals.push_back(unreached[unreached.size() / 2]);
    return goals;
}

TEST(SearchReference, SamePathListings) {
    struct Case {
        const char* what;
        Weights weights;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"Hypernym and Hyponym", makeWeights({{Hypernym, 1}, {Hyponym, 1}}),
         join({{0}, spread(PosNoun, 4 * kScale), spread(PosVerb, 4 * kScale)})},
        {"nouns 1 to 3",
         makeRandomWeights(13, {Hypernym, Hyponym, PartHolonym, MemberMeronym}, 1, 3),
         spread(PosNoun, 2 * kScale)},
        {"modifiers 0 to 2", makeRandomWeights(14, kModifierCodes, 0, 2),
         join({spread(PosAdjective, 3 * kScale), spread(PosVerb, 3 * kScale)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int start : c.starts) {
            SCOPED_TRACE(::testing::Message() << "start " << start);
            std::vector<int> distances = calcDistances(start, c.weights);
            int depth = -1;
            if (calcVelkDepth(start, distances.data(), c.weights.data(), &depth) != 0) continue;
            for (int goal : pickGoals(start, distances, 6)) {
                for (int maxDepth : {depth, depth - 1, depth + 2}) {
                    compareListings(start, goal, distances, c.weights, maxDepth);
                }
            }
        }
    }
}

TEST(SearchReference, SameListingsOverARepeatedEdge) {
    // Synsets with two Antonym edges to one target: each is a path of its own.
    const Graph& graph = readGraph();
    Weights antonym = makeWeights({{Antonym, 1}});
    int found = 0;
    for (int s = 0; s < static_cast<int>(graph.size()) && found < 3; ++s) {
        for (size_t i = 0; i + 1 < graph[s].size(); ++i) {
            const Edge& a = graph[s][i];
            const Edge& b = graph[s][i + 1];
            if (a.code != Antonym || b.code != Antonym || a.target != b.target) continue;
            std::vector<int> distances = calcDistances(s, antonym);
            compareListings(s, a.target, distances, antonym, calcDepth(s, distances, antonym));
            ++found;
            break;
        }
    }
    EXPECT_EQ(found, 3);
}

// --- Weight-0 cycles -------------------------------------------------------

TEST(SearchReference, WeightZeroSelfEdgesAreAnsweredWithoutTheReference) {
    // WordNet 3.0 holds DerivationallyRelated edges from a synset to itself;
    // at weight 0 each is a cycle on the shortest-path graph.
    const Graph& graph = readGraph();
    Weights weights = makeWeights({{DerivationallyRelated, 0}, {Hypernym, 1}, {Hyponym, 1}});
    int found = 0;
    for (int s = 0; s < static_cast<int>(graph.size()) && found < 3; ++s) {
        const Edge* self = nullptr;
        const Edge* hypernym = nullptr;
        for (const Edge& e : graph[s]) {
            if (e.code == DerivationallyRelated && e.target == s) self = &e;
            if (e.code == Hypernym) hypernym = &e;
        }
        if (self == nullptr || hypernym == nullptr) continue;
        SCOPED_TRACE(::testing::Message() << "synset " << s);
        std::vector<int> distances = calcDistances(s, weights);
        ASSERT_EQ(distances, runDijkstra(graph, s, weights));
        // The loop lies on the way to the hypernym only below its distance.
        if (distances[hypernym->target] == 0) continue;
        ++found;
        int depth = -7;
        EXPECT_EQ(calcVelkDepth(s, distances.data(), weights.data(), &depth), 1);
        EXPECT_EQ(depth, -7);
        Path path(8, kGuard);
        path[0].synset = s;
        int length = 0;
        EXPECT_EQ(callSearchInfos(s, distances, weights, path, length, hypernym->target, 7, 0), -1);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(path[0].edge, kGuard.edge);
        EXPECT_EQ(path[1].synset, kGuard.synset);
    }
    EXPECT_EQ(found, 3);
}

}  // namespace
}  // namespace search_test
