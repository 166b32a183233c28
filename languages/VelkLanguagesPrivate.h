// The languages module's records: what the generator writes (tools/,
// WriteLanguages.cpp) and libvelkl reads. A language is a tab file of the
// Open Multilingual Wordnet; its texts hang on the synsets of the image
// libvelk and libvelkx hold, by synset number.
#ifndef VELK_LANGUAGES_PRIVATE_H
#define VELK_LANGUAGES_PRIVATE_H

#include <cstddef>
#include <cstdint>

namespace velkl {

// The layout's version: a companion reads a module of this version only.
constexpr int32_t kLanguagesFormat = 1;

// The three kinds of text a tab file gives a synset, in the order of
// LanguagesModule's arrays.
enum TextKind { kLemmaTexts = 0, kDefinitionTexts = 1, kExampleTexts = 2 };
constexpr int kTextKinds = 3;

// One language: a tab file, named as NLTK names it ("fra"; a second file of
// a language "ita_iwn", the language and its project's folder). Every text
// is a NUL-terminated UTF-8 string of the module.
struct LanguageRecord {
    const char* code;
    const char* name;         // the file's header: "WOLF (Wordnet Libre du Français)"
    const char* project;      // the project's folder: "fra", "iwn"
    const char* url;          // the header's
    const char* licence;      // the header's: "CeCILL-C"
    const char* licenceText;  // the project's LICENSE
    const char* citation;     // the project's citation.bib, "" for none
    const char* file;         // "fra/wn-data-fra.tab"
    // Lines of each TextKind read, and those of them whose synset the
    // release lacks (kept nowhere but here).
    int32_t lines[kTextKinds];
    int32_t unmapped[kTextKinds];
    // Distinct synsets with a lemma, and those the release lacks.
    int32_t synsets;
    int32_t unmappedSynsets;
    // Lemma lines of other kinds (arb's lemma:root), which NLTK reads as no
    // lemma either.
    int32_t otherLines;
};

// A synset's texts of one kind in one language: from start to the next
// run's start in the kind's text array.
struct TextRun {
    int32_t synset;
    uint32_t start;
};

// A folded lemma of one language: its synsets from start to the next
// run's start in keySynsets, in the order of the file's lines; key is the
// folded text's offset in the pool.
struct KeyRun {
    int32_t language;
    uint32_t key;
    uint32_t start;
};

struct LanguagesModule {
    int32_t format;  // kLanguagesFormat
    // The image the synset numbers are of: its release, its synset count
    // and the FNV-1a hash of its synsets' (part of speech, offset) pairs in
    // image order (hashSynsetOffsets).
    const char* release;
    int32_t synsetCount;
    uint64_t synsetHash;
    const char* foldUnicodeVersion;
    int32_t languageCount;
    const LanguageRecord* languages;
    const char* pool;
    // Per kind: per language, plus one, where its runs begin; the runs,
    // each language's by synset ascending, with an end element; the texts
    // as offsets into the pool.
    const uint32_t* runStarts[kTextKinds];
    const TextRun* runs[kTextKinds];
    const uint32_t* texts[kTextKinds];
    // The lemma lookup: slots holding a key run's number plus one (0 for a
    // free slot), by linear probing from hashLanguageKey's low bits.
    uint32_t slotMask;
    const uint32_t* keySlots;
    const KeyRun* keyRuns;  // with an end element
    const int32_t* keySynsets;
};

// 64-bit FNV-1a over the (part of speech, offset) pairs of an image's
// synsets, in image order: the module and the companion compute it alike.
struct SynsetHash {
    uint64_t value = 0xCBF29CE484222325u;
    void add(int32_t pos, uint32_t offset) {
        mix(static_cast<uint32_t>(pos));
        mix(offset);
    }
    void mix(uint32_t word) {
        for (int k = 0; k < 4; ++k) {
            value ^= (word >> (8 * k)) & 0xFFu;
            value *= 0x100000001B3u;
        }
    }
};

}  // namespace velkl

// The generated module (data/, VelkLanguages.cpp).
namespace velkl {
extern const LanguagesModule gLanguagesModule;

// What libvelkl hands the companion: its module and the lookups over it.
struct LanguagesLibrary {
    const LanguagesModule* module;
    // The synsets of a lemma (any case, NFC or the file's own spelling) in
    // a language, in the file's order: their count (0 for none, or for a
    // text foldLemma refuses) and, through synsets, the first.
    int32_t (*findSynsets)(int32_t language, const char* lemma, size_t length,
                           const int32_t** synsets);
    // A synset's texts of a TextKind in a language: their count and,
    // through texts, the first offset into the pool.
    int32_t (*findTexts)(int32_t language, int32_t kind, int32_t synset, const uint32_t** texts);
    // The Unicode versions of the fold and of the normalisation.
    const char* (*foldUnicodeVersion)();
    const char* (*normalizationUnicodeVersion)();
};
}  // namespace velkl

// The one export of libvelkl.
extern "C" __attribute__((visibility("default"))) const velkl::LanguagesLibrary*
getVelkLanguagesLibrary(void);

#endif  // VELK_LANGUAGES_PRIVATE_H
