// The generator's rules, checked on the image it makes of the fixture
// dictionary in rules/ (read back through the record-level operations).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ImageViews.h"
#include "VelkGen.h"
#include "VelkPrivate.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;
using namespace imageviews;

// Synset numbers of the fixture: data.noun, data.verb, data.adj, data.adv,
// lines in file order.
enum FixtureSynset {
    kAA1,
    kAa,
    kMarket,
    kBosun,
    kClub,
    kLantern,
    kCoop,
    kCheck,
    kHood,
    kEmail,
    kRebel,
    kWellNoun,
    kSpring,
    kDoomsday,
    kHoodVerb,
    kEmailVerb,
    kAlly,
    kWellVerb,
    kChock,
    kConfederateAdj,
    kWellAdj,
    kUtopian,
    kChockAdverb,
    kWellAdverb,
    kFixtureSynsets
};

std::vector<int32_t> sensesOf(const std::string& text, int pos) {
    return imageviews::sensesOf(imageviews::findEntry(text, pos));
}

TEST(GeneratorSynsets, AreNumberedByFileAndLineWithTheirPartOfSpeech) {
    ASSERT_EQ(getSynsetCount(store()), kFixtureSynsets);
    std::vector<int> pos;
    for (int32_t s = 0; s < kFixtureSynsets; ++s) pos.push_back(getSynsetPos(store(), s));
    std::vector<int> expected(kFixtureSynsets, PosNoun);
    for (int32_t s = kHoodVerb; s < kChock; ++s) expected[s] = PosVerb;
    for (int32_t s = kChock; s < kChockAdverb; ++s) expected[s] = PosAdjective;
    for (int32_t s = kChockAdverb; s < kFixtureSynsets; ++s) expected[s] = PosAdverb;
    EXPECT_EQ(pos, expected);
    EXPECT_THAT(wordsOf(kAA1), ElementsAre("AA"));
    EXPECT_THAT(wordsOf(kWellAdverb), ElementsAre("well"));
}

TEST(GeneratorSynsets, KeepWordsInLineOrderWithSpacesAndWithoutAdjectiveMarkers) {
    EXPECT_THAT(wordsOf(kCheck),
                ElementsAre("dog's-tooth check", "dogs-tooth check", "dogstooth check"));
    EXPECT_THAT(wordsOf(kConfederateAdj), ElementsAre("Confederate"));
    EXPECT_THAT(wordsOf(kWellAdj), ElementsAre("well"));
    EXPECT_THAT(wordsOf(kUtopian), ElementsAre("utopian", "Utopian"));
    EXPECT_THAT(wordsOf(kDoomsday), ElementsAre("Doomsday", "doomsday"));
}

TEST(GeneratorSynsets, StoreLexIdsAsUpperCaseHexDigits) {
    EXPECT_EQ(lexIdsOf(kCoop), "01");
    EXPECT_EQ(lexIdsOf(kSpring), "01");
    EXPECT_EQ(lexIdsOf(kWellVerb), "E");
    EXPECT_EQ(lexIdsOf(kWellAdj), "A");
    EXPECT_EQ(lexIdsOf(kWellAdverb), "F");
    EXPECT_EQ(store()->wordLexIds[store()->wordCount], '0');
}

TEST(GeneratorSynsets, SplitTheGlossAtRunsOfSpaces) {
    ASSERT_EQ(getGlossTokenCount(store(), kAa), 4);
    std::vector<std::string> tokens;
    for (int32_t j = 0; j < 4; ++j) tokens.push_back(decode(getGlossToken(store(), kAa, j)));
    EXPECT_THAT(tokens, ElementsAre("a", "kind", "of", "lava"));
    char gloss[kGlossBufferSize];
    EXPECT_EQ(getGlossText(store(), kSpring, gloss), 30);
    EXPECT_EQ(glossOf(kSpring), "a natural flow of ground water");
}

