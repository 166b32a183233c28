// The linked image against the figures an independent reading of the
// dictionary files gives: counts per part of speech and relation, maxima,
// string and trie sizes, and a few synsets and entries in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ImageFigures.h"
#include "ImageReading.h"

namespace imagetest {
namespace {

using namespace imagereading;

// In PosCode order, since expectPerPos uses the code as index; each name ends a figure key such as
// "synsets.verb".
const char* const kPartNames[] = {"noun", "verb", "adj", "adv"};

int64_t figure(const std::string& key) {
    return Figures::get().number(key);
}

// Counts of something per PosCode, against the figures "<name>.<part>".
void expectPerPos(const char* name, const std::vector<int64_t>& counts) {
    // The sum is built from the image's counts and held against a total figure of its own, so the
    // figures are also checked for agreement among themselves. The vector needs four elements.
    int64_t total = 0;
    for (int pos = 0; pos < 4; ++pos) {
        SCOPED_TRACE(std::string(name) + "." + kPartNames[pos]);
        EXPECT_EQ(counts[static_cast<size_t>(pos)],
                  figure(std::string(name) + "." + kPartNames[pos]));
        total += counts[static_cast<size_t>(pos)];
    }
    EXPECT_EQ(total, figure(std::string(name) + ".total")) << name;
}

TEST(ImageCounts, SynsetsPerPos) {
    std::vector<int64_t> synsets(4), edgeless(4);
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        int pos = getSynsetPos(kStore, s);
        // Fatal, because the code indexes the four-element vectors next.
        ASSERT_TRUE(pos >= 0 && pos < 4) << "synset " << s;
        ++synsets[static_cast<size_t>(pos)];
        if (getSynsetEdgeCount(kStore, s) == 0) ++edgeless[static_cast<size_t>(pos)];
    }
    expectPerPos("synsets", synsets);
    expectPerPos("edgeless", edgeless);
    EXPECT_EQ(kStore->synsetCount, figure("synsets.total"));
}

TEST(ImageCounts, EntriesAndSensesPerPos) {
    std::vector<int64_t> entries(4), senses(4);
    for (int32_t e = 0; e < kIndex->entryCount; ++e) {
        int pos = getLemmaPos(kIndex, e);
        ASSERT_TRUE(pos >= 0 && pos < 4) << "entry " << e;
        ++entries[static_cast<size_t>(pos)];
        // Adds up senses entry by entry, so the sums depend on the entries' start positions, while
        // senseCount below comes from the record. Both must meet the same total.
        senses[static_cast<size_t>(pos)] += getSenseCount(kIndex, e);
    }
    expectPerPos("entries", entries);
    expectPerPos("senses", senses);
    EXPECT_EQ(kIndex->entryCount, figure("entries.total"));
    EXPECT_EQ(kIndex->senseCount, figure("senses.total"));
}

TEST(ImageCounts, WordsTokensAndEdges) {
    EXPECT_EQ(kStore->wordCount, figure("words"));
    EXPECT_EQ(getGlossTokenTotal(), figure("gloss_tokens"));
    EXPECT_EQ(kStore->edgeCount, figure("edges.total"));
    std::vector<int64_t> byCode(VELK_RELATION_COUNT);
    // Walks the flat edge array instead of going synset by synset, so the counts do not depend on
    // the edge starts.
    for (int32_t k = 0; k < kStore->edgeCount; ++k) {
        int code = kStore->edgeCodes[k];
        // The range check must precede the increment, as a stray code would write outside the
        // vector.
        ASSERT_TRUE(code >= 0 && code < VELK_RELATION_COUNT) << "edge " << k;
        ++byCode[static_cast<size_t>(code)];
    }
    for (int code = 0; code < VELK_RELATION_COUNT; ++code) {
        // Relations without edges are compared too, so the figures need a key for each code, even
        // where the count is zero.
        EXPECT_EQ(byCode[static_cast<size_t>(code)], figure("edges.code." + std::to_string(code)))
            << "code " << code;
    }
}

// Compares the stored maxima with the figures and does not recompute them; the invariant tests do
// that from the arrays.
TEST(ImageCounts, Maxima) {
    EXPECT_EQ(kStore->maxWordLength, figure("max_word_length"));
    EXPECT_EQ(kStore->maxGlossLength, figure("max_gloss_length"));
    EXPECT_EQ(kIndex->maxLemmaLength, figure("max_lemma_length"));
    EXPECT_EQ(kIndex->senseFanout, figure("sense_fanout"));
    EXPECT_EQ(maxSynsetWords, figure("max_synset_words"));
    EXPECT_EQ(maxSynsetEdges, figure("max_synset_edges"));
}

// The roots of the noun hierarchy.
TEST(ImageCounts, NounsWithoutHypernym) {
    int64_t roots = 0;
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        if (getSynsetPos(kStore, s) != PosNoun) continue;
        bool hasHypernym = false;
        for (int32_t j = 0; j < getSynsetEdgeCount(kStore, s); ++j) {
            // Only the code Hypernym counts. A noun whose upward edges all have another code is
            // still taken as a root.
            hasHypernym = hasHypernym || getEdgeCode(kStore, s, j) == Hypernym;
        }
        // The bool converts to 1 or 0, so this adds one for a noun without such an edge.
        roots += !hasHypernym;
    }
    EXPECT_EQ(roots, figure("nouns_without_hypernym"));
}

