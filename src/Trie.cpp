// The string trie: decoding a NodeId into its text.
#include <cstring>

#include "VelkPrivate.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_UNUSED sTrieId =
    "@(#)$Workfile: Trie.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

// ===========================================================================
// String trie
// ===========================================================================

int32_t getSubtreeSize(const TrieNode* trie, int32_t node) {
    return static_cast<int32_t>(trie[node].subtreeSize << 8) >> 8;
}

// The trie is in pre-order with ascending children, so a child's subtree is
// the run of nodes after it; the walk skips a whole subtree per step and
// needs no parent links. The scan of from's children begins after node c
// (c = from for the first child). When a trail is given, it receives the
// node of every character written.
static void walkToNode(const TrieNode* trie, int32_t from, int32_t c, NodeId node, char* buffer,
                       int32_t* length, DecodeTrail* trail) {
    int32_t end = from + getSubtreeSize(trie, from);
    while (c < end) {
        int32_t child = c + 1;
        int32_t last = child + getSubtreeSize(trie, child);
        if (child != node && (child > node || node > last)) {
            c = last;
            continue;
        }
        buffer[(*length)++] = static_cast<char>(trie[child].character);
        if (trail != nullptr) trail->nodes[*length] = child;
        if (child == node) return;
        c = child;
        end = last;
    }
}

void appendPath(const TrieNode* trie, int32_t from, NodeId node, char* buffer, int32_t* length) {
    walkToNode(trie, from, from, node, buffer, length, nullptr);
}

int32_t decodeString(const TrieNode* trie, NodeId node, char* buffer) {
    int32_t length = 0;
    appendPath(trie, 0, node, buffer, &length);
    buffer[length] = '\0';
    return length;
}

static bool isInSubtree(const TrieNode* trie, int32_t root, NodeId node) {
    return root <= node && node <= root + getSubtreeSize(trie, root);
}

// Keep the characters of the deepest trail node whose subtree holds the
// target, and walk on from there; when the target lies after the trail's next
// node, the siblings before that node need no second look.
int32_t decodeStringAlongTrail(const TrieNode* trie, DecodeTrail* trail, NodeId node) {
    int32_t length = trail->length;
    while (length > 0 && !isInSubtree(trie, trail->nodes[length], node)) --length;
    int32_t from = trail->nodes[length];
    if (from != node) {
        int32_t c = from;
        if (length < trail->length && trail->nodes[length + 1] < node) {
            c = trail->nodes[length + 1] - 1;
        }
        walkToNode(trie, from, c, node, trail->text, &length, trail);
    }
    trail->length = length;
    trail->text[length] = '\0';
    return length;
}
