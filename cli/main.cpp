// velk: a command-line host over the Velk companion library. One table names
// every command with its usage, summary and handler; the help texts, the
// dispatch and the batch mode are built from it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"

// Turns a command line into one call of a handler from kCommands, and its result into the exit
// status. readCommandLine takes the shared options out, runCommandLine finds the command or falls
// back to lookup, checkOptions refuses options the command does not take, and the handler gets the
// arguments left. runBatch sends each line of standard input through the same runCommandLine with
// the options given beside --batch; a batch inside a batch is refused, so this goes one level
// deep. In main, chooseRelease has to come before all this, because readCommandLine treats
// --release as an error.
VELK_IDENTIFY(sMainId, "main.cpp");

namespace {

using namespace velkcli;

// What a command accepts beyond its own options.
enum CommandFlags : unsigned {
    kTakesWords = 1,     // --pos and --exact: the command takes words
    kTakesDot = 2,       // --dot
    kTakesLanguages = 4  // --lang: lookup and synset
};

struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    // Gets the arguments after the command's name, with the shared options already taken out; what
    // it returns becomes the exit status or counts toward the batch's.
    int (*run)(Arguments arguments, const Options& options);
    unsigned flags;
    std::string_view notes = {};  // more for velk help COMMAND
};

// Makes a handler of the table's signature out of a search name, so that many commands can share
// runSearchCommand. The name is a template argument because a plain function pointer has no place
// to carry it.
template <const char* kName>
int runSearch(Arguments arguments, const Options& options) {
    return runSearchCommand(kName, arguments, options);
}
// Named arrays and not literals in the table: a string literal cannot be a template argument,
// while an array of static storage can.
constexpr char kSynonyms[] = "synonyms";
constexpr char kAntonyms[] = "antonyms";
constexpr char kCoordinates[] = "coordinates";
constexpr char kDerived[] = "derived";
constexpr char kDomains[] = "domains";
constexpr char kDomainTerms[] = "domain-terms";
constexpr char kMeronyms[] = "meronyms";
constexpr char kHolonyms[] = "holonyms";
constexpr char kPertainyms[] = "pertainyms";
constexpr char kAttributes[] = "attributes";
constexpr char kEntailments[] = "entailments";
constexpr char kCauses[] = "causes";

// Declared ahead because kCommands points at both handlers, while their bodies read the table or
// stand after it.
int runHelpCommand(Arguments arguments, const Options& options);
int runVersionCommand(Arguments arguments, const Options& options);

