// Words, glosses and children of a small fixture image whose synsets show
// the shapes that matter: lex ids 3, A and F, words with spaces and two case
// forms, the longest gloss the buffer holds, repeated edges and a synset
// without edges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Velk.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The defaulted comparison covers pos, text and lexId together, so comparing two vectors of words
// also checks their order, their count and the case of each letter: "Doomsday" and "doomsday" are
// different words here.
struct Word {
    int pos;
    std::string text;
    int lexId;
    bool operator==(const Word&) const = default;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the type it prints.
void PrintTo(const Word& w, std::ostream* out) {
    *out << "(" << w.pos << ", \"" << w.text << "\", " << w.lexId << ")";
}

// One reported edge: edge is its position in the parent's edge list and code its relation, so two
// edges to the same target with the same code still differ.
struct Child {
    int target;
    int edge;
    int code;
    bool operator==(const Child&) const = default;
};

void PrintTo(const Child& c, std::ostream* out) {
    *out << "(" << c.target << ", " << c.edge << ", " << c.code << ")";
}

// The library's callbacks carry no user pointer: they collect here. Each
// returns gCallbackResult, which must make no difference.
std::vector<Word> gWords;
std::vector<Child> gChildren;
// Tests that set this rely on TearDown of BoundaryFixture to put it back to 0 for the next test.
int gCallbackResult = 0;

int collectWord(int pos, const char* text, int lexId) {
    // The text is copied into a std::string during the callback, so the collected word does not
    // depend on how long the library keeps the pointer valid.
    gWords.push_back({pos, text, lexId});
    return gCallbackResult;
}

int collectChild(int target, int edge, int code) {
    gChildren.push_back({target, edge, code});
    return gCallbackResult;
}

// Returns a copy, because the next call clears gWords; a caller can therefore hold one result and
// compare it with a later one. The enumeration itself must return 0 whatever the callback
// returned.
std::vector<Word> wordsOf(int synset) {
    gWords.clear();
    EXPECT_EQ(enumVelkSynsetWords(collectWord, synset), 0);
    return gWords;
}

// A null distances asks for every edge whose code is followed, while a table of distances, indexed
// by synset, narrows that to edges where distance plus weight equals the target's distance.
// weights is indexed by relation code in both cases.
std::vector<Child> childrenOf(int synset, const int* distances, const int* weights) {
    gChildren.clear();
    EXPECT_EQ(enumVelkSynsetChildren(collectChild, synset, distances, weights), 0);
    return gChildren;
}

// Synsets are found by their first word, so the tests do not depend on the
// fixture's line order.
int findSynset(const std::string& firstWord) {
    // Each step runs a full enumeration through wordsOf and so overwrites gWords. Only the word at
    // index 0 is compared, and case matters: "doomsday" would not find the synset that starts with
    // "Doomsday".
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        std::vector<Word> words = wordsOf(synset);
        if (!words.empty() && words[0].text == firstWord) return synset;
    }
    ADD_FAILURE() << "no synset starts with " << firstWord;
    return -1;
}

// A weight for each relation code, where INT_MAX means that the code is not followed. A fresh
// object follows nothing, so Weights().follow(Hypernym, 1) follows hypernym edges and no others.
struct Weights {
    int values[VELK_RELATION_COUNT];
    Weights() {
        for (int& value : values) value = INT_MAX;
    }
    // Returning the object itself lets calls be chained on a temporary; a test that needs the
    // weights for longer copies the result into a named variable.
    Weights& follow(int code, int weight) {
        values[code] = weight;
        return *this;
    }
};

// Every synset of the fixture unreachable until a test places it.
struct FixtureDistances {
    std::vector<int> values;
    // The table has one slot for each synset the library reports, so any synset number the library
    // hands out is a valid index.
    FixtureDistances() : values(getVelkSynsetCount(), INT_MAX) {}
    // Looks the synset up by its first word on each call, which enumerates words again and
    // replaces what gWords held.
    FixtureDistances& place(const std::string& firstWord, int distance) {
        values[findSynset(firstWord)] = distance;
        return *this;
    }
};

