// The generator run as a program: bad input gives one message naming the
// file and line, a non-zero status and no output; good input gives all four
// files, the same bytes every time, their banners naming the release; the
// four are replaced as a unit or not at all, a failed write names the
// operating system's reason, and a run clears what killed runs left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "VelkGen.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A small, valid dictionary in the fixture writer's labelled form.
const std::map<std::string, std::string> kBaseFiles = {
    {"data.noun",
     "{thing} 03 n 01 thing 0 001 @ {entity} n 0000 | a separate object\n"
     "{entity} 03 n 01 entity 0 000 | that which is perceived\n"},
    {"data.verb", "{breathe} 29 v 01 breathe 0 000 01 + 02 00 | draw air into the lungs\n"},
    {"data.adj", "{able} 00 a 01 able 0 000 | having the means\n"},
    {"data.adv", "{well} 02 r 01 well 0 000 | in a good way\n"},
    {"index.noun", "entity n 1 0 1 0 {entity}\nthing n 1 1 @ 1 0 {thing}\n"},
    {"index.verb", "breathe v 1 0 1 0 {breathe}\n"},
    {"index.adj", "able a 1 0 1 0 {able}\n"},
    {"index.adv", "well r 1 0 1 0 {well}\n"},
};

// Markers for writeDictionary: no such file; a folder of that name.
const std::string kAbsent = "<absent>";
const std::string kDirectory = "<directory>";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Turns a labelled fixture folder into WordNet files.
void makeDictionary(const fs::path& fixture, const fs::path& output) {
    std::string command = std::string(VELK_PYTHON) + " " + VELK_MAKE_DICTIONARY + " " +
                          fixture.string() + " " + output.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

const std::string kFolderText = "(a folder)";

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class GeneratorProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        root_ = fs::temp_directory_path() / ("velkgen-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root_);
        fs::create_directories(root_ / "fixture");
        fs::create_directories(output());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path dictionary() const { return root_ / "dict"; }
    fs::path output() const { return root_ / "out"; }

    // Writes the base dictionary with some files replaced or added (kAbsent
    // leaves the file out, kDirectory puts a folder in its place) and turns
    // it into real WordNet files.
    void writeDictionary(const std::map<std::string, std::string>& changes = {}) {
        std::map<std::string, std::string> files = kBaseFiles;
        for (const auto& [name, text] : changes) files[name] = text;
        for (const auto& [name, text] : files) {
            if (text != kAbsent && text != kDirectory) writeText(root_ / "fixture" / name, text);
        }
        makeDictionary(root_ / "fixture", dictionary());
        for (const auto& [name, text] : changes) {
            if (text == kDirectory) fs::create_directories(dictionary() / name);
        }
    }

    RunResult runGenerator(const std::string& extra = "") {
        return runGeneratorOn(dictionary(), output(), extra);
    }

    // memoryLimit: the address space the run may have, in KiB (ulimit -v);
    // 0 for no limit. seconds: how long it may take; a run that blocks (on a
    // FIFO, say) ends then, and fails. A whole release under the sanitizers
    // on a loaded or small machine takes minutes.
    RunResult runGeneratorOn(const fs::path& input, const fs::path& out,
                             const std::string& extra = "", long memoryLimit = 0,
                             int seconds = 60) {
        std::string limit = memoryLimit ? "ulimit -v " + std::to_string(memoryLimit) + " && " : "";
        std::string command = limit + "timeout " + std::to_string(seconds) + " " +
                              std::string(VELKGEN_PROGRAM) + " --input " + input.string() +
                              " --output " + out.string() + " " + extra + " >" +
                              (root_ / "stdout").string() + " 2>" + (root_ / "stderr").string();
        RunResult run;
        int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = readText(root_ / "stdout");
        run.err = readText(root_ / "stderr");
        return run;
    }

    std::map<std::string, std::string> outputFiles() const { return filesIn(output()); }

    // Every entry of a folder with its text; a folder reads as kFolderText.
    static std::map<std::string, std::string> filesIn(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            files[entry.path().filename().string()] =
                entry.is_directory() ? kFolderText : readText(entry.path());
        }
        return files;
    }

    fs::path root_;
};

struct BadInput {
    const char* name;
    std::map<std::string, std::string> files;  // new labelled contents
    const char* where;
    std::string message;
};

void PrintTo(const BadInput& bad, std::ostream* out) {
    *out << bad.name;
}

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}

const std::string kEntityLine = "{entity} 03 n 01 entity 0 000 | that which is perceived\n";
const std::string kThingLine =
    "{thing} 03 n 01 thing 0 001 @ {entity} n 0000 | a separate object\n";
// The two nouns with CR LF line ends and the offsets of LF ones: the first
// line is 56 bytes long without its CR.
const std::string kCrLfNouns =
    "00000000 03 n 01 entity 0 000 | that which is perceived\r\n"
    "00000056 03 n 01 thing 0 001 @ 00000000 n 0000 | a separate object\r\n";
const std::string kCrLfNounIndex = "entity n 1 0 1 0 00000000\nthing n 1 1 @ 1 0 00000056\n";

// The two nouns, thing's one pointer replaced.
std::string pointingThing(const std::string& pointer) {
    return "{thing} 03 n 01 thing 0 001 " + pointer + " | a separate object\n" + kEntityLine;
}
// The head adjective, and the index of it with a satellite.
const std::string kAbleLine = "{able} 00 a 01 able 0 000 | having the means\n";
const std::string kAbleCapableIndex = "able a 1 0 1 0 {able}\ncapable a 1 1 & 1 0 {capable}\n";

