// Whole-image readings for the image tests: strings, runs and texts of the
// linked image, and the figures an independent reading of the dictionary
// wrote for comparison.
#ifndef VELK_IMAGE_READING_H
#define VELK_IMAGE_READING_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "OracleFigures.h"
#include "VelkPrivate.h"

// The summary values the generated module defines after the SynsetStore.
extern const int32_t maxSynsetWords;
extern const int32_t maxSynsetEdges;

namespace imagetest {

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

// A synset's words joined by '|', its lex ids run together, its gloss as the
// library composes it, and its edges as "code:target" joined by spaces.
std::string joinSynsetWords(int32_t synset);
std::string joinSynsetLexIds(int32_t synset);
std::string composeGloss(int32_t synset);
std::string joinSynsetEdges(int32_t synset);
std::string joinEntrySenses(int32_t entry);

// The entry of a lower-cased lemma and part of speech, or -1.
int32_t findEntry(const std::string& lemma, int pos);

// Figures from the independent reading, loaded from the file that the build
// names in VELK_IMAGE_FIGURES.
class Figures : public OracleFigures {
  public:
    using OracleFigures::OracleFigures;
    static const Figures& get();
};

}  // namespace imagetest

#endif  // VELK_IMAGE_READING_H
