// The generator's reading of the Open Multilingual Wordnet's tab files, in
// process, over Princeton's WordNet 3.0 (read once): the fixture's rules
// (fixture/, whose lines say what each shows), the mapping onto WordNet
// 3.1 through the ILI maps, and every refusal naming its file and line;
// then the program itself on a bad file: its message, its status, and the
// previous output left as it was; a killed run's temporary removed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "VelkLanguagesGen.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using velkgen::Dictionary;
using velkgen::LanguageSet;
using velkgen::LanguageTexts;

const Dictionary& wordnet30() {
    static const std::unique_ptr<Dictionary> dictionary = std::make_unique<Dictionary>(
        velkgen::readDictionary(VELK_WORDNET30_DIR, {true, true, true, true}));
    return *dictionary;
}

int32_t synsetAt(const Dictionary& dictionary, int pos, uint32_t offset) {
    auto found = dictionary.synsetAtOffset[pos].find(offset);
    return found == dictionary.synsetAtOffset[pos].end() ? -1 : found->second;
}

std::vector<std::string> textsOf(const LanguageTexts& language, int kind, int32_t synset) {
    auto found = language.texts[kind].find(synset);
    return found == language.texts[kind].end() ? std::vector<std::string>{} : found->second;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr uint32_t kDog = 2084071;
constexpr uint32_t kCat = 2121620;
constexpr uint32_t kEmergent = 3553;  // a satellite, which the file writes "a"

TEST(LanguagesFixture, NamesLanguagesAsNltkInThePathsOrder) {
    LanguageSet set = velkgen::readLanguages(VELK_LANGUAGES_FIXTURE, {}, wordnet30());
    ASSERT_EQ(set.languages.size(), 3u);
    EXPECT_EQ(set.mapping, velkgen::LanguageMapping::kByOffset);
    // gamma's wn-nodia-fra.tab is no wn-data file: not read.
    std::vector<std::string> codes, files, licences, projects;
    for (const LanguageTexts& language : set.languages) {
        codes.push_back(language.code);
        files.push_back(language.file);
        licences.push_back(language.licence);
        projects.push_back(language.project);
    }
    EXPECT_THAT(codes, ElementsAre("fra", "ell", "fra_gamma"));
    EXPECT_THAT(files, ElementsAre("alpha/wn-data-fra.tab", "beta/wn-data-ell.tab",
                                   "gamma/wn-data-fra.tab"));
    EXPECT_THAT(licences, ElementsAre("CC BY 4.0", "Apache 2.0", "wordnet"));
    EXPECT_EQ(set.languages[0].name, "Fixture French");
    EXPECT_EQ(set.languages[0].url, "http://example.org/fra");
    EXPECT_EQ(set.languages[0].licenceText, "Fixture licence of alpha.\n");
    EXPECT_EQ(set.languages[0].citation, "@misc{alpha, title={Alpha}}\n");
    EXPECT_EQ(set.languages[1].citation, "");
}

TEST(LanguagesFixture, KeepsTheFilesTextsAndOrderAndCountsWhatMapsNowhere) {
    const Dictionary& wn = wordnet30();
    LanguageSet set = velkgen::readLanguages(VELK_LANGUAGES_FIXTURE, {}, wn);
    const LanguageTexts& fra = set.languages[0];
    int32_t dog = synsetAt(wn, PosNoun, kDog);
    int32_t cat = synsetAt(wn, PosNoun, kCat);
    int32_t emergent = synsetAt(wn, PosAdjective, kEmergent);
    ASSERT_TRUE(wn.synsets[emergent].satellite);
    // Underscores as spaces, white space stripped round a lemma, a repeated
    // line kept; a definition's end stripped as NLTK strips the line, an
    // example's leading space kept.
    EXPECT_THAT(textsOf(fra, 0, dog), ElementsAre("chien", "Canis familiaris", "chien"));
    EXPECT_THAT(textsOf(fra, 0, cat), ElementsAre("chat", "chien", "École"));
    EXPECT_THAT(textsOf(fra, 0, emergent), ElementsAre("émergent"));
    EXPECT_THAT(textsOf(fra, 1, dog), ElementsAre("un animal domestique"));
    EXPECT_THAT(textsOf(fra, 2, dog), ElementsAre("le chien aboie", " un chien fidèle"));
    // The lemma lines in order, as the lookup's keys come from them.
    std::vector<std::string> chienSynsets;
    for (const auto& [lemma, synset] : fra.lemmaSenses) {
        if (lemma == "chien") chienSynsets.push_back(synset == dog ? "dog" : "cat");
    }
    EXPECT_THAT(chienSynsets, ElementsAre("dog", "cat", "dog"));
    // 99999999-n names no synset: its lemma and definition are counted.
    EXPECT_EQ(fra.lines, (std::array<int32_t, 3>{8, 2, 2}));
    EXPECT_EQ(fra.unmapped, (std::array<int32_t, 3>{1, 1, 0}));
    EXPECT_EQ(fra.synsets, 3);
    EXPECT_EQ(fra.unmappedSynsets, 1);
    EXPECT_EQ(fra.otherLines, 1);  // fra:lemma:root
    // The bare types of the second French file.
    EXPECT_THAT(textsOf(set.languages[2], 0, dog), ElementsAre("cabot"));
    EXPECT_THAT(textsOf(set.languages[2], 1, dog), ElementsAre("chien, familièrement"));
    // The report names each language with its figures.
    std::string report = velkgen::formatLanguagesReport(set);
    EXPECT_THAT(report, HasSubstr("3 languages onto WordNet 3.0, by offset"));
    EXPECT_THAT(report, HasSubstr("12 senses, 1 unmapped (91.67% mapped)"));
}

TEST(LanguagesFixture, ReachesWordNet31ThroughTheIliMaps) {
    Dictionary wn31 = velkgen::readDictionary(
        fs::path(VELK_WORDNET30_DIR) / "../../wordnet-3.1/dict", {true, true, true, true});
    ASSERT_EQ(wn31.release, "WordNet 3.1");
    EXPECT_THAT([&] { velkgen::readLanguages(VELK_LANGUAGES_FIXTURE, {}, wn31); },
                ThrowsMessage<velkgen::GenError>(HasSubstr("give their folder as --ili DIR")));
    LanguageSet set = velkgen::readLanguages(VELK_LANGUAGES_FIXTURE,
                                             fs::path(VELK_WORDNET30_DIR) / "../../cili", wn31);
    EXPECT_EQ(set.mapping, velkgen::LanguageMapping::kByIliOffsets);
    const LanguageTexts& fra = set.languages[0];
    // chien's synsets are 3.1's dog and cat: their first words say so.
    std::vector<std::string> firstWords;
    for (const auto& [lemma, synset] : fra.lemmaSenses) {
        if (lemma == "chien") firstWords.push_back(wn31.synsets[synset].words[0].text);
    }
    EXPECT_THAT(firstWords, ElementsAre("dog", "cat", "dog"));
    EXPECT_EQ(fra.unmapped[0], 1);
}

// Debian's WordNet 3.0 files moved synsets off Princeton's offsets, which
// the tab files name: no languages over them.
TEST(LanguagesFixture, RefusesDebiansWordNet30) {
    Dictionary debian;
    debian.release = std::string("WordNet 3.0") + velkgen::kDebianVariantNote;
    EXPECT_THAT([&] { velkgen::readLanguages(VELK_LANGUAGES_FIXTURE, {}, debian); },
                ThrowsMessage<velkgen::GenError>(
                    HasSubstr("Debian's files moved synsets from the offsets of Princeton's")));
}

// A bad file: its lines after the header, and the refusal's reason.
struct Refusal {
    const char* what;
    std::string content;
    int line;
    const char* reason;
};

const std::string kHeader = "# Bad\tfra\thttp://example.org/\tCC BY 4.0\n";

std::string repeat(const std::string& unit, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += unit;
    return text;
}

const Refusal kRefusals[] = {
    {"no header", "02084071-n\tfra:lemma\tchien\n", 1, "the first line is not the header"},
    {"header of three fields", "# Bad\tfra\tCC BY 4.0\n", 1, "the first line is not the header"},
    {"header of another language", "# Bad\tspa\thttp://example.org/\tCC BY 4.0\n", 1,
     "the header names the language 'spa', the file's name 'fra'"},
    {"header without a licence", "# Bad\tfra\thttp://example.org/\t \n", 1,
     "the header names no wordnet or no licence"},
    {"two fields", kHeader + "02084071-n\tfra:lemma\n", 2,
     "not an offset-pos<TAB>type<TAB>value line"},
    {"seven digits", kHeader + "2084071-n\tfra:lemma\tchien\n", 2, "bad synset '2084071-n'"},
    {"no part of speech", kHeader + "02084071-x\tfra:lemma\tchien\n", 2, "bad synset '02084071-x'"},
    {"another language", kHeader + "02084071-n\tspa:lemma\tperro\n", 2,
     "type 'spa:lemma' names another language than the file's 'fra'"},
    {"unknown type", kHeader + "02084071-n\tfra:gloss\tchien\n", 2, "unknown type 'fra:gloss'"},
    {"a lemma with an index", kHeader + "02084071-n\tfra:lemma\t0\tchien\n", 2,
     "a lemma line has three fields, not 4"},
    {"a definition without its index", kHeader + "02084071-n\tfra:def\tun chien\n", 2,
     "a def or exe line has four fields"},
    {"an empty lemma", kHeader + "02084071-n\tfra:lemma\t  \n", 2, "the line gives no text"},
    {"an empty example", kHeader + "02084071-n\tfra:exe\t0\t\n", 2, "the line gives no text"},
    {"not UTF-8", kHeader + "02084071-n\tfra:lemma\tch\xE9n\n", 2, "the text is not UTF-8"},
    {"a NUL", kHeader + "02084071-n\tfra:lemma\tch" + std::string(1, '\0') + "en\n", 2,
     "line holds a NUL byte"},
    {"a lemma too long", kHeader + "02084071-n\tfra:lemma\t" + std::string(401, 'a') + "\n", 2,
     "the lemma is longer than 400 bytes"},
    {"a lemma whose fold is too long",
     kHeader + "02084071-n\tfra:lemma\t" + repeat("\xC4\xB0", 200) + "\n", 2,
     "the lemma's folded or NFC form is longer than 400 bytes"},
    {"a lemma whose NFC form is too long",
     kHeader + "02084071-n\tfra:lemma\t" + repeat("\xE0\xA5\x98", 133) + "\n", 2,
     "the lemma's folded or NFC form is longer than 400 bytes"},
};

class LanguagesRefusal : public ::testing::TestWithParam<Refusal> {};

// A folder of this process's own: runs of this test in other builds at the
// same time write theirs.
fs::path scratchFolder(const std::string& name) {
    return fs::temp_directory_path() /
           ("velk-languages-" + std::to_string(::getpid()) + "-" + name);
}

fs::path writeBadFolder(const std::string& name, const std::string& content, bool licence = true) {
    fs::path folder = scratchFolder(name);
    fs::remove_all(folder);
    fs::create_directories(folder / "bad");
    std::ofstream(folder / "bad" / "wn-data-fra.tab", std::ios::binary) << content;
    if (licence) std::ofstream(folder / "bad" / "LICENSE") << "licence\n";
    return folder;
}

// A definition is UTF-8 at any length, even one that would lower longer
// than a lemma may be.
TEST(LanguagesFolder, ReadsALongTextThatLowersLonger) {
    std::string definition = repeat("\xC4\xB0", 300);
    fs::path folder =
        writeBadFolder("long-text", kHeader + "02084071-n\tfra:lemma\tchien\n" +
                                        "02084071-n\tfra:def\t0\t" + definition + "\n");
    velkgen::LanguageSet set = velkgen::readLanguages(folder, {}, wordnet30());
    ASSERT_EQ(set.languages.size(), 1u);
    const auto& definitions = set.languages[0].texts[velkl::kDefinitionTexts];
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions.begin()->second, std::vector<std::string>{definition});
    fs::remove_all(folder);
}

