// The structural invariants of the linked image, checked over every element:
// start arrays, end elements, record fields, the trie's layout, the edges and
// the cover between senses and synset words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_set>
#include <utility>

#include "ImageFigures.h"
#include "ImageReading.h"

namespace imagetest {
namespace {

using namespace imagereading;

// One start array: its element count before the end element, how to read
// element i, and whether neighbours must differ.
struct StartArray {
    const char* name;
    int32_t count;
    std::function<int64_t(int32_t)> start;
    bool strict;
};

std::vector<StartArray> getStartArrays() {
    return {
        {"synset word starts", kStore->synsetCount, [](int32_t s) { return getFirstWordOf(s); },
         true},
        {"synset gloss starts", kStore->synsetCount,
         [](int32_t s) { return getSynsetEntry(kStore, s).firstGlossToken; }, true},
        {"edge starts", kStore->synsetCount, [](int32_t s) { return getFirstEdge(kStore, s); },
         false},
        {"entry sense starts", kIndex->entryCount,
         [](int32_t e) { return getFirstSense(kIndex, e); }, true},
    };
}

// The first i whose start does not rise as the array requires, or -1.
int32_t findFirstFall(const StartArray& array) {
    for (int32_t i = 0; i < array.count; ++i) {
        int64_t step = array.start(i + 1) - array.start(i);
        if (step < 0 || (array.strict && step == 0)) return i;
    }
    return -1;
}

TEST(ImageStartArrays, BeginAtZeroAndRise) {
    for (const StartArray& array : getStartArrays()) {
        SCOPED_TRACE(array.name);
        EXPECT_EQ(array.start(0), 0);
        EXPECT_EQ(findFirstFall(array), -1);
    }
}

TEST(ImageEndElements, CloseEveryArray) {
    const SynsetStore& s = *kStore;
    const LemmaIndex& l = *kIndex;
    const TrieNode end = s.trie[getNodeCount()];
    EXPECT_EQ(end.character, 0u);
    EXPECT_EQ(end.subtreeSize, 0u);
    EXPECT_EQ(s.wordNodes[s.wordCount], -1);
    EXPECT_EQ(s.glossTokens[getGlossTokenTotal()], -1);
    EXPECT_EQ(s.edgeTargets[s.edgeCount], 0xFFFFFFFFu);
    EXPECT_EQ(s.edgeCodes[s.edgeCount], -1);
    EXPECT_EQ(s.wordLexIds[s.wordCount], '0');
    EXPECT_EQ(l.senseSynsets[l.senseCount], -1);

    EXPECT_EQ(s.synsets[s.synsetCount].firstWordPos, makePosStartWord(s.wordCount, 0));
    EXPECT_EQ(s.edgeStart[s.synsetCount], static_cast<uint32_t>(s.edgeCount));
    EXPECT_EQ(l.entries[l.entryCount].node, -1);
    EXPECT_EQ(l.entries[l.entryCount].firstSensePos, makePosStartWord(l.senseCount, 0));
}

TEST(ImageRecords, ShareOneTrie) {
    EXPECT_EQ(kIndex->trie, kStore->trie);
}

// Each maximum the records carry, against the one recomputed from the arrays.
TEST(ImageRecords, MaximaMatchTheArrays) {
    int32_t longestWord = 0;
    for (int32_t w = 0; w < kStore->wordCount; ++w) {
        longestWord =
            std::max(longestWord, static_cast<int32_t>(decodeNode(kStore->wordNodes[w]).size()));
    }
    int32_t longestGloss = 0, mostWords = 0, mostEdges = 0;
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        longestGloss = std::max(longestGloss, static_cast<int32_t>(composeGloss(s).size()));
        mostWords = std::max(mostWords, getSynsetWordCount(kStore, s));
        mostEdges = std::max(mostEdges, getSynsetEdgeCount(kStore, s));
    }
    int32_t longestLemma = 0, fanout = 0;
    for (int32_t e = 0; e < kIndex->entryCount; ++e) {
        longestLemma = std::max(longestLemma, static_cast<int32_t>(getLemmaString(e).size()));
        fanout = std::max(fanout, getSenseCount(kIndex, e));
    }
    EXPECT_EQ(kStore->maxWordLength, longestWord);
    EXPECT_EQ(kStore->maxGlossLength, longestGloss);
    EXPECT_EQ(maxSynsetWords, mostWords);
    EXPECT_EQ(maxSynsetEdges, mostEdges);
    EXPECT_EQ(kIndex->maxLemmaLength, longestLemma);
    EXPECT_EQ(kIndex->senseFanout, fanout);
}

// The library decodes into fixed buffers; every text must fit with its NUL.
TEST(ImageRecords, TextsFitTheLibraryBuffers) {
    EXPECT_LT(kStore->maxWordLength, kWordBufferSize);
    EXPECT_LT(kIndex->maxLemmaLength, kWordBufferSize);
    EXPECT_LT(kStore->maxGlossLength, kGlossBufferSize);
}

// The first node whose children break the layout (a child run that does not
// end exactly at the node's subtree end, siblings not strictly ascending, a
// zero character or set high bits), or -1.
int32_t findFirstMisplacedNode() {
    const TrieNode* trie = kStore->trie;
    int32_t last = getNodeCount() - 1;
    for (int32_t n = 0; n <= last; ++n) {
        if ((trie[n].character >> 8) != 0 || (trie[n].subtreeSize >> 24) != 0) return n;
        if ((n == 0) != (trie[n].character == 0)) return n;
        int32_t end = n + getSubtreeSize(trie, n);
        if (end > last || getSubtreeSize(trie, n) < 0) return n;
        uint32_t previous = 0;
        int32_t child = n + 1;
        while (child <= end) {
            if (trie[child].character <= previous) return n;
            previous = trie[child].character;
            child += getSubtreeSize(trie, child) + 1;
        }
        if (child != end + 1) return n;
    }
    return -1;
}

TEST(ImageTrie, IsPreOrderWithAscendingSiblings) {
    EXPECT_EQ(findFirstMisplacedNode(), -1);
}

// Every NodeId the arrays hold, each with where it was found.
std::vector<std::pair<NodeId, std::string>> collectReferences() {
    std::vector<std::pair<NodeId, std::string>> refs;
    for (int32_t w = 0; w < kStore->wordCount; ++w) {
        refs.emplace_back(kStore->wordNodes[w], "wordNodes");
    }
    for (int32_t t = 0; t < getGlossTokenTotal(); ++t) {
        refs.emplace_back(kStore->glossTokens[t], "glossTokens");
    }
    for (int32_t e = 0; e < kIndex->entryCount; ++e) {
        refs.emplace_back(getLemmaNode(kIndex, e), "entries");
    }
    return refs;
}

// Each reference names a node below the root, and every leaf is referenced:
// the trie holds nothing that is not on the way to a stored string.
TEST(ImageTrie, ReferencesNameStoredStrings) {
    int32_t nodeCount = getNodeCount();
    std::vector<bool> referenced(static_cast<size_t>(nodeCount), false);
    int64_t outside = 0;
    for (const auto& [node, array] : collectReferences()) {
        if (node < 1 || node >= nodeCount) {
            if (outside++ < 5) ADD_FAILURE() << array << " holds NodeId " << node;
            continue;
        }
        referenced[static_cast<size_t>(node)] = true;
    }
    EXPECT_EQ(outside, 0);
    int64_t unreferencedLeaves = 0;
    for (int32_t n = 1; n < nodeCount; ++n) {
        if (getSubtreeSize(kStore->trie, n) == 0 && !referenced[static_cast<size_t>(n)]) {
            ++unreferencedLeaves;
        }
    }
    EXPECT_EQ(unreferencedLeaves, 0);
}

TEST(ImageSynsets, GroupedByPartOfSpeech) {
    int previous = 0;
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        int pos = getSynsetPos(kStore, s);
        ASSERT_TRUE(pos >= previous && pos <= PosAdverb)
            << "synset " << s << " has PosCode " << pos << " after " << previous;
        previous = pos;
    }
}

