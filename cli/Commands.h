// The velk host program's commands. main.cpp picks one by the first argument
// and hands it the remaining arguments; each command lives in its own file.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "Velk.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sCommandsId =
    "@(#)$Workfile: Commands.h $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

namespace velkcli {

using Arguments = std::span<const std::string_view>;

// Every command prints its answer on standard output and any error on
// standard error, and returns the process's exit status.

// velk synset N: the synset's part of speech, words with lex ids and gloss.
int runSynsetCommand(Arguments arguments);
// velk children N [relation names...]: the synset's edges.
int runChildrenCommand(Arguments arguments);
// velk lookup [--pos POS] WORD... (or velk WORD...): the senses of one lemma;
// several words are joined by spaces.
int runLookupCommand(Arguments arguments);
// velk path WORD1 WORD2 [--relations R,...] [--weights W,...] [--max-paths N]:
// every shortest path between senses of two words.
int runPathCommand(Arguments arguments);

// Reads a command's arguments in order. takeOption(i) gets each option, an
// argument that begins with '-' other than "-" alone, and may step i over the
// option's value; takeWord gets every other argument. "--" ends the options:
// what follows are words, even those that begin with '-'. Returns false as
// soon as takeOption does, which has then reported a usage error.
template <typename TakeOption, typename TakeWord>
bool walkArguments(Arguments arguments, TakeOption takeOption, TakeWord takeWord) {
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            takeWord(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (!takeOption(i)) {
            return false;
        }
    }
    return true;
}
// True when arguments[i] is the option name, given as "NAME VALUE" or
// "NAME=VALUE"; value is then the value, empty when none follows, and i the
// index of the last argument the option used.
bool takeOption(Arguments arguments, size_t& i, std::string_view name, std::string_view& value);

// Shared by the commands: texts for the codes of the public header.
const char* namePartOfSpeech(int pos);
// The relation code with this name (as nameRelation gives it, case ignored),
// or -1.
int findRelationCode(std::string_view name);
const char* nameRelation(int code);
// The synset's words, joined by ", ".
std::string joinSynsetWords(int synset);
// Adds a word to a lemma: several words make one lemma, joined by single
// spaces, and an underscore, as WordNet's own files write it, stands for a
// space.
void appendLemmaWord(std::string& lemma, std::string_view word);
// Reads a synset number in range, or prints an error and returns -1.
int parseSynsetNumber(std::string_view text);
// ASCII letters compare without their case; WordNet's names are ASCII.
bool equalIgnoringCase(std::string_view a, std::string_view b);
// Prints a command's error on standard error; returns the usage status 2.
int reportUsageError(std::string_view message);
// Reports an option the command does not know; returns the usage status 2.
int reportUnknownOption(std::string_view option);

}  // namespace velkcli
