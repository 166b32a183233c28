// libvelkl's lookups over the generated languages module: a lemma's
// synsets by its folded key, a synset's texts by binary search.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "Fold.h"
#include "VelkLanguagesPrivate.h"

namespace velkl {

namespace {

const LanguagesModule& gModule = gLanguagesModule;

// key holds no NUL (findSynsets refuses one), so strncmp's agreement over
// key.size() bytes leaves text[key.size()] within the stored text.
int32_t findKey(int32_t language, std::string_view key, const int32_t** synsets) {
    const LanguagesModule& m = gModule;
    for (uint32_t slot = hashLanguageKey(language, key) & m.slotMask;;
         slot = (slot + 1) & m.slotMask) {
        uint32_t entry = m.keySlots[slot];
        if (entry == 0) return 0;
        const KeyRun& run = m.keyRuns[entry - 1];
        if (run.language != language) continue;
        const char* text = m.pool + run.key;
        if (std::strncmp(text, key.data(), key.size()) != 0 || text[key.size()] != '\0') continue;
        *synsets = m.keySynsets + run.start;
        return static_cast<int32_t>((&run)[1].start - run.start);
    }
}

int32_t findSynsets(int32_t language, const char* lemma, size_t length, const int32_t** synsets) {
    if (language < 0 || language >= gModule.languageCount) return 0;
    // No lemma holds a NUL.
    if (std::memchr(lemma, '\0', length) != nullptr) return 0;
    char key[kKeyBufferSize];
    size_t keyLength = 0;
    if (!foldLemma(std::string_view(lemma, length), key, &keyLength)) return 0;
    int32_t count = findKey(language, std::string_view(key, keyLength), synsets);
    if (count > 0) return count;
    // Not the file's own spelling: its NFC form, which the module keys too.
    char normalized[kKeyBufferSize];
    size_t normalizedLength = 0;
    if (!normalizeNfc(std::string_view(lemma, length), normalized, &normalizedLength)) return 0;
    if (!foldLemma(std::string_view(normalized, normalizedLength), key, &keyLength)) return 0;
    return findKey(language, std::string_view(key, keyLength), synsets);
}

int32_t findTexts(int32_t language, int32_t kind, int32_t synset, const uint32_t** texts) {
    const LanguagesModule& m = gModule;
    if (language < 0 || language >= m.languageCount || kind < 0 || kind >= kTextKinds) return 0;
    const TextRun* first = m.runs[kind] + m.runStarts[kind][language];
    const TextRun* last = m.runs[kind] + m.runStarts[kind][language + 1];
    const TextRun* found = std::lower_bound(
        first, last, synset, [](const TextRun& run, int32_t s) { return run.synset < s; });
    if (found == last || found->synset != synset) return 0;
    *texts = m.texts[kind] + found->start;
    return static_cast<int32_t>(found[1].start - found->start);
}

const LanguagesLibrary gLibrary = {&gLanguagesModule, findSynsets, findTexts, getFoldUnicodeVersion,
                                   getNormalizationUnicodeVersion};

}  // namespace

}  // namespace velkl

extern "C" const velkl::LanguagesLibrary* getVelkLanguagesLibrary(void) {
    return &velkl::gLibrary;
}
