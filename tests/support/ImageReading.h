// Readings of the linked image for the tests: its strings, the words, lex
// ids, gloss and edges of a synset, the lemma entries and their senses. Every
// string is decoded with the reference scan, which needs no links and has no
// length limit, so a reading never depends on the fast decoder it may check.
#ifndef VELK_IMAGE_READING_H
#define VELK_IMAGE_READING_H

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VelkPrivate.h"

namespace imagereading {

inline const SynsetStore* const kStore = &gSynsetStore;
inline const LemmaIndex* const kIndex = &gLemmaIndex;

// Nodes of the trie, root included (the end element not counted).
int32_t getNodeCount();
// Gloss tokens of all synsets: the end entry's firstGlossToken.
int32_t getGlossTokenTotal();
int32_t getFirstWordOf(int32_t synset);

std::string decodeNode(NodeId node);
std::string lowerAsciiLetters(std::string text);
std::string getLemmaString(int32_t entry);

// A synset's words in stored order, and joined by '|'.
std::vector<std::string> listSynsetWords(int32_t synset);
std::string joinSynsetWords(int32_t synset);
// Its lex ids run together.
std::string joinSynsetLexIds(int32_t synset);
// Its gloss as the library composes it.
std::string composeGloss(int32_t synset);
// Its edges as (code, target), and as "code:target" joined by spaces.
std::vector<std::pair<int, uint32_t>> listSynsetEdges(int32_t synset);
std::string joinSynsetEdges(int32_t synset);

// An entry's senses in order, and joined by spaces; an entry of -1 has none.
std::vector<int32_t> listEntrySenses(int32_t entry);
std::string joinEntrySenses(int32_t entry);

struct EntryView {
    std::string text;
    int pos;
    bool operator==(const EntryView&) const = default;
};
void PrintTo(const EntryView& entry, std::ostream* out);

// Every entry's stored spelling and part of speech, in index order.
std::vector<EntryView> listEntries();
// The entry of a lower-cased lemma and part of speech, or -1.
int32_t findEntry(const std::string& lemma, int pos);
// The entry of this exact stored spelling and part of speech, or -1.
int32_t findEntryBySpelling(const std::string& text, int pos);
// The synsets whose words are exactly these, in synset order.
std::vector<int32_t> findSynsetsWithWords(const std::vector<std::string>& words);

}  // namespace imagereading

#endif  // VELK_IMAGE_READING_H
