// The lemma enumeration beside Princeton's WordNet library reading its index
// files: one lemma looked up in every part of speech ("dog", then 1000 fixed
// lemmas in index order, then 1000 lemmas in random order with misses among
// them; time per lookup), and one full pass with every filter off. This
// program links the run-time module itself, so that the set-up can decode
// the lemmas of the image.
#include <benchmark/benchmark.h>
#include <wn.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "PrincetonMain.h"
#include "Velk.h"
#include "VelkPrivate.h"

VELK_IDENTIFY(sLemmaBenchmarkId, "LemmaBenchmark.cpp");

namespace {

constexpr int32_t kLemmaStride = 155;
constexpr int32_t kLemmaCount = 1000;

// One lemma as each library is asked for it: Velk with the stored spelling,
// Princeton as its index files write it, lower case with underscores.
struct LemmaPair {
    std::string velk;
    std::string princeton;
};

std::string spellLikePrinceton(std::string text) {
    for (char& c : text) c = c == ' ' ? '_' : lowercaseAscii(c);
    return text;
}

LemmaPair makeLemmaPair(std::string text) {
    return {text, spellLikePrinceton(text)};
}

std::vector<LemmaPair> decodeFixedLemmas() {
    std::vector<LemmaPair> lemmas;
    char text[kWordBufferSize];
    for (int32_t k = 0; k < kLemmaCount; ++k) {
        getLemmaText(&gLemmaIndex, k * kLemmaStride, text);
        lemmas.push_back(makeLemmaPair(text));
    }
    return lemmas;
}

const std::vector<LemmaPair>& fixedLemmas() {
    static const std::vector<LemmaPair> lemmas = decodeFixedLemmas();
    return lemmas;
}

// 1000 entries of the whole index drawn at random (every part of speech,
// single and multiword), in the order drawn, and every tenth of them made a
// miss by a letter added: consecutive lookups share no cache lines, as a
// host's words do not. The seed is fixed, so every run asks the same.
std::vector<LemmaPair> drawRandomLemmas() {
    std::mt19937 random(19);
    std::uniform_int_distribution<int32_t> pick(0, getEntryCount(&gLemmaIndex) - 1);
    std::vector<LemmaPair> lemmas;
    char text[kWordBufferSize];
    for (int32_t k = 0; k < kLemmaCount; ++k) {
        getLemmaText(&gLemmaIndex, pick(random), text);
        lemmas.push_back(makeLemmaPair(k % 10 == 9 ? std::string(text) + "q" : text));
    }
    return lemmas;
}

const std::vector<LemmaPair>& randomLemmas() {
    static const std::vector<LemmaPair> lemmas = drawRandomLemmas();
    return lemmas;
}

int gSenses = 0;

int countSense(int) {
    ++gSenses;
    return 0;
}

// One enumeration with the lemma filter first and on, the part of speech
// and sense filters off: every sense of the lemma in every part of speech.
int lookUpVelk(const std::string& lemma) {
    gSenses = 0;
    enumVelkLemmas(countSense, nullptr, 0, 0, 1, nullptr, 1, lemma.c_str(), 0, nullptr, 0, 0, 2,
                   nullptr);
    return gSenses;
}

// Princeton's index entries of the word in each part of speech: the synset
// offsets in sense order, what the Velk lookup delivers as synset numbers.
int lookUpPrinceton(std::string& lemma) {
    int senses = 0;
    for (int pos = NOUN; pos <= ADV; ++pos) {
        IndexPtr index = index_lookup(lemma.data(), pos);
        if (index == nullptr) continue;
        senses += index->off_cnt;
        free_index(index);
    }
    return senses;
}

// Each iteration looks up the next of the lemmas, so the time is per lookup;
// the counter is the senses of one round over them all.
template <typename Lookup>
void lookUpInTurn(benchmark::State& state, std::vector<LemmaPair> lemmas, Lookup lookUp) {
    size_t next = 0;
    int64_t senses = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookUp(lemmas[next]));
        next = next + 1 == lemmas.size() ? 0 : next + 1;
    }
    for (LemmaPair& lemma : lemmas) senses += lookUp(lemma);
    state.counters["senses"] = static_cast<double>(senses);
}

int lookUpVelkPair(LemmaPair& lemma) {
    return lookUpVelk(lemma.velk);
}

int lookUpPrincetonPair(LemmaPair& lemma) {
    return lookUpPrinceton(lemma.princeton);
}

void VelkLookupDog(benchmark::State& state) {
    lookUpInTurn(state, {makeLemmaPair("dog")}, lookUpVelkPair);
}

void PrincetonLookupDog(benchmark::State& state) {
    lookUpInTurn(state, {makeLemmaPair("dog")}, lookUpPrincetonPair);
}

void VelkLookup1000(benchmark::State& state) {
    lookUpInTurn(state, fixedLemmas(), lookUpVelkPair);
}

void PrincetonLookup1000(benchmark::State& state) {
    lookUpInTurn(state, fixedLemmas(), lookUpPrincetonPair);
}

void VelkLookupRandom(benchmark::State& state) {
    lookUpInTurn(state, randomLemmas(), lookUpVelkPair);
}

void PrincetonLookupRandom(benchmark::State& state) {
    lookUpInTurn(state, randomLemmas(), lookUpPrincetonPair);
}

// Every filter off and no group callback: the pass needs no lemma text.
void VelkFullPass(benchmark::State& state) {
    for (auto _ : state) {
        gSenses = 0;
        enumVelkLemmas(countSense, nullptr, 0, 0, 1, nullptr, 0, "", 0, nullptr, 0, 0, 2, nullptr);
        benchmark::DoNotOptimize(gSenses);
    }
    state.counters["senses"] = gSenses;
}

BENCHMARK(VelkLookupDog)->Name("lemma_lookup_dog" VELK_BENCH_RUNNER)->Unit(benchmark::kMicrosecond);
BENCHMARK(VelkLookup1000)
    ->Name("lemma_lookup_1000" VELK_BENCH_RUNNER)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(VelkLookupRandom)
    ->Name("lemma_lookup_random" VELK_BENCH_RUNNER)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(VelkFullPass)->Name("lemma_full_pass" VELK_BENCH_RUNNER)->Unit(benchmark::kMicrosecond);

void registerPrinceton() {
    benchmark::RegisterBenchmark("lemma_lookup_dog/princeton", PrincetonLookupDog)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lemma_lookup_1000/princeton", PrincetonLookup1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lemma_lookup_random/princeton", PrincetonLookupRandom)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    if (kWithPeers) registerPrinceton();
    return runBesidePrinceton(argc, argv);
}
