// The languages of the Open Multilingual Wordnet: libvelkl, loaded from
// this library's folder the first time a host asks, and the calls of
// VelkX.h over it. The library is checked against the image: a libvelkl
// made over another release's synsets counts as none.
#include <cstring>

#ifndef _WIN32
#include <dlfcn.h>
#include <pthread.h>
#endif

#include "VelkLanguagesPrivate.h"
#include "VelkXPrivate.h"

// Each export checks its own arguments, then reaches the data through getLanguages, which on the
// first call runs loadLanguages and afterwards returns the pointer that run left. That pointer is
// the only shared state: it is set once, after isModuleOfImage accepts the module, and is null
// when any step failed. Exports that take a language number go through checkLanguage, which pairs
// the library with a range check. Texts and synset numbers are then read from the module's tables
// or found by the library's own functions.
VELK_IDENTIFY(sLanguagesId, "Languages.cpp");

// ===========================================================================
// Loading libvelkl
// ===========================================================================

#ifndef _WIN32
static const velkl::LanguagesLibrary* sLanguages = nullptr;
// Makes loadLanguages run once per process, even when several threads make their first call
// together.
static pthread_once_t sLanguagesOnce = PTHREAD_ONCE_INIT;

// Whether the module's synsets are the image's: their count and the hash
// of their parts of speech and offsets in image order.
static bool isModuleOfImage(const velkl::LanguagesModule* module) {
    // The format is compared before any other field is read, since those fields can be relied on
    // only when both sides agree on the layout.
    if (module == nullptr || module->format != velkl::kLanguagesFormat) return false;
    int32_t count = getSynsetCount(&gImageRoot);
    // Unequal counts settle the matter without hashing. Equal counts also keep the two sides
    // hashing the same number of synsets.
    if (module->synsetCount != count) return false;
    velkl::SynsetHash hash;
    for (int32_t synset = 0; synset < count; ++synset) {
        hash.add(getSynsetPos(&gImageRoot, synset), gExtraStore.synsetOffsets[synset]);
    }
    return hash.value == module->synsetHash;
}

// This library's path with "libvelkx" in its file name made "libvelkl":
// libvelkx.so.0 beside libvelkl.so.0, libvelkx-wn31.so.0 beside
// libvelkl-wn31.so.0.
static void loadLanguages() {
    Dl_info info;
    // Asking for the address of a function in this library yields the file it was loaded from, so
    // the search does not depend on the working directory or a library path.
    if (dladdr(reinterpret_cast<void*>(&loadLanguages), &info) == 0 || info.dli_fname == nullptr) {
        return;
    }
    const char* path = info.dli_fname;
    const char* slash = std::strrchr(path, '/');
    // Index of the file name: 9 for /opt/lib/libvelkx.so.0, whose last slash is at 8, and 0 for a
    // path with no slash.
    size_t nameAt = slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
    constexpr const char kOwnName[] = "libvelkx";
    // Only the prefix is compared, so any suffix carries over to the other name. Under a different
    // file name there are no languages.
    if (std::strncmp(path + nameAt, kOwnName, sizeof kOwnName - 1) != 0) return;
    size_t length = std::strlen(path);
    char libraryPath[4096];
    // The longest path accepted is 4095 characters, which leaves room for the NUL copied with it.
    if (length >= sizeof libraryPath) return;
    std::memcpy(libraryPath, path, length + 1);
    // sizeof counts the NUL, so this is the eighth character of the name, the x: 9 + 9 - 2 = 16 in
    // /opt/lib/libvelkx.so.0. The length stays the same.
    libraryPath[nameAt + sizeof kOwnName - 2] = 'l';
    // RTLD_NOW makes an unresolved function fail here, where it means no languages, and not in a
    // later call. RTLD_LOCAL keeps the library's symbols out of the lookups of others.
    void* handle = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    using Entry = const velkl::LanguagesLibrary* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "getVelkLanguagesLibrary"));
    const velkl::LanguagesLibrary* library = entry == nullptr ? nullptr : entry();
    if (library == nullptr || !isModuleOfImage(library->module)) {
        // Nothing points into the library yet, as sLanguages is set only after this check, so it
        // can be unloaded.
        dlclose(handle);
        return;
    }
    // Kept loaded for the process's life: every text handed out is its.
    sLanguages = library;
}

static const velkl::LanguagesLibrary* getLanguages() {
    // Callers arriving during the load wait for it, and its write to sLanguages is visible to them
    // on return. A failed load is not tried again.
    pthread_once(&sLanguagesOnce, loadLanguages);
    return sLanguages;
}
#else
// No libvelkl is built for Windows: no languages.
static const velkl::LanguagesLibrary* getLanguages() {
    return nullptr;
}
#endif

// The loaded library and whether language names one of its languages:
// VELKX_OK, VELKX_NOT_IN_RELEASE or VELKX_BAD_ARGUMENT.
static int checkLanguage(int language, const velkl::LanguagesLibrary** library) {
    *library = getLanguages();
    // Without a library even a language number out of range gives this answer, as there is no
    // count to check it against.
    if (*library == nullptr) return VELKX_NOT_IN_RELEASE;
    if (language < 0 || language >= (*library)->module->languageCount) return VELKX_BAD_ARGUMENT;
    return VELKX_OK;
}

