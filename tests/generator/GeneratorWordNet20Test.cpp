// The image of WordNet 2.0's verb, adjective and adverb files against the
// published figures of the WordNet 2.0 image. Pointers into the left-out
// nouns are dropped, so only the edges between these three parts of speech
// are counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "ImageReading.h"

namespace {

using ::testing::ElementsAre;
using namespace imagereading;

// The check relies on PosCode running noun 0, verb 1, adjective 2, adverb 3. Slot 0 stays zero
// because this image holds no nouns.
TEST(GeneratorWordNet20, NumbersSynsetsByPartOfSpeech) {
    std::array<int32_t, 4> perPos{};
    int previous = 0;
    for (int32_t s = 0; s < getSynsetCount(kStore); ++s) {
        int pos = getSynsetPos(kStore, s);
        // Synsets must come grouped by part, so the code may stay or rise from one synset to the
        // next but not fall. Starting from 0 also stops a negative code before it is used as an
        // index below.
        ASSERT_LE(previous, pos) << s;
        previous = pos;
        ++perPos[pos];
    }
    EXPECT_THAT(perPos, ElementsAre(0, 13508, 18563, 3664));
    EXPECT_THAT(listSynsetWords(0), ElementsAre("breathe", "take a breath", "respire", "suspire"));
    // The verbs take numbers 0 to 13507, so 13508 is the first adjective. A shift in the verb
    // count would show here as a different word.
    EXPECT_THAT(listSynsetWords(13508), ElementsAre("able"));
}

TEST(GeneratorWordNet20, CountsEntriesAndSensesPerPartOfSpeech) {
    std::array<int32_t, 4> entries{};
    std::array<int32_t, 4> senses{};
    for (int32_t i = 0; i < getEntryCount(kIndex); ++i) {
        ++entries[getLemmaPos(kIndex, i)];
        // An entry belongs to one part of speech, so its whole sense count goes to that part's
        // sum.
        senses[getLemmaPos(kIndex, i)] += getSenseCount(kIndex, i);
    }
    EXPECT_THAT(entries, ElementsAre(0, 11306, 21436, 4660));
    EXPECT_THAT(senses, ElementsAre(0, 24632, 31015, 5808));
    // The record's total must equal the sum of the three parts, 61455.
    EXPECT_EQ(kIndex->senseCount, 24632 + 31015 + 5808);
    // The fanout is the largest sense count of one entry; the verb "break" reaches it with 59
    // senses, as a test below confirms.
    EXPECT_EQ(kIndex->senseFanout, 59);
}

TEST(GeneratorWordNet20, CountsEdgesPerCodeAndSourcePart) {
    std::map<std::pair<int, int>, int32_t> counts;
    for (int32_t s = 0; s < getSynsetCount(kStore); ++s) {
        for (int32_t j = 0; j < getSynsetEdgeCount(kStore, s); ++j) {
            // The key pairs the relation code with the part of the source synset, not of the
            // target. A pair enters the map when its first edge is counted, so absent relations
            // leave no zero entries.
            ++counts[{getEdgeCode(kStore, s, j), getSynsetPos(kStore, s)}];
        }
    }
    // Whole maps are compared, so a code and part pair missing from this table fails the test just
    // as a wrong count does. The fourteen counts add up to 63126, the edge total checked below.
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
    EXPECT_EQ(kStore->edgeCount, 63126);
}

TEST(GeneratorWordNet20, OrdersTheSensesOfBreak) {
    int32_t entry = findEntryBySpelling("break", PosVerb);
    ASSERT_GE(entry, 0);
    std::vector<int32_t> senses = listEntrySenses(entry);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(senses.size(), 59u);
    EXPECT_THAT(listSynsetWords(senses[0]), ElementsAre("interrupt", "break"));
}

TEST(GeneratorWordNet20, StoresLexIdsAsUpperCaseDigits) {
    // One digit per word in word order: the first three words of synset 0 have lex id 0 and
    // "suspire" has 3.
    EXPECT_EQ(joinSynsetLexIds(0), "0003");
    std::vector<int32_t> cover = findSynsetsWithWords({"cover", "wrap up"});
    ASSERT_EQ(cover.size(), 1u);
    // "cover" has lex id 15, stored as F, and "wrap up" has 0.
    EXPECT_EQ(joinSynsetLexIds(cover[0]), "F0");
    std::string activeIds;
    std::multiset<char> wellIds;
    for (int32_t s = 0; s < getSynsetCount(kStore); ++s) {
        std::vector<std::string> words = listSynsetWords(s);
        for (size_t j = 0; j < words.size(); ++j) {
            char id = getSynsetWordLexId(kStore, s, static_cast<int32_t>(j));
            if (words[j] == "active") activeIds += id;
            // Letters follow digits in ASCII, so this keeps lex ids of 10 and above.
            if (words[j] == "well" && getSynsetPos(kStore, s) == PosAdverb && id >= 'A') {
                wellIds.insert(id);
            }
        }
    }
    EXPECT_NE(activeIds.find('A'), std::string::npos) << activeIds;
    // A multiset iterates in ascending order and keeps duplicates, so the result does not depend
    // on synset order, and an id stored twice would fail.
    EXPECT_THAT(wellIds, ElementsAre('A', 'B', 'C', 'D', 'E', 'F'));
}

TEST(GeneratorWordNet20, KeepsTheLongestGlossWhole) {
    int32_t longest = -1;
    for (int32_t s = 0; s < getSynsetCount(kStore); ++s) {
        // With several matches the last one would win; with none, longest stays -1 and the
        // assertion below stops the test.
        if (getGlossTokenCount(kStore, s) == 82) longest = s;
    }
    ASSERT_GE(longest, 0);
    EXPECT_EQ(getSynsetPos(kStore, longest), PosAdverb);
    std::vector<std::string> words = listSynsetWords(longest);
    EXPECT_EQ(words.front(), "about");
    EXPECT_EQ(words.back(), "well-nigh");
    EXPECT_EQ(composeGloss(longest).size(), 510u);
    // The synset with 82 tokens also sets the length maximum, which counts characters without the
    // closing NUL.
    EXPECT_EQ(kStore->maxGlossLength, 510);
}

TEST(GeneratorWordNet20, EndsWithWaferThin) {
    int32_t last = getSynsetCount(kStore) - 1;
    EXPECT_THAT(listSynsetWords(last), ElementsAre("wafer-thin"));
    // The six tokens are the pieces between spaces, with punctuation and quotes left attached:
    // "thin;" is one token.
    EXPECT_EQ(getGlossTokenCount(kStore, last), 6);
    EXPECT_EQ(composeGloss(last), "very thin; \"it was cut wafer-thin\"");
    ASSERT_EQ(getSynsetEdgeCount(kStore, last), 1);
    EXPECT_EQ(getEdgeCode(kStore, last, 0), DerivedFromAdjective);
    // The edge leads to another synset with the same single word, so the words alone cannot tell
    // source from target.
    EXPECT_THAT(listSynsetWords(static_cast<int32_t>(getEdgeTarget(kStore, last, 0))),
                ElementsAre("wafer-thin"));
}

// Plain byte order would put the hyphenated form first, since '-' sorts before 'a'. The two
// entries must instead be neighbours with the adjective ahead.
TEST(GeneratorWordNet20, PutsChockablockBeforeChockABlock) {
    int32_t adjective = findEntryBySpelling("chockablock", PosAdjective);
    int32_t adverb = findEntryBySpelling("chock-a-block", PosAdverb);
    // Without this, a failed lookup giving -1 would let an adverb at entry 0 pass the next check.
    ASSERT_GE(adjective, 0);
    EXPECT_EQ(adverb, adjective + 1);
}

TEST(GeneratorWordNet20, KeepsBothCaseFormsOfUtopianAsOneSense) {
    int32_t entry = findEntryBySpelling("utopian", PosAdjective);
    std::vector<int32_t> senses = listEntrySenses(entry);
    ASSERT_EQ(senses.size(), 2u);
    // The two spellings differ only in case and share a synset, which therefore counts as one of
    // the entry's two senses, not as two.
    EXPECT_THAT(listSynsetWords(senses[0]), ElementsAre("utopian", "Utopian"));
}

}  // namespace
