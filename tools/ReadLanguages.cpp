// Reading the Open Multilingual Wordnet's tab files onto a dictionary's
// synsets: each line's WordNet 3.0 synset mapped (by offset, or through the
// Collaborative Interlingual Index), its text checked, every line that
// reaches no synset counted.
#include <algorithm>
#include <set>
#include <unordered_map>

#include "Fold.h"
#include "VelkLanguagesGen.h"

// Turns a folder of wordnet tab files into one LanguageSet laid over an already read dictionary.
// readLanguages chooses how WordNet 3.0 ids reach the dictionary's synsets, builds one SynsetMap
// for that choice, then takes the files in sorted order, filling a LanguageTexts from each through
// readTabFile. There each line is split, its id and type are parsed, its text is checked, and only
// then is the synset looked up, so a malformed line stops the run even when its synset would be
// unmapped. A well-formed line without a synset is only counted. Texts are stored under the
// dictionary's synset indices, so the result belongs to that dictionary alone.
VELK_IDENTIFY(sReadLanguagesId, "ReadLanguages.cpp");

namespace velkgen {

namespace {

using velkl::kDefinitionTexts;
using velkl::kExampleTexts;
using velkl::kLemmaTexts;

// A synset of WordNet 3.0 as the tab files and the ILI maps name it
// ("00001740-a"), satellites as adjectives: PosCode << 32 | offset.
using SynsetId = uint64_t;

// "00001740-a" as a SynsetId; false when parseSynsetId refuses it.
bool readSynsetId(std::string_view text, SynsetId& id) {
    uint32_t offset = 0;
    int pos = parseSynsetId(text, offset);
    if (pos < 0) return false;
    // The cast comes before the shift because an int cannot be shifted by 32 bits. With a pos of 2
    // and offset 1740 the id is 2 * 4294967296 + 1740 = 8589936332; findByOffset takes the two
    // halves apart again.
    id = static_cast<SynsetId>(pos) << 32 | offset;
    return true;
}

// Empty fields are kept, so callers can rely on the count: two tabs in a row give an empty field
// between them, a trailing tab gives one more empty field, and an empty line gives a single empty
// field. The views point into line and are valid only as long as its text is.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (true) {
        size_t end = line.find('\t', at);
        fields.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return fields;
        at = end + 1;
    }
}

// The length of a white-space code point at text[at] as Python's
// str.strip() counts it (ASCII's, U+001C-001F, U+0085, U+00A0, U+1680,
// U+2000-200A, U+2028, U+2029, U+202F, U+205F, U+3000), or 0.
size_t whiteSpaceAt(std::string_view text, size_t at) {
    // The caller must pass at < text.size(), as the byte there is read unchecked. It is made
    // unsigned because a plain char may be negative from 0x80 up, which would upset the range
    // tests.
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return 1;
    std::string_view rest = text.substr(at);
    for (std::string_view space :
         {"\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
          "\xE2\x81\x9F", "\xE3\x80\x80"}) {
        if (rest.starts_with(space)) return space.size();
    }
    // U+2000 to U+200A differ only in their third byte, 0x80 to 0x8A, so a range test covers them:
    // U+2003 is E2 80 83 and gives 3.
    if (rest.size() >= 3 && rest[0] == '\xE2' && rest[1] == '\x80' &&
        static_cast<unsigned char>(rest[2]) >= 0x80 &&
        static_cast<unsigned char>(rest[2]) <= 0x8A) {
        return 3;
    }
    return 0;
}

std::string_view stripRight(std::string_view text) {
    // White space ends a code point, so the last one is found by trying
    // each start from one to three bytes back.
    while (!text.empty()) {
        size_t cut = 0;
        for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
            // The length must equal the distance to the end, or the white space found is not the
            // last thing in the text. For "a" followed by C2 A0, one byte back gives 0 and two
            // bytes back gives 2, so two bytes are cut; for " a", two bytes back finds a space of
            // length 1, which does not match, and nothing is cut.
            if (whiteSpaceAt(text, text.size() - back) == back) cut = back;
        }
        if (cut == 0) break;
        text.remove_suffix(cut);
    }
    return text;
}

