// The velk host program's commands. main.cpp picks one by the first argument
// and hands it the remaining arguments; each command lives in its own file.
#pragma once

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
// Prints a command's error on standard error; returns the usage status 2.
int reportUsageError(std::string_view message);

}  // namespace velkcli