constexpr Command kCommands[] = {
    {"lookup", "lookup [--pos POS] [--exact] [--lang LANG] WORD...",
     "the senses of each word, with the words and gloss of each synset; velk WORD... is the same",
     runLookupCommand, kTakesWords | kTakesLanguages},
    {"hypernyms", "hypernyms [--depth N] WORD...",
     "each sense's hypernyms, instance hypernyms too, as a tree up to the roots (wn -hypen)",
     runHypernymsCommand, kTakesWords | kTakesDot},
    {"hyponyms", "hyponyms [--depth N | --tree] WORD...",
     "each sense's hyponyms, N levels down (default 1: wn -hypon) or all of them (--tree: wn "
     "-treen)",
     runHyponymsCommand, kTakesWords | kTakesDot},
    {"synonyms", "synonyms [--groups] WORD...",
     "each sense's synset with its hypernyms (nouns, verbs), its satellites or head "
     "(adjectives) and its also-see synsets (wn -syns); --groups: the verb senses grouped by "
     "similar meaning (wn -simsv)",
     runSearch<kSynonyms>, kTakesWords},
    {"antonyms", "antonyms WORD...",
     "the antonyms of each sense's word, an adjective's with the antonym's satellites; a "
     "satellite's through its head, indirect (wn -ants)",
     runSearch<kAntonyms>, kTakesWords},
    {"coordinates", "coordinates WORD...",
     "each sense's hypernyms and their hyponyms: its sisters (wn -coor)", runSearch<kCoordinates>,
     kTakesWords},
    {"derived", "derived WORD...", "the derivationally related forms of each sense (wn -deri)",
     runSearch<kDerived>, kTakesWords},
    {"domains", "domains WORD...", "the topic, region and usage domains of each sense (wn -domn)",
     runSearch<kDomains>, kTakesWords},
    {"domain-terms", "domain-terms WORD...",
     "the terms of each sense's domain: topic, region and usage (wn -domt)",
     runSearch<kDomainTerms>, kTakesWords},
    {"meronyms", "meronyms [--tree] WORD...",
     "each sense's part, member and substance meronyms (wn -meron); --tree: theirs too, and "
     "those of every hypernym up to the roots (wn -hmern)",
     runSearch<kMeronyms>, kTakesWords},
    {"holonyms", "holonyms [--tree] WORD...",
     "each sense's part, member and substance holonyms (wn -holon); --tree: theirs too (wn "
     "-hholn)",
     runSearch<kHolonyms>, kTakesWords},
    {"pertainyms", "pertainyms WORD...",
     "what an adjective pertains to, with that synset's hypernyms, or the adjective an adverb is "
     "derived from (wn -pert)",
     runSearch<kPertainyms>, kTakesWords},
    {"attributes", "attributes WORD...",
     "a noun's adjective values, an adjective's noun attributes (wn -attr)", runSearch<kAttributes>,
     kTakesWords},
    {"entailments", "entailments WORD...", "what each verb sense entails, recursively (wn -enta)",
     runSearch<kEntailments>, kTakesWords},
    {"causes", "causes WORD...", "what each verb sense causes, recursively (wn -caus)",
     runSearch<kCauses>, kTakesWords},
    {"frames", "frames WORD...",
     "each verb sense's example sentences, or where it has none its generic frames: *> for "
     "every word of the synset, => for the word's own (wn -framv)",
     runFramesCommand, kTakesWords},
    {"familiarity", "familiarity WORD...",
     "per part of speech, the word's polysemy count and wn's familiarity for it (wn -faml)",
     runFamiliarityCommand, kTakesWords},
    {"grep", "grep [--pos POS] TEXT...",
     "the lemmas that hold the text, per part of speech in index order (wn -grep)", runGrepCommand,
     kTakesWords},
    {"relation", "relation RELATION WORD...",
     "the edges of one relation leaving each sense (part_meronyms, PartMeronym, ...)",
     runRelationCommand, kTakesWords},
    {"relations", "relations", "the relation names: Velk.h's and NLTK's", runRelationsCommand, 0},
    {"path", "path [--relations R,...] [--weights W,...] [--max-paths N] WORD1 WORD2",
     "every shortest path between senses of two words (default relations Hypernym,Hyponym; "
     "weights 1 to 10000, one for all or one per relation; at most N paths, default 100)",
     runPathCommand, kTakesWords | kTakesDot,
     "The distance counts the edges of the relations followed, up and down in any order; "
     "velk similarity's path figure is NLTK's, through a common hypernym (see velk help "
     "similarity)."},
    {"similarity", "similarity WORD1 WORD2",
     "NLTK's path, Wu-Palmer and Leacock-Chodorow similarities; plain words take their first "
     "senses in the first part of speech both have",
     runSimilarityCommand, kTakesWords,
     "Two figures of distance: path here is NLTK's path similarity, 1 / (d + 1), where d "
     "counts the hypernym edges up from one sense to a common hypernym and down to the other "
     "(dog, cat: 4 edges through carnivore, 0.2). velk path counts the edges of the relations "
     "it follows in any order, up and down alike (dog, cat: 3 edges, dog up to domestic animal, "
     "down to domestic cat, up to cat), so its distance can be shorter."},
    {"synset", "synset [--lang LANG,...|all] N",
     "synset number N: part of speech, words with lex ids, gloss; with --lang, its lemmas, "
     "definitions and examples in those languages",
     runSynsetCommand, kTakesLanguages},
    {"children", "children N [RELATION...]",
     "the edges leaving synset N, all of them or those of the relations named", runChildrenCommand,
     0},
    {"serve", "serve [--port N] [--host H]",
     "a web server on this machine: the database in a browser, and every command's JSON "
     "document at /api/COMMAND (docs/cli.md)",
     runServeCommand, 0,
     "It prints its URL first and answers until SIGTERM or SIGINT; --port 0 (the default) "
     "takes a free port, --host another address than 127.0.0.1 (other machines can then "
     "reach it)."},
    {"version", "version", "the program's and library's versions and the WordNet release",
     runVersionCommand, 0},
    {"help", "help [COMMAND | wn]", "all commands, or one; wn: the velk command of each wn search",
     runHelpCommand, 0},
};

