// Readings of the linked image for the generator's tests: a synset's words,
// lex ids and edges, the lemma entries as text and part of speech.
#ifndef VELK_GENERATOR_IMAGE_VIEWS_H
#define VELK_GENERATOR_IMAGE_VIEWS_H

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VelkPrivate.h"

namespace imageviews {

inline const SynsetStore* store() {
    return &gSynsetStore;
}
inline const LemmaIndex* lemmas() {
    return &gLemmaIndex;
}

// Decodes into a local buffer, which the returned string copies. The text must fit kWordBufferSize
// with its NUL.
inline std::string decode(NodeId node) {
    char buffer[kWordBufferSize];
    decodeString(store()->trie, node, buffer);
    return buffer;
}

inline std::vector<std::string> wordsOf(int32_t synset) {
    std::vector<std::string> words;
    char buffer[kWordBufferSize];
    for (int32_t j = 0; j < getSynsetWordCount(store(), synset); ++j) {
        getSynsetWordText(store(), synset, j, buffer);
        // Copies the text, so the buffer can be reused for the next word.
        words.emplace_back(buffer);
    }
    return words;
}

// Adds one character per word, so position j here belongs to word j of wordsOf.
inline std::string lexIdsOf(int32_t synset) {
    std::string ids;
    for (int32_t j = 0; j < getSynsetWordCount(store(), synset); ++j) {
        ids += getSynsetWordLexId(store(), synset, j);
    }
    return ids;
}

inline std::string glossOf(int32_t synset) {
    // Glosses have a buffer size of their own, apart from the one for words.
    char buffer[kGlossBufferSize];
    getGlossText(store(), synset, buffer);
    return buffer;
}

// Pairs of relation code and target synset in stored order, so a test can check order as well as
// content.
inline std::vector<std::pair<int, uint32_t>> edgesOf(int32_t synset) {
    std::vector<std::pair<int, uint32_t>> edges;
    for (int32_t j = 0; j < getSynsetEdgeCount(store(), synset); ++j) {
        edges.emplace_back(getEdgeCode(store(), synset, j), getEdgeTarget(store(), synset, j));
    }
    return edges;
}

struct EntryView {
    std::string text;
    int pos;
    // Memberwise equality lets the matchers compare whole lists of entries.
    bool operator==(const EntryView&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntryView. A failure then shows an entry as "able" (2) instead of raw bytes.
inline void PrintTo(const EntryView& entry, std::ostream* out) {
    *out << '"' << entry.text << "\" (" << entry.pos << ')';
}

// The position in the result is the entry number, so the list also shows the index order.
inline std::vector<EntryView> allEntries() {
    std::vector<EntryView> entries;
    char buffer[kWordBufferSize];
    for (int32_t i = 0; i < getEntryCount(lemmas()); ++i) {
        getLemmaText(lemmas(), i, buffer);
        entries.push_back({buffer, getLemmaPos(lemmas(), i)});
    }
    return entries;
}

// The entry of this exact spelling and part of speech, or -1.
inline int32_t findEntry(const std::string& text, int pos) {
    char buffer[kWordBufferSize];
    for (int32_t i = 0; i < getEntryCount(lemmas()); ++i) {
        // Comparing the part first avoids decoding entries that cannot match.
        if (getLemmaPos(lemmas(), i) != pos) continue;
        getLemmaText(lemmas(), i, buffer);
        if (text == buffer) return i;
    }
    return -1;
}

inline std::vector<int32_t> sensesOf(int32_t entry) {
    std::vector<int32_t> senses;
    // The entry is tested before its sense count is read, so the -1 of a failed findEntry gives an
    // empty list.
    for (int32_t j = 0; entry >= 0 && j < getSenseCount(lemmas(), entry); ++j) {
        senses.push_back(getSenseSynset(lemmas(), entry, j));
    }
    return senses;
}

// The synsets whose words are exactly these, in synset order.
inline std::vector<int32_t> findSynsets(const std::vector<std::string>& words) {
    std::vector<int32_t> found;
    for (int32_t s = 0; s < getSynsetCount(store()); ++s) {
        // Compares whole lists, so order and count matter: {"wrap up", "cover"} does not match a
        // synset that lists "cover" first.
        if (wordsOf(s) == words) found.push_back(s);
    }
    return found;
}

}  // namespace imageviews

#endif  // VELK_GENERATOR_IMAGE_VIEWS_H
