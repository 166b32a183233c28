// Reading the Open English WordNet's YAML edition into the dictionary model
// that WordNet's own files are read into, so that every later step works on
// either: synsets in image order with their words, gloss, pointers and verb
// frames, one index line per lemma and part of speech, the irregular forms
// as exception lines. docs/other-releases.md gives the mapping table by
// table.
//
// tools/ParseYaml.cpp turns a file's bytes into a tree; this file gives
// the tree's fields their meaning. The files are read one at a time, the
// synsets' files twice: first every synset and sense is numbered, with
// what the senses need kept in small records, then each synsets' file
// again for the synsets' relations, glosses and ids, whose targets are
// all known by then. One file's tree at a time keeps the reading's memory
// to a few megabytes above what the image's tables take.
#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

#include "ParseYaml.h"
#include "VelkGen.h"
#include "VelkXPrivate.h"

// Parses each YAML file of an edition folder into a tree, checks the trees against one another and
// turns them into a Dictionary. Synsets and senses are first gathered as raw records that keep
// handles into the trees and refer to one another by position. Those records are then numbered,
// linked by pointers and written out as finished synsets, index lines and exceptions. The order of
// passes matters: frames come before the synsets are built, all synsets before any entry, all
// entries before heads and sense pointers are resolved, and image numbers before inverses are
// derived. A contradiction found on the way ends the run with its file and line.
VELK_IDENTIFY(sReadEditionId, "ReadEdition.cpp");

namespace velkgen {

// Satellites count as adjectives here, so 'a' and 's' give the same answer, and code that must
// tell them apart keeps the letter or the satellite flag. Letters outside the five give -1.
int posOfSynsetLetter(char letter) {
    switch (letter) {
        case 'n':
            return PosNoun;
        case 'v':
            return PosVerb;
        case 'a':
        case 's':
            return PosAdjective;
        case 'r':
            return PosAdverb;
        default:
            return -1;
    }
}

int parseSynsetId(std::string_view id, uint32_t& offset) {
    if (id.size() != 10 || id[8] != '-') return -1;
    uint32_t value = 0;
    for (int k = 0; k < 8; ++k) {
        if (id[k] < '0' || id[k] > '9') return -1;
        value = value * 10 + static_cast<uint32_t>(id[k] - '0');
    }
    int pos = posOfSynsetLetter(id[9]);
    if (pos >= 0) offset = value;
    return pos;
}

namespace {

constexpr const char* kFramesFile = "frames.yaml";
constexpr const char* kSenseOrdersFile = "sense-orders.csv";

bool holdsYamlFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".yaml") return true;
    }
    return false;
}

// The folder that holds the edition's files: its yaml/ folder (a copy of
// the edition's files), its src/yaml/ folder (the edition's repository), or
// the folder itself.
std::filesystem::path findEditionFiles(const std::filesystem::path& folder) {
    for (const std::filesystem::path& files : {folder / "yaml", folder / "src" / "yaml"}) {
        if (holdsYamlFiles(files)) return files;
    }
    return folder;
}

// The edition's sense orders sit beside its yaml/ folder (in the folder
// itself when that holds the YAML).
std::filesystem::path findSenseOrders(const std::filesystem::path& folder) {
    std::filesystem::path files = findEditionFiles(folder);
    return (files == folder ? folder : files.parent_path()) / kSenseOrdersFile;
}

struct YamlFile {
    std::string path;
    FileName name;     // path, as the records' sources give it
    std::string stem;  // "noun.animal", "entries-d"
    YamlTree tree;
    YamlNode root;
};

SourceLine lineOf(const YamlFile& file, const YamlNode& node) {
    return {file.name, node.line()};
}

// One file parsed, or the parser's reason at its line.
std::unique_ptr<YamlFile> loadFile(const std::filesystem::path& path) {
    auto file = std::make_unique<YamlFile>();
    file->path = path.string();
    file->name = file->path;
    file->stem = path.stem().string();
    file->tree = parseYamlFile(path);
    file->root = file->tree.root();
    if (!file->root.isMap()) failAt({file->path, 1}, "the file holds no mapping");
    return file;
}

// Every .yaml file of the folder but frames.yaml, in name order.
std::vector<std::filesystem::path> listYamlFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".yaml" && entry.path().filename() != kFramesFile) {
            paths.push_back(entry.path());
        }
    }
    if (error) throw GenError(folder.string() + ": cannot list it: " + error.message());
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool isEntriesFile(const std::filesystem::path& path) {
    return path.stem().string().starts_with("entries");
}

std::string readText(const YamlFile& file, const YamlNode& node, const char* what) {
    if (!node.isText()) failAt(lineOf(file, node), std::string(what) + " is not a text");
    return std::string(node.text());
}

// A member or a form: a word as an index line spells it, which neither is
// empty nor starts or ends with a space (the edition has none).
std::string readWordText(const YamlFile& file, const YamlNode& node, const char* what) {
    std::string text = readText(file, node, what);
    if (text.empty() || text.front() == ' ' || text.back() == ' ') {
        failAt(lineOf(file, node),
               std::string(what) + " " + quoteField(text) +
                   (text.empty() ? " is empty" : " starts or ends with a space"));
    }
    return text;
}

// A list, or a text where a list of one is meant.
std::vector<YamlNode> readList(const YamlFile& file, const YamlNode& node, const char* what) {
    if (node.isText()) return {node};
    if (!node.isList()) {
        failAt(
            lineOf(file, node),
            std::string(what) + (node.kind() == YamlKind::Null ? " is empty" : " is not a list"));
    }
    return node.children();
}

// --- The relations ---------------------------------------------------------

struct RelationName {
    const char* name;
    signed char code;
    // Set where the edition has a separate relation for instances. Plain and instance hypernyms
    // share one code, so only this flag keeps them apart, also when equal pointers are merged.
    bool instance;
};

// Synset relations by their names in the edition; the inverse ones the
// edition leaves out are accepted too, and merge with the derived ones.
constexpr RelationName kSynsetRelations[] = {
    {"also", AlsoSee, false},
    {"attribute", Attribute, false},
    {"causes", Cause, false},
    {"domain_region", DomainRegion, false},
    {"domain_topic", DomainTopic, false},
    {"entails", Entailment, false},
    {"exemplifies", DomainUsage, false},
    {"has_domain_region", DomainMemberRegion, false},
    {"has_domain_topic", DomainMemberTopic, false},
    {"holo_member", MemberHolonym, false},
    {"holo_part", PartHolonym, false},
    {"holo_substance", SubstanceHolonym, false},
    {"hypernym", Hypernym, false},
    {"hyponym", Hyponym, false},
    {"instance_hypernym", Hypernym, true},
    {"instance_hyponym", Hyponym, true},
    {"is_exemplified_by", DomainMemberUsage, false},
    {"mero_member", MemberMeronym, false},
    {"mero_part", PartMeronym, false},
    {"mero_substance", SubstanceMeronym, false},
    {"similar", SimilarTo, false},
};

