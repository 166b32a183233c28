// velk synset N, velk children N [RELATION...] and velk relation RELATION
// WORD...: a synset's own content, the edges that leave it, and the edges of
// one relation that leave the senses of a word.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

// Turns a synset number or a word into facts about synsets and the edges between them, written as
// text or as one JSON document. Where edges are wanted, listEdges supplies those of one synset, a
// filter keeps the relations asked for, and the rest is layout. An edge's word numbers tell its
// reach: negative for the whole synset, otherwise an index into listSynsetWords. Arguments are
// parsed before the answer begins, so a usage error leaves no half-written document.
VELK_IDENTIFY(sSynsetCommandsId, "SynsetCommands.cpp");

namespace velkcli {

namespace {

// An empty filter lets any edge through, which is how children without relation names lists them
// all. With several names one match is enough, and a name given twice does not list an edge twice.
bool matchesAny(const std::vector<const RelationName*>& relations, const Edge& edge) {
    if (relations.empty()) return true;
    for (const RelationName* relation : relations) {
        if (matchesRelation(*relation, edge.code, edge.isInstance)) return true;
    }
    return false;
}

// Returns false after reporting an unknown name.
bool findRelations(Arguments names, std::vector<const RelationName*>& relations) {
    // Stops at the first unknown name. The names before it are already in relations by then, so a
    // caller must drop the list when this returns false.
    for (std::string_view name : names) {
        const RelationName* relation = findRelationName(name);
        if (relation == nullptr) {
            reportUnknownRelation(name);
            return false;
        }
        relations.push_back(relation);
    }
    return true;
}

// The word fields appear only for an end of the edge that is a single word; an edge between whole
// synsets has neither. The target object stays open until the last line so that its word can still
// be added.
std::string describeEdge(const Edge& edge) {
    JsonObject target = describeSynsetRef(edge.target);
    if (edge.targetWord >= 0) target.addText("word", listSynsetWords(edge.target)[edge.targetWord]);
    JsonObject object;
    object.addNumber("edge", edge.edge)
        .addText("relation", nameRelation(edge.code))
        .add("instance", edge.isInstance ? "true" : "false");
    if (edge.sourceWord >= 0)
        object.addText("source_word", listSynsetWords(edge.source)[edge.sourceWord]);
    return object.add("target", target.close()).close();
}

// The column widths are those of the heading line in runChildrenCommand; change the two together.
void printEdgeRow(const Edge& edge) {
    std::fprintf(answerStream(), "  %4d  %-22s %4d  %8d  %s\n", edge.edge, nameRelation(edge.code),
                 edge.code, edge.target, listSynsetWords(edge.target).front().c_str());
}

void printSynset(int synset) {
    int offset = 0;
    getVelkXSynsetOffset(synset, &offset);
    std::fprintf(answerStream(), "synset %d (%s)\n", synset,
                 namePartOfSpeech(findPartOfSpeech(synset)));
    enumVelkSynsetWords(
        [](int, const char* word, int lexId) {
            std::fprintf(answerStream(), "  %-40s lex id %d\n", word, lexId);
            return 0;
        },
        synset);
    std::fprintf(answerStream(), "gloss: %s\n", readSynsetText(getVelkXGloss, synset).c_str());
    // The offset is padded to eight digits, so 1740 is printed as 00001740.
    std::fprintf(answerStream(), "name: %s\noffset: %08d\n", nameSynset(synset).c_str(), offset);
}

// The edges of the relations that leave one sense: the synset's own and
// those of the sense's word.
std::vector<Edge> listSenseEdges(const Sense& sense, const RelationName& relation) {
    // The word is -1 when the synset does not hold the lemma, and then just the edges of the whole
    // synset pass. For a lemma that is word 1, edges with source word -1 or 1 are kept and those
    // of word 0 or 2 are dropped.
    int word = findWordOfLemma(sense.synset, sense.lemma);
    std::vector<Edge> found;
    for (const Edge& edge : listEdges(sense.synset)) {
        if ((edge.sourceWord < 0 || edge.sourceWord == word) &&
            matchesRelation(relation, edge.code, edge.isInstance)) {
            found.push_back(edge);
        }
    }
    return found;
}

void printSenseEdges(const Sense& sense, const std::vector<Edge>& edges, const Options& options) {
    // Sense numbers count from 0 inside the program and from 1 in print.
    std::fprintf(answerStream(), "\nSense %d %s\n%s\n", sense.number + 1,
                 nameSynset(sense.synset).c_str(), showSynset(sense.synset, options).c_str());
    for (const Edge& edge : edges) {
        std::fprintf(answerStream(), "       => %s: %s", nameSynset(edge.target).c_str(),
                     showSynset(edge.target, options).c_str());
        // The line is still open here, so that an edge to a single word can name that word before
        // the line ends.
        if (edge.targetWord >= 0)
            std::fprintf(answerStream(), "  [word %s]",
                         listSynsetWords(edge.target)[edge.targetWord].c_str());
        std::fprintf(answerStream(), "\n");
    }
}

std::string describeSenseEdges(const Sense& sense, const std::vector<Edge>& edges) {
    std::vector<std::string> items;
    for (const Edge& edge : edges) items.push_back(describeEdge(edge));
    return describeSense(sense).add("edges", joinJsonArray(items)).close();
}

// Prints a word's senses that have edges of the relation; false when none
// has.
bool printRelation(const Selection& selection, const RelationName& relation, const Options& options,
                   std::vector<std::string>& answers) {
    std::vector<std::string> senses;
    bool any = false;
    for (const Sense& sense : selection.senses) {
        std::vector<Edge> edges = listSenseEdges(sense, relation);
        if (edges.empty()) continue;
        // The heading waits for the first sense that has edges, so a word without the relation
        // prints nothing here and the caller's message stands alone. The relation's name is
        // printed by its length and needs no terminating NUL.
        if (!any && !options.json) {
            printFormsNote(selection);
            std::fprintf(answerStream(), "%.*s of %s\n", static_cast<int>(relation.name.size()),
                         relation.name.data(), selection.query.c_str());
        }
        any = true;
        if (options.json) {
            senses.push_back(describeSenseEdges(sense, edges));
        } else {
            printSenseEdges(sense, edges, options);
        }
    }
    // The answer is added even when no sense had an edge: in JSON such a word keeps its entry,
    // with an empty senses array. With text output the entry is built as well but not printed.
    answers.push_back(
        describeSelectionHead(selection).add("senses", joinJsonArray(senses)).close());
    return any;
}

}  // namespace

int runSynsetCommand(Arguments arguments, const Options& options) {
    if (arguments.size() != 1) return reportUsageError("synset takes one synset number");
    int synset = parseSynsetNumber(arguments[0]);
    if (synset < 0) return kBadUsage;
    if (options.json) {
        JsonObject object = describeSynset(synset);
        // In JSON the languages field is left out altogether unless languages were asked for.
        if (!options.languages.empty()) {
            object.add("languages", describeSynsetLanguages(synset, options));
        }
        printCommandJson("synset", "synset", object.close());
    } else {
        printSynset(synset);
        printSynsetLanguages(synset, options);
    }
    return kFound;
}

// The first argument is the synset and the others are relation names that narrow the list. A
// synset with no matching edge still counts as found: JSON gives an empty array, text a line
// saying so.
int runChildrenCommand(Arguments arguments, const Options& options) {
    if (arguments.empty()) return reportUsageError("children takes a synset number");
    int synset = parseSynsetNumber(arguments[0]);
    if (synset < 0) return kBadUsage;
    std::vector<const RelationName*> relations;
    if (!findRelations(arguments.subspan(1), relations)) return kBadUsage;
    std::vector<Edge> edges;
    for (const Edge& edge : listEdges(synset)) {
        if (matchesAny(relations, edge)) edges.push_back(edge);
    }
    if (options.json) {
        std::vector<std::string> items;
        for (const Edge& edge : edges) items.push_back(describeEdge(edge));
        printJson(JsonObject()
                      .addText("command", "children")
                      .add("synset", describeSynsetRef(synset).close())
                      .add("edges", joinJsonArray(items))
                      .close());
        return kFound;
    }
    std::fprintf(answerStream(), "synset %d (%s) %s\n", synset,
                 namePartOfSpeech(findPartOfSpeech(synset)),
                 listSynsetWords(synset).front().c_str());
    std::fprintf(answerStream(), "  %4s  %-22s %4s  %8s  %s\n", "edge", "relation", "code",
                 "target", "first word");
    for (const Edge& edge : edges) printEdgeRow(edge);
    if (edges.empty()) std::fprintf(answerStream(), "  (no edges of these relations)\n");
    return kFound;
}

// The first word names the relation and the rest are looked up, so at least two are needed.
int runRelationCommand(Arguments arguments, const Options& options) {
    std::vector<std::string_view> words;
    if (!collectWords(arguments, words)) return kBadUsage;
    if (words.size() < 2) return reportUsageError("relation takes a relation name and a word");
    const RelationName* relation = findRelationName(words[0]);
    if (relation == nullptr) return reportUnknownRelation(words[0]);
    std::vector<Selection> selections;
    int status = selectEachWord(Arguments(words).subspan(1), options, selections);
    // Bad usage ends the command, but a status for words not found does not: the other words are
    // still answered, and that status is returned at the end unless a later report replaces it.
    if (status == kBadUsage) return status;
    std::vector<std::string> answers;
    for (const Selection& selection : selections) {
        // A word without senses gets neither a message here nor an entry in the JSON words array.
        if (selection.senses.empty()) continue;
        if (!printRelation(selection, *relation, options, answers)) {
            status = reportNotFound("no " + std::string(relation->name) + " of '" +
                                    selection.query + "'");
        }
    }
    if (options.json) {
        printJson(JsonObject()
                      .addText("command", "relation")
                      .addText("relation", relation->name)
                      .add("words", joinJsonArray(answers))
                      .close());
    }
    return status;
}

}  // namespace velkcli
