// Reading WordNet's database files: data.* lines into synsets, index.*
// lines into sense orders.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>

#include "VelkGen.h"

VELK_IDENTIFY(sReadDictionaryId, "ReadDictionary.cpp");

namespace velkgen {

const std::array<const char*, kPosCount> kPosNames = {"noun", "verb", "adj", "adv"};

namespace {

// Splits a line into space-separated fields; the reader remembers where it
// stands so that the gloss can be taken whole after the bar.
class FieldReader {
  public:
    FieldReader(std::string_view line, const SourceLine& source) : line_(line), source_(source) {}

    std::string_view next(const char* what) {
        skipSpaces();
        size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ') ++at_;
        if (start == at_) failAt(source_, std::string("malformed line: missing ") + what);
        return line_.substr(start, at_ - start);
    }

    std::string_view rest() const { return at_ < line_.size() ? line_.substr(at_) : ""; }

    bool atEnd() {
        skipSpaces();
        return at_ == line_.size();
    }

    void expectEnd() {
        skipSpaces();
        if (at_ != line_.size()) failAt(source_, "malformed line: unexpected text at the end");
    }

    const SourceLine& source() const { return source_; }

  private:
    void skipSpaces() {
        while (at_ < line_.size() && line_[at_] == ' ') ++at_;
    }

    std::string_view line_;
    const SourceLine& source_;
    size_t at_ = 0;
};

// Far above any count or offset WordNet writes; a field that exceeds it is
// refused before its value could overflow.
constexpr int64_t kNumberLimit = int64_t{1} << 40;

int digitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int64_t parseNumber(std::string_view field, int base, size_t width, const char* what,
                    const SourceLine& source) {
    bool good = !field.empty() && (width == 0 || field.size() == width);
    int64_t value = 0;
    for (char c : field) {
        int digit = digitValue(c, base);
        if (digit < 0 || value > kNumberLimit) {
            good = false;
            break;
        }
        value = value * base + digit;
    }
    if (!good) failAt(source, std::string("malformed line: bad ") + what + " " + quoteField(field));
    return value;
}

int64_t readNumber(FieldReader& reader, int base, size_t width, const char* what) {
    return parseNumber(reader.next(what), base, width, what, reader.source());
}

// The part of speech a data line's synset type or a pointer's target names.
int posOfLetter(std::string_view letter, const char* what, const SourceLine& source) {
    static const std::map<std::string_view, int> kLetters = {
        {"n", PosNoun}, {"v", PosVerb}, {"a", PosAdjective}, {"s", PosAdjective}, {"r", PosAdverb}};
    auto found = kLetters.find(letter);
    if (found == kLetters.end()) {
        failAt(source, std::string("malformed line: bad ") + what + " " + quoteField(letter));
    }
    return found->second;
}

void replaceUnderscores(std::string& text) {
    for (char& c : text) {
        if (c == '_') c = ' ';
    }
}

// Adjectives may carry a syntactic marker: (p), (a) or (ip), in the order
// of their VelkXAdjectiveMarker values from 1; returns the value, 0 for none.
uint8_t removeAdjectiveMarker(std::string& word) {
    static const std::string_view kMarkers[] = {"(p)", "(a)", "(ip)"};
    for (uint8_t k = 0; k < std::size(kMarkers); ++k) {
        std::string_view marker = kMarkers[k];
        if (word.size() > marker.size() && word.ends_with(marker)) {
            word.resize(word.size() - marker.size());
            return static_cast<uint8_t>(k + 1);
        }
    }
    return 0;
}

Word readWord(FieldReader& reader, int pos) {
    Word word;
    word.text = std::string(reader.next("word"));
    if (pos == PosAdjective) word.marker = removeAdjectiveMarker(word.text);
    replaceUnderscores(word.text);
    int64_t lexId = readNumber(reader, 16, 1, "lex id");
    word.lexId = kLexIdDigits[lexId];
    return word;
}

Pointer readPointer(FieldReader& reader, int sourcePos) {
    Pointer pointer;
    std::string symbol(reader.next("pointer symbol"));
    pointer.targetOffset = static_cast<uint32_t>(readNumber(reader, 10, 8, "pointer offset"));
    pointer.targetPos = posOfLetter(reader.next("pointer part of speech"), "pointer part of speech",
                                    reader.source());
    pointer.words = static_cast<uint16_t>(readNumber(reader, 16, 4, "pointer word numbers"));
    pointer.code = lookUpRelationCode(symbol, sourcePos, pointer.targetPos, reader.source());
    pointer.instance = symbol == "@i" || symbol == "~i";
    return pointer;
}

// Verb lines list their sentence frames before the bar.
std::vector<uint16_t> readVerbFrames(FieldReader& reader, std::string_view countField) {
    int64_t count = parseNumber(countField, 10, 2, "frame count", reader.source());
    std::vector<uint16_t> frames;
    for (int64_t i = 0; i < count; ++i) {
        if (reader.next("frame") != "+") failAt(reader.source(), "malformed line: bad frame");
        int64_t frame = readNumber(reader, 10, 2, "frame number");
        int64_t word = readNumber(reader, 16, 2, "frame word number");
        frames.push_back(static_cast<uint16_t>(frame << 8 | word));
    }
    return frames;
}

std::vector<std::string> splitGloss(std::string_view text) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) tokens.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return tokens;
}

