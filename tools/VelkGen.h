// The image generator's working tables and steps: reading the dictionary
// files, building the image arrays and writing the data module, its summary
// header and the links module.
//
// Every step reports bad input by throwing GenError with a message that
// names the file and, where there is one, the line.
#ifndef VELK_GEN_H
#define VELK_GEN_H

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "VelkIdentify.h"
#include "VelkPrivate.h"

VELK_IDENTIFY(sVelkGenId, "VelkGen.h");

namespace velkgen {

constexpr int kPosCount = 4;
constexpr int kRelationCount = VELK_RELATION_COUNT;

// The file stems of the four parts of speech, in PosCode order.
extern const std::array<const char*, kPosCount> kPosNames;

class GenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An image the library could not read; no single line is to blame.
class LimitError : public GenError {
  public:
    using GenError::GenError;
};

// A file's name as the records' sources give it: one copy of each name is
// kept however many records name it (the edition's records are half a
// million).
class FileName {
  public:
    FileName() = default;
    FileName(std::string_view name);  // NOLINT: a name converts implicitly
    FileName(const std::string& name) : FileName(std::string_view(name)) {}
    FileName(const char* name) : FileName(std::string_view(name)) {}
    const std::string& str() const;

  private:
    const std::string* name_ = nullptr;
};

// Where a line came from, for messages.
struct SourceLine {
    FileName file;
    int64_t line = 0;
};

// A pronunciation of the edition's: the text and its variety ("GB"; ""
// when the entry names none).
struct Pronunciation {
    std::string value;
    std::string variety;
};

struct Word {
    std::string text;    // underscores as spaces, adjective marker removed
    char lexId = '0';    // one digit of kLexIdDigits
    uint8_t marker = 0;  // the adjective marker removed: a VelkXAdjectiveMarker
    // What the edition's entries give the sense; WordNet's format has none
    // of it: the entry's pronunciations and the example sentences of the
    // sense's verb frames.
    std::vector<Pronunciation> pronunciations;
    std::vector<std::string> sentences;
};

// An example of a gloss with the source the edition names ("" for none).
struct Example {
    std::string text;
    std::string source;
};

// A pointer as the data line writes it, before its target is resolved.
struct Pointer {
    signed char code = 0;
    int targetPos = 0;
    uint32_t targetOffset = 0;
    uint16_t words = 0;     // source word << 8 | target word, from 1; 0 for the whole synsets
    bool instance = false;  // @i or ~i
    // The morphosemantic kinds of a derivation, bits of kMorphosemanticKinds:
    // bit k as the edition writes it from this synset's word, bit 16 + k
    // from the target's word to this one. 0 in WordNet's own format.
    uint32_t kinds = 0;
};

struct Synset {
    int pos = 0;
    uint32_t offset = 0;
    SourceLine source;
    std::vector<Word> words;
    std::vector<std::string> gloss;
    std::vector<Pointer> pointers;
    // The edition's morphosemantic relations between two words that no
    // derivation joins (code DerivationallyRelated, kinds set): no edge of
    // the graph; the companion keeps them apart.
    std::vector<Pointer> morphosemanticLinks;
    int lexFile = 0;
    bool satellite = false;  // synset type "s"
    // Verb frames as the line lists them: frame number << 8 | word number
    // (from 1; 0 for every word).
    std::vector<uint16_t> frames;
    // The edition's own: its ILI id ("i42247"), Wikidata ids, the source
    // it names, its definitions and examples apart.
    std::string ili;
    std::vector<std::string> wikidata;
    std::string origin;
    std::vector<std::string> definitions;
    std::vector<Example> examples;
};

struct Edge {
    signed char code = 0;
    uint32_t target = 0;
};

// An index line: the lemma (spaces for underscores, lower case) and the
// offsets of its synsets in sense order.
struct IndexLine {
    SourceLine source;
    std::string lemma;
    std::vector<uint32_t> offsets;
};

// A line of an exception list: an inflected form and its base forms
// (underscores as spaces).
struct ExceptionLine {
    std::string form;
    std::vector<std::string> bases;
    SourceLine source;
};

// How often a sense was tagged, by its sense key (lower case), as a line of
// a tag count list gives it; checkDictionary holds it to the int range.
struct TagCountLine {
    SourceLine source;
    std::string key;
    int64_t count = 0;
};

// The lexicographer file names by number and the verb frame texts by number
// from 1: fixed texts of WordNet's documentation, which no dictionary file
// holds.
extern const std::vector<std::string> kLexFileNames;
extern const std::vector<std::string> kFrameTexts;

struct Dictionary {
    std::array<bool, kPosCount> selected{};
    // The optional files: the exception lists (noun.exc, ...) and the tag
    // counts by sense key (cntlist.rev, or index.sense).
    std::array<std::vector<ExceptionLine>, kPosCount> exceptions;
    std::vector<TagCountLine> tagCounts;
    // Whether every key of tagCounts must name a sense of the dictionary:
    // index.sense lists the dictionary's own senses, while WordNet 3.0's
    // cntlist.rev also counts 1,992 senses the release no longer has.
    bool tagCountsNameSenses = false;
    // The example sentences of verb senses (sents.vrb, with %s where the
    // verb goes) by number, and each sense key's numbers (sentidx.vrb).
    std::map<int32_t, std::string> verbSentences;
    std::map<std::string, std::vector<int32_t>> senseSentences;
    std::vector<Synset> synsets;  // image order
    std::array<std::map<uint32_t, int32_t>, kPosCount> synsetAtOffset;
    std::array<std::vector<IndexLine>, kPosCount> indexLines;
    // The files read, as messages name them.
    std::array<std::string, kPosCount> dataFiles;
    std::array<std::string, kPosCount> indexFiles;
    // "WordNet 3.0", as the first licence line of a data file that names a
    // release has it, kDebianVariantNote after it for Debian's patched
    // files; empty when none does.
    std::string release;
    // The verb frame texts by number from 1: kFrameTexts for WordNet's
    // format, those and the edition's further frames for the edition.
    std::vector<std::string> frameTexts = kFrameTexts;
    // Whether the release counts how often its senses were tagged: WordNet's
    // releases do (0 where no list names a sense), the edition does not.
    bool hasTagCounts = true;
    // Read from the Open English WordNet's YAML edition.
    bool fromEdition = false;
};

struct LemmaRecord {
    std::string folded;  // A-Z lowered
    int pos = 0;
    std::string spelling;  // first matching word of the first sense's synset
    std::vector<int32_t> senses;
};

// What the generator tells about its input besides the image.
struct InputNotes {
    int64_t droppedPointers = 0;  // targets in a part of speech left out
    int64_t repeatedOffsets = 0;  // offsets an index line lists twice
    // Tag counts whose key names no sense (of a part of speech read).
    int64_t unmatchedTagCounts = 0;
};

// The finished image: every array with its end element, as written.
struct ImageTables {
    std::vector<TrieNode> trie;
    std::vector<NodeId> wordNodes;
    std::vector<NodeId> glossTokens;
    std::vector<signed char> edgeCodes;
    std::vector<uint32_t> edgeTargets;
    std::vector<SynsetEntry> synsets;
    std::vector<uint32_t> edgeStart;
    std::vector<char> wordLexIds;
    std::vector<int32_t> senseSynsets;
    std::vector<LemmaEntry> entries;
    // Per trie element, the end element included: the node's parent, -1 for
    // the root and the end element.
    std::vector<NodeId> trieParents;
    // The lemma lookup's key table (LemmaKeyTable): its slots, and the runs'
    // records one after the other.
    std::vector<uint32_t> keySlots;
    std::vector<uint32_t> keyRecords;
    int32_t keyRunCount = 0;
    int32_t keyRecordBits = 0;
    // The lemma entries in image order, which the companion's tables follow.
    std::vector<LemmaRecord> lemmas;