const BadInput kBadInputs[] = {
    {"MissingFile",
     {{"index.adv", kAbsent}},
     "index.adv",
     "cannot open the file: No such file or directory (--pos leaves out"},
    {"DirectoryForAFile", {{"index.adv", kDirectory}}, "index.adv", ": is a directory"},
    {"DataFileCutInsideItsLastGloss",
     {{"data.adv", "{well} 02 r 01 well 0 000 | in a go"}},
     "data.adv:1:",
     "the file ends inside line 1 (truncated?)"},
    {"IndexFileCutAfterItsLastField",
     {{"index.noun", "entity n 1 0 1 0 {entity}\nthing n 1 1 @ 1 0 {thing}"}},
     "index.noun:2:",
     "the file ends inside line 2 (truncated?)"},
    {"IndexFileCutAtALineEnd",
     {{"index.noun", "entity n 1 0 1 0 {entity}\n"}},
     "data.noun:1:",
     "no line of index.noun lists this synset '{thing}'; unlisted: 1 of the 2 synsets in this "
     "file (index.noun ends at line 1, before every lemma it lacks: cut short?)"},
    {"EmptyIndexFile",
     {{"index.adv", ""}},
     "data.adv:1:",
     "no line of index.adv lists this synset '{well}'; unlisted: 1 of the 1 synsets in this file "
     "(index.adv holds no index line)"},
    {"AllIndexFilesEmpty",
     {{"index.noun", ""}, {"index.verb", ""}, {"index.adj", ""}, {"index.adv", ""}},
     "data.noun:1:",
     "no line of index.noun lists this synset '{thing}'; unlisted: 2 of the 2"},
    {"IndexLineLeavesOutASynset",
     {{"data.noun", "{thing} 03 n 02 thing 0 entity 0 001 @ {entity} n 0000 | a separate object\n" +
                        kEntityLine}},
     "data.noun:1:",
     "the line of 'entity' (index.noun:1) does not list this synset, which holds the lemma; "
     "unlisted senses: 1"},
    {"LemmaWithoutIndexLine",
     {{"data.noun",
       kThingLine + "{entity} 03 n 02 entity 0 being 0 000 | that which is perceived\n"}},
     "data.noun:2:",
     "no line of index.noun lists the lemma 'being' of this synset; unlisted senses: 1"},
    {"BadWordCount",
     {{"data.noun", kThingLine + "{entity} 03 n zz entity 0 000 | that\n"}},
     "data.noun:2:",
     "bad word count 'zz'"},
    {"LongFieldQuotedInPart",
     {{"data.noun", kThingLine + "{entity} 03 n " + repeat("z", 100) + " entity 0 000 | that\n"}},
     "data.noun:2:",
     "bad word count '" + repeat("z", 40) + "...'\n"},
    {"OffsetOf20Digits",
     {{"data.adv", "99999999999999999999 00 r 01 w 0 000 | g\n"},
      {"index.adv", "w r 1 0 1 0 00000000\n"}},
     "data.adv:1:",
     "bad synset offset '99999999999999999999'"},
    {"SynsetCountOf20Digits",
     {{"index.adv", "well r 99999999999999999999 0 1 0 {well}\n"}},
     "index.adv:1:",
     "bad synset count '99999999999999999999'"},
    {"TruncatedLine",
     {{"data.noun", kThingLine + "{entity} 03 n 01 entity\n"}},
     "data.noun:2:",
     "missing lex id"},
    {"NoGlossBar",
     {{"data.noun", kThingLine + "{entity} 03 n 01 entity 0 000 that which is\n"}},
     "data.noun:2:",
     "expected '|' before the gloss"},
    {"WrongSynsetType",
     {{"data.noun", kThingLine + "{entity} 03 v 01 entity 0 000 | that\n"}},
     "data.noun:2:",
     "synset type does not belong in data.noun"},
    {"NoWords",
     {{"data.noun", kThingLine + "{entity} 03 n 00 000 | that\n"}},
     "data.noun:2:",
     "synset has no words"},
    {"OffsetFieldDiffers",
     {{"data.noun", kThingLine + kEntityLine + "00000005 03 n 01 extra 0 000 | one more\n"}},
     "data.noun:3:",
     "offset field 5 differs from the line's byte offset 123\n"},
    {"CrLfShiftsTheOffsets",
     {{"data.noun", kCrLfNouns}, {"index.noun", kCrLfNounIndex}},
     "data.noun:2:",
     "offset field 56 differs from the line's byte offset 57: the file has CR LF line ends, which "
     "shift the byte offsets the data lines state"},
    {"BadVerbFrame",
     {{"data.verb", "{breathe} 29 v 01 breathe 0 000 01 x 02 00 | draw air\n"}},
     "data.verb:1:",
     "bad frame"},
    {"UnknownPointerSymbol",
     {{"data.noun",
       "{thing} 03 n 01 thing 0 001 ?x {entity} n 0000 | a separate object\n" + kEntityLine}},
     "data.noun:1:",
     "unknown pointer symbol '?x'"},
    {"BackslashFromANounToANoun",
     {{"data.noun",
       "{thing} 03 n 01 thing 0 001 \\ {entity} n 0000 | a separate object\n" + kEntityLine}},
     "data.noun:1:",
     "pointer symbol '\\' from a noun to a noun: neither a pertainym nor"},
    {"BackslashFromAnAdverbToAnAdverb",
     {{"data.adv", "{well} 02 r 01 well 0 001 \\ {well} r 0000 | in a good way\n"}},
     "data.adv:1:",
     "pointer symbol '\\' from an adverb to an adverb"},
    {"BackslashFromAnAdjectiveToAVerb",
     {{"data.adj", "{able} 00 a 01 able 0 001 \\ {breathe} v 0000 | having the means\n"}},
     "data.adj:1:",
     "pointer symbol '\\' from an adjective to a verb"},
    {"PointerToNoSynset",
     {{"data.noun",
       "{thing} 03 n 01 thing 0 001 @ 00000099 n 0000 | a separate object\n" + kEntityLine}},
     "data.noun:1:",
     "pointer to offset 00000099 names no synset in data.noun"},
    {"PointerIntoAnotherFile",
     {{"data.noun",
       "{thing} 03 n 01 thing 0 001 @ {entity} v 0000 | a separate object\n" + kEntityLine}},
     "data.noun:1:",
     "names no synset in data.verb"},
    {"GlossOf599Characters",
     {{"data.noun", kThingLine + "{entity} 03 n 01 entity 0 000 | " + repeat("ab ", 200) + "\n"}},
     "data.noun:2:",
     "gloss of 599 characters, more than 511"},
    {"EmptyGloss",
     {{"data.noun", kThingLine + "{entity} 03 n 01 entity 0 000 |   \n"}},
     "data.noun:2:",
     "synset has no gloss"},
    {"WordOf72Characters",
     {{"data.noun", kThingLine + "{entity} 03 n 01 " + repeat("x", 72) + " 0 000 | that\n"}},
     "data.noun:2:",
     "word of 72 characters, more than 71"},
    {"GlossTokenOf72Characters",
     {{"data.noun", kThingLine + "{entity} 03 n 01 entity 0 000 | that " + repeat("x", 72) + "\n"}},
     "data.noun:2:",
     "gloss token of 72 characters, more than 71"},
    {"IndexOffsetNamesNoSynset",
     {{"index.noun", "entity n 1 0 1 0 00000099\nthing n 1 1 @ 1 0 {thing}\n"}},
     "index.noun:1:",
     "offset 00000099 names no synset in data.noun"},
    {"IndexSynsetLacksTheLemma",
     {{"index.noun", "entity n 1 0 1 0 {thing}\nthing n 1 1 @ 1 0 {thing}\n"}},
     "index.noun:1:",
     "the synset at offset 00000000 does not hold the lemma 'entity'"},
    {"IndexLemmaInNoSynset",
     {{"index.noun", "entity n 1 0 1 0 {entity}\nnothing n 1 0 1 0 {thing}\n"}},
     "index.noun:2:",
     "no synset of data.noun holds the lemma 'nothing'"},
    {"IndexLemmaTwice",
     {{"index.noun", "entity n 1 0 1 0 {entity}\nentity n 1 0 1 0 {entity}\n"}},
     "index.noun:2:",
     "second index line for the lemma 'entity'"},
    {"IndexWrongPartOfSpeech",
     {{"index.noun", "entity v 1 0 1 0 {entity}\n"}},
     "index.noun:1:",
     "part of speech does not belong in index.noun"},
    {"NulByte",
     {{"data.noun", kThingLine + std::string("{entity} 03 n 01 ent\0ity 0 000 | that\n", 38)}},
     "data.noun:2:",
     "line holds a NUL byte"},
    {"IndexTooFewOffsets",
     {{"index.noun", "entity n 2 0 2 0 {entity}\n"}},
     "index.noun:1:",
     "missing synset offset"},
    {"PointerFromAWordPastItsSynset",
     {{"data.noun", pointingThing("@ {entity} n 0500")}},
     "data.noun:1:",
     "pointer to 00000067 n: from word 5 of a synset of 1 words"},
    {"PointerToAWordPastItsTarget",
     {{"data.noun", pointingThing("@ {entity} n 0009")}},
     "data.noun:1:",
     "pointer to 00000067 n: to word 9 of a synset of 1 words"},
    {"PointerFromAWordToAWholeSynset",
     {{"data.noun", pointingThing("+ {entity} n 0100")}},
     "data.noun:1:",
     "word numbers 1 and 0 join a word to a whole synset"},
    {"HypernymOfANounIsAVerb",
     {{"data.noun", pointingThing("@ {breathe} v 0000")}},
     "data.noun:1:",
     "hypernym pointer to 00000000 v from a noun to a verb: it joins a noun to a noun or a verb "
     "to a verb"},
    {"InstanceHypernymOfAVerb",
     {{"data.verb", "{breathe} 29 v 01 breathe 0 001 @i {breathe} v 0000 01 + 02 00 | draw\n"}},
     "data.verb:1:",
     "instance hypernym pointer to 00000000 v from a verb to a verb: it joins a noun to a noun"},
    {"SimilarToBetweenNouns",
     {{"data.noun", pointingThing("& {entity} n 0000")}},
     "data.noun:1:",
     "similar-to pointer to 00000067 n from a noun to a noun: it joins an adjective to an "
     "adjective"},
    {"HypernymOfItself",
     {{"data.noun", pointingThing("@ {thing} n 0000")}},
     "data.noun:1:",
     "the synset is its own hypernym"},
    {"AntonymOfItself",
     {{"data.noun", pointingThing("! {thing} n 0101")}},
     "data.noun:1:",
     "its word 1 'thing' is its own antonym"},
    {"SatelliteWithoutAHead",
     {{"data.adj", kAbleLine + "{capable} 00 s 01 capable 0 001 ^ {able} a 0000 | fit\n"},
      {"index.adj", kAbleCapableIndex}},
     "data.adj:2:",
     "satellite synset without a similar-to pointer to its head"},
    {"SatelliteHeadIsASatellite",
     {{"data.adj", kAbleLine + "{capable} 00 s 01 capable 0 001 & {fit} a 0000 | fit\n" +
                       "{fit} 00 s 01 fit 0 001 & {able} a 0000 | fit\n"},
      {"index.adj", kAbleCapableIndex + "fit a 1 1 & 1 0 {fit}\n"}},
     "data.adj:2:",
     "satellite synset: its similar-to pointer to 00000102 a names another satellite, not its "
     "head"},
    {"ExceptionLineWithoutABase",
     {{"noun.exc", "entities entity\nthings\n"}},
     "noun.exc:2:",
     "exception line without a base form for 'things'"},
    {"ExceptionLineWithATab",
     {{"noun.exc", "things\tthing\n"}},
     "noun.exc:1:",
     "exception line holds a tab: its fields are separated by spaces"},
    {"ExceptionListIsADirectory", {{"noun.exc", kDirectory}}, "noun.exc", ": is a directory"},
    {"TagCountListIsADirectory", {{"cntlist.rev", kDirectory}}, "cntlist.rev", ": is a directory"},
    {"SenseIndexIsADirectory", {{"index.sense", kDirectory}}, "index.sense", ": is a directory"},
    {"TagCountPastTheIntRange",
     {{"cntlist.rev", "thing%1:03:00:: 1 2147483648\n"}},
     "cntlist.rev:1:",
     "tag count 2147483648 outside 0 to 2147483647"},
    {"TagCountThatWouldWrapToOne",
     {{"cntlist.rev", "entity%1:03:00:: 1 5\nthing%1:03:00:: 1 4294967297\n"}},
     "cntlist.rev:2:",
     "tag count 4294967297 outside 0 to 2147483647"},
    {"NegativeTagCount",
     {{"cntlist.rev", "thing%1:03:00:: 1 -42\n"}},
     "cntlist.rev:1:",
     "bad tag count '-42'"},
    {"OneKeyTwiceWithDifferentCounts",
     {{"cntlist.rev", "thing%1:03:00:: 1 3\nentity%1:03:00:: 1 2\nthing%1:03:00:: 1 5\n"}},
     "cntlist.rev:3:",
     "second tag count for 'thing%1:03:00::', 5, after 3 at "},
    {"MalformedSenseKey",
     {{"cntlist.rev", "thing%1:03:: 1 3\n"}},
     "cntlist.rev:1:",
     "malformed sense key 'thing%1:03::'"},
    {"SatelliteKeyWithoutItsHead",
     {{"cntlist.rev", "thing%5:03:00:: 1 3\n"}},
     "cntlist.rev:1:",
     "malformed sense key 'thing%5:03:00::'"},
    {"TagCountLineWithAFieldTooMany",
     {{"cntlist.rev", "thing%1:03:00:: 1 3 4\n"}},
     "cntlist.rev:1:",
     "unexpected text at the end"},
    {"SenseIndexKeyNamesNoSense",
     {{"index.sense", "thing%1:03:00:: {thing} 1 3\nnothing%1:03:00:: {thing} 1 2\n"}},
     "index.sense:2:",
     "sense key 'nothing%1:03:00::' names no sense"},
    // The verbs' example sentences: a %s where the verb goes, numbers that
    // sents.vrb has.
    {"SentenceWithoutItsVerb",
     {{"sents.vrb", "1 The children breathe\n"}, {"sentidx.vrb", "breathe%2:29:00:: 1\n"}},
     "sents.vrb:1:",
     "malformed line: a sentence without %s"},
    {"SentenceNumberNotThere",
     {{"sents.vrb", "1 The children %s\n"}, {"sentidx.vrb", "breathe%2:29:00:: 1,7\n"}},
     "sentidx.vrb:1:",
     "sentence 7 is not in sents.vrb"},
    {"SentenceNumberNotANumber",
     {{"sents.vrb", "x The children %s\n"}, {"sentidx.vrb", "breathe%2:29:00:: 1\n"}},
     "sents.vrb:1:",
     "sentence number"},
};