TEST_P(LanguagesRefusal, NamesTheFileAndLine) {
    const Refusal& refusal = GetParam();
    std::string name = refusal.what;
    for (char& c : name) c = c == ' ' ? '-' : c;
    fs::path folder = writeBadFolder(name, refusal.content);
    std::string file = (folder / "bad/wn-data-fra.tab").string();
    std::string prefix = file + ":" + std::to_string(refusal.line) + ": ";
    EXPECT_THAT([&] { velkgen::readLanguages(folder, {}, wordnet30()); },
                ThrowsMessage<velkgen::GenError>(
                    ::testing::AllOf(::testing::StartsWith(prefix), HasSubstr(refusal.reason))))
        << refusal.what;
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryReason, LanguagesRefusal, ::testing::ValuesIn(kRefusals));

TEST(LanguagesFolder, RefusesAFolderWithoutTabFilesOrLicence) {
    fs::path empty = scratchFolder("empty");
    fs::create_directories(empty / "project");
    EXPECT_THAT(
        [&] { velkgen::readLanguages(empty, {}, wordnet30()); },
        ThrowsMessage<velkgen::GenError>(HasSubstr("holds no <project>/wn-data-<lang>.tab")));
    fs::path unlicensed = writeBadFolder("unlicensed", kHeader, false);
    EXPECT_THAT([&] { velkgen::readLanguages(unlicensed, {}, wordnet30()); },
                ThrowsMessage<velkgen::GenError>(HasSubstr("bad/LICENSE: missing")));
    fs::remove_all(empty);
    fs::remove_all(unlicensed);
}

