// Writing the data module, the summary header, the links module and the
// run's report.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>

#include "VelkGen.h"

namespace velkgen {

namespace {

// Elements per line in every array, so that a small change in the
// dictionary gives a small change in the module.
constexpr int kNumbersPerLine = 16;
constexpr int kPairsPerLine = 8;

std::string makeIdentification(const char* variable, const char* fileName, const char* qualifiers) {
    return std::string(qualifiers) + "const char* const " + variable +
           " =\n    \"@(#)$Workfile: " + fileName +
           " $\\n\"\n    \"@(#)$Revision: $\\n\"\n    \"@(#)    $Date: $\\n\"\n    "
           "\"@(#)---------:\";\n";
}

void appendInteger(std::string& out, int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendHex(std::string& out, uint32_t value) {
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
    out += "0x";
    for (char* c = digits; c != result.ptr; ++c) out += static_cast<char>(std::toupper(*c));
}

// A record of two numbers; a PosStartWord is written in hexadecimal, so
// that its part of speech shows in the top digit.
void appendPair(std::string& out, int64_t first, uint32_t second, bool secondInHex) {
    out += '{';
    appendInteger(out, first);
    out += ',';
    if (secondInHex) {
        appendHex(out, second);
    } else {
        appendInteger(out, second);
    }
    out += '}';
}

void appendElement(std::string& out, const TrieNode& node) {
    appendPair(out, node.character, node.subtreeSize, false);
}

void appendElement(std::string& out, const SynsetEntry& entry) {
    appendPair(out, entry.firstGlossToken, entry.firstWordPos, true);
}

void appendElement(std::string& out, const LemmaEntry& entry) {
    appendPair(out, entry.node, entry.firstSensePos, true);
}

void appendElement(std::string& out, signed char code) {
    appendInteger(out, code);
}
void appendElement(std::string& out, int32_t value) {
    appendInteger(out, value);
}

// Edge targets keep their top 8 bits clear; only the end element sets them.
void appendElement(std::string& out, uint32_t value) {
    if (value == 0xFFFFFFFFu) {
        out += "0xFFFFFFFF";
        return;
    }
    appendInteger(out, value);
}

void appendElement(std::string& out, char lexId) {
    out += '\'';
    out += lexId;
    out += '\'';
}

// Every text of the companion's module is WordNet's printable ASCII; quotes
// and backslashes are escaped, and a NUL ends a literal so that no digit
// after it reads as part of an octal escape.
void appendStringLiteral(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\0') {
            out += "\\0";
            continue;
        }
        out += c;
    }
    out += '"';
}

void appendElement(std::string& out, const std::string& text) {
    appendStringLiteral(out, text);
}

void appendElement(std::string& out, uint8_t value) {
    appendInteger(out, value);
}
void appendElement(std::string& out, uint16_t value) {
    appendInteger(out, value);
}

template <typename Element>
void appendArray(std::string& out, const char* type, const char* name,
                 const std::vector<Element>& elements, int perLine,
                 const char* qualifiers = "static const ") {
    out += '\n';
    out += qualifiers;
    out += type;
    out += ' ';
    out += name;
    out += '[';
    appendInteger(out, static_cast<int64_t>(elements.size()));
    out += "] = {";
    for (size_t k = 0; k < elements.size(); ++k) {
        if (k % perLine == 0) out += "\n    ";
        appendElement(out, elements[k]);
        out += ',';
    }
    out += "\n};\n";
}

void appendField(std::string& out, const char* name, const std::string& value) {
    out += "    .";
    out += name;
    out += " = ";
    out += value;
    out += ",\n";
}

void appendField(std::string& out, const char* name, int32_t value) {
    appendField(out, name, std::to_string(value));
}

void appendSynsetStore(std::string& out, const ImageTables& tables) {
    out += "\nextern const SynsetStore gSynsetStore = {\n";
    appendField(out, "trie", "trie");
    appendField(out, "maxWordLength", tables.maxWordLength);
    appendField(out, "maxGlossLength", tables.maxGlossLength);
    appendField(out, "synsetCount", tables.synsetCount);
    appendField(out, "synsets", "synsets");
    appendField(out, "edgeStart", "edgeStart");
    appendField(out, "glossTokens", "glossTokens");
    appendField(out, "edgeCount", tables.edgeCount);
    appendField(out, "edgeCodes", "edgeCodes");
    appendField(out, "edgeTargets", "edgeTargets");
    appendField(out, "wordCount", tables.wordCount);
    appendField(out, "wordNodes", "wordNodes");
    appendField(out, "wordLexIds", "wordLexIds");
    out += "};\n";
}

void appendLemmaIndex(std::string& out, const ImageTables& tables) {
    out += "\nextern const LemmaIndex gLemmaIndex = {\n";
    appendField(out, "entryCount", tables.entryCount);
    appendField(out, "senseCount", tables.senseCount);
    appendField(out, "trie", "trie");
    appendField(out, "maxLemmaLength", tables.maxLemmaLength);
    appendField(out, "entries", "entries");
    appendField(out, "senseSynsets", "senseSynsets");
    appendField(out, "senseFanout", tables.senseFanout);
    out += "};\n";
}

void appendConstant(std::string& out, const char* qualifiers, const char* name, int64_t value) {
    out += qualifiers;
    out += "int32_t ";
    out += name;
    out += " = ";
    appendInteger(out, value);
    out += ";\n";
}

template <size_t N>
void appendConstantArray(std::string& out, const char* name, const std::array<int32_t, N>& values) {
    out += "constexpr int32_t ";
    out += name;
    out += "[";
    appendInteger(out, N);
    out += "] = {";
    for (size_t k = 0; k < N; ++k) {
        if (k != 0) out += ", ";
        appendInteger(out, values[k]);
    }
    out += "};\n";
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) throw GenError(path.string() + ": cannot write the file");
}