class BoundaryFixture : public testing::Test {
  protected:
    // Runs after a failed test too, so a nonzero callback result cannot leak into the tests that
    // follow.
    void TearDown() override { gCallbackResult = 0; }
};

// --- Fixed values ---------------------------------------------------------

TEST_F(BoundaryFixture, VersionIsStoredThroughBothPointersOnEveryCall) {
    for (int call = 1; call <= 2; ++call) {
        // Both variables are reset to -7 for each call, a value the library should not store, so a
        // second call that skipped the store would be noticed.
        int major = -7, minor = -7;
        EXPECT_EQ(getVelkVersion(&major, &minor), 0) << "call " << call;
        EXPECT_EQ(major, 0) << "call " << call;
        EXPECT_EQ(minor, 72) << "call " << call;
    }
}

TEST_F(BoundaryFixture, CountsAreThoseOfTheFixture) {
    EXPECT_EQ(getVelkSynsetCount(), 17);  // 13 noun, 3 verb, 1 adjective lines
    EXPECT_EQ(getVelkSenseFanout(), 3);   // the noun "dilation"
}

// --- Words ----------------------------------------------------------------

struct WordsCase {
    const char* firstWord;
    std::vector<Word> words;
};

void PrintTo(const WordsCase& c, std::ostream* out) {
    *out << "{" << c.firstWord << "}";
}

class BoundaryWords : public BoundaryFixture, public testing::WithParamInterface<WordsCase> {};

// findSynset already enumerates this synset while searching; the outer wordsOf clears the
// collector and starts again, so the comparison sees one enumeration and not the words of the
// whole scan.
TEST_P(BoundaryWords, ReportsEveryWordWithPosAndLexId) {
    EXPECT_EQ(wordsOf(findSynset(GetParam().firstWord)), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BoundaryWords,
    testing::Values(WordsCase{"entity", {{PosNoun, "entity", 0}}},
                    WordsCase{"breathe",
                              {{PosVerb, "breathe", 0},
                               {PosVerb, "take a breath", 0},
                               {PosVerb, "respire", 0},
                               {PosVerb, "suspire", 3}}},
                    WordsCase{"cover", {{PosVerb, "cover", 15}, {PosVerb, "wrap up", 0}}},
                    WordsCase{"active", {{PosAdjective, "active", 10}}},
                    WordsCase{"Doomsday",
                              {{PosNoun, "Doomsday", 0},
                               {PosNoun, "doomsday", 0},
                               {PosNoun, "Judgment Day", 0},
                               {PosNoun, "crack of doom", 0}}}),
    [](const testing::TestParamInfo<WordsCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name and needs
        // each name to be unique, so a case's first word must be a single plain word. "longest
        // gloss", with its space, could not be used here.
        return std::string(info.param.firstWord);
    });

TEST_F(BoundaryFixture, WordCallbackResultStopsNothing) {
    int synset = findSynset("breathe");
    // Collected while gCallbackResult is still 0, which makes it the reference for the runs below.
    std::vector<Word> expected = wordsOf(synset);
    for (int result : {1, -1, INT_MAX}) {
        gCallbackResult = result;
        EXPECT_EQ(wordsOf(synset), expected) << "callback returning " << result;
    }
}

// --- Glosses --------------------------------------------------------------

TEST_F(BoundaryFixture, LongestGlossFillsTheBufferAndAShortOneFollowsAtTheSameAddress) {
    // This pointer is into a buffer that the next gloss call overwrites, so everything about the
    // long text has to be checked before the second call.
    const char* longest = getVelkSynsetGloss(findSynset("longest gloss"));
    // One byte of the buffer is left for the terminator. The check is fatal because the tail
    // comparison below indexes from the end of the buffer and needs a text of exactly this length.
    ASSERT_EQ(std::strlen(longest), static_cast<size_t>(VELK_GLOSS_BUFFER_SIZE - 1));
    EXPECT_EQ(std::string(longest, 14), "tok000 tok001 ");
    // Subtracting 1 for the terminator and 8 for the length of " tok072z" gives the start of the
    // last eight characters, so a gloss cut short by even one character fails.
    EXPECT_EQ(std::string(longest + VELK_GLOSS_BUFFER_SIZE - 1 - 8), " tok072z");

    const char* shortGloss = getVelkSynsetGloss(findSynset("Doomsday"));
    // On two char pointers EXPECT_EQ compares addresses, which is what is wanted here;
    // EXPECT_STREQ on the next line compares the text.
    EXPECT_EQ(shortGloss, longest);
    EXPECT_STREQ(shortGloss, "the last day");
}

TEST_F(BoundaryFixture, GlossIsTheLinesWordsJoinedBySingleSpaces) {
    EXPECT_STREQ(getVelkSynsetGloss(findSynset("entity")),
                 "that which is perceived or known or inferred to have its own distinct "
                 "existence");
    EXPECT_STREQ(getVelkSynsetGloss(findSynset("breathe")),
                 "draw air into, and expel out of, the lungs");
}

TEST_F(BoundaryFixture, NoGlossHasLeadingTrailingOrDoubleSpaces) {
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        // Copied into a string at once, since the buffer is reused by the next gloss call.
        std::string gloss = getVelkSynsetGloss(synset);
        SCOPED_TRACE("synset " + std::to_string(synset) + ": \"" + gloss + "\"");
        // Fatal, because front() and back() are undefined on an empty string.
        ASSERT_FALSE(gloss.empty());
        EXPECT_NE(gloss.front(), ' ');
        EXPECT_NE(gloss.back(), ' ');
        EXPECT_EQ(gloss.find("  "), std::string::npos);
    }
}