[[noreturn]] void failOnFile(const std::filesystem::path& path, const std::string& message) {
    throw GenError(path.string() + ": " + message);
}

std::string readFile(const std::filesystem::path& path) {
    return readWholeFile(path,
                         " (--pos leaves out a part of speech the dictionary has no files for)");
}

// One line of a database file, its line end removed.
struct FileLine {
    std::string text;
    uint64_t offset = 0;  // of its first byte in the file
    SourceLine source;
    bool afterCrLf = false;  // this line or an earlier one ended in CR LF
};

// Calls visitLicence(line) for every line of the licence header (those start
// with two spaces), visit(line) for every other. Windows copies end their
// lines in CR LF; the CR is dropped so that it reaches no lemma or gloss.
template <typename VisitLicence, typename Visit>
void forEachLine(const std::filesystem::path& path, VisitLicence visitLicence, Visit visit) {
    std::string content = readFile(path);
    checkLastLineEnds(content, path.string());
    FileLine line;
    line.source = {path.string(), 0};
    size_t at = 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        ++line.source.line;
        line.offset = at;
        line.text = content.substr(at, end - at);
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.afterCrLf = true;
        }
        if (line.text.find('\0') != std::string::npos) {
            failAt(line.source, "line holds a NUL byte");
        }
        if (line.text.starts_with("  ")) {
            visitLicence(line);
        } else {
            visit(line);
        }
        at = end + 1;
    }
}

