// The generator's rules, checked on the image it makes of the fixture
// dictionary in rules/ (read back through the record-level operations).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ImageReading.h"
#include "VelkGen.h"
#include "VelkPrivate.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;
using namespace imagereading;

// Synset numbers of the fixture: data.noun, data.verb, data.adj, data.adv,
// lines in file order.
enum FixtureSynset {
    // Values run from 0 without gaps, so kFixtureSynsets comes out as 24, the synset count. The
    // names must stay in the order of the fixture's lines: a synset added in the middle shifts
    // every later number, and the edge starts listed further down shift with it.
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

// The spelling must match the entry exactly, case included: the lookup gives -1 for "AA" where the
// entry is spelled "aa". That result is passed on unchecked, so ask only for entries that exist.
std::vector<int32_t> sensesOf(const std::string& text, int pos) {
    return listEntrySenses(findEntryBySpelling(text, pos));
}

TEST(GeneratorSynsets, AreNumberedByFileAndLineWithTheirPartOfSpeech) {
    // Stops the test on a wrong count, since the loops below read and compare exactly this many
    // records.
    ASSERT_EQ(getSynsetCount(kStore), kFixtureSynsets);
    std::vector<int> pos;
    for (int32_t s = 0; s < kFixtureSynsets; ++s) pos.push_back(getSynsetPos(kStore, s));
    // Starts with every synset a noun, then overwrites the later ranges: verbs are 14 to 17,
    // adjectives 18 to 21, adverbs 22 and 23. Each range begins at the first enum name of its part
    // of speech, so a new first verb, adjective or adverb must replace that name in the loops.
    std::vector<int> expected(kFixtureSynsets, PosNoun);
    for (int32_t s = kHoodVerb; s < kChock; ++s) expected[s] = PosVerb;
    for (int32_t s = kChock; s < kChockAdverb; ++s) expected[s] = PosAdjective;
    for (int32_t s = kChockAdverb; s < kFixtureSynsets; ++s) expected[s] = PosAdverb;
    EXPECT_EQ(pos, expected);
    EXPECT_THAT(listSynsetWords(kAA1), ElementsAre("AA"));
    EXPECT_THAT(listSynsetWords(kWellAdverb), ElementsAre("well"));
}

TEST(GeneratorSynsets, KeepWordsInLineOrderWithSpacesAndWithoutAdjectiveMarkers) {
    // This is the reverse of the order in which the index lists the same three spellings, so
    // sorting words within a synset would fail here.
    EXPECT_THAT(listSynsetWords(kCheck),
                ElementsAre("dog's-tooth check", "dogs-tooth check", "dogstooth check"));
    // WordNet's data files may put a marker such as (p) straight after an adjective. One left on
    // would show up as part of the word.
    EXPECT_THAT(listSynsetWords(kConfederateAdj), ElementsAre("Confederate"));
    EXPECT_THAT(listSynsetWords(kWellAdj), ElementsAre("well"));
    // Forms that differ only in case stay separate words of the synset, although the index gives
    // them a single sense.
    EXPECT_THAT(listSynsetWords(kUtopian), ElementsAre("utopian", "Utopian"));
    EXPECT_THAT(listSynsetWords(kDoomsday), ElementsAre("Doomsday", "doomsday"));
}

TEST(GeneratorSynsets, StoreLexIdsAsUpperCaseHexDigits) {
    // One character per word, in word order: kCoop has two words with lex ids 0 and 1, hence "01".
    EXPECT_EQ(joinSynsetLexIds(kCoop), "01");
    EXPECT_EQ(joinSynsetLexIds(kSpring), "01");
    EXPECT_EQ(joinSynsetLexIds(kWellVerb), "E");
    EXPECT_EQ(joinSynsetLexIds(kWellAdj), "A");
    EXPECT_EQ(joinSynsetLexIds(kWellAdverb), "F");
    // The closing element is an ordinary '0', not a distinct end mark, so only wordCount tells
    // where the ids stop.
    EXPECT_EQ(kStore->wordLexIds[kStore->wordCount], '0');
}

TEST(GeneratorSynsets, SplitTheGlossAtRunsOfSpaces) {
    ASSERT_EQ(getGlossTokenCount(kStore, kAa), 4);
    std::vector<std::string> tokens;
    for (int32_t j = 0; j < 4; ++j) tokens.push_back(decodeNode(getGlossToken(kStore, kAa, j)));
    EXPECT_THAT(tokens, ElementsAre("a", "kind", "of", "lava"));
    char gloss[kGlossBufferSize];
    // The result is the length without the NUL: six tokens of 1, 7, 4, 2, 6 and 5 characters make
    // 25, and the five single spaces between them make 30.
    EXPECT_EQ(getGlossText(kStore, kSpring, gloss), 30);
    EXPECT_EQ(composeGloss(kSpring), "a natural flow of ground water");
}

TEST(GeneratorSynsets, EndElementsCarryTheTotals) {
    // The synset array has one element more than there are synsets, so the run of synset s can be
    // taken as start of s + 1 minus start of s, even for the last one.
    SynsetEntry end = getSynsetEntry(kStore, kFixtureSynsets);
    // firstWordPos packs a word start and a part of speech code into one value. In the end element
    // the start is the word total and the code is merely PosNoun.
    EXPECT_EQ(getStartIndex(end.firstWordPos), kStore->wordCount);
    EXPECT_EQ(getPosCode(end.firstWordPos), PosNoun);
    // The end element's gloss start is the token total, so it points at the -1 that closes the
    // token array.
    EXPECT_EQ(kStore->glossTokens[end.firstGlossToken], -1);
    EXPECT_EQ(kStore->wordNodes[kStore->wordCount], -1);
    EXPECT_EQ(getFirstEdge(kStore, kFixtureSynsets), static_cast<uint32_t>(kStore->edgeCount));
    EXPECT_EQ(kStore->edgeCodes[kStore->edgeCount], -1);
    // Targets are unsigned, so the end mark is the bit pattern of -1, which no synset number
    // reaches.
    EXPECT_EQ(kStore->edgeTargets[kStore->edgeCount], 0xFFFFFFFFu);
    EXPECT_EQ(kStore->wordCount, 37);
    // The maximum of three words is reached by kCheck, and that of three edges by kHood. A fixture
    // change to either synset may change these figures.
    EXPECT_EQ(maxSynsetWords, 3);
    EXPECT_EQ(maxSynsetEdges, 3);
}

TEST(GeneratorEdges, FollowThePointerListWithCodesFromTheSymbol) {
    // The targets are synsets 10, 0 and 2, so the run is visibly not sorted by target.
    EXPECT_THAT(listSynsetEdges(kHood), ElementsAre(Pair(PartMeronym, kRebel), Pair(Hypernym, kAA1),
                                                    Pair(MemberHolonym, kMarket)));
    // Two edges to one target both stay when their codes differ.
    EXPECT_THAT(listSynsetEdges(kAa), ElementsAre(Pair(Hypernym, kAA1), Pair(Hyponym, kAA1)));
    EXPECT_THAT(listSynsetEdges(kUtopian), ElementsAre(Pair(SimilarTo, kChock)));
    EXPECT_THAT(listSynsetEdges(kWellVerb), ElementsAre(Pair(DerivationallyRelated, kWellNoun)));
}

TEST(GeneratorEdges, TurnInstancePointersIntoHypernymsAndHyponyms) {
    // The instance link between kRebel and kWellNoun is stored as a plain Hypernym one way and a
    // plain Hyponym the other, so the image does not tell instances from classes.
    EXPECT_THAT(listSynsetEdges(kRebel), ElementsAre(Pair(Hypernym, kWellNoun),
                                                     Pair(DerivedFromAdjective, kConfederateAdj)));
    EXPECT_THAT(listSynsetEdges(kWellNoun),
                ElementsAre(Pair(Hyponym, kRebel), Pair(DerivationallyRelated, kWellVerb)));
}

// WordNet 3.1 writes a backslash on a few nouns too, each pointing to the
// adjective the noun is derived from.
TEST(GeneratorEdges, GiveBackslashPertainymOnAdjectivesAndDerivedElsewhere) {
    // The source synset's part of speech picks the code. kConfederateAdj and kRebel point at each
    // other with the same symbol, yet the adjective's edge is a Pertainym and the noun's a
    // DerivedFromAdjective.
    EXPECT_THAT(listSynsetEdges(kConfederateAdj), ElementsAre(Pair(Pertainym, kRebel)));
    EXPECT_THAT(listSynsetEdges(kChockAdverb), ElementsAre(Pair(DerivedFromAdjective, kChock),
                                                           Pair(DerivationallyRelated, kChock)));
    EXPECT_THAT(listSynsetEdges(kRebel), Contains(Pair(DerivedFromAdjective, kConfederateAdj)));
}

TEST(GeneratorEdges, KeepPointersThatDifferOnlyInWordNumbersAsEqualEdges) {
    // An edge holds only a code and a target, so pointers between different words of the same two
    // synsets become identical. They are not merged: kEmail owns edges 5 and 6, both to
    // kEmailVerb.
    EXPECT_THAT(listSynsetEdges(kEmail), ElementsAre(Pair(DerivationallyRelated, kEmailVerb),
                                                     Pair(DerivationallyRelated, kEmailVerb)));
    EXPECT_THAT(listSynsetEdges(kEmailVerb), ElementsAre(Pair(DerivationallyRelated, kEmail),
                                                         Pair(DerivationallyRelated, kEmail)));
}

TEST(GeneratorEdges, GiveSynsetsWithoutPointersAnEmptyRun) {
    EXPECT_EQ(getSynsetEdgeCount(kStore, kWellAdverb), 0);
    EXPECT_EQ(getSynsetEdgeCount(kStore, kSpring), 0);
    // An empty run has the same start as the synset after it; both of these start at 11.
    EXPECT_EQ(getFirstEdge(kStore, kSpring), getFirstEdge(kStore, kDoomsday));
    // Takes 25 values for 24 synsets, the last being the edge total of 18. For example, kHood is
    // synset 8 and starts at 2, and synset 9 starts at 5, which gives its three edges.
    std::vector<uint32_t> starts(kStore->edgeStart, kStore->edgeStart + kFixtureSynsets + 1);
    EXPECT_THAT(starts,
                ElementsAreArray<uint32_t>({0,  0,  2,  2,  2,  2,  2,  2,  2,  5,  7,  9, 11,
                                            11, 11, 11, 13, 13, 14, 14, 15, 15, 16, 18, 18}));
}

TEST(GeneratorLemmas, ComeInFoldedKeyThenPunctuationThenPartOfSpeechOrder) {
    // Case and punctuation are left out of the first comparison, so "Confederate" and
    // "confederate" stand together. Punctuation decides before part of speech: both "email"
    // entries precede both "e-mail" entries. The number of marks does not decide, as
    // "Hercules'-club" precedes "Hercules-club". Parts of speech then run adverb, adjective, verb,
    // noun.
    EXPECT_THAT(listEntries(), ElementsAreArray<EntryView>({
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
    // Relies on the index order: the adverb comes first, with the adjective, verb and noun in the
    // next three entries.
    int32_t well = findEntryBySpelling("well", PosAdverb);
    for (int32_t k = 1; k < 4; ++k) {
        EXPECT_EQ(getLemmaNode(kIndex, well + k), getLemmaNode(kIndex, well));
    }
    // The adjective is followed by the verb and then the noun. The verb is spelled in lower case,
    // so it has a node of its own, while the two capitalised entries share one.
    int32_t adjective = findEntryBySpelling("Confederate", PosAdjective);
    EXPECT_EQ(getLemmaNode(kIndex, adjective), getLemmaNode(kIndex, adjective + 2));
    EXPECT_NE(getLemmaNode(kIndex, adjective), getLemmaNode(kIndex, adjective + 1));
}

TEST(GeneratorLemmas, TakeSensesInIndexOrderAndSpellingFromTheFirstSense) {
    // kAa comes first although its number is higher than that of kAA1, so the entry takes the
    // spelling "aa" and a lookup of "AA" finds nothing.
    EXPECT_THAT(sensesOf("aa", PosNoun), ElementsAre(kAa, kAA1));
    EXPECT_EQ(findEntryBySpelling("AA", PosNoun), -1);
}

TEST(GeneratorLemmas, GiveASynsetWithTwoCaseFormsOneSense) {
    EXPECT_THAT(sensesOf("Doomsday", PosNoun), ElementsAre(kDoomsday));
    EXPECT_THAT(sensesOf("utopian", PosAdjective), ElementsAre(kUtopian));
    // Only the sense is merged; the synset keeps both words.
    EXPECT_EQ(getSynsetWordCount(kStore, kUtopian), 2);
}

// Senses come in the index line's order, not synset order; an offset listed
// twice gives one sense.
TEST(GeneratorLemmas, FollowTheIndexLineAndTakeRepeatedOffsetsOnce) {
    EXPECT_THAT(sensesOf("well", PosNoun), ElementsAre(kSpring, kWellNoun));
    EXPECT_THAT(sensesOf("spring", PosNoun), ElementsAre(kSpring));
    EXPECT_THAT(sensesOf("coop", PosNoun), ElementsAre(kCoop));
}

TEST(GeneratorLemmas, EndEntryCarriesTheSenseTotal) {
    LemmaEntry end = getLemmaEntry(kIndex, getEntryCount(kIndex));
    EXPECT_EQ(end.node, -1);
    EXPECT_EQ(getStartIndex(end.firstSensePos), kIndex->senseCount);
    EXPECT_EQ(getPosCode(end.firstSensePos), PosNoun);
    EXPECT_EQ(kIndex->senseSynsets[kIndex->senseCount], -1);
    // The 33 entries have one sense each, except "aa" and the noun "well" with two, which makes 35
    // and also sets the fanout of 2. The longest lemma is "dog's-tooth check", with 17 characters.
    EXPECT_EQ(kIndex->senseCount, 35);
    EXPECT_EQ(kIndex->senseFanout, 2);
    EXPECT_EQ(kIndex->maxLemmaLength, 17);
}

// Pre-order with ascending children: NodeId order is byte order, and one
// string has one node.
TEST(GeneratorTrie, NumbersStringsInByteOrder) {
    // The map iterates in ascending NodeId and holds a repeated node once. Strictly rising texts
    // therefore prove both claims, as one string at two nodes could not rise strictly.
    std::map<NodeId, std::string> strings;
    auto add = [&](const NodeId* nodes, int32_t count) {
        for (int32_t k = 0; k < count; ++k) strings[nodes[k]] = decodeNode(nodes[k]);
    };
    add(kStore->wordNodes, kStore->wordCount);
    // The end element's gloss start serves as the token count.
    add(kStore->glossTokens,
        static_cast<int32_t>(getSynsetEntry(kStore, kFixtureSynsets).firstGlossToken));
    // Keeps the loop from passing on too few strings, and the rbegin() below from reading an empty
    // map.
    ASSERT_GT(strings.size(), 60u);
    std::string previous;
    for (const auto& [node, text] : strings) {
        EXPECT_LT(previous, text) << node;
        previous = text;
    }
    EXPECT_EQ(strings.rbegin()->second, "with");
    EXPECT_EQ(decodeNode(getLemmaNode(kIndex, findEntryBySpelling("'hood", PosNoun))), "'hood");
}

// "a" is a gloss token and the start of "aa" and "an": it ends at an inner node.
TEST(GeneratorTrie, EndsPrefixStringsAtInnerNodes) {
    NodeId a = getGlossToken(kStore, kAa, 0);
    ASSERT_EQ(decodeNode(a), "a");
    EXPECT_GT(getSubtreeSize(kStore->trie, a), 0);
    NodeId aa = getLemmaNode(kIndex, findEntryBySpelling("aa", PosNoun));
    // In pre-order a node's first child directly follows it, and the second "a" of "aa" is the
    // lowest child here.
    EXPECT_EQ(aa, a + 1);
}

TEST(GeneratorTrie, DecodesTheRootTheFillerAndTheEndElementAsEmpty) {
    // The root's subtree size counts the nodes below it; adding the root itself gives the index
    // just past the last node.
    int32_t endElement = getSubtreeSize(kStore->trie, 0) + 1;
    EXPECT_EQ(kStore->trie[endElement].character, 0u);
    EXPECT_EQ(kStore->trie[endElement].subtreeSize, 0u);
    for (NodeId node : {0, -1, endElement}) {
        // Filled beforehand so that a decoder which returns 0 without writing the NUL is caught.
        char scanned[kWordBufferSize] = "xxxx";
        char linked[kWordBufferSize] = "xxxx";
        EXPECT_EQ(decodeStringByScan(kStore->trie, node, scanned), 0) << node;
        EXPECT_EQ(scanned[0], '\0') << node;
        // The second decoder also takes the parent table, and must agree with the scan on these
        // nodes.
        EXPECT_EQ(decodeString(kStore->trie, gTrieParents, node, linked), 0) << node;
        EXPECT_EQ(linked[0], '\0') << node;
    }
}

// The builder's own table, on strings small enough to list every node.
TEST(GeneratorTrie, BuildsPreOrderNodesWithAscendingChildren) {
    velkgen::BuiltTrie trie = velkgen::buildTrie({"b", "ab", "a", "B", "ab"});
    std::vector<std::pair<uint32_t, uint32_t>> nodes;
    for (const TrieNode& node : trie.nodes) nodes.emplace_back(node.character, node.subtreeSize);
    // The root has four nodes below it, and the last pair is the end element. 'B' precedes 'a' in
    // byte order, "ab" is stored once although given twice, and its 'b' is the one node under 'a'.
    EXPECT_THAT(nodes, ElementsAre(Pair(0, 4), Pair('B', 0), Pair('a', 1), Pair('b', 0),
                                   Pair('b', 0), Pair(0, 0)));
    EXPECT_THAT(trie.ids, ElementsAre(Pair("B", 1), Pair("a", 2), Pair("ab", 3), Pair("b", 4)));
}

// Parents from the subtree sizes alone, on tries small enough to draw; the
// root and the end element have none.
TEST(GeneratorTrie, FindsEveryNodesParent) {
    struct Case {
        std::vector<std::string_view> strings;
        // Indexed by NodeId with the end element included, so even an empty trie has two values.
        std::vector<NodeId> parents;
    };
    const Case cases[] = {
        {{}, {-1, -1}},
        {{"a"}, {-1, 0, -1}},
        // root, B, a, b (of "ab"), b
        {{"b", "ab", "a", "B", "ab"}, {-1, 0, 0, 2, 0, -1}},
        // root, a, b, c, d (of "abd"), b: the last climbs three levels
        {{"abc", "abd", "b"}, {-1, 0, 1, 2, 2, 0, -1}},
        // root, x, y, z, then z and y of "xzy": a chain, then a sibling within it
        {{"xyz", "xzy"}, {-1, 0, 1, 2, 1, 4, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velkgen::findTrieParents(velkgen::buildTrie(c.strings).nodes), c.parents)
            << ::testing::PrintToString(c.strings);
    }
}

// The first spelling must come before the second in the index.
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
    // Keys are built directly, so pairs outside the fixture can be tested, such as ".22" and ".22
    // caliber". There the noun precedes the adjective because the shorter key decides before part
    // of speech.
    for (const OrderCase& c : cases) {
        velkgen::IndexKey first = velkgen::makeIndexKey(c.first, c.firstPos);
        velkgen::IndexKey second = velkgen::makeIndexKey(c.second, c.secondPos);
        EXPECT_TRUE(velkgen::precedesInIndex(first, second)) << c.first << " / " << c.second;
        // The reverse must be false, as sorting needs a strict order; a comparison that held both
        // ways would pass the first check alone.
        EXPECT_FALSE(velkgen::precedesInIndex(second, first)) << c.first << " / " << c.second;
    }
}

}  // namespace