// --- BoundaryChildren -------------------------------------------------------------

// {dilation}: 0 Hypernym {expansion}, 1 and 2 DerivationallyRelated {dilate},
// 3 Hyponym {vasodilation}, 4 Hyponym {mydriasis}.
class BoundaryChildren : public BoundaryFixture {
  protected:
    // GoogleTest builds a new fixture object for each test, so these lookups run again before each
    // test body and leave their last words in gWords.
    int dilation = findSynset("dilation");
    int expansion = findSynset("expansion");
    int vasodilation = findSynset("vasodilation");
    int mydriasis = findSynset("mydriasis");
    int dilate = findSynset("dilate");
    Weights taxonomy = Weights().follow(Hypernym, 1).follow(Hyponym, 1);
};

TEST_F(BoundaryChildren, WithoutDistancesReportsEveryEdgeOfAFollowedCodeInOrder) {
    EXPECT_THAT(childrenOf(dilation, nullptr, taxonomy.values),
                ElementsAre(Child{expansion, 0, Hypernym}, Child{vasodilation, 3, Hyponym},
                            Child{mydriasis, 4, Hyponym}));
}

TEST_F(BoundaryChildren, RepeatedEdgesAreReportedOncePerOccurrence) {
    Weights derived = Weights().follow(DerivationallyRelated, 1);
    EXPECT_THAT(childrenOf(dilation, nullptr, derived.values),
                ElementsAre(Child{dilate, 1, DerivationallyRelated},
                            Child{dilate, 2, DerivationallyRelated}));
    // The edge numbers are places in the synset's whole edge list, not in the reported subset, so
    // the first antonym is reported as 1 and not as 0.
    Weights antonym = Weights().follow(Antonym, 1);
    int detribalization = findSynset("detribalization");
    EXPECT_THAT(
        childrenOf(findSynset("tribalization"), nullptr, antonym.values),
        ElementsAre(Child{detribalization, 1, Antonym}, Child{detribalization, 2, Antonym}));
}

