// velk synset N and velk children N [relations...]: a synset's own content and
// the edges that leave it.
#include <climits>
#include <cstdio>
#include <string>

#include "Commands.h"
#include "Velk.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sSynsetCommandsId =
    "@(#)$Workfile: SynsetCommands.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

namespace velkcli {

namespace {

// The callbacks of the library carry no user pointer, so each command keeps
// what its callback needs here for the length of one call.
std::string gFirstWord;

int printWord(int, const char* word, int lexId) {
    std::printf("  %-40s lex id %d\n", word, lexId);
    return 0;
}

int keepFirstWord(int, const char* word, int) {
    if (gFirstWord.empty()) gFirstWord = word;
    return 0;
}

std::string findFirstWord(int synset) {
    gFirstWord.clear();
    enumVelkSynsetWords(keepFirstWord, synset);
    return gFirstWord;
}

int gPrintedEdges;

int printEdge(int target, int edge, int code) {
    ++gPrintedEdges;
    std::printf("  %4d  %-22s %4d  %8d  %s\n", edge, nameRelation(code), code, target,
                findFirstWord(target).c_str());
    return 0;
}

int gPartOfSpeech;

int keepPartOfSpeech(int pos, const char*, int) {
    gPartOfSpeech = pos;
    return 0;
}

int findPartOfSpeech(int synset) {
    gPartOfSpeech = -1;
    enumVelkSynsetWords(keepPartOfSpeech, synset);
    return gPartOfSpeech;
}

// Follows every code when no names are given; otherwise only the named ones.
// Returns false after reporting an unknown name.
bool fillWeights(Arguments names, int* weights) {
    for (int code = 0; code < VELK_RELATION_COUNT; ++code)
        weights[code] = names.empty() ? 1 : INT_MAX;
    for (std::string_view name : names) {
        int code = findRelationCode(name);
        if (code < 0) {
            std::fprintf(stderr, "velk: unknown relation '%.*s'; known relations:",
                         static_cast<int>(name.size()), name.data());
            for (int known = 0; known < VELK_RELATION_COUNT; ++known) {
                std::fprintf(stderr, " %s", nameRelation(known));
            }
            std::fputc('\n', stderr);
            return false;
        }
        weights[code] = 1;
    }
    return true;
}

void printSynsetHeading(int synset) {
    std::printf("synset %d (%s) %s\n", synset, namePartOfSpeech(findPartOfSpeech(synset)),
                findFirstWord(synset).c_str());
}

}  // namespace

int runSynsetCommand(Arguments arguments) {
    if (arguments.size() != 1) return reportUsageError("synset takes one synset number");
    int synset = parseSynsetNumber(arguments[0]);
    if (synset < 0) return 2;
    std::printf("synset %d (%s)\n", synset, namePartOfSpeech(findPartOfSpeech(synset)));
    enumVelkSynsetWords(printWord, synset);
    std::printf("gloss: %s\n", getVelkSynsetGloss(synset));
    return 0;
}

int runChildrenCommand(Arguments arguments) {
    if (arguments.empty()) return reportUsageError("children takes a synset number");
    int synset = parseSynsetNumber(arguments[0]);
    if (synset < 0) return 2;
    int weights[VELK_RELATION_COUNT];
    if (!fillWeights(arguments.subspan(1), weights)) return 2;
    printSynsetHeading(synset);
    std::printf("  %4s  %-22s %4s  %8s  %s\n", "edge", "relation", "code", "target", "first word");
    gPrintedEdges = 0;
    enumVelkSynsetChildren(printEdge, synset, nullptr, weights);
    if (gPrintedEdges == 0) std::printf("  (no edges of these relations)\n");
    return 0;
}

}  // namespace velkcli
