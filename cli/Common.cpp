// Texts and argument parsing shared by the velk commands.
#include <charconv>
#include <cstdio>
#include <string>

#include "Commands.h"
#include "Velk.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sCommonId =
    "@(#)$Workfile: Common.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

namespace velkcli {

namespace {

constexpr const char* kPosNames[] = {"noun", "verb", "adjective", "adverb"};

// Indexed by RelationCode.
constexpr const char* kRelationNames[VELK_RELATION_COUNT] = {"AlsoSee",
                                                             "Antonym",
                                                             "Attribute",
                                                             "Cause",
                                                             "DerivedFromAdjective",
                                                             "DerivationallyRelated",
                                                             "DomainTopic",
                                                             "DomainRegion",
                                                             "DomainUsage",
                                                             "Entailment",
                                                             "Hypernym",
                                                             "Hyponym",
                                                             "MemberHolonym",
                                                             "MemberMeronym",
                                                             "DomainMemberTopic",
                                                             "DomainMemberRegion",
                                                             "DomainMemberUsage",
                                                             "PartHolonym",
                                                             "PartMeronym",
                                                             "Participle",
                                                             "Pertainym",
                                                             "SimilarTo",
                                                             "SubstanceHolonym",
                                                             "SubstanceMeronym",
                                                             "VerbGroup"};

char lowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The callback carries no user pointer, so the words collect here for the
// length of one call.
std::string gWords;

int appendWord(int, const char* word, int) {
    if (!gWords.empty()) gWords += ", ";
    gWords += word;
    return 0;
}

}  // namespace

bool takeOption(Arguments arguments, size_t& i, std::string_view name, std::string_view& value) {
    std::string_view argument = arguments[i];
    if (argument.starts_with(name) && argument.size() > name.size() &&
        argument[name.size()] == '=') {
        value = argument.substr(name.size() + 1);
        return true;
    }
    if (argument != name) return false;
    if (++i == arguments.size()) {
        value = {};
        return true;
    }
    value = arguments[i];
    return true;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerLetter(a[i]) != lowerLetter(b[i])) return false;
    }
    return true;
}

std::string joinSynsetWords(int synset) {
    gWords.clear();
    enumVelkSynsetWords(appendWord, synset);
    return gWords;
}

void appendLemmaWord(std::string& lemma, std::string_view word) {
    if (!lemma.empty()) lemma += ' ';
    for (char c : word) lemma += c == '_' ? ' ' : c;
}

const char* namePartOfSpeech(int pos) {
    if (pos < 0 || pos > 3) return "unknown part of speech";
    return kPosNames[pos];
}

const char* nameRelation(int code) {
    if (code < 0 || code >= VELK_RELATION_COUNT) return "unknown relation";
    return kRelationNames[code];
}

int findRelationCode(std::string_view name) {
    for (int code = 0; code < VELK_RELATION_COUNT; ++code) {
        if (equalIgnoringCase(name, kRelationNames[code])) return code;
    }
    return -1;
}

int parseSynsetNumber(std::string_view text) {
    int count = getVelkSynsetCount();
    int value = -1;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || next != end || value < 0 || value >= count) {
        std::fprintf(stderr, "velk: '%.*s' is not a synset number (0 to %d)\n",
                     static_cast<int>(text.size()), text.data(), count - 1);
        return -1;
    }
    return value;
}

int reportUsageError(std::string_view message) {
    std::fprintf(stderr, "velk: %.*s (see velk help)\n", static_cast<int>(message.size()),
                 message.data());
    return 2;
}

int reportUnknownOption(std::string_view option) {
    return reportUsageError("unknown option '" + std::string(option) + "'");
}

}  // namespace velkcli
