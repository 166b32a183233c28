// Wu-Palmer similarity of 1000 fixed noun pairs on the full image, by the
// companion library's taxonomy: wup_1000/velkx. Its peer, NLTK's
// wup_similarity over the same pairs, runs outside the program
// (bench/nltk_wup.py), warm as this one is: every pair measured once before
// the timing. The pairs are ((i * 7919 + 13) % 82115, (i * 104729 + 29) %
// 82115) for i = 0 to 999, synsets 0 to 82114 being WordNet 3.0's nouns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Velk.h"
#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sTaxonomyBenchmarkId, "TaxonomyBenchmark.cpp");

namespace {

constexpr int kNounCount = 82115;
constexpr int kPairCount = 1000;

std::vector<std::pair<int, int>> makePairs() {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kPairCount; ++i) {
        pairs.emplace_back((i * 7919 + 13) % kNounCount, (i * 104729 + 29) % kNounCount);
    }
    return pairs;
}

double sumSimilarities(const std::vector<std::pair<int, int>>& pairs) {
    double sum = 0;
    for (const auto& [a, b] : pairs) {
        double similarity = 0;
        if (calcVelkXWupSimilarity(a, b, 1, &similarity) != VELKX_OK) {
            std::fprintf(stderr, "velk_taxonomy_bench: no similarity of %d and %d\n", a, b);
            std::exit(1);
        }
        sum += similarity;
    }
    return sum;
}

void wupPairs(benchmark::State& state) {
    std::vector<std::pair<int, int>> pairs = makePairs();
    double sum = sumSimilarities(pairs);
    for (auto _ : state) benchmark::DoNotOptimize(sumSimilarities(pairs));
    state.counters["sum"] = sum;
}

}  // namespace

BENCHMARK(wupPairs)->Name("wup_1000/velkx")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