    int32_t synsetCount = 0;
    int32_t wordCount = 0;
    int32_t glossTokenCount = 0;
    int32_t edgeCount = 0;
    int32_t entryCount = 0;
    int32_t senseCount = 0;
    int32_t maxLemmaLength = 0;
    int32_t maxWordLength = 0;
    int32_t maxGlossLength = 0;
    int32_t senseFanout = 0;
    int32_t maxSynsetWords = 0;
    int32_t maxSynsetEdges = 0;
};

// Texts by key (a synset, a word in image order): the keys ascending, each
// one's run of texts as offsets into the edition's pool, and beside each
// text a note (a pronunciation's variety, an example's source; -1 for
// none). Ends as the module's sparse tables do.
struct TextRunTable {
    std::vector<int32_t> keys;
    std::vector<int32_t> starts;  // per key, plus one
    std::vector<int32_t> texts;
    std::vector<int32_t> notes;
};

// The companion's module (VelkExtra.cpp): what the image leaves out, as
// indices into the image's arrays.
struct ExtraTables {
    std::string release;
    std::vector<std::string> frameTexts;  // by frame number from 1
    std::vector<uint32_t> synsetOffsets;  // per synset
    std::vector<uint8_t> synsetKinds;     // per synset: lex file | satellite << 7
    std::vector<int32_t> satellites;      // satellites with a head, ascending,
    std::vector<int32_t> satelliteHeads;  //   and their head synsets
    std::vector<int32_t> markedWords;     // words with an adjective marker, ascending,
    std::vector<uint8_t> wordMarkers;     //   and their markers
    std::vector<int32_t> taggedWords;     // words with a tag count, ascending,
    std::vector<int32_t> tagCounts;       //   and their counts
    std::vector<uint16_t> edgeWords;      // per edge: source word << 8 | target word
    std::vector<int32_t> instanceEdges;   // edges of @i and ~i, ascending
    int32_t frameBase = 0;                // the first verb synset
    std::vector<uint32_t> frameStart;     // per verb synset, plus one
    std::vector<uint16_t> frames;         // frame number << 8 | word number
    // Per part of speech, plus one: where its inflected forms begin.
    std::vector<int32_t> exceptionStart;
    std::vector<int32_t> exceptionForms;      // a trie NodeId, or ~ its offset in the pool
    std::vector<int32_t> exceptionBaseStart;  // per form, plus one
    std::vector<int32_t> exceptionBases;      // lemma entries of the form's part of speech
    std::string exceptionPool;                // forms the trie lacks, each with its NUL
    std::vector<uint32_t> exceptionPrefixes;  // per form: its first four bytes
    // The forms a list of WordNet's files has on more than one line whose
    // last line's bases (those that are lemmas) differ from all lines'
    // bases: their places in exceptionForms, ascending, with an end key,
    // and each one's last-line bases, as NLTK's reader keeps the lists.
    std::vector<int32_t> relistedForms;
    std::vector<int32_t> relistedBaseStart;  // per relisted form, plus one
    std::vector<int32_t> relistedBases;      // lemma entries, an end element after them
    int32_t lexicalEdgeCount = 0;
    // What only the Open English WordNet's edition holds; empty tables for
    // WordNet's format.
    bool fromEdition = false;
    bool hasTagCounts = true;
    std::string editionPool;  // each text once, with its NUL
    TextRunTable iliIds;      // by synset
    TextRunTable wikidataIds;
    TextRunTable synsetSources;
    TextRunTable definitions;
    TextRunTable examples;            // notes: their sources
    TextRunTable pronunciations;      // by word; notes: their varieties
    TextRunTable sentences;           // by word
    std::vector<int32_t> kindEdges;   // derivations with morphosemantic kinds, ascending,
    std::vector<uint32_t> edgeKinds;  //   and their kinds (bits of kMorphosemanticKinds)
    // The morphosemantic relations no derivation carries, by source word
    // (image order): the words ascending, each one's run of links from
    // linkStarts[k] (plus one), each link's target synset, target word (from
    // 0) and kinds.
    std::vector<int32_t> linkWords;
    std::vector<int32_t> linkStarts;
    std::vector<int32_t> linkTargets;
    std::vector<int32_t> linkTargetWords;
    std::vector<uint32_t> linkKinds;
    // Per synset: how many of its edges, from its first, hold all its
    // Hypernym edges (0 for none).
    std::vector<uint32_t> hypernymSpans;
    // Per synset, plus one: where its gloss begins in glossPool, which holds
    // each gloss as the image's tokens spell it, with its NUL (WordNet's
    // format only: the edition's glosses are made of its definitions and
    // examples).
    std::vector<uint32_t> glossStarts;
    std::string glossPool;
    // Per word (image order): its synset's place among its lemma's senses,
    // from 0.
    std::vector<uint16_t> wordSenseNumbers;
    // Per word (image order), plus one: where its text begins in
    // wordTextPool, which holds each with its NUL.
    std::vector<uint32_t> wordTextStarts;
    std::string wordTextPool;
    int64_t unmatchedTagCounts = 0;  // for InputNotes
};

// The check counts a run reports and the summary header carries.
struct ImageSummary {
    std::array<int32_t, kPosCount> synsetsByPos{};
    std::array<int32_t, kPosCount> entriesByPos{};
    std::array<int32_t, kPosCount> sensesByPos{};
    std::array<int32_t, kRelationCount> edgesByCode{};
    int32_t trieLeaves = 0;
    int32_t stringEnds = 0;
    int32_t lemmaStrings = 0;
    int32_t wordStrings = 0;
    int32_t glossStrings = 0;
    std::string firstSynset;  // words joined by ", "
    std::string lastSynset;
    std::string firstEntry;  // "text (pos)"
    std::string lastEntry;
    InputNotes notes;
};

struct Options {
    std::filesystem::path input;
    std::filesystem::path output;
    std::array<bool, kPosCount> selected{true, true, true, true};
    // The release's name, in place of the one its files give: the edition's
    // YAML names no edition ("Open English WordNet 2025"; the build gives
    // it). Empty: the files' own.
    std::string release;
    // The Open Multilingual Wordnet's folder of tab files: the run writes
    // the languages module over the dictionary instead of the image; and
    // the folder of the ILI maps a release other than WordNet 3.0 needs.
    std::filesystem::path languages;
    std::filesystem::path ili;
    bool quiet = false;
    bool initializers = false;  // --initializers: see formatOutputs
};

// "file:line: message" as a GenError.
[[noreturn]] void failAt(const SourceLine& source, const std::string& message);
// lowercaseAscii over a whole text: A-Z to a-z, every other byte alone.
std::string lowerAsciiLetters(std::string text);
// A field from the input as a message quotes it: in quotes, cut to a
// readable length.
std::string quoteField(std::string_view field);
// The PosCode of a synset type letter (n, v, a, s, r; a satellite's s is
// PosAdjective), or -1.
int posOfSynsetLetter(char letter);
// A synset as the edition's ids and the Open Multilingual Wordnet's files
// name it, "02086723-n": its PosCode (as posOfSynsetLetter gives it), its
// offset in offset; -1 when it is not eight digits, a hyphen and n, v, a,
// s or r.
int parseSynsetId(std::string_view id, uint32_t& offset);
// An offset as WordNet writes it, eight digits.
std::string formatOffset(uint32_t offset);

// --- Command line ----------------------------------------------------------

Options parseOptions(const std::vector<std::string>& args);
std::array<bool, kPosCount> parsePosList(const std::string& list);

// --- Reading ---------------------------------------------------------------

// The whole file, or a message naming it with the operating system's
// reason; whenMissing is added to the reason of a file not found. A folder
// or a file that is no regular one (a FIFO would block the read) is refused
// before it is opened.
std::string readWholeFile(const std::filesystem::path& path, const std::string& whenMissing = "");
// A file whose last line has no newline was cut short: refused at that line.
void checkLastLineEnds(const std::string& content, const std::string& file);
// Calls take(line, source) for each line of the file (readWholeFile), its
// end of line (LF or CR LF) removed, numbered from 1.
template <typename Take>
void forEachTextLine(const std::filesystem::path& path, Take take) {
    std::string content = readWholeFile(path);
    std::string_view rest = content;
    SourceLine source{path.string(), 0};
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++source.line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        take(line, source);
    }
}

