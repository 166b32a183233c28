#include "ImageReading.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace imagetest {

int32_t getNodeCount() {
    return 1 + getSubtreeSize(kStore->trie, 0);
}

int32_t getGlossTokenTotal() {
    return static_cast<int32_t>(getSynsetEntry(kStore, kStore->synsetCount).firstGlossToken);
}

int32_t getFirstWordOf(int32_t synset) {
    return getStartIndex(getSynsetEntry(kStore, synset).firstWordPos);
}

// A string is at most as long as the trie is deep, and no deeper than the
// trie has nodes, so a buffer of the node count holds any of them.
std::string decodeNode(NodeId node) {
    static std::vector<char> buffer(static_cast<size_t>(getNodeCount()) + 1);
    int32_t length = decodeString(kStore->trie, node, buffer.data());
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string lowerAsciiLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string getLemmaString(int32_t entry) {
    return decodeNode(getLemmaNode(kIndex, entry));
}

std::string joinSynsetWords(int32_t synset) {
    std::string out;
    for (int32_t j = 0; j < getSynsetWordCount(kStore, synset); ++j) {
        if (j != 0) out += '|';
        out += decodeNode(kStore->wordNodes[getFirstWordOf(synset) + j]);
    }
    return out;
}

std::string joinSynsetLexIds(int32_t synset) {
    std::string out;
    for (int32_t j = 0; j < getSynsetWordCount(kStore, synset); ++j) {
        out += getSynsetWordLexId(kStore, synset, j);
    }
    return out;
}

// The buffer is sized from the tokens themselves, so that a gloss longer than
// the library's own buffer is measured rather than overrun.
std::string composeGloss(int32_t synset) {
    size_t room = 1;
    for (int32_t j = 0; j < getGlossTokenCount(kStore, synset); ++j) {
        room += decodeNode(getGlossToken(kStore, synset, j)).size() + 1;
    }
    std::vector<char> buffer(room);
    int32_t length = getGlossText(kStore, synset, buffer.data());
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string joinSynsetEdges(int32_t synset) {
    std::string out;
    for (int32_t j = 0; j < getSynsetEdgeCount(kStore, synset); ++j) {
        if (j != 0) out += ' ';
        out += std::to_string(getEdgeCode(kStore, synset, j)) + ":" +
               std::to_string(getEdgeTarget(kStore, synset, j));
    }
    return out;
}

std::string joinEntrySenses(int32_t entry) {
    std::string out;
    for (int32_t j = 0; j < getSenseCount(kIndex, entry); ++j) {
        if (j != 0) out += ' ';
        out += std::to_string(getSenseSynset(kIndex, entry, j));
    }
    return out;
}

int32_t findEntry(const std::string& lemma, int pos) {
    for (int32_t e = 0; e < getEntryCount(kIndex); ++e) {
        if (getLemmaPos(kIndex, e) == pos && lowerAsciiLetters(getLemmaString(e)) == lemma) {
            return e;
        }
    }
    return -1;
}

const Figures& Figures::get() {
    static const Figures figures(VELK_IMAGE_FIGURES);
    return figures;
}

}  // namespace imagetest