// The program: "velkgen: FILE:LINE: reason", status 1, and the module an
// earlier run wrote left as it was; a good run replaces it.
TEST(LanguagesProgram, RefusesWithoutTouchingThePreviousOutput) {
    fs::path folder = writeBadFolder("program", kHeader + "02084071-n\tfra:lemma\n");
    fs::path output = folder / "out";
    fs::create_directories(output);
    std::ofstream(output / "VelkLanguages.cpp") << "// earlier\n";
    std::string command = std::string(VELKGEN_PROGRAM) + " --input " + VELK_WORDNET30_DIR +
                          " --languages " + folder.string() + " --output " + output.string() +
                          " 2>" + (folder / "err").string();
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readText(folder / "err"),
              "velkgen: " + (folder / "bad/wn-data-fra.tab").string() +
                  ":2: not an offset-pos<TAB>type<TAB>value line: '02084071-n\\tfra:lemma'\n");
    EXPECT_EQ(readText(output / "VelkLanguages.cpp"), "// earlier\n");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(output), {}).size(), 1u);

    // A killed run's temporary (no process has its number) goes with the
    // next run; one of a running process stays.
    std::ofstream(output / "VelkLanguages.cpp.tmp2147483646") << "killed\n";
    std::string running = "VelkLanguages.cpp.tmp" + std::to_string(getpid());
    std::ofstream(output / running) << "running\n";
    command = std::string(VELKGEN_PROGRAM) + " --input " + VELK_WORDNET30_DIR + " --languages " +
              VELK_LANGUAGES_FIXTURE + " --output " + output.string() + " --quiet";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_THAT(readText(output / "VelkLanguages.cpp"), HasSubstr("gLanguagesModule"));
    EXPECT_FALSE(fs::exists(output / "VelkLanguages.cpp.tmp2147483646"));
    EXPECT_TRUE(fs::exists(output / running));
    fs::remove_all(folder);
}

}  // namespace