// Each search of Princeton's wn and the velk command that answers it. The
// letters are the parts of speech the option takes (wn -synsn, -synsv, ...),
// each one --pos LETTER.
struct WnSearch {
    std::string_view option;
    // When empty, option is the whole spelling; otherwise it is a stem that is valid only with one
    // of these letters after it.
    std::string_view letters;
    std::string_view command;
};

constexpr WnSearch kWnSearches[] = {
    {"-over", "", "lookup WORD"},
    {"-syns", "nvar", "synonyms WORD"},
    {"-simsv", "", "synonyms --groups --pos v WORD"},
    {"-ants", "nvar", "antonyms WORD"},
    {"-faml", "nvar", "familiarity WORD"},
    {"-hype", "nv", "hypernyms WORD"},
    {"-hypo", "nv", "hyponyms WORD"},
    {"-tree", "nv", "hyponyms --tree WORD"},
    {"-coor", "nv", "coordinates WORD"},
    {"-deri", "nvar", "derived WORD"},
    {"-domn", "nvar", "domains WORD"},
    {"-domt", "nvar", "domain-terms WORD"},
    {"-subsn", "", "relation substance_meronyms --pos n WORD"},
    {"-partn", "", "relation part_meronyms --pos n WORD"},
    {"-membn", "", "relation member_meronyms --pos n WORD"},
    {"-meron", "", "meronyms --pos n WORD"},
    {"-hmern", "", "meronyms --tree --pos n WORD"},
    {"-sprtn", "", "relation part_holonyms --pos n WORD"},
    {"-smemn", "", "relation member_holonyms --pos n WORD"},
    {"-ssubn", "", "relation substance_holonyms --pos n WORD"},
    {"-holon", "", "holonyms --pos n WORD"},
    {"-hholn", "", "holonyms --tree --pos n WORD"},
    {"-entav", "", "entailments --pos v WORD"},
    {"-framv", "", "frames --pos v WORD"},
    {"-causv", "", "causes --pos v WORD"},
    {"-pert", "ar", "pertainyms WORD"},
    {"-attr", "na", "attributes WORD"},
    {"-grep", "nvar", "grep TEXT"},
    {"-g", "", "--glosses"},
    {"-a", "", "--lexfiles"},
    {"-o", "", "--offsets"},
    {"-s", "", "--sense-numbers"},
    {"-n#", "", "WORD#POS#N (dog#n#2)"},
    {"-l", "", "version (the licence is the file WORDNET-LICENSE)"},
    {"-h", "", "help COMMAND"},
};

// The velk command line of a wn option, "" for none: -hypen gives
// "hypernyms --pos n WORD".
std::string translateWnOption(std::string_view option) {
    // Brings -n1, -n25 and the like to the one spelling in the table. "-n#" itself is left alone,
    // since '#' is no digit, and so matches its entry when printWnTable asks for it.
    if (option.size() > 2 && option.starts_with("-n") &&
        option.find_first_not_of("0123456789", 2) == std::string_view::npos) {
        option = "-n#";
    }
    for (const WnSearch& search : kWnSearches) {
        // An entry without letters has to match whole. One with letters needs exactly one
        // character more than its stem, and that must be among the letters: "-hypen" is "-hype"
        // and 'n', while "-hype" and "-hypea" match nothing.
        if (option == search.option && search.letters.empty()) return std::string(search.command);
        if (search.letters.empty() || !option.starts_with(search.option) ||
            option.size() != search.option.size() + 1 ||
            search.letters.find(option.back()) == std::string_view::npos) {
            continue;
        }
        std::string command(search.command);
        // Splits "hypernyms WORD" at position 9, so that " --pos n" lands between the command and
        // its word.
        size_t space = command.find(' ');
        return command.substr(0, space) + " --pos " + option.back() + command.substr(space);
    }
    return "";
}

void printWnTable(std::FILE* stream) {
    std::fputs("Princeton's wn searches and their velk commands (velk help wn):\n", stream);
    for (const WnSearch& search : kWnSearches) {
        std::vector<std::string> options;
        // Writes each stem out once per letter, "-hype" with "nv" as -hypen and -hypev, and
        // translates these as readCommandLine does, so that the table and the error message agree.
        for (char letter : search.letters) options.push_back(std::string(search.option) + letter);
        if (search.letters.empty()) options.emplace_back(search.option);
        for (const std::string& option : options) {
            std::fprintf(stream, "  wn %-8s velk %s\n", option.c_str(),
                         translateWnOption(option).c_str());
        }
    }
}

