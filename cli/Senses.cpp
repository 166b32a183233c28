// Sense selection: the senses one word argument names, wherever a command
// takes a word. A plain word gives all its senses, through its base forms;
// "dog#2", "dog#n#2", NLTK's "dog.n.02" and a sense key name one.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

VELK_IDENTIFY(sSensesId, "Senses.cpp");

namespace velkcli {

namespace {

// WordNet's files write a space inside a lemma as '_'; a quoted argument
// may hold runs of spaces. The lookups take single spaces.
std::string normalizeLemma(std::string_view word) {
    std::string lemma;
    bool pendingSpace = false;
    for (char c : word) {
        if (c == '_' || c == ' ' || c == '\t') {
            pendingSpace = !lemma.empty();
            continue;
        }
        if (pendingSpace) lemma += ' ';
        pendingSpace = false;
        lemma += c;
    }
    return lemma;
}

int keepFoundSense(void* host, int pos, const char* form, int senseNumber, int synset, int) {
    static_cast<std::vector<Sense>*>(host)->push_back({pos, form, senseNumber, synset});
    return 0;
}

// Through the base forms, or (with morphology off) the lemma's own senses:
// the lookup with no step.
void findSenses(const std::string& lemma, int pos, bool morphology, std::vector<Sense>& senses) {
    enumVelkXLookupSenses(keepFoundSense, &senses, lemma.c_str(), pos,
                          morphology ? VELKX_ALL_LOOKUP_STEPS : 0);
}

// The base forms other than the query itself, in the order found.
void noteShownForms(const std::string& lemma, Selection& selection) {
    for (const Sense& sense : selection.senses) {
        if (equalIgnoringCase(sense.lemma, lemma)) {
            selection.queryFound = true;
        } else if (std::find(selection.forms.begin(), selection.forms.end(), sense.lemma) ==
                   selection.forms.end()) {
            selection.forms.push_back(sense.lemma);
        }
    }
}

int reportNoSenses(const std::string& lemma, int pos) {
    if (pos == kAnyPartOfSpeech) return reportNotFound("no senses of '" + lemma + "' in WordNet");
    return reportNotFound("no " + std::string(namePartOfSpeech(pos)) + " senses of '" + lemma +
                          "' in WordNet");
}

int selectWordSenses(const std::string& lemma, int pos, const Options& options,
                     Selection& selection) {
    if (lemma.empty()) return reportUsageError("an empty word");
    findSenses(lemma, pos, options.morphology, selection.senses);
    if (selection.senses.empty()) return reportNoSenses(lemma, pos);
    noteShownForms(lemma, selection);
    return kFound;
}

// Keeps sense `number` (from 1) of those found.
int keepOneSense(int number, Selection& selection) {
    if (number > static_cast<int>(selection.senses.size())) {
        return reportNotFound("'" + selection.query + "' names no sense: there are " +
                              std::to_string(selection.senses.size()));
    }
    Sense chosen = selection.senses[number - 1];
    selection.senses.assign(1, chosen);
    return kFound;
}

int selectSenseKey(Selection& selection) {
    int synset = -1;
    int word = -1;
    if (getVelkXSenseOfKey(selection.query.c_str(), &synset, &word) != VELKX_OK) {
        return reportNotFound("no sense has the key '" + selection.query + "'");
    }
    int number = 0;
    getVelkXSenseNumber(synset, word, &number);
    selection.senses.push_back(
        {findPartOfSpeech(synset), lowerAscii(listSynsetWords(synset)[word]), number, synset});
    return kFound;
}

// "LEMMA.P.NN": NLTK's synset name, the lemma's sense NN of part of speech P,
// looked up as written.
bool splitNltkName(std::string_view text, std::string& lemma, int& pos, int& number) {
    size_t numberDot = text.rfind('.');
    if (numberDot == std::string_view::npos || numberDot < 3 || text[numberDot - 2] != '.') {
        return false;
    }
    std::string_view letter = text.substr(numberDot - 1, 1);
    if (letter.find_first_of("nvasr") != 0) return false;
    if (!parseNumber(text.substr(numberDot + 1), 0, 9999, number)) return false;
    lemma = normalizeLemma(text.substr(0, numberDot - 2));
    pos = parsePartOfSpeech(letter);
    return true;
}

// One rule for an "s" in a sense's name, NLTK's: the number counts among the
// adjective senses, satellites or not, and a name that lands on a head
// adjective names nothing (good.s.01 and good#s#1 as NLTK refuses
// good.s.01; good.s.02 and good#s#2 are the satellite "full, good").
int requireSatellite(bool satelliteNamed, int status, Selection& selection) {
    if (status != kFound || !satelliteNamed) return status;
    int isSatellite = 0;
    getVelkXSatellite(selection.senses[0].synset, &isSatellite);
    if (isSatellite) return status;
    selection.senses.clear();
    return reportNotFound("'" + selection.query + "' names a head adjective, not a satellite");
}

int selectNltkName(const std::string& lemma, int pos, int number, Selection& selection) {
    if (number == 0) return reportUsageError("'" + selection.query + "': senses count from 1");
    Options exact;
    exact.morphology = false;
    int status = selectWordSenses(lemma, pos, exact, selection);
    if (status != kFound) return status;
    bool satelliteNamed = selection.query[selection.query.rfind('.') - 1] == 's';
    return requireSatellite(satelliteNamed, keepOneSense(number, selection), selection);
}

// "WORD#N" or "WORD#P#N": sense N of the word's senses, or of its senses of
// part of speech P, as lookup lists them.
int selectNumberedSense(std::string_view text, size_t hash, const Options& options,
                        Selection& selection) {
    std::string_view word = text.substr(0, hash);
    std::string_view rest = text.substr(hash + 1);
    int pos = options.pos;
    size_t second = rest.find('#');
    bool satelliteNamed = false;
    if (second != std::string_view::npos) {
        pos = parsePartOfSpeech(rest.substr(0, second));
        satelliteNamed = equalIgnoringCase(rest.substr(0, second), "s");
        rest = rest.substr(second + 1);
    }
    int number = 0;
    if (word.empty() || (second != std::string_view::npos && pos == kAnyPartOfSpeech) ||
        !parseNumber(rest, 1, 9999, number)) {
        std::string message(text);
        message += ": write WORD#N or WORD#POS#N, N from 1 (dog#1, dog#n#1)";
        return reportUsageError(message);
    }
    int status = selectWordSenses(normalizeLemma(word), pos, options, selection);
    if (status != kFound) return status;
    return requireSatellite(satelliteNamed, keepOneSense(number, selection), selection);
}

}  // namespace

int selectSenses(std::string_view argument, const Options& options, Selection& selection) {
    selection = {};
    selection.query = argument;
    if (argument.find('%') != std::string_view::npos) return selectSenseKey(selection);
    std::string lemma;
    int pos = kAnyPartOfSpeech;
    int number = 0;
    if (splitNltkName(argument, lemma, pos, number)) {
        return selectNltkName(lemma, pos, number, selection);
    }
    size_t hash = argument.find('#');
    if (hash != std::string_view::npos) {
        return selectNumberedSense(argument, hash, options, selection);
    }
    return selectWordSenses(normalizeLemma(argument), options.pos, options, selection);
}

int selectEachWord(Arguments words, const Options& options, std::vector<Selection>& selections) {
    int worst = kFound;
    for (std::string_view word : words) {
        Selection selection;
        int status = selectSenses(word, options, selection);
        worst = std::max(worst, status);
        selections.push_back(std::move(selection));
    }
    return worst;
}

int selectCommandWords(std::string_view command, Arguments arguments, const Options& options,
                       std::vector<std::string_view>& words, std::vector<Selection>& selections) {
    if (!collectWords(arguments, words)) return kBadUsage;
    if (words.empty()) return reportUsageError(std::string(command) + " takes a word");
    return selectEachWord(words, options, selections);
}

void printFormsNote(const Selection& selection) {
    if (selection.forms.empty()) return;
    std::string forms;
    for (const std::string& form : selection.forms) forms += (forms.empty() ? "" : ", ") + form;
    std::fprintf(answerStream(), "%s: %sshowing %s\n", selection.query.c_str(),
                 selection.queryFound ? "also " : "", forms.c_str());
}

void printSelectionHeading(const Selection& selection, size_t wordCount, bool& first) {
    if (wordCount > 1)
        std::fprintf(answerStream(), "%s== %s ==\n", first ? "" : "\n", selection.query.c_str());
    first = false;
    printFormsNote(selection);
}

size_t printGroupHeading(const std::vector<Sense>& senses, size_t first) {
    size_t end = first;
    while (end < senses.size() && senses[end].pos == senses[first].pos &&
           senses[end].lemma == senses[first].lemma) {
        ++end;
    }
    size_t count = end - first;
    std::fprintf(answerStream(), "%s%s %s: %zu sense%s\n", first == 0 ? "" : "\n",
                 namePartOfSpeech(senses[first].pos), senses[first].lemma.c_str(), count,
                 count == 1 ? "" : "s");
    return count;
}

}  // namespace velkcli