// A file cannot be renamed onto a folder.
void checkReplaceable(const std::filesystem::path& path) {
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path))) {
        throw GenError(path.string() + ": cannot replace it: it is a folder");
    }
}

void removeQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

std::string formatModule(const ImageTables& tables) {
    std::string out;
    out.reserve(40u << 20);
    out += "// The generated data module: the whole image as constant arrays.\n";
    out += "// Written by velkgen; do not edit.\n";
    out += "#include \"VelkPrivate.h\"\n\n";
    out += makeIdentification("sVelkAllId", "VelkAll.cpp", "[[maybe_unused]] static ");
    appendArray(out, "TrieNode", "trie", tables.trie, kPairsPerLine);
    appendArray(out, "NodeId", "wordNodes", tables.wordNodes, kNumbersPerLine);
    appendArray(out, "NodeId", "glossTokens", tables.glossTokens, kNumbersPerLine);
    appendArray(out, "signed char", "edgeCodes", tables.edgeCodes, kNumbersPerLine);
    appendArray(out, "uint32_t", "edgeTargets", tables.edgeTargets, kNumbersPerLine);
    appendArray(out, "SynsetEntry", "synsets", tables.synsets, kPairsPerLine);
    appendArray(out, "uint32_t", "edgeStart", tables.edgeStart, kNumbersPerLine);
    appendArray(out, "char", "wordLexIds", tables.wordLexIds, kNumbersPerLine);
    appendSynsetStore(out, tables);
    out += '\n';
    appendConstant(out, "extern const ", "maxSynsetWords", tables.maxSynsetWords);
    appendConstant(out, "extern const ", "maxSynsetEdges", tables.maxSynsetEdges);
    appendArray(out, "int32_t", "senseSynsets", tables.senseSynsets, kNumbersPerLine);
    appendArray(out, "LemmaEntry", "entries", tables.entries, kPairsPerLine);
    appendLemmaIndex(out, tables);
    return out;
}

