// Writing the languages module (VelkLanguages.cpp, libvelkl's data) and the
// languages' report.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_map>

#include "Fold.h"
#include "VelkLanguagesGen.h"

VELK_IDENTIFY(sWriteLanguagesId, "WriteLanguages.cpp");

namespace velkgen {

namespace {

constexpr int kNumbersPerLine = 16;

// UTF-8 as it is; quotes, backslashes and control bytes escaped, the
// latter in three octal digits so that no digit after one joins it, and
// every byte above ASCII so too in a text that is not UTF-8, which a
// compiler reading UTF-8 source would warn of.
void appendLiteral(std::string& out, std::string_view text) {
    // A project's LICENSE may be Latin-1.
    bool utf8 = velkl::isUtf8(text);
    out += '"';
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendInteger(std::string& out, int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

template <typename Number>
void appendNumbers(std::string& out, const char* type, const std::string& name,
                   const std::vector<Number>& numbers) {
    out += "\nstatic const " + std::string(type) + " " + name + "[] = {";
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (k % kNumbersPerLine == 0) out += "\n    ";
        appendInteger(out, static_cast<int64_t>(numbers[k]));
        out += ',';
    }
    out += "\n};\n";
}

// The texts once each, with their NULs.
class Pool {
  public:
    uint32_t add(const std::string& text) {
        auto [at, added] = offsets_.emplace(text, static_cast<uint32_t>(pool_.size()));
        if (added) {
            pool_ += text;
            pool_ += '\0';
        }
        return at->second;
    }
    const std::string& text() const { return pool_; }

  private:
    std::unordered_map<std::string, uint32_t> offsets_;
    std::string pool_;
};

struct KeyRunDraft {
    int32_t language;
    uint32_t key;
    std::string text;
    std::vector<int32_t> synsets;
};

// Per language, its keys in order: each folded spelling's synsets in the
// file's order, then each NFC form no spelling folds to, with the synsets
// of the spellings whose NFC form it is.
std::vector<KeyRunDraft> collectKeyRuns(const LanguageSet& set) {
    std::vector<KeyRunDraft> runs;
    char key[velkl::kKeyBufferSize];
    char nfc[velkl::kKeyBufferSize];
    size_t length = 0;
    for (size_t l = 0; l < set.languages.size(); ++l) {
        std::map<std::string, std::vector<int32_t>> own;
        std::map<std::string, std::vector<int32_t>> normalized;
        for (const auto& [lemma, synset] : set.languages[l].lemmaSenses) {
            velkl::foldLemma(lemma, key, &length);
            std::string folded(key, length);
            own[folded].push_back(synset);
            velkl::normalizeNfc(lemma, nfc, &length);
            velkl::foldLemma(std::string_view(nfc, length), key, &length);
            std::string foldedNfc(key, length);
            if (foldedNfc != folded) normalized[foldedNfc].push_back(synset);
        }
        for (auto& [text, synsets] : own) {
            runs.push_back({static_cast<int32_t>(l), 0, text, std::move(synsets)});
        }
        for (auto& [text, synsets] : normalized) {
            if (own.count(text) != 0) continue;
            runs.push_back({static_cast<int32_t>(l), 0, text, std::move(synsets)});
        }
    }
    return runs;
}

std::string formatCount(int64_t value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t at = 0; at < digits.size(); ++at) {
        if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

std::string formatShare(int64_t part, int64_t whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f%%", whole == 0 ? 100.0 : 100.0 * part / whole);
    return text;
}

}  // namespace

OutputFile formatLanguagesModule(const LanguageSet& set) {
    OutputFile file{kLanguagesOutputName, {}};
    std::string& out = file.content;
    out.reserve(64u << 20);
    out +=
        "// The generated languages module: the Open Multilingual Wordnet's lemmas,\n"
        "// definitions and examples on the image's synsets, and their lookup.\n"
        "// Written by velkgen (tools/); do not edit. The build writes it again when the\n"
        "// generator, the dictionary or the tab files change:\n"
        "// velkgen --input DICT --languages DIR [--ili DIR] --output DIR\n";
    out += "// Made for " +
           (set.release.empty() ? std::string("an unnamed release") : set.release) + ".\n";
    out += "#include \"VelkLanguagesPrivate.h\"\n\nnamespace velkl {\n\nnamespace {\n";

    Pool pool;
    std::vector<std::string> languageRows;
    for (const LanguageTexts& language : set.languages) {
        std::string row = "    {";
        for (const std::string* text :
             {&language.code, &language.name, &language.project, &language.url, &language.licence,
              &language.licenceText, &language.citation, &language.file}) {
            appendLiteral(row, *text);
            row += ",\n     ";
        }
        auto appendTriple = [&row](const std::array<int32_t, velkl::kTextKinds>& values) {
            row += '{';
            for (int32_t value : values) {
                appendInteger(row, value);
                row += ',';
            }
            row += "}, ";
        };
        appendTriple(language.lines);
        appendTriple(language.unmapped);
        appendInteger(row, language.synsets);
        row += ", ";
        appendInteger(row, language.unmappedSynsets);
        row += ", ";
        appendInteger(row, language.otherLines);
        row += "},\n";
        languageRows.push_back(row);
    }

    // Per kind: the runs by language and synset, and the texts.
    static const char* const kKindNames[] = {"Lemma", "Definition", "Example"};
    std::string kindArrays;
    for (int kind = 0; kind < velkl::kTextKinds; ++kind) {
        std::vector<uint32_t> runStarts;
        std::vector<int64_t> runs;  // synset, start pairs
        std::vector<uint32_t> texts;
        for (const LanguageTexts& language : set.languages) {
            runStarts.push_back(static_cast<uint32_t>(runs.size() / 2));
            for (const auto& [synset, synsetTexts] : language.texts[kind]) {
                runs.push_back(synset);
                runs.push_back(static_cast<int64_t>(texts.size()));
                for (const std::string& text : synsetTexts) texts.push_back(pool.add(text));
            }
        }
        runStarts.push_back(static_cast<uint32_t>(runs.size() / 2));
        runs.push_back(-1);
        runs.push_back(static_cast<int64_t>(texts.size()));
        std::string name = kKindNames[kind];
        appendNumbers(kindArrays, "uint32_t", "k" + name + "RunStarts", runStarts);
        kindArrays += "\nstatic const TextRun k" + name + "Runs[] = {";
        for (size_t k = 0; k < runs.size(); k += 2) {
            if (k % (kNumbersPerLine / 2 * 2) == 0) kindArrays += "\n    ";
            kindArrays += '{';
            appendInteger(kindArrays, runs[k]);
            kindArrays += ',';
            appendInteger(kindArrays, runs[k + 1]);
            kindArrays += "},";
        }
        kindArrays += "\n};\n";
        appendNumbers(kindArrays, "uint32_t", "k" + name + "TextOffsets", texts);
    }

    // The lookup: its key runs, their synsets and the hash table's slots.
    std::vector<KeyRunDraft> keyRuns = collectKeyRuns(set);
    uint32_t slotCount = 1;
    while (slotCount < 2 * keyRuns.size() + 2) slotCount *= 2;
    std::vector<uint32_t> slots(slotCount, 0);
    std::vector<int32_t> keySynsets;
    std::string runArray = "\nstatic const KeyRun kKeyRuns[] = {";
    for (size_t k = 0; k < keyRuns.size(); ++k) {
        KeyRunDraft& run = keyRuns[k];
        run.key = pool.add(run.text);
        uint32_t slot = velkl::hashLanguageKey(run.language, run.text) & (slotCount - 1);
        while (slots[slot] != 0) slot = (slot + 1) & (slotCount - 1);
        slots[slot] = static_cast<uint32_t>(k + 1);
        if (k % 5 == 0) runArray += "\n    ";
        runArray += '{';
        appendInteger(runArray, run.language);
        runArray += ',';
        appendInteger(runArray, run.key);
        runArray += ',';
        appendInteger(runArray, static_cast<int64_t>(keySynsets.size()));
        runArray += "},";
        keySynsets.insert(keySynsets.end(), run.synsets.begin(), run.synsets.end());
    }
    runArray += "\n    {-1,0,";
    appendInteger(runArray, static_cast<int64_t>(keySynsets.size()));
    runArray += "},\n};\n";

    out += "\nconst LanguageRecord kLanguages[] = {\n";
    for (const std::string& row : languageRows) out += row;
    out += "};\n";
    out += kindArrays;
    out += runArray;
    appendNumbers(out, "int32_t", "kKeySynsets", keySynsets);
    appendNumbers(out, "uint32_t", "kKeySlots", slots);
    // The pool last, a literal per text.
    out += "\nstatic const char kPool[] =";
    const std::string& text = pool.text();
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\0', at);
        out += "\n    ";
        appendLiteral(out, std::string_view(text).substr(at, end - at));
        out += "\"\\000\"";
        at = end + 1;
    }
    out += "\n    \"\";\n\n}  // namespace\n\n";

    char hash[24];
    std::snprintf(hash, sizeof hash, "0x%016llXULL",
                  static_cast<unsigned long long>(set.synsetHash));
    out += "extern const LanguagesModule gLanguagesModule = {\n    kLanguagesFormat,\n    ";
    appendLiteral(out, set.release);
    out += ",\n    ";
    appendInteger(out, set.synsetCount);
    out += ",\n    " + std::string(hash) + ",\n    ";
    appendLiteral(out, velkl::getFoldUnicodeVersion());
    out += ",\n    ";
    appendInteger(out, static_cast<int64_t>(set.languages.size()));
    out +=
        ",\n    kLanguages,\n    kPool,\n"
        "    {kLemmaRunStarts, kDefinitionRunStarts, kExampleRunStarts},\n"
        "    {kLemmaRuns, kDefinitionRuns, kExampleRuns},\n"
        "    {kLemmaTextOffsets, kDefinitionTextOffsets, kExampleTextOffsets},\n    ";
    appendInteger(out, slotCount - 1);
    out += ",\n    kKeySlots,\n    kKeyRuns,\n    kKeySynsets,\n};\n\n}  // namespace velkl\n";
    return file;
}

std::string formatLanguagesReport(const LanguageSet& set) {
    static const char* const kMappings[] = {"by offset", "through the ILI maps",
                                            "through the edition's ILI ids"};
    std::string out = "velkgen: " + formatCount(static_cast<int64_t>(set.languages.size())) +
                      " languages onto " +
                      (set.release.empty() ? std::string("the dictionary") : set.release) + ", " +
                      kMappings[static_cast<int>(set.mapping)] + "\n";
    out +=
        "  lang      synsets  unmapped    senses  unmapped  mapped    defs  unmapped    "
        "exes  unmapped  other\n";
    int64_t senses = 0;
    int64_t unmapped = 0;
    for (const LanguageTexts& language : set.languages) {
        char line[256];
        std::snprintf(
            line, sizeof line, "  %-9s %8s %9s %9s %9s %7s %7s %9s %7s %9s %6s\n",
            language.code.c_str(), formatCount(language.synsets).c_str(),
            formatCount(language.unmappedSynsets).c_str(), formatCount(language.lines[0]).c_str(),
            formatCount(language.unmapped[0]).c_str(),
            formatShare(language.lines[0] - language.unmapped[0], language.lines[0]).c_str(),
            formatCount(language.lines[1]).c_str(), formatCount(language.unmapped[1]).c_str(),
            formatCount(language.lines[2]).c_str(), formatCount(language.unmapped[2]).c_str(),
            formatCount(language.otherLines).c_str());
        out += line;
        senses += language.lines[0];
        unmapped += language.unmapped[0];
    }
    out += "  " + formatCount(senses) + " senses, " + formatCount(unmapped) + " unmapped (" +
           formatShare(senses - unmapped, senses) + " mapped)\n";
    return out;
}

}  // namespace velkgen
