// velk hypernyms WORD... and velk hyponyms WORD... [--depth N]: the tree of
// each sense's hypernyms up to the roots, or of its hyponyms down, as
// Princeton's wn prints them with -hypen and -hypon (-treen with a depth),
// and as JSON or a Graphviz graph.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

VELK_IDENTIFY(sTreeCommandsId, "TreeCommands.cpp");

namespace velkcli {

namespace {

// One direction of the hierarchy, with wn's arrows for its two kinds of
// edge.
struct Direction {
    const char* command;
    int code;
    const char* arrow;
    const char* instanceArrow;
    int defaultDepth;
};

constexpr Direction kUp = {"hypernyms", Hypernym, "=> ", "INSTANCE OF=> ", INT_MAX};
constexpr Direction kDown = {"hyponyms", Hyponym, "=> ", "HAS INSTANCE=> ", 1};

struct TreeWalk {
    const Direction& direction;
    int maxDepth;
    const Options& options;
    DotGraph& graph;
    std::vector<int> chain;  // the synsets from the sense down to this step
};

// wn indents the first level by seven spaces and each further one by four.
void printStep(int level, const char* arrow, int synset, const Options& options) {
    std::fprintf(answerStream(), "%*s%s%s\n", 7 + 4 * (level - 1), "", arrow,
                 showSynset(synset, options).c_str());
}

// Walks the edges of the direction's code below synset, in stored order as
// wn does; returns the JSON array of the children when JSON is asked for. A
// synset already on the chain (a cycle) is passed over.
std::string walkTree(TreeWalk& walk, int synset, int level) {
    std::vector<std::string> children;
    for (const Edge& edge : listEdges(synset)) {
        if (edge.code != walk.direction.code || edge.sourceWord >= 0) continue;
        if (std::find(walk.chain.begin(), walk.chain.end(), edge.target) != walk.chain.end())
            continue;
        std::string below = "[]";
        bool deeper = level < walk.maxDepth;
        if (walk.options.dot) {
            walk.graph.addEdge(synset, edge.target, labelEdge(edge.code, edge.isInstance));
        } else if (!walk.options.json) {
            printStep(level, edge.isInstance ? walk.direction.instanceArrow : walk.direction.arrow,
                      edge.target, walk.options);
        }
        if (deeper) {
            walk.chain.push_back(edge.target);
            below = walkTree(walk, edge.target, level + 1);
            walk.chain.pop_back();
        }
        if (walk.options.json) {
            children.push_back(describeSynsetRef(edge.target)
                                   .addText("relation", nameRelation(edge.code))
                                   .add("instance", edge.isInstance ? "true" : "false")
                                   .add("children", below)
                                   .close());
        }
    }
    return joinJsonArray(children);
}

// Under a verb's hypernyms, as wn -hypev: the phrasal verbs of the sense's
// word (its also-see edges), each a word of a synset.
std::vector<std::string> listPhrasalVerbs(const TreeWalk& walk, const Sense& sense) {
    std::vector<std::string> items;
    if (walk.direction.code != Hypernym || sense.pos != PosVerb || walk.options.dot) return items;
    int word = findWordOfLemma(sense.synset, sense.lemma);
    for (const Edge& edge : listEdges(sense.synset)) {
        if (edge.code != AlsoSee || edge.sourceWord != word || edge.targetWord < 0) continue;
        std::string target = listSynsetWords(edge.target)[edge.targetWord];
        if (walk.options.json) {
            items.push_back(describeSynsetRef(edge.target).addText("word", target).close());
        } else {
            std::fprintf(answerStream(), "          PHRASAL VERB: %s  [word %s]\n",
                         showSynset(edge.target, walk.options).c_str(), target.c_str());
        }
    }
    return items;
}

std::string walkSense(TreeWalk& walk, const Sense& sense, bool heading) {
    if (heading) {
        std::fprintf(answerStream(), "\nSense %d\n%s\n", sense.number + 1,
                     showSynset(sense.synset, walk.options).c_str());
    }
    walk.graph.addNode(sense.synset);
    walk.chain.assign(1, sense.synset);
    std::string children = walkTree(walk, sense.synset, 1);
    std::vector<std::string> phrasal = listPhrasalVerbs(walk, sense);
    if (!walk.options.json) return "";
    return describeSense(sense)
        .add("tree", describeSynsetRef(sense.synset).add("children", children).close())
        .add("phrasal_verbs", joinJsonArray(phrasal))
        .close();
}

std::string walkSelection(TreeWalk& walk, const Selection& selection) {
    const std::vector<Sense>& senses = selection.senses;
    bool text = !walk.options.json && !walk.options.dot;
    std::vector<std::string> items;
    for (size_t first = 0; first < senses.size();) {
        size_t count = text ? printGroupHeading(senses, first) : 1;
        for (size_t k = first; k < first + count; ++k)
            items.push_back(walkSense(walk, senses[k], text));
        first += count;
    }
    return describeSelectionHead(selection).add("senses", joinJsonArray(items)).close();
}

// Returns false after reporting a usage error.
bool parseTreeRequest(Arguments arguments, std::vector<std::string_view>& words, int& depth) {
    return walkArguments(
        arguments,
        [&](size_t& i) {
            std::string_view value;
            if (arguments[i] == "--tree") {
                depth = INT_MAX;
                return true;
            }
            if (!takeOption(arguments, i, "--depth", value)) {
                reportUnknownOption(arguments[i]);
                return false;
            }
            if (parseNumber(value, 1, INT_MAX, depth)) return true;
            reportUsageError("--depth needs a number of levels from 1");
            return false;
        },
        [&](std::string_view word) { words.push_back(word); });
}

int runTreeCommand(const Direction& direction, Arguments arguments, const Options& options) {
    std::vector<std::string_view> words;
    int depth = direction.defaultDepth;
    if (!parseTreeRequest(arguments, words, depth)) return kBadUsage;
    if (words.empty()) return reportUsageError(std::string(direction.command) + " takes a word");
    std::vector<Selection> selections;
    int status = selectEachWord(words, options, selections);
    if (status == kBadUsage) return status;
    DotGraph graph;
    TreeWalk walk{direction, depth, options, graph, {}};
    std::vector<std::string> answers;
    bool first = true;
    for (const Selection& selection : selections) {
        if (selection.senses.empty()) continue;
        if (!options.json && !options.dot) printSelectionHeading(selection, words.size(), first);
        answers.push_back(walkSelection(walk, selection));
    }
    if (options.dot) graph.print();
    if (options.json) {
        printCommandJson(direction.command, "words", joinJsonArray(answers));
    }
    return status;
}

}  // namespace

int runHypernymsCommand(Arguments arguments, const Options& options) {
    return runTreeCommand(kUp, arguments, options);
}

int runHyponymsCommand(Arguments arguments, const Options& options) {
    return runTreeCommand(kDown, arguments, options);
}

}  // namespace velkcli
