// The lemma enumeration beside Princeton's WordNet library reading its index
// files: one lemma looked up in every part of speech ("dog", then 1000 fixed
// lemmas in index order, then 1000 lemmas drawn at random with misses among
// them, cycled; then every lemma of the index with misses among them in a
// fresh random order, and the same with the processor's caches flushed
// before each lookup; time per lookup), and one full pass with every filter
// off. Beside the fresh and flushed lookups runs their limit, flat_table: a
// flat open-addressing hash table of the same folded keys, one probe and one
// comparison. This program links the run-time module itself, so that the
// set-up can decode the lemmas of the image.
#include <benchmark/benchmark.h>
#include <wn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "FlushCaches.h"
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
// miss by a letter added: consecutive lookups share no cache lines, but the
// same 1000 come round again and again, and after the first round they are
// in the caches (lemma_lookup_cycled_1000). The seed is fixed, so every run
// asks the same.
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

// Every distinct spelling of the index, and after every tenth a miss (a
// letter added), shuffled with a fixed seed: consecutive lookups share no
// lines, and a lemma comes back only after every other one, as a reader of
// running text meets most words.
std::vector<LemmaPair> drawEveryLemma() {
    std::vector<std::string> texts;
    char text[kWordBufferSize];
    for (int32_t e = 0; e < getEntryCount(&gLemmaIndex); ++e) {
        getLemmaText(&gLemmaIndex, e, text);
        texts.push_back(text);
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    std::vector<LemmaPair> lemmas;
    for (size_t k = 0; k < texts.size(); ++k) {
        lemmas.push_back(makeLemmaPair(texts[k]));
        if (k % 10 == 9) lemmas.push_back(makeLemmaPair(texts[k] + "q"));
    }
    std::shuffle(lemmas.begin(), lemmas.end(), std::mt19937(23));
    return lemmas;
}

const std::vector<LemmaPair>& everyLemma() {
    static const std::vector<LemmaPair> lemmas = drawEveryLemma();
    return lemmas;
}

// The limit of a lookup by folded key: the folded keys of the index in one
// pool, and a table of four-byte slots (each a key's place in the pool plus
// one, 0 when free) at most half full, probed linearly from the key's hash.
// A lookup reads the slot's line and compares the key it names.
class FlatKeyTable {
  public:
    FlatKeyTable() {
        std::vector<std::string> keys;
        char text[kWordBufferSize];
        for (int32_t e = 0; e < getEntryCount(&gLemmaIndex); ++e) {
            getLemmaText(&gLemmaIndex, e, text);
            std::string key;
            for (const char* c = text; *c != '\0'; ++c) {
                if (!isDroppedFromFoldedKey(*c)) key += lowercaseAscii(*c);
            }
            keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        size_t size = 1;
        while (size < 2 * keys.size()) size *= 2;
        slots_.assign(size, 0);
        mask_ = static_cast<uint32_t>(size - 1);
        for (const std::string& key : keys) {
            uint32_t place = static_cast<uint32_t>(hashFoldedKey(key.c_str())) & mask_;
            while (slots_[place] != 0) place = (place + 1) & mask_;
            slots_[place] = static_cast<uint32_t>(pool_.size()) + 1;
            pool_ += key;
            pool_ += '\0';
        }
    }

    bool contains(const char* text) const {
        for (uint32_t place = static_cast<uint32_t>(hashFoldedKey(text)) & mask_;;
             place = (place + 1) & mask_) {
            uint32_t slot = slots_[place];
            if (slot == 0) return false;
            if (isFoldedKey(pool_.data() + slot - 1, text)) return true;
        }
    }

  private:
    static bool isFoldedKey(const char* key, const char* text) {
        for (;; ++key, ++text) {
            while (isDroppedFromFoldedKey(*text)) ++text;
            if (*key != lowercaseAscii(*text)) return false;
            if (*key == '\0') return true;
        }
    }

    std::vector<uint32_t> slots_;
    uint32_t mask_ = 0;
    std::string pool_;
};

const FlatKeyTable& flatKeyTable() {
    static const FlatKeyTable table;
    return table;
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

int lookUpFlatTablePair(LemmaPair& lemma) {
    return flatKeyTable().contains(lemma.velk.c_str());
}

constexpr int64_t kFlushedLookups = 400;

// Each lookup timed alone after a flush, the next lemma of the fresh order
// each time (the order goes on from run to run).
template <typename Lookup>
void lookUpFlushed(benchmark::State& state, Lookup lookUp) {
    static size_t next = 0;
    std::vector<LemmaPair> lemmas = everyLemma();
    int64_t senses = 0;
    for (auto _ : state) {
        LemmaPair& lemma = lemmas[next];
        next = next + 1 == lemmas.size() ? 0 : next + 1;
        senses += timeAfterFlush(state, [&] { return lookUp(lemma); });
    }
    state.counters["senses"] = static_cast<double>(senses);
}

void registerFreshLookups() {
    struct Runner {
        const char* name;
        int (*lookUp)(LemmaPair&);
    };
    std::vector<Runner> runners = {{VELK_BENCH_RUNNER, lookUpVelkPair}};
    if (kWithPeers) {
        runners.push_back({"/flat_table", lookUpFlatTablePair});
        runners.push_back({"/princeton", lookUpPrincetonPair});
    }
    for (const Runner& runner : runners) {
        auto lookUp = runner.lookUp;
        benchmark::RegisterBenchmark(
            (std::string("lemma_lookup_fresh") + runner.name).c_str(),
            [lookUp](benchmark::State& state) { lookUpInTurn(state, everyLemma(), lookUp); })
            ->Unit(benchmark::kNanosecond);
    }
    for (const Runner& runner : runners) {
        auto lookUp = runner.lookUp;
        benchmark::RegisterBenchmark(
            (std::string("lemma_lookup_flushed") + runner.name).c_str(),
            [lookUp](benchmark::State& state) { lookUpFlushed(state, lookUp); })
            ->UseManualTime()
            ->Iterations(kFlushedLookups)
            ->Unit(benchmark::kNanosecond);
    }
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
    ->Name("lemma_lookup_cycled_1000" VELK_BENCH_RUNNER)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(VelkFullPass)->Name("lemma_full_pass" VELK_BENCH_RUNNER)->Unit(benchmark::kMicrosecond);

void registerPrinceton() {
    benchmark::RegisterBenchmark("lemma_lookup_dog/princeton", PrincetonLookupDog)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lemma_lookup_1000/princeton", PrincetonLookup1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lemma_lookup_cycled_1000/princeton", PrincetonLookupRandom)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    if (kWithPeers) registerPrinceton();
    registerFreshLookups();
    return runBesidePrinceton(argc, argv);
}
