// The velk host program's commands and what they share. main.cpp holds the
// one table of commands (name, usage, summary, handler) that picks a command
// by the first argument, builds every help text and runs batches; each
// command lives in its own file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sCommandsId, "Commands.h");

namespace velkcli {

using Arguments = std::span<const std::string_view>;

// Exit statuses, the same for every command and for a batch.
constexpr int kFound = 0;         // an answer was printed
constexpr int kNotFound = 1;      // a well-formed question without an answer, or a write error
constexpr int kBadUsage = 2;      // the command line is wrong; nothing was printed
constexpr int kDamagedImage = 3;  // the compiled image holds a number outside its arrays

constexpr int kAnyPartOfSpeech = -1;
constexpr int kPartsOfSpeech = 4;

// The options every command that takes words shares; main.cpp reads them
// before the command sees its arguments.
struct Options {
    bool json = false;           // --json: one JSON document (docs/cli.md)
    bool dot = false;            // --dot: a Graphviz graph (path, hypernyms, hyponyms)
    bool morphology = true;      // --exact turns the base forms off
    int pos = kAnyPartOfSpeech;  // --pos POS
    // How text output shows a synset, as wn's -o, -a, -s and -g do.
    bool offsets = false;       // --offsets: {02084071} before its words
    bool lexFiles = false;      // --lexfiles: <noun.animal> before its words
    bool senseNumbers = false;  // --sense-numbers: dog#1 for each word
    bool glosses = false;       // --glosses: -- (its gloss) after its words
    // --lang LIST: the languages (VelkX.h's numbers) lookup reads the words
    // in, or whose texts synset shows (LanguageCommands.cpp).
    std::vector<int> languages;
};

// Every command prints its answer on standard output and any error on
// standard error, and returns one of the statuses above.
using CommandHandler = int (*)(Arguments arguments, const Options& options);

int runLookupCommand(Arguments arguments, const Options& options);
// --lang (LanguageCommands.cpp): reads "fra", "fra,ita" or "all" into
// languages, false after reporting a usage error; the lookup of words in
// options.languages; a synset's texts in them, as text and as JSON.
bool parseLanguageList(std::string_view list, std::vector<int>& languages);
int runLanguageLookup(Arguments arguments, const Options& options);
void printSynsetLanguages(int synset, const Options& options);
std::string describeSynsetLanguages(int synset, const Options& options);
// A language's text (a VelkXLanguageField), "" when the companion has none;
// a synset's texts of a VelkXLanguageTextKind in a language; a lemma's
// synsets in a language, of one part of speech or any.
std::string readLanguageText(int language, int field);
std::vector<std::string> listLanguageTexts(int synset, int language, int kind);
// A synset's texts of every kind in a language, each list read once.
struct LanguageTexts {
    std::vector<std::string> lemmas;
    std::vector<std::string> definitions;
    std::vector<std::string> examples;
    bool empty() const { return lemmas.empty() && definitions.empty() && examples.empty(); }
};
LanguageTexts readLanguageTexts(int synset, int language);
std::vector<int> findLanguageSynsets(std::string_view word, int language, int pos);
int runSynsetCommand(Arguments arguments, const Options& options);
int runChildrenCommand(Arguments arguments, const Options& options);
int runRelationCommand(Arguments arguments, const Options& options);
int runRelationsCommand(Arguments arguments, const Options& options);
int runHypernymsCommand(Arguments arguments, const Options& options);
int runHyponymsCommand(Arguments arguments, const Options& options);
int runPathCommand(Arguments arguments, const Options& options);
int runSimilarityCommand(Arguments arguments, const Options& options);
int runFamiliarityCommand(Arguments arguments, const Options& options);
int runFramesCommand(Arguments arguments, const Options& options);
int runGrepCommand(Arguments arguments, const Options& options);
// velk serve (ServeCommand.cpp): a web server until SIGTERM or SIGINT.
int runServeCommand(Arguments arguments, const Options& options);
// main.cpp: runs the words of a command line as velk would, --batch and
// --release refused; for velk serve's /api/COMMAND.
int runCommandWords(Arguments words);
// A command of the table that the server's API runs (every one but serve).
bool isServedCommand(std::string_view name);
// The searches of SearchCommands.cpp, by command name: synonyms, antonyms,
// coordinates, derived, domains, domain-terms, meronyms, holonyms,
// pertainyms, attributes, entailments, causes.
int runSearchCommand(std::string_view command, Arguments arguments, const Options& options);

// ---------------------------------------------------------------------------
// Arguments (Common.cpp)
// ---------------------------------------------------------------------------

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
// Collects the words of a command that takes no options of its own; false
// after reporting a usage error.
bool collectWords(Arguments arguments, std::vector<std::string_view>& words);
// Reads a whole number from least to most.
bool parseNumber(std::string_view text, int least, int most, int& value);
// Reads a synset number in range, or prints an error and returns -1.
int parseSynsetNumber(std::string_view text);
// The PosCode of a name (WordNet's letters n v a s r, or noun, verb, adj,
// adjective, adv, adverb, case ignored), or kAnyPartOfSpeech.
int parsePartOfSpeech(std::string_view text);
extern const std::string_view kPosChoices;
// ASCII letters compare without their case; WordNet's names are ASCII.
bool equalIgnoringCase(std::string_view a, std::string_view b);
std::string lowerAscii(std::string_view text);
// Every message goes to standard error as "velk: MESSAGE", or "velk: line
// N: MESSAGE" while a batch answers its line N (setBatchLine; 0 ends the
// batch). The last message since setBatchLine is kept for the batch's JSON
// document of a line without an answer (findLastMessage).
void setBatchLine(int number);
const std::string& findLastMessage();
void reportMessage(std::string_view message, std::string_view after = {});
// Prints a command's error on standard error; returns kBadUsage.
int reportUsageError(std::string_view message);

// Takes --release ID out of the command line's words (before "--"): returns
// -1 to go on when ID is this program's release (or none is given), else
// the exit status of velk-ID run in this program's place (Release.cpp).
int chooseRelease(std::vector<std::string_view>& words);
#if defined(_WIN32)
// UTF-16, Windows' texts, to UTF-8 and back (WideText.cpp).
std::string convertToUtf8(std::wstring_view text);
std::wstring convertToUtf16(std::string_view text);
#endif
// Reports an option the command does not know; returns kBadUsage.
int reportUnknownOption(std::string_view option);
// Prints "velk: MESSAGE" on standard error; returns kNotFound.
int reportNotFound(std::string_view message);

// ---------------------------------------------------------------------------
// Synsets (Synsets.cpp): the facts every command prints
// ---------------------------------------------------------------------------

const char* namePartOfSpeech(int pos);
int findPartOfSpeech(int synset);
std::vector<std::string> listSynsetWords(int synset);
// The synset's words, joined by ", "; at most limit of them, and "..." after.
std::string joinSynsetWords(int synset, size_t limit = SIZE_MAX);
// NLTK's name of the synset: "dog.n.01".
std::string nameSynset(int synset);
// A text of the synset that the companion writes into a host's buffer
// (getVelkXGloss, getVelkXDefinition), whole however long: "" when refused.
using SynsetTextCall = int (*)(int synset, char* buffer, size_t size, size_t* needed);
std::string readSynsetText(SynsetTextCall call, int synset);
// The position of lemma among the synset's words, case ignored, or -1.
int findWordOfLemma(int synset, std::string_view lemma);
std::string findSenseKey(int synset, int word);
// A verb frame's text, "Somebody ----s something".
std::string findFrameText(int frame);
// The number of times a word of a synset was tagged in the concordances.
int findTagCount(int synset, int word);
// A synset's words as text output shows them, with what the options ask
// for: "{02084071} <noun.animal> dog#1, domestic dog#1 -- (a member ...)".
std::string showSynset(int synset, const Options& options);

// The synset's example sentences, and its lexicographer file's name
// ("noun.animal"; "" when unknown): Output.cpp.
std::vector<std::string> listExamples(int synset);
// The text callback of the companion's lists of texts (examples, frame
// sentences, a language's texts): appends each to the
// std::vector<std::string> its host points to.
int keepText(void* host, int number, const char* text);
std::string findLexFileName(int synset);

// One edge as enumVelkXSynsetEdges reports it, with the synset it leaves.
struct Edge {
    int source;
    int edge;
    int code;
    int target;
    int sourceWord;  // -1: the edge joins whole synsets
    int targetWord;
    bool isInstance;
};
// Every edge leaving the synset, in stored order (the data file's).
std::vector<Edge> listEdges(int synset);

// ---------------------------------------------------------------------------
// Sense selection (Senses.cpp)
// ---------------------------------------------------------------------------

// One sense of a word: the lemma as the index spells it, its sense number
// among the lemma's senses of its part of speech (from 0), and its synset.
struct Sense {
    int pos;
    std::string lemma;
    int number;
    int synset;
};

// The senses one argument names, in the order lookup lists them: nouns,
// verbs, adjectives, adverbs, each base form's senses in sense order.
struct Selection {
    std::string query;               // the argument as given
    std::vector<std::string> forms;  // base forms other than the query, shown too
    bool queryFound = false;         // the query is a lemma itself
    std::vector<Sense> senses;
};

// Reads one word argument: "dog", "hot_dog" or "hot dog" (every sense, with
// the base forms of an inflected word unless options.morphology is off),
// "dog#2" (the second of those senses), "dog#n#2" (the second noun sense),
// "dog.n.02" (NLTK's synset name: the lemma's second noun sense) or a sense
// key "dog%1:05:00::". Returns kFound, or kNotFound or kBadUsage after
// printing why.
int selectSenses(std::string_view argument, const Options& options, Selection& selection);
// Selects every argument in turn, a word without senses too (its selection
// is empty); the status of the worst.
int selectEachWord(Arguments words, const Options& options, std::vector<Selection>& selections);
// The start of a command that takes words and no options of its own: reads
// them ("COMMAND takes a word" when there are none) and selects each.
// Returns selectEachWord's status, or kBadUsage after reporting.
int selectCommandWords(std::string_view command, Arguments arguments, const Options& options,
                       std::vector<std::string_view>& words, std::vector<Selection>& selections);
// Prints "dogs: showing dog" when base forms stand in for the query, or
// "better: also showing good, well" beside its own senses.
void printFormsNote(const Selection& selection);
// Heads an answer: with several words, "== WORD ==" (after a blank line but
// for the first answer), then the forms note.
void printSelectionHeading(const Selection& selection, size_t wordCount, bool& first);
// Prints "noun dog: 7 senses" for the run of senses of one lemma in one part
// of speech that starts at first (after a blank line but for the first run);
// returns the run's length.
size_t printGroupHeading(const std::vector<Sense>& senses, size_t first);

// ---------------------------------------------------------------------------
// Relations (Relations.cpp)
// ---------------------------------------------------------------------------

// Which edges of a relation code a name means.
enum class InstanceKind { Either, Plain, Instance };

// A name covers one relation code, or two where NLTK's reading of WordNet's
// pointers joins them.
struct RelationName {
    std::string_view name;
    int code;
    InstanceKind instance;
    int alsoCode = -1;
};

// The relation a name means: Velk.h's RelationCode names (PartMeronym,
// Hypernym: plain and instance edges), then NLTK's method names in the plural
// (part_meronyms, hypernyms: plain edges only) or the singular
// (part_meronym); case ignored. Null when none.
const RelationName* findRelationName(std::string_view name);
// Whether an edge of this code and instance flag is one the name means.
bool matchesRelation(const RelationName& relation, int code, bool isInstance);
const char* nameRelation(int code);
// An edge's label in graphs and trees: "Hypernym", "Hypernym (instance)".
std::string labelEdge(int code, bool isInstance);
// Reports an unknown name with the way to list the known ones.
int reportUnknownRelation(std::string_view name);

// ---------------------------------------------------------------------------
// Output (Output.cpp): JSON documents and Graphviz graphs
// ---------------------------------------------------------------------------

// A JSON string, and a Graphviz quoted string that a label shows as text:
// both escape '"' and '\\' with a backslash (JSON control characters too),
// and write U+FFFD for each run of bytes that is not UTF-8.
std::string quoteJson(std::string_view text);
std::string quoteDot(std::string_view text);
// Well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing
// past U+10FFFF); with controls false, without control characters either.
bool isUtf8(std::string_view text, bool controls);
std::string formatJsonNumber(double value);
// Builds one JSON object; add takes a value already in JSON.
class JsonObject {
  public:
    JsonObject& add(std::string_view key, std::string_view json);
    JsonObject& addText(std::string_view key, std::string_view text);
    JsonObject& addNumber(std::string_view key, long long value);
    std::string close() const;

