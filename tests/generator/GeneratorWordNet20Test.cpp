// The image of WordNet 2.0's verb, adjective and adverb files against the
// published figures of the WordNet 2.0 image. Pointers into the left-out
// nouns are dropped, so only the edges between these three parts of speech
// are counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "ImageViews.h"

namespace {

using ::testing::ElementsAre;
using namespace imageviews;

TEST(GeneratorWordNet20, NumbersSynsetsByPartOfSpeech) {
    std::array<int32_t, 4> perPos{};
    int previous = 0;
    for (int32_t s = 0; s < getSynsetCount(store()); ++s) {
        int pos = getSynsetPos(store(), s);
        ASSERT_LE(previous, pos) << s;
        previous = pos;
        ++perPos[pos];
    }
    EXPECT_THAT(perPos, ElementsAre(0, 13508, 18563, 3664));
    EXPECT_THAT(wordsOf(0), ElementsAre("breathe", "take a breath", "respire", "suspire"));
    EXPECT_THAT(wordsOf(13508), ElementsAre("able"));
}

TEST(GeneratorWordNet20, CountsEntriesAndSensesPerPartOfSpeech) {
    std::array<int32_t, 4> entries{};
    std::array<int32_t, 4> senses{};
    for (int32_t i = 0; i < getEntryCount(lemmas()); ++i) {
        ++entries[getLemmaPos(lemmas(), i)];
        senses[getLemmaPos(lemmas(), i)] += getSenseCount(lemmas(), i);
    }
    EXPECT_THAT(entries, ElementsAre(0, 11306, 21436, 4660));
    EXPECT_THAT(senses, ElementsAre(0, 24632, 31015, 5808));
    EXPECT_EQ(lemmas()->senseCount, 24632 + 31015 + 5808);
    EXPECT_EQ(lemmas()->senseFanout, 59);
}

TEST(GeneratorWordNet20, CountsEdgesPerCodeAndSourcePart) {
    std::map<std::pair<int, int>, int32_t> counts;
    for (int32_t s = 0; s < getSynsetCount(store()); ++s) {
        for (int32_t j = 0; j < getSynsetEdgeCount(store(), s); ++j) {
            ++counts[{getEdgeCode(store(), s, j), getSynsetPos(store(), s)}];
        }
    }
    std::map<std::pair<int, int>, int32_t> expected = {
        {{AlsoSee, PosVerb}, 597},
        {{AlsoSee, PosAdjective}, 2697},
        {{Antonym, PosVerb}, 1079},
        {{Antonym, PosAdjective}, 4118},
        {{Antonym, PosAdverb}, 722},
        {{Cause, PosVerb}, 218},
        {{DerivedFromAdjective, PosAdverb}, 3209},
        {{Entailment, PosVerb}, 409},
        {{Hypernym, PosVerb}, 12985},
        {{Hyponym, PosVerb}, 12985},
        {{Participle, PosAdjective}, 124},
        {{Pertainym, PosAdjective}, 39},
        {{SimilarTo, PosAdjective}, 22196},
        {{VerbGroup, PosVerb}, 1748},
    };
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(store()->edgeCount, 63126);
}

TEST(GeneratorWordNet20, OrdersTheSensesOfBreak) {
    int32_t entry = findEntry("break", PosVerb);
    ASSERT_GE(entry, 0);
    std::vector<int32_t> senses = sensesOf(entry);
    ASSERT_EQ(senses.size(), 59u);
    EXPECT_THAT(wordsOf(senses[0]), ElementsAre("interrupt", "break"));
}

TEST(GeneratorWordNet20, StoresLexIdsAsUpperCaseDigits) {
    EXPECT_EQ(lexIdsOf(0), "0003");
    std::vector<int32_t> cover = findSynsets({"cover", "wrap up"});
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(lexIdsOf(cover[0]), "F0");
    std::string activeIds;
    std::multiset<char> wellIds;
    for (int32_t s = 0; s < getSynsetCount(store()); ++s) {
        std::vector<std::string> words = wordsOf(s);
        for (size_t j = 0; j < words.size(); ++j) {
            char id = getSynsetWordLexId(store(), s, static_cast<int32_t>(j));
            if (words[j] == "active") activeIds += id;
            if (words[j] == "well" && getSynsetPos(store(), s) == PosAdverb && id >= 'A') {
                wellIds.insert(id);
            }
        }
    }
    EXPECT_NE(activeIds.find('A'), std::string::npos) << activeIds;
    EXPECT_THAT(wellIds, ElementsAre('A', 'B', 'C', 'D', 'E', 'F'));
}

TEST(GeneratorWordNet20, KeepsTheLongestGlossWhole) {
    int32_t longest = -1;
    for (int32_t s = 0; s < getSynsetCount(store()); ++s) {
        if (getGlossTokenCount(store(), s) == 82) longest = s;
    }
    ASSERT_GE(longest, 0);
    EXPECT_EQ(getSynsetPos(store(), longest), PosAdverb);
    std::vector<std::string> words = wordsOf(longest);
    EXPECT_EQ(words.front(), "about");
    EXPECT_EQ(words.back(), "well-nigh");
    EXPECT_EQ(glossOf(longest).size(), 510u);
    EXPECT_EQ(store()->maxGlossLength, 510);
}

TEST(GeneratorWordNet20, EndsWithWaferThin) {
    int32_t last = getSynsetCount(store()) - 1;
    EXPECT_THAT(wordsOf(last), ElementsAre("wafer-thin"));
    EXPECT_EQ(getGlossTokenCount(store(), last), 6);
    EXPECT_EQ(glossOf(last), "very thin; \"it was cut wafer-thin\"");
    ASSERT_EQ(getSynsetEdgeCount(store(), last), 1);
    EXPECT_EQ(getEdgeCode(store(), last, 0), DerivedFromAdjective);
    EXPECT_THAT(wordsOf(static_cast<int32_t>(getEdgeTarget(store(), last, 0))),
                ElementsAre("wafer-thin"));
}

TEST(GeneratorWordNet20, PutsChockablockBeforeChockABlock) {
    int32_t adjective = findEntry("chockablock", PosAdjective);
    int32_t adverb = findEntry("chock-a-block", PosAdverb);
    ASSERT_GE(adjective, 0);
    EXPECT_EQ(adverb, adjective + 1);
}

TEST(GeneratorWordNet20, KeepsBothCaseFormsOfUtopianAsOneSense) {
    int32_t entry = findEntry("utopian", PosAdjective);
    std::vector<int32_t> senses = sensesOf(entry);
    ASSERT_EQ(senses.size(), 2u);
    EXPECT_THAT(wordsOf(senses[0]), ElementsAre("utopian", "Utopian"));
}

}  // namespace