std::string formatSummaryHeader(const ImageTables& tables, const ImageSummary& summary) {
    std::string out;
    out += "// The check counts of the generated image. Written by velkgen; do not edit.\n";
    out += "#ifndef VELK_SUMMARY_H\n#define VELK_SUMMARY_H\n\n#include <cstdint>\n\n";
    out += makeIdentification("sVelkSummaryId", "VelkSummary.h", "[[maybe_unused]] static ");
    out += "\n// Indexed by PosCode.\n";
    appendConstantArray(out, "kImageSynsetsByPos", summary.synsetsByPos);
    appendConstantArray(out, "kImageEntriesByPos", summary.entriesByPos);
    appendConstantArray(out, "kImageSensesByPos", summary.sensesByPos);
    out += "// Indexed by RelationCode.\n";
    appendConstantArray(out, "kImageEdgesByCode", summary.edgesByCode);
    const char* c = "constexpr ";
    appendConstant(out, c, "kImageSynsetCount", tables.synsetCount);
    appendConstant(out, c, "kImageWordCount", tables.wordCount);
    appendConstant(out, c, "kImageGlossTokenCount", tables.glossTokenCount);
    appendConstant(out, c, "kImageEdgeCount", tables.edgeCount);
    appendConstant(out, c, "kImageEntryCount", tables.entryCount);
    appendConstant(out, c, "kImageSenseCount", tables.senseCount);
    appendConstant(out, c, "kImageTrieNodeCount", static_cast<int64_t>(tables.trie.size()) - 1);
    appendConstant(out, c, "kImageTrieLeafCount", summary.trieLeaves);
    appendConstant(out, c, "kImageStringEndCount", summary.stringEnds);
    appendConstant(out, c, "kImageLemmaStringCount", summary.lemmaStrings);
    appendConstant(out, c, "kImageWordStringCount", summary.wordStrings);
    appendConstant(out, c, "kImageGlossStringCount", summary.glossStrings);
    appendConstant(out, c, "kImageMaxLemmaLength", tables.maxLemmaLength);
    appendConstant(out, c, "kImageMaxWordLength", tables.maxWordLength);
    appendConstant(out, c, "kImageMaxGlossLength", tables.maxGlossLength);
    appendConstant(out, c, "kImageSenseFanout", tables.senseFanout);
    appendConstant(out, c, "kImageMaxSynsetWords", tables.maxSynsetWords);
    appendConstant(out, c, "kImageMaxSynsetEdges", tables.maxSynsetEdges);
    appendConstant(out, c, "kImageDroppedPointers", summary.notes.droppedPointers);
    out += "\n#endif  // VELK_SUMMARY_H\n";
    return out;
}

// The parents are laid out as the data module's number arrays are, so that a
// small change in the dictionary gives a small change here too. The summary
// header, written in the same run, says how many nodes the trie has; the
// compiler checks that the two files agree.
std::string formatLinksModule(const ImageTables& tables) {
    std::string out;
    out.reserve(8u << 20);
    out += "// The generated links module: the parent of every trie node of the data\n";
    out += "// module VelkAll.cpp, so that a string is decoded from its last node up.\n";
    out += "// Written by velkgen (tools/) together with VelkAll.cpp and VelkSummary.h;\n";
    out += "// do not edit. Regenerate all three after a change to the generator:\n";
    out += "//     build/tools/velkgen --input /usr/share/wordnet --output data\n";
    out += "#include \"VelkPrivate.h\"\n#include \"VelkSummary.h\"\n\n";
    out += makeIdentification("sVelkLinksId", "VelkLinks.cpp", "[[maybe_unused]] static ");
    appendArray(out, "NodeId", "gTrieParents", tables.trieParents, kNumbersPerLine,
                "extern const ");
    out += "\n// The trie's nodes, root included, and its end element.\n";
    out +=
        "static_assert(sizeof gTrieParents / sizeof gTrieParents[0] == "
        "kImageTrieNodeCount + 1,\n";
    out += "              \"VelkLinks.cpp and VelkSummary.h come from different runs\");\n";
    return out;
}

namespace {

// The pool's strings one to a line, each literal ending in its NUL.
void appendPool(std::string& out, const char* name, const std::string& pool) {
    out += "\nstatic const char ";
    out += name;
    out += "[] =";
    size_t at = 0;
    while (at < pool.size()) {
        size_t end = pool.find('\0', at);
        out += "\n    ";
        appendStringLiteral(out, std::string_view(pool).substr(at, end + 1 - at));
        at = end + 1;
    }
    out += "\n    \"\";\n";
}

// A sparse table's count, its end element left out, and its keys.
void appendSparseFields(std::string& out, const char* count, const char* name,
                        const std::vector<int32_t>& keys) {
    appendField(out, count, static_cast<int32_t>(keys.size()) - 1);
    appendField(out, name, name);
}

void appendExtraStore(std::string& out, const ExtraTables& extra) {
    out += "\nextern const ExtraStore gExtraStore = {\n";
    out += "    .release = ";
    appendStringLiteral(out, extra.release);
    out += ",\n";
    appendField(out, "synsetCount", static_cast<int32_t>(extra.synsetOffsets.size()));
    appendField(out, "synsetOffsets", "synsetOffsets");
    appendField(out, "synsetKinds", "synsetKinds");
    appendSparseFields(out, "satelliteCount", "satellites", extra.satellites);
    appendField(out, "satelliteHeads", "satelliteHeads");
    appendSparseFields(out, "markedWordCount", "markedWords", extra.markedWords);
    appendField(out, "wordMarkers", "wordMarkers");
    appendSparseFields(out, "taggedWordCount", "taggedWords", extra.taggedWords);
    appendField(out, "tagCounts", "tagCounts");
    appendField(out, "edgeCount", static_cast<int32_t>(extra.edgeWords.size()) - 1);
    appendField(out, "edgeWords", "edgeWords");
    appendField(out, "lexicalEdgeCount", extra.lexicalEdgeCount);
    appendSparseFields(out, "instanceEdgeCount", "instanceEdges", extra.instanceEdges);
    appendField(out, "frameBase", extra.frameBase);
    appendField(out, "frameSynsetCount", static_cast<int32_t>(extra.frameStart.size()) - 1);
    appendField(out, "frameStart", "frameStart");
    appendField(out, "frames", "frames");
    appendField(out, "frameTextCount", static_cast<int32_t>(kFrameTexts.size()));
    appendField(out, "frameTexts", "frameTexts");
    appendField(out, "lexFileCount", static_cast<int32_t>(kLexFileNames.size()));
    for (const char* name : {"lexFileNames", "exceptionStart", "exceptionForms",
                             "exceptionBaseStart", "exceptionBases", "exceptionPool"}) {
        appendField(out, name, name);
    }
    out += "};\n";
}

}  // namespace