TEST(ImageSynsets, LexIdsAreUpperCaseHexDigits) {
    for (int32_t w = 0; w < kStore->wordCount; ++w) {
        char id = kStore->wordLexIds[w];
        ASSERT_TRUE((id >= '0' && id <= '9') || (id >= 'A' && id <= 'F'))
            << "word " << w << " has lex id " << static_cast<int>(id);
    }
}

TEST(ImageSynsets, GlossTokensHoldNoSpace) {
    for (int32_t t = 0; t < getGlossTokenTotal(); ++t) {
        ASSERT_EQ(decodeNode(kStore->glossTokens[t]).find(' '), std::string::npos) << "token " << t;
    }
}

TEST(ImageEdges, TargetsAndCodesInRange) {
    for (int32_t k = 0; k < kStore->edgeCount; ++k) {
        uint32_t target = kStore->edgeTargets[k];
        int code = kStore->edgeCodes[k];
        ASSERT_LT(target, static_cast<uint32_t>(kTargetLimit)) << "edge " << k;
        ASSERT_LT(target, static_cast<uint32_t>(kStore->synsetCount)) << "edge " << k;
        ASSERT_TRUE(code >= 0 && code < VELK_RELATION_COUNT) << "edge " << k << " code " << code;
    }
}

// Every edge of the image as one number: source, target, code.
uint64_t packEdge(uint64_t source, uint64_t target, uint64_t code) {
    return (source << 29) | (target << 5) | code;
}