TEST(GeneratorSynsets, EndElementsCarryTheTotals) {
    SynsetEntry end = getSynsetEntry(store(), kFixtureSynsets);
    EXPECT_EQ(getStartIndex(end.firstWordPos), store()->wordCount);
    EXPECT_EQ(getPosCode(end.firstWordPos), PosNoun);
    EXPECT_EQ(store()->glossTokens[end.firstGlossToken], -1);
    EXPECT_EQ(store()->wordNodes[store()->wordCount], -1);
    EXPECT_EQ(getFirstEdge(store(), kFixtureSynsets), static_cast<uint32_t>(store()->edgeCount));
    EXPECT_EQ(store()->edgeCodes[store()->edgeCount], -1);
    EXPECT_EQ(store()->edgeTargets[store()->edgeCount], 0xFFFFFFFFu);
    EXPECT_EQ(store()->wordCount, 37);
    EXPECT_EQ(maxSynsetWords, 3);
    EXPECT_EQ(maxSynsetEdges, 3);
}

TEST(GeneratorEdges, FollowThePointerListWithCodesFromTheSymbol) {
    EXPECT_THAT(edgesOf(kHood), ElementsAre(Pair(PartMeronym, kRebel), Pair(Hypernym, kAA1),
                                            Pair(MemberHolonym, kMarket)));
    EXPECT_THAT(edgesOf(kAa), ElementsAre(Pair(Hypernym, kAA1), Pair(Hyponym, kAA1)));
    EXPECT_THAT(edgesOf(kUtopian), ElementsAre(Pair(SimilarTo, kChock)));
    EXPECT_THAT(edgesOf(kWellVerb), ElementsAre(Pair(DerivationallyRelated, kWellNoun)));
}

TEST(GeneratorEdges, TurnInstancePointersIntoHypernymsAndHyponyms) {
    EXPECT_THAT(edgesOf(kRebel), ElementsAre(Pair(Hypernym, kWellNoun),
                                             Pair(DerivedFromAdjective, kConfederateAdj)));
    EXPECT_THAT(edgesOf(kWellNoun),
                ElementsAre(Pair(Hyponym, kRebel), Pair(DerivationallyRelated, kWellVerb)));
}

// WordNet 3.1 writes a backslash on a few nouns too, each pointing to the
// adjective the noun is derived from.
TEST(GeneratorEdges, GiveBackslashPertainymOnAdjectivesAndDerivedElsewhere) {
    EXPECT_THAT(edgesOf(kConfederateAdj), ElementsAre(Pair(Pertainym, kRebel)));
    EXPECT_THAT(edgesOf(kChockAdverb), ElementsAre(Pair(DerivedFromAdjective, kChock),
                                                   Pair(DerivationallyRelated, kChock)));
    EXPECT_THAT(edgesOf(kRebel), Contains(Pair(DerivedFromAdjective, kConfederateAdj)));
}

TEST(GeneratorEdges, KeepPointersThatDifferOnlyInWordNumbersAsEqualEdges) {
    EXPECT_THAT(edgesOf(kEmail), ElementsAre(Pair(DerivationallyRelated, kEmailVerb),
                                             Pair(DerivationallyRelated, kEmailVerb)));
    EXPECT_THAT(edgesOf(kEmailVerb), ElementsAre(Pair(DerivationallyRelated, kEmail),
                                                 Pair(DerivationallyRelated, kEmail)));
}

TEST(GeneratorEdges, GiveSynsetsWithoutPointersAnEmptyRun) {
    EXPECT_EQ(getSynsetEdgeCount(store(), kWellAdverb), 0);
    EXPECT_EQ(getSynsetEdgeCount(store(), kSpring), 0);
    EXPECT_EQ(getFirstEdge(store(), kSpring), getFirstEdge(store(), kDoomsday));
    std::vector<uint32_t> starts(store()->edgeStart, store()->edgeStart + kFixtureSynsets + 1);
    EXPECT_THAT(starts,
                ElementsAreArray<uint32_t>({0,  0,  2,  2,  2,  2,  2,  2,  2,  5,  7,  9, 11,
                                            11, 11, 11, 13, 13, 14, 14, 15, 15, 16, 18, 18}));
}