class GeneratorBadInput : public GeneratorProgram,
                          public ::testing::WithParamInterface<BadInput> {};

// The outputs of an earlier run, for a run that must leave them alone.
const std::map<std::string, std::string> kEarlierOutputs = {{"VelkAll.cpp", "earlier module"},
                                                            {"VelkSummary.h", "earlier header"},
                                                            {"VelkLinks.cpp", "earlier links"}};

void writeEarlierOutputs(const fs::path& folder) {
    for (const auto& [name, text] : kEarlierOutputs) writeText(folder / name, text);
}

TEST_P(GeneratorBadInput, FailsWithOneMessageAndLeavesTheOutputAlone) {
    const BadInput& bad = GetParam();
    writeDictionary(bad.files);
    writeEarlierOutputs(output());

    RunResult run = runGenerator();

    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.err, StartsWith("velkgen: " + (dictionary() / bad.where).string()));
    EXPECT_THAT(run.err, HasSubstr(bad.message));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(outputFiles(), kEarlierOutputs);
}

TEST_P(GeneratorBadInput, CreatesNoFileInAnEmptyOutput) {
    writeDictionary(GetParam().files);
    EXPECT_NE(runGenerator().status, 0);
    EXPECT_TRUE(outputFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratorBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The Open English WordNet's YAML: a small edition (tests/generator/edition)
// with one edit per case. An edit with nothing to find writes a new file;
// one to kAbsent removes the file, to kDirectory, kFifo or kSymlinkLoop puts
// a folder, a FIFO or a link to itself in its place.
struct YamlEdit {
    const char* file;
    const char* from;
    std::string to;
};

const std::string kFifo = "<fifo>";
const std::string kSymlinkLoop = "<symlink loop>";

// frames.yaml with count frames of new texts after the fixture's three.
std::string writeManyFrames(int count) {
    std::string text = "vii: Something ----s\n";
    for (int k = 1; k <= count; ++k) {
        std::string number = std::to_string(k);
        text.append("f").append(number).append(": Somebody ----s frame ").append(number);
        text += '\n';
    }
    return text;
}

struct BadEdition {
    const char* name;
    std::vector<YamlEdit> edits;
    const char* where;
    std::string message;
};

void PrintTo(const BadEdition& bad, std::ostream* out) {
    *out << bad.name;
}

const char* const kSecondNoun =
    "00001740-n:\n  definition:\n  - again\n  members:\n  - entity\n  partOfSpeech: n\n";
const char* const kCapitalThing =
    "Thing:\n  n:\n    sense:\n    - id: 'thing%1:03:00::'\n      synset: 00002137-n\n";

const BadEdition kBadEditions[] = {
    {"RelationNamesNoSynset",
     {{"noun.Tops.yaml", "  - 00001740-n\n  ili", "  - 00009999-n\n  ili"}},
     "noun.Tops.yaml:15:",
     "the hypernym target '00009999-n' names no synset"},
    {"SenseNamesNoSynset",
     {{"entries-a.yaml", "synset: 00002137-n", "synset: 00002138-n"}},
     "entries-a.yaml:36:",
     "the sense's synset '00002138-n' names no synset"},
    {"SenseRelationNamesNoSense",
     {{"entries-a.yaml", "      - 'able%3:00:00::'", "      - 'able%3:00:01::'"}},
     "entries-a.yaml:11:",
     "the pertainym target 'able%3:00:01::' names no sense"},
    {"UnknownSynsetRelation",
     {{"noun.Tops.yaml", "  hypernym:", "  hypernymy:"}},
     "noun.Tops.yaml:14:",
     "unknown relation 'hypernymy'"},
    {"UnknownSenseRelation",
     {{"entries-a.yaml", "      pertainym:", "      pertainyms:"}},
     "entries-a.yaml:10:",
     "unknown relation 'pertainyms'"},
    {"SenseKeyWithoutItsFields",
     {{"entries-a.yaml", "'thing%1:03:00::'", "'thing%1:03:00'"}},
     "entries-a.yaml:35:",
     "malformed sense key 'thing%1:03:00': not lemma%type:file:id:head:head_id"},
    {"SenseKeyOfAnotherFile",
     {{"entries-a.yaml", "'thing%1:03:00::'", "'thing%1:04:00::'"}},
     "entries-a.yaml:35:",
     "malformed sense key 'thing%1:04:00::': its file number is not that of noun.Tops"},
    {"SenseKeyOfAnotherLemma",
     {{"entries-a.yaml", "'entity%1:03:00::'", "'being%1:03:00::'"}},
     "entries-a.yaml:25:",
     "malformed sense key 'being%1:03:00::': its lemma is not the entry's 'entity'"},
    {"SatelliteKeyWithoutHead",
     {{"entries-a.yaml", "'skilful%5:00:00:able:00'", "'skilful%5:00:00::'"}},
     "entries-a.yaml:30:",
     "malformed sense key 'skilful%5:00:00::': a satellite's key names no head"},
    {"SatelliteHeadNotItsAdjective",
     {{"entries-a.yaml", "'skilful%5:00:00:able:00'", "'skilful%5:00:00:able:01'"}},
     "entries-a.yaml:30:",
     "its head 'able%3:00:01::' is not the first word of an adjective the satellite is similar "
     "to"},
    {"SynsetWithoutMembers",
     {{"noun.Tops.yaml", "  members:\n  - entity\n", "  members: []\n"}},
     "noun.Tops.yaml:1:",
     "synset has no members"},
    {"MemberWithoutSense",
     {{"noun.Tops.yaml", "  - thing\n", "  - thing\n  - object\n"}},
     "noun.Tops.yaml:7:",
     "the member 'object' has no sense in the entries"},
    {"DuplicatedSynsetId",
     {{"noun.act.yaml", "", kSecondNoun}},
     "noun.act.yaml:1:",
     "duplicated synset id '00001740-n' (first at "},
    {"DuplicatedSenseKey",
     {{"noun.Tops.yaml", "  - thing\n", "  - thing\n  - Thing\n"},
      {"entries-t.yaml", "", kCapitalThing}},
     "entries-t.yaml:4:",
     "duplicated sense key 'thing%1:03:00::' (first at "},
    {"UnknownVerbFrame",
     {{"entries-a.yaml", "      - via\n", "      - vib\n"}},
     "entries-a.yaml:20:",
     "unknown verb frame 'vib'"},
    {"NotYaml",
     {{"entries-a.yaml", "synset: 00001740-a", "synset: [00001740-a"}},
     "entries-a.yaml:",
     "bad YAML: "},
    {"SenseOrderWithoutOffsets",
     {{"sense-orders.csv", "", "thing,n\n"}},
     "sense-orders.csv:1:",
     "a sense order is lemma,pos,offsets: 'thing,n'"},
    {"SenseOrderOfUnknownPos",
     {{"sense-orders.csv", "", "thing,x,00002137\n"}},
     "sense-orders.csv:1:",
     "unknown part of speech 'x'"},
    {"SenseOrderMalformedOffset",
     {{"sense-orders.csv", "", "entity,n,00001740\nthing,n,00002137 2137\n"}},
     "sense-orders.csv:2:",
     "malformed offset '2137' (eight digits)"},
    {"SenseOrderTwice",
     {{"sense-orders.csv", "", "thing,n,00002137\nentity,n,00001740\nThing,n,00002137\n"}},
     "sense-orders.csv:3:",
     "a second sense order of 'Thing' (first at line 1)"},
    // What would make a text other than it shows, or the reading take
    // without bound: the edition holds none of it.
    {"Alias",
     {{"noun.Tops.yaml", "  - a separate object\n", "  - &gloss a separate object\n"},
      {"noun.Tops.yaml", "  - a thing of beauty\n", "  - *gloss\n"}},
     "noun.Tops.yaml:11:",
     "a YAML alias (*gloss): the edition writes every text out"},
    {"NulEscapeInAMember",
     {{"noun.Tops.yaml", "  - thing\n", "  - \"thing\\0x\"\n"}},
     "noun.Tops.yaml:18:",
     "a text holds a NUL character (\\0), which would end it early"},
    {"SecondDefinitionKey",
     {{"noun.Tops.yaml", "  hypernym:", "  definition:\n  - again\n  hypernym:"}},
     "noun.Tops.yaml:14:",
     "a second key 'definition' in one mapping (the first at line 8)"},
    {"SecondHypernymKey",
     {{"noun.Tops.yaml", "  ili: i35", "  hypernym:\n  - 00002137-n\n  ili: i35"}},
     "noun.Tops.yaml:16:",
     "a second key 'hypernym' in one mapping (the first at line 14)"},
    {"SecondSynsetKeyOfASense",
     {{"entries-a.yaml", "      synset: 00002137-n\n",
       "      synset: 00002137-n\n      synset: 00001740-n\n"}},
     "entries-a.yaml:37:",
     "a second key 'synset' in one mapping (the first at line 36)"},
    {"InvalidUtf8",
     {{"noun.Tops.yaml", "  - a separate object",
       "  - a separate \xC3"
       "object"}},
     "noun.Tops.yaml:9:",
     "bad YAML: invalid trailing UTF-8 octet"},
    {"LineBreakInAMember",
     {{"noun.Tops.yaml", "  - thing\n", "  - \"thing\\nthing\"\n"}},
     "noun.Tops.yaml:18:",
     "the text 'thing\\nthing' holds a line break"},
    {"LineBreakInAPlainMember",
     {{"noun.Tops.yaml", "  - thing\n", "  - |\n    thing\n"}},
     "noun.Tops.yaml:18:",
     "the text 'thing\\n' holds a line break"},
    {"CarriageReturnInADefinition",
     {{"noun.Tops.yaml", "  - a separate object", "  - \"a separate\\robject\""}},
     "noun.Tops.yaml:9:",
     "holds a carriage return"},
    {"TerminalEscapeInADefinition",
     {{"noun.Tops.yaml", "  - a separate object", "  - \"\\e[31ma separate object\""}},
     "noun.Tops.yaml:9:",
     "holds an escape (U+001B), which starts a terminal's control sequences"},
    {"C1ControlInADefinition",
     {{"noun.Tops.yaml", "  - a separate object", "  - \"a separate\\x9bobject\""}},
     "noun.Tops.yaml:9:",
     "holds the control character U+009B"},
    {"RawControlByteInADefinition",
     {{"noun.Tops.yaml", "  - a separate object", "  - a separate \x01object"}},
     "noun.Tops.yaml:9:",
     "bad YAML: control characters are not allowed"},
    {"BlankMember",
     {{"noun.Tops.yaml", "  - thing\n", "  - ' '\n"}},
     "noun.Tops.yaml:18:",
     "a member ' ' starts or ends with a space"},
    {"EmptyForm",
     {{"entries-a.yaml", "    - breathed\n", "    - ''\n"}},
     "entries-a.yaml:16:",
     "a form '' is empty"},
    {"FormWithATab",
     {{"entries-a.yaml", "    - breathed\n", "    - \"breathed\\tx\"\n"}},
     "entries-a.yaml:16:",
     "the text 'breathed\\tx' holds a tab"},
    {"EmptyFrameText",
     {{"frames.yaml", "vii: Something ----s", "vii: ''"}},
     "frames.yaml:3:",
     "the frame 'vii' has no text"},
    {"SenseItsOwnAntonym",
     {{"entries-a.yaml", "      synset: 00001740-n\n",
       "      antonym:\n      - 'entity%1:03:00::'\n      synset: 00001740-n\n"}},
     "noun.Tops.yaml:1:",
     "its word 1 'entity' is its own antonym"},
    {"HypernymSelfLoop",
     {{"noun.Tops.yaml", "  - 00001740-n\n  ili", "  - 00002137-n\n  ili"}},
     "noun.Tops.yaml:7:",
     "the synset is its own hypernym"},
    {"HypernymTwoCycle",
     {{"noun.Tops.yaml", "  partOfSpeech: n\n00002137-n:",
       "  hypernym:\n  - 00002137-n\n  partOfSpeech: n\n00002137-n:"}},
     "noun.Tops.yaml:9:",
     "hypernym pointers go round: 00001740 n -> 00002137 n -> 00001740 n"},
    {"FramesCutInsideALine",
     {{"frames.yaml", "vii: Something ----s\n", "vii: Something --"}},
     "frames.yaml:3:",
     "the file ends inside line 3 (truncated?)"},
    // WordNet's 35 frames keep their numbers and via-at is a new one: f220
    // would be frame 256, which a synset's frame cannot store.
    {"FrameNumberPastTheImage",
     {{"frames.yaml", "vii: Something ----s\n", writeManyFrames(300)}},
     "frames.yaml:223:",
     "the frame 'f220' would be frame 256, past the 255 the image can number"},
    {"NestedTooDeep",
     {{"noun.act.yaml", "", "00009000-n: " + repeat("[", 1000) + repeat("]", 1000) + "\n"}},
     "noun.act.yaml:1:",
     "nested deeper than 64 levels"},
    {"SecondDocument",
     {{"frames.yaml", "vii: Something ----s\n", "vii: Something ----s\n---\nvix: x\n"}},
     "frames.yaml:4:",
     "a second YAML document in the file"},
    {"EmptySenseList",
     {{"entries-a.yaml", "    sense:\n    - id: 'entity%1:03:00::'\n      synset: 00001740-n\n",
       "    sense:\n"}},
     "entries-a.yaml:24:",
     "sense is empty"},
    // Files that cannot be read as files, each named with the reason.
    {"DirectoryNamedYaml",
     {{"noun.act.yaml", "", kDirectory}},
     "noun.act.yaml",
     ": is a directory"},
    {"FifoNamedYaml", {{"noun.act.yaml", "", kFifo}}, "noun.act.yaml", ": is not a regular file"},
    {"NoFramesFile",
     {{"frames.yaml", "", kAbsent}},
     "frames.yaml",
     ": cannot open the file: No such file or directory\n"},
    {"UnreadableFramesFile",
     {{"frames.yaml", "", kSymlinkLoop}},
     "frames.yaml",
     ": cannot open the file: Too many levels of symbolic links\n"},
};

class GeneratorBadEdition : public GeneratorProgram,
                            public ::testing::WithParamInterface<BadEdition> {
  protected:
    // The fixture edition with the case's edits.
    void writeEdition() {
        fs::copy(VELK_EDITION_FIXTURE, dictionary());
        for (const YamlEdit& edit : GetParam().edits) {
            fs::path path = dictionary() / edit.file;
            if (edit.to == kAbsent || edit.to == kDirectory || edit.to == kFifo ||
                edit.to == kSymlinkLoop) {
                fs::remove(path);
                if (edit.to == kDirectory) fs::create_directory(path);
                if (edit.to == kFifo) {
                    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                }
                if (edit.to == kSymlinkLoop) fs::create_symlink(path.filename(), path);
                continue;
            }
            std::string text = *edit.from ? readText(path) : "";
            size_t at = text.find(edit.from);
            ASSERT_NE(at, std::string::npos) << edit.from;
            writeText(path, text.replace(at, std::string_view(edit.from).size(), edit.to));
        }
    }
};

TEST_P(GeneratorBadEdition, FailsWithOneMessageAndLeavesTheOutputAlone) {
    const BadEdition& bad = GetParam();
    writeEdition();
    writeEarlierOutputs(output());

    RunResult run = runGenerator();

    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, StartsWith("velkgen: " + (dictionary() / bad.where).string()));
    EXPECT_THAT(run.err, HasSubstr(bad.message));
    EXPECT_THAT(run.err, Not(HasSubstr("--pos")));  // WordNet's files are not looked for
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(outputFiles(), kEarlierOutputs);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratorBadEdition, ::testing::ValuesIn(kBadEditions),
                         [](const auto& info) { return std::string(info.param.name); });

// A memory limit under a sanitizer's shadow memory would stop the run
// before it reads anything.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryLimitsWork = false;
#else
constexpr bool kMemoryLimitsWork = true;
#endif

// 8,000 aliases of a 100 KB text would be 800 MB of examples: the first
// alias is refused before any is expanded, well inside a 512 MB limit.
TEST_F(GeneratorProgram, RefusesAnAliasBombUnderAMemoryLimit) {
    if (!kMemoryLimitsWork) GTEST_SKIP() << "a sanitizer build";
    fs::copy(VELK_EDITION_FIXTURE, dictionary());
    writeText(dictionary() / "noun.act.yaml", "00009000-n:\n  definition:\n  - &big " +
                                                  std::string(100000, 'x') + "\n  example:\n" +
                                                  repeat("  - *big\n", 8000) +
                                                  "  members:\n  - thing\n  partOfSpeech: n\n");
    RunResult run = runGeneratorOn(dictionary(), output(), "", 512 * 1024);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, StartsWith("velkgen: " + (dictionary() / "noun.act.yaml").string() +
                                    ":5: a YAML alias (*big)"));
    EXPECT_TRUE(outputFiles().empty());
}

