// The companion library's word forms and sense keys on the full image, each
// beside a peer: morphy_forms/velkx (enumVelkXBaseForms) beside Princeton's
// morphstr (wordnet-dev) in this program, and beside NLTK's wn.morphy in
// bench/nltk_companion.py; sense_keys/velkx (getVelkXSenseOfKey) beside
// NLTK's lemma_from_key there; lookup_forms/velkx (getVelkXLookupSynsets
// with NLTK's steps) beside NLTK's synsets() of the same forms there. Both
// programs read the same inputs from the
// WordNet 3.0 files (see readForms and readKeys), and each reports how many
// answers it found as "found". synset_first_read_1000/velkx
// (getVelkXSynsetRecord of every part) beside Princeton's read_synset of the
// same synsets: 1000 synsets per round, each round its own, with the
// processor's caches flushed before it, as a reader's first look at a synset
// finds them. synset_words_gloss_flushed: one synset's words and gloss through
// the ten exports of Velk.h (velk: enumVelkSynsetWords and
// getVelkSynsetGloss, which libvelkx carries too) beside the companion's
// record of its words and definition (velkx), each read timed alone after a
// flush, every synset once in a shuffled order.
#include <benchmark/benchmark.h>
#include <wn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FlushCaches.h"
#include "PrincetonMain.h"
#include "VelkX.h"

VELK_IDENTIFY(sCompanionBenchmarkId, "CompanionBenchmark.cpp");

namespace {

constexpr const char* kPosNames[] = {"noun", "verb", "adj", "adv"};
// Every kExceptionStep-th line of each exception list, every kIndexStep-th
// lemma of each index with a regular ending, every kKeyStep-th sense key of
// cntlist.rev (the tagged senses; Debian's files have no index.sense).
constexpr int kExceptionStep = 8;
constexpr int kIndexStep = 100;
constexpr int kKeyStep = 37;
constexpr const char* kEndings[] = {"s", "ed", "er", ""};

struct Form {
    int pos;
    std::string text;
};

// The first field of every step-th line that is no licence line and names
// one word (no underscore).
std::vector<std::string> readFirstFields(const std::string& path, int step) {
    std::ifstream in(path);
    std::vector<std::string> fields;
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        if (text.starts_with("  ")) continue;
        std::string field = text.substr(0, text.find(' '));
        if (line++ % step == 0 && field.find('_') == std::string::npos) fields.push_back(field);
    }
    return fields;
}

std::vector<Form> readForms() {
    std::vector<Form> forms;
    std::string folder = kWordNetFolder;
    for (int pos = 0; pos < 4; ++pos) {
        for (const std::string& form :
             readFirstFields(folder + "/" + kPosNames[pos] + ".exc", kExceptionStep)) {
            forms.push_back({pos, form});
        }
        for (const std::string& lemma :
             readFirstFields(folder + "/index." + kPosNames[pos], kIndexStep)) {
            forms.push_back({pos, lemma + kEndings[pos]});
        }
    }
    return forms;
}

std::vector<std::string> readKeys() {
    return readFirstFields(std::string(kWordNetFolder) + "/cntlist.rev", kKeyStep);
}

int noteForm(void* host, int, const char*) {
    ++*static_cast<int*>(host);
    return 0;
}

int findFormsByVelkX(const std::vector<Form>& forms) {
    int found = 0;
    for (const Form& form : forms)
        enumVelkXBaseForms(noteForm, &found, form.text.c_str(), form.pos);
    return found;
}

// morphstr keeps its place between calls: the first with the form, then
// with null until it has no more.
int findFormsByPrinceton(std::vector<Form>& forms) {
    static const int kPrincetonPos[] = {NOUN, VERB, ADJ, ADV};
    int found = 0;
    for (Form& form : forms) {
        for (char* base = morphstr(form.text.data(), kPrincetonPos[form.pos]); base != nullptr;
             base = morphstr(nullptr, kPrincetonPos[form.pos])) {
            ++found;
        }
    }
    return found;
}

// The one-call lookup with the steps of NLTK's synsets(form, pos): the
// synsets of every base form, into an array.
int lookUpFormsByVelkX(const std::vector<Form>& forms) {
    int found = 0;
    int synsets[512];
    for (const Form& form : forms) {
        size_t count = 0;
        getVelkXLookupSynsets(form.text.c_str(), form.pos, VelkXExceptionStep | VelkXRuleStep,
                              synsets, std::size(synsets), &count);
        found += static_cast<int>(count);
    }
    return found;
}

int findKeysByVelkX(const std::vector<std::string>& keys) {
    int found = 0;
    for (const std::string& key : keys) {
        int synset = -1;
        int word = -1;
        found += getVelkXSenseOfKey(key.c_str(), &synset, &word) == VELKX_OK;
    }
    return found;
}

void morphyVelkX(benchmark::State& state) {
    std::vector<Form> forms = readForms();
    int found = findFormsByVelkX(forms);
    for (auto _ : state) benchmark::DoNotOptimize(findFormsByVelkX(forms));
    state.counters["forms"] = static_cast<double>(forms.size());
    state.counters["found"] = found;
}

void morphyPrinceton(benchmark::State& state) {
    std::vector<Form> forms = readForms();
    int found = findFormsByPrinceton(forms);
    for (auto _ : state) benchmark::DoNotOptimize(findFormsByPrinceton(forms));
    state.counters["forms"] = static_cast<double>(forms.size());
    state.counters["found"] = found;
}

