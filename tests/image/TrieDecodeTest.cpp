// Decoding by parent links must give exactly what the reference scan from the
// root gives, on every node and for every lemma entry. The program is built
// once for every image the tests link: the full image and each fixture image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ImageReading.h"

namespace {

using imagereading::decodeNode;
using imagereading::getNodeCount;

const TrieNode* trie() {
    return gSynsetStore.trie;
}

// Every node, the root included, then the ids that name no string: the
// trie's end element, the -1 of the other end elements, and one past the end.
std::vector<NodeId> listNodeIds() {
    std::vector<NodeId> nodes;
    for (NodeId n = 0; n < getNodeCount(); ++n) nodes.push_back(n);
    for (NodeId n : {getNodeCount(), -1, getNodeCount() + 5}) nodes.push_back(n);
    return nodes;
}

// The parent-link decoder writes into a word-sized scratch buffer, so it rests
// on the generator's refusal of longer strings.
TEST(TrieDecode, EveryStringFitsAWordBuffer) {
    for (NodeId node = 0; node < getNodeCount(); ++node) {
        ASSERT_LT(decodeNode(node).size(), static_cast<size_t>(kWordBufferSize)) << "node " << node;
    }
}

// Nothing past the NUL may be written: a gloss is decoded token by token
// into one buffer, and the last token may sit near its end.
TEST(TrieDecode, ParentLinksGiveTheScannedTextOfEveryNode) {
    constexpr char kUntouched = '\x7f';
    char buffer[kWordBufferSize];
    for (NodeId node : listNodeIds()) {
        std::memset(buffer, kUntouched, sizeof buffer);
        std::string scanned = decodeNode(node);
        int32_t length = decodeString(trie(), gTrieParents, node, buffer);
        ASSERT_EQ(length, static_cast<int32_t>(scanned.size())) << "node " << node;
        ASSERT_EQ(std::string(buffer), scanned) << "node " << node;
        for (int32_t k = length + 1; k < kWordBufferSize; ++k) {
            ASSERT_EQ(buffer[k], kUntouched) << "node " << node << ", byte " << k;
        }
    }
}

TEST(TrieDecode, RootAndEndElementHaveNoParent) {
    EXPECT_EQ(gTrieParents[0], -1);
    EXPECT_EQ(gTrieParents[getNodeCount()], -1);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer builds compile the arrays as C++ initializers, which the
// sanitizer surrounds with redzones: a read past the parent links' end
// element (a decoder that overran them) is reported.
TEST(TrieDecode, AReadPastTheParentLinksIsReported) {
    const volatile NodeId* end = gTrieParents + getNodeCount() + 1;
    EXPECT_DEATH(std::printf("%d\n", *end), "global-buffer-overflow");
}
#endif

TEST(TrieDecode, LemmaTextsInEntryOrderMatchTheScan) {
    char text[kWordBufferSize];
    for (int32_t i = 0; i < getEntryCount(&gLemmaIndex); ++i) {
        int32_t length = getLemmaText(&gLemmaIndex, i, text);
        std::string scanned = decodeNode(getLemmaNode(&gLemmaIndex, i));
        ASSERT_EQ(std::string(text), scanned) << "entry " << i;
        ASSERT_EQ(length, static_cast<int32_t>(scanned.size())) << "entry " << i;
    }
}

}  // namespace