// Out of memory, the message names the step that ran out and the likely
// reason, not std::bad_alloc alone.
TEST_F(GeneratorProgram, NamesTheStepThatRanOutOfMemory) {
    if (!kMemoryLimitsWork) GTEST_SKIP() << "a sanitizer build";
    fs::path input = VELK_WORDNET30_DIR;
    if (!fs::exists(input / "data.noun")) GTEST_SKIP() << "no dictionary in " << input;
    RunResult run = runGeneratorOn(input, output(), "", 150 * 1024);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velkgen: out of memory reading " + input.string() +
                           ": an allocation failed (std::bad_alloc); the process may not have "
                           "the few hundred megabytes a full image takes (see ulimit -v)\n");
    EXPECT_TRUE(outputFiles().empty());
}

// The fixture edition itself is good, and gives the same bytes every time.
TEST_F(GeneratorProgram, ReadsTheEditionFixture) {
    fs::copy(VELK_EDITION_FIXTURE, dictionary());
    RunResult first = runGenerator();
    ASSERT_EQ(first.status, 0) << first.err;
    std::map<std::string, std::string> files = outputFiles();
    EXPECT_EQ(files.size(), velkgen::kOutputNames.size());
    EXPECT_THAT(files["VelkExtra.cpp"], HasSubstr("Open English WordNet"));
    ASSERT_EQ(runGenerator().status, 0);
    EXPECT_EQ(outputFiles(), files);
}

