// The mapping of the Open English WordNet's YAML onto the generator's
// dictionary model, on a small edition in the layout of the edition's
// repository (tests/generator/edition-repository: src/yaml/ and
// src/sense-orders.csv): verb groups written as `similar` between verbs,
// morphosemantic relations with and without a derivation, and the sense
// order across letter case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "VelkGen.h"
#include "VelkXPrivate.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::array<bool, velkgen::kPosCount> kAllParts{true, true, true, true};

const velkgen::Dictionary& readFixture() {
    static const velkgen::Dictionary dictionary =
        velkgen::readEdition(VELK_EDITION_REPOSITORY, kAllParts);
    return dictionary;
}

const velkgen::Synset& synsetAt(const velkgen::Dictionary& dictionary, int pos, uint32_t offset) {
    return dictionary.synsets.at(dictionary.synsetAtOffset[pos].at(offset));
}

// A pointer as (code, target offset, words, kinds), to compare in one go.
using PointerFields = std::tuple<int, uint32_t, int, uint32_t>;

std::vector<PointerFields> fieldsOf(const std::vector<velkgen::Pointer>& pointers, int code) {
    std::vector<PointerFields> found;
    for (const velkgen::Pointer& pointer : pointers) {
        if (pointer.code == code) {
            found.emplace_back(pointer.code, pointer.targetOffset, pointer.words, pointer.kinds);
        }
    }
    return found;
}

uint32_t kindBit(const char* name, bool reversed) {
    auto at = std::find_if(std::begin(kMorphosemanticKinds), std::end(kMorphosemanticKinds),
                           [&](const char* kind) { return std::string(kind) == name; });
    return uint32_t{1} << ((at - std::begin(kMorphosemanticKinds)) +
                           (reversed ? kReversedKindShift : 0));
}

constexpr int kWord1To1 = 1 << kWordShift | 1;

TEST(GeneratorEdition, ReadsTheRepositoryLayout) {
    EXPECT_TRUE(velkgen::isEditionFolder(VELK_EDITION_REPOSITORY));
    EXPECT_EQ(readFixture().synsets.size(), 9u);
    // The YAML names no edition; the build names it with --release.
    EXPECT_EQ(readFixture().release, "Open English WordNet");
}

// `similar` between verbs, whole synsets or senses, is a verb group, both
// ways; there is no similar-to between verbs.
TEST(GeneratorEdition, VerbSimilarIsAVerbGroup) {
    for (auto [from, to] : {std::pair{1000u, 1100u}, std::pair{1100u, 1000u}}) {
        SCOPED_TRACE(from);
        const velkgen::Synset& verb = synsetAt(readFixture(), PosVerb, from);
        EXPECT_THAT(fieldsOf(verb.pointers, VerbGroup),
                    ElementsAre(PointerFields{VerbGroup, to, 0, 0},
                                PointerFields{VerbGroup, to, kWord1To1, 0}));
        EXPECT_THAT(fieldsOf(verb.pointers, SimilarTo), IsEmpty());
    }
}

// A morphosemantic relation beside a derivation is the derivation's kind; one
// alone is no derivation, and goes apart, from both words.
TEST(GeneratorEdition, AMorphosemanticRelationAloneIsNoDerivation) {
    const velkgen::Dictionary& dictionary = readFixture();
    const velkgen::Synset& breathe = synsetAt(dictionary, PosVerb, 1000);
    EXPECT_THAT(fieldsOf(breathe.pointers, DerivationallyRelated),
                ElementsAre(PointerFields{DerivationallyRelated, 2600, kWord1To1,
                                          kindBit("result", false)}));
    EXPECT_THAT(breathe.morphosemanticLinks, IsEmpty());
    const velkgen::Synset& bathe = synsetAt(dictionary, PosVerb, 1200);
    EXPECT_THAT(fieldsOf(bathe.pointers, DerivationallyRelated), IsEmpty());
    EXPECT_THAT(fieldsOf(bathe.morphosemanticLinks, DerivationallyRelated),
                ElementsAre(PointerFields{DerivationallyRelated, 2500, kWord1To1,
                                          kindBit("event", false)}));
    const velkgen::Synset& bathing = synsetAt(dictionary, PosNoun, 2500);
    EXPECT_THAT(bathing.pointers, IsEmpty());
    EXPECT_THAT(
        fieldsOf(bathing.morphosemanticLinks, DerivationallyRelated),
        ElementsAre(PointerFields{DerivationallyRelated, 1200, kWord1To1, kindBit("event", true)}));
}

std::vector<uint32_t> senseOrder(const velkgen::Dictionary& dictionary, const char* lemma) {
    for (const velkgen::IndexLine& line : dictionary.indexLines[PosNoun]) {
        if (line.lemma == lemma) return line.offsets;
    }
    return {};
}

// cat's row lists 00002400 first, then an offset no synset has, then
// 00002137: those two in that order, then CAT's synset, which the row does
// not list; without the file, the entries' order (CAT: before cat:).
TEST(GeneratorEdition, SenseOrdersPutTheRowFirst) {
    EXPECT_THAT(senseOrder(readFixture(), "cat"), ElementsAre(2400u, 2137u, 2300u));
    EXPECT_THAT(senseOrder(readFixture(), "entity"), ElementsAre(1740u));

    fs::path copy = fs::temp_directory_path() / ("velk-edition-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(VELK_EDITION_REPOSITORY, copy, fs::copy_options::recursive);
    fs::remove(copy / "src" / "sense-orders.csv");
    velkgen::Dictionary unordered = velkgen::readEdition(copy, kAllParts);
    fs::remove_all(copy);
    EXPECT_THAT(senseOrder(unordered, "cat"), ElementsAre(2300u, 2137u, 2400u));
}

}  // namespace
