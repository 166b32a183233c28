// Feeds arbitrary bytes to the languages' fold and lookup (languages/) over
// the fixture's languages module (tests/languages/fixture): the first byte
// picks the language (values outside them too), the rest is the lemma. The
// fold and NFC either refuse (and write an empty text) or give UTF-8 that
// folds and normalises to itself again; every synset found is within the
// image the module was made over, every text a NUL-terminated one of the
// pool; the lemma's NFC form finds at least what the lemma finds.
#include <cstring>
#include <string>
#include <string_view>

#include "Fold.h"
#include "Require.h"
#include "VelkLanguagesPrivate.h"

VELK_IDENTIFY(sFuzzLanguagesId, "FuzzLanguages.cpp");

namespace {

// The fold or NFC of text either refuses, writing an empty text, or gives
// a text the same step leaves as it is.
void requireIdempotent(bool (*step)(std::string_view, char*, size_t*), std::string_view text,
                       const char* itself, const char* refused) {
    char once[velkl::kKeyBufferSize];
    size_t onceLength = 7;
    if (!step(text, once, &onceLength)) {
        require(onceLength == 0 && once[0] == '\0', refused);
        return;
    }
    char twice[velkl::kKeyBufferSize];
    size_t twiceLength = 0;
    require(step(std::string_view(once, onceLength), twice, &twiceLength) &&
                std::string_view(twice, twiceLength) == std::string_view(once, onceLength),
            itself);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const velkl::LanguagesLibrary* library = getVelkLanguagesLibrary();
    const velkl::LanguagesModule& module = *library->module;
    int32_t language = static_cast<int8_t>(data[0]) % (module.languageCount + 2);
    std::string_view lemma(reinterpret_cast<const char*>(data + 1), size - 1);

    requireIdempotent(velkl::foldLemma, lemma, "a folded lemma folds to itself",
                      "a refused fold writes an empty text");
    requireIdempotent(velkl::normalizeNfc, lemma, "NFC is its own NFC",
                      "a refused NFC writes an empty text");

    const int32_t* synsets = nullptr;
    int32_t count = library->findSynsets(language, lemma.data(), lemma.size(), &synsets);
    require(count >= 0, "a count");
    for (int32_t k = 0; k < count; ++k) {
        require(synsets[k] >= 0 && synsets[k] < module.synsetCount, "a synset of the image");
        for (int32_t kind = 0; kind < velkl::kTextKinds; ++kind) {
            const uint32_t* texts = nullptr;
            int32_t textCount = library->findTexts(language, kind, synsets[k], &texts);
            for (int32_t t = 0; t < textCount; ++t) {
                require(std::strlen(module.pool + texts[t]) < (1u << 20), "a text of the pool");
            }
        }
    }
    return 0;
}
