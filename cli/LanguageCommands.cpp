// --lang LANG: the languages of the Open Multilingual Wordnet that the
// companion finds (libvelkl): velk --lang fra chien looks a French lemma
// up, velk synset N --lang fra (or all) shows the synset's texts in them.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

// Answers lookups and synset displays in the languages the user chose. parseLanguageList turns the
// option's text into language indexes, and the other functions take those indexes, usually from
// options.languages. Texts come from the companion library through its buffer and callback calls,
// are copied into strings and vectors, and are then either printed as indented lines or built into
// JSON.
VELK_IDENTIFY(sLanguageCommandsId, "LanguageCommands.cpp");

namespace velkcli {

// Asks twice: the first call, with no buffer, only learns the size, and the second fills a string
// of that size. A failure yields an empty string, the same as a field with no text.
std::string readLanguageText(int language, int field) {
    size_t needed = 0;
    if (getVelkXLanguageText(language, field, nullptr, 0, &needed) != VELKX_BUFFER_TOO_SMALL &&
        needed == 0) {
        return {};
    }
    std::string text(needed, '\0');
    if (getVelkXLanguageText(language, field, text.data(), text.size(), nullptr) != VELKX_OK) {
        return {};
    }
    // The size counts the terminating null, which a std::string must not carry as a character of
    // its own: "fra" arrives as 4 bytes and leaves as 3.
    text.pop_back();
    return text;
}

std::vector<std::string> listLanguageTexts(int synset, int language, int kind) {
    std::vector<std::string> texts;
    enumVelkXSynsetLanguageTexts(keepText, &texts, synset, language, kind);
    return texts;
}

// The braces fill LanguageTexts by position, so these calls have to stay in the order of its
// fields.
LanguageTexts readLanguageTexts(int synset, int language) {
    return {listLanguageTexts(synset, language, VelkXLanguageLemmas),
            listLanguageTexts(synset, language, VelkXLanguageDefinitions),
            listLanguageTexts(synset, language, VelkXLanguageExamples)};
}

// Synsets keep the order in which the library delivers them. With pos set to kAnyPartOfSpeech none
// is dropped; otherwise those of another part of speech are left out, so an empty result can also
// mean that the lemma exists only as a different one.
std::vector<int> findLanguageSynsets(std::string_view word, int language, int pos) {
    struct Found {
        std::vector<int> synsets;
        int pos;
    } found{{}, pos};
    // The library takes a C string, and a string_view need not end in a null, hence the copy.
    std::string lemma(word);
    // The callback is a plain function pointer and cannot capture, so both the filter and the
    // result list travel through the host pointer.
    enumVelkXLanguageSynsets(
        [](void* host, int synset) {
            Found& found = *static_cast<Found*>(host);
            if (found.pos == kAnyPartOfSpeech || findPartOfSpeech(synset) == found.pos) {
                found.synsets.push_back(synset);
            }
            return 0;
        },
        &found, lemma.c_str(), language);
    return found.synsets;
}

namespace {

std::string listLanguageCodes() {
    int count = 0;
    // If the call fails, count keeps its 0 and the list comes out empty.
    getVelkXLanguageCount(&count);
    std::string codes;
    for (int language = 0; language < count; ++language) {
        if (language > 0) codes += ' ';
        codes += readLanguageText(language, VelkXLanguageCode);
    }
    return codes;
}

std::string joinTexts(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

// The JSON texts of a synset in one language: its code, lemmas,
// definitions and examples.
JsonObject describeLanguageTexts(int language, const LanguageTexts& texts) {
    JsonObject object;
    // addText takes plain text, while add takes a value that is already JSON, as the arrays here
    // are.
    object.addText("lang", readLanguageText(language, VelkXLanguageCode))
        .add("lemmas", listJsonTexts(texts.lemmas))
        .add("definitions", listJsonTexts(texts.definitions))
        .add("examples", listJsonTexts(texts.examples));
    return object;
}

// "  fra: chien, Canis familiaris" and its definitions and examples, as
// lines under a synset; nothing when the language gives the synset none.
void printLanguageTexts(int synset, int language, const char* indent) {
    LanguageTexts texts = readLanguageTexts(synset, language);
    if (texts.empty()) return;
    std::string code = readLanguageText(language, VelkXLanguageCode);
    std::fprintf(answerStream(), "%s%s: %s\n", indent, code.c_str(),
                 joinTexts(texts.lemmas, ", ").c_str());
    for (const std::string& definition : texts.definitions)
        std::fprintf(answerStream(), "%s  %s\n", indent, definition.c_str());
    for (const std::string& example : texts.examples)
        std::fprintf(answerStream(), "%s  \"%s\"\n", indent, example.c_str());
}

}  // namespace

// Appends to languages and leaves what is already there. On a false result the message has been
// reported, and the codes before the unknown one have already been added, so the list should not
// be used.
bool parseLanguageList(std::string_view list, std::vector<int>& languages) {
    int count = 0;
    if (getVelkXLanguageCount(&count) != VELKX_OK) {
        reportUsageError(
            "--lang: this velk finds no languages (libvelkl, built with "
            "-DVELK_LANGUAGES_DIR, beside libvelkx)");
        return false;
    }
    // Only the whole list may be "all"; in "fra,all" it is looked up as a language code like any
    // other.
    if (list == "all") {
        for (int language = 0; language < count; ++language) languages.push_back(language);
        return true;
    }
    size_t at = 0;
    // The test is <= so that the piece after a last comma is looked up too. For "fra," the second
    // round starts at 4, the size, and looks up an empty code; at then becomes 5 and the loop
    // would end. An empty list likewise gets one round.
    while (at <= list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string_view::npos) end = list.size();
        std::string code(list.substr(at, end - at));
        int language = -1;
        if (findVelkXLanguage(code.c_str(), &language) != VELKX_OK) {
            std::string message = "--lang: unknown language '";
            message += code;
            message += "'; use all or one of ";
            message += listLanguageCodes();
            reportUsageError(message);
            return false;
        }
        languages.push_back(language);
        at = end + 1;
    }
    return true;
}

// Goes through every pair of word and language. One pair without synsets is enough to make the
// final status kNotFound, but the remaining pairs are still answered, and later hits do not reset
// it.
int runLanguageLookup(Arguments arguments, const Options& options) {
    std::vector<std::string_view> words;
    if (!collectWords(arguments, words)) return kBadUsage;
    if (words.empty()) return reportUsageError("lookup takes a word");
    int status = kFound;
    std::vector<std::string> answers;
    bool first = true;
    for (std::string_view word : words) {
        for (int language : options.languages) {
            std::string code = readLanguageText(language, VelkXLanguageCode);
            std::vector<int> synsets = findLanguageSynsets(word, language, options.pos);
            if (synsets.empty()) {
                status = reportNotFound("no " + code + " lemma '" + std::string(word) + "'");
            }
            // In JSON a pair without synsets still gets its entry, with an empty array, so the
            // answers match the pairs asked for one to one. The text form skips such a pair,
            // leaving just the message on the error stream.
            if (options.json) {
                std::vector<std::string> items;
                for (int synset : synsets) {
                    JsonObject item = describeSynsetRef(synset);
                    item.add("texts",
                             describeLanguageTexts(language, readLanguageTexts(synset, language))
                                 .close());
                    items.push_back(item.close());
                }
                answers.push_back(JsonObject()
                                      .addText("query", word)
                                      .addText("lang", code)
                                      .add("synsets", joinJsonArray(items))
                                      .close());
                continue;
            }
            if (synsets.empty()) continue;
            std::fprintf(answerStream(), "%s%s %.*s\n", first ? "" : "\n", code.c_str(),
                         static_cast<int>(word.size()), word.data());
            // Cleared only once a heading is printed, so the blank line separates printed blocks
            // and a skipped pair leaves no gap.
            first = false;
            for (size_t k = 0; k < synsets.size(); ++k) {
                std::fprintf(answerStream(), "%4zu. %s  [%s, synset %d]\n", k + 1,
                             showSynset(synsets[k], options).c_str(),
                             nameSynset(synsets[k]).c_str(), synsets[k]);
                // Six spaces match the width of the "%4zu. " number above, which lines the texts
                // up under the synset.
                printLanguageTexts(synsets[k], language, "      ");
            }
        }
    }
    // Printed once after the loops, so that all pairs form a single JSON document.
    if (options.json) printCommandJson("lookup", "words", joinJsonArray(answers));
    return status;
}

void printSynsetLanguages(int synset, const Options& options) {
    if (options.languages.empty()) return;
    std::fprintf(answerStream(), "languages:\n");
    for (int language : options.languages) printLanguageTexts(synset, language, "  ");
}

// Languages that have nothing for the synset are left out, so an entry is identified by its "lang"
// code and not by its position in options.languages.
std::string describeSynsetLanguages(int synset, const Options& options) {
    std::vector<std::string> items;
    for (int language : options.languages) {
        LanguageTexts texts = readLanguageTexts(synset, language);
        if (!texts.empty()) items.push_back(describeLanguageTexts(language, texts).close());
    }
    return joinJsonArray(items);
}

}  // namespace velkcli
