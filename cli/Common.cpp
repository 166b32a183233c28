// Argument parsing and messages shared by the velk commands.
#include <charconv>
#include <cstdio>
#include <string>

#include "Commands.h"

// Turns command-line text into option values, words, numbers and parts of speech, and reports what
// is wrong with it. The reporting functions all end in reportMessage, which writes to the error
// stream and keeps the message text. setBatchLine comes before the answering of a line: it sets
// the number that prefixes later messages and empties the kept text, so findLastMessage then
// speaks for that line alone.
VELK_IDENTIFY(sCommonId, "Common.cpp");

namespace velkcli {

namespace {

// The batch line being answered (0 outside a batch) and the last message
// reported for it.
int gBatchLine = 0;
std::string gLastMessage;

// Changes only A to Z, whatever the locale, so the bytes of a UTF-8 letter outside ASCII pass
// through as they are.
char lowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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

}  // namespace

// Spells out the names in kPosNames for the user, so the two have to change together.
const std::string_view kPosChoices =
    "n, v, a, s, r, noun, verb, adj, adjective, adv or adverb, in any case";

// Accepts "--lang=fra" and "--lang fra"; the second form moves i on to the value. With the name
// last, the result is still true, value is empty and i equals arguments.size(), so i must be
// checked before it is used as an index again.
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

bool collectWords(Arguments arguments, std::vector<std::string_view>& words) {
    return walkArguments(
        arguments,
        [&](size_t& i) {
            reportUnknownOption(arguments[i]);
            return false;
        },
        [&](std::string_view word) { words.push_back(word); });
}

// The whole text has to be a number: "12x" fails because next stops before end, though value
// already holds 12. Use value only after a true result.
bool parseNumber(std::string_view text, int least, int most, int& value) {
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && next == end && value >= least && value <= most;
}

int parseSynsetNumber(std::string_view text) {
    int count = getVelkSynsetCount();
    int value = -1;
    if (!parseNumber(text, 0, count - 1, value)) {
        std::string message(1, '\'');
        message.append(text).append("' is not a synset number (0 to ");
        reportMessage(message.append(std::to_string(count - 1)).append(")"));
        return -1;
    }
    return value;
}

// Text that matches no name gives kAnyPartOfSpeech without a message, so reporting it is left to
// the caller.
int parsePartOfSpeech(std::string_view text) {
    for (const PosName& known : kPosNames) {
        if (equalIgnoringCase(text, known.name)) return known.pos;
    }
    return kAnyPartOfSpeech;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerLetter(a[i]) != lowerLetter(b[i])) return false;
    }
    return true;
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = lowerLetter(c);
    return lower;
}

void setBatchLine(int number) {
    gBatchLine = number;
    gLastMessage.clear();
}

const std::string& findLastMessage() {
    return gLastMessage;
}

void reportMessage(std::string_view message, std::string_view after) {
    gLastMessage = message;
    std::string line = gBatchLine > 0 ? "line " + std::to_string(gBatchLine) + ": " : "";
    std::fprintf(errorStream(), "velk: %s%.*s%.*s\n", line.c_str(),
                 static_cast<int>(message.size()), message.data(), static_cast<int>(after.size()),
                 after.data());
}

int reportUsageError(std::string_view message) {
    reportMessage(message, " (see velk help)");
    return kBadUsage;
}

int reportUnknownOption(std::string_view option) {
    return reportUsageError("unknown option '" + std::string(option) + "'");
}

int reportNotFound(std::string_view message) {
    reportMessage(message);
    return kNotFound;
}

}  // namespace velkcli