// The summary header, written in the same run, gives the image's counts;
// the compiler checks that the companion's module agrees with them.
std::string formatExtraModule(const ExtraTables& extra) {
    std::string out;
    out.reserve(4u << 20);
    out += "// The generated companion module: what libvelkx adds to the image of\n";
    out += "// VelkAll.cpp (offsets, sense key pieces, tag counts, edge words, verb\n";
    out += "// frames, exception lists), made from ";
    out += extra.release.empty() ? std::string("an unnamed release") : extra.release;
    out += ".\n";
    out += "// Written by velkgen (tools/) together with VelkAll.cpp, VelkSummary.h and\n";
    out += "// VelkLinks.cpp; do not edit. Regenerate them after a change to the generator:\n";
    out += "//     build/tools/velkgen --input /usr/share/wordnet --output data\n";
    out += "#include \"VelkSummary.h\"\n#include \"VelkXPrivate.h\"\n\n";
    out += makeIdentification("sVelkExtraId", "VelkExtra.cpp", "[[maybe_unused]] static ");
    appendArray(out, "uint32_t", "synsetOffsets", extra.synsetOffsets, kNumbersPerLine);
    appendArray(out, "uint8_t", "synsetKinds", extra.synsetKinds, kNumbersPerLine);
    appendArray(out, "int32_t", "satellites", extra.satellites, kNumbersPerLine);
    appendArray(out, "int32_t", "satelliteHeads", extra.satelliteHeads, kNumbersPerLine);
    appendArray(out, "int32_t", "markedWords", extra.markedWords, kNumbersPerLine);
    appendArray(out, "uint8_t", "wordMarkers", extra.wordMarkers, kNumbersPerLine);
    appendArray(out, "int32_t", "taggedWords", extra.taggedWords, kNumbersPerLine);
    appendArray(out, "int32_t", "tagCounts", extra.tagCounts, kNumbersPerLine);
    appendArray(out, "uint16_t", "edgeWords", extra.edgeWords, kNumbersPerLine);
    appendArray(out, "int32_t", "instanceEdges", extra.instanceEdges, kNumbersPerLine);
    appendArray(out, "uint32_t", "frameStart", extra.frameStart, kNumbersPerLine);
    appendArray(out, "uint16_t", "frames", extra.frames, kNumbersPerLine);
    appendArray(out, "char* const", "frameTexts", kFrameTexts, 1);
    appendArray(out, "char* const", "lexFileNames", kLexFileNames, 1);
    appendArray(out, "int32_t", "exceptionStart", extra.exceptionStart, kNumbersPerLine);
    appendArray(out, "int32_t", "exceptionForms", extra.exceptionForms, kNumbersPerLine);
    appendArray(out, "int32_t", "exceptionBaseStart", extra.exceptionBaseStart, kNumbersPerLine);
    appendArray(out, "int32_t", "exceptionBases", extra.exceptionBases, kNumbersPerLine);
    appendPool(out, "exceptionPool", extra.exceptionPool);
    appendExtraStore(out, extra);
    out += "\nstatic_assert(sizeof synsetOffsets / sizeof synsetOffsets[0] == kImageSynsetCount,\n";
    out += "              \"VelkExtra.cpp and VelkSummary.h come from different runs\");\n";
    out += "static_assert(sizeof edgeWords / sizeof edgeWords[0] == kImageEdgeCount + 1,\n";
    out += "              \"VelkExtra.cpp and VelkSummary.h come from different runs\");\n";
    return out;
}