std::string_view strip(std::string_view text) {
    text = stripRight(text);
    while (!text.empty()) {
        size_t cut = whiteSpaceAt(text, 0);
        if (cut == 0) break;
        text.remove_prefix(cut);
    }
    return text;
}

// Whether the lemma has both keys the lookup computes: its folded form and
// its NFC form folded (either may be longer than the lemma).
bool hasKeys(const std::string& lemma) {
    char nfc[velkl::kKeyBufferSize];
    char key[velkl::kKeyBufferSize];
    size_t length = 0;
    return velkl::foldLemma(lemma, key, &length) && velkl::normalizeNfc(lemma, nfc, &length) &&
           velkl::foldLemma(std::string_view(nfc, length), key, &length);
}

// The dictionary's synset of each WordNet 3.0 synset, as the mapping says.
class SynsetMap {
  public:
    SynsetMap(const Dictionary& dictionary, LanguageMapping mapping,
              const std::filesystem::path& iliFolder)
        : dictionary_(dictionary), mapping_(mapping) {
        // Both tables stay empty in this mode, as find then goes straight to the dictionary's own
        // offsets and no ILI file is opened.
        if (mapping == LanguageMapping::kByOffset) return;
        readIliMap(iliFolder / "ili-map-pwn30.tab", true);
        if (mapping == LanguageMapping::kByEditionIli) {
            for (size_t k = 0; k < dictionary.synsets.size(); ++k) {
                const std::string& ili = dictionary.synsets[k].ili;
                // emplace keeps the first entry, so if two synsets carry the same ILI id the
                // earlier one in image order is used. Synsets without an ILI id cannot be reached
                // in this mode.
                if (!ili.empty()) synsetOfIli_.emplace(ili, static_cast<int32_t>(k));
            }
            return;
        }
        // "WordNet 3.1": ili-map-pwn31.tab.
        std::string version = dictionary.release.substr(dictionary.release.rfind(' ') + 1);
        version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
        readIliMap(iliFolder / ("ili-map-pwn" + version + ".tab"), false);
    }

    // The synset, or -1 when the dictionary has none for id.
    int32_t find(SynsetId id) const {
        if (mapping_ == LanguageMapping::kByOffset) return findByOffset(id);
        auto ili = iliOf30_.find(id);
        if (ili == iliOf30_.end()) return -1;
        auto found = synsetOfIli_.find(ili->second);
        return found == synsetOfIli_.end() ? -1 : found->second;
    }

  private:
    int32_t findByOffset(SynsetId id) const {
        // The upper half of the id is the PosCode and picks the part of speech's table; the cast
        // to 32 bits leaves the offset.
        const auto& atOffset = dictionary_.synsetAtOffset[id >> 32];
        auto found = atOffset.find(static_cast<uint32_t>(id));
        return found == atOffset.end() ? -1 : found->second;
    }

    // ILI<TAB>offset-pos lines: of WordNet 3.0 (ids by synset), or of the
    // dictionary's release (synsets by ILI id).
    void readIliMap(const std::filesystem::path& path, bool of30) {
        forEachTextLine(path, [&](std::string_view line, const SourceLine& source) {
            if (line.empty()) return;
            std::vector<std::string_view> fields = splitTabs(line);
            SynsetId id = 0;
            // Blank lines are passed over, but anything else must have exactly two fields, an i
            // with at least one character after it and a readable synset id. A comment or heading
            // in a map therefore stops the run.
            if (fields.size() != 2 || fields[0].size() < 2 || fields[0][0] != 'i' ||
                !readSynsetId(fields[1], id)) {
                failAt(source, "not an ILI<TAB>offset-pos line: " + quoteField(line));
            }
            std::string ili(fields[0]);
            if (of30) {
                iliOf30_.emplace(id, ili);
            } else {
                int32_t synset = findByOffset(id);
                // A map line whose synset the dictionary lacks is skipped without a message, and
                // find later gives -1 for its ILI id. The first line for an ILI id wins.
                if (synset >= 0) synsetOfIli_.emplace(ili, synset);
            }
        });
    }