// The same, for files whose licence lines name nothing the image keeps.
template <typename Visit>
void forEachLine(const std::filesystem::path& path, Visit visit) {
    forEachLine(
        path, [](const FileLine&) {}, visit);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The release a licence line names, "WordNet 3.0" in "WordNet 3.0 Copyright
// 2006 by Princeton University": the name and the number after it, digits
// and dots, a sentence's full stop left off; "" when the line names none.
std::string findReleaseName(std::string_view line) {
    constexpr std::string_view kName = "WordNet ";
    for (size_t at = line.find(kName); at != std::string_view::npos;
         at = line.find(kName, at + 1)) {
        size_t end = at + kName.size();
        if (end == line.size() || !isDigit(line[end])) continue;
        while (end < line.size() && (isDigit(line[end]) || line[end] == '.')) ++end;
        while (line[end - 1] == '.') --end;
        return std::string(line.substr(at, end - at));
    }
    return "";
}

void readDataFile(const std::filesystem::path& path, int pos, Dictionary& dictionary) {
    auto noteRelease = [&dictionary](const FileLine& line) {
        if (dictionary.release.empty()) dictionary.release = findReleaseName(line.text);
    };
    forEachLine(path, noteRelease, [&](const FileLine& line) {
        Synset synset = parseDataLine(line.text, pos, line.source);
        if (synset.offset != line.offset) {
            failAt(line.source,
                   "offset field " + std::to_string(synset.offset) +
                       " differs from the line's byte offset " + std::to_string(line.offset) +
                       (line.afterCrLf ? ": the file has CR LF line ends, which shift the byte "
                                         "offsets the data lines state"
                                       : ""));
        }
        dictionary.synsetAtOffset[pos][synset.offset] =
            static_cast<int32_t>(dictionary.synsets.size());
        dictionary.synsets.push_back(std::move(synset));
    });
}

void readIndexFile(const std::filesystem::path& path, int pos, Dictionary& dictionary) {
    forEachLine(path, [&](const FileLine& line) {
        dictionary.indexLines[pos].push_back(parseIndexLine(line.text, pos, line.source));
    });
}

// An optional file is read when anything has its name: a folder or a link
// to nothing there is refused by readFile, not taken for an absent file.
bool isPresent(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

// Lines "form base base ...", underscores for spaces; WordNet's exception
// lists hold no tab, so a tab means a line of some other layout, which
// spaces alone would read as one form without a base.
void readExceptionFile(const std::filesystem::path& path, int pos, Dictionary& dictionary) {
    if (!isPresent(path)) return;
    forEachLine(path, [&](const FileLine& line) {
        if (line.text.find('\t') != std::string::npos) {
            failAt(line.source, "exception line holds a tab: its fields are separated by spaces");
        }
        FieldReader reader(line.text, line.source);
        ExceptionLine entry;
        entry.source = line.source;
        entry.form = std::string(reader.next("inflected form"));
        replaceUnderscores(entry.form);
        while (!reader.atEnd()) {
            entry.bases.emplace_back(reader.next("base form"));
            replaceUnderscores(entry.bases.back());
        }
        dictionary.exceptions[pos].push_back(std::move(entry));
    });
}

// index.sense lines "sense_key offset sense_number tag_count" and
// cntlist.rev lines "sense_key sense_number tag_count" both end in the
// count; middle names the numbers between key and count.
void readTagCounts(const std::filesystem::path& path, std::initializer_list<const char*> middle,
                   Dictionary& dictionary) {
    forEachLine(path, [&](const FileLine& line) {
        FieldReader reader(line.text, line.source);
        TagCountLine entry;
        entry.source = line.source;
        entry.key = lowerAsciiLetters(std::string(reader.next("sense key")));
        for (const char* what : middle) readNumber(reader, 10, 0, what);
        entry.count = readNumber(reader, 10, 0, "tag count");
        reader.expectEnd();
        dictionary.tagCounts.push_back(std::move(entry));
    });
}

// sents.vrb lines "number text", %s in the text where the verb goes, and
// sentidx.vrb lines "sense_key number,number,...": the example sentences
// of verb senses; the release reads both files or neither.
void readVerbSentences(const std::filesystem::path& folder, Dictionary& dictionary) {
    std::filesystem::path texts = folder / "sents.vrb";
    std::filesystem::path index = folder / "sentidx.vrb";
    if (!isPresent(texts) || !isPresent(index)) return;
    forEachLine(texts, [&](const FileLine& line) {
        size_t space = line.text.find(' ');
        int64_t number = parseNumber(std::string_view(line.text).substr(0, space), 10, 0,
                                     "sentence number", line.source);
        if (space == std::string::npos || line.text.find("%s", space) == std::string::npos) {
            failAt(line.source, "malformed line: a sentence without %s");
        }
        // With any word at its %s, a sentence fits the companion's text buffer.
        if (line.text.size() - space + kWordBufferSize > kGlossBufferSize) {
            failAt(line.source, "sentence longer than " +
                                    std::to_string(kGlossBufferSize - kWordBufferSize) + " bytes");
        }
        // Some lines end in blanks, which the sentence leaves out.
        std::string text = line.text.substr(space + 1);
        text.erase(text.find_last_not_of(' ') + 1);
        dictionary.verbSentences[static_cast<int32_t>(number)] = text;
    });
    forEachLine(index, [&](const FileLine& line) {
        FieldReader reader(line.text, line.source);
        std::string key = lowerAsciiLetters(std::string(reader.next("sense key")));
        // WordNet 3.0 lists one key (pet%2:35:00::) with no number.
        std::string_view numbers = reader.atEnd() ? std::string_view() : reader.next("sentences");
        std::vector<int32_t>& found = dictionary.senseSentences[key];
        while (!numbers.empty()) {
            size_t comma = numbers.find(',');
            int64_t number =
                parseNumber(numbers.substr(0, comma), 10, 0, "sentence number", line.source);
            if (!dictionary.verbSentences.contains(static_cast<int32_t>(number))) {
                failAt(line.source, "sentence " + std::to_string(number) + " is not in sents.vrb");
            }
            found.push_back(static_cast<int32_t>(number));
            numbers =
                comma == std::string_view::npos ? std::string_view() : numbers.substr(comma + 1);
        }
    });
}

// WordNet's own name for a file (data.noun, index.noun), or the name
// Windows copies give it (noun.dat, noun.idx) when only that one is there.
std::filesystem::path findDictionaryFile(const std::filesystem::path& folder, const char* kind,
                                         const char* windowsExtension, int pos) {
    std::filesystem::path own = folder / (std::string(kind) + "." + kPosNames[pos]);
    std::filesystem::path windows = folder / (std::string(kPosNames[pos]) + "." + windowsExtension);
    std::error_code ignored;
    if (std::filesystem::symlink_status(own, ignored).type() ==
            std::filesystem::file_type::not_found &&
        std::filesystem::exists(windows, ignored)) {
        return windows;
    }
    return own;
}

}  // namespace

// The whole file; a message with the operating system's reason when it
// cannot be had.
std::string readWholeFile(const std::filesystem::path& path, const std::string& whenMissing) {
    std::error_code error;
    std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (error && type != std::filesystem::file_type::not_found) {
        failOnFile(path, "cannot open the file: " + error.message());
    }
    if (type == std::filesystem::file_type::directory) {
        failOnFile(path, "is a directory, not a file");
    }
    if (type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found) {
        failOnFile(path, "is not a regular file");
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        int reason = errno;
        failOnFile(path, std::string("cannot open the file: ") + std::strerror(reason) +
                             (reason == ENOENT ? whenMissing : ""));
    }
    std::string content;
    char buffer[1 << 16];
    while (size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
        content.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        failOnFile(path, std::string("cannot read the file: ") + std::strerror(errno));
    }
    return content;
}

// Every line ends with a newline, the last one too: a file that stops
// inside a line was cut short, and its last line may still parse.
void checkLastLineEnds(const std::string& content, const std::string& file) {
    if (content.empty() || content.back() == '\n') return;
    int64_t line = std::count(content.begin(), content.end(), '\n') + 1;
    failAt({file, line}, "the file ends inside line " + std::to_string(line) + " (truncated?)");
}

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

}  // namespace

