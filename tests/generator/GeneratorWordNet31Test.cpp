// WordNet 3.1 as released (its index.sense beside the files the generator
// reads) through the generator's steps: the counts a run reports, against
// the figures tests/oracle/image_figures.py takes from the same files by its
// own plain parse, cross-checked there with NLTK's reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OracleFigures.h"
#include "VelkGen.h"

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;
using namespace velkgen;

// Indexed by part of speech code, so the order must match it. The names complete figure keys such
// as "synsets.noun".
const char* const kPosKeys[kPosCount] = {"noun", "verb", "adj", "adv"};

const OracleFigures& figures() {
    // A function-local static is built on the first call, so the figures file is read when a test
    // first needs it, and later calls share the result.
    static const OracleFigures figures(VELK_WORDNET31_FIGURES);
    return figures;
}

// The outcome of one generator run. The dictionary is kept beside the tables because a test looks
// up synsets by their file offsets, which it then follows into the tables.
struct Release {
    Dictionary dictionary;
    ImageSummary summary;
    ImageTables tables;
};

// Read once per test program; a refusal fails every test with its message.
const Release& release() {
    // The lambda lets several steps initialise one static. If a step throws, the static stays
    // uninitialised and the next caller runs the steps again, so each test meets the same error.
    static const Release read = [] {
        Release release;
        release.dictionary = readDictionary(VELK_WORDNET31_DIR, {true, true, true, true});
        // The summary goes in empty and is filled during the build, so it is valid only after this
        // call.
        release.tables = buildImage(release.dictionary, release.summary);
        return release;
    }();
    return read;
}

TEST(GeneratorWordNet31, ReadsEverySynsetWordAndGlossToken) {
    for (int pos = 0; pos < kPosCount; ++pos) {
        EXPECT_EQ(release().summary.synsetsByPos[pos],
                  figures().number(std::string("synsets.") + kPosKeys[pos]))
            << kPosKeys[pos];
    }
    EXPECT_EQ(release().tables.synsetCount, figures().number("synsets.total"));
    EXPECT_EQ(release().tables.wordCount, figures().number("words"));
    EXPECT_EQ(release().tables.glossTokenCount, figures().number("gloss_tokens"));
}

TEST(GeneratorWordNet31, CountsEdgesPerRelationCode) {
    for (int code = 0; code < kRelationCount; ++code) {
        EXPECT_EQ(release().summary.edgesByCode[code],
                  figures().number("edges.code." + std::to_string(code)))
            << "code " << code;
    }
    EXPECT_EQ(release().tables.edgeCount, figures().number("edges.total"));
    // Nouns are present here, so no pointer should lose its target.
    EXPECT_EQ(release().summary.notes.droppedPointers, 0);
}

TEST(GeneratorWordNet31, CountsEntriesAndSensesPerPartOfSpeech) {
    for (int pos = 0; pos < kPosCount; ++pos) {
        EXPECT_EQ(release().summary.entriesByPos[pos],
                  figures().number(std::string("entries.") + kPosKeys[pos]))
            << kPosKeys[pos];
        EXPECT_EQ(release().summary.sensesByPos[pos],
                  figures().number(std::string("senses.") + kPosKeys[pos]))
            << kPosKeys[pos];
    }
    EXPECT_EQ(release().tables.entryCount, figures().number("entries.total"));
    EXPECT_EQ(release().tables.senseCount, figures().number("senses.total"));
}

// data.noun:41003 is the one synset of a noun or verb with '\' pointers:
// "07569690 12 n 01 mellowness 0 005 @ 07569189 n 0000 \ 01159816 a 0101
// \ 02416807 a 0102 \ 00802795 a 0102 + 01159816 a 0101 | ...".
TEST(GeneratorWordNet31, DerivesMellownessFromItsThreeAdjectives) {
    const Dictionary& dictionary = release().dictionary;
    const ImageTables& tables = release().tables;
    // Offsets are looked up per part of speech. The file's leading zero is left off, because in
    // C++ it would start an octal literal.
    int32_t synset = dictionary.synsetAtOffset[PosNoun].at(7569690);
    // Confirms that the offset led to the line quoted above before its edges are examined.
    ASSERT_EQ(dictionary.synsets[synset].source.line, 41003);
    // The edges of a synset run from its own start up to the start of the next one, which is
    // excluded.
    std::vector<signed char> codes(tables.edgeCodes.begin() + tables.edgeStart[synset],
                                   tables.edgeCodes.begin() + tables.edgeStart[synset + 1]);
    // The codes follow the order of the pointers in the file line: @, three times \, then +.
    EXPECT_THAT(codes, ElementsAre(Hypernym, DerivedFromAdjective, DerivedFromAdjective,
                                   DerivedFromAdjective, DerivationallyRelated));
    std::vector<Synset> targets;
    for (uint32_t offset : {1159816u, 2416807u, 802795u}) {
        int32_t target = dictionary.synsetAtOffset[PosAdjective].at(offset);
        // The targets collected so far give the position, and the 1 skips the hypernym: the second
        // offset finds one target collected and so reads edge 2. The push must therefore come
        // after this check.
        EXPECT_EQ(tables.edgeTargets[tables.edgeStart[synset] + targets.size() + 1],
                  static_cast<uint32_t>(target));
        targets.push_back(dictionary.synsets[target]);
    }
    EXPECT_THAT(targets, Each(Field(&Synset::pos, PosAdjective)));
    // Offsets alone could agree by mistake; finding "mellow" among the words of each target
    // confirms the right adjectives were reached.
    EXPECT_THAT(targets,
                Each(Field(&Synset::words, Contains(Field(&Word::text, std::string("mellow"))))));
}

}  // namespace