// What follows "WordNet 3.0" in the release of Debian's patched files.
extern const char* const kDebianVariantNote;
// Adds kDebianVariantNote to a release of "WordNet 3.0" whose files carry
// either of Debian's two patches (the gloss of {laid, set}, the hypernym of
// {inhibit, bottle up, suppress}).
void noteDebianVariant(Dictionary& dictionary);

// Reads data.* and index.* of the selected parts of speech, or the
// edition's YAML files when the folder holds them.
Dictionary readDictionary(const std::filesystem::path& folder,
                          const std::array<bool, kPosCount>& selected);
// One data line into a synset of the file's part of speech.
Synset parseDataLine(const std::string& line, int filePos, const SourceLine& source);
// Whether the folder holds the Open English WordNet's YAML edition (.yaml
// files, in the folder, its yaml/ folder or, in the edition's repository,
// its src/yaml/ folder) rather than WordNet's files.
bool isEditionFolder(const std::filesystem::path& folder);
// Reads the edition's files into the same model as readDictionary, with
// the sense orders of sense-orders.csv beside the YAML folder when it is
// there.
Dictionary readEdition(const std::filesystem::path& folder,
                       const std::array<bool, kPosCount>& selected);
IndexLine parseIndexLine(const std::string& line, int filePos, const SourceLine& source);
// The RelationCode of a pointer symbol from a synset of sourcePos to one of
// targetPos.
signed char lookUpRelationCode(const std::string& symbol, int sourcePos, int targetPos,
                               const SourceLine& source);