FileName::FileName(std::string_view name) {
    static std::mutex guard;
    // Its nodes stay where they are.
    static std::unordered_set<std::string, NameHash, std::equal_to<>> names;
    std::lock_guard<std::mutex> lock(guard);
    auto found = names.find(name);
    name_ = found != names.end() ? &*found : &*names.emplace(name).first;
}

const std::string& FileName::str() const {
    static const std::string kNone;
    return name_ ? *name_ : kNone;
}

void failAt(const SourceLine& source, const std::string& message) {
    throw GenError(source.file.str() + ":" + std::to_string(source.line) + ": " + message);
}

std::string lowerAsciiLetters(std::string text) {
    for (char& c : text) c = lowercaseAscii(c);
    return text;
}

std::string quoteField(std::string_view field) {
    constexpr size_t kShown = 40;
    std::string quoted = "'";
    // Control characters as escapes, so that a message shows them and a
    // terminal does not act on them.
    for (char c : field.substr(0, kShown)) {
        auto byte = static_cast<unsigned char>(c);
        static const char kDigits[] = "0123456789abcdef";
        if (c == '\n' || c == '\r' || c == '\t') {
            quoted += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            quoted += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
        } else {
            quoted += c;
        }
    }
    if (field.size() > kShown) quoted += "...";
    quoted += '\'';
    return quoted;
}

std::string formatOffset(uint32_t offset) {
    std::string digits = std::to_string(offset);
    return std::string(digits.size() < 8 ? 8 - digits.size() : 0, '0') + digits;
}

namespace {

// WordNet writes '\' for two relations that the source's part of speech
// tells apart: on an adjective it is a pertainym (of a noun or an
// adjective); on an adverb it is "derived from adjective". WordNet 3.1 also
// writes it on one noun, {mellowness}, three times, pointing to the
// adjectives {mellow, mellowed}, {laid-back, mellow} and {high, mellow}: the
// noun is derived from the adjective, so a '\' from a noun or a verb to an
// adjective is DerivedFromAdjective too. Any other pairing is refused.
signed char lookUpBackslashCode(int sourcePos, int targetPos, const SourceLine& source) {
    if (sourcePos == PosAdjective && (targetPos == PosNoun || targetPos == PosAdjective)) {
        return Pertainym;
    }
    if (sourcePos != PosAdjective && targetPos == PosAdjective) return DerivedFromAdjective;
    failAt(source, std::string("pointer symbol '\\' from ") + nameSynsetOfPos(sourcePos) + " to " +
                       nameSynsetOfPos(targetPos) +
                       ": neither a pertainym nor derived from an adjective");
}

}  // namespace