void lookUpVelkX(benchmark::State& state) {
    std::vector<Form> forms = readForms();
    int found = lookUpFormsByVelkX(forms);
    for (auto _ : state) benchmark::DoNotOptimize(lookUpFormsByVelkX(forms));
    state.counters["forms"] = static_cast<double>(forms.size());
    state.counters["found"] = found;
}

void senseKeysVelkX(benchmark::State& state) {
    std::vector<std::string> keys = readKeys();
    int found = findKeysByVelkX(keys);
    for (auto _ : state) benchmark::DoNotOptimize(findKeysByVelkX(keys));
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["found"] = found;
}

// --- A synset's first read ------------------------------------------------

constexpr int kFirstReads = 1000;

// Every synset once, in an order drawn with a fixed seed.
std::vector<int> drawSynsets() {
    std::vector<int> synsets(static_cast<size_t>(getVelkSynsetCount()));
    for (size_t k = 0; k < synsets.size(); ++k) synsets[k] = static_cast<int>(k);
    std::shuffle(synsets.begin(), synsets.end(), std::mt19937(29));
    return synsets;
}

// The next round's synsets, from where the last round ended.
struct Rounds {
    std::vector<int> synsets = drawSynsets();
    size_t next = 0;

    const int* take() {
        if (next + kFirstReads > synsets.size()) next = 0;
        const int* round = synsets.data() + next;
        next += kFirstReads;
        return round;
    }
};

template <typename Read>
void readFirstTimes(benchmark::State& state, Read read) {
    Rounds rounds;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int* round = rounds.take();
        flushCaches();
        state.ResumeTiming();
        for (int k = 0; k < kFirstReads; ++k) found += read(round[k]);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// Each read counts 1 when it found the synset.
int readRecord(int synset) {
    static int numbers[4096];
    static char text[8192];
    size_t count = 0;
    size_t bytes = 0;
    return getVelkXSynsetRecord(synset, VELKX_ALL_RECORD_PARTS, numbers, std::size(numbers), &count,
                                text, sizeof text, &bytes) == VELKX_OK;
}

// Princeton numbers the parts of speech from NOUN (1) and reads a satellite
// from data.adj as any adjective.
int readPrincetonSynset(int synset) {
    static char noWord[] = "";
    static int numbers[VELKX_RECORD_FIELDS];
    getVelkXSynsetRecord(synset, 0, numbers, std::size(numbers), nullptr, nullptr, 0, nullptr);
    SynsetPtr read =
        read_synset(numbers[VelkXRecordPos] + NOUN, numbers[VelkXRecordOffset], noWord);
    if (read == nullptr) return 0;
    benchmark::DoNotOptimize(read->defn);
    free_synset(read);
    return 1;
}

// --- One synset's words and gloss, the caches flushed ----------------------

constexpr int64_t kFlushedReads = 400;

int gWordBytes = 0;

int countWord(int, const char* word, int) {
    gWordBytes += static_cast<int>(std::strlen(word)) + 1;
    return 0;
}

int readWordsAndGloss(int synset) {
    gWordBytes = 0;
    enumVelkSynsetWords(countWord, synset);
    return gWordBytes + static_cast<int>(std::strlen(getVelkSynsetGloss(synset)));
}

int readWordsAndDefinition(int synset) {
    static int numbers[256];
    static char text[4096];
    size_t bytes = 0;
    getVelkXSynsetRecord(synset, VelkXRecordWords | VelkXRecordDefinition, numbers,
                         std::size(numbers), nullptr, text, sizeof text, &bytes);
    return static_cast<int>(bytes);
}

template <typename Read>
void readFlushed(benchmark::State& state, Read read) {
    static const std::vector<int> synsets = drawSynsets();
    size_t next = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        int synset = synsets[next++ % synsets.size()];
        bytes += timeAfterFlush(state, [&] { return read(synset); });
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void wordsAndGlossFlushed(benchmark::State& state) {
    readFlushed(state, readWordsAndGloss);
}

void wordsAndDefinitionFlushed(benchmark::State& state) {
    readFlushed(state, readWordsAndDefinition);
}

void firstReadsVelkX(benchmark::State& state) {
    readFirstTimes(state, readRecord);
}

void firstReadsPrinceton(benchmark::State& state) {
    readFirstTimes(state, readPrincetonSynset);
}

}  // namespace

BENCHMARK(morphyVelkX)->Name("morphy_forms/velkx")->Unit(benchmark::kMillisecond);
BENCHMARK(morphyPrinceton)->Name("morphy_forms/princeton")->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpVelkX)->Name("lookup_forms/velkx")->Unit(benchmark::kMillisecond);
BENCHMARK(senseKeysVelkX)->Name("sense_keys/velkx")->Unit(benchmark::kMillisecond);
BENCHMARK(firstReadsVelkX)->Name("synset_first_read_1000/velkx")->Unit(benchmark::kMicrosecond);
BENCHMARK(firstReadsPrinceton)
    ->Name("synset_first_read_1000/princeton")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(wordsAndGlossFlushed)
    ->Name("synset_words_gloss_flushed/velk")
    ->UseManualTime()
    ->Iterations(kFlushedReads)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(wordsAndDefinitionFlushed)
    ->Name("synset_words_gloss_flushed/velkx")
    ->UseManualTime()
    ->Iterations(kFlushedReads)
    ->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    return runBesidePrinceton(argc, argv);
}
