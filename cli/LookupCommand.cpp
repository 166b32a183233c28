// velk lookup [--pos POS] [--] WORD...: every sense of a word, by part of
// speech in sense order, each with its synset's words and gloss.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Velk.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sLookupCommandId =
    "@(#)$Workfile: LookupCommand.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

namespace velkcli {

namespace {

constexpr int kPartsOfSpeech = 4;
constexpr int kAnyPartOfSpeech = -1;

struct LookupRequest {
    std::string lemma;
    int pos = kAnyPartOfSpeech;
};

// The senses found for one part of speech, with the lemma as stored there.
struct PosSenses {
    std::string spelling;
    std::vector<int> synsets;
};

// The callbacks of the library carry no user pointer, so the lookup keeps
// what they collect here for the length of one call.
PosSenses gFound[kPartsOfSpeech];
int gCurrentPos = 0;

// The part-of-speech filter stands behind the lemma filter, so its group
// callback announces each part of speech of the word before its senses.
int startPartOfSpeech(int pos, const char* lemma, int) {
    gCurrentPos = pos;
    gFound[pos].spelling = lemma;
    return 0;
}

int keepSense(int synset) {
    gFound[gCurrentPos].synsets.push_back(synset);
    return 0;
}

// WordNet's letters and the names of the parts of speech. A satellite
// adjective ('s') is an adjective in Velk.
struct PosName {
    std::string_view name;
    int pos;
};
constexpr PosName kPosNames[] = {
    {"n", PosNoun},      {"noun", PosNoun},   {"v", PosVerb},        {"verb", PosVerb},
    {"a", PosAdjective}, {"s", PosAdjective}, {"adj", PosAdjective}, {"adjective", PosAdjective},
    {"r", PosAdverb},    {"adv", PosAdverb},  {"adverb", PosAdverb}};
constexpr std::string_view kPosChoices =
    "n, v, a, s, r, noun, verb, adj, adjective, adv or adverb, in any case";

int parsePartOfSpeech(std::string_view text) {
    for (const PosName& known : kPosNames) {
        if (equalIgnoringCase(text, known.name)) return known.pos;
    }
    return kAnyPartOfSpeech;
}

// Returns false after reporting a usage error.
bool parseOption(Arguments arguments, size_t& i, LookupRequest& request) {
    std::string_view posName;
    if (!takeOption(arguments, i, "--pos", posName)) {
        reportUnknownOption(arguments[i]);
        return false;
    }
    request.pos = parsePartOfSpeech(posName);
    if (request.pos != kAnyPartOfSpeech) return true;
    if (posName.empty()) {
        reportUsageError("--pos needs a part of speech: " + std::string(kPosChoices));
    } else {
        reportUsageError("unknown part of speech '" + std::string(posName) + "'; use " +
                         std::string(kPosChoices));
    }
    return false;
}

// Returns false after reporting a usage error.
bool parseRequest(Arguments arguments, LookupRequest& request) {
    bool parsed = walkArguments(
        arguments, [&](size_t& i) { return parseOption(arguments, i, request); },
        [&](std::string_view word) { appendLemmaWord(request.lemma, word); });
    if (!parsed) return false;
    if (request.lemma.empty()) {
        reportUsageError("lookup takes a word");
        return false;
    }
    return true;
}

// The lemma filter goes first: it is by far the most selective.
void findSenses(const LookupRequest& request) {
    for (PosSenses& found : gFound) found = {};
    bool posFilterOn = request.pos != kAnyPartOfSpeech;
    enumVelkLemmas(keepSense, nullptr, posFilterOn, posFilterOn ? request.pos : 0, 1,
                   startPartOfSpeech, 1, request.lemma.c_str(), 0, nullptr, 0, 0, 2, nullptr);
}

void printPartOfSpeech(int pos, const PosSenses& found) {
    size_t count = found.synsets.size();
    std::printf("%s %s: %zu sense%s\n", namePartOfSpeech(pos), found.spelling.c_str(), count,
                count == 1 ? "" : "s");
    for (size_t k = 0; k < count; ++k) {
        int synset = found.synsets[k];
        std::printf("%4zu. %s  [synset %d]\n", k + 1, joinSynsetWords(synset).c_str(), synset);
        std::printf("      %s\n", getVelkSynsetGloss(synset));
    }
}

// Nouns first, as dictionaries print them; returns the number printed.
int printSenses() {
    int printed = 0;
    for (int pos = 0; pos < kPartsOfSpeech; ++pos) {
        if (gFound[pos].synsets.empty()) continue;
        if (printed != 0) std::printf("\n");
        printPartOfSpeech(pos, gFound[pos]);
        printed += static_cast<int>(gFound[pos].synsets.size());
    }
    return printed;
}

void reportNoSenses(const LookupRequest& request) {
    if (request.pos == kAnyPartOfSpeech) {
        std::fprintf(stderr, "velk: no senses of '%s' in WordNet\n", request.lemma.c_str());
    } else {
        std::fprintf(stderr, "velk: no %s senses of '%s' in WordNet\n",
                     namePartOfSpeech(request.pos), request.lemma.c_str());
    }
}

}  // namespace

int runLookupCommand(Arguments arguments) {
    LookupRequest request;
    if (!parseRequest(arguments, request)) return 2;
    findSenses(request);
    if (printSenses() == 0) {
        reportNoSenses(request);
        return 1;
    }
    return 0;
}

}  // namespace velkcli