TEST(GeneratorLemmas, ComeInFoldedKeyThenPunctuationThenPartOfSpeechOrder) {
    EXPECT_THAT(allEntries(), ElementsAreArray<EntryView>({
                                  {"aa", PosNoun},
                                  {"bos'n", PosNoun},
                                  {"bo's'n", PosNoun},
                                  {"buyer's market", PosNoun},
                                  {"buyers' market", PosNoun},
                                  {"chockablock", PosAdjective},
                                  {"chock-a-block", PosAdverb},
                                  {"Confederate", PosAdjective},
                                  {"confederate", PosVerb},
                                  {"Confederate", PosNoun},
                                  {"coop", PosNoun},
                                  {"co-op", PosNoun},
                                  {"dogstooth check", PosNoun},
                                  {"dogs-tooth check", PosNoun},
                                  {"dog's-tooth check", PosNoun},
                                  {"Doomsday", PosNoun},
                                  {"email", PosVerb},
                                  {"email", PosNoun},
                                  {"e-mail", PosVerb},
                                  {"e-mail", PosNoun},
                                  {"Hercules'-club", PosNoun},
                                  {"Hercules-club", PosNoun},
                                  {"hood", PosVerb},
                                  {"hood", PosNoun},
                                  {"'hood", PosNoun},
                                  {"jack-o'-lantern", PosNoun},
                                  {"jack-o-lantern", PosNoun},
                                  {"spring", PosNoun},
                                  {"utopian", PosAdjective},
                                  {"well", PosAdverb},
                                  {"well", PosAdjective},
                                  {"well", PosVerb},
                                  {"well", PosNoun},
                              }));
}

TEST(GeneratorLemmas, ShareOneNodeAmongEntriesOfOneSpelling) {
    int32_t well = findEntry("well", PosAdverb);
    for (int32_t k = 1; k < 4; ++k) {
        EXPECT_EQ(getLemmaNode(lemmas(), well + k), getLemmaNode(lemmas(), well));
    }
    int32_t adjective = findEntry("Confederate", PosAdjective);
    EXPECT_EQ(getLemmaNode(lemmas(), adjective), getLemmaNode(lemmas(), adjective + 2));
    EXPECT_NE(getLemmaNode(lemmas(), adjective), getLemmaNode(lemmas(), adjective + 1));
}

TEST(GeneratorLemmas, TakeSensesInIndexOrderAndSpellingFromTheFirstSense) {
    EXPECT_THAT(sensesOf("aa", PosNoun), ElementsAre(kAa, kAA1));
    EXPECT_EQ(findEntry("AA", PosNoun), -1);
}

TEST(GeneratorLemmas, GiveASynsetWithTwoCaseFormsOneSense) {
    EXPECT_THAT(sensesOf("Doomsday", PosNoun), ElementsAre(kDoomsday));
    EXPECT_THAT(sensesOf("utopian", PosAdjective), ElementsAre(kUtopian));
    EXPECT_EQ(getSynsetWordCount(store(), kUtopian), 2);
}

// Senses come in the index line's order, not synset order; an offset listed
// twice gives one sense.
TEST(GeneratorLemmas, FollowTheIndexLineAndTakeRepeatedOffsetsOnce) {
    EXPECT_THAT(sensesOf("well", PosNoun), ElementsAre(kSpring, kWellNoun));
    EXPECT_THAT(sensesOf("spring", PosNoun), ElementsAre(kSpring));
    EXPECT_THAT(sensesOf("coop", PosNoun), ElementsAre(kCoop));
}

TEST(GeneratorLemmas, EndEntryCarriesTheSenseTotal) {
    LemmaEntry end = getLemmaEntry(lemmas(), getEntryCount(lemmas()));
    EXPECT_EQ(end.node, -1);
    EXPECT_EQ(getStartIndex(end.firstSensePos), lemmas()->senseCount);
    EXPECT_EQ(getPosCode(end.firstSensePos), PosNoun);
    EXPECT_EQ(lemmas()->senseSynsets[lemmas()->senseCount], -1);
    EXPECT_EQ(lemmas()->senseCount, 35);
    EXPECT_EQ(lemmas()->senseFanout, 2);
    EXPECT_EQ(lemmas()->maxLemmaLength, 17);
}