signed char lookUpRelationCode(const std::string& symbol, int sourcePos, int targetPos,
                               const SourceLine& source) {
    static const std::map<std::string, signed char> kCodes = {
        {"^", AlsoSee},
        {"!", Antonym},
        {"=", Attribute},
        {">", Cause},
        {"+", DerivationallyRelated},
        {";c", DomainTopic},
        {";r", DomainRegion},
        {";u", DomainUsage},
        {"*", Entailment},
        {"@", Hypernym},
        {"@i", Hypernym},
        {"~", Hyponym},
        {"~i", Hyponym},
        {"#m", MemberHolonym},
        {"%m", MemberMeronym},
        {"-c", DomainMemberTopic},
        {"-r", DomainMemberRegion},
        {"-u", DomainMemberUsage},
        {"#p", PartHolonym},
        {"%p", PartMeronym},
        {"<", Participle},
        {"&", SimilarTo},
        {"#s", SubstanceHolonym},
        {"%s", SubstanceMeronym},
        {"$", VerbGroup},
    };
    if (symbol == "\\") return lookUpBackslashCode(sourcePos, targetPos, source);
    auto found = kCodes.find(symbol);
    if (found == kCodes.end()) failAt(source, "unknown pointer symbol " + quoteField(symbol));
    return found->second;
}

Synset parseDataLine(const std::string& line, int filePos, const SourceLine& source) {
    FieldReader reader(line, source);
    Synset synset;
    synset.pos = filePos;
    synset.source = source;
    synset.offset = static_cast<uint32_t>(readNumber(reader, 10, 8, "synset offset"));
    synset.lexFile = static_cast<int>(readNumber(reader, 10, 2, "lexicographer file number"));
    std::string_view type = reader.next("synset type");
    synset.satellite = type == "s";
    if (posOfLetter(type, "synset type", source) != filePos) {
        failAt(source, std::string("synset type does not belong in data.") + kPosNames[filePos]);
    }
    int64_t wordCount = readNumber(reader, 16, 2, "word count");
    for (int64_t i = 0; i < wordCount; ++i) synset.words.push_back(readWord(reader, filePos));
    int64_t pointerCount = readNumber(reader, 10, 3, "pointer count");
    for (int64_t i = 0; i < pointerCount; ++i) {
        synset.pointers.push_back(readPointer(reader, filePos));
    }
    std::string_view bar = reader.next("gloss bar");
    if (filePos == PosVerb && bar != "|") {
        synset.frames = readVerbFrames(reader, bar);
        bar = reader.next("gloss bar");
    }
    if (bar != "|") failAt(source, "malformed line: expected '|' before the gloss");
    synset.gloss = splitGloss(reader.rest());
    return synset;
}

IndexLine parseIndexLine(const std::string& line, int filePos, const SourceLine& source) {
    FieldReader reader(line, source);
    IndexLine entry;
    entry.source = source;
    entry.lemma = lowerAsciiLetters(std::string(reader.next("lemma")));
    replaceUnderscores(entry.lemma);
    if (posOfLetter(reader.next("part of speech"), "part of speech", source) != filePos) {
        failAt(source,
               std::string("part of speech does not belong in index.") + kPosNames[filePos]);
    }
    int64_t synsetCount = readNumber(reader, 10, 0, "synset count");
    int64_t pointerCount = readNumber(reader, 10, 0, "pointer count");
    for (int64_t i = 0; i < pointerCount; ++i) reader.next("pointer symbol");
    readNumber(reader, 10, 0, "sense count");
    readNumber(reader, 10, 0, "tagged sense count");
    for (int64_t i = 0; i < synsetCount; ++i) {
        entry.offsets.push_back(static_cast<uint32_t>(readNumber(reader, 10, 8, "synset offset")));
    }
    reader.expectEnd();
    return entry;
}

// --- Debian's WordNet 3.0 ----------------------------------------------------

// Debian's wordnet-base builds WordNet 3.0's database from the
// lexicographer files with two patches of its own. Both change line
// lengths, so 9,026 of its verb synsets and 8,946 of its adjective synsets
// sit at other byte offsets than in Princeton's release, whose offsets
// NLTK's corpus, the interlingual index and users' stored offsets name.
// Each patch is told by what it changed, wherever the files lie.

