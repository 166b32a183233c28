// The string trie: decoding a NodeId into its text, by the parent links or,
// as the reference, by a scan from the root.
#include <cstring>

#include "VelkPrivate.h"

VELK_IDENTIFY(sTrieId, "Trie.cpp");

// ===========================================================================
// String trie
// ===========================================================================

// The trie is in pre-order with ascending children, so a child's subtree is
// the run of nodes after it; the scan skips a whole subtree per step and
// needs no parent links.
int32_t decodeStringByScan(const TrieNode* trie, NodeId node, char* buffer) {
    int32_t length = 0;
    int32_t c = 0;
    int32_t end = getSubtreeSize(trie, 0);
    while (c < end) {
        int32_t child = c + 1;
        int32_t last = child + getSubtreeSize(trie, child);
        if (child != node && (child > node || node > last)) {
            c = last;
            continue;
        }
        buffer[length++] = static_cast<char>(trie[child].character);
        if (child == node) break;
        c = child;
        end = last;
    }
    buffer[length] = '\0';
    return length;
}

static bool isInSubtree(const TrieNode* trie, int32_t root, NodeId node) {
    return root <= node && node <= root + getSubtreeSize(trie, root);
}

// The links give the characters last first, so they are written backwards
// from the end of a scratch buffer and then copied to the front of the
// caller's: the caller's buffer may hold less than a word buffer past its
// start (a gloss is decoded token by token into one buffer). Only the first
// id needs the range test: every parent of a node in the root's subtree is
// in it too.
int32_t decodeString(const TrieNode* trie, const NodeId* parents, NodeId node, char* buffer) {
    char reversed[kWordBufferSize];
    int32_t start = kWordBufferSize - 1;
    if (isInSubtree(trie, 0, node)) {
        for (NodeId n = node; n != 0 && start > 0; n = parents[n]) {
            reversed[--start] = static_cast<char>(trie[n].character);
        }
    }
    int32_t length = kWordBufferSize - 1 - start;
    std::memcpy(buffer, reversed + start, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}