// The edition's repository (src/yaml/, src/sense-orders.csv) is read too,
// and --release names the edition its YAML does not.
TEST_F(GeneratorProgram, ReadsTheEditionRepositoryAndNamesItsRelease) {
    RunResult run =
        runGeneratorOn(VELK_EDITION_REPOSITORY, output(), "--release 'Open English WordNet 2025'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(outputFiles()["VelkExtra.cpp"],
                HasSubstr(".release = \"Open English WordNet 2025\""));
    EXPECT_NE(runGeneratorOn(VELK_EDITION_REPOSITORY, output(), "--release ''").status, 0);
}

TEST_F(GeneratorProgram, WritesEveryFileAndTheSameBytesEveryTime) {
    writeDictionary();
    RunResult first = runGenerator();
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_THAT(first.out, HasSubstr("synsets: 5 (noun 2, verb 1, adj 1, adv 1)"));
    EXPECT_THAT(first.out, HasSubstr("first and last synset: {thing}; {well}"));
    std::map<std::string, std::string> files = outputFiles();
    ASSERT_EQ(files.size(), 5u);
    EXPECT_THAT(files["VelkAll.cpp"], HasSubstr("extern const LemmaIndex gLemmaIndex"));
    EXPECT_THAT(files["VelkSummary.h"], HasSubstr("kImageSynsetCount = 5;"));
    EXPECT_THAT(files["VelkLinks.cpp"],
                HasSubstr("\"gTrieParents:\\n.incbin \\\"VelkImage.bin\\\", "));
    EXPECT_THAT(files["VelkExtra.cpp"], HasSubstr("extern const ExtraStore gExtraStore"));
    // The modules' arrays lie in the bytes file at multiples of 64: the
    // first, the trie, starts with the root's node, whose character is 0.
    const std::string& bytes = files["VelkImage.bin"];
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
    EXPECT_THAT(files["VelkAll.cpp"],
                HasSubstr("velkAll_trie:\\n.incbin \\\"VelkImage.bin\\\", 0, "));

    // The same bytes again leave the files alone, their times too (a build
    // then compiles nothing again).
    auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& [name, text] : files) fs::last_write_time(output() / name, earlier);
    RunResult second = runGenerator("--quiet");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(outputFiles(), files);
    for (const auto& [name, text] : files) {
        EXPECT_EQ(fs::last_write_time(output() / name), earlier) << name;
    }
    // One changed byte writes the set again.
    std::string changed = files["VelkLinks.cpp"] + "\n";
    std::ofstream(output() / "VelkLinks.cpp", std::ios::binary) << changed;
    ASSERT_EQ(runGenerator("--quiet").status, 0);
    EXPECT_EQ(outputFiles(), files);
    EXPECT_NE(fs::last_write_time(output() / "VelkAll.cpp"), earlier);
}

