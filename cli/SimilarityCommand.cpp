// velk similarity WORD1 WORD2: NLTK's path, Wu-Palmer and Leacock-Chodorow
// similarities of two senses, through the companion library, with NLTK's
// simulated root.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

VELK_IDENTIFY(sSimilarityCommandId, "SimilarityCommand.cpp");

namespace velkcli {

namespace {

// One measure; its function answers VELKX_NOT_FOUND when the two senses
// have no common hypernym, and Leacock-Chodorow VELKX_BAD_ARGUMENT for two
// parts of speech.
struct Measure {
    const char* name;
    int (*calculate)(int a, int b, int simulateRoot, double* similarity);
};

constexpr Measure kMeasures[] = {{"path", calcVelkXPathSimilarity},
                                 {"wup", calcVelkXWupSimilarity},
                                 {"lch", calcVelkXLchSimilarity}};

const Sense* findFirstSense(const Selection& selection, int pos) {
    for (const Sense& sense : selection.senses) {
        if (sense.pos == pos) return &sense;
    }
    return nullptr;
}

// The first part of speech, in lookup order, that both words have, and the
// first sense of each there, as NLTK's synsets(word, pos)[0] gives it; the
// first senses of the two when they share none.
void choosePair(const Selection& first, const Selection& second, Sense& a, Sense& b) {
    for (int pos = 0; pos < kPartsOfSpeech; ++pos) {
        const Sense* fromFirst = findFirstSense(first, pos);
        const Sense* fromSecond = findFirstSense(second, pos);
        if (fromFirst != nullptr && fromSecond != nullptr) {
            a = *fromFirst;
            b = *fromSecond;
            return;
        }
    }
    a = first.senses.front();
    b = second.senses.front();
}

void printSenseLine(const Sense& sense) {
    std::fprintf(answerStream(), "%s (%s)\n", nameSynset(sense.synset).c_str(),
                 joinSynsetWords(sense.synset).c_str());
}

}  // namespace

int runSimilarityCommand(Arguments arguments, const Options& options) {
    std::vector<std::string_view> words;
    if (!collectWords(arguments, words)) return kBadUsage;
    if (words.size() != 2) return reportUsageError("similarity takes two words");
    std::vector<Selection> selections;
    int status = selectEachWord(words, options, selections);
    if (status != kFound) return status;
    Sense a;
    Sense b;
    choosePair(selections[0], selections[1], a, b);
    JsonObject document;
    document.addText("command", "similarity")
        .add("first", describeSense(a).close())
        .add("second", describeSense(b).close());
    if (!options.json) {
        printSenseLine(a);
        printSenseLine(b);
    }
    for (const Measure& measure : kMeasures) {
        double value = 0;
        bool known = measure.calculate(a.synset, b.synset, 1, &value) == VELKX_OK;
        document.add(measure.name, known ? formatJsonNumber(value) : "null");
        if (options.json) continue;
        if (known) {
            std::fprintf(answerStream(), "%-5s %.6g\n", measure.name, value);
        } else {
            std::fprintf(answerStream(), "%-5s none\n", measure.name);
        }
    }
    if (options.json) printJson(document.close());
    return kFound;
}

}  // namespace velkcli
