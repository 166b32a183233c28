// Reading a synset: its words (enumVelkSynsetWords) and its gloss
// (getVelkSynsetGloss), beside Princeton's WordNet library reading the same
// synset from its data file (read_synset, then free_synset). Both read the
// same 1000 synsets, numbers (i * 117) % getVelkSynsetCount(), one synset
// per iteration in turn, so the time reported is the time per synset.
#include <benchmark/benchmark.h>
#include <wn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Velk.h"

namespace {

// Princeton's WordNet 3.0 files, from sources/ (bench/CMakeLists.txt).
constexpr const char* kWordNetFolder = VELK_BENCH_WORDNET_DIR;
constexpr const char* kDataFiles[] = {"data.noun", "data.verb", "data.adj", "data.adv"};
constexpr int kSampleSize = 1000;
constexpr int kSampleStride = 117;

// Where Princeton's library finds a synset: its part of speech (a PosCode)
// and the byte offset of its line in that part's data file.
struct SynsetPlace {
    int synset;
    int pos;
    long offset;
    std::string firstWord;  // as the data line writes it
};

[[noreturn]] void failSetUp(const std::string& message) {
    std::fprintf(stderr, "synset benchmark: %s\n", message.c_str());
    std::exit(1);
}

// Velk numbers the synsets in data-file order: nouns, verbs, adjectives,
// adverbs, each file in offset order. Lines that begin with a space are the
// licence.
std::vector<SynsetPlace> readDataFilePlaces() {
    std::vector<SynsetPlace> places;
    for (int pos = PosNoun; pos <= PosAdverb; ++pos) {
        std::string path = std::string(kWordNetFolder) + "/" + kDataFiles[pos];
        std::ifstream in(path);
        if (!in) failSetUp("cannot open " + path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == ' ') continue;
            // offset lex_filenum ss_type w_cnt word ...
            size_t wordStart = 0;
            for (int field = 0; field < 4; ++field) wordStart = line.find(' ', wordStart) + 1;
            std::string word = line.substr(wordStart, line.find(' ', wordStart) - wordStart);
            int synset = static_cast<int>(places.size());
            places.push_back({synset, pos, std::stol(line.substr(0, 8)), word});
        }
    }
    return places;
}

// The data file writes spaces as underscores and may end an adjective with
// a marker such as "(p)"; Velk stores neither.
std::string toVelkWord(std::string word) {
    size_t marker = word.rfind('(');
    if (marker != std::string::npos && word.back() == ')') word.resize(marker);
    for (char& c : word) {
        if (c == '_') c = ' ';
    }
    return word;
}

std::string gFirstWord;

int keepFirstWord(int, const char* word, int) {
    if (gFirstWord.empty()) gFirstWord = word;
    return 0;
}

// The sample, with every synset's first word checked against its data line,
// so that both libraries are shown reading the same synsets.
std::vector<SynsetPlace> pickSample() {
    std::vector<SynsetPlace> places = readDataFilePlaces();
    int count = getVelkSynsetCount();
    if (static_cast<int>(places.size()) != count) {
        failSetUp("the data files hold " + std::to_string(places.size()) + " synsets, Velk " +
                  std::to_string(count));
    }
    std::vector<SynsetPlace> sample;
    for (int i = 0; i < kSampleSize; ++i) {
        const SynsetPlace& place = places[(static_cast<long>(i) * kSampleStride) % count];
        gFirstWord.clear();
        enumVelkSynsetWords(keepFirstWord, place.synset);
        if (gFirstWord != toVelkWord(place.firstWord)) {
            failSetUp("synset " + std::to_string(place.synset) + " begins with '" + gFirstWord +
                      "', its data line with '" + place.firstWord + "'");
        }
        sample.push_back(place);
    }
    return sample;
}

void openPrincetonWordNet() {
    static const bool opened = [] {
        setenv("WNSEARCHDIR", kWordNetFolder, 0);
        return wninit() == 0;
    }();
    if (!opened) failSetUp(std::string("cannot open the WordNet files in ") + kWordNetFolder);
}

char gNoWord[] = "";

// Princeton numbers the parts of speech from NOUN (1); adjective satellites
// are read from data.adj like any adjective.
SynsetPtr readPrincetonSynset(const SynsetPlace& place) {
    return read_synset(place.pos + NOUN, place.offset, gNoWord);
}

void checkPrincetonReads(const std::vector<SynsetPlace>& sample) {
    openPrincetonWordNet();
    for (const SynsetPlace& place : sample) {
        SynsetPtr synset = readPrincetonSynset(place);
        if (synset == nullptr || synset->hereiam != place.offset) {
            failSetUp("read_synset cannot read synset " + std::to_string(place.synset));
        }
        free_synset(synset);
    }
}

const std::vector<SynsetPlace>& getSample() {
    static const std::vector<SynsetPlace> sample = [] {
        std::vector<SynsetPlace> picked = pickSample();
        checkPrincetonReads(picked);
        return picked;
    }();
    return sample;
}

size_t gWordBytes = 0;

int countWordBytes(int, const char* word, int) {
    gWordBytes += std::strlen(word);
    return 0;
}

void VelkSynsetRead(benchmark::State& state) {
    const std::vector<SynsetPlace>& sample = getSample();
    size_t k = 0;
    for (auto _ : state) {
        int synset = sample[k].synset;
        enumVelkSynsetWords(countWordBytes, synset);
        benchmark::DoNotOptimize(getVelkSynsetGloss(synset));
        k = k + 1 == sample.size() ? 0 : k + 1;
    }
    benchmark::DoNotOptimize(gWordBytes);
}

void PrincetonSynsetRead(benchmark::State& state) {
    const std::vector<SynsetPlace>& sample = getSample();
    size_t k = 0;
    for (auto _ : state) {
        SynsetPtr synset = readPrincetonSynset(sample[k]);
        benchmark::DoNotOptimize(synset->defn);
        free_synset(synset);
        k = k + 1 == sample.size() ? 0 : k + 1;
    }
}

}  // namespace

BENCHMARK(VelkSynsetRead)->Name("synset_read/velk")->Unit(benchmark::kNanosecond);
BENCHMARK(PrincetonSynsetRead)->Name("synset_read/princeton")->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