// --- Checking --------------------------------------------------------------

// The checks of a dictionary that hold whatever format it was read from,
// each refusal naming the line at fault: synset ids once per part of
// speech, a pointer's word numbers within both synsets' words, its parts of
// speech as its relation allows, every satellite's head, exception lines
// with a base form, tag counts within the int range under well-formed keys,
// one count per key. buildImage runs it first.
void checkDictionary(const Dictionary& dictionary);
// "a noun", "a verb", "an adjective", "an adverb", for messages.
const char* nameSynsetOfPos(int pos);
// The PosCode a sense key's synset type names (a satellite's is
// PosAdjective), or -1 when the key is not lemma%T:FF:LL:: or, for a
// satellite, lemma%5:FF:LL:head:HH.
int findSenseKeyPos(std::string_view key);

// --- Building --------------------------------------------------------------

// Resolves every pointer; pointers into a part of speech left out are
// dropped and counted.
std::vector<std::vector<Edge>> resolveEdges(const Dictionary& dictionary, InputNotes& notes);
// The lemma entries in image order.
std::vector<LemmaRecord> collectLemmas(const Dictionary& dictionary, InputNotes& notes);

// The three keys that order lemma entries: the folded lemma (A-Z lowered,
// hyphens and apostrophes deleted, as isDroppedFromFoldedKey says; the
// run-time lemma lookup searches by it), the runs of hyphens and apostrophes
// around its characters, and the PosCode, highest first.
struct IndexKey {
    std::string folded;
    std::string runs;  // from the last run to the first, each ended by a NUL
    int pos = 0;
};
IndexKey makeIndexKey(const std::string& lemma, int pos);
bool precedesInIndex(const IndexKey& a, const IndexKey& b);

