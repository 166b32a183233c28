// The lemma enumeration: one full pass with every filter off, and one lemma
// lookup ("dog", lemma filter first), beside Princeton's WordNet library
// looking up the same word in its index files.
#include <benchmark/benchmark.h>
#include <wn.h>

#include <cstdio>
#include <cstdlib>

#include "Velk.h"

namespace {

constexpr const char* kWordNetFolder = "/usr/share/wordnet";
char gWord[] = "dog";

int gSenses = 0;

int countSense(int) {
    ++gSenses;
    return 0;
}

void countLemmaSenses(benchmark::State& state, int lemmaFilterOn) {
    for (auto _ : state) {
        gSenses = 0;
        enumVelkLemmas(countSense, nullptr, 0, 0, 1, nullptr, lemmaFilterOn, gWord, 0, nullptr, 0,
                       0, 2, nullptr);
        benchmark::DoNotOptimize(gSenses);
    }
    state.counters["senses"] = gSenses;
}

void VelkFullEnumeration(benchmark::State& state) {
    countLemmaSenses(state, 0);
}

void VelkLookupDog(benchmark::State& state) {
    countLemmaSenses(state, 1);
}

// The index entries of the word in every part of speech: the synset offsets
// in sense order, what the Velk lookup delivers as synset numbers.
void PrincetonIndexLookupDog(benchmark::State& state) {
    int senses = 0;
    for (auto _ : state) {
        senses = 0;
        for (int pos = NOUN; pos <= ADV; ++pos) {
            IndexPtr index = index_lookup(gWord, pos);
            if (index == nullptr) continue;
            senses += index->off_cnt;
            free_index(index);
        }
        benchmark::DoNotOptimize(senses);
    }
    state.counters["senses"] = senses;
}

// The same word's overview (every sense with its words and gloss), the
// library's dictionary-style answer.
void PrincetonOverviewDog(benchmark::State& state) {
    for (auto _ : state) {
        for (int pos = NOUN; pos <= ADV; ++pos) {
            benchmark::DoNotOptimize(findtheinfo(gWord, pos, OVERVIEW, ALLSENSES));
        }
    }
}

void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(VelkFullEnumeration)->Apply(configure);
BENCHMARK(VelkLookupDog)->Apply(configure);
BENCHMARK(PrincetonIndexLookupDog)->Apply(configure);
BENCHMARK(PrincetonOverviewDog)->Apply(configure);

}  // namespace

int main(int argc, char** argv) {
    setenv("WNSEARCHDIR", kWordNetFolder, 0);
    if (wninit() != 0) {
        std::fprintf(stderr, "cannot open the WordNet files in %s\n", kWordNetFolder);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
