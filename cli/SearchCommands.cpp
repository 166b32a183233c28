// The searches of Princeton's wn that run over a word's senses, one command
// each: synonyms (-syns, -simsv), antonyms (-ants), coordinates (-coor),
// derived (-deri), domains (-domn), domain-terms (-domt), meronyms (-meron,
// -hmern), holonyms (-holon, -hholn), pertainyms (-pert), attributes
// (-attr), entailments (-enta), causes (-caus). Each collects, per sense,
// the synsets it reaches with their depth and relation, and prints them as
// wn's indented lists or as one JSON document.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "Commands.h"

VELK_IDENTIFY(sSearchCommandsId, "SearchCommands.cpp");

namespace velkcli {

namespace {

// One synset a search reached from a sense: 1 for the sense's own edges, one
// more for each step below; the word of the synset when the edge reaches
// one; for an indirect antonym, the head adjective it goes through.
struct Found {
    int level;
    int code;
    bool isInstance;
    int synset;
    int word;
    int via;
};

struct SearchRequest {
    bool tree = false;    // --tree: meronyms and holonyms recursively (-hmern, -hholn)
    bool groups = false;  // --groups: verb senses grouped by meaning (-simsv)
};

using Collector = void (*)(const Sense& sense, const SearchRequest& request,
                           std::vector<Found>& found);

struct Search {
    const char* command;
    Collector collect;
    bool everySense;  // print senses without results too, as wn does for this search
    bool takesTree;
    bool takesGroups;
};

// ---------------------------------------------------------------------------
// Edges
// ---------------------------------------------------------------------------

bool hasCode(std::initializer_list<int> codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The edges of the codes that leave the sense: the synset's own and those of
// the sense's word, in stored order.
std::vector<Edge> listSenseEdges(const Sense& sense, std::initializer_list<int> codes) {
    int word = findWordOfLemma(sense.synset, sense.lemma);
    std::vector<Edge> edges;
    for (const Edge& edge : listEdges(sense.synset)) {
        if ((edge.sourceWord < 0 || edge.sourceWord == word) && hasCode(codes, edge.code))
            edges.push_back(edge);
    }
    return edges;
}

std::vector<Edge> listSynsetEdges(int synset, std::initializer_list<int> codes) {
    std::vector<Edge> edges;
    for (const Edge& edge : listEdges(synset)) {
        if (edge.sourceWord < 0 && hasCode(codes, edge.code)) edges.push_back(edge);
    }
    return edges;
}

void addEdge(std::vector<Found>& found, const Edge& edge, int level, int via = -1) {
    found.push_back({level, edge.code, edge.isInstance, edge.target, edge.targetWord, via});
}

void addEdges(std::vector<Found>& found, const std::vector<Edge>& edges, int level) {
    for (const Edge& edge : edges) addEdge(found, edge, level);
}

// The synsets below synset over the codes' edges, depth first, each edge's
// subtree after it; a synset already on the chain (a cycle) is passed over.
void addTree(std::vector<Found>& found, int synset, std::initializer_list<int> codes, int level,
             std::vector<int>& chain) {
    for (const Edge& edge : listSynsetEdges(synset, codes)) {
        if (std::find(chain.begin(), chain.end(), edge.target) != chain.end()) continue;
        addEdge(found, edge, level);
        chain.push_back(edge.target);
        addTree(found, edge.target, codes, level + 1, chain);
        chain.pop_back();
    }
}

// wn's trees of meronyms and holonyms: member, substance and part, each
// followed down through edges of its own code only.
void addTreesBelow(std::vector<Found>& found, int synset, std::initializer_list<int> codes,
                   int level) {
    for (int code : codes) {
        std::vector<int> chain{synset};
        addTree(found, synset, {code}, level, chain);
    }
}

bool isSatellite(int synset) {
    int satellite = 0;
    getVelkXSatellite(synset, &satellite);
    return satellite != 0;
}

// ---------------------------------------------------------------------------
// The searches
// ---------------------------------------------------------------------------

// wn -syns: a noun's or verb's hypernyms, an adjective's satellites or
// head, then the also-see edges of verbs (their phrasal verbs) and
// adjectives; with --groups (wn -simsv) the hypernyms alone.
void collectSynonyms(const Sense& sense, const SearchRequest& request, std::vector<Found>& found) {
    if (sense.pos == PosNoun || sense.pos == PosVerb)
        addEdges(found, listSenseEdges(sense, {Hypernym}), 1);
    if (sense.pos == PosAdjective) addEdges(found, listSenseEdges(sense, {SimilarTo}), 1);
    if ((sense.pos == PosVerb && !request.groups) || sense.pos == PosAdjective)
        addEdges(found, listSenseEdges(sense, {AlsoSee}), 1);
}

// wn -ants: the antonyms of the sense's word; for a head adjective with the
// antonym's satellites below it, and for a satellite the antonyms of its
// head (indirect antonyms).
void collectAntonyms(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    if (sense.pos == PosAdjective && isSatellite(sense.synset)) {
        for (const Edge& head : listSynsetEdges(sense.synset, {SimilarTo})) {
            for (const Edge& edge : listEdges(head.target)) {
                if (edge.code == Antonym) addEdge(found, edge, 1, head.target);
            }
        }
        return;
    }
    for (const Edge& edge : listSenseEdges(sense, {Antonym})) {
        addEdge(found, edge, 1);
        if (sense.pos == PosAdjective)
            addEdges(found, listSynsetEdges(edge.target, {SimilarTo}), 2);
    }
}

// wn -coor: each hypernym and its hyponyms, the sense's synset among them.
void collectCoordinates(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    for (const Edge& edge : listSynsetEdges(sense.synset, {Hypernym})) {
        addEdge(found, edge, 1);
        addEdges(found, listSynsetEdges(edge.target, {Hyponym}), 2);
    }
}

void collectDerived(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    addEdges(found, listSenseEdges(sense, {DerivationallyRelated}), 1);
}

void collectDomains(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    addEdges(found, listSenseEdges(sense, {DomainTopic, DomainRegion, DomainUsage}), 1);
}

void collectDomainTerms(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    addEdges(found,
             listSenseEdges(sense, {DomainMemberTopic, DomainMemberRegion, DomainMemberUsage}), 1);
}

// In wn's order: member, substance, part.
constexpr std::initializer_list<int> kMeronyms = {MemberMeronym, SubstanceMeronym, PartMeronym};
constexpr std::initializer_list<int> kHolonyms = {MemberHolonym, SubstanceHolonym, PartHolonym};

void addEachKind(std::vector<Found>& found, int synset, std::initializer_list<int> codes) {
    for (int code : codes) addEdges(found, listSynsetEdges(synset, {code}), 1);
}

// wn -hmern: the meronym trees of the synset and of each of its hypernyms
// up to the roots (instance hypernyms left out), each hypernym one level
// deeper; a hypernym shows only when it or one above it has meronyms.
void addInheritedMeronyms(std::vector<Found>& found, int synset, int level,
                          std::vector<int>& chain) {
    addTreesBelow(found, synset, kMeronyms, level + 1);
    for (const Edge& edge : listSynsetEdges(synset, {Hypernym})) {
        if (edge.isInstance || std::find(chain.begin(), chain.end(), edge.target) != chain.end())
            continue;
        std::vector<Found> above;
        chain.push_back(edge.target);
        addInheritedMeronyms(above, edge.target, level + 1, chain);
        chain.pop_back();
        if (above.empty()) continue;
        addEdge(found, edge, level + 1);
        found.insert(found.end(), above.begin(), above.end());
    }
}

void collectMeronyms(const Sense& sense, const SearchRequest& request, std::vector<Found>& found) {
    if (!request.tree) {
        addEachKind(found, sense.synset, kMeronyms);
        return;
    }
    std::vector<int> chain{sense.synset};
    addInheritedMeronyms(found, sense.synset, 0, chain);
}

void collectHolonyms(const Sense& sense, const SearchRequest& request, std::vector<Found>& found) {
    if (request.tree) {
        addTreesBelow(found, sense.synset, kHolonyms, 1);
    } else {
        addEachKind(found, sense.synset, kHolonyms);
    }
}

// wn -pert: the word an adjective pertains to, with that synset's
// hypernyms, or the adjective an adverb is derived from.
void collectPertainyms(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    for (const Edge& edge : listSenseEdges(sense, {Pertainym, DerivedFromAdjective})) {
        addEdge(found, edge, 1);
        if (edge.code == Pertainym) addEdges(found, listSynsetEdges(edge.target, {Hypernym}), 2);
    }
}

void collectAttributes(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    addEdges(found, listSenseEdges(sense, {Attribute}), 1);
}

void collectEntailments(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    addTreesBelow(found, sense.synset, {Entailment}, 1);
}

void collectCauses(const Sense& sense, const SearchRequest&, std::vector<Found>& found) {
    addTreesBelow(found, sense.synset, {Cause}, 1);
}

constexpr Search kSearches[] = {
    {"synonyms", collectSynonyms, true, false, true},
    {"antonyms", collectAntonyms, false, false, false},
    {"coordinates", collectCoordinates, false, false, false},
    {"derived", collectDerived, false, false, false},
    {"domains", collectDomains, false, false, false},
    {"domain-terms", collectDomainTerms, false, false, false},
    {"meronyms", collectMeronyms, false, true, false},
    {"holonyms", collectHolonyms, false, true, false},
    {"pertainyms", collectPertainyms, false, false, false},
    {"attributes", collectAttributes, false, false, false},
    {"entailments", collectEntailments, false, false, false},
    {"causes", collectCauses, false, false, false},
};

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

// wn's markers where it has one for the relation.
const char* labelFound(const Found& found) {
    switch (found.code) {
        case Hypernym:
            return found.isInstance ? "INSTANCE OF=> " : "=> ";
        case Hyponym:
            return found.isInstance ? "HAS INSTANCE=> " : "=> ";
        case SimilarTo:
            return "=> ";
        case AlsoSee:
            return found.word >= 0 && findPartOfSpeech(found.synset) == PosVerb ? "PHRASAL VERB: "
                                                                                : "ALSO SEE: ";
        case Antonym:
            return found.via >= 0 ? "INDIRECT ANTONYM: " : "ANTONYM: ";
        case PartMeronym:
            return "HAS PART: ";
        case MemberMeronym:
            return "HAS MEMBER: ";
        case SubstanceMeronym:
            return "HAS SUBSTANCE: ";
        case PartHolonym:
            return "PART OF: ";
        case MemberHolonym:
            return "MEMBER OF: ";
        case SubstanceHolonym:
            return "SUBSTANCE OF: ";
        case DomainTopic:
            return "TOPIC: ";
        case DomainRegion:
            return "REGION: ";
        case DomainUsage:
            return "USAGE: ";
        case DomainMemberTopic:
            return "TOPIC TERM: ";
        case DomainMemberRegion:
            return "REGION TERM: ";
        case DomainMemberUsage:
            return "USAGE TERM: ";
        case DerivationallyRelated:
            return "RELATED TO: ";
        case Pertainym:
            return "PERTAINS TO: ";
        case DerivedFromAdjective:
            return "DERIVED FROM: ";
        case Attribute:
            return "ATTRIBUTE: ";
        case Entailment:
            return "ENTAILS: ";
        case Cause:
            return "CAUSES: ";
        default:
            return "=> ";
    }
}

void printFound(const Found& found, const Options& options) {
    std::fprintf(answerStream(), "%*s%s%s", 7 + 4 * (found.level - 1), "", labelFound(found),
                 showSynset(found.synset, options).c_str());
    if (found.word >= 0)
        std::fprintf(answerStream(), "  [word %s]",
                     listSynsetWords(found.synset)[found.word].c_str());
    if (found.via >= 0)
        std::fprintf(answerStream(), "  [via %s]", listSynsetWords(found.via).front().c_str());
    std::fprintf(answerStream(), "\n");
}

std::string describeFound(const Found& found) {
    JsonObject object = describeSynsetRef(found.synset);
    object.addNumber("level", found.level)
        .addText("relation", nameRelation(found.code))
        .add("instance", found.isInstance ? "true" : "false");
    if (found.word >= 0) object.addText("word", listSynsetWords(found.synset)[found.word]);
    if (found.via >= 0) object.add("via", describeSynsetRef(found.via).close());
    return object.close();
}

struct SenseAnswer {
    const Sense* sense;
    std::vector<Found> found;
    int group;  // -simsv: the group of similar meaning, from 0
};

void printSenseAnswer(const SenseAnswer& answer, const Options& options) {
    std::fprintf(answerStream(), "\nSense %d\n%s\n", answer.sense->number + 1,
                 showSynset(answer.sense->synset, options).c_str());
    for (const Found& found : answer.found) printFound(found, options);
}

std::string describeSenseAnswer(const SenseAnswer& answer, bool groups) {
    std::vector<std::string> items;
    for (const Found& found : answer.found) items.push_back(describeFound(found));
    JsonObject object = describeSense(*answer.sense);
    if (groups) object.addNumber("group", answer.group);
    return object.add("found", joinJsonArray(items)).close();
}

// wn -simsv: the verb senses joined by verb-group edges (directly or through
// each other) form a group; groups of several senses first, in the order
// of their first senses, then the senses alone.
void groupSenses(std::vector<SenseAnswer>& answers) {
    std::vector<size_t> parent(answers.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](size_t k) {
        while (parent[k] != k) k = parent[k];
        return k;
    };
    for (size_t a = 0; a < answers.size(); ++a) {
        for (const Edge& edge : listSynsetEdges(answers[a].sense->synset, {VerbGroup})) {
            for (size_t b = 0; b < answers.size(); ++b) {
                if (answers[b].sense->synset == edge.target && answers[b].sense->pos == PosVerb)
                    parent[std::max(root(a), root(b))] = std::min(root(a), root(b));
            }
        }
    }
    std::vector<size_t> sizes(answers.size(), 0);
    for (size_t k = 0; k < answers.size(); ++k) ++sizes[root(k)];
    std::vector<size_t> order;  // group roots, several senses first
    for (int alone = 0; alone < 2; ++alone) {
        for (size_t k = 0; k < answers.size(); ++k) {
            if (root(k) == k && (sizes[k] == 1) == (alone == 1)) order.push_back(k);
        }
    }
    std::vector<SenseAnswer> grouped;
    for (size_t g = 0; g < order.size(); ++g) {
        for (size_t k = 0; k < answers.size(); ++k) {
            if (root(k) != order[g]) continue;
            grouped.push_back(answers[k]);
            grouped.back().group = static_cast<int>(g);
        }
    }
    answers = std::move(grouped);
}

void printGroupedAnswers(const std::vector<SenseAnswer>& answers, const Options& options) {
    for (size_t k = 0; k < answers.size(); ++k) {
        printSenseAnswer(answers[k], options);
        if (k + 1 == answers.size() || answers[k + 1].group != answers[k].group)
            std::fprintf(answerStream(), "--------------\n");
    }
}

// Answers one word; false when no sense has a result.
bool answerSelection(const Search& search, const SearchRequest& request, const Selection& selection,
                     const Options& options, std::vector<std::string>& documents, size_t wordCount,
                     bool& first) {
    std::vector<SenseAnswer> answers;
    bool any = false;
    for (const Sense& sense : selection.senses) {
        if (request.groups && sense.pos != PosVerb) continue;
        SenseAnswer answer{&sense, {}, 0};
        search.collect(sense, request, answer.found);
        any = any || !answer.found.empty();
        if (search.everySense || !answer.found.empty()) answers.push_back(std::move(answer));
    }
    if (request.groups) groupSenses(answers);
    if (options.json) {
        std::vector<std::string> items;
        for (const SenseAnswer& answer : answers)
            items.push_back(describeSenseAnswer(answer, request.groups));
        documents.push_back(
            describeSelectionHead(selection).add("senses", joinJsonArray(items)).close());
        return any || (search.everySense && !answers.empty());
    }
    if (answers.empty()) return false;
    printSelectionHeading(selection, wordCount, first);
    if (request.groups) {
        printGroupedAnswers(answers, options);
        return true;
    }
    for (size_t k = 0; k < answers.size(); ++k) {
        if (k == 0 || answers[k].sense->pos != answers[k - 1].sense->pos ||
            answers[k].sense->lemma != answers[k - 1].sense->lemma) {
            std::fprintf(answerStream(), "%s%s %s\n", k == 0 ? "" : "\n",
                         namePartOfSpeech(answers[k].sense->pos), answers[k].sense->lemma.c_str());
        }
        printSenseAnswer(answers[k], options);
    }
    return true;
}

// Returns false after reporting a usage error.
bool parseSearchRequest(const Search& search, Arguments arguments,
                        std::vector<std::string_view>& words, SearchRequest& request) {
    return walkArguments(
        arguments,
        [&](size_t& i) {
            if (search.takesTree && arguments[i] == "--tree") {
                request.tree = true;
            } else if (search.takesGroups && arguments[i] == "--groups") {
                request.groups = true;
            } else {
                reportUnknownOption(arguments[i]);
                return false;
            }
            return true;
        },
        [&](std::string_view word) { words.push_back(word); });
}

const Search& findSearch(std::string_view command) {
    for (const Search& search : kSearches) {
        if (command == search.command) return search;
    }
    return kSearches[0];
}

}  // namespace

int runSearchCommand(std::string_view command, Arguments arguments, const Options& options) {
    const Search& search = findSearch(command);
    std::vector<std::string_view> words;
    SearchRequest request;
    if (!parseSearchRequest(search, arguments, words, request)) return kBadUsage;
    if (words.empty()) return reportUsageError(std::string(search.command) + " takes a word");
    std::vector<Selection> selections;
    int status = selectEachWord(words, options, selections);
    if (status == kBadUsage) return status;
    std::vector<std::string> documents;
    bool first = true;
    for (const Selection& selection : selections) {
        if (selection.senses.empty()) continue;
        if (!answerSelection(search, request, selection, options, documents, words.size(), first)) {
            status = reportNotFound("no " + std::string(search.command) + " of '" +
                                    selection.query + "'");
        }
    }
    if (options.json) printCommandJson(search.command, "words", joinJsonArray(documents));
    return status;
}

}  // namespace velkcli
