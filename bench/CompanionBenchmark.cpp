// The companion library's word forms and sense keys on the full image, each
// beside a peer: morphy_forms/velkx (enumVelkXBaseForms) beside Princeton's
// morphstr (wordnet-dev) in this program, and beside NLTK's wn.morphy in
// bench/nltk_companion.py; sense_keys/velkx (getVelkXSenseOfKey) beside
// NLTK's lemma_from_key there; lookup_forms/velkx (getVelkXLookupSynsets
// with NLTK's steps) beside NLTK's synsets() of the same forms there. Both
// programs read the same inputs from the
// WordNet 3.0 files (see readForms and readKeys), and each reports how many
// answers it found as "found".
#include <benchmark/benchmark.h>
#include <wn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

}  // namespace

BENCHMARK(morphyVelkX)->Name("morphy_forms/velkx")->Unit(benchmark::kMillisecond);
BENCHMARK(morphyPrinceton)->Name("morphy_forms/princeton")->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpVelkX)->Name("lookup_forms/velkx")->Unit(benchmark::kMillisecond);
BENCHMARK(senseKeysVelkX)->Name("sense_keys/velkx")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBesidePrinceton(argc, argv);
}