    const Dictionary& dictionary_;
    LanguageMapping mapping_;
    std::unordered_map<SynsetId, std::string> iliOf30_;
    std::unordered_map<std::string, int32_t> synsetOfIli_;
};

// The type field: lemma, def or exe, with the file's language or none
// before it; "lemma:root" and the like are lemmas of other kinds, which
// NLTK's reader reads as nothing (-1).
int readTextKind(std::string_view type, const std::string& language, const SourceLine& source) {
    std::string_view attribute = type;
    size_t colon = type.find(':');
    if (colon != std::string_view::npos) {
        std::string_view prefix = type.substr(0, colon);
        // "lemma" is let through as a prefix because in "lemma:root" the first colon follows the
        // attribute, not a language; the type is then kept whole for the tests below.
        if (prefix != language && prefix != "lemma") {
            failAt(source, "type " + quoteField(type) + " names another language than the " +
                               "file's '" + language + "'");
        }
        if (prefix == language) attribute = type.substr(colon + 1);
    }
    if (attribute == "lemma") return kLemmaTexts;
    if (attribute == "def") return kDefinitionTexts;
    if (attribute == "exe") return kExampleTexts;
    if (attribute.starts_with("lemma:") && attribute.size() > 6) return -1;
    failAt(source, "unknown type " + quoteField(type) +
                       " (lemma, def or exe, after the language and a colon or alone)");
}

// The language field must equal the one in the file's name, which catches a file put under the
// wrong name. The name and licence must not be empty, while an empty url is accepted.
void readHeader(std::string_view line, LanguageTexts& language, const std::string& fileLanguage,
                const SourceLine& source) {
    std::vector<std::string_view> fields = splitTabs(line.substr(1));
    if (line.empty() || line[0] != '#' || fields.size() != 4) {
        failAt(source, "the first line is not the header '# name<TAB>lang<TAB>url<TAB>licence'");
    }
    for (std::string_view field : fields) {
        if (!velkl::isUtf8(field)) failAt(source, "the header is not UTF-8");
    }
    language.name = std::string(strip(fields[0]));
    language.url = std::string(strip(fields[2]));
    language.licence = std::string(strip(fields[3]));
    if (strip(fields[1]) != fileLanguage) {
        failAt(source, "the header names the language " + quoteField(strip(fields[1])) +
                           ", the file's name '" + fileLanguage + "'");
    }
    if (language.name.empty() || language.licence.empty()) {
        failAt(source, "the header names no wordnet or no licence");
    }
}