// Windows copies of WordNet name the files noun.dat, noun.idx, ... and end
// the lines of their index files in CR LF: the image is the same, byte for
// byte, so no CR reaches a lemma.
TEST_F(GeneratorProgram, ReadsAWindowsCopyIntoTheSameImage) {
    makeDictionary(VELK_RULES_FIXTURE, dictionary());
    fs::path windows = root_ / "windows";
    fs::create_directories(windows);
    for (std::string part : velkgen::kPosNames) {
        fs::copy_file(dictionary() / ("data." + part), windows / (part + ".dat"));
        std::string crLf;
        for (char c : readText(dictionary() / ("index." + part))) {
            if (c == '\n') crLf += '\r';
            crLf += c;
        }
        writeText(windows / (part + ".idx"), crLf);
    }
    // Where both names are there, WordNet's own is read.
    writeText(dictionary() / "noun.dat", "not a data file\n");
    RunResult own = runGenerator();
    ASSERT_EQ(own.status, 0) << own.err;
    fs::path windowsOutput = root_ / "windows-out";
    RunResult copy = runGeneratorOn(windows, windowsOutput);
    ASSERT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(copy.out, own.out);
    EXPECT_EQ(filesIn(windowsOutput), outputFiles());
    EXPECT_EQ(outputFiles().size(), velkgen::kOutputNames.size());
}

TEST_F(GeneratorProgram, BeginsTheModuleWithItsIdentificationString) {
    writeDictionary();
    ASSERT_EQ(runGenerator("--quiet").status, 0);
    std::string module = readText(output() / "VelkAll.cpp");
    const char* identification = "VELK_IDENTIFY_GENERATED(sVelkAllId, \"VelkAll.cpp\");\n";
    size_t at = module.find(identification);
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(at, module.find("VELK_IMAGE_BYTES("));
    std::vector<size_t> places;
    for (const char* name :
         {"VELK_IMAGE_BYTES(", "extern const TrieNode trie[", "wordNodes[", "glossTokens[",
          "edgeCodes[", "edgeTargets[", "synsets[", "edgeStart[", "wordLexIds[", "senseSynsets[",
          "entries[", "gSynsetStore =", "maxSynsetWords =", "maxSynsetEdges =", "gLemmaIndex ="}) {
        places.push_back(module.find(name));
        EXPECT_NE(places.back(), std::string::npos) << name;
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    EXPECT_THAT(readText(output() / "VelkSummary.h"),
                HasSubstr("VELK_IDENTIFY_GENERATED(sVelkSummaryId, \"VelkSummary.h\");\n"));
    EXPECT_THAT(module, HasSubstr("// Written by velkgen (tools/) together"));
    std::string links = readText(output() / "VelkLinks.cpp");
    EXPECT_THAT(links, StartsWith("// The generated links module"));
    EXPECT_THAT(links, HasSubstr("do not edit"));
    EXPECT_THAT(links, HasSubstr("velkgen --input DICT --output DIR"));
    EXPECT_THAT(links, HasSubstr("VELK_IDENTIFY_GENERATED(sVelkLinksId, \"VelkLinks.cpp\");\n"));
}

// A folder where an output belongs cannot be replaced; it is found before
// any file is renamed into place.
TEST_F(GeneratorProgram, ReplacesNoFileWhenOneOutputNameIsAFolder) {
    writeDictionary();
    for (const auto& [taken, text] : kEarlierOutputs) {
        SCOPED_TRACE(taken);
        fs::remove_all(output());
        fs::create_directories(output() / taken / "inside");
        std::map<std::string, std::string> expected;
        for (const auto& [name, earlier] : kEarlierOutputs) {
            if (name == taken) continue;
            writeText(output() / name, earlier);
            expected[name] = earlier;
        }
        expected[taken] = kFolderText;
        RunResult run = runGenerator("--quiet");
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err, "velkgen: " + (output() / taken).string() +
                               ": cannot replace it: it is a folder\n");
        EXPECT_EQ(outputFiles(), expected);
    }
}

// Ways a write fails, each with the operating system's reason: a file size
// limit stops the last file (the data module and the summary header are
// written before the links module, and must stay unreplaced), a temporary's
// name is taken by a folder, a temporary leads to a full device. Either way
// the folder holds the earlier outputs alone afterwards.
struct WriteFailure {
    const char* name;
    const char* failingFile;
    rlim_t fileSizeLimit;  // 0: none
    std::string reason;
};

void PrintTo(const WriteFailure& failure, std::ostream* out) {
    *out << failure.name;
}