TEST(ImageCounts, GlossTokensAndLexIds) {
    int32_t longestToken = 0, mostTokens = 0;
    for (int32_t s = 0; s < kStore->synsetCount; ++s) {
        mostTokens = std::max(mostTokens, getGlossTokenCount(kStore, s));
        for (int32_t j = 0; j < getGlossTokenCount(kStore, s); ++j) {
            // Length is counted in bytes of the decoded token, without a NUL.
            longestToken = std::max(
                longestToken, static_cast<int32_t>(decodeNode(getGlossToken(kStore, s, j)).size()));
        }
    }
    // The set sorts the digits and drops repeats, so ids 3, 0, F, 0 would give "03F". The range
    // stops at wordCount and leaves out the end element.
    std::set<char> digits(kStore->wordLexIds, kStore->wordLexIds + kStore->wordCount);
    EXPECT_EQ(longestToken, figure("max_token_length"));
    EXPECT_EQ(mostTokens, figure("max_synset_tokens"));
    EXPECT_EQ(std::string(digits.begin(), digits.end()), Figures::get().text("lexid_digits"));
}

// Distinct NodeIds of a range of references: the distinct strings, since a
// pre-order trie gives every string one node.
template <typename NodeAt>
std::set<NodeId> collectNodes(int32_t count, NodeAt nodeAt) {
    std::set<NodeId> nodes;
    // Equal strings share a node, so inserting a repeated reference changes nothing.
    for (int32_t i = 0; i < count; ++i) nodes.insert(nodeAt(i));
    return nodes;
}