// Fills language from one file and throws at the first line it cannot accept. fileLanguage is the
// code from the file's name, without any project suffix.
void readTabFile(const std::filesystem::path& path, const std::string& fileLanguage,
                 const SynsetMap& map, LanguageTexts& language) {
    std::set<SynsetId> unmappedLemmaSynsets;
    forEachTextLine(path, [&](std::string_view line, const SourceLine& source) {
        if (line.find('\0') != std::string_view::npos) failAt(source, "line holds a NUL byte");
        if (source.line == 1) {
            readHeader(line, language, fileLanguage, source);
            return;
        }
        // Applies from the second line on, since the first is taken as the header above.
        if (line.starts_with("#") || strip(line).empty()) return;
        std::vector<std::string_view> fields = splitTabs(line);
        if (fields.size() < 3) {
            failAt(source, "not an offset-pos<TAB>type<TAB>value line: " + quoteField(line));
        }
        SynsetId id = 0;
        if (!readSynsetId(fields[0], id)) {
            failAt(source, "bad synset " + quoteField(fields[0]) +
                               " (eight digits, a hyphen and n, v, a, s or r)");
        }
        int kind = readTextKind(fields[1], fileLanguage, source);
        // Lemmas of other kinds are counted apart and enter neither lines nor unmapped. Their
        // synset id has been checked by now, but not their number of fields or their text.
        if (kind < 0) {
            ++language.otherLines;
            return;
        }
        size_t expected = kind == kLemmaTexts ? 3 : 4;
        if (fields.size() != expected) {
            failAt(source, std::string(kind == kLemmaTexts ? "a lemma line has three fields"
                                                           : "a def or exe line has four fields "
                                                             "(the synset, the type, an index, "
                                                             "the text)") +
                               ", not " + std::to_string(fields.size()));
        }
        // A lemma loses white space at both ends, a definition or example only at its end, so
        // leading white space in those is kept.
        std::string_view value = kind == kLemmaTexts ? strip(fields[2]) : stripRight(fields[3]);
        if (!velkl::isUtf8(fields.back())) failAt(source, "the text is not UTF-8");
        if (strip(value).empty()) failAt(source, "the line gives no text");
        std::string text(value);
        if (kind == kLemmaTexts) {
            if (text.size() > velkl::kMaxLemmaBytes) {
                failAt(source, "the lemma is longer than " + std::to_string(velkl::kMaxLemmaBytes) +
                                   " bytes");
            }
            // Must come before hasKeys and the storing, so that the keys are tested on the same
            // spelling that is kept. Both characters are one byte, so the length checked above
            // still holds.
            std::replace(text.begin(), text.end(), '_', ' ');
            if (!hasKeys(text)) {
                failAt(source, "the lemma's folded or NFC form is longer than " +
                                   std::to_string(velkl::kMaxLemmaBytes) + " bytes");
            }
        }
        // Counted before the lookup, so lines[kind] includes the unmapped lines and lines[kind] -
        // unmapped[kind] is the number of texts stored.
        ++language.lines[kind];
        int32_t synset = map.find(id);
        if (synset < 0) {
            ++language.unmapped[kind];
            // A set, so that a synset with three unmapped lemma lines adds 3 to unmapped but 1 to
            // unmappedSynsets. Synsets that appear only on definition or example lines are left
            // out of it.
            if (kind == kLemmaTexts) unmappedLemmaSynsets.insert(id);
            return;
        }
        // The lemma is copied here before the next line moves text away; in the other order an
        // emptied string could be recorded. Texts of a synset keep the order of their lines, and
        // repeated ones are not merged.
        if (kind == kLemmaTexts) language.lemmaSenses.emplace_back(text, synset);
        language.texts[kind][synset].push_back(std::move(text));
    });
    // The synsets with a lemma, each with its run of lemmas.
    language.synsets = static_cast<int32_t>(language.texts[kLemmaTexts].size());
    language.unmappedSynsets = static_cast<int32_t>(unmappedLemmaSynsets.size());
}

// The edition is tested first, whatever its release is called. The Debian test relies on
// noteDebianVariant having run, as generateLanguages does, since only the note it adds makes the
// release differ from plain "WordNet 3.0". A release without a name is treated as WordNet 3.0,
// with ids matched by offset.
LanguageMapping chooseMapping(const Dictionary& dictionary) {
    if (dictionary.fromEdition) return LanguageMapping::kByEditionIli;
    if (dictionary.release.starts_with("WordNet 3.0") && dictionary.release != "WordNet 3.0") {
        throw GenError("--languages: " + dictionary.release +
                       ": Debian's files moved synsets from the offsets of Princeton's, which "
                       "the tab files name; compile the languages over Princeton's WordNet 3.0 "
                       "(sources/wordnet-3.0)");
    }
    if (dictionary.release.empty() || dictionary.release == "WordNet 3.0") {
        return LanguageMapping::kByOffset;
    }
    return LanguageMapping::kByIliOffsets;
}

}  // namespace

