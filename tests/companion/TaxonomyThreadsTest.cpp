// The taxonomy calls from eight threads at once. Each thread runs the same
// table of calls again and again for a few seconds and writes what it gets
// into a transcript of its own; every transcript must equal the one a single
// thread wrote before the others started. The thread-sanitizer build runs
// this program too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Velk.h"
#include "VelkX.h"

static const char* const VELK_UNUSED sTaxonomyThreadsTestId =
    "@(#)$Workfile: TaxonomyThreadsTest.cpp $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

namespace {

constexpr int kThreadCount = 8;
constexpr auto kRunTime = std::chrono::seconds(2);
constexpr int kPairCount = 24;

void note(std::string* transcript, const char* what, int result, double value) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %d %.17g\n", what, result, value);
    *transcript += line;
}

int notePath(void* host, const int* path, int length) {
    std::string* transcript = static_cast<std::string*>(host);
    for (int i = 0; i < length; ++i) *transcript += std::to_string(path[i]) + " ";
    *transcript += "\n";
    return 0;
}

int noteSynset(void* host, int synset) {
    *static_cast<std::string*>(host) += "lowest " + std::to_string(synset) + "\n";
    return 0;
}

// Pairs spread over the nouns and verbs (the first synsets of the image).
std::string runTable() {
    std::string transcript;
    int count = getVelkSynsetCount();
    for (int i = 0; i < kPairCount; ++i) {
        int a = (i * 7919 + 13) % (count / 2);
        int b = (i * 104729 + 29) % (count / 2);
        int depth = -1;
        double similarity = 0;
        note(&transcript, "min", calcVelkXMinDepth(a, &depth), depth);
        note(&transcript, "max", calcVelkXMaxDepth(a, &depth), depth);
        note(&transcript, "paths", enumVelkXHypernymPaths(notePath, &transcript, a), 0);
        note(&transcript, "lowest",
             enumVelkXLowestCommonHypernyms(noteSynset, &transcript, a, b, 1, 0), 0);
        note(&transcript, "distance", calcVelkXShortestPathDistance(a, b, 1, &depth), depth);
        note(&transcript, "path", calcVelkXPathSimilarity(a, b, 1, &similarity), similarity);
        note(&transcript, "wup", calcVelkXWupSimilarity(a, b, 1, &similarity), similarity);
        note(&transcript, "lch", calcVelkXLchSimilarity(a, b, 1, &similarity), similarity);
    }
    return transcript;
}

TEST(TaxonomyThreads, EightThreadsAgreeWithOne) {
    std::string alone = runTable();
    std::vector<std::string> mismatches(kThreadCount);
    std::vector<int> runs(kThreadCount);
    std::vector<std::thread> threads;
    auto end = std::chrono::steady_clock::now() + kRunTime;
    for (int t = 0; t < kThreadCount; ++t) {
        threads.emplace_back([&, t] {
            do {
                std::string transcript = runTable();
                ++runs[t];
                if (transcript != alone) mismatches[t] = transcript;
            } while (std::chrono::steady_clock::now() < end && mismatches[t].empty());
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreadCount; ++t) {
        EXPECT_GT(runs[t], 0);
        EXPECT_EQ(mismatches[t], "") << "thread " << t;
    }
}

}  // namespace