constexpr const char* kCommonHelp =
    "Options of every command (anywhere before --; -- ends the options):\n"
    "  --json        one JSON document per answer (docs/cli.md)\n"
    "  --dot         a Graphviz graph (path, hypernyms, hyponyms)\n"
    "  --pos POS     only senses of POS: n, v, a, s, r, noun, verb, adj, adverb, ...\n"
    "  --exact       look words up as written, without their base forms\n"
    "  --offsets, --lexfiles, --sense-numbers, --glosses\n"
    "                show each synset's offset, lexicographer file, its words' sense\n"
    "                numbers, its gloss (wn -o, -a, -s, -g)\n"
    "  --lang LANG   lookup: the words are lemmas of that language (fra, ita_iwn,\n"
    "                fra,ita or all); synset: its texts in them (docs/languages.md)\n"
    "  --batch       read one command line per line of standard input\n"
    "  --release ID  the release to read: this program's (velk version names it),\n"
    "                or another built beside it (wn31, oewn2025), run as velk-ID\n"
    "  --help, -h    help; --version: versions\n"
    "A WORD is one lemma (hot_dog or \"hot dog\"); an inflected word shows its base\n"
    "forms (dogs: showing dog). It names one sense as dog#2 (the second sense as\n"
    "lookup lists them), dog#n#2 (the second noun sense), dog.n.02 (NLTK's name)\n"
    "or a sense key (dog%1:05:00::); an s (dog#s#2, good.s.02) counts the\n"
    "adjective senses and names a satellite only.\n"
    "The first word is never looked up when it names a command: velk lookup path\n"
    "or velk -- path looks up the word path.\n"
    "Exit status: 0 answered, 1 not found (or the output could not be written),\n"
    "2 bad usage. A batch exits with the greatest status of its lines.\n";

const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        // Letter case counts here, so "Path" is not the command path; findNearCommand is what
        // catches such spellings.
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::string describeCommand(const Command& command) {
    return JsonObject()
        .addText("name", command.name)
        .addText("usage", "velk " + std::string(command.usage))
        .addText("summary", command.summary)
        .close();
}

// Prints text in lines of at most 79 columns, the first starting at column
// `at` and every later one indented to `indent`.
void printWrapped(std::FILE* stream, std::string_view text, size_t at, size_t indent) {
    constexpr size_t kWidth = 79;
    // The caller has already written up to this column; nothing here moves the cursor there.
    size_t column = at;
    while (!text.empty()) {
        size_t end = text.find(' ');
        std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The 1 is the blank before the word: at column 70 a word of 8 letters ends at 79 and
        // stays, one of 9 moves to the next line. A line that holds nothing yet is never broken,
        // so a word wider than the line is written whole and not preceded by endless breaks.
        if (column > indent && column + 1 + word.size() > kWidth) {
            std::fprintf(stream, "\n%*s", static_cast<int>(indent), "");
            column = indent;
        } else if (column > at) {
            std::fputc(' ', stream);
            ++column;
        }
        std::fwrite(word.data(), 1, word.size(), stream);
        column += word.size();
    }
    std::fputc('\n', stream);
}

void printCommandHelp(const Command& command) {
    std::fprintf(answerStream(), "usage: velk %.*s\n  ", static_cast<int>(command.usage.size()),
                 command.usage.data());
    printWrapped(answerStream(), command.summary, 2, 2);
    if (!command.notes.empty()) {
        std::fputs("\n  ", answerStream());
        printWrapped(answerStream(), command.notes, 2, 2);
    }
    std::fputs("\n", answerStream());
    std::fputs(kCommonHelp, answerStream());
}

void printGeneralHelp(std::FILE* stream) {
    std::fputs("usage: velk [OPTIONS] WORD...     the senses of each word (velk lookup)\n", stream);
    for (const Command& command : kCommands) {
        std::fprintf(stream, "       velk %.*s\n", static_cast<int>(command.usage.size()),
                     command.usage.data());
    }
    std::fputs("\nCommands:\n", stream);
    for (const Command& command : kCommands) {
        std::fprintf(stream, "  %-11.*s ", static_cast<int>(command.name.size()),
                     command.name.data());
        printWrapped(stream, command.summary, 14, 14);
    }
    std::fputs("\n", stream);
    std::fputs(kCommonHelp, stream);
}