// Pre-order with ascending children: NodeId order is byte order, and one
// string has one node.
TEST(GeneratorTrie, NumbersStringsInByteOrder) {
    std::map<NodeId, std::string> strings;
    auto add = [&](const NodeId* nodes, int32_t count) {
        for (int32_t k = 0; k < count; ++k) strings[nodes[k]] = decode(nodes[k]);
    };
    add(store()->wordNodes, store()->wordCount);
    add(store()->glossTokens,
        static_cast<int32_t>(getSynsetEntry(store(), kFixtureSynsets).firstGlossToken));
    ASSERT_GT(strings.size(), 60u);
    std::string previous;
    for (const auto& [node, text] : strings) {
        EXPECT_LT(previous, text) << node;
        previous = text;
    }
    EXPECT_EQ(strings.rbegin()->second, "with");
    EXPECT_EQ(decode(getLemmaNode(lemmas(), findEntry("'hood", PosNoun))), "'hood");
}

// "a" is a gloss token and the start of "aa" and "an": it ends at an inner node.
TEST(GeneratorTrie, EndsPrefixStringsAtInnerNodes) {
    NodeId a = getGlossToken(store(), kAa, 0);
    ASSERT_EQ(decode(a), "a");
    EXPECT_GT(getSubtreeSize(store()->trie, a), 0);
    NodeId aa = getLemmaNode(lemmas(), findEntry("aa", PosNoun));
    EXPECT_EQ(aa, a + 1);
}

TEST(GeneratorTrie, DecodesTheRootTheFillerAndTheEndElementAsEmpty) {
    int32_t endElement = getSubtreeSize(store()->trie, 0) + 1;
    EXPECT_EQ(store()->trie[endElement].character, 0u);
    EXPECT_EQ(store()->trie[endElement].subtreeSize, 0u);
    for (NodeId node : {0, -1, endElement}) {
        char buffer[kWordBufferSize] = "xxxx";
        EXPECT_EQ(decodeString(store()->trie, node, buffer), 0) << node;
        EXPECT_EQ(buffer[0], '\0') << node;
    }
}

// The builder's own table, on strings small enough to list every node.
TEST(GeneratorTrie, BuildsPreOrderNodesWithAscendingChildren) {
    velkgen::BuiltTrie trie = velkgen::buildTrie({"b", "ab", "a", "B", "ab"});
    std::vector<std::pair<uint32_t, uint32_t>> nodes;
    for (const TrieNode& node : trie.nodes) nodes.emplace_back(node.character, node.subtreeSize);
    EXPECT_THAT(nodes, ElementsAre(Pair(0, 4), Pair('B', 0), Pair('a', 1), Pair('b', 0),
                                   Pair('b', 0), Pair(0, 0)));
    EXPECT_THAT(trie.ids, ElementsAre(Pair("B", 1), Pair("a", 2), Pair("ab", 3), Pair("b", 4)));
}

struct OrderCase {
    const char* first;
    int firstPos;
    const char* second;
    int secondPos;
};

TEST(GeneratorLemmas, OrderTheWorkedExamplesPairByPair) {
    const OrderCase cases[] = {
        {"buyer's market", PosNoun, "buyers' market", PosNoun},
        {"bos'n", PosNoun, "bo's'n", PosNoun},
        {"Hercules'-club", PosNoun, "Hercules-club", PosNoun},
        {"jack-o'-lantern", PosNoun, "jack-o-lantern", PosNoun},
        {"coop", PosNoun, "co-op", PosNoun},
        {"dogstooth check", PosNoun, "dogs-tooth check", PosNoun},
        {"dogs-tooth check", PosNoun, "dog's-tooth check", PosNoun},
        {"hood", PosVerb, "hood", PosNoun},
        {"hood", PosNoun, "'hood", PosNoun},
        {"chockablock", PosAdjective, "chock-a-block", PosAdverb},
        {"email", PosNoun, "e-mail", PosVerb},
        {"Confederate", PosAdjective, "confederate", PosVerb},
        {"confederate", PosVerb, "Confederate", PosNoun},
        {".22", PosNoun, ".22 caliber", PosAdjective},
        {"a", PosNoun, "a-", PosNoun},
    };
    for (const OrderCase& c : cases) {
        velkgen::IndexKey first = velkgen::makeIndexKey(c.first, c.firstPos);
        velkgen::IndexKey second = velkgen::makeIndexKey(c.second, c.secondPos);
        EXPECT_TRUE(velkgen::precedesInIndex(first, second)) << c.first << " / " << c.second;
        EXPECT_FALSE(velkgen::precedesInIndex(second, first)) << c.first << " / " << c.second;
    }
}

}  // namespace
