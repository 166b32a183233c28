// Writing the data module, the summary header, the links module, the
// companion's module and the run's report.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "VelkGen.h"

VELK_IDENTIFY(sWriteImageId, "WriteImage.cpp");

namespace velkgen {

const std::array<const char*, kOutputCount> kOutputNames = {
    "VelkAll.cpp", "VelkSummary.h", "VelkLinks.cpp", "VelkExtra.cpp", "VelkImage.bin"};

namespace {

// Elements per line in every array written as an initializer, so that a
// small change in the dictionary gives a small change in the module.
constexpr int kNumbersPerLine = 16;
constexpr int kPairsPerLine = 8;

// The block of cmake/VelkIdentify.h.in, with no revision: a generated file
// does not change with the project's version.
std::string makeIdentification(const char* variable, const char* fileName) {
    return std::string("VELK_IDENTIFY_GENERATED(") + variable + ", \"" + fileName + "\");\n";
}

void appendInteger(std::string& out, int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Upper-case digits, zeros in front up to width.
void appendHex(std::string& out, uint64_t value, int width = 0) {
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
    out += "0x";
    out.append(std::max<ptrdiff_t>(0, width - (result.ptr - digits)), '0');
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
        if (c == '\n' || c == '\t' || c == '\r') {
            out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : "\\r";
            continue;
        }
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
    appendField(out, "glossStarts", "glossStarts");
    appendField(out, "glossText", "glossText");
    appendField(out, "wordTextStarts", "wordTextStarts");
    appendField(out, "wordText", "wordText");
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

// --- The arrays' bytes ------------------------------------------------------

// The data and links modules' arrays are not C++ initializers, whose compile
// took the build 7 to 24 s and a gigabyte of memory: their bytes go to
// VelkImage.bin, little-endian, and each module declares its arrays under
// assembler labels (VELK_IMAGE_LABEL) and hands the assembler the lines
// that place them, an .incbin of each array's bytes (VELK_IMAGE_BYTES).
// With --initializers they are C++ initializers as before, for the
// sanitizer builds, whose redzones around compiled arrays reveal a read past
// the end of one, and for compilers without GNU assembly.
void appendWord(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift & 0xFF);
}

void appendBytes(std::string& bytes, const TrieNode& node) {
    appendWord(bytes, node.character);
    appendWord(bytes, node.subtreeSize);
}
void appendBytes(std::string& bytes, const SynsetEntry& entry) {
    appendWord(bytes, entry.firstGlossToken);
    appendWord(bytes, entry.firstWordPos);
}
void appendBytes(std::string& bytes, const LemmaEntry& entry) {
    appendWord(bytes, static_cast<uint32_t>(entry.node));
    appendWord(bytes, entry.firstSensePos);
}
void appendBytes(std::string& bytes, int32_t value) {
    appendWord(bytes, static_cast<uint32_t>(value));
}
void appendBytes(std::string& bytes, uint32_t value) {
    appendWord(bytes, value);
}
void appendBytes(std::string& bytes, signed char value) {
    bytes += static_cast<char>(value);
}
void appendBytes(std::string& bytes, char value) {
    bytes += value;
}

// One module's arrays: their declarations, and the assembler's lines that
// place their bytes from the file.
struct ByteArrays {
    std::string* bytes;  // the file's content
    const char* labelPrefix;
    bool initializers;  // the arrays as C++ initializers instead, the file left empty
    std::string declarations;
    std::string placements;
};

// An array at the next multiple of 64 in the file and in memory (a cache
// line); its label is the prefix and the name, or the name alone for one
// that other modules refer to.
template <typename Element>
void appendByteArray(ByteArrays& arrays, const char* type, const char* name,
                     const std::vector<Element>& elements, bool shared = false) {
    if (arrays.initializers) {
        constexpr bool kPairs = sizeof(Element) == 8;
        appendArray(arrays.declarations, type, name, elements,
                    kPairs ? kPairsPerLine : kNumbersPerLine,
                    shared ? "extern const " : "static const ");
        return;
    }
    constexpr size_t kAlignment = 64;
    std::string& bytes = *arrays.bytes;
    bytes.append((kAlignment - bytes.size() % kAlignment) % kAlignment, '\0');
    size_t offset = bytes.size();
    for (const Element& element : elements) appendBytes(bytes, element);
    std::string label = shared ? std::string(name) : std::string(arrays.labelPrefix) + name;
    std::string count = std::to_string(elements.size());
    std::string& out = arrays.declarations;
    if (!shared) out += "extern const " + std::string(type) + " " + name + "[" + count + "]";
    if (!shared) out += " VELK_IMAGE_LABEL(\"" + label + "\");\n";
    std::string& lines = arrays.placements;
    lines += "    \".balign 64\\n";
    if (shared) lines += ".globl " + label + "\\n\" VELK_IMAGE_HIDE(\"" + label + "\") \"";
    lines += label + ":\\n.incbin \\\"" + std::string(kOutputNames[kBytesFile]) + "\\\", ";
    appendInteger(lines, static_cast<int64_t>(offset));
    lines += ", ";
    appendInteger(lines, static_cast<int64_t>(bytes.size() - offset));
    lines += "\\n\"\n";
}

void appendPool(std::string& out, const char* name, const std::string& pool);

// A pool of texts, each with its NUL, as an array with one more NUL after
// its last; as initializers, string literals.
void appendPoolArray(ByteArrays& arrays, const char* name, const std::string& pool) {
    if (arrays.initializers) {
        appendPool(arrays.declarations, name, pool);
        return;
    }
    std::vector<char> chars(pool.begin(), pool.end());
    chars.push_back('\0');
    appendByteArray(arrays, "char", name, chars);
}

// The placements first, in a read-only section, then the declarations.
void appendByteArrays(std::string& out, const ByteArrays& arrays) {
    if (arrays.initializers) {
        out += arrays.declarations;
        return;
    }
    out += "\n// The arrays' bytes, from " + std::string(kOutputNames[kBytesFile]) +
           " (VelkPrivate.h says how).\n";
    out += "VELK_IMAGE_BYTES(\n" + arrays.placements + ");\n\n";
    out += arrays.declarations;
}

// --- Banners and the content hash -------------------------------------------

// A generated file before its hash line is put in, and where that line goes.
struct Draft {
    OutputFile file;
    size_t hashLineAt = 0;
};

// What each file is, then what every one of them says: who writes it with
// which others, the command that writes them, and the release they were
// made from.
void appendBanner(std::string& out, const char* what, const char* name,
                  const std::string& release) {
    out += what;
    std::vector<const char*> others;
    for (const char* other : kOutputNames) {
        if (std::strcmp(other, name) != 0) others.push_back(other);
    }
    // No version: a generator change that alters nothing of the data leaves
    // the text unchanged.
    out += "// Written by velkgen (tools/) together with";
    for (size_t k = 0; k < others.size(); ++k) {
        out += k == 0 ? " " : k + 1 < others.size() ? ", " : " and ";
        out += others[k];
    }
    out += ";\n// do not edit. The build writes all four again when the generator or\n";
    out += "// the dictionary changes: velkgen --input DICT --output DIR\n";
    if (release.empty()) {
        out += "// Made from a dictionary whose data files name no WordNet release.\n";
    } else {
        out += "// Made from " + release + ", as the licence lines of its data files name it.\n";
    }
}

// 64-bit FNV-1a over the drafts in order: the files' contents without their
// hash lines, which carry the result.
uint64_t hashDrafts(const std::vector<Draft>& drafts) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (const Draft& draft : drafts) {
        for (char c : draft.file.content) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001B3u;
        }
    }
    return hash;
}

// The summary header defines the hash; each module checks its own copy
// against it, so that a set the renames left half replaced does not build.
std::string formatHashLine(const std::string& name, uint64_t hash) {
    std::string line;
    if (name == kOutputNames[kSummaryFile]) {
        line = "constexpr uint64_t kImageContentHash = ";
        appendHex(line, hash, 16);
        return line + "ULL;\n";
    }
    line = "static_assert(kImageContentHash == ";
    appendHex(line, hash, 16);
    return line + "ULL, \"" + name + " and " + kOutputNames[kSummaryFile] +
           " come from different runs of velkgen: run velkgen again\");\n";
}

constexpr const char* kModuleHashComment =
    "\n// This run's content hash, which the summary header must carry too.\n";

// A comment before the hash line; the line itself follows at hashLineAt.
void markHashLine(std::string& out, Draft& draft, const char* why) {
    out += why;
    draft.hashLineAt = out.size();
}

// --- Temporaries and writing -------------------------------------------------

constexpr std::string_view kTemporaryMark = ".tmp";

std::filesystem::path makeTemporaryPath(const std::filesystem::path& folder,
                                        const std::string& name, pid_t pid) {
    return folder / (name + std::string(kTemporaryMark) + std::to_string(pid));
}

// The process that wrote a file named like our temporaries, or 0 when the
// name is not one of them.
pid_t findTemporaryWriter(const std::string& fileName) {
    std::vector<const char*> names(kOutputNames.begin(), kOutputNames.end());
    names.push_back(kLanguagesOutputName);
    for (const char* name : names) {
        std::string prefix = std::string(name) + std::string(kTemporaryMark);
        if (!fileName.starts_with(prefix)) continue;
        const char* first = fileName.data() + prefix.size();
        const char* last = fileName.data() + fileName.size();
        pid_t pid = 0;
        auto result = std::from_chars(first, last, pid);
        if (first != last && result.ec == std::errc() && result.ptr == last && pid > 0) return pid;
    }
    return 0;
}

[[noreturn]] void failToWrite(const std::filesystem::path& path, const std::string& reason) {
    throw GenError(path.string() + ": cannot write it: " + reason);
}

// Writes content to temporary, naming the output file in a message with the
// operating system's reason.
void writeFile(const std::filesystem::path& temporary, const std::filesystem::path& output,
               const std::string& content) {
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) failToWrite(output, std::strerror(errno));
    size_t written = 0;
    while (written < content.size()) {
        ssize_t count = ::write(descriptor, content.data() + written, content.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            int reason = errno;
            ::close(descriptor);
            failToWrite(output, std::strerror(reason));
        }
        written += static_cast<size_t>(count);
    }
    if (::close(descriptor) != 0) failToWrite(output, std::strerror(errno));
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

// --- The four files ------------------------------------------------------------

namespace {

Draft formatModule(const ImageTables& tables, const ExtraTables& extra, std::string* bytes,
                   bool initializers) {
    const std::string& release = extra.release;
    Draft draft{{kOutputNames[kModuleFile], {}}};
    std::string& out = draft.file.content;
    appendBanner(out, "// The generated data module: the whole image as constant arrays.\n",
                 kOutputNames[kModuleFile], release);
    out += "#include \"VelkPrivate.h\"\n#include \"VelkSummary.h\"\n\n";
    out += makeIdentification("sVelkAllId", "VelkAll.cpp");
    markHashLine(out, draft, kModuleHashComment);
    ByteArrays arrays{bytes, "velkAll_", initializers, {}, {}};
    appendByteArray(arrays, "TrieNode", "trie", tables.trie);
    appendByteArray(arrays, "NodeId", "wordNodes", tables.wordNodes);
    appendByteArray(arrays, "NodeId", "glossTokens", tables.glossTokens);
    appendByteArray(arrays, "signed char", "edgeCodes", tables.edgeCodes);
    appendByteArray(arrays, "uint32_t", "edgeTargets", tables.edgeTargets);
    appendByteArray(arrays, "SynsetEntry", "synsets", tables.synsets);
    appendByteArray(arrays, "uint32_t", "edgeStart", tables.edgeStart);
    appendByteArray(arrays, "char", "wordLexIds", tables.wordLexIds);
    appendByteArray(arrays, "uint32_t", "glossStarts", extra.glossStarts);
    appendPoolArray(arrays, "glossText", extra.glossPool);
    appendByteArray(arrays, "uint32_t", "wordTextStarts", extra.wordTextStarts);
    appendPoolArray(arrays, "wordText", extra.wordTextPool);
    appendByteArray(arrays, "int32_t", "senseSynsets", tables.senseSynsets);
    appendByteArray(arrays, "LemmaEntry", "entries", tables.entries);
    appendByteArrays(out, arrays);
    appendSynsetStore(out, tables);
    out += '\n';
    appendConstant(out, "extern const ", "maxSynsetWords", tables.maxSynsetWords);
    appendConstant(out, "extern const ", "maxSynsetEdges", tables.maxSynsetEdges);
    appendLemmaIndex(out, tables);
    return draft;
}

Draft formatSummaryHeader(const ImageTables& tables, const ImageSummary& summary,
                          const std::string& release) {
    Draft draft{{kOutputNames[kSummaryFile], {}}};
    std::string& out = draft.file.content;
    appendBanner(out, "// The check counts of the generated image.\n", kOutputNames[kSummaryFile],
                 release);
    out +=
        "#ifndef VELK_SUMMARY_H\n#define VELK_SUMMARY_H\n\n#include <cstdint>\n\n#include "
        "\"VelkIdentify.h\"\n\n";
    out += makeIdentification("sVelkSummaryId", "VelkSummary.h");
    markHashLine(out, draft,
                 "\n// A hash of the contents of this run's four files, their hash lines left\n"
                 "// out; the other three check that they carry the same.\n");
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
    return draft;
}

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

// The lemma lookup's key table: its slots, its runs' records and the
// table's own record.
void appendKeyTable(std::string& out, const ImageTables& tables) {
    out += "\nextern const LemmaKeyTable gLemmaKeys = {\n";
    appendField(out, "slotMask", std::to_string(tables.keySlots.size() - 1) + "u");
    appendField(out, "recordBits", tables.keyRecordBits);
    appendField(out, "runCount", tables.keyRunCount);
    appendField(out, "slots", "keySlots");
    appendField(out, "records", "keyRecords");
    out += "};\n";
}

Draft formatLinksModule(const ImageTables& tables, const std::string& release, std::string* bytes,
                        bool initializers) {
    Draft draft{{kOutputNames[kLinksFile], {}}};
    std::string& out = draft.file.content;
    appendBanner(out,
                 "// The generated links module: the parent of every trie node of the data\n"
                 "// module VelkAll.cpp, so that a string is decoded from its last node up,\n"
                 "// and the hash table of the lemma index's folded keys the lookup uses.\n",
                 kOutputNames[kLinksFile], release);
    out += "#include \"VelkPrivate.h\"\n#include \"VelkSummary.h\"\n\n";
    out += makeIdentification("sVelkLinksId", "VelkLinks.cpp");
    markHashLine(out, draft, kModuleHashComment);
    ByteArrays arrays{bytes, "velkLinks_", initializers, {}, {}};
    appendByteArray(arrays, "NodeId", "gTrieParents", tables.trieParents, true);
    appendByteArray(arrays, "uint32_t", "keySlots", tables.keySlots);
    appendByteArray(arrays, "uint32_t", "keyRecords", tables.keyRecords);
    appendByteArrays(out, arrays);
    appendKeyTable(out, tables);
    return draft;
}

// A sparse table's count, its end element left out, and its keys.
void appendSparseFields(std::string& out, const char* count, const char* name,
                        const std::vector<int32_t>& keys) {
    appendField(out, count, static_cast<int32_t>(keys.size()) - 1);
    appendField(out, name, name);
}

// The edition's text tables by the names the module gives them.
std::vector<std::pair<const char*, const TextRunTable*>> listTextRuns(const ExtraTables& extra) {
    return {{"iliIds", &extra.iliIds},
            {"wikidataIds", &extra.wikidataIds},
            {"synsetSources", &extra.synsetSources},
            {"definitions", &extra.definitions},
            {"examples", &extra.examples},
            {"pronunciations", &extra.pronunciations},
            {"sentences", &extra.sentences}};
}

void appendTextRuns(std::string& out, const std::string& name, const TextRunTable& table) {
    appendArray(out, "int32_t", (name + "Keys").c_str(), table.keys, kNumbersPerLine);
    appendArray(out, "int32_t", (name + "Starts").c_str(), table.starts, kNumbersPerLine);
    appendArray(out, "int32_t", (name + "Texts").c_str(), table.texts, kNumbersPerLine);
    appendArray(out, "int32_t", (name + "Notes").c_str(), table.notes, kNumbersPerLine);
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
    appendField(out, "frameTextCount", static_cast<int32_t>(extra.frameTexts.size()));
    appendField(out, "frameTexts", "frameTexts");
    appendField(out, "lexFileCount", static_cast<int32_t>(kLexFileNames.size()));
    for (const char* name : {"lexFileNames", "exceptionStart", "exceptionForms",
                             "exceptionBaseStart", "exceptionBases", "exceptionPool"}) {
        appendField(out, name, name);
    }
    appendField(out, "fromEdition", extra.fromEdition ? 1 : 0);
    appendField(out, "hasTagCounts", extra.hasTagCounts ? 1 : 0);
    appendField(out, "editionPool", "editionPool");
    for (const auto& [name, table] : listTextRuns(extra)) {
        std::string value = "{";
        value += std::to_string(table->keys.size() - 1);
        for (const char* part : {"Keys", "Starts", "Texts", "Notes"}) {
            value += ", ";
            value += name;
            value += part;
        }
        appendField(out, name, value + "}");
    }
    appendSparseFields(out, "kindEdgeCount", "kindEdges", extra.kindEdges);
    appendField(out, "edgeKinds", "edgeKinds");
    appendField(out, "hypernymSpans", "hypernymSpans");
    appendField(out, "exceptionPrefixes", "exceptionPrefixes");
    appendField(out, "wordSenseNumbers", "wordSenseNumbers");
    appendField(out, "morphosemanticLinks",
                "{" + std::to_string(extra.linkWords.size() - 1) +
                    ", linkWords, linkStarts, linkTargets, linkTargetWords, linkKinds}");
    appendSparseFields(out, "relistedCount", "relistedForms", extra.relistedForms);
    appendField(out, "relistedBaseStart", "relistedBaseStart");
    appendField(out, "relistedBases", "relistedBases");
    out += "};\n";
}

// The companion's module: what libvelkx adds to the image of VelkAll.cpp,
// as indices into its arrays.
Draft formatExtraModule(const ExtraTables& extra) {
    Draft draft{{kOutputNames[kExtraFile], {}}};
    std::string& out = draft.file.content;
    out.reserve(4u << 20);
    appendBanner(out,
                 "// The generated companion module: what libvelkx adds to the image of\n"
                 "// VelkAll.cpp (offsets, sense key pieces, tag counts, edge words, verb\n"
                 "// frames, exception lists).\n",
                 kOutputNames[kExtraFile], extra.release);
    out += "#include \"VelkSummary.h\"\n#include \"VelkXPrivate.h\"\n\n";
    out += makeIdentification("sVelkExtraId", "VelkExtra.cpp");
    markHashLine(out, draft, kModuleHashComment);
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
    appendArray(out, "char* const", "frameTexts", extra.frameTexts, 1);
    appendArray(out, "char* const", "lexFileNames", kLexFileNames, 1);
    appendArray(out, "int32_t", "exceptionStart", extra.exceptionStart, kNumbersPerLine);
    appendArray(out, "int32_t", "exceptionForms", extra.exceptionForms, kNumbersPerLine);
    appendArray(out, "int32_t", "exceptionBaseStart", extra.exceptionBaseStart, kNumbersPerLine);
    appendArray(out, "int32_t", "exceptionBases", extra.exceptionBases, kNumbersPerLine);
    appendPool(out, "exceptionPool", extra.exceptionPool);
    appendPool(out, "editionPool", extra.editionPool);
    for (const auto& [name, table] : listTextRuns(extra)) appendTextRuns(out, name, *table);
    appendArray(out, "int32_t", "kindEdges", extra.kindEdges, kNumbersPerLine);
    appendArray(out, "uint32_t", "edgeKinds", extra.edgeKinds, kNumbersPerLine);
    appendArray(out, "uint32_t", "hypernymSpans", extra.hypernymSpans, kNumbersPerLine);
    appendArray(out, "uint32_t", "exceptionPrefixes", extra.exceptionPrefixes, kNumbersPerLine);
    appendArray(out, "uint16_t", "wordSenseNumbers", extra.wordSenseNumbers, kNumbersPerLine);
    appendArray(out, "int32_t", "linkWords", extra.linkWords, kNumbersPerLine);
    appendArray(out, "int32_t", "linkStarts", extra.linkStarts, kNumbersPerLine);
    appendArray(out, "int32_t", "linkTargets", extra.linkTargets, kNumbersPerLine);
    appendArray(out, "int32_t", "linkTargetWords", extra.linkTargetWords, kNumbersPerLine);
    appendArray(out, "uint32_t", "linkKinds", extra.linkKinds, kNumbersPerLine);
    appendArray(out, "int32_t", "relistedForms", extra.relistedForms, kNumbersPerLine);
    appendArray(out, "int32_t", "relistedBaseStart", extra.relistedBaseStart, kNumbersPerLine);
    appendArray(out, "int32_t", "relistedBases", extra.relistedBases, kNumbersPerLine);
    appendExtraStore(out, extra);
    return draft;
}

}  // namespace

std::vector<OutputFile> formatOutputs(const ImageTables& tables, const ImageSummary& summary,
                                      const ExtraTables& extra, bool initializers) {
    std::vector<Draft> drafts;
    Draft bytes{{kOutputNames[kBytesFile], {}}};
    drafts.push_back(formatModule(tables, extra, &bytes.file.content, initializers));
    drafts.push_back(formatSummaryHeader(tables, summary, extra.release));
    drafts.push_back(formatLinksModule(tables, extra.release, &bytes.file.content, initializers));
    drafts.push_back(formatExtraModule(extra));
    drafts.push_back(std::move(bytes));
    uint64_t hash = hashDrafts(drafts);
    std::vector<OutputFile> files;
    for (Draft& draft : drafts) {
        // The bytes carry no hash line: the modules that include them do.
        if (draft.file.name != kOutputNames[kBytesFile]) {
            draft.file.content.insert(draft.hashLineAt, formatHashLine(draft.file.name, hash));
        }
        files.push_back(std::move(draft.file));
    }
    return files;
}

std::string formatReport(const ImageTables& tables, const ImageSummary& summary,
                         const std::string& release) {
    auto perPos = [](const std::array<int32_t, kPosCount>& values) {
        std::string text;
        for (int pos = 0; pos < kPosCount; ++pos) {
            text +=
                (pos ? ", " : "") + std::string(kPosNames[pos]) + " " + std::to_string(values[pos]);
        }
        return text;
    };
    std::string out;
    out += "release: " + (release.empty() ? std::string("none named") : release) + "\n";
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
    if (summary.notes.unmatchedTagCounts != 0) {
        out += "tag counts whose sense key names no sense (left out): " +
               std::to_string(summary.notes.unmatchedTagCounts) + "\n";
    }
    if (summary.notes.repeatedOffsets != 0) {
        out += "offsets an index line repeats (kept once): " +
               std::to_string(summary.notes.repeatedOffsets) + "\n";
    }
    return out;
}

// Temporaries of a run that was killed stay behind; their writer is gone
// when kill finds no process of that number. Another run's live
// temporaries, and anything not named like ours, are left alone.
void removeStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        pid_t writer = findTemporaryWriter(entry.path().filename().string());
        if (writer != 0 && ::kill(writer, 0) != 0 && errno == ESRCH) removeQuietly(entry.path());
    }
}