int runHelpCommand(Arguments arguments, const Options& options) {
    if (arguments.size() > 1) return reportUsageError("help takes at most one command");
    const Command* asked = nullptr;
    if (!arguments.empty()) {
        asked = findCommand(arguments[0]);
        if (asked == nullptr && arguments[0] == "wn" && !options.json) {
            printWnTable(answerStream());
            return kFound;
        }
        if (asked == nullptr)
            return reportUsageError("no command '" + std::string(arguments[0]) + "'");
    }
    if (options.json) {
        std::vector<std::string> items;
        for (const Command& command : kCommands) {
            if (asked == nullptr || asked == &command) items.push_back(describeCommand(command));
        }
        printCommandJson("help", "commands", joinJsonArray(items));
    } else if (asked != nullptr) {
        printCommandHelp(*asked);
    } else {
        printGeneralHelp(answerStream());
    }
    return kFound;
}

int runVersionCommand(Arguments arguments, const Options& options) {
    if (!arguments.empty()) return reportUsageError("version takes no arguments");
    int major = 0;
    int minor = 0;
    getVelkVersion(&major, &minor);
    char release[VELKX_TEXT_BUFFER_SIZE] = "";
    getVelkXRelease(release, sizeof release, nullptr);
    std::string library = std::to_string(major) + "." + std::to_string(minor);
    if (options.json) {
        printJson(JsonObject()
                      .addText("command", "version")
                      .addText("program", VELK_VERSION_STRING)
                      .addText("library", library)
                      .addText("wordnet", release)
                      .close());
    } else {
        std::fprintf(answerStream(), "velk %s\nlibrary interface %s\n%s\n", VELK_VERSION_STRING,
                     library.c_str(), release);
    }
    return kFound;
}

// The options main reads for every command, and where they came from.
struct CommandLine {
    Options options;
    bool help = false;
    bool version = false;
    bool batch = false;
    bool posGiven = false;
    bool exactGiven = false;
    bool languagesGiven = false;
    // Views of the caller's strings, which therefore have to outlive the line: argv in main, the
    // split words in runBatch.
    std::vector<std::string_view> rest;  // the command and its own arguments
};

// Returns false after reporting a usage error.
bool takePosOption(Arguments arguments, size_t& i, CommandLine& line) {
    std::string_view name;
    // The caller has already matched the option, so the result is not needed; a missing value
    // shows as an empty name below. The index goes in by reference because the value may be the
    // next argument.
    takeOption(arguments, i, "--pos", name);
    line.options.pos = parsePartOfSpeech(name);
    line.posGiven = true;
    // kAnyPartOfSpeech doubles as the sign that the name was not understood, as no --pos may ask
    // for it.
    if (line.options.pos != kAnyPartOfSpeech) return true;
    if (name.empty()) {
        reportUsageError("--pos needs a part of speech: " + std::string(kPosChoices));
    } else {
        reportUsageError("unknown part of speech '" + std::string(name) + "'; use " +
                         std::string(kPosChoices));
    }
    return false;
}

// Takes the shared options out of the arguments before "--"; the rest,
// "--" and what follows it included, stays in order for the command.
bool readCommandLine(Arguments arguments, CommandLine& line) {
    bool ended = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (ended || argument == "--") {
            ended = true;
            line.rest.push_back(argument);
        } else if (argument == "--json") {
            line.options.json = true;
        } else if (argument == "--dot") {
            line.options.dot = true;
        } else if (argument == "--exact") {
            line.options.morphology = false;
            line.exactGiven = true;
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (argument == "--batch") {
            line.batch = true;
        } else if (argument == "--offsets") {
            line.options.offsets = true;
        } else if (argument == "--lexfiles") {
            line.options.lexFiles = true;
        } else if (argument == "--sense-numbers") {
            line.options.senseNumbers = true;
        } else if (argument == "--glosses") {
            line.options.glosses = true;
        } else if (argument == "--pos" || argument.starts_with("--pos=")) {
            if (!takePosOption(arguments, i, line)) return false;
        } else if (argument == "--lang" || argument.starts_with("--lang=")) {
            std::string_view list;
            takeOption(arguments, i, "--lang", list);
            if (list.empty()) {
                reportUsageError("--lang needs a language: fra, fra,ita or all");
                return false;
            }
            if (!parseLanguageList(list, line.options.languages)) return false;
            line.languagesGiven = true;
        } else if (argument == "--release" || argument.starts_with("--release=")) {
            reportUsageError("--release is given once, on velk's command line");
            return false;
        } else if (std::string wn = translateWnOption(argument); !wn.empty()) {
            std::string message(1, '\'');
            reportUsageError(message.append(argument).append("' is wn's; velk's is velk ") + wn);
            return false;
        } else {
            line.rest.push_back(argument);
        }
    }
    return true;
}