const char* const kDebianVariantNote =
    " (Debian's patched wordnet-base: its verb and adjective offsets are not Princeton's)";

namespace {

const Synset* findSynsetByWords(const Dictionary& dictionary, int pos,
                                std::initializer_list<std::string_view> words) {
    for (const Synset& synset : dictionary.synsets) {
        if (synset.pos != pos || synset.words.size() != words.size()) continue;
        if (std::equal(words.begin(), words.end(), synset.words.begin(),
                       [](std::string_view word, const Word& had) { return word == had.text; })) {
            return &synset;
        }
    }
    return nullptr;
}

// A space after "plan:" in the gloss of {laid, set} (Princeton's has
// 'plan:"a carefully laid table ...').
bool hasSpacedPlanGloss(const Dictionary& dictionary) {
    const Synset* laid = findSynsetByWords(dictionary, PosAdjective, {"laid", "set"});
    if (laid == nullptr) return false;
    const std::vector<std::string>& gloss = laid->gloss;
    for (size_t k = 0; k + 1 < gloss.size(); ++k) {
        if (gloss[k] == "plan:" && gloss[k + 1].starts_with('"')) return true;
    }
    return false;
}

// A hypernym of {inhibit, bottle up, suppress} other than Princeton's
// {restrain, keep, keep back, hold back}.
bool hasOtherInhibitHypernym(const Dictionary& dictionary) {
    const Synset* inhibit =
        findSynsetByWords(dictionary, PosVerb, {"inhibit", "bottle up", "suppress"});
    if (inhibit == nullptr) return false;
    for (const Pointer& pointer : inhibit->pointers) {
        if (pointer.code != Hypernym) continue;
        auto found = dictionary.synsetAtOffset[pointer.targetPos].find(pointer.targetOffset);
        if (found == dictionary.synsetAtOffset[pointer.targetPos].end()) return false;
        const Synset& target = dictionary.synsets[found->second];
        return target.words.empty() || target.words[0].text != "restrain";
    }
    return false;
}

}  // namespace

void noteDebianVariant(Dictionary& dictionary) {
    if (dictionary.release != "WordNet 3.0") return;
    bool plan = dictionary.selected[PosAdjective] && hasSpacedPlanGloss(dictionary);
    bool inhibit = dictionary.selected[PosVerb] && hasOtherInhibitHypernym(dictionary);
    if (plan || inhibit) dictionary.release += kDebianVariantNote;
}

Dictionary readDictionary(const std::filesystem::path& folder,
                          const std::array<bool, kPosCount>& selected) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        failOnFile(folder,
                   std::filesystem::exists(folder, ignored) ? "is not a folder" : "no such folder");
    }
    if (isEditionFolder(folder)) return readEdition(folder, selected);
    Dictionary dictionary;
    dictionary.selected = selected;
    for (int pos = 0; pos < kPosCount; ++pos) {
        if (selected[pos]) {
            dictionary.dataFiles[pos] = findDictionaryFile(folder, "data", "dat", pos).string();
            readDataFile(dictionary.dataFiles[pos], pos, dictionary);
        }
    }
    for (int pos = 0; pos < kPosCount; ++pos) {
        if (selected[pos]) {
            dictionary.indexFiles[pos] = findDictionaryFile(folder, "index", "idx", pos).string();
            readIndexFile(dictionary.indexFiles[pos], pos, dictionary);
            readExceptionFile(folder / (std::string(kPosNames[pos]) + ".exc"), pos, dictionary);
        }
    }
    // cntlist.rev first, as Princeton's wn and NLTK's reader count: in
    // WordNet 3.0 its keys of 83 satellites keep their head's adjective
    // marker ("upper%5:00:00:top(a):00"), so those senses count 0 there,
    // where index.sense gives them grind's counts.
    if (isPresent(folder / "cntlist.rev")) {
        readTagCounts(folder / "cntlist.rev", {"sense number"}, dictionary);
    } else if (isPresent(folder / "index.sense")) {
        readTagCounts(folder / "index.sense", {"synset offset", "sense number"}, dictionary);
        dictionary.tagCountsNameSenses = true;
    }
    if (selected[PosVerb]) readVerbSentences(folder, dictionary);
    return dictionary;
}

}  // namespace velkgen