  private:
    std::string text_ = "{";
};
std::string joinJsonArray(const std::vector<std::string>& items);
// The texts as a JSON array of strings.
std::string listJsonTexts(const std::vector<std::string>& texts);
// The short form of a synset (docs/cli.md, "synset-ref") and the full one.
JsonObject describeSynsetRef(int synset);
JsonObject describeSynset(int synset);
JsonObject describeSense(const Sense& sense);
// A word's answer begins with its query and the base forms shown for it.
JsonObject describeSelectionHead(const Selection& selection);
// Where the commands write: their answers to answerStream(), their errors
// to errorStream(). Standard output and standard error, unless this thread
// has sent them elsewhere with OutputRedirect (velk serve answers a request
// with the bytes a command writes there).
std::FILE* answerStream();
std::FILE* errorStream();
class OutputRedirect {
  public:
    OutputRedirect(std::FILE* answers, std::FILE* errors);
    ~OutputRedirect();
    OutputRedirect(const OutputRedirect&) = delete;
    OutputRedirect& operator=(const OutputRedirect&) = delete;

  private:
    std::FILE* answers_;
    std::FILE* errors_;
};
// Prints one document on its own line.
void printJson(const std::string& document);
// How many documents printJson has printed.
size_t countPrintedDocuments();
// Prints the document {"command": COMMAND, KEY: VALUE} most commands answer.
void printCommandJson(std::string_view command, std::string_view key, std::string_view value);

// A Graphviz digraph of synsets, each node labelled with the first words of
// its synset and each edge with its relation.
class DotGraph {
  public:
    void addNode(int synset);
    void addEdge(int from, int to, std::string_view relation);
    void print() const;

  private:
    std::vector<int> nodes_;
    std::set<int> seenNodes_;
    std::string edges_;
    std::set<std::string> seenEdges_;
};

}  // namespace velkcli