// The checks every command shares: returns false after reporting.
bool checkOptions(const Command& command, const CommandLine& line) {
    if ((line.posGiven || line.exactGiven) && !(command.flags & kTakesWords)) {
        reportUsageError(std::string(line.posGiven ? "--pos" : "--exact") +
                         " is for commands "
                         "that take words, not " +
                         std::string(command.name));
        return false;
    }
    if (line.languagesGiven && !(command.flags & kTakesLanguages)) {
        reportUsageError("--lang is for lookup and synset, not " + std::string(command.name));
        return false;
    }
    if (line.options.dot && !(command.flags & kTakesDot)) {
        reportUsageError("--dot is for path, hypernyms and hyponyms");
        return false;
    }
    if (line.options.dot && line.options.json) {
        reportUsageError("--dot and --json exclude each other");
        return false;
    }
    return true;
}

int runBatch(const Options& options);

// The names of searches that are WordNet's terms rather than everyday words,
// and the velk command of each: a first word among them is never looked up.
struct Misnamed {
    std::string_view name;
    std::string_view command;
};
constexpr Misnamed kMisnamed[] = {
    {"antonym", "antonyms"},       {"synonym", "synonyms"},         {"hypernym", "hypernyms"},
    {"hyponym", "hyponyms"},       {"troponym", "hyponyms"},        {"troponyms", "hyponyms"},
    {"meronym", "meronyms"},       {"holonym", "holonyms"},         {"pertainym", "pertainyms"},
    {"entailment", "entailments"}, {"domain-term", "domain-terms"}, {"synsets", "synset"},
};

