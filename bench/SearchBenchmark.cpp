// The graph searches on the full image: distances and depth from synset 0
// with Hypernym and Hyponym at weight 1 and with every code at weight 1, and
// the listing of every shortest path between a few word pairs; beside them
// Boost Graph Library's dijkstra_shortest_paths on the same graph and
// weights. This program links the run-time module built with a count of the
// levels the walks enter.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Velk.h"
#include "VelkPrivate.h"

extern int64_t gLevelEntries;

namespace {

using Weights = std::vector<int>;

Weights makeHypernymHyponymWeights() {
    Weights weights(VELK_RELATION_COUNT, INT_MAX);
    weights[Hypernym] = 1;
    weights[Hyponym] = 1;
    return weights;
}

const Weights kHypernymHyponym = makeHypernymHyponymWeights();
const Weights kEveryCode(VELK_RELATION_COUNT, 1);
constexpr int kStart = 0;

const Weights& pickWeights(const benchmark::State& state) {
    return state.range(0) == 0 ? kHypernymHyponym : kEveryCode;
}

void setWalkCounters(benchmark::State& state, int64_t entries) {
    state.counters["level_entries"] = static_cast<double>(entries);
    state.counters["deepest_level"] = gDeepest;
}

void VelkDistances(benchmark::State& state) {
    const Weights& weights = pickWeights(state);
    std::vector<int> distances(getVelkSynsetCount());
    int64_t entries = 0;
    for (auto _ : state) {
        int64_t before = gLevelEntries;
        calcVelkDistances(kStart, distances.data(), weights.data());
        entries = gLevelEntries - before;
        benchmark::DoNotOptimize(distances.data());
    }
    setWalkCounters(state, entries);
}

void VelkDepth(benchmark::State& state) {
    const Weights& weights = pickWeights(state);
    std::vector<int> distances(getVelkSynsetCount());
    calcVelkDistances(kStart, distances.data(), weights.data());
    int depth = 0;
    int64_t entries = 0;
    for (auto _ : state) {
        int64_t before = gLevelEntries;
        calcVelkDepth(kStart, distances.data(), weights.data(), &depth);
        entries = gLevelEntries - before;
        benchmark::DoNotOptimize(depth);
    }
    setWalkCounters(state, entries);
    state.counters["depth"] = depth;
}

// --- Every shortest path between fixed pairs -------------------------------

std::vector<int> gSenses;

int keepSense(int synset) {
    gSenses.push_back(synset);
    return 0;
}

// The first noun sense of a lemma.
int findFirstNounSense(const char* lemma) {
    gSenses.clear();
    enumVelkLemmas(keepSense, nullptr, 1, PosNoun, 1, nullptr, 1, lemma, 0, nullptr, 0, 0, 2,
                   nullptr);
    if (gSenses.empty()) {
        std::fprintf(stderr, "no senses of %s\n", lemma);
        std::exit(1);
    }
    return gSenses.front();
}

struct WordPair {
    const char* from;
    const char* to;
};

constexpr WordPair kPairs[] = {
    {"dog", "cat"},     {"therapeutic cloning", "biological research"},
    {"car", "bicycle"}, {"horse", "whale"},
    {"oak", "rose"},    {"teacher", "student"},
};

int listEveryPath(int start, int goal, const std::vector<int>& distances, const Weights& weights,
                  int depth) {
    std::vector<PathStep> path(depth + 1, PathStep{start, 0});
    int length = 0;
    int paths = 0;
    for (int resume = 0;; resume = 1) {
        calcVelkSearchInfos(start, distances.data(), weights.data(), path.data(), &length, goal,
                            depth, resume);
        if (length < 0) return paths;
        ++paths;
    }
}

void VelkEveryShortestPath(benchmark::State& state) {
    const WordPair& pair = kPairs[state.range(0)];
    state.SetLabel(std::string(pair.from) + " -> " + pair.to);
    int start = findFirstNounSense(pair.from);
    int goal = findFirstNounSense(pair.to);
    const Weights& weights = kHypernymHyponym;
    std::vector<int> distances(getVelkSynsetCount());
    calcVelkDistances(start, distances.data(), weights.data());
    int depth = 0;
    calcVelkDepth(start, distances.data(), weights.data(), &depth);
    int paths = 0;
    for (auto _ : state) {
        paths = listEveryPath(start, goal, distances, weights, depth);
        benchmark::DoNotOptimize(paths);
    }
    state.counters["paths"] = paths;
    state.counters["distance"] = distances[goal];
}

// --- Boost Graph Library ---------------------------------------------------

using BoostGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                          boost::property<boost::edge_weight_t, int>>;

// The followed edges of the image, in stored order.
BoostGraph buildBoostGraph(const Weights& weights) {
    int synsets = getVelkSynsetCount();
    BoostGraph graph(synsets);
    const uint32_t* starts = getEdgeStartArray(&gImageRoot);
    const uint32_t* targets = getEdgeTargetArray(&gImageRoot);
    const signed char* codes = getSynsetEdgeCodes(&gImageRoot);
    for (int s = 0; s < synsets; ++s) {
        for (uint32_t k = starts[s]; k < starts[s + 1]; ++k) {
            int weight = weights[codes[k]];
            if (weight != INT_MAX) boost::add_edge(s, static_cast<int>(targets[k]), weight, graph);
        }
    }
    return graph;
}

void runBoostDijkstra(const BoostGraph& graph, std::vector<int>& distances) {
    boost::dijkstra_shortest_paths(
        graph, boost::vertex(kStart, graph),
        boost::distance_map(boost::make_iterator_property_map(
                                distances.begin(), boost::get(boost::vertex_index, graph)))
            .distance_inf(INT_MAX));
}

// Both computations must agree before either is timed.
void checkAgreement(const std::vector<int>& boost, const Weights& weights) {
    std::vector<int> velk(boost.size());
    calcVelkDistances(kStart, velk.data(), weights.data());
    if (velk != boost) {
        std::fprintf(stderr, "Boost and Velk distances differ\n");
        std::exit(1);
    }
}

void BoostDijkstra(benchmark::State& state) {
    const Weights& weights = pickWeights(state);
    BoostGraph graph = buildBoostGraph(weights);
    std::vector<int> distances(getVelkSynsetCount());
    runBoostDijkstra(graph, distances);
    checkAgreement(distances, weights);
    for (auto _ : state) {
        runBoostDijkstra(graph, distances);
        benchmark::DoNotOptimize(distances.data());
    }
    state.counters["edges"] = static_cast<double>(boost::num_edges(graph));
}

// 0: Hypernym and Hyponym at weight 1; 1: every code at weight 1.
void addWeightCases(benchmark::internal::Benchmark* benchmark, int repetitions) {
    benchmark->ArgName("every_code")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(VelkDistances)->Apply([](auto* b) { addWeightCases(b, 5); });
BENCHMARK(VelkDepth)->Apply([](auto* b) { addWeightCases(b, 5); });
BENCHMARK(BoostDijkstra)->Apply([](auto* b) { addWeightCases(b, 5); });
BENCHMARK(VelkEveryShortestPath)
    ->DenseRange(0, static_cast<int>(std::size(kPairs)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