LanguageSet readLanguages(const std::filesystem::path& folder,
                          const std::filesystem::path& iliFolder, const Dictionary& dictionary) {
    LanguageSet set;
    set.release = dictionary.release;
    set.mapping = chooseMapping(dictionary);
    set.synsetCount = static_cast<int32_t>(dictionary.synsets.size());
    velkl::SynsetHash hash;
    // Covers part of speech and offset of the synsets in image order, so the value stands for the
    // numbering that the stored synset indices depend on.
    for (const Synset& synset : dictionary.synsets) hash.add(synset.pos, synset.offset);
    set.synsetHash = hash.value;
    // Tested before SynsetMap is built, because its constructor opens the map files; a missing
    // --ili is then reported as such and not as an unreadable file.
    if (set.mapping != LanguageMapping::kByOffset && iliFolder.empty()) {
        throw GenError(
            "--languages: " + (set.release.empty() ? std::string("this release") : set.release) +
            " reaches WordNet 3.0's synsets through the ILI maps: give their folder "
            "as --ili DIR");
    }
    SynsetMap map(dictionary, set.mapping, iliFolder);

    // <project>/wn-data-<lang>.tab, by path as NLTK orders them.
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator projects(folder, error);
    if (error) throw GenError(folder.string() + ": cannot read the folder: " + error.message());
    for (const auto& project : projects) {
        if (!project.is_directory()) continue;
        for (const auto& entry : std::filesystem::directory_iterator(project.path())) {
            std::string name = entry.path().filename().string();
            // The prefix has 8 characters and the suffix 4, so more than 12 means the language
            // between them is not empty.
            if (name.starts_with("wn-data-") && name.ends_with(".tab") && name.size() > 12) {
                files.push_back(project.path().filename().string() + "/" + name);
            }
        }
    }
    // Directory order is unspecified. Sorting makes the result repeatable and decides which of two
    // files for one language keeps the plain code.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        throw GenError(folder.string() +
                       ": holds no <project>/wn-data-<lang>.tab file of the Open Multilingual "
                       "Wordnet");
    }
    for (const std::string& file : files) {
        LanguageTexts language;
        language.file = file;
        language.project = file.substr(0, file.find('/'));
        std::string name = file.substr(file.find('/') + 1);
        // For "wn-data-ita.tab", 15 characters long, this takes 15 - 12 = 3 characters from
        // position 8, "ita".
        std::string fileLanguage = name.substr(8, name.size() - 12);
        language.code = fileLanguage;
        // A second file of a language is the language and its project, as
        // NLTK names it ("ita_iwn").
        for (const LanguageTexts& other : set.languages) {
            // Compares with the languages already finished, so the first file in sorted order
            // keeps "ita" and later ones get their project added.
            if (other.code == language.code) language.code = fileLanguage + "_" + language.project;
        }
        std::filesystem::path projectFolder = folder / language.project;
        if (!std::filesystem::exists(projectFolder / "LICENSE")) {
            throw GenError((projectFolder / "LICENSE").string() +
                           ": missing: every wordnet compiled in carries its licence");
        }
        language.licenceText = readWholeFile(projectFolder / "LICENSE");
        // The citation is optional and stays empty when there is none, unlike the licence above.
        if (std::filesystem::exists(projectFolder / "citation.bib")) {
            language.citation = readWholeFile(projectFolder / "citation.bib");
        }
        // Passes fileLanguage, not language.code: the header and type fields of a second file
        // still say "ita", and would be refused against "ita_iwn".
        readTabFile(folder / file, fileLanguage, map, language);
        set.languages.push_back(std::move(language));
    }
    return set;
}

}  // namespace velkgen
