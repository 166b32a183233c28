// velk path WORD1 WORD2 [--relations R,...] [--weights W,...] [--max-paths N]:
// every shortest chain of relation edges from a sense of the first word to a
// sense of the second, with the words of each synset on the way and the
// relation of each edge.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Velk.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sPathCommandId =
    "@(#)$Workfile: PathCommand.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

namespace velkcli {

namespace {

// Weights stay small enough that no distance over the whole graph reaches
// INT_MAX; 0 is left out, since edges of weight 0 could form a cycle.
constexpr int kLargestWeight = 10000;
constexpr int kDefaultMaxPaths = 100;

struct PathRequest {
    std::string from;
    std::string to;
    std::vector<int> codes = {Hypernym, Hyponym};
    std::vector<int> weights;
    int maxPaths = kDefaultMaxPaths;
};

struct SensePair {
    int start;
    int goal;
};

// The callbacks of the library carry no user pointer, so the command keeps
// what they collect here for the length of one call.
std::vector<int> gSenses;
int gWantedEdge = 0;
int gEdgeCode = -1;

int keepSense(int synset) {
    gSenses.push_back(synset);
    return 0;
}

int keepWantedEdgeCode(int, int edge, int code) {
    if (edge == gWantedEdge) gEdgeCode = code;
    return 0;
}

std::vector<int> findSenses(const std::string& lemma) {
    gSenses.clear();
    enumVelkLemmas(keepSense, nullptr, 0, 0, 1, nullptr, 1, lemma.c_str(), 0, nullptr, 0, 0, 2,
                   nullptr);
    return gSenses;
}

int findEdgeCode(int synset, int edge, const int* weights) {
    gWantedEdge = edge;
    gEdgeCode = -1;
    enumVelkSynsetChildren(keepWantedEdgeCode, synset, nullptr, weights);
    return gEdgeCode;
}

std::vector<std::string_view> splitList(std::string_view list) {
    std::vector<std::string_view> items;
    size_t at = 0;
    for (;;) {
        size_t comma = list.find(',', at);
        items.push_back(list.substr(at, comma == std::string_view::npos ? comma : comma - at));
        if (comma == std::string_view::npos) return items;
        at = comma + 1;
    }
}

bool parseNumber(std::string_view text, int least, int most, int& value) {
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && next == end && value >= least && value <= most;
}

bool parseRelations(std::string_view list, PathRequest& request) {
    request.codes.clear();
    for (std::string_view name : splitList(list)) {
        int code = findRelationCode(name);
        if (code < 0) {
            reportUsageError("unknown relation '" + std::string(name) + "'");
            return false;
        }
        // The relation's weight would be the last of its weights, and the
        // heading would show the others too.
        if (std::find(request.codes.begin(), request.codes.end(), code) != request.codes.end()) {
            reportUsageError("relation '" + std::string(name) + "' is given twice");
            return false;
        }
        request.codes.push_back(code);
    }
    return true;
}

bool parseWeights(std::string_view list, PathRequest& request) {
    request.weights.clear();
    for (std::string_view text : splitList(list)) {
        int weight = 0;
        if (!parseNumber(text, 1, kLargestWeight, weight)) {
            reportUsageError("weight '" + std::string(text) + "' is not a number from 1 to " +
                             std::to_string(kLargestWeight));
            return false;
        }
        request.weights.push_back(weight);
    }
    return true;
}

// One weight applies to every relation; otherwise one weight per relation.
bool matchWeights(PathRequest& request) {
    if (request.weights.empty()) request.weights.assign(1, 1);
    if (request.weights.size() == 1)
        request.weights.resize(request.codes.size(), request.weights[0]);
    if (request.weights.size() == request.codes.size()) return true;
    reportUsageError("--weights needs one weight, or one for each relation");
    return false;
}

bool parseOption(Arguments arguments, size_t& i, PathRequest& request) {
    std::string_view value;
    if (takeOption(arguments, i, "--relations", value)) return parseRelations(value, request);
    if (takeOption(arguments, i, "--weights", value)) return parseWeights(value, request);
    if (takeOption(arguments, i, "--max-paths", value)) {
        if (parseNumber(value, 1, INT_MAX, request.maxPaths)) return true;
        reportUsageError("--max-paths needs a positive number");
        return false;
    }
    reportUnknownOption(arguments[i]);
    return false;
}

// Returns false after reporting a usage error.
bool parseRequest(Arguments arguments, PathRequest& request) {
    std::vector<std::string> words;
    bool parsed = walkArguments(
        arguments, [&](size_t& i) { return parseOption(arguments, i, request); },
        [&](std::string_view word) { appendLemmaWord(words.emplace_back(), word); });
    if (!parsed) return false;
    if (words.size() != 2) {
        reportUsageError("path takes two words (write a space inside a word as _)");
        return false;
    }
    request.from = words[0];
    request.to = words[1];
    return matchWeights(request);
}

std::vector<int> makeWeights(const PathRequest& request) {
    std::vector<int> weights(VELK_RELATION_COUNT, INT_MAX);
    for (size_t k = 0; k < request.codes.size(); ++k)
        weights[request.codes[k]] = request.weights[k];
    return weights;
}

int findLeastDistance(const std::vector<int>& distances, const std::vector<int>& goals) {
    int least = INT_MAX;
    for (int goal : goals) least = distances[goal] < least ? distances[goal] : least;
    return least;
}

// The senses of the first word nearest to a sense of the second, in sense
// order, each with its distances.
struct NearestStarts {
    int least = INT_MAX;
    std::vector<int> starts;
    std::vector<std::vector<int>> distances;
};

// A distance array is as large as the graph and the farther senses print no
// path, so the search runs from one sense at a time and keeps the arrays of
// the nearest senses only.
bool findNearestStarts(const std::vector<int>& starts, const std::vector<int>& goals,
                       const std::vector<int>& weights, NearestStarts& nearest) {
    std::vector<int> distances(getVelkSynsetCount());
    for (int start : starts) {
        if (calcVelkDistances(start, distances.data(), weights.data()) != 0) return false;
        int least = findLeastDistance(distances, goals);
        if (least == INT_MAX || least > nearest.least) continue;
        if (least < nearest.least) {
            nearest = {};
            nearest.least = least;
        }
        nearest.starts.push_back(start);
        nearest.distances.push_back(std::move(distances));
        distances = std::vector<int>(getVelkSynsetCount());
    }
    return true;
}

void printPath(int number, const std::vector<PathStep>& path, int length, const int* weights) {
    std::printf("\npath %d, %d edge%s\n", number, length, length == 1 ? "" : "s");
    std::printf("  %s  [synset %d]\n", joinSynsetWords(path[0].synset).c_str(), path[0].synset);
    for (int i = 0; i < length; ++i) {
        int code = findEdgeCode(path[i].synset, path[i].edge, weights);
        int next = path[i + 1].synset;
        std::printf("    -%s-> %s  [synset %d]\n", nameRelation(code),
                    joinSynsetWords(next).c_str(), next);
    }
}

// Prints the paths from start to goal until there are no more or the
// command's limit is reached; returns the number printed, or -1 when the
// search cannot get its memory.
int printPaths(const SensePair& pair, const std::vector<int>& distances,
               const std::vector<int>& weights, int depth, int firstNumber, int maxPaths) {
    std::vector<PathStep> path(depth + 1, PathStep{pair.start, 0});
    int length = 0;
    int printed = 0;
    for (int resume = 0; printed < maxPaths; resume = 1) {
        if (calcVelkSearchInfos(pair.start, distances.data(), weights.data(), path.data(), &length,
                                pair.goal, depth, resume) != 0) {
            return -1;
        }
        if (length < 0) break;
        printPath(firstNumber + printed, path, length, weights.data());
        ++printed;
    }
    return printed;
}

// Every pair of senses at the least distance, in sense order of both words.
int printShortestPaths(const PathRequest& request, const NearestStarts& nearest,
                       const std::vector<int>& goals, const std::vector<int>& weights) {
    const std::vector<int>& starts = nearest.starts;
    const std::vector<std::vector<int>>& distances = nearest.distances;
    int least = nearest.least;
    int printed = 0;
    for (size_t k = 0; k < starts.size(); ++k) {
        int depth = 0;
        bool depthKnown = false;
        for (int goal : goals) {
            if (distances[k][goal] != least) continue;
            if (!depthKnown &&
                calcVelkDepth(starts[k], distances[k].data(), weights.data(), &depth) != 0) {
                return -1;
            }
            depthKnown = true;
            int count = printPaths({starts[k], goal}, distances[k], weights, depth, printed + 1,
                                   request.maxPaths - printed);
            if (count < 0) return -1;
            printed += count;
            if (printed == request.maxPaths) return printed;
        }
    }
    return printed;
}

void printHeading(const PathRequest& request, int least) {
    std::printf("shortest paths from '%s' to '%s' over", request.from.c_str(), request.to.c_str());
    for (size_t k = 0; k < request.codes.size(); ++k) {
        std::printf("%s %s=%d", k == 0 ? "" : ",", nameRelation(request.codes[k]),
                    request.weights[k]);
    }
    std::printf(": distance %d\n", least);
}

int reportNoSenses(const std::string& lemma) {
    std::fprintf(stderr, "velk: no senses of '%s' in WordNet\n", lemma.c_str());
    return 1;
}

int reportNoMemory() {
    std::fprintf(stderr, "velk: the search could not get its working memory\n");
    return 1;
}

}  // namespace

int runPathCommand(Arguments arguments) {
    PathRequest request;
    if (!parseRequest(arguments, request)) return 2;
    std::vector<int> starts = findSenses(request.from);
    if (starts.empty()) return reportNoSenses(request.from);
    std::vector<int> goals = findSenses(request.to);
    if (goals.empty()) return reportNoSenses(request.to);
    std::vector<int> weights = makeWeights(request);
    NearestStarts nearest;
    if (!findNearestStarts(starts, goals, weights, nearest)) return reportNoMemory();
    if (nearest.least == INT_MAX) {
        std::fprintf(stderr, "velk: no path from '%s' to '%s' over these relations\n",
                     request.from.c_str(), request.to.c_str());
        return 1;
    }
    printHeading(request, nearest.least);
    int printed = printShortestPaths(request, nearest, goals, weights);
    if (printed < 0) return reportNoMemory();
    std::printf("\n%d path%s%s\n", printed, printed == 1 ? "" : "s",
                printed == request.maxPaths ? " shown; there may be more (see --max-paths)" : "");
    return 0;
}

}  // namespace velkcli