std::vector<OutputFile> formatOutputs(const ImageTables& tables, const ImageSummary& summary,
                                      const ExtraTables& extra) {
    return {{"VelkAll.cpp", formatModule(tables)},
            {"VelkSummary.h", formatSummaryHeader(tables, summary)},
            {"VelkLinks.cpp", formatLinksModule(tables)},
            {"VelkExtra.cpp", formatExtraModule(extra)}};
}

std::string formatReport(const ImageTables& tables, const ImageSummary& summary) {
    auto perPos = [](const std::array<int32_t, kPosCount>& values) {
        std::string text;
        for (int pos = 0; pos < kPosCount; ++pos) {
            text +=
                (pos ? ", " : "") + std::string(kPosNames[pos]) + " " + std::to_string(values[pos]);
        }
        return text;
    };
    std::string out;
    out += "synsets: " + std::to_string(tables.synsetCount) + " (" + perPos(summary.synsetsByPos) +
           ")\n";
    out += "synset words: " + std::to_string(tables.wordCount) + "\n";
    out += "gloss tokens: " + std::to_string(tables.glossTokenCount) + "\n";
    out += "edges: " + std::to_string(tables.edgeCount) + "\n";
    out += "lemma entries: " + std::to_string(tables.entryCount) + " (" +
           perPos(summary.entriesByPos) + ")\n";
    out +=
        "senses: " + std::to_string(tables.senseCount) + " (" + perPos(summary.sensesByPos) + ")\n";
    out += "trie nodes, root included: " + std::to_string(tables.trie.size() - 1) + "\n";
    out += "trie leaves: " + std::to_string(summary.trieLeaves) +
           "; nodes that end a stored string: " + std::to_string(summary.stringEnds) + "\n";
    out += "distinct lemma strings, synset words, gloss tokens: " +
           std::to_string(summary.lemmaStrings) + ", " + std::to_string(summary.wordStrings) +
           ", " + std::to_string(summary.glossStrings) + "\n";
    out += "maxLemmaLength " + std::to_string(tables.maxLemmaLength) + ", maxWordLength " +
           std::to_string(tables.maxWordLength) + ", maxGlossLength " +
           std::to_string(tables.maxGlossLength) + ", senseFanout " +
           std::to_string(tables.senseFanout) + ", maxSynsetWords " +
           std::to_string(tables.maxSynsetWords) + ", maxSynsetEdges " +
           std::to_string(tables.maxSynsetEdges) + "\n";
    out += "first and last synset: " + summary.firstSynset + "; " + summary.lastSynset + "\n";
    out += "first and last lemma entry: " + summary.firstEntry + "; " + summary.lastEntry + "\n";
    if (summary.notes.droppedPointers != 0) {
        out += "pointers dropped (target part of speech left out): " +
               std::to_string(summary.notes.droppedPointers) + "\n";
    }
    if (summary.notes.repeatedOffsets != 0) {
        out += "offsets an index line repeats (kept once): " +
               std::to_string(summary.notes.repeatedOffsets) + "\n";
    }
    return out;
}

// Renaming cannot fail half-way for want of space or permission (the
// temporaries sit in the same folder), but it can where an output name is
// taken by a folder; that is checked before any rename.
void writeOutputs(const std::filesystem::path& folder, const std::vector<OutputFile>& files) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string suffix = ".tmp" + std::to_string(::getpid());
    std::vector<std::filesystem::path> temporaries;
    auto removeTemporaries = [&temporaries]() {
        for (const std::filesystem::path& path : temporaries) removeQuietly(path);
    };
    try {
        for (const OutputFile& file : files) {
            temporaries.push_back(folder / (file.name + suffix));
            writeFile(temporaries.back(), file.content);
        }
        for (const OutputFile& file : files) checkReplaceable(folder / file.name);
        for (size_t k = 0; k < files.size(); ++k) {
            std::filesystem::rename(temporaries[k], folder / files[k].name);
        }
    } catch (const std::filesystem::filesystem_error& failure) {
        removeTemporaries();
        throw GenError(folder.string() + ": cannot write the output: " + failure.what());
    } catch (...) {
        removeTemporaries();
        throw;
    }
}

}  // namespace velkgen
