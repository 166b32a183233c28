// Helpers shared by the search tests: weight vectors, synsets by word, and
// runs of the three searches through the public exports.
#pragma once

#include <climits>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Velk.h"

namespace search_test {

using Weights = std::vector<int>;
using Path = std::vector<PathStep>;

// Every code INT_MAX except the ones given.
Weights makeWeights(std::initializer_list<std::pair<int, int>> followed);
// Every code at the same weight.
Weights makeUniformWeights(int weight);

// The synset whose first word is this text; fails the test when there is none.
int findSynset(const std::string& firstWord);

// The part of speech of a synset, as its words report it.
int findSynsetPos(int synset);

std::vector<int> calcDistances(int start, const Weights& weights);
int calcDepth(int start, const std::vector<int>& distances, const Weights& weights);

// Runs calcVelkSearchInfos on path/length and returns its result.
int callSearchInfos(int start, const std::vector<int>& distances, const Weights& weights,
                    Path& path, int& length, int goal, int maxDepth, int resume);
// Every path from start to goal, one call per path as a host lists them; a
// path here is steps 0 to length.
std::vector<Path> listPaths(int start, const std::vector<int>& distances, const Weights& weights,
                            int goal, int maxDepth);

// The synsets and edge positions of a path, as a list of pairs, for
// readable comparisons (the last step's edge is given as -1).
std::vector<std::pair<int, int>> describePath(const Path& path);

}  // namespace search_test