// Sense relations; pertainym is settled by the parts of speech, as WordNet's
// '\' is, and `similar` by the source's (mapSimilar). The morphosemantic
// ones are kinds of the derivation between the same two words, or, where
// the edition writes none, links outside the graph (mergePointers).
constexpr RelationName kSenseRelations[] = {
    {"also", AlsoSee, false},
    {"antonym", Antonym, false},
    {"derivation", DerivationallyRelated, false},
    {"exemplifies", DomainUsage, false},
    {"is_exemplified_by", DomainMemberUsage, false},
    {"participle", Participle, false},
    {"pertainym", Pertainym, false},
    {"similar", SimilarTo, false},
};

// `similar` between verbs is WordNet's verb group ('$'), as the edition's
// own WordNet-format converter writes it back; between adjectives it is
// similar-to ('&').
signed char mapSimilar(signed char code, int sourcePos) {
    return code == SimilarTo && sourcePos == PosVerb ? static_cast<signed char>(VerbGroup) : code;
}

// Returns null for an unknown name and leaves the verdict to the caller: addSynsetPointers fails
// at once, addSensePointers first tries the morphosemantic kinds.
template <size_t N>
const RelationName* findRelation(const RelationName (&table)[N], const std::string& name) {
    for (const RelationName& relation : table) {
        if (name == relation.name) return &relation;
    }
    return nullptr;
}

// The index returned is also the bit number in a pointer's kinds: a name found at index 3 sets the
// bit of value 8.
int findMorphosemanticKind(const std::string& name) {
    for (int k = 0; k < kMorphosemanticKindCount; ++k) {
        if (name == kMorphosemanticKinds[k]) return k;
    }
    return -1;
}

// The code the target of an edge stores: the inverse relation, or the same
// one for a symmetric relation; -1 for the relations WordNet's files write
// one way only (entailment, cause, pertainym, participle).
signed char findInverseCode(signed char code) {
    // Each pair that is not symmetric stands here in both directions, because the edition may
    // write a relation from either end. An entry missing on one side would leave the pointers
    // written from that side without their twin.
    static const std::map<signed char, signed char> kInverses = {
        {Hypernym, Hyponym},
        {Hyponym, Hypernym},
        {PartMeronym, PartHolonym},
        {PartHolonym, PartMeronym},
        {MemberMeronym, MemberHolonym},
        {MemberHolonym, MemberMeronym},
        {SubstanceMeronym, SubstanceHolonym},
        {SubstanceHolonym, SubstanceMeronym},
        {DomainTopic, DomainMemberTopic},
        {DomainMemberTopic, DomainTopic},
        {DomainRegion, DomainMemberRegion},
        {DomainMemberRegion, DomainRegion},
        {DomainUsage, DomainMemberUsage},
        {DomainMemberUsage, DomainUsage},
        {Antonym, Antonym},
        {SimilarTo, SimilarTo},
        {AlsoSee, AlsoSee},
        {Attribute, Attribute},
        {DerivationallyRelated, DerivationallyRelated},
        {VerbGroup, VerbGroup},
    };
    auto found = kInverses.find(code);
    // Callers recognise a missing inverse by the sign alone, which rests on the relation codes
    // themselves not being negative.
    return found == kInverses.end() ? -1 : found->second;
}

// --- Synsets ---------------------------------------------------------------

// What the first reading keeps of a synset; its relations, gloss and ids
// are read in the second.
struct RawSynset {
    SourceLine source;
    int pos = 0;
    bool satellite = false;
    uint32_t offset = 0;
    int lexFile = 0;
    // The order carries meaning: the member at index k is word k + 1 in pointers and frames, and
    // the first member is the one a satellite's head must name.
    std::vector<std::string> members;
    // Starts as -1 for each member and is filled by addSense. After checkEveryMemberHasSense no -1
    // is left, which readWord and collectFrames rely on when they index by it.
    std::vector<int32_t> senses;  // per member, its sense
    int32_t image = -1;           // its number in the image, -1 when left out
};

