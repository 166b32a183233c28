// velk lookup [--pos POS] [--exact] [--lang LANG] WORD... (or velk WORD...):
// every sense of each word, by part of speech in sense order, each with its
// synset's words and gloss (with --lang, LanguageCommands.cpp's lookup).
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

// Answers a lookup as text or as one JSON document. selectCommandWords first turns the arguments
// into one selection of senses per word; the text path then prints each selection in runs of one
// lemma and part of speech, while the JSON path builds an object per word. Both return the status
// of the selection step, so a partial answer still reports the word that failed.
VELK_IDENTIFY(sLookupCommandId, "LookupCommand.cpp");

namespace velkcli {

namespace {

// As wn -over: the sense's tag count in parentheses, when it has one.
void printSense(const Sense& sense, const Options& options) {
    int tags = findTagCount(sense.synset, findWordOfLemma(sense.synset, sense.lemma));
    std::string count;
    if (tags > 0) count.append("(").append(std::to_string(tags)).append(") ");
    Options shown = options;
    shown.glosses = false;
    std::fprintf(answerStream(), "%4d. %s%s  [%s, synset %d]\n", sense.number + 1, count.c_str(),
                 showSynset(sense.synset, shown).c_str(), nameSynset(sense.synset).c_str(),
                 sense.synset);
    std::fprintf(answerStream(), "      %s\n", readSynsetText(getVelkXGloss, sense.synset).c_str());
}

void printSelection(const Selection& selection, const Options& options) {
    const std::vector<Sense>& senses = selection.senses;
    for (size_t first = 0; first < senses.size();) {
        size_t count = printGroupHeading(senses, first);
        for (size_t k = first; k < first + count; ++k) printSense(senses[k], options);
        // Steps to the next run: with 7 noun senses and then 1 verb sense, first goes 0, 7, 8 and
        // the loop ends.
        first += count;
    }
}

std::string describeSelection(const Selection& selection) {
    std::vector<std::string> senses;
    for (const Sense& sense : selection.senses) senses.push_back(describeSense(sense).close());
    return describeSelectionHead(selection).add("senses", joinJsonArray(senses)).close();
}

}  // namespace

int runLookupCommand(Arguments arguments, const Options& options) {
    if (!options.languages.empty()) return runLanguageLookup(arguments, options);
    std::vector<std::string_view> words;
    std::vector<Selection> selections;
    int status = selectCommandWords("lookup", arguments, options, words, selections);
    if (status == kBadUsage) return status;
    if (options.json) {
        std::vector<std::string> answers;
        for (const Selection& selection : selections)
            answers.push_back(describeSelection(selection));
        printCommandJson("lookup", "words", joinJsonArray(answers));
        return status;
    }
    bool first = true;
    for (const Selection& selection : selections) {
        if (selection.senses.empty()) continue;
        printSelectionHeading(selection, words.size(), first);
        printSelection(selection, options);
    }
    return status;
}

}  // namespace velkcli