const WriteFailure kWriteFailures[] = {
    {"FileSizeLimit", "VelkLinks.cpp", 1 << 12, "File too large"},
    {"TemporaryIsAFolder", "VelkSummary.h", 0, "Is a directory"},
    {"DeviceIsFull", "VelkAll.cpp", 0, "No space left on device"},
};

class GeneratorWriteFailure : public GeneratorProgram,
                              public ::testing::WithParamInterface<WriteFailure> {
  protected:
    // The temporary writeOutputs gives a file in this process.
    fs::path temporaryOf(const std::string& name) const {
        return output() / (name + ".tmp" + std::to_string(::getpid()));
    }

    // Sets up the failure the case names; the size limit is set around the
    // write itself.
    void prepare(const WriteFailure& failure) {
        if (std::string(failure.name) == "TemporaryIsAFolder") {
            fs::create_directories(temporaryOf(failure.failingFile));
        } else if (std::string(failure.name) == "DeviceIsFull") {
            fs::create_symlink("/dev/full", temporaryOf(failure.failingFile));
        }
    }

    // writeOutputs' message, or "" when it wrote.
    std::string writeUnder(rlim_t limit, const std::vector<velkgen::OutputFile>& files) {
        rlimit saved{};
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        if (limit != 0) limited.rlim_cur = limit;
        auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        std::string message;
        try {
            velkgen::writeOutputs(output(), files);
        } catch (const velkgen::GenError& error) {
            message = error.what();
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
        return message;
    }
};

TEST_P(GeneratorWriteFailure, GivesTheReasonAndReplacesNoFile) {
    const WriteFailure& failure = GetParam();
    writeEarlierOutputs(output());
    prepare(failure);
    const std::vector<velkgen::OutputFile> files = {{"VelkAll.cpp", "new module"},
                                                    {"VelkSummary.h", "new header"},
                                                    {"VelkLinks.cpp", std::string(1 << 16, 'x')}};

    std::string message = writeUnder(failure.fileSizeLimit, files);

    EXPECT_EQ(message,
              (output() / failure.failingFile).string() + ": cannot write it: " + failure.reason);
    EXPECT_EQ(outputFiles(), kEarlierOutputs);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratorWriteFailure, ::testing::ValuesIn(kWriteFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit the shell sets, as a user's ulimit -f sets it, with SIGXFSZ at
// its default: the generator itself turns the signal into a write error.
TEST_F(GeneratorProgram, ReportsAFileSizeLimitWithoutTheSignalIgnored) {
    writeDictionary();
    writeEarlierOutputs(output());
    auto savedSignal = std::signal(SIGXFSZ, SIG_DFL);
    std::string command = "ulimit -f 2; exec " + std::string(VELKGEN_PROGRAM) + " --input " +
                          dictionary().string() + " --output " + output().string() + " 2>" +
                          (root_ / "stderr").string();
    int raw = std::system(command.c_str());
    std::signal(SIGXFSZ, savedSignal);

    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(readText(root_ / "stderr"), "velkgen: " + (output() / "VelkAll.cpp").string() +
                                              ": cannot write it: File too large\n");
    EXPECT_EQ(outputFiles(), kEarlierOutputs);  // no temporary left either
}

// What real releases hold is accepted: WordNet 3.0's cntlist.rev counts
// 1,992 senses the release no longer has (left out and counted), a count
// listed twice alike is one count, and exception lines and the tag counts
// of the senses there are kept.
TEST_F(GeneratorProgram, KeepsTheTagCountsOfSensesAndCountsTheOthers) {
    writeDictionary({{"cntlist.rev",
                      "thing%1:03:00:: 1 3\nformer%1:03:00:: 1 7\nthing%1:03:00:: 1 3\n"
                      "well%4:02:00:: 1 2\n"},
                     {"noun.exc", "things thing\n"}});
    RunResult run = runGenerator();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("tag counts whose sense key names no sense (left out): 1\n"));
    std::string extra = readText(output() / "VelkExtra.cpp");
    EXPECT_THAT(extra, HasSubstr(".taggedWordCount = 2,"));
    EXPECT_THAT(extra, HasSubstr(".exceptionBases = exceptionBases,"));

    // Keys of a part of speech left out name no sense read, and count as none.
    RunResult nouns = runGenerator("--pos noun,verb,adj");
    ASSERT_EQ(nouns.status, 0) << nouns.err;
    EXPECT_THAT(nouns.out, HasSubstr("(left out): 1\n"));
}

// Princeton's WordNet 3.0 has two verbs that are each other's hypernym:
// WordNet's files may hold such a cycle (the edition's may not).
TEST_F(GeneratorProgram, AcceptsAHypernymCycleInWordNetsFiles) {
    writeDictionary(
        {{"data.noun", kThingLine + "{entity} 03 n 01 entity 0 001 @ {thing} n 0000 | that "
                                    "which is perceived\n"}});
    RunResult run = runGenerator("--quiet");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(outputFiles().size(), velkgen::kOutputNames.size());
}

TEST_F(GeneratorProgram, RefusesAnInputThatIsNoFolder) {
    writeDictionary();
    fs::path file = root_ / "a-file";
    writeText(file, "not a folder");
    RunResult run = runGeneratorOn(file, output());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velkgen: " + file.string() + ": is not a folder\n");
    RunResult missing = runGeneratorOn(root_ / "nowhere", output());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "velkgen: " + (root_ / "nowhere").string() + ": no such folder\n");
    EXPECT_TRUE(outputFiles().empty());
}

// Checks no file of WordNet's own can fail, since a data line's offset is
// its byte offset: another reader's dictionary passes through them too.
TEST(GeneratorChecks, RefuseASynsetIdTwiceInOnePartOfSpeech) {
    velkgen::Dictionary dictionary;
    dictionary.selected = {true, true, true, true};
    for (int k = 0; k < 3; ++k) {
        velkgen::Synset synset;
        synset.pos = k == 1 ? PosVerb : PosNoun;
        synset.offset = 7;
        synset.source = {"entries.yaml", 10 + k};
        dictionary.synsets.push_back(synset);
    }
    EXPECT_THAT([&] { velkgen::checkDictionary(dictionary); },
                ::testing::ThrowsMessage<velkgen::GenError>(::testing::StrEq(
                    "entries.yaml:12: second synset 00000007 of its part of speech (the first at "
                    "entries.yaml:10)")));
}

TEST_F(GeneratorProgram, NamesTheReasonAnOutputFolderCannotBeMade) {
    writeDictionary();
    fs::path file = root_ / "a-file";
    writeText(file, "not a folder");
    RunResult run = runGeneratorOn(dictionary(), file / "out");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err,
              "velkgen: " + (file / "out").string() + ": cannot create it: Not a directory\n");
    EXPECT_EQ(readText(file), "not a folder");
}