bool isDigits(std::string_view text) {
    // Empty text is refused, though all_of alone would accept it. That is how an entry key like
    // "n-", with nothing behind the dash, gets rejected.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "02086723-n": the offset hosts know and the synset type.
void readSynsetId(const std::string& id, RawSynset& synset) {
    synset.pos = parseSynsetId(id, synset.offset);
    if (synset.pos < 0) {
        failAt(synset.source, "malformed synset id " + quoteField(id) +
                                  " (eight digits, '-' and one of n v a s r)");
    }
    synset.satellite = id[9] == 's';
}

// The position of the file's stem in kLexFileNames is the file number that sense keys carry. Any
// .yaml file in the folder that is neither the frames nor an entries file has to pass here, so a
// stray one stops the run.
int findLexFile(const YamlFile& file) {
    auto found = std::find(kLexFileNames.begin(), kLexFileNames.end(), file.stem);
    if (found == kLexFileNames.end()) {
        failAt({file.path, 1}, "names no lexicographer file (noun.animal.yaml, ...)");
    }
    return static_cast<int>(found - kLexFileNames.begin());
}

// A sense relation's target as an entries file names it, resolved once
// every sense is numbered: the relation, the sense it is of, the target's
// key (in Edition::targetKeys) and its line.
struct Target {
    FileName file;
    uint32_t line = 0;
    uint32_t keyAt = 0;
    uint32_t keySize = 0;
    int32_t sense = 0;
    uint8_t relation = 0;  // into kSenseRelations, when kind is -1
    int8_t kind = -1;      // a morphosemantic relation's kind
};

struct Edition {
    std::deque<RawSynset> synsets;  // in file order; a deque grows without copies or slack
    std::unordered_map<std::string, int32_t> synsetById;
    std::vector<std::string> frameNames;  // by frame number from 1
    std::deque<Target> senseTargets;      // in sense order
    std::string targetKeys;
};

std::string describeLine(const SourceLine& source) {
    return source.file.str() + ":" + std::to_string(source.line);
}

void collectSynsets(const YamlFile& file, Edition& edition) {
    int lexFile = findLexFile(file);
    for (const YamlPair& pair : listPairs(file.root)) {
        RawSynset synset;
        const YamlNode& node = pair.value;
        synset.source = lineOf(file, pair.key);
        synset.lexFile = lexFile;
        const std::string& id = readText(file, pair.key, "a synset id");
        readSynsetId(id, synset);
        if (!node.isMap()) failAt(synset.source, "synset " + quoteField(id) + " is empty");
        auto [at, added] =
            edition.synsetById.emplace(id, static_cast<int32_t>(edition.synsets.size()));
        if (!added) {
            failAt(synset.source, "duplicated synset id " + quoteField(id) + " (first at " +
                                      describeLine(edition.synsets[at->second].source) + ")");
        }
        if (const YamlNode members = node["members"]) {
            for (const YamlNode& member : readList(file, members, "members")) {
                synset.members.push_back(readWordText(file, member, "a member"));
            }
        }
        if (synset.members.empty()) failAt(synset.source, "synset has no members");
        if (const YamlNode pos = node["partOfSpeech"];
            !pos || readText(file, pos, "partOfSpeech") != std::string(1, id[9])) {
            failAt(synset.source, "partOfSpeech differs from the synset id's last letter");
        }
        synset.senses.assign(synset.members.size(), -1);
        edition.synsets.push_back(std::move(synset));
    }
}

// --- Frames ----------------------------------------------------------------

// WordNet's frames keep their numbers; the edition's further ones follow in
// the order frames.yaml lists them.
void readFrames(const YamlFile& file, Edition& edition, Dictionary& dictionary) {
    edition.frameNames.assign(dictionary.frameTexts.size(), "");
    for (const YamlPair& pair : listPairs(file.root)) {
        const std::string& name = readText(file, pair.key, "a frame name");
        const std::string& text = readText(file, pair.value, "a frame text");
        if (text.empty())
            failAt(lineOf(file, pair.value), "the frame " + quoteField(name) + " has no text");
        auto found = std::find(dictionary.frameTexts.begin(), dictionary.frameTexts.end(), text);
        size_t number = static_cast<size_t>(found - dictionary.frameTexts.begin());
        if (found == dictionary.frameTexts.end()) {
            // A synset's frame is stored as its number << kWordShift | word.
            if (number + 1 >= (1u << (16 - kWordShift))) {
                failAt(lineOf(file, pair.key),
                       "the frame " + quoteField(name) + " would be frame " +
                           std::to_string(number + 1) + ", past the " +
                           std::to_string((1u << (16 - kWordShift)) - 1) + " the image can number");
            }
            dictionary.frameTexts.push_back(text);
        }
        edition.frameNames.resize(dictionary.frameTexts.size());
        if (!edition.frameNames[number].empty()) {
            failAt(lineOf(file, pair.key), "a second frame of the text " + quoteField(text));
        }
        edition.frameNames[number] = name;
    }
}

int findFrameNumber(const Edition& edition, const YamlFile& file, const YamlNode& node) {
    const std::string& name = readText(file, node, "a verb frame");
    auto found = std::find(edition.frameNames.begin(), edition.frameNames.end(), name);
    if (found == edition.frameNames.end()) {
        failAt(lineOf(file, node), "unknown verb frame " + quoteField(name));
    }
    return static_cast<int>(found - edition.frameNames.begin()) + 1;
}

// --- Entries and senses ----------------------------------------------------

// What the reading keeps of a sense (its relations wait in
// Edition::senseTargets).
struct RawSense {
    SourceLine source;
    const std::string* key = nullptr;  // in Senses::senseByKey
    int32_t entry = 0;
    int32_t synset = 0;  // into Edition::synsets
    int32_t word = 0;    // its member
    int lexId = 0;
    uint8_t marker = 0;  // adjposition, a VelkXAdjectiveMarker
    // Its sentences and subcat frames (by number): runs of Senses'
    // sentences and frames, as most senses have none.
    uint32_t sentencesFrom = 0;
    uint32_t sentencesTo = 0;
    uint32_t framesFrom = 0;
    uint32_t framesTo = 0;
};

struct RawEntry {
    SourceLine source;
    std::string lemma;
    int pos = 0;
    std::vector<int32_t> senses;
    std::vector<Pronunciation> pronunciations;
};

// A sense key's fields: "dog%1:05:00::", "able%5:00:00:capable:01".
struct SenseKey {
    std::string lemma;
    int ssType = 0;
    int lexFile = 0;
    int lexId = 0;
    std::string head;
    int headId = -1;
};

[[noreturn]] void failOnKey(const SourceLine& source, const std::string& key,
                            const std::string& reason) {
    failAt(source, "malformed sense key " + quoteField(key) + ": " + reason);
}

SenseKey parseSenseKey(const std::string& key, const SourceLine& source) {
    // The search runs from the end, so a lemma may contain '%' itself. Colons in the lemma do no
    // harm either, since splitting starts only after this sign.
    size_t percent = key.rfind('%');
    std::vector<std::string> fields;
    if (percent != std::string::npos) {
        size_t at = percent + 1;
        for (size_t end; (end = key.find(':', at)) != std::string::npos; at = end + 1) {
            fields.push_back(key.substr(at, end - at));
        }
        // The piece after the last colon is added even when empty. That is why "dog%1:05:00::"
        // yields the five fields "1", "05", "00", "" and "", and a key without a head passes the
        // count.
        fields.push_back(key.substr(at));
    }
    if (percent == std::string::npos || percent == 0 || fields.size() != 5) {
        failOnKey(source, key, "not lemma%type:file:id:head:head_id");
    }
    // Fixing the length and digits of each field before conversion means stoi cannot throw below,
    // and file, lex id and head id stay within 0 to 99.
    bool good = fields[0].size() == 1 && fields[0][0] >= '1' && fields[0][0] <= '5' &&
                fields[1].size() == 2 && isDigits(fields[1]) && fields[2].size() == 2 &&
                isDigits(fields[2]) &&
                (fields[4].empty() || (fields[4].size() == 2 && isDigits(fields[4])));
    if (!good) failOnKey(source, key, "bad type, file or lex id digits");
    SenseKey parsed{
        key.substr(0, percent), fields[0][0] - '0', std::stoi(fields[1]),
        std::stoi(fields[2]),   fields[3],          fields[4].empty() ? -1 : std::stoi(fields[4])};
    // True when exactly one of the two is present; a key with both or with neither goes through.
    if (parsed.head.empty() != (parsed.headId < 0)) {
        failOnKey(source, key, "a head word without its id, or an id without its word");
    }
    return parsed;
}

// The lemma as a sense key spells it.
std::string spellKeyLemma(const std::string& lemma) {
    // "New York" becomes "new_york", which is the form compared with the part of a key before its
    // '%'.
    std::string text = lowerAsciiLetters(lemma);
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// The key must say what the synset and the entry say, since the companion
// spells every key from them.
void checkSenseKey(const SenseKey& parsed, const std::string& key, const RawEntry& entry,
                   const RawSynset& synset, const SourceLine& source) {
    static const int kTypeDigits[kPosCount] = {1, 2, 3, 4};
    int ssType = synset.satellite ? 5 : kTypeDigits[synset.pos];
    if (parsed.lemma != spellKeyLemma(entry.lemma)) {
        failOnKey(source, key, "its lemma is not the entry's " + quoteField(entry.lemma));
    }
    if (parsed.ssType != ssType) failOnKey(source, key, "its type is not its synset's");
    if (parsed.lexFile != synset.lexFile) {
        failOnKey(source, key,
                  std::string("its file number is not that of ") + kLexFileNames[synset.lexFile]);
    }
    if (parsed.head.empty() == synset.satellite) {
        failOnKey(
            source, key,
            synset.satellite ? "a satellite's key names no head" : "only satellites have a head");
    }
    if (parsed.lexId >= static_cast<int>(sizeof kLexIdDigits - 1)) {
        failOnKey(source, key, "lex id above " + std::to_string(sizeof kLexIdDigits - 2));
    }
}

// "n", "v", "a", "s", "r", with "-1", "-2" for homographs told apart.
int posOfEntryKey(const std::string& key) {
    if (key.empty()) return -1;
    // The number behind the dash is checked and then dropped: "n-1" and "n-2" both give the noun,
    // and being separate keys they still become separate entries.
    if (key.size() > 1 && (key[1] != '-' || !isDigits(std::string_view(key).substr(2)))) {
        return -1;
    }
    return posOfSynsetLetter(key[0]);
}

struct Senses {
    std::deque<RawEntry> entries;  // deques, as Edition::synsets
    std::deque<RawSense> senses;
    std::deque<std::string> sentences;
    std::deque<int> frames;
    std::unordered_map<std::string, int32_t> senseByKey;
};

int32_t findSynset(const Edition& edition, const YamlFile& file, const YamlNode& node,
                   const char* what) {
    const std::string& id = readText(file, node, what);
    auto found = edition.synsetById.find(id);
    if (found == edition.synsetById.end()) {
        failAt(lineOf(file, node), std::string(what) + " " + quoteField(id) + " names no synset");
    }
    return found->second;
}

uint8_t readAdjectivePosition(const YamlFile& file, const YamlNode& sense) {
    const YamlNode node = sense["adjposition"];
    if (!node) return 0;
    const std::string& text = readText(file, node, "adjposition");
    static const char* const kPositions[] = {"p", "a", "ip"};  // VelkXAdjectiveMarker from 1
    for (uint8_t k = 0; k < 3; ++k) {
        if (text == kPositions[k]) return static_cast<uint8_t>(k + 1);
    }
    failAt(lineOf(file, node), "unknown adjposition " + quoteField(text) + " (a, p, ip)");
}

std::vector<Pronunciation> readPronunciations(const YamlFile& file, const YamlNode& entry) {
    std::vector<Pronunciation> found;
    const YamlNode node = entry["pronunciation"];
    if (!node) return found;
    for (const YamlNode& item : readList(file, node, "pronunciation")) {
        if (!item.isMap() || !item["value"]) {
            failAt(lineOf(file, item), "a pronunciation without its value");
        }
        found.push_back({readText(file, item["value"], "a pronunciation"),
                         item["variety"] ? readText(file, item["variety"], "a variety") : ""});
    }
    return found;
}

// A sense's relations, those of kSenseRelations and the morphosemantic
// ones, kept until every sense is numbered: their targets may be in any
// entries file.
void keepSenseRelations(const YamlFile& file, const YamlNode& node, int32_t number,
                        Edition& edition) {
    static const char* const kFields[] = {"id", "synset", "subcat", "sent", "adjposition"};
    for (const YamlPair& pair : listPairs(node)) {
        const std::string& name = readText(file, pair.key, "a field name");
        if (std::find(std::begin(kFields), std::end(kFields), name) != std::end(kFields)) continue;
        const RelationName* relation = findRelation(kSenseRelations, name);
        int kind = relation ? -1 : findMorphosemanticKind(name);
        if (!relation && kind < 0) {
            failAt(lineOf(file, pair.key), "unknown relation " + quoteField(name));
        }
        for (const YamlNode& item : readList(file, pair.value, name.c_str())) {
            std::string key = readText(file, item, "a target sense key");
            Target target;
            target.file = file.name;
            target.line = static_cast<uint32_t>(item.line());
            target.keyAt = static_cast<uint32_t>(edition.targetKeys.size());
            target.keySize = static_cast<uint32_t>(key.size());
            target.sense = number;
            target.relation = relation ? static_cast<uint8_t>(relation - kSenseRelations) : 0;
            target.kind = static_cast<int8_t>(kind);
            edition.targetKeys += key;
            edition.senseTargets.push_back(target);
        }
    }
}

void addSense(const YamlFile& file, const YamlNode& node, int32_t entryNumber, Edition& edition,
              Senses& senses) {
    RawEntry& entry = senses.entries[entryNumber];
    RawSense sense;
    sense.source = lineOf(file, node);
    sense.entry = entryNumber;
    if (!node.isMap()) failAt(sense.source, "a sense is not a mapping");
    const YamlNode id = node["id"];
    const YamlNode synsetNode = node["synset"];
    if (!id || !synsetNode) failAt(sense.source, "a sense without its id or synset");
    const std::string& key = readText(file, id, "a sense key");
    sense.synset = findSynset(edition, file, synsetNode, "the sense's synset");
    RawSynset& synset = edition.synsets[sense.synset];
    if (synset.pos != entry.pos) {
        failAt(sense.source, "the synset " + quoteField(synsetNode.text()) +
                                 " is not of the entry's part of speech");
    }
    SenseKey parsed = parseSenseKey(key, sense.source);
    checkSenseKey(parsed, key, entry, synset, sense.source);
    sense.lexId = parsed.lexId;
    auto member = std::find(synset.members.begin(), synset.members.end(), entry.lemma);
    if (member == synset.members.end()) {
        failAt(sense.source, "the synset " + quoteField(synsetNode.text()) + " has no member " +
                                 quoteField(entry.lemma));
    }
    sense.word = static_cast<int32_t>(member - synset.members.begin());
    int32_t number = static_cast<int32_t>(senses.senses.size());
    if (synset.senses[sense.word] >= 0) {
        failAt(sense.source, "a second sense of " + quoteField(entry.lemma) + " in the synset " +
                                 quoteField(synsetNode.text()));
    }
    auto [at, added] = senses.senseByKey.emplace(key, number);
    if (!added) {
        failAt(sense.source, "duplicated sense key " + quoteField(key) + " (first at " +
                                 describeLine(senses.senses[at->second].source) + ")");
    }
    sense.key = &at->first;
    sense.marker = readAdjectivePosition(file, node);
    sense.sentencesFrom = static_cast<uint32_t>(senses.sentences.size());
    if (const YamlNode list = node["sent"]) {
        for (const YamlNode& sentence : readList(file, list, "sent")) {
            senses.sentences.push_back(readText(file, sentence, "a sentence"));
        }
    }
    sense.sentencesTo = static_cast<uint32_t>(senses.sentences.size());
    sense.framesFrom = static_cast<uint32_t>(senses.frames.size());
    if (const YamlNode list = node["subcat"]) {
        for (const YamlNode& frame : readList(file, list, "subcat")) {
            senses.frames.push_back(findFrameNumber(edition, file, frame));
        }
    }
    sense.framesTo = static_cast<uint32_t>(senses.frames.size());
    keepSenseRelations(file, node, number, edition);
    synset.senses[sense.word] = number;
    entry.senses.push_back(number);
    senses.senses.push_back(std::move(sense));
}

void checkEntryFields(const YamlFile& file, const YamlNode& node) {
    static const char* const kFields[] = {"sense", "form", "pronunciation"};
    for (const YamlPair& pair : listPairs(node)) {
        const std::string& name = readText(file, pair.key, "a field name");
        if (std::find(std::begin(kFields), std::end(kFields), name) == std::end(kFields)) {
            failAt(lineOf(file, pair.key), "unknown field " + quoteField(name));
        }
    }
}

// An entry's forms are the exception list of its part of speech.
void collectForms(const YamlFile& file, const YamlNode& node, const RawEntry& entry,
                  Dictionary& dictionary) {
    const YamlNode forms = node["form"];
    if (!forms || !dictionary.selected[entry.pos]) return;
    for (const YamlNode& form : readList(file, forms, "form")) {
        dictionary.exceptions[entry.pos].push_back(
            {readWordText(file, form, "a form"), {entry.lemma}, entry.source});
    }
}

void collectEntries(const YamlFile& file, Edition& edition, Senses& senses,
                    Dictionary& dictionary) {
    for (const YamlPair& lemma : listPairs(file.root)) {
        const std::string& text = readText(file, lemma.key, "a lemma");
        if (!lemma.value.isMap())
            failAt(lineOf(file, lemma.key), "an entry without parts of speech");
        for (const YamlPair& part : listPairs(lemma.value)) {
            RawEntry entry{lineOf(file, part.key), text, 0, {}, {}};
            entry.pos = posOfEntryKey(readText(file, part.key, "a part of speech"));
            if (entry.pos < 0) {
                failAt(entry.source, "unknown part of speech " + quoteField(part.key.text()));
            }
            const YamlNode& node = part.value;
            const YamlNode list = node.isMap() ? node["sense"] : YamlNode();
            if (!list) failAt(entry.source, "an entry without senses");
            checkEntryFields(file, node);
            entry.pronunciations = readPronunciations(file, node);
            collectForms(file, node, entry, dictionary);
            int32_t number = static_cast<int32_t>(senses.entries.size());
            senses.entries.push_back(std::move(entry));
            for (const YamlNode& sense : readList(file, list, "sense")) {
                addSense(file, sense, number, edition, senses);
            }
        }
    }
}

// addSense checks that each sense has a member; this is the opposite direction. It can run only
// after the last entries file, since a synset's members may be spread over several of them.
void checkEveryMemberHasSense(const Edition& edition) {
    for (const RawSynset& synset : edition.synsets) {
        for (size_t k = 0; k < synset.members.size(); ++k) {
            if (synset.senses[k] < 0) {
                failAt(synset.source, "the member " + quoteField(synset.members[k]) +
                                          " has no sense in the entries");
            }
        }
    }
}

// The head of a satellite, as its keys name it, must be the adjective it is
// similar to, and the head word that synset's first word: the companion
// spells keys from the head synset.
void checkSatelliteHead(const Edition& edition, const Senses& senses, const RawSense& sense,
                        const YamlFile& file, const YamlNode& node) {
    const std::string& key = *sense.key;
    SenseKey parsed = parseSenseKey(key, sense.source);
    auto twoDigits = [](int value) {
        return std::string{char('0' + value / 10), char('0' + value % 10)};
    };
    std::string headKey =
        parsed.head + "%3:" + twoDigits(parsed.lexFile) + ":" + twoDigits(parsed.headId) + "::";
    auto head = senses.senseByKey.find(headKey);
    bool similar = false;
    if (head != senses.senseByKey.end()) {
        const RawSense& headSense = senses.senses[head->second];
        if (const YamlNode targets = node["similar"]) {
            for (const YamlNode& target : readList(file, targets, "similar")) {
                auto found = edition.synsetById.find(std::string(target.text()));
                similar = similar || (found != edition.synsetById.end() &&
                                      found->second == headSense.synset && headSense.word == 0);
            }
        }
    }
    if (!similar) {
        failOnKey(sense.source, key,
                  "its head " + quoteField(headKey) +
                      " is not the first word of an adjective the satellite is similar to");
    }
}

// --- The synsets of the image ----------------------------------------------

// As WordNet's data files write a gloss: the definitions, then the examples
// in quotes, separated by "; ".
std::string composeGloss(const Synset& synset) {
    std::string gloss;
    for (const std::string& definition : synset.definitions) {
        // The separator depends on the gloss so far, not on the loop, so a synset with examples
        // and no definition does not begin with "; ". Definitions a and b with the example c give:
        // a; b; "c".
        gloss += (gloss.empty() ? "" : "; ") + definition;
    }
    for (const Example& example : synset.examples) {
        gloss += (gloss.empty() ? "\"" : "; \"") + example.text + "\"";
    }
    return gloss;
}

// The longest start of the text that fits the gloss buffer and ends at a
// UTF-8 character boundary.
std::string cutAtCharacter(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte to be dropped. While that byte continues a character, the cut
    // moves back to the character's lead byte, which is dropped too: "abcdé" takes 6 bytes, and
    // with a limit of 5 the cut goes from 5 to 4 and leaves "abcd".
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

void readGlossParts(const YamlFile& file, const YamlNode& raw, Synset& synset) {
    if (const YamlNode node = raw["definition"]) {
        for (const YamlNode& definition : readList(file, node, "definition")) {
            synset.definitions.push_back(readText(file, definition, "a definition"));
        }
    }
    if (const YamlNode node = raw["example"]) {
        for (const YamlNode& example : readList(file, node, "example")) {
            if (example.isMap() && example["text"]) {
                synset.examples.push_back(
                    {readText(file, example["text"], "an example's text"),
                     example["source"] ? readText(file, example["source"], "a source") : ""});
            } else {
                synset.examples.push_back({readText(file, example, "an example"), ""});
            }
        }
    }
    std::string kept = cutAtCharacter(composeGloss(synset), kGlossBufferSize - 1);
    synset.gloss.reserve(std::count(kept.begin(), kept.end(), ' ') + 1);
    size_t at = 0;
    while (at < kept.size()) {
        size_t end = std::min(kept.find(' ', at), kept.size());
        if (end > at) synset.gloss.push_back(kept.substr(at, end - at));
        at = end + 1;
    }
    // A cut that ends at a space keeps it, on the last word: the words are
    // joined by single spaces, and the kept gloss is the longest start.
    size_t last = kept.find_last_not_of(' ');
    if (!synset.gloss.empty() && last != std::string::npos && last + 1 < kept.size())
        synset.gloss.back().append(kept.size() - last - 1, ' ');
}

void readIdentifiers(const YamlFile& file, const YamlNode& raw, Synset& synset) {
    if (const YamlNode node = raw["ili"]) synset.ili = readText(file, node, "ili");
    if (const YamlNode node = raw["source"]) synset.origin = readText(file, node, "source");
    if (const YamlNode node = raw["wikidata"]) {
        for (const YamlNode& id : readList(file, node, "wikidata")) {
            synset.wikidata.push_back(readText(file, id, "a Wikidata id"));
        }
    }
}

Word readWord(const RawSynset& raw, const Senses& senses, size_t k) {
    const RawSense& sense = senses.senses[raw.senses[k]];
    Word word;
    word.text = raw.members[k];
    word.lexId = kLexIdDigits[sense.lexId];
    word.marker = sense.marker;
    word.pronunciations = senses.entries[sense.entry].pronunciations;
    word.sentences.assign(senses.sentences.begin() + sense.sentencesFrom,
                          senses.sentences.begin() + sense.sentencesTo);
    return word;
}

// A frame every word has applies to the whole synset (word 0), as WordNet's
// data lines write it; the others to their words. By frame number, then word.
std::vector<uint16_t> collectFrames(const RawSynset& raw, const Senses& senses) {
    std::map<int, std::vector<int>> words;  // frame -> its words from 1
    for (size_t k = 0; k < raw.senses.size(); ++k) {
        const RawSense& sense = senses.senses[raw.senses[k]];
        for (uint32_t f = sense.framesFrom; f < sense.framesTo; ++f) {
            int frame = senses.frames[f];
            std::vector<int>& list = words[frame];
            if (list.empty() || list.back() != static_cast<int>(k + 1))
                list.push_back(static_cast<int>(k + 1));
        }
    }
    std::vector<uint16_t> frames;
    for (const auto& [frame, list] : words) {
        if (list.size() == raw.members.size()) {
            frames.push_back(static_cast<uint16_t>(frame << kWordShift));
            continue;
        }
        for (int word : list) frames.push_back(static_cast<uint16_t>(frame << kWordShift | word));
    }
    return frames;
}

Synset makeSynset(const RawSynset& raw, const YamlFile& file, const YamlNode& node,
                  const Senses& senses) {
    Synset synset;
    synset.pos = raw.pos;
    synset.offset = raw.offset;
    synset.source = raw.source;
    synset.lexFile = raw.lexFile;
    synset.satellite = raw.satellite;
    synset.words.reserve(raw.members.size());
    for (size_t k = 0; k < raw.members.size(); ++k)
        synset.words.push_back(readWord(raw, senses, k));
    readGlossParts(file, node, synset);
    readIdentifiers(file, node, synset);
    synset.frames = collectFrames(raw, senses);
    return synset;
}

// --- Pointers --------------------------------------------------------------

struct PointerLists {
    std::vector<std::vector<Pointer>> direct;      // per synset of the edition
    std::vector<std::vector<Pointer>> fromSenses;  // its senses', after its own
    std::vector<std::vector<Pointer>> derived;     // the inverses of others' pointers
};

// words as a data line writes them: source << 8 | target, from 1.
Pointer makePointer(const RawSynset& target, signed char code, uint16_t words) {
    Pointer pointer;
    pointer.code = code;
    pointer.targetPos = target.pos;
    pointer.targetOffset = target.offset;
    pointer.words = words;
    return pointer;
}

// Source and target change places, so 0x0201, from word 2 to word 1, becomes 0x0102. A synset
// pointer's 0 stays 0.
uint16_t swapWords(uint16_t words) {
    return static_cast<uint16_t>((words & 0xFF) << kWordShift | words >> kWordShift);
}

// Bit k moves up by kReversedKindShift, which marks on the derived pointer that the kind was
// stated from the other end.
uint32_t swapKinds(uint32_t kinds) {
    return kinds >> kReversedKindShift | kinds << kReversedKindShift;
}

void addSynsetPointers(const Edition& edition, int32_t s, const YamlFile& file,
                       const YamlNode& node, PointerLists& lists) {
    const RawSynset& synset = edition.synsets[s];
    static const char* const kFields[] = {"members", "partOfSpeech", "definition", "example",
                                          "ili",     "wikidata",     "source"};
    for (const YamlPair& pair : listPairs(node)) {
        const std::string& name = readText(file, pair.key, "a field name");
        if (std::find(std::begin(kFields), std::end(kFields), name) != std::end(kFields)) continue;
        const RelationName* relation = findRelation(kSynsetRelations, name);
        if (!relation) failAt(lineOf(file, pair.key), "unknown relation " + quoteField(name));
        for (const YamlNode& target : readList(file, pair.value, relation->name)) {
            int32_t t = findSynset(edition, file, target, ("the " + name + " target").c_str());
            Pointer pointer =
                makePointer(edition.synsets[t], mapSimilar(relation->code, synset.pos), 0);
            pointer.instance = relation->instance;
            lists.direct[s].push_back(pointer);
        }
    }
}

// A sense relation's code: a pertainym is WordNet's '\', read by the parts
// of speech, and `similar` between verbs a verb group.
signed char findSenseCode(const RelationName& relation, int sourcePos, int targetPos,
                          const SourceLine& source) {
    if (relation.code != Pertainym) return mapSimilar(relation.code, sourcePos);
    return lookUpRelationCode("\\", sourcePos, targetPos, source);
}

void resolveSenseTargets(const Edition& edition, const Senses& senses, PointerLists& lists) {
    for (const Target& target : edition.senseTargets) {
        const RawSense& sense = senses.senses[target.sense];
        const RelationName* relation =
            target.kind < 0 ? &kSenseRelations[target.relation] : nullptr;
        std::string name = relation ? relation->name : kMorphosemanticKinds[target.kind];
        std::string_view key =
            std::string_view(edition.targetKeys).substr(target.keyAt, target.keySize);
        auto found = senses.senseByKey.find(std::string(key));
        SourceLine source{target.file, target.line};
        if (found == senses.senseByKey.end()) {
            failAt(source, "the " + name + " target " + quoteField(key) + " names no sense");
        }
        const RawSense& other = senses.senses[found->second];
        const RawSynset& targetSynset = edition.synsets[other.synset];
        signed char code = relation ? findSenseCode(*relation, edition.synsets[sense.synset].pos,
                                                    targetSynset.pos, source)
                                    : static_cast<signed char>(DerivationallyRelated);
        Pointer pointer =
            makePointer(targetSynset, code,
                        static_cast<uint16_t>((sense.word + 1) << kWordShift | (other.word + 1)));
        if (target.kind >= 0) pointer.kinds = uint32_t{1} << target.kind;
        lists.fromSenses[sense.synset].push_back(pointer);
    }
}

// The inverse of every pointer onto its target, as WordNet's files write
// both ends.
void deriveInverses(const Edition& edition, PointerLists& lists) {
    // Pointers name their target by part of speech and offset, and this leads back to its
    // position. The pair is unique only because checkOffsetsDistinct has run; otherwise one synset
    // would hide another.
    std::unordered_map<uint64_t, int32_t> synsetAt;  // pos << 32 | offset
    for (size_t s = 0; s < edition.synsets.size(); ++s) {
        const RawSynset& synset = edition.synsets[s];
        synsetAt[uint64_t(synset.pos) << 32 | synset.offset] = static_cast<int32_t>(s);
    }
    // Synsets without an image number are left out, so their pointers derive nothing. Going
    // through the rest in image order makes the order of derived pointers follow the numbering,
    // not the files.
    std::vector<int32_t> byImage;
    for (size_t s = 0; s < edition.synsets.size(); ++s) {
        if (edition.synsets[s].image >= 0) byImage.push_back(static_cast<int32_t>(s));
    }
    std::sort(byImage.begin(), byImage.end(), [&](int32_t a, int32_t b) {
        return edition.synsets[a].image < edition.synsets[b].image;
    });
    for (int32_t s : byImage) {
        for (const Pointer& pointer : lists.direct[s]) {
            signed char inverse = findInverseCode(pointer.code);
            if (inverse < 0) continue;
            // The target is always present, since makePointer copied its part of speech and offset
            // from a synset of this edition. It may be an unselected one, whose list is then
            // simply not used.
            int32_t t = synsetAt.at(uint64_t(pointer.targetPos) << 32 | pointer.targetOffset);
            Pointer back = makePointer(edition.synsets[s], inverse, swapWords(pointer.words));
            // The flag carries over, so an instance hypernym gives an instance hyponym at the
            // other end.
            back.instance = pointer.instance;
            back.kinds = swapKinds(pointer.kinds);
            lists.derived[t].push_back(back);
        }
    }
}

// The synset's own pointers, then those derived, each edge once: a pointer
// the edition writes both ways and its derived twin are one edge, their
// kinds joined. Morphosemantic relations between two words that no
// derivation joins are no derivation: they go to the synset's
// morphosemanticLinks, outside the graph.
void mergePointers(std::vector<Pointer> direct, const std::vector<Pointer>& derived,
                   Synset& synset) {
    direct.insert(direct.end(), derived.begin(), derived.end());
    std::vector<Pointer> merged;
    std::vector<bool> written;  // per merged pointer: a relation of its own code names it
    std::map<std::tuple<signed char, int, uint32_t, uint16_t, bool>, size_t> seen;
    for (const Pointer& pointer : direct) {
        auto key = std::make_tuple(pointer.code, pointer.targetPos, pointer.targetOffset,
                                   pointer.words, pointer.instance);
        auto [at, added] = seen.emplace(key, merged.size());
        bool own = pointer.code != DerivationallyRelated || pointer.kinds == 0;
        if (added) {
            merged.push_back(pointer);
            written.push_back(own);
        } else {
            merged[at->second].kinds |= pointer.kinds;
            written[at->second] = written[at->second] || own;
        }
    }
    for (size_t k = 0; k < merged.size(); ++k) {
        (written[k] ? synset.pointers : synset.morphosemanticLinks).push_back(merged[k]);
    }
}

// --- Sense orders ----------------------------------------------------------

// The edition's sense-orders.csv: for some lemmas (A-Z lowered, spaces
// between words) of a part of speech, the offsets of their synsets in the
// order WordNet 3.1 gives them across the entries that differ only in
// letter case (cat and CAT), one line "lemma,pos,offset offset ...".
using SenseOrders = std::map<std::pair<int, std::string>, std::vector<uint32_t>>;

SenseOrders readSenseOrders(const std::filesystem::path& path) {
    SenseOrders orders;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return orders;
    std::map<std::pair<int, std::string>, int64_t> lineOfRow;
    forEachTextLine(path, [&](std::string_view text, const SourceLine& source) {
        if (text.empty()) return;
        size_t first = text.find(',');
        size_t second = first == text.npos ? first : text.find(',', first + 1);
        if (second == text.npos || text.find(',', second + 1) != text.npos || first == 0) {
            failAt(source, "a sense order is lemma,pos,offsets: " + quoteField(text));
        }
        std::string lemma(text.substr(0, first));
        std::replace(lemma.begin(), lemma.end(), '_', ' ');
        std::string_view letter = text.substr(first + 1, second - first - 1);
        int pos = letter.size() == 1 ? posOfSynsetLetter(letter[0]) : -1;
        if (pos < 0) failAt(source, "unknown part of speech " + quoteField(letter));
        auto key = std::make_pair(pos, lowerAsciiLetters(lemma));
        auto [row, added] = lineOfRow.emplace(key, source.line);
        if (!added) {
            failAt(source, "a second sense order of " + quoteField(lemma) + " (first at line " +
                               std::to_string(row->second) + ")");
        }
        std::vector<uint32_t>& offsets = orders[key];
        std::string_view list = text.substr(second + 1);
        for (size_t from = 0; from <= list.size();) {
            size_t stop = std::min(list.find(' ', from), list.size());
            std::string_view offset = list.substr(from, stop - from);
            from = stop + 1;
            if (offset.empty()) continue;  // spaces between offsets, or after the last
            if (offset.size() != 8 || !isDigits(offset)) {
                failAt(source, "malformed offset " + quoteField(offset) + " (eight digits)");
            }
            offsets.push_back(static_cast<uint32_t>(std::stoul(std::string(offset))));
        }
    });
    return orders;
}

// A lemma's synsets in sense order: those its sense order lists, in that
// order, then its others as the entries give them. A listed synset the
// lemma lacks is passed over.
void applySenseOrder(const std::vector<uint32_t>& order, std::vector<uint32_t>& offsets) {
    std::vector<uint32_t> sorted;
    for (uint32_t offset : order) {
        bool listed = std::find(offsets.begin(), offsets.end(), offset) != offsets.end();
        if (listed && std::find(sorted.begin(), sorted.end(), offset) == sorted.end()) {
            sorted.push_back(offset);
        }
    }
    for (uint32_t offset : offsets) {
        if (std::find(order.begin(), order.end(), offset) == order.end()) sorted.push_back(offset);
    }
    offsets = std::move(sorted);
}

// --- Index lines and forms -------------------------------------------------

// One index line per lemma (A-Z lowered) and part of speech: the entries
// that fold together (case variants, homographs, a and s) in file order,
// each with its senses in order, then reordered by the lemma's sense order
// where sense-orders.csv gives one.
void collectIndexLines(const Edition& edition, const Senses& senses, const SenseOrders& orders,
                       Dictionary& dictionary) {
    std::map<std::pair<int, std::string>, size_t> lineOfLemma;
    for (const RawEntry& entry : senses.entries) {
        if (!dictionary.selected[entry.pos]) continue;
        std::vector<IndexLine>& lines = dictionary.indexLines[entry.pos];
        std::string folded = lowerAsciiLetters(entry.lemma);
        auto [at, added] = lineOfLemma.emplace(std::make_pair(entry.pos, folded), lines.size());
        if (added) lines.push_back({entry.source, folded, {}});
        IndexLine& line = lines[at->second];
        for (int32_t sense : entry.senses) {
            line.offsets.push_back(edition.synsets[senses.senses[sense].synset].offset);
        }
    }
    for (const auto& [key, at] : lineOfLemma) {
        auto order = orders.find(key);
        if (order != orders.end()) {
            applySenseOrder(order->second, dictionary.indexLines[key.first][at].offsets);
        }
    }
}

// Synsets numbered by part of speech (noun, verb, adjective with its
// satellites, adverb), each part by offset, as WordNet's data files lie.
void numberSynsets(Edition& edition, const Dictionary& dictionary) {
    // Sorts positions, not the synsets, because the senses and the id map refer to synsets by
    // position.
    std::vector<int32_t> order;
    for (size_t s = 0; s < edition.synsets.size(); ++s) {
        if (dictionary.selected[edition.synsets[s].pos]) order.push_back(static_cast<int32_t>(s));
    }
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const RawSynset& x = edition.synsets[a];
        const RawSynset& y = edition.synsets[b];
        // Comparing parts of speech as numbers relies on their constants following the image
        // order. Since offsets are distinct within a part of speech, no two synsets tie and the
        // unstable sort has only one result.
        return x.pos != y.pos ? x.pos < y.pos : x.offset < y.offset;
    });
    for (size_t k = 0; k < order.size(); ++k)
        edition.synsets[order[k]].image = static_cast<int32_t>(k);
}

void checkOffsetsDistinct(const Edition& edition) {
    std::unordered_map<uint64_t, int32_t> seen;
    for (size_t s = 0; s < edition.synsets.size(); ++s) {
        const RawSynset& synset = edition.synsets[s];
        // Ids are already unique, so a clash needs two ids that differ only in a letter with the
        // same part of speech, such as "00001740-a" and "00001740-s". That is why the message
        // speaks of adjectives.
        auto [at, added] = seen.emplace(uint64_t(synset.pos) << 32 | synset.offset, s);
        if (!added) {
            failAt(synset.source, "duplicated offset " + formatOffset(synset.offset) +
                                      " among the adjectives (first at " +
                                      describeLine(edition.synsets[at->second].source) + ")");
        }
    }
}

// --- The second reading ----------------------------------------------------

// A file that no longer holds what the first reading found.
[[noreturn]] void failOnChangedFile(const YamlFile& file) {
    throw GenError(file.path + ": the file changed while it was read");
}

// A synsets file again, its synsets in the order the first reading
// numbered them: their relations, the satellites' heads, and the synsets
// of the image.
void readSynsetDetails(const YamlFile& file, const Edition& edition, const Senses& senses,
                       int32_t& next, PointerLists& lists, Dictionary& dictionary) {
    for (const YamlPair& pair : listPairs(file.root)) {
        if (next >= static_cast<int32_t>(edition.synsets.size())) failOnChangedFile(file);
        int32_t s = next++;
        const RawSynset& raw = edition.synsets[s];
        auto found = edition.synsetById.find(std::string(pair.key.text()));
        if (found == edition.synsetById.end() || found->second != s) failOnChangedFile(file);
        if (raw.satellite) {
            for (int32_t sense : raw.senses) {
                checkSatelliteHead(edition, senses, senses.senses[sense], file, pair.value);
            }
        }
        addSynsetPointers(edition, s, file, pair.value, lists);
        if (raw.image >= 0) {
            dictionary.synsets[raw.image] = makeSynset(raw, file, pair.value, senses);
        }
    }
}

}  // namespace