TEST_F(BoundaryChildren, NothingIsReportedForASynsetWithoutEdgesOrWhenNoCodeIsFollowed) {
    Weights everything;
    // Following every code means that an empty result for {entity} comes from the synset having no
    // edges, not from the weights.
    for (int& value : everything.values) value = 1;
    EXPECT_THAT(childrenOf(findSynset("entity"), nullptr, everything.values), IsEmpty());
    // The temporary distance table lives until the end of the full expression, so the pointer from
    // data() is still good while childrenOf runs.
    EXPECT_THAT(childrenOf(findSynset("entity"),
                           FixtureDistances().place("entity", 0).values.data(), everything.values),
                IsEmpty());
    EXPECT_THAT(childrenOf(dilation, nullptr, Weights().values), IsEmpty());
    // With a table in which all distances are 0, the unfollowed codes alone must keep the result
    // empty.
    std::vector<int> zero(getVelkSynsetCount(), 0);
    EXPECT_THAT(childrenOf(dilation, zero.data(), Weights().values), IsEmpty());
}

TEST_F(BoundaryChildren, WithDistancesReportsOnlyEdgesOnTheShortestPathGraph) {
    FixtureDistances fromDilation;
    fromDilation.place("dilation", 0)
        .place("expansion", 1)
        .place("vasodilation", 1)
        .place("mydriasis", 1)
        .place("increase", 2)
        .place("inflation", 2)
        .place("swelling", 2);
    // place() writes elements but does not resize the vector, so this pointer stays valid for both
    // queries.
    const int* distances = fromDilation.values.data();
    // {dilation} is at 0 and the weights are 1, so the three taxonomy edges lead to targets at 0 +
    // 1 = 1 and all are reported. The second query starts from {expansion} at 1 and wants targets
    // at 2: {increase}, {inflation} and {swelling} match, while both edges back to {dilation}, at
    // 0, are dropped.
    EXPECT_THAT(childrenOf(dilation, distances, taxonomy.values),
                ElementsAre(Child{expansion, 0, Hypernym}, Child{vasodilation, 3, Hyponym},
                            Child{mydriasis, 4, Hyponym}));
    // {expansion}: 0 Hypernym {increase}, 1 Hyponym {dilation}, 2 Antonym,
    // 3 Hyponym {inflation}, 4 Hyponym {swelling}, 5 Hyponym {dilation} again.
    EXPECT_THAT(childrenOf(expansion, distances, taxonomy.values),
                ElementsAre(Child{findSynset("increase"), 0, Hypernym},
                            Child{findSynset("inflation"), 3, Hyponym},
                            Child{findSynset("swelling"), 4, Hyponym}));
}

TEST_F(BoundaryChildren, AWeightOfZeroReportsTargetsAtTheSynsetsOwnDistance) {
    Weights weights = Weights().follow(Hypernym, 0).follow(Hyponym, 1);
    FixtureDistances distances;
    distances.place("dilation", 5)
        .place("expansion", 5)
        .place("vasodilation", 6)
        .place("mydriasis", 7);
    // The hypernym edge needs a target at 5 + 0 = 5, where {expansion} is. The hyponym edges need
    // 5 + 1 = 6: {vasodilation} fits, and {mydriasis} at 7 does not.
    EXPECT_THAT(childrenOf(dilation, distances.values.data(), weights.values),
                ElementsAre(Child{expansion, 0, Hypernym}, Child{vasodilation, 3, Hyponym}));
}