// A process number that no process has: a child's, once it has been reaped.
pid_t findDeadProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A killed run leaves its temporaries; the next run removes those whose
// writer is gone, and keeps a live run's (this test's own process stands for
// one) and every file not named like a temporary of ours.
TEST_F(GeneratorProgram, RemovesTheTemporariesOfDeadRunsOnly) {
    writeDictionary();
    std::string dead = std::to_string(findDeadProcess());
    std::string live = std::to_string(::getpid());
    std::vector<std::string> stale;
    for (const char* name : velkgen::kOutputNames) stale.push_back(name + (".tmp" + dead));
    const std::vector<std::string> kept = {"VelkAll.cpp.tmp" + live, "notes.tmp" + dead,
                                           "VelkAll.cpp.tmp" + dead + "x", "VelkAll.cpp.tmp",
                                           "VelkLinks.cpp.tmp-" + dead};
    for (const std::string& name : stale) writeText(output() / name, "stale");
    for (const std::string& name : kept) writeText(output() / name, "kept");

    RunResult run = runGenerator("--quiet");

    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> files = outputFiles();
    for (const std::string& name : stale) EXPECT_FALSE(files.contains(name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(files[name], "kept") << name;
    EXPECT_EQ(files.size(), kept.size() + velkgen::kOutputNames.size());
}

// Each file's banner names the release, as the licence lines of the first
// data file read have it: data.noun, or data.adv when it is the only one;
// so do the run's report and the companion's module (getVelkXRelease).
// Debian's wordnet-base is WordNet 3.0 with two patches of its own, told by
// what they changed (the gloss of {laid, set}, the hypernym of {inhibit,
// bottle up, suppress}); they move verb and adjective synsets alone, so its
// adverbs are WordNet 3.0's.
struct ReleaseCase {
    const char* name;
    const char* folder;  // "": the rules fixture
    const char* extra;
    std::string release;  // "": none named
};

void PrintTo(const ReleaseCase& release, std::ostream* out) {
    *out << release.name;
}

const std::string kDebian30 =
    "WordNet 3.0 (Debian's patched wordnet-base: its verb and adjective offsets are not "
    "Princeton's)";

// A whole release's run, which under the sanitizers takes a minute or more.
constexpr int kWholeReleaseSeconds = 900;

const ReleaseCase kReleases[] = {
    {"RulesFixture", "", "", ""},
    {"WordNet30", VELK_WORDNET30_DIR, "", "WordNet 3.0"},
    {"WordNet30Adverbs", VELK_WORDNET30_DIR, "--pos adv", "WordNet 3.0"},
    {"WordNet31", VELK_WORDNET31_DIR, "", "WordNet 3.1"},
    {"WordNet31Adverbs", VELK_WORDNET31_DIR, "--pos adv", "WordNet 3.1"},
    {"Debian30", VELK_DEBIAN_WORDNET_DIR, "", kDebian30},
    {"Debian30Verbs", VELK_DEBIAN_WORDNET_DIR, "--pos verb", kDebian30},
    {"Debian30Adjectives", VELK_DEBIAN_WORDNET_DIR, "--pos adj", kDebian30},
    {"Debian30Adverbs", VELK_DEBIAN_WORDNET_DIR, "--pos adv", "WordNet 3.0"},
    // The build names the release it identified; the files still tell.
    {"Debian30Named", VELK_DEBIAN_WORDNET_DIR, "--release 'WordNet 3.0'", kDebian30},
};

class GeneratorRelease : public GeneratorProgram,
                         public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(GeneratorRelease, NamesItInEveryBanner) {
    const ReleaseCase& release = GetParam();
    fs::path input = release.folder;
    if (input.empty()) {
        makeDictionary(VELK_RULES_FIXTURE, dictionary());
        input = dictionary();
    }
    if (!fs::exists(input / "data.adv")) GTEST_SKIP() << "no dictionary in " << input;

    RunResult run = runGeneratorOn(input, output(), release.extra, 0, kWholeReleaseSeconds);

    ASSERT_EQ(run.status, 0) << run.err;
    std::string bannerLine =
        release.release.empty()
            ? "// Made from a dictionary whose data files name no WordNet release."
            : "// Made from " + release.release +
                  ", as the licence lines of its data files name it.";
    for (const char* name : velkgen::kOutputNames) {
        if (name == std::string(velkgen::kOutputNames[velkgen::kBytesFile])) continue;
        std::string text = readText(output() / name);
        std::string banner = text.substr(0, text.find("\n#") + 1);
        EXPECT_THAT(banner, HasSubstr("\n" + bannerLine + "\n")) << name;
        EXPECT_THAT(banner, HasSubstr("velkgen --input DICT --output DIR")) << name;
        // No project version anywhere: a generator change that alters
        // nothing of the data leaves the files as they were.
        EXPECT_THAT(text, Not(HasSubstr(VELK_VERSION_STRING))) << name;
    }
    EXPECT_THAT(run.out,
                StartsWith("release: " +
                           (release.release.empty() ? "none named" : release.release) + "\n"));
    EXPECT_THAT(readText(output() / "VelkExtra.cpp"),
                HasSubstr(".release = \"" + release.release + "\","));
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratorRelease, ::testing::ValuesIn(kReleases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a subset of the parts of speech, the other files need not exist and
// pointers into them are dropped and counted.
TEST_F(GeneratorProgram, ReadsOnlyTheChosenPartsOfSpeech) {
    writeDictionary({{"data.noun", kAbsent},
                     {"index.noun", kAbsent},
                     {"data.verb",
                      "{breathe} 29 v 01 breathe 0 002 + 00000099 n 0101 + 00000005 n 0101 01 + "
                      "02 00 | draw air\n"}});
    RunResult run = runGenerator("--pos verb,adj,adv");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("synsets: 3 (noun 0, verb 1, adj 1, adv 1)"));
    EXPECT_THAT(run.out, HasSubstr("pointers dropped (target part of speech left out): 2"));
    EXPECT_THAT(readText(output() / "VelkSummary.h"), HasSubstr("kImageEdgeCount = 0;"));
}

TEST_F(GeneratorProgram, RefusesADictionaryWithoutSynsets) {
    std::map<std::string, std::string> empty;
    for (const auto& [name, text] : kBaseFiles) empty[name] = "  1 licence only\n";
    writeDictionary(empty);
    RunResult run = runGenerator();
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err, "velkgen: " + dictionary().string() +
                           ": the image would break a limit: the dictionary holds no synset\n");
    EXPECT_TRUE(outputFiles().empty());
}

TEST_F(GeneratorProgram, RefusesABadCommandLine) {
    writeDictionary();
    for (const char* extra : {"--pos noun,nouns", "--pos", "--colour", "--pos ''"}) {
        RunResult run = runGenerator(extra);
        EXPECT_NE(run.status, 0) << extra;
        EXPECT_THAT(run.err, StartsWith("velkgen: ")) << extra;
    }
    EXPECT_TRUE(outputFiles().empty());
    std::string command =
        std::string(VELKGEN_PROGRAM) + " --input " + dictionary().string() + " >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

// Limits too large for a fixture: tables that stand just inside and just
// outside each one.
TEST(GeneratorLimits, RefuseTablesTheLibraryCouldNotRead) {
    auto tablesWith = [](auto change) {
        velkgen::ImageTables tables;
        tables.synsetCount = 1;
        tables.trie.resize(3);
        change(tables);
        return tables;
    };
    auto check = [](const velkgen::ImageTables& tables) { velkgen::checkLimits(tables); };
    EXPECT_NO_THROW(check(tablesWith([](auto&) {})));
    EXPECT_NO_THROW(check(tablesWith([](auto& t) { t.trie.resize(kTrieSizeLimit + 2); })));
    EXPECT_THROW(check(tablesWith([](auto& t) { t.trie.resize(kTrieSizeLimit + 3); })),
                 velkgen::LimitError);
    EXPECT_NO_THROW(check(tablesWith([](auto& t) { t.wordCount = kStartLimit - 1; })));
    EXPECT_THROW(check(tablesWith([](auto& t) { t.wordCount = kStartLimit; })),
                 velkgen::LimitError);
    EXPECT_THROW(check(tablesWith([](auto& t) { t.senseCount = kStartLimit; })),
                 velkgen::LimitError);
    EXPECT_NO_THROW(check(tablesWith([](auto& t) { t.synsetCount = kTargetLimit; })));
    EXPECT_THROW(check(tablesWith([](auto& t) { t.synsetCount = kTargetLimit + 1; })),
                 velkgen::LimitError);
    EXPECT_THROW(check(tablesWith([](auto& t) { t.synsetCount = 0; })), velkgen::LimitError);
}

}  // namespace
