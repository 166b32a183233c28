// Every export from eight threads at once. Each thread runs the same table
// of calls again and again for a few seconds and writes what it gets back
// into a transcript of its own; every transcript must equal the one a single
// thread wrote before the others started. The program links the shipped
// library, and the thread-sanitizer build runs it too.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Velk.h"

namespace {

constexpr int kThreadCount = 8;
constexpr auto kRunTime = std::chrono::seconds(3);

// The callbacks carry no host pointer, so each thread writes into its own.
thread_local std::string tTranscript;

void note(const std::string& text) {
    tTranscript += text;
    tTranscript += '\n';
}

int noteSynset(int synset) {
    note("synset " + std::to_string(synset));
    return 0;
}

int noteGroup(int pos, const char* text, int senseNumber) {
    note("group " + std::to_string(pos) + " " + text + " " + std::to_string(senseNumber));
    return 0;
}

int noteWord(int pos, const char* word, int lexId) {
    note("word " + std::to_string(pos) + " " + word + " " + std::to_string(lexId));
    return 0;
}

int noteChild(int target, int edge, int code) {
    note("child " + std::to_string(target) + " " + std::to_string(edge) + " " +
         std::to_string(code));
    return 0;
}

thread_local std::vector<int> tFound;

int keepSynset(int synset) {
    tFound.push_back(synset);
    return 0;
}

std::vector<int> lookUp(const char* lemma) {
    tFound.clear();
    enumVelkLemmas(keepSynset, nullptr, 0, 0, 1, nullptr, 1, lemma, 0, nullptr, 0, 0, 2, nullptr);
    return tFound;
}

std::vector<int> hypernymWeights() {
    std::vector<int> weights(VELK_RELATION_COUNT, INT_MAX);
    weights[Hypernym] = 1;
    weights[Hyponym] = 1;
    return weights;
}

void noteLemmaEnumerations() {
    // The lemma filter first with no group callback: the lookup by index.
    enumVelkLemmas(noteSynset, nullptr, 0, 0, 1, nullptr, 1, "Confederate", 0, nullptr, 0, 0, 2,
                   nullptr);
    // Group callbacks on every filter: the whole pass, lower-casing the text.
    enumVelkLemmas(noteSynset, nullptr, 1, PosVerb, 2, noteGroup, 1, "run", 0, noteGroup, 0, 0, 1,
                   noteGroup);
}

void noteSynsetReads(const std::vector<int>& synsets) {
    for (int synset : synsets) {
        enumVelkSynsetWords(noteWord, synset);
        note(getVelkSynsetGloss(synset));
    }
}

void noteSearches(int start, int goal, const std::vector<int>& weights) {
    std::vector<int> distances(static_cast<size_t>(getVelkSynsetCount()));
    note("distances " + std::to_string(calcVelkDistances(start, distances.data(), weights.data())));
    note("to goal " + std::to_string(distances[static_cast<size_t>(goal)]));
    int depth = -1;
    note("depth " + std::to_string(calcVelkDepth(start, distances.data(), weights.data(), &depth)) +
         " " + std::to_string(depth));
    enumVelkSynsetChildren(noteChild, start, distances.data(), weights.data());
    std::vector<PathStep> path(static_cast<size_t>(depth) + 1);
    path[0].synset = start;
    int length = 0;
    for (int resume = 0; length >= 0; resume = 1) {
        int result = calcVelkSearchInfos(start, distances.data(), weights.data(), path.data(),
                                         &length, goal, depth, resume);
        std::string line = "path " + std::to_string(result) + " " + std::to_string(length);
        for (int i = 0; i <= length; ++i) {
            line += ' ';
            line += std::to_string(path[i].synset);
        }
        note(line);
        if (result != 0) break;
    }
}

// One pass over the table of calls; returns its transcript.
std::string runCalls(const std::vector<int>& synsets, int dog, int cat) {
    tTranscript.clear();
    int major = 0;
    int minor = 0;
    getVelkVersion(&major, &minor);
    note("version " + std::to_string(major) + "." + std::to_string(minor));
    note("counts " + std::to_string(getVelkSynsetCount()) + " " +
         std::to_string(getVelkSenseFanout()));
    noteLemmaEnumerations();
    noteSynsetReads(synsets);
    noteSearches(dog, cat, hypernymWeights());
    std::vector<int> everyCode(VELK_RELATION_COUNT, 1);
    noteSearches(cat, dog, everyCode);
    return tTranscript;
}

struct ThreadReport {
    int passes = 0;
    int mismatches = 0;
    bool glossAddressStable = true;
    const char* glossAddress = nullptr;
};

TEST(Threads, EveryExportAtOnceGivesTheSingleThreadedAnswers) {
    std::vector<int> dogs = lookUp("dog");
    std::vector<int> cats = lookUp("cat");
    ASSERT_FALSE(dogs.empty());
    ASSERT_FALSE(cats.empty());
    int dog = dogs.back();  // the first noun sense: the verb comes first
    int cat = cats.back();
    std::vector<int> synsets;
    for (int s = 0; s < getVelkSynsetCount(); s += 2357) synsets.push_back(s);

    const std::string expected = runCalls(synsets, dog, cat);
    ASSERT_NE(expected.find("path 0 "), std::string::npos);

    std::vector<ThreadReport> reports(kThreadCount);
    std::vector<std::thread> threads;
    auto deadline = std::chrono::steady_clock::now() + kRunTime;
    for (int t = 0; t < kThreadCount; ++t) {
        threads.emplace_back([&, t] {
            ThreadReport& report = reports[static_cast<size_t>(t)];
            report.glossAddress = getVelkSynsetGloss(0);
            do {
                if (runCalls(synsets, dog, cat) != expected) ++report.mismatches;
                if (getVelkSynsetGloss(1) != report.glossAddress) report.glossAddressStable = false;
                ++report.passes;
            } while (std::chrono::steady_clock::now() < deadline);
        });
    }
    for (std::thread& thread : threads) thread.join();

    std::set<const char*> glossAddresses;
    for (const ThreadReport& report : reports) {
        EXPECT_GE(report.passes, 1);
        EXPECT_EQ(report.mismatches, 0);
        EXPECT_TRUE(report.glossAddressStable);
        glossAddresses.insert(report.glossAddress);
    }
    // One gloss buffer per thread.
    EXPECT_EQ(glossAddresses.size(), static_cast<size_t>(kThreadCount));
}

}  // namespace
