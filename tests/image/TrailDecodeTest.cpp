// Decoding along a trail must give exactly what a fresh decode from the root
// gives, whatever the order of the nodes asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "VelkPrivate.h"

namespace {

const TrieNode* trie() {
    return gSynsetStore.trie;
}

int32_t nodeCount() {
    return getSubtreeSize(trie(), 0) + 1;
}

std::string decodeFresh(NodeId node) {
    char buffer[kWordBufferSize * 8];
    int32_t length = decodeString(trie(), node, buffer);
    return std::string(buffer, static_cast<size_t>(length));
}

// Every node below the root whose string fits a word buffer, plus the ids
// that name no node.
std::vector<NodeId> listDecodableNodes() {
    std::vector<NodeId> nodes = {0, -1, nodeCount(), nodeCount() + 5};
    char buffer[kWordBufferSize * 8];
    for (NodeId n = 1; n < nodeCount(); ++n) {
        if (decodeString(trie(), n, buffer) < kWordBufferSize) nodes.push_back(n);
    }
    return nodes;
}

void expectTrailMatchesFreshDecodes(const std::vector<NodeId>& order) {
    DecodeTrail trail = {};
    for (NodeId node : order) {
        int32_t length = decodeStringAlongTrail(trie(), &trail, node);
        ASSERT_EQ(std::string(trail.text), decodeFresh(node)) << "node " << node;
        ASSERT_EQ(length, static_cast<int32_t>(decodeFresh(node).size())) << "node " << node;
    }
}

TEST(TrailDecode, MatchesFreshDecodesInNodeOrder) {
    expectTrailMatchesFreshDecodes(listDecodableNodes());
}

TEST(TrailDecode, MatchesFreshDecodesInReverseAndShuffledOrder) {
    std::vector<NodeId> nodes = listDecodableNodes();
    std::reverse(nodes.begin(), nodes.end());
    expectTrailMatchesFreshDecodes(nodes);
    std::mt19937 random(20261222);
    std::shuffle(nodes.begin(), nodes.end(), random);
    nodes.resize(200000);
    expectTrailMatchesFreshDecodes(nodes);
}

TEST(TrailDecode, LemmaTextsInEntryOrderMatchFreshDecodes) {
    DecodeTrail trail = {};
    char viaTrail[kWordBufferSize];
    char fresh[kWordBufferSize];
    for (int32_t i = 0; i < getEntryCount(&gLemmaIndex); ++i) {
        getLemmaTextAlongTrail(&gLemmaIndex, i, &trail, viaTrail);
        getLemmaText(&gLemmaIndex, i, fresh);
        ASSERT_STREQ(viaTrail, fresh) << "entry " << i;
        viaTrail[0] = 'X';  // the caller's buffer may change between entries
    }
}

}  // namespace