namespace {

// Whether the folder holds this file already, byte for byte.
bool holdsAlready(const std::filesystem::path& folder, const OutputFile& file) {
    std::error_code error;
    std::filesystem::path path = folder / file.name;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) != file.content.size() || error) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string had((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !in.bad() && had == file.content;
}

}  // namespace

// Every file is written before any is renamed, and renaming cannot fail for
// want of space or permission (the temporaries sit in the same folder); a
// folder where an output belongs is found before the first rename. A run
// killed between two renames leaves files of two runs, which the content
// hash stops from building together.
void writeOutputs(const std::filesystem::path& folder, const std::vector<OutputFile>& files) {
    // A set the folder holds already is left alone, its times too, so that
    // a build does not compile its modules again after a change of the
    // generator that alters nothing of them.
    if (std::all_of(files.begin(), files.end(),
                    [&](const OutputFile& file) { return holdsAlready(folder, file); })) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw GenError(folder.string() + ": cannot create it: " + error.message());
    std::vector<std::filesystem::path> temporaries;
    auto removeTemporaries = [&temporaries]() {
        for (const std::filesystem::path& path : temporaries) removeQuietly(path);
    };
    try {
        for (const OutputFile& file : files) {
            temporaries.push_back(makeTemporaryPath(folder, file.name, ::getpid()));
            writeFile(temporaries.back(), folder / file.name, file.content);
        }
        for (const OutputFile& file : files) checkReplaceable(folder / file.name);
        for (size_t k = 0; k < files.size(); ++k) {
            std::filesystem::rename(temporaries[k], folder / files[k].name, error);
            if (error) {
                throw GenError((folder / files[k].name).string() +
                               ": cannot replace it: " + error.message());
            }
        }
    } catch (...) {
        removeTemporaries();
        throw;
    }
}

}  // namespace velkgen
