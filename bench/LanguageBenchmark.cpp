// The languages' lookup through the companion (libvelkx loading libvelkl
// beside it): per language, every distinct lemma of the language, one in
// ten made a miss by a letter added, in a fresh random order, and the same
// in upper case (the fold's slow path); time per lookup. And the first
// call of the process, which loads libvelkl and checks it against the
// image (lang_first_call: one load, timed once, reported each repetition). Its peer is NLTK's
// warm synsets(lemma, lang=) (bench/nltk_languages.py); English's lookup is
// lemma_lookup_fresh (LemmaBenchmark.cpp). Without libvelkl the program
// says so and runs nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "VelkX.h"

namespace {

struct LanguageLemmas {
    std::string code;
    std::vector<std::string> lemmas;  // in a fresh random order, misses among them
    std::vector<std::string> upper;   // the same, A-Z and the rest upper-cased
};

std::vector<std::string> listLemmas(int language, int synsetCount) {
    std::set<std::string> lemmas;
    for (int synset = 0; synset < synsetCount; ++synset) {
        enumVelkXSynsetLanguageTexts(
            [](void* host, int, const char* text) {
                static_cast<std::set<std::string>*>(host)->insert(text);
                return 0;
            },
            &lemmas, synset, language, VelkXLanguageLemmas);
    }
    return {lemmas.begin(), lemmas.end()};
}

// Upper case of the Latin, Greek and Cyrillic letters of two bytes and of
// A-Z: enough to send the fold through its table for most lemmas.
std::string upperCase(const std::string& text) {
    std::string upper = text;
    for (size_t k = 0; k < upper.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(upper[k]);
        if (c >= 'a' && c <= 'z') upper[k] = static_cast<char>(c - 32);
        // é (C3 A9) to É (C3 89): Latin-1's small letters less 0x20.
        if (c == 0xC3 && k + 1 < upper.size() && static_cast<unsigned char>(upper[k + 1]) >= 0xA0) {
            upper[k + 1] = static_cast<char>(static_cast<unsigned char>(upper[k + 1]) - 0x20);
        }
    }
    return upper;
}

std::vector<LanguageLemmas> collectLanguages() {
    std::vector<LanguageLemmas> languages;
    int count = 0;
    if (getVelkXLanguageCount(&count) != VELKX_OK) return languages;
    int synsets = getVelkSynsetCount();
    std::mt19937 random(31);
    for (int language = 0; language < count; ++language) {
        char code[32];
        getVelkXLanguageText(language, VelkXLanguageCode, code, sizeof code, nullptr);
        LanguageLemmas entry{code, listLemmas(language, synsets), {}};
        for (size_t k = 9; k < entry.lemmas.size(); k += 10) entry.lemmas[k] += "q";
        std::shuffle(entry.lemmas.begin(), entry.lemmas.end(), random);
        for (const std::string& lemma : entry.lemmas) entry.upper.push_back(upperCase(lemma));
        languages.push_back(std::move(entry));
    }
    return languages;
}

int countSynset(void* host, int) {
    ++*static_cast<int64_t*>(host);
    return 0;
}

void lookUp(benchmark::State& state, int language, const std::vector<std::string>* lemmas) {
    int64_t found = 0;
    size_t next = 0;
    for (auto _ : state) {
        const std::string& lemma = (*lemmas)[next];
        next = next + 1 == lemmas->size() ? 0 : next + 1;
        benchmark::DoNotOptimize(
            enumVelkXLanguageSynsets(countSynset, &found, lemma.c_str(), language));
    }
    state.counters["lemmas"] = static_cast<double>(lemmas->size());
    benchmark::DoNotOptimize(found);
}

double gFirstCallSeconds = 0;

void firstCall(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(gFirstCallSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    int count = 0;
    getVelkXLanguageCount(&count);
    gFirstCallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    static const std::vector<LanguageLemmas> languages = collectLanguages();
    if (languages.empty()) {
        std::fprintf(stderr, "velk_language_bench: no languages (no libvelkl beside libvelkx)\n");
        return 0;
    }
    benchmark::RegisterBenchmark("lang_first_call/velkx", firstCall)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (size_t k = 0; k < languages.size(); ++k) {
        const LanguageLemmas& entry = languages[k];
        int language = static_cast<int>(k);
        benchmark::RegisterBenchmark(("lang_lookup_fresh_" + entry.code + "/velkx").c_str(), lookUp,
                                     language, &entry.lemmas)
            ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(("lang_lookup_upper_" + entry.code + "/velkx").c_str(), lookUp,
                                     language, &entry.upper)
            ->Unit(benchmark::kNanosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