// A pre-order trie over distinct strings, and the NodeId of each.
struct BuiltTrie {
    std::vector<TrieNode> nodes;  // root first, end element last
    std::map<std::string, NodeId> ids;
};
BuiltTrie buildTrie(std::vector<std::string_view> strings);
// The parent of every element of a pre-order trie (root first, end element
// last), found from the subtree sizes alone.
std::vector<NodeId> findTrieParents(const std::vector<TrieNode>& nodes);

// The lemma lookup's key table over the entries, in image order: one run
// per folded key, each in the slot its hash gives or the first free one
// after it.
void fillKeyTable(const std::vector<LemmaRecord>& lemmas, ImageTables& tables);
ImageTables buildImage(const Dictionary& dictionary, ImageSummary& summary);
// Throws GenError when the image breaks a limit the library rests on.
void checkLimits(const ImageTables& tables);

// The companion's tables, from the dictionary and the image made of it.
ExtraTables buildExtra(const Dictionary& dictionary, const ImageTables& tables);

// --- Writing ---------------------------------------------------------------

// The five files of an image, in the order they are written: the data
// module, its summary header, the links module, the companion's module and
// the bytes of the data and links modules' arrays, which their compiles
// include, under the names the build uses.
constexpr int kOutputCount = 5;
enum OutputFileIndex { kModuleFile, kSummaryFile, kLinksFile, kExtraFile, kBytesFile };
extern const std::array<const char*, kOutputCount> kOutputNames;
// The languages module a --languages run writes in their place
// (VelkLanguagesGen.h); removeStaleTemporaries knows its temporaries too.
constexpr const char* kLanguagesOutputName = "VelkLanguages.cpp";

struct OutputFile {
    std::string name;
    std::string content;
};
// The four files, each carrying the content hash of the whole set, which
// the modules check against the summary header's at compile time. Their
// banners name the release the dictionary's licence lines name ("WordNet
// 3.0"; empty when they name none), which extra carries too.
// With initializers, the data and links modules' arrays are C++ initializers
// and the bytes file is empty.
std::vector<OutputFile> formatOutputs(const ImageTables& tables, const ImageSummary& summary,
                                      const ExtraTables& extra, bool initializers = false);
// The run's report: the release (as formatOutputs has it) and the counts.
std::string formatReport(const ImageTables& tables, const ImageSummary& summary,
                         const std::string& release);

// Removes the temporaries that runs no longer running left in folder.
void removeStaleTemporaries(const std::filesystem::path& folder);
// Writes every file under a temporary name, then renames them all into
// place: a failure leaves the folder's earlier files as they were.
void writeOutputs(const std::filesystem::path& folder, const std::vector<OutputFile>& files);

// The whole run; returns the process status.
int runGenerator(const std::vector<std::string>& args);

}  // namespace velkgen

#endif  // VELK_GEN_H
