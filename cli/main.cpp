// velk: a command-line host over the Velk library.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "Commands.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sMainId =
    "@(#)$Workfile: main.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

namespace {

using velkcli::Arguments;

struct Command {
    std::string_view name;
    int (*run)(Arguments);
};

constexpr Command kCommands[] = {
    {"synset", velkcli::runSynsetCommand},
    {"children", velkcli::runChildrenCommand},
    {"lookup", velkcli::runLookupCommand},
    {"path", velkcli::runPathCommand},
};

constexpr const char* kUsage =
    "usage: velk [--pos POS] [--] WORD...            senses of each word (same as lookup)\n"
    "       velk lookup [--pos POS] [--] WORD...     senses of each word; POS is one of\n"
    "                                                WordNet's letters n, v, a, s, r (s, a\n"
    "                                                satellite, is an adjective too) or noun,\n"
    "                                                verb, adj, adjective, adv, adverb, in any\n"
    "                                                case; -- ends the options\n"
    "       velk synset N                            part of speech, words and gloss of synset N\n"
    "       velk children N [RELATION...]            edges of synset N (all relations when none\n"
    "                                                given; names as in Velk.h, e.g. Hypernym)\n"
    "       velk path WORD1 WORD2 [OPTIONS]          every shortest path between senses of two\n"
    "                                                words; options: --relations R,... (default\n"
    "                                                Hypernym,Hyponym), --weights W,... (1 to\n"
    "                                                10000, one for all or one per relation),\n"
    "                                                --max-paths N (default 100)\n"
    "       velk help                                this text\n";

bool isHelpRequest(std::string_view word) {
    return word == "help" || word == "-h" || word == "--help";
}

const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

int runCommand(Arguments words) {
    if (words.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (isHelpRequest(words[0])) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (const Command* command = findCommand(words[0])) return command->run(words.subspan(1));
    return velkcli::runLookupCommand(words);
}

// Standard output is buffered, so a write that fails (a full disk, a closed
// pipe) shows only here, at the last flush, or in the stream's error flag
// from an earlier one; an answer cut short must not end with status 0.
int finishOutput(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "velk: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + 1, argv + argc);
    return finishOutput(runCommand(words));
}