// ===========================================================================
// The exports
// ===========================================================================

VELK_API int VELK_CALL getVelkXLanguageCount(int* count) {
    if (count == nullptr) return VELKX_BAD_ARGUMENT;
    const velkl::LanguagesLibrary* library = getLanguages();
    if (library == nullptr) return VELKX_NOT_IN_RELEASE;
    *count = library->module->languageCount;
    return VELKX_OK;
}

VELK_API int VELK_CALL findVelkXLanguage(const char* code, int* language) {
    if (code == nullptr || language == nullptr) return VELKX_BAD_ARGUMENT;
    const velkl::LanguagesLibrary* library = getLanguages();
    if (library == nullptr) return VELKX_NOT_IN_RELEASE;
    const velkl::LanguagesModule& module = *library->module;
    for (int32_t k = 0; k < module.languageCount; ++k) {
        // The match is exact, case included.
        if (std::strcmp(module.languages[k].code, code) == 0) {
            *language = k;
            return VELKX_OK;
        }
    }
    return VELKX_NOT_FOUND;
}

VELK_API int VELK_CALL getVelkXLanguageText(int language, int field, char* buffer, size_t size,
                                            size_t* needed) {
    // A null buffer is accepted with size 0.
    if (buffer == nullptr && size > 0) return VELKX_BAD_ARGUMENT;
    if (field < 0 || field >= VELKX_LANGUAGE_FIELDS) return VELKX_BAD_ARGUMENT;
    const velkl::LanguagesLibrary* library = nullptr;
    if (int result = checkLanguage(language, &library); result != VELKX_OK) return result;
    const velkl::LanguageRecord& record = library->module->languages[language];
    // The field number indexes this array directly, so its order is part of the interface. The
    // last two texts belong to the library and are the same for each language.
    const char* texts[VELKX_LANGUAGE_FIELDS] = {record.code,
                                                record.name,
                                                record.project,
                                                record.url,
                                                record.licence,
                                                record.licenceText,
                                                record.citation,
                                                record.file,
                                                library->foldUnicodeVersion(),
                                                library->normalizationUnicodeVersion()};
    return copyTextOut(texts[field], std::strlen(texts[field]), buffer, size, needed);
}

VELK_API int VELK_CALL getVelkXLanguageFigure(int language, int figure, int* value) {
    if (value == nullptr || figure < 0 || figure >= VELKX_LANGUAGE_FIGURES) {
        return VELKX_BAD_ARGUMENT;
    }
    const velkl::LanguagesLibrary* library = nullptr;
    if (int result = checkLanguage(language, &library); result != VELKX_OK) return result;
    const velkl::LanguageRecord& record = library->module->languages[language];
    // Indexed by the figure number, so the order is fixed here too: figure 3 is the unmapped lemma
    // lines.
    const int32_t figures[VELKX_LANGUAGE_FIGURES] = {record.synsets,
                                                     record.unmappedSynsets,
                                                     record.lines[velkl::kLemmaTexts],
                                                     record.unmapped[velkl::kLemmaTexts],
                                                     record.lines[velkl::kDefinitionTexts],
                                                     record.unmapped[velkl::kDefinitionTexts],
                                                     record.lines[velkl::kExampleTexts],
                                                     record.unmapped[velkl::kExampleTexts],
                                                     record.otherLines};
    *value = figures[figure];
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXSynsetLanguageTexts(VelkXTextCallback callback, void* host,
                                                    int synset, int language, int kind) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    if (kind < 0 || kind >= velkl::kTextKinds) return VELKX_BAD_ARGUMENT;
    const velkl::LanguagesLibrary* library = nullptr;
    if (int result = checkLanguage(language, &library); result != VELKX_OK) return result;
    const uint32_t* texts = nullptr;
    int32_t count = library->findTexts(language, kind, synset, &texts);
    for (int32_t k = 0; k < count; ++k) {
        // Each entry of texts is an offset into the module's pool. A nonzero answer ends the
        // enumeration, and the result is still VELKX_OK, as it is when the synset has no texts.
        if (callback(host, k, library->module->pool + texts[k]) != 0) break;
    }
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXLanguageSynsets(VelkXSynsetCallback callback, void* host,
                                                const char* lemma, int language) {
    if (callback == nullptr || lemma == nullptr) return VELKX_BAD_ARGUMENT;
    const velkl::LanguagesLibrary* library = nullptr;
    if (int result = checkLanguage(language, &library); result != VELKX_OK) return result;
    const int32_t* synsets = nullptr;
    int32_t count = library->findSynsets(language, lemma, std::strlen(lemma), &synsets);
    // A lemma without synsets is reported as not found, unlike a synset without texts above.
    if (count == 0) return VELKX_NOT_FOUND;
    for (int32_t k = 0; k < count; ++k) {
        if (callback(host, synsets[k]) != 0) break;
    }
    return VELKX_OK;
}
