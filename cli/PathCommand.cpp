// velk path WORD1 WORD2 [--relations R,...] [--weights W,...] [--max-paths N]:
// every shortest chain of relation edges from a sense of the first word to a
// sense of the second (each word with sense selection), with the words of
// each synset on the way and the relation of each edge; as text, JSON or a
// Graphviz graph.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"

VELK_IDENTIFY(sPathCommandId, "PathCommand.cpp");

namespace velkcli {

namespace {

// Weights stay small enough that no distance over the whole graph reaches
// INT_MAX; 0 is left out, since edges of weight 0 could form a cycle.
constexpr int kLargestWeight = 10000;
constexpr int kDefaultMaxPaths = 100;

struct PathRequest {
    std::string_view from;
    std::string_view to;
    std::vector<int> codes = {Hypernym, Hyponym};
    std::vector<int> weights;
    int maxPaths = kDefaultMaxPaths;
};

struct SensePair {
    int start;
    int goal;
};

// One path found: its synsets and the relation code of each edge.
struct FoundPath {
    std::vector<int> synsets;
    std::vector<int> codes;
};

int findEdgeCode(int synset, int edge) {
    for (const Edge& known : listEdges(synset)) {
        if (known.edge == edge) return known.code;
    }
    return -1;
}

std::vector<int> listSynsets(const Selection& selection) {
    std::vector<int> synsets;
    for (const Sense& sense : selection.senses) {
        if (std::find(synsets.begin(), synsets.end(), sense.synset) == synsets.end())
            synsets.push_back(sense.synset);
    }
    return synsets;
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
        // A search follows every edge of a code, plain and instance alike.
        const RelationName* relation = findRelationName(name);
        if (relation == nullptr) {
            reportUnknownRelation(name);
            return false;
        }
        int code = relation->code;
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
    std::vector<std::string_view> words;
    bool parsed = walkArguments(
        arguments, [&](size_t& i) { return parseOption(arguments, i, request); },
        [&](std::string_view word) { words.push_back(word); });
    if (!parsed) return false;
    if (words.size() != 2) {
        reportUsageError("path takes two words");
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

FoundPath keepPath(const std::vector<PathStep>& path, int length) {
    FoundPath found;
    for (int i = 0; i <= length; ++i) {
        found.synsets.push_back(path[i].synset);
        if (i < length) found.codes.push_back(findEdgeCode(path[i].synset, path[i].edge));
    }
    return found;
}

// Collects the paths from start to goal until there are no more or the
// command's limit is reached; returns false when the search cannot get its
// memory.
bool findPaths(const SensePair& pair, const std::vector<int>& distances,
               const std::vector<int>& weights, int depth, int maxPaths,
               std::vector<FoundPath>& paths) {
    std::vector<PathStep> path(depth + 1, PathStep{pair.start, 0});
    int length = 0;
    for (int resume = 0; static_cast<int>(paths.size()) < maxPaths; resume = 1) {
        if (calcVelkSearchInfos(pair.start, distances.data(), weights.data(), path.data(), &length,
                                pair.goal, depth, resume) != 0) {
            return false;
        }
        if (length < 0) break;
        paths.push_back(keepPath(path, length));
    }
    return true;
}

// Every pair of senses at the least distance, in sense order of both words;
// false when a search cannot get its memory.
bool findShortestPaths(const PathRequest& request, const NearestStarts& nearest,
                       const std::vector<int>& goals, const std::vector<int>& weights,
                       std::vector<FoundPath>& paths) {
    const std::vector<int>& starts = nearest.starts;
    const std::vector<std::vector<int>>& distances = nearest.distances;
    for (size_t k = 0; k < starts.size(); ++k) {
        int depth = 0;
        bool depthKnown = false;
        for (int goal : goals) {
            if (distances[k][goal] != nearest.least) continue;
            if (!depthKnown &&
                calcVelkDepth(starts[k], distances[k].data(), weights.data(), &depth) != 0) {
                return false;
            }
            depthKnown = true;
            if (!findPaths({starts[k], goal}, distances[k], weights, depth, request.maxPaths,
                           paths)) {
                return false;
            }
            if (static_cast<int>(paths.size()) == request.maxPaths) return true;
        }
    }
    return true;
}

// Each synset on the way as the other searches show it: its words, with its
// offset, lexicographer file, sense numbers and gloss where the options ask.
void printPaths(const PathRequest& request, int least, const std::vector<FoundPath>& paths,
                const Options& options) {
    std::fprintf(answerStream(), "shortest paths from '%.*s' to '%.*s' over",
                 static_cast<int>(request.from.size()), request.from.data(),
                 static_cast<int>(request.to.size()), request.to.data());
    for (size_t k = 0; k < request.codes.size(); ++k) {
        std::fprintf(answerStream(), "%s %s=%d", k == 0 ? "" : ",", nameRelation(request.codes[k]),
                     request.weights[k]);
    }
    std::fprintf(answerStream(), ": distance %d\n", least);
    for (size_t number = 0; number < paths.size(); ++number) {
        const FoundPath& path = paths[number];
        size_t length = path.codes.size();
        std::fprintf(answerStream(), "\npath %zu, %zu edge%s\n", number + 1, length,
                     length == 1 ? "" : "s");
        std::fprintf(answerStream(), "  %s  [synset %d]\n",
                     showSynset(path.synsets[0], options).c_str(), path.synsets[0]);
        for (size_t i = 0; i < length; ++i) {
            int next = path.synsets[i + 1];
            std::fprintf(answerStream(), "    -%s-> %s  [synset %d]\n", nameRelation(path.codes[i]),
                         showSynset(next, options).c_str(), next);
        }
    }
    size_t count = paths.size();
    std::fprintf(answerStream(), "\n%zu path%s%s\n", count, count == 1 ? "" : "s",
                 static_cast<int>(count) == request.maxPaths
                     ? " shown; there may be more (see --max-paths)"
                     : "");
}

void printPathsJson(const PathRequest& request, int least, const std::vector<FoundPath>& paths) {
    std::vector<std::string> relations;
    for (size_t k = 0; k < request.codes.size(); ++k) {
        relations.push_back(JsonObject()
                                .addText("name", nameRelation(request.codes[k]))
                                .addNumber("weight", request.weights[k])
                                .close());
    }
    std::vector<std::string> items;
    for (const FoundPath& path : paths) {
        std::vector<std::string> synsets;
        for (int synset : path.synsets) synsets.push_back(describeSynsetRef(synset).close());
        std::vector<std::string> codes;
        for (int code : path.codes) codes.push_back(quoteJson(nameRelation(code)));
        items.push_back(JsonObject()
                            .add("synsets", joinJsonArray(synsets))
                            .add("relations", joinJsonArray(codes))
                            .close());
    }
    printJson(
        JsonObject()
            .addText("command", "path")
            .addText("from", request.from)
            .addText("to", request.to)
            .add("relations", joinJsonArray(relations))
            .addNumber("distance", least)
            .add("paths", joinJsonArray(items))
            .add("truncated", static_cast<int>(paths.size()) == request.maxPaths ? "true" : "false")
            .close());
}

void printPathsDot(const std::vector<FoundPath>& paths) {
    DotGraph graph;
    for (const FoundPath& path : paths) {
        graph.addNode(path.synsets[0]);
        for (size_t i = 0; i < path.codes.size(); ++i)
            graph.addEdge(path.synsets[i], path.synsets[i + 1], labelEdge(path.codes[i], false));
    }
    graph.print();
}

int reportNoMemory() {
    return reportNotFound("the search could not get its working memory");
}

}  // namespace

int runPathCommand(Arguments arguments, const Options& options) {
    PathRequest request;
    if (!parseRequest(arguments, request)) return kBadUsage;
    std::vector<Selection> selections;
    std::string_view words[] = {request.from, request.to};
    int status = selectEachWord(words, options, selections);
    if (status != kFound) return status;
    std::vector<int> starts = listSynsets(selections[0]);
    std::vector<int> goals = listSynsets(selections[1]);
    std::vector<int> weights = makeWeights(request);
    NearestStarts nearest;
    if (!findNearestStarts(starts, goals, weights, nearest)) return reportNoMemory();
    if (nearest.least == INT_MAX) {
        return reportNotFound("no path from '" + std::string(request.from) + "' to '" +
                              std::string(request.to) + "' over these relations");
    }
    std::vector<FoundPath> paths;
    if (!findShortestPaths(request, nearest, goals, weights, paths)) return reportNoMemory();
    if (options.json) {
        printPathsJson(request, nearest.least, paths);
    } else if (options.dot) {
        printPathsDot(paths);
    } else {
        printPaths(request, nearest.least, paths, options);
    }
    return kFound;
}

}  // namespace velkcli
