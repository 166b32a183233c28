// Reading WordNet's database files: data.* lines into synsets, index.*
// lines into sense orders.
#include <fstream>
#include <sstream>
#include <string_view>

#include "VelkGen.h"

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

int64_t parseNumber(std::string_view field, int base, size_t width, const char* what,
                    const SourceLine& source) {
    bool sized = width == 0 || field.size() == width;
    int64_t value = 0;
    for (char c : field) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || value > (int64_t{1} << 40)) sized = false;
        value = value * base + digit;
    }
    if (!sized || field.empty()) {
        failAt(source,
               std::string("malformed line: bad ") + what + " '" + std::string(field) + "'");
    }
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
        failAt(source,
               std::string("malformed line: bad ") + what + " '" + std::string(letter) + "'");
    }
    return found->second;
}

void replaceUnderscores(std::string& text) {
    for (char& c : text) {
        if (c == '_') c = ' ';
    }
}

// Adjectives may carry a syntactic marker: (a), (p) or (ip).
void removeAdjectiveMarker(std::string& word) {
    for (std::string_view marker : {"(a)", "(p)", "(ip)"}) {
        if (word.size() > marker.size() && word.ends_with(marker)) {
            word.resize(word.size() - marker.size());
            return;
        }
    }
}

Word readWord(FieldReader& reader, int pos) {
    Word word;
    word.text = std::string(reader.next("word"));
    if (pos == PosAdjective) removeAdjectiveMarker(word.text);
    replaceUnderscores(word.text);
    int64_t lexId = readNumber(reader, 16, 1, "lex id");
    word.lexId = "0123456789ABCDEF"[lexId];
    return word;
}

Pointer readPointer(FieldReader& reader, int sourcePos) {
    Pointer pointer;
    std::string symbol(reader.next("pointer symbol"));
    pointer.code = lookUpRelationCode(symbol, sourcePos, reader.source());
    pointer.targetOffset = static_cast<uint32_t>(readNumber(reader, 10, 8, "pointer offset"));
    pointer.targetPos = posOfLetter(reader.next("pointer part of speech"), "pointer part of speech",
                                    reader.source());
    readNumber(reader, 16, 4, "pointer word numbers");
    return pointer;
}

// Verb lines list their sentence frames before the bar; none of it is kept.
void skipVerbFrames(FieldReader& reader, std::string_view countField) {
    int64_t count = parseNumber(countField, 10, 2, "frame count", reader.source());
    for (int64_t i = 0; i < count; ++i) {
        if (reader.next("frame") != "+") failAt(reader.source(), "malformed line: bad frame");
        readNumber(reader, 10, 2, "frame number");
        readNumber(reader, 16, 2, "frame word number");
    }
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

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GenError(path.string() + ": cannot open the file");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw GenError(path.string() + ": cannot read the file");
    return content.str();
}

// Calls visit(line, byteOffset, source) for every line that is not part of
// the licence header (those start with two spaces).
template <typename Visit>
void forEachLine(const std::filesystem::path& path, Visit visit) {
    std::string content = readFile(path);
    SourceLine source{path.string(), 0};
    size_t at = 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        if (end == std::string::npos) end = content.size();
        ++source.line;
        std::string line = content.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) failAt(source, "line holds a NUL byte");
        if (!line.starts_with("  ")) visit(line, static_cast<uint64_t>(at), source);
        at = end + 1;
    }
}

void readDataFile(const std::filesystem::path& path, int pos, Dictionary& dictionary) {
    forEachLine(path, [&](const std::string& line, uint64_t offset, const SourceLine& source) {
        Synset synset = parseDataLine(line, pos, source);
        if (synset.offset != offset) {
            failAt(source, "offset field " + std::to_string(synset.offset) +
                               " differs from the line's byte offset " + std::to_string(offset));
        }
        dictionary.synsetAtOffset[pos][synset.offset] =
            static_cast<int32_t>(dictionary.synsets.size());
        dictionary.synsets.push_back(std::move(synset));
    });
}

void readIndexFile(const std::filesystem::path& path, int pos, Dictionary& dictionary) {
    forEachLine(path, [&](const std::string& line, uint64_t, const SourceLine& source) {
        dictionary.indexLines[pos].push_back(parseIndexLine(line, pos, source));
    });
}

}  // namespace

void failAt(const SourceLine& source, const std::string& message) {
    throw GenError(source.file + ":" + std::to_string(source.line) + ": " + message);
}

std::string lowerAsciiLetters(std::string text) {
    for (char& c : text) c = lowercaseAscii(c);
    return text;
}

std::string formatOffset(uint32_t offset) {
    std::string digits = std::to_string(offset);
    return std::string(digits.size() < 8 ? 8 - digits.size() : 0, '0') + digits;
}

signed char lookUpRelationCode(const std::string& symbol, int sourcePos, const SourceLine& source) {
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
    if (symbol == "\\") {
        if (sourcePos == PosAdjective) return Pertainym;
        if (sourcePos == PosAdverb) return DerivedFromAdjective;
        failAt(source, "pointer symbol '\\' on a " + std::string(kPosNames[sourcePos]) + " synset");
    }
    auto found = kCodes.find(symbol);
    if (found == kCodes.end()) failAt(source, "unknown pointer symbol '" + symbol + "'");
    return found->second;
}

Synset parseDataLine(const std::string& line, int filePos, const SourceLine& source) {
    FieldReader reader(line, source);
    Synset synset;
    synset.pos = filePos;
    synset.source = source;
    synset.offset = static_cast<uint32_t>(readNumber(reader, 10, 8, "synset offset"));
    readNumber(reader, 10, 2, "lexicographer file number");
    if (posOfLetter(reader.next("synset type"), "synset type", source) != filePos) {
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
        skipVerbFrames(reader, bar);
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

Dictionary readDictionary(const std::filesystem::path& folder,
                          const std::array<bool, kPosCount>& selected) {
    Dictionary dictionary;
    dictionary.selected = selected;
    for (int pos = 0; pos < kPosCount; ++pos) {
        if (selected[pos])
            readDataFile(folder / ("data." + std::string(kPosNames[pos])), pos, dictionary);
    }
    for (int pos = 0; pos < kPosCount; ++pos) {
        if (selected[pos])
            readIndexFile(folder / ("index." + std::string(kPosNames[pos])), pos, dictionary);
    }
    return dictionary;
}

}  // namespace velkgen