bool isEditionFolder(const std::filesystem::path& folder) {
    return holdsYamlFiles(findEditionFiles(folder));
}

Dictionary readEdition(const std::filesystem::path& folder,
                       const std::array<bool, kPosCount>& selected) {
    Dictionary dictionary;
    dictionary.selected = selected;
    dictionary.release = "Open English WordNet";
    dictionary.hasTagCounts = false;
    dictionary.fromEdition = true;
    std::filesystem::path files = findEditionFiles(folder);
    std::vector<std::filesystem::path> paths = listYamlFiles(files);
    Edition edition;
    Senses senses;
    readFrames(*loadFile(files / kFramesFile), edition, dictionary);
    // The first reading, a file at a time (a file's tree lives while it is
    // read): the synsets' ids and members, then the entries and their
    // senses, with the senses' relations kept as written.
    for (const auto& path : paths) {
        if (!isEntriesFile(path)) collectSynsets(*loadFile(path), edition);
    }
    checkOffsetsDistinct(edition);
    for (const auto& path : paths) {
        if (isEntriesFile(path)) collectEntries(*loadFile(path), edition, senses, dictionary);
    }
    checkEveryMemberHasSense(edition);
    numberSynsets(edition, dictionary);
    dictionary.synsets.resize(std::count_if(edition.synsets.begin(), edition.synsets.end(),
                                            [](const RawSynset& s) { return s.image >= 0; }));
    PointerLists lists{std::vector<std::vector<Pointer>>(edition.synsets.size()),
                       std::vector<std::vector<Pointer>>(edition.synsets.size()),
                       std::vector<std::vector<Pointer>>(edition.synsets.size())};
    // The senses' relations, whose targets are all numbered now, go before
    // the synsets of the image are made; the second reading of the synsets'
    // files gives their own relations, glosses and ids.
    resolveSenseTargets(edition, senses, lists);
    edition.senseTargets = {};
    edition.targetKeys = {};
    int32_t nextSynset = 0;
    for (const auto& path : paths) {
        if (isEntriesFile(path)) continue;
        readSynsetDetails(*loadFile(path), edition, senses, nextSynset, lists, dictionary);
    }
    for (size_t s = 0; s < edition.synsets.size(); ++s) {
        std::vector<Pointer>& own = lists.direct[s];
        own.insert(own.end(), lists.fromSenses[s].begin(), lists.fromSenses[s].end());
        lists.fromSenses[s] = {};
    }
    deriveInverses(edition, lists);
    for (size_t s = 0; s < edition.synsets.size(); ++s) {
        const RawSynset& raw = edition.synsets[s];
        if (raw.image < 0) continue;
        mergePointers(std::move(lists.direct[s]), lists.derived[s], dictionary.synsets[raw.image]);
        dictionary.synsetAtOffset[raw.pos][raw.offset] = raw.image;
    }
    // What the index lines do not need goes before they are made: the
    // reading's peak memory is at its end.
    lists = PointerLists();
    edition.synsetById = {};
    for (int pos = 0; pos < kPosCount; ++pos) {
        dictionary.dataFiles[pos] = dictionary.indexFiles[pos] = files.string();
    }
    collectIndexLines(edition, senses, readSenseOrders(findSenseOrders(folder)), dictionary);
    return dictionary;
}

}  // namespace velkgen