std::unordered_set<uint64_t> collectEdges() {
    std::unordered_set<uint64_t> edges;
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        for (int32_t j = 0; j < getSynsetEdgeCount(kStore, s); ++j) {
            edges.insert(packEdge(s, getEdgeTarget(kStore, s, j), getEdgeCode(kStore, s, j)));
        }
    }
    return edges;
}

// Edges of `code` with no edge of `inverse` back.
int64_t countMissingInverses(const std::unordered_set<uint64_t>& edges, int code, int inverse) {
    int64_t missing = 0;
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        for (int32_t j = 0; j < getSynsetEdgeCount(kStore, s); ++j) {
            if (getEdgeCode(kStore, s, j) == code &&
                !edges.count(packEdge(getEdgeTarget(kStore, s, j), s, inverse))) {
                ++missing;
            }
        }
    }
    return missing;
}

// The inverse pairs and symmetric relations hold exactly as far as the
// dictionary has them; the independent reading counts the exceptions. Each
// check is (code, the code expected back); a pair is checked both ways.
TEST(ImageEdges, InversesAsTheDictionaryHasThem) {
    const std::pair<int, int> checks[] = {
        {Hypernym, Hyponym},
        {Hyponym, Hypernym},
        {MemberHolonym, MemberMeronym},
        {MemberMeronym, MemberHolonym},
        {PartHolonym, PartMeronym},
        {PartMeronym, PartHolonym},
        {SubstanceHolonym, SubstanceMeronym},
        {SubstanceMeronym, SubstanceHolonym},
        {DomainTopic, DomainMemberTopic},
        {DomainMemberTopic, DomainTopic},
        {DomainRegion, DomainMemberRegion},
        {DomainMemberRegion, DomainRegion},
        {DomainUsage, DomainMemberUsage},
        {DomainMemberUsage, DomainUsage},
        {AlsoSee, AlsoSee},
        {Antonym, Antonym},
        {Attribute, Attribute},
        {DerivationallyRelated, DerivationallyRelated},
        {SimilarTo, SimilarTo},
        {VerbGroup, VerbGroup},
    };
    const Figures& figures = Figures::get();
    std::unordered_set<uint64_t> edges = collectEdges();
    for (auto [code, back] : checks) {
        std::string key = "missing_inverse." + std::to_string(code) + "." + std::to_string(back);
        EXPECT_EQ(countMissingInverses(edges, code, back), figures.number(key)) << key;
    }
}

