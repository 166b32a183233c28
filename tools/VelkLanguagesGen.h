// The generator's languages: the Open Multilingual Wordnet's tab files read
// onto the synsets of a dictionary, and the languages module written from
// them (libvelkl's data, languages/VelkLanguagesPrivate.h).
#ifndef VELK_LANGUAGES_GEN_H
#define VELK_LANGUAGES_GEN_H

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "VelkGen.h"
#include "VelkLanguagesPrivate.h"

namespace velkgen {

// How a tab file's WordNet 3.0 synsets reach the dictionary's: by offset
// (WordNet 3.0 itself), through the ILI maps to another WordNet release's
// offsets, or through the ILI ids the edition's synsets carry.
enum class LanguageMapping { kByOffset, kByIliOffsets, kByEditionIli };

// One language read: its notices, and per TextKind the texts by synset
// (image order), each synset's in the file's order.
struct LanguageTexts {
    std::string code;     // NLTK's name: "fra", "ita_iwn"
    std::string file;     // "fra/wn-data-fra.tab", under the folder read
    std::string project;  // "fra"
    std::string name, url, licence;
    std::string licenceText, citation;
    std::array<std::map<int32_t, std::vector<std::string>>, velkl::kTextKinds> texts;
    // The lemmas in the file's order with their synsets (unmapped ones
    // left out): the lookup's keys come from them.
    std::vector<std::pair<std::string, int32_t>> lemmaSenses;
    std::array<int32_t, velkl::kTextKinds> lines{};
    std::array<int32_t, velkl::kTextKinds> unmapped{};
    int32_t synsets = 0;
    int32_t unmappedSynsets = 0;
    int32_t otherLines = 0;
};

struct LanguageSet {
    LanguageMapping mapping = LanguageMapping::kByOffset;
    std::string release;
    int32_t synsetCount = 0;
    uint64_t synsetHash = 0;
    std::vector<LanguageTexts> languages;
};

// Reads every <project>/wn-data-<lang>.tab of folder (the Open Multilingual
// Wordnet's wns/ layout, which NLTK's omw-1.4 folder shares), in the order
// of their paths, onto the dictionary's synsets; iliFolder holds
// ili-map-pwn30.tab and the release's map (ili-map-pwn31.tab) when the
// dictionary is another WordNet release than 3.0.
LanguageSet readLanguages(const std::filesystem::path& folder,
                          const std::filesystem::path& iliFolder, const Dictionary& dictionary);

// The languages module, VelkLanguages.cpp.
OutputFile formatLanguagesModule(const LanguageSet& set);
// Each language's figures, a line each.
std::string formatLanguagesReport(const LanguageSet& set);

}  // namespace velkgen

#endif  // VELK_LANGUAGES_GEN_H
