// Taxonomy and similarity over the full image against NLTK's WordNet reader:
// the oracle (tests/oracle/taxonomy_expectations.py) draws noun and verb
// pairs with a fixed seed and writes what NLTK answers for them; every
// record must come out the same here, a double to within 1e-12. The
// shortest path distance and the least depth are also checked against the
// run-time's distance search, over every drawn synset.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Velk.h"
#include "VelkIdentify.h"
#include "VelkX.h"

// Replays expectation records through the taxonomy calls and compares the answers. The records are
// tab-separated lines: field 0 names the kind, which readRecords selects, and the later fields
// hold the arguments followed by the expected answer. number parses the integers, and
// expectedResult turns the words that stand for a missing answer into result codes. The last test
// takes only synset numbers from the records and works out its expectations from distance arrays
// built by measureUpwards and findRoots.
VELK_IDENTIFY(sTaxonomyOracleTestId, "TaxonomyOracleTest.cpp");

namespace {

using Fields = std::vector<std::string>;

// Scans the whole file on each call and keeps the records in file order, which the path and lowest
// hypernym comparisons depend on.
std::vector<Fields> readRecords(const char* kind) {
    std::vector<Fields> records;
    std::ifstream in(VELK_TAXONOMY_EXPECTATIONS);
    for (std::string line; std::getline(in, line);) {
        Fields fields;
        std::istringstream split(line);
        // An empty field between two tabs is kept, so later fields hold their index; an empty one
        // after the last tab is dropped, which makes the record shorter.
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (!fields.empty() && fields[0] == kind) records.push_back(fields);
    }
    // Without this check a missing file, or a kind with no records, would leave the callers' loops
    // empty and their tests passing.
    EXPECT_FALSE(records.empty()) << "no " << kind << " records in " << VELK_TAXONOMY_EXPECTATIONS
                                  << " (the oracle's output)";
    return records;
}

// std::stoi throws on text without a leading number, so fields that may hold "none" or "refused"
// are tested before they get here.
int number(const std::string& field) {
    return std::stoi(field);
}

// NLTK's None is VELKX_NOT_FOUND here, and so is a walk of NLTK's that
// never ends on a cycle; its refusal is VELKX_BAD_ARGUMENT.
int expectedResult(const std::string& field) {
    if (field == "none" || field == "cycle") return VELKX_NOT_FOUND;
    if (field == "refused") return VELKX_BAD_ARGUMENT;
    return VELKX_OK;
}

TEST(TaxonomyOracle, TaxonomyDepthOfEachPartOfSpeech) {
    for (const Fields& r : readRecords("taxonomy")) {
        int depth = -1;
        EXPECT_EQ(getVelkXTaxonomyDepth(number(r[1]), &depth), VELKX_OK);
        EXPECT_EQ(depth, number(r[2])) << "pos " << r[1];
    }
}

TEST(TaxonomyOracle, MinAndMaxDepth) {
    for (const Fields& r : readRecords("depth")) {
        int least = -1;
        int most = -1;
        if (r[2] == "cycle") {
            // The hypernyms above close a cycle: no depth.
            EXPECT_EQ(calcVelkXMinDepth(number(r[1]), &least), VELKX_NOT_FOUND) << r[1];
            EXPECT_EQ(calcVelkXMaxDepth(number(r[1]), &most), VELKX_NOT_FOUND) << r[1];
            continue;
        }
        EXPECT_EQ(calcVelkXMinDepth(number(r[1]), &least), VELKX_OK);
        EXPECT_EQ(calcVelkXMaxDepth(number(r[1]), &most), VELKX_OK);
        EXPECT_EQ(least, number(r[2])) << "synset " << r[1];
        EXPECT_EQ(most, number(r[3])) << "synset " << r[1];
    }
}

using Path = std::vector<int>;

// Copies the numbers, so the collected path does not depend on the array passed in.
int keepPath(void* host, const int* path, int length) {
    static_cast<std::vector<Path>*>(host)->emplace_back(path, path + length);
    return 0;
}

TEST(TaxonomyOracle, HypernymPathsInNltkOrder) {
    // Read once before the loop, since each readRecords call goes through the whole file.
    std::vector<Fields> paths = readRecords("path");
    for (const Fields& r : readRecords("paths")) {
        int synset = number(r[1]);
        std::vector<Path> expected;
        for (const Fields& p : paths) {
            if (number(p[1]) != synset) continue;
            Path path;
            for (size_t k = 2; k < p.size(); ++k) path.push_back(number(p[k]));
            expected.push_back(path);
        }
        // The "paths" record carries the number of paths, so a "path" line lost or repeated in the
        // expectations stops the test here instead of looking like a wrong answer from the
        // library.
        ASSERT_EQ(expected.size(), static_cast<size_t>(number(r[2])));
        std::vector<Path> found;
        EXPECT_EQ(enumVelkXHypernymPaths(keepPath, &found, synset), VELKX_OK);
        EXPECT_EQ(found, expected) << "synset " << synset;
    }
}

int keepSynset(void* host, int synset) {
    static_cast<std::vector<int>*>(host)->push_back(synset);
    return 0;
}

TEST(TaxonomyOracle, LowestCommonHypernyms) {
    for (const Fields& r : readRecords("lowest")) {
        std::vector<int> expected;
        for (size_t k = 5; k < r.size() && expectedResult(r[k]) == VELKX_OK; ++k) {
            expected.push_back(number(r[k]));
        }
        std::vector<int> found;
        int result = enumVelkXLowestCommonHypernyms(keepSynset, &found, number(r[1]), number(r[2]),
                                                    number(r[3]), number(r[4]));
        EXPECT_EQ(result, expected.empty() ? VELKX_NOT_FOUND : VELKX_OK);
        EXPECT_EQ(found, expected)
            << "pair " << r[1] << " " << r[2] << " simulate " << r[3] << " min depth " << r[4];
    }
}

TEST(TaxonomyOracle, ShortestPathDistance) {
    for (const Fields& r : readRecords("distance")) {
        int distance = -1;
        int result =
            calcVelkXShortestPathDistance(number(r[1]), number(r[2]), number(r[3]), &distance);
        std::string where = "pair " + r[1] + " " + r[2] + " simulate " + r[3];
        // Fatal on a mismatch, so number below parses r[4] only when it is neither "none" nor
        // "refused".
        ASSERT_EQ(result, expectedResult(r[4])) << where;
        if (result == VELKX_OK) {
            EXPECT_EQ(distance, number(r[4])) << where;
        }
    }
}

using Similarity = int (*)(int, int, int, double*);

// Any kind other than "path" and "wup" is taken as Leacock-Chodorow.
Similarity findSimilarity(const std::string& kind) {
    if (kind == "path") return calcVelkXPathSimilarity;
    if (kind == "wup") return calcVelkXWupSimilarity;
    return calcVelkXLchSimilarity;
}

TEST(TaxonomyOracle, PathWuPalmerAndLeacockChodorow) {
    for (const Fields& r : readRecords("similarity")) {
        // NAN fails EXPECT_NEAR against any number, so a call that returns VELKX_OK without
        // writing a result is noticed.
        double similarity = NAN;
        int result = findSimilarity(r[1])(number(r[2]), number(r[3]), number(r[4]), &similarity);
        std::string where = r[1] + " of " + r[2] + " and " + r[3] + ", simulate " + r[4];
        ASSERT_EQ(result, expectedResult(r[5])) << where;
        if (result == VELKX_OK) {
            EXPECT_NEAR(similarity, std::stod(r[5]), 1e-12) << where;
        }
    }
}

// ---------------------------------------------------------------------------
// Against the run-time's distance search
// ---------------------------------------------------------------------------

// Distances up the Hypernym edges alone, from the run-time's search.
std::vector<int> measureUpwards(int synset) {
    // INT_MAX shuts a relation out of the search; with Hypernym at 1, a distance is the number of
    // edges climbed.
    std::vector<int> weights(VELK_RELATION_COUNT, INT_MAX);
    weights[Hypernym] = 1;
    std::vector<int> distances(getVelkSynsetCount());
    EXPECT_EQ(calcVelkDistances(synset, distances.data(), weights.data()), VELK_OK);
    return distances;
}

// The synsets without a Hypernym edge, from the run-time's reading of the
// edges.
std::vector<bool> findRoots() {
    std::vector<int> weights(VELK_RELATION_COUNT, INT_MAX);
    weights[Hypernym] = 1;
    std::vector<bool> roots(getVelkSynsetCount());
    // The callback below has no captures, so the count lives outside it in a static thread_local
    // variable, reset for each synset.
    static thread_local int tHypernyms;
    for (int s = 0; s < getVelkSynsetCount(); ++s) {
        tHypernyms = 0;
        enumVelkSynsetChildren([](int, int, int) { return ++tHypernyms, 0; }, s, nullptr,
                               weights.data());
        roots[s] = tHypernyms == 0;
    }
    return roots;
}

std::vector<int> readDrawnSynsets() {
    std::vector<int> synsets;
    for (const Fields& r : readRecords("depth")) synsets.push_back(number(r[1]));
    return synsets;
}

// Through a common hypernym c, the distance is up(a, c) + up(b, c); the
// least depth is the distance up to the nearest root.
TEST(TaxonomyOracle, DistancesAgreeWithTheDistanceSearch) {
    std::vector<int> synsets = readDrawnSynsets();
    std::vector<bool> roots = findRoots();
    std::vector<std::vector<int>> up;
    for (int s : synsets) up.push_back(measureUpwards(s));
    for (size_t i = 0; i < synsets.size(); ++i) {
        int nearestRoot = INT_MAX;
        for (int s = 0; s < getVelkSynsetCount(); ++s) {
            if (roots[s] && up[i][s] < nearestRoot) nearestRoot = up[i][s];
        }
        // No root above (a cycle of hypernyms closes the way up): no depth.
        int least = -1;
        if (nearestRoot == INT_MAX) {
            EXPECT_EQ(calcVelkXMinDepth(synsets[i], &least), VELKX_NOT_FOUND) << synsets[i];
        } else {
            EXPECT_EQ(calcVelkXMinDepth(synsets[i], &least), VELKX_OK);
            EXPECT_EQ(least, nearestRoot) << "synset " << synsets[i];
        }
        size_t j = (i * 7 + 3) % synsets.size();
        int through = INT_MAX;
        for (int s = 0; s < getVelkSynsetCount(); ++s) {
            if (up[i][s] != INT_MAX && up[j][s] != INT_MAX) {
                through = std::min(through, up[i][s] + up[j][s]);
            }
        }
        int distance = -1;
        int result = calcVelkXShortestPathDistance(synsets[i], synsets[j], 0, &distance);
        EXPECT_EQ(result, through == INT_MAX ? VELKX_NOT_FOUND : VELKX_OK);
        if (result == VELKX_OK) {
            EXPECT_EQ(distance, through) << "pair " << synsets[i] << " " << synsets[j];
        }
    }
}

}  // namespace