TEST(ImageCounts, DistinctStringsAndTrieSize) {
    auto lemmas =
        collectNodes(kIndex->entryCount, [](int32_t e) { return getLemmaNode(kIndex, e); });
    auto words = collectNodes(kStore->wordCount, [](int32_t w) { return kStore->wordNodes[w]; });
    auto tokens =
        collectNodes(getGlossTokenTotal(), [](int32_t t) { return kStore->glossTokens[t]; });
    // Starts as a copy of the word nodes and becomes the union of the three sets. When the lemma
    // nodes are all word nodes too, the total is words plus tokens minus the shared ones: 5 words
    // and 4 tokens with 2 shared make 7.
    std::set<NodeId> all = words;
    all.insert(lemmas.begin(), lemmas.end());
    all.insert(tokens.begin(), tokens.end());
    int64_t tokensAlsoWords = 0;
    // count on a set is 0 or 1, so the sum is the size of the overlap.
    for (NodeId token : tokens) tokensAlsoWords += words.count(token);

    EXPECT_EQ(static_cast<int64_t>(lemmas.size()), figure("strings.lemmas"));
    EXPECT_EQ(static_cast<int64_t>(words.size()), figure("strings.words"));
    EXPECT_EQ(static_cast<int64_t>(tokens.size()), figure("strings.tokens"));
    EXPECT_EQ(tokensAlsoWords, figure("strings.tokens_also_words"));
    EXPECT_EQ(static_cast<int64_t>(all.size()), figure("strings.total"));

    int64_t leaves = 0, rootChildren = 0;
    // Node 0 is the root and is left out; a node with subtree size 0 has no children and is a
    // leaf.
    for (int32_t n = 1; n < getNodeCount(); ++n) {
        leaves += getSubtreeSize(kStore->trie, n) == 0;
    }
    // Steps from one child of the root to the next by jumping over its subtree. A child at node 1
    // with subtree size 4 fills nodes 1 to 5, so the next child is at 6.
    for (int32_t c = 1; c < getNodeCount(); c += getSubtreeSize(kStore->trie, c) + 1)
        ++rootChildren;
    size_t depth = 0;
    // Each node below the root adds one character, so the longest stored string gives the depth.
    // This holds because no leaf lies off the path of a stored string, which the invariant tests
    // check.
    for (NodeId node : all) depth = std::max(depth, decodeNode(node).size());
    EXPECT_EQ(getNodeCount(), figure("trie.nodes"));
    EXPECT_EQ(leaves, figure("trie.leaves"));
    EXPECT_EQ(rootChildren, figure("trie.root_children"));
    EXPECT_EQ(static_cast<int64_t>(depth), figure("trie.depth"));
}

// Named synsets in full: part of speech, words, lex ids, gloss and edges in
// their stored order.
TEST(ImageSpotChecks, Synsets) {
    const Figures& figures = Figures::get();
    for (const std::string& name : figures.list("spots")) {
        SCOPED_TRACE(name);
        std::string key = "spot." + name + ".";
        // The figures name the synset by its index, so a change in synset numbering fails here
        // even when the content is intact.
        int32_t s = static_cast<int32_t>(figures.number(key + "index"));
        // Fatal for the whole test: an index out of range also skips the names that follow.
        ASSERT_TRUE(s >= 0 && s < kStore->synsetCount);
        EXPECT_EQ(getSynsetPos(kStore, s), figures.number(key + "pos"));
        EXPECT_EQ(joinSynsetWords(s), figures.text(key + "words"));
        EXPECT_EQ(joinSynsetLexIds(s), figures.text(key + "lexids"));
        EXPECT_EQ(composeGloss(s), figures.text(key + "gloss"));
        // The joined text keeps the stored order, so swapped edges fail although the counts still
        // agree.
        EXPECT_EQ(joinSynsetEdges(s), figures.text(key + "edges"));
    }
}

// Named lemma entries: stored spelling and senses in sense order.
TEST(ImageSpotChecks, Entries) {
    const Figures& figures = Figures::get();
    for (const std::string& name : figures.list("entry_spots")) {
        SCOPED_TRACE(name);
        std::string key = "entry." + name + ".";
        // Entries are found by lemma and part of speech, not by index, so this test does not
        // depend on entry numbers.
        int32_t e =
            findEntry(figures.text(key + "lemma"), static_cast<int>(figures.number(key + "pos")));
        ASSERT_GE(e, 0);
        // The spelling is a separate figure from the lemma used for the lookup, so the stored form
        // is checked on its own.
        EXPECT_EQ(getLemmaString(e), figures.text(key + "spelling"));
        EXPECT_EQ(joinEntrySenses(e), figures.text(key + "senses"));
    }
}

}  // namespace
}  // namespace imagetest
