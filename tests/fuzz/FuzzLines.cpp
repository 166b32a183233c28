// Feeds arbitrary lines to the generator's line readers. The first byte picks
// the reader and the file's part of speech; the rest is split into lines.
// A reader either refuses a line with GenError or returns a record that
// keeps the promises the later steps rest on.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Require.h"
#include "VelkGen.h"

VELK_IDENTIFY(sFuzzLinesId, "FuzzLines.cpp");

namespace {

bool holdsAny(const std::string& text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string::npos;
}

void checkSynset(const velkgen::Synset& synset, int pos) {
    require(synset.pos == pos, "synset of the file's part of speech");
    for (const velkgen::Word& word : synset.words) {
        require(!word.text.empty() && !holdsAny(word.text, "_"), "word text without underscores");
        require(std::string_view("0123456789ABCDEF").find(word.lexId) != std::string_view::npos,
                "lex id is a hexadecimal digit");
    }
    for (const velkgen::Pointer& pointer : synset.pointers) {
        require(pointer.code >= 0 && pointer.code < velkgen::kRelationCount, "relation code");
        require(pointer.targetPos >= 0 && pointer.targetPos < velkgen::kPosCount,
                "pointer part of speech");
    }
    for (const std::string& token : synset.gloss) {
        require(!token.empty() && !holdsAny(token, " "), "gloss tokens without spaces");
    }
}

void checkIndexLine(const velkgen::IndexLine& entry) {
    require(!entry.lemma.empty(), "lemma not empty");
    require(!holdsAny(entry.lemma, "_ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            "lemma lower-cased, underscores replaced");
}

void parseLine(const std::string& line, bool isData, int pos, const velkgen::SourceLine& source) {
    try {
        if (isData) {
            checkSynset(velkgen::parseDataLine(line, pos, source), pos);
        } else {
            checkIndexLine(velkgen::parseIndexLine(line, pos, source));
        }
    } catch (const velkgen::GenError&) {
        // A refused line is the reader's answer to bad input.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    bool isData = (data[0] & 4) == 0;
    int pos = data[0] & 3;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    velkgen::SourceLine source{isData ? "data" : "index", 0};
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ++source.line;
        parseLine(std::string(text.substr(at, end - at)), isData, pos, source);
        at = end + 1;
    }
    return 0;
}
