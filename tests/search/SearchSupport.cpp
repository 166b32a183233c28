/*
 * Builds weight vectors, looks synsets up through the word enumeration, and wraps the distance,
 * depth and path calls for the tests. The array calcDistances returns for a start and weights is
 * what calcDepth and listPaths take next. Word lookups hand their results back through globals, so
 * two of them must not run at once.
 */
#include "SearchSupport.h"

#include <gtest/gtest.h>

namespace search_test {

Weights makeWeights(std::initializer_list<std::pair<int, int>> followed) {
    Weights weights(VELK_RELATION_COUNT, INT_MAX);
    for (auto [code, weight] : followed) weights[code] = weight;
    return weights;
}

Weights makeUniformWeights(int weight) {
    return Weights(VELK_RELATION_COUNT, weight);
}

namespace {
std::string gFirstWord;
int gWordCount = 0;
int gWordPos = -1;

int keepFirstWord(int pos, const char* word, int) {
    if (gWordCount++ == 0) {
        gFirstWord = word;
        gWordPos = pos;
    }
    return 0;
}
}  // namespace

int findSynset(const std::string& firstWord) {
    int count = getVelkSynsetCount();
    for (int s = 0; s < count; ++s) {
        // Without this reset the count would stay above 0 after the first synset with words, and
        // that synset's word would be compared for every later one.
        gWordCount = 0;
        enumVelkSynsetWords(keepFirstWord, s);
        if (gWordCount > 0 && gFirstWord == firstWord) return s;
    }
    ADD_FAILURE() << "no synset begins with " << firstWord;
    return -1;
}

int findSynsetPos(int synset) {
    gWordCount = 0;
    // Cleared so that a synset that reports no words gives -1, not the value of an earlier lookup.
    gWordPos = -1;
    enumVelkSynsetWords(keepFirstWord, synset);
    return gWordPos;
}

std::vector<int> calcDistances(int start, const Weights& weights) {
    std::vector<int> distances(getVelkSynsetCount(), -7);
    EXPECT_EQ(calcVelkDistances(start, distances.data(), weights.data()), 0);
    return distances;
}

int calcDepth(int start, const std::vector<int>& distances, const Weights& weights) {
    int depth = -7;
    EXPECT_EQ(calcVelkDepth(start, distances.data(), weights.data(), &depth), 0);
    return depth;
}

int callSearchInfos(int start, const std::vector<int>& distances, const Weights& weights,
                    Path& path, int& length, int goal, int maxDepth, int resume) {
    return calcVelkSearchInfos(start, distances.data(), weights.data(), path.data(), &length, goal,
                               maxDepth, resume);
}

// More paths than any test lists: the enumeration has lost its way.
constexpr size_t kMostPaths = 1000000;

std::vector<Path> listPaths(int start, const std::vector<int>& distances, const Weights& weights,
                            int goal, int maxDepth) {
    std::vector<Path> paths;
    // Room for steps 0 to maxDepth, so a maxDepth of 2 gives three entries; it must be at least 0,
    // since step 0 takes the start.
    Path path(maxDepth + 1, PathStep{-1, -1});
    path[0].synset = start;
    int length = 0;
    int resume = 0;
    for (;;) {
        EXPECT_EQ(callSearchInfos(start, distances, weights, path, length, goal, maxDepth, resume),
                  0);
        if (length < 0) return paths;
        // The length counts edges: at length 2, steps 0, 1 and 2 are copied, because the next call
        // works on the same array.
        paths.emplace_back(path.begin(), path.begin() + length + 1);
        if (paths.size() > kMostPaths) {
            ADD_FAILURE() << "the enumeration does not end";
            return paths;
        }
        // Later calls continue from the path and length the previous call left, so neither may be
        // changed in between.
        resume = 1;
    }
}

std::vector<std::pair<int, int>> describePath(const Path& path) {
    std::vector<std::pair<int, int>> steps;
    for (size_t i = 0; i < path.size(); ++i) {
        // No edge leaves the last step, so whatever the array holds there is kept out of
        // comparisons.
        steps.emplace_back(path[i].synset, i + 1 < path.size() ? path[i].edge : -1);
    }
    return steps;
}

}  // namespace search_test