// The sum base + weight wraps in 32 bits: from an unreachable synset an edge
// of weight 0 leads exactly to unreachable targets, and a positive weight
// reaches only a distance equal to the wrapped sum.
TEST_F(BoundaryChildren, FromAnUnreachableSynsetTheSumWraps) {
    Weights weights =
        Weights().follow(Hypernym, 0).follow(Hyponym, 0).follow(DerivationallyRelated, 3);
    FixtureDistances distances;
    distances.place("vasodilation", 4);
    // {dilation} was not placed, so its base is INT_MAX. With weight 0 the unplaced {expansion}
    // and {mydriasis} match, {vasodilation} at 4 does not, and {dilate} at INT_MAX differs from
    // the wrapped sum.
    EXPECT_THAT(childrenOf(dilation, distances.values.data(), weights.values),
                ElementsAre(Child{expansion, 0, Hypernym}, Child{mydriasis, 4, Hyponym}));

    // INT_MAX + 3 is 2147483650, which read as a signed 32-bit number is -2147483646, or INT_MIN +
    // 2. Placing {dilate} there brings in both of its repeated edges.
    distances.place("dilate", INT_MIN + 2);
    EXPECT_THAT(childrenOf(dilation, distances.values.data(), weights.values),
                ElementsAre(Child{expansion, 0, Hypernym}, Child{dilate, 1, DerivationallyRelated},
                            Child{dilate, 2, DerivationallyRelated}, Child{mydriasis, 4, Hyponym}));
}

// Against every fixture synset and a few weight sets: an edge is reported
// exactly when its code is followed and base + weight equals the target's
// distance. The distances are a deliberately irregular table.
TEST_F(BoundaryChildren, ReportsExactlyTheEdgesThatMeetTheDistanceRule) {
    // With a null distance table these weights list every edge of a synset, which gives the loop
    // below an unfiltered set to apply the rule to by itself.
    Weights all;
    for (int& value : all.values) value = 1;
    std::vector<int> distances(getVelkSynsetCount());
    // The values run 0, 1, 2, 0, 1, 2 over the synset numbers, so neighbours in the graph fall on
    // matching and non-matching distances alike.
    for (size_t s = 0; s < distances.size(); ++s) distances[s] = static_cast<int>(s % 3);
    // One unreachable synset brings the wrapping sums into the comparison, both as a base and as a
    // target.
    distances[expansion] = INT_MAX;
    // INT_MAX - 1 is the largest weight that still counts as followed. From a synset at distance 1
    // it sums to INT_MAX, so a hyponym edge to {expansion} would be expected; from distance 2 it
    // wraps to INT_MIN.
    const Weights weightSets[] = {
        taxonomy, Weights().follow(Hypernym, 2).follow(Hyponym, 0).follow(Antonym, 1),
        Weights().follow(DerivationallyRelated, 0).follow(Hyponym, INT_MAX - 1)};
    size_t reported = 0;
    for (const Weights& weights : weightSets) {
        for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
            std::vector<Child> expected;
            for (const Child& edge : childrenOf(synset, nullptr, all.values)) {
                int weight = weights.values[edge.code];
                // An unfollowed code must be skipped before the addition: from a base of 0 the sum
                // would be INT_MAX and would wrongly match an unreachable target.
                if (weight == INT_MAX) continue;
                // The addition is done unsigned because overflow of a signed int is undefined,
                // while unsigned arithmetic wraps.
                unsigned sum = static_cast<unsigned>(distances[synset]) + unsigned(weight);
                if (static_cast<int>(sum) == distances[edge.target]) expected.push_back(edge);
            }
            reported += expected.size();
            EXPECT_THAT(childrenOf(synset, distances.data(), weights.values),
                        ElementsAreArray(expected))
                << "synset " << synset;
        }
    }
    // If no edge ever met the rule, the comparisons above would only match empty lists against
    // empty lists and prove little.
    EXPECT_GT(reported, 0u) << "the table should put some edges on the graph";
}

TEST_F(BoundaryChildren, ChildCallbackResultStopsNothing) {
    // INT_MIN and -1 cover results a caller might take for an error, and 1 one that might be taken
    // for a request to stop; the same three edges must arrive each time.
    for (int result : {1, -1, INT_MIN}) {
        gCallbackResult = result;
        EXPECT_THAT(childrenOf(dilation, nullptr, taxonomy.values),
                    ElementsAre(Child{expansion, 0, Hypernym}, Child{vasodilation, 3, Hyponym},
                                Child{mydriasis, 4, Hyponym}))
            << "callback returning " << result;
    }
}

}  // namespace