// Self edges and repeated (code, target) pairs within a synset, per code.
TEST(ImageEdges, SelfEdgesAndRepeatsAsTheDictionaryHasThem) {
    std::vector<int64_t> selfEdges(VELK_RELATION_COUNT), repeats(VELK_RELATION_COUNT);
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        std::set<std::pair<int, uint32_t>> seen;
        for (int32_t j = 0; j < getSynsetEdgeCount(kStore, s); ++j) {
            int code = getEdgeCode(kStore, s, j);
            uint32_t target = getEdgeTarget(kStore, s, j);
            if (target == static_cast<uint32_t>(s)) ++selfEdges[code];
            if (!seen.insert({code, target}).second) ++repeats[code];
        }
    }
    const Figures& figures = Figures::get();
    for (int code = 0; code < VELK_RELATION_COUNT; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        EXPECT_EQ(selfEdges[code], figures.number("self_edges.code." + std::to_string(code)));
        EXPECT_EQ(repeats[code], figures.number("repeats.code." + std::to_string(code)));
    }
}

using SensePair = std::pair<int32_t, std::string>;

std::vector<SensePair> collectWordPairs() {
    std::vector<SensePair> pairs;
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        for (int32_t j = 0; j < getSynsetWordCount(kStore, s); ++j) {
            pairs.emplace_back(
                s, lowerAsciiLetters(decodeNode(kStore->wordNodes[getFirstWordOf(s) + j])));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

std::vector<SensePair> collectSensePairs() {
    std::vector<SensePair> pairs;
    for (int32_t e = 0; e < kIndex->entryCount; ++e) {
        std::string lemma = lowerAsciiLetters(getLemmaString(e));
        for (int32_t j = 0; j < getSenseCount(kIndex, e); ++j) {
            pairs.emplace_back(getSenseSynset(kIndex, e, j), lemma);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Every (synset, lower-cased word) pair is one sense, and every sense is
// such a pair, once.
TEST(ImageSenses, CoverTheSynsetWordsOnce) {
    std::vector<SensePair> senses = collectSensePairs();
    auto repeat = std::adjacent_find(senses.begin(), senses.end());
    EXPECT_EQ(repeat, senses.end())
        << "sense listed twice: synset " << repeat->first << " \"" << repeat->second << "\"";
    std::vector<SensePair> words = collectWordPairs();
    EXPECT_EQ(senses.size(), words.size());
    EXPECT_TRUE(senses == words);
}

TEST(ImageSenses, EntriesAreUniquePerLemmaAndPos) {
    std::set<std::pair<std::string, int>> seen;
    for (int32_t e = 0; e < kIndex->entryCount; ++e) {
        int pos = getLemmaPos(kIndex, e);
        ASSERT_TRUE(pos >= PosNoun && pos <= PosAdverb) << "entry " << e;
        EXPECT_TRUE(seen.insert({lowerAsciiLetters(getLemmaString(e)), pos}).second)
            << "entry " << e << " \"" << getLemmaString(e) << "\" repeats its lemma and pos";
    }
}

// An entry's senses are synsets of its own part of speech, and its node is
// the first matching word of its first sense's synset.
TEST(ImageSenses, MatchTheirSynsets) {
    for (int32_t e = 0; e < kIndex->entryCount; ++e) {
        for (int32_t j = 0; j < getSenseCount(kIndex, e); ++j) {
            ASSERT_EQ(getSynsetPos(kStore, getSenseSynset(kIndex, e, j)), getLemmaPos(kIndex, e))
                << "entry " << e << " sense " << j;
        }
        int32_t first = getSenseSynset(kIndex, e, 0);
        std::string lemma = lowerAsciiLetters(getLemmaString(e));
        NodeId spelling = -1;
        for (int32_t j = 0; j < getSynsetWordCount(kStore, first) && spelling < 0; ++j) {
            NodeId word = kStore->wordNodes[getFirstWordOf(first) + j];
            if (lowerAsciiLetters(decodeNode(word)) == lemma) spelling = word;
        }
        ASSERT_EQ(getLemmaNode(kIndex, e), spelling) << "entry " << e << " \"" << lemma << "\"";
    }
}

}  // namespace
}  // namespace imagetest