// Levenshtein's distance, letter case aside, for names of a few letters.
size_t measureEditDistance(std::string_view a, std::string_view b) {
    // One row of the table is enough: before step i, row[j] is the distance between the first i -
    // 1 letters of a and the first j of b. The first row is 0, 1, 2, ..., the insertions needed
    // from an empty start.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saves the old value before it is overwritten, since the next column needs it as its
            // diagonal.
            size_t above = row[j];
            size_t change = equalIgnoringCase(a.substr(i - 1, 1), b.substr(j - 1, 1)) ? 0 : 1;
            // The cheapest of dropping a letter of a, adding one of b, and keeping or changing a
            // letter. From "pth" to "path" the rows end in 4, 3, 2 and 1, so the distance is 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Whether a is at most allowed edits from b. The distance is at least the
// difference of the lengths, so that a word much longer than every command
// name (most words a velk WORD looks up) is told apart without the table.
bool isWithinEdits(std::string_view a, std::string_view b, size_t allowed) {
    // Subtracts the smaller from the larger, because size_t would wrap round below zero. The test
    // of the gap has to stand first to spare the table.
    size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    return gap <= allowed && measureEditDistance(a, b) <= allowed;
}

// The command a mistyped name is close to: a few letters off, or the start
// of one command's name.
const Command* findNearCommand(std::string_view name) {
    const Command* near = nullptr;
    std::string lower = lowerAscii(name);
    for (const Command& command : kCommands) {
        // Names of up to five letters, such as path and grep, get one edit; with two, half of a
        // four-letter name could differ.
        size_t allowed = command.name.size() <= 5 ? 1 : 2;
        // Asks for three letters at least, and compares with the lower-cased form, since command
        // names are in lower case.
        bool prefix = name.size() >= 3 && command.name.starts_with(lower);
        if (isWithinEdits(name, command.name, allowed) || prefix) {
            // For "hyp", hypernyms is noted first and hyponyms then fits as well, so nothing is
            // suggested. Names that are close by edits alone do not clash in this way: the last
            // one in the table wins.
            if (near != nullptr && prefix) return nullptr;  // the start of two names
            near = &command;
        }
    }
    return near;
}

bool isLemma(std::string_view word) {
    size_t count = 0;
    std::string text(word);
    for (char& c : text) c = c == '_' ? ' ' : c;
    // Only VELKX_NOT_FOUND means no. Any other result, a failure included, counts as a lemma, so
    // that in doubt the word is looked up and not refused.
    return getVelkXLookupSynsets(text.c_str(), kAnyPartOfSpeech, VELKX_ALL_LOOKUP_STEPS, nullptr, 0,
                                 &count) != VELKX_NOT_FOUND;
}

int reportMisnamed(std::string_view word, std::string_view meant) {
    std::string typed(word);
    return reportUsageError("'" + typed + "' is not a command: did you mean velk " +
                            std::string(meant) + "? velk lookup " + typed + " looks the word up");
}

// A first word that names a search (antonyms, part_meronyms) or is a
// command mistyped: a usage error naming the command meant. True when
// reported.
bool refuseCommandLikeWord(std::string_view word) {
    // Leaves "--" and unknown options to lookup; without this, velk -- path could not reach the
    // word path.
    if (word.starts_with('-')) return false;
    for (const Misnamed& misnamed : kMisnamed) {
        // Checked before isLemma, so these names are refused even if they are lemmas themselves.
        if (equalIgnoringCase(word, misnamed.name)) {
            reportMisnamed(word, misnamed.command);
            return true;
        }
    }
    // Relation names that are everyday words (cause, attribute) stay words.
    const RelationName* relation = findRelationName(word);
    const Command* near = findNearCommand(word);
    // The lookup runs last and only for words that resemble something, so an ordinary word costs
    // no extra one. A real lemma is always let through at this point.
    if ((relation == nullptr && near == nullptr) || isLemma(word)) return false;
    // A relation's name was matched as such, while a near command is only a guess, so the relation
    // goes first.
    if (relation != nullptr) {
        reportMisnamed(word, "relation " + std::string(relation->name) + " WORD");
    } else {
        reportMisnamed(word, near->name);
    }
    return true;
}

int runCommandLine(Arguments arguments, const Options& inherited, bool inBatch) {
    CommandLine line;
    line.options = inherited;
    if (!readCommandLine(arguments, line)) return kBadUsage;
    if (line.batch) {
        if (inBatch) return reportUsageError("--batch inside a batch");
        if (!line.rest.empty())
            return reportUsageError("--batch takes its lines from standard input");
        return runBatch(line.options);
    }
    Arguments rest = line.rest;
    const Command* command = rest.empty() ? nullptr : findCommand(rest[0]);
    if (line.version) {
        command = findCommand("version");
    } else if (command != nullptr) {
        rest = rest.subspan(1);
    } else if (!rest.empty()) {
        if (refuseCommandLikeWord(rest[0])) return kBadUsage;
        command = findCommand("lookup");
    } else if (line.help) {
        command = findCommand("help");
    } else if (inBatch) {
        return reportUsageError("the line has options but no command or word");
    } else {
        printGeneralHelp(errorStream());
        return kBadUsage;
    }
    if (line.help && command->run != runHelpCommand) {
        std::string_view name = command->name;
        return runHelpCommand(Arguments(&name, 1), line.options);
    }
    if (!checkOptions(*command, line)) return kBadUsage;
    // A server answers until a signal: a batch line would never end.
    if (inBatch && command->run == runServeCommand)
        return reportUsageError("serve is not for a batch");
    return command->run(rest, line.options);
}

// Splits a batch line as a shell would split a simple command: blanks
// separate words; '...' keeps everything, "..." keeps all but \" and \\,
// and a backslash outside quotes keeps the next character. Returns false on
// an unterminated quote.
bool splitLine(const std::string& text, std::vector<std::string>& words) {
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // '\r' counts as a blank, so input with CRLF line ends leaves no stray character on the
        // last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        // Set apart from word being non-empty, so that '' gives an empty word and does not vanish.
        inWord = true;
        // A backslash that ends the line has nothing to keep and falls through to be added as
        // itself.
        if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
        } else if (c == '\'' || c == '"') {
            size_t close = i + 1;
            for (; close < text.size() && text[close] != c; ++close) {
                // Steps over the backslash to the next character, so an escaped quote is added and
                // does not close the string. Between single quotes a backslash is an ordinary
                // character.
                if (c == '"' && text[close] == '\\' && close + 1 < text.size()) ++close;
                word += text[close];
            }
            if (close == text.size()) return false;
            // Stands on the closing quote and leaves the word open, so a"b c"d is the single word
            // ab cd.
            i = close;
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return true;
}

// The longest batch line read: a longer one is refused, so that a line of
// millions of words cannot take the memory of millions of answers (a
// command's answers are held until its document is written).
constexpr size_t kMaxBatchLine = 4096;

// Reads one line of standard input without its line end; false at the end.
// Of a line longer than kMaxBatchLine, the first bytes are kept and tooLong
// is set. (stdio rather than iostream: the program stays small and starts
// fast.)
bool readLine(std::string& text, bool& tooLong) {
    text.clear();
    tooLong = false;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        if (text.size() < kMaxBatchLine) {
            text += static_cast<char>(c);
        } else {
            tooLong = true;
        }
    }
    // The first byte read is always kept.
    return c == '\n' || !text.empty();
}

// Answers one batch line as the command line it holds; -1 for a line that
// is skipped.
int runBatchLine(const std::string& text, bool tooLong, const Options& options) {
    if (tooLong) {
        return reportUsageError("the line is longer than " + std::to_string(kMaxBatchLine) +
                                " bytes");
    }
    if (text.find('\0') != std::string::npos) return reportUsageError("the line holds a NUL byte");
    std::vector<std::string> words;
    if (!splitLine(text, words)) return reportUsageError("a quote is not closed");
    if (words.empty() || words[0].starts_with('#')) return -1;
    std::vector<std::string_view> views(words.begin(), words.end());
    return runCommandLine(views, options, true);
}

// Each line answers as the command line it holds would, the options given
// with --batch applying to every line; empty lines and lines that begin
// with '#' are skipped. Messages name the line; with --json a line that
// gives no document of its own (bad usage, or nothing found to show) gives
// one saying why, so that every line has its document. Stops at a write
// error.
int runBatch(const Options& options) {
    int worst = kFound;
    std::string text;
    bool tooLong = false;
    for (int number = 1; readLine(text, tooLong); ++number) {
        setBatchLine(number);
        size_t printed = countPrintedDocuments();
        int status = runBatchLine(text, tooLong, options);
        if (status < 0) continue;
        if (options.json && status != kFound && countPrintedDocuments() == printed) {
            const std::string& message = findLastMessage();
            printJson(JsonObject()
                          .addText("command", "error")
                          .addNumber("line", number)
                          .addNumber("status", status)
                          .addText("error", message.empty() ? "no answer" : message)
                          .close());
        }
        worst = std::max(worst, status);
        if (std::fflush(answerStream()) != 0 || std::ferror(answerStream())) break;
    }
    setBatchLine(0);
    return worst;
}

// Standard output is buffered, so a write that fails (a full disk, a closed
// pipe) shows only here, at the last flush, or in the stream's error flag
// from an earlier one; an answer cut short must not end with status 0.
int finishOutput(int status) {
    if (std::fflush(answerStream()) == 0 && !std::ferror(answerStream())) return status;
    std::fprintf(errorStream(), "velk: cannot write the output: %s\n", std::strerror(errno));
    return kNotFound;
}

int runProgram(std::vector<std::string_view>& words) {
    int status = chooseRelease(words);
    if (status >= 0) return status;
    return finishOutput(runCommandLine(words, Options{}, false));
}

}  // namespace

namespace velkcli {

bool isServedCommand(std::string_view name) {
    const Command* command = findCommand(name);
    return command != nullptr && command->run != runServeCommand;
}

int runCommandWords(Arguments words) {
    return runCommandLine(words, Options{}, true);
}

}  // namespace velkcli

#if defined(_WIN32)
// The command line as Windows holds it, in UTF-16, read in UTF-8 (main's
// narrow argv would be in the ANSI code page).
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) texts.push_back(velkcli::convertToUtf8(argv[i]));
    std::vector<std::string_view> words(texts.begin(), texts.end());
    return runProgram(words);
}
#else
int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + 1, argv + argc);
    return runProgram(words);
}
#endif
