/*
 * Turns the image's packed tables into plain strings, vectors and numbers that a test can compare.
 * Text passes through decodeNode, except a gloss, which the library's own getGlossText writes. The
 * list functions walk one synset's or entry's run of records, and most join functions flatten such
 * a list into one string. The find functions scan from index 0 and decode as they go, so they
 * don't lean on the library's lookup. Calls must not overlap between threads, because decodeNode
 * reuses one static buffer.
 */
#include "ImageReading.h"

namespace imagereading {

int32_t getNodeCount() {
    // getSubtreeSize leaves out the node it is asked about, so the root is added here.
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
    // Allocated on the first call and kept; the return copies the text out, so a later call can't
    // change an earlier result.
    static std::vector<char> buffer(static_cast<size_t>(getNodeCount()) + 1);
    int32_t length = decodeStringByScan(kStore->trie, node, buffer.data());
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string lowerAsciiLetters(std::string text) {
    for (char& c : text) {
        // Only A to Z change, whatever the locale; bytes of non-ASCII characters stay as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string getLemmaString(int32_t entry) {
    return decodeNode(getLemmaNode(kIndex, entry));
}

std::vector<std::string> listSynsetWords(int32_t synset) {
    std::vector<std::string> words;
    for (int32_t j = 0; j < getSynsetWordCount(kStore, synset); ++j) {
        // A synset's words lie side by side in wordNodes, so j is an offset from its first word.
        words.push_back(decodeNode(kStore->wordNodes[getFirstWordOf(synset) + j]));
    }
    return words;
}

std::string joinSynsetWords(int32_t synset) {
    std::string out;
    for (const std::string& word : listSynsetWords(synset)) {
        if (!out.empty()) out += '|';
        out += word;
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
    // Each token counts its length plus one for a separator: tokens of 3 and 5 characters give 1 +
    // 4 + 6 = 11, enough for the 9 of the joined text and a terminator.
    size_t room = 1;
    for (int32_t j = 0; j < getGlossTokenCount(kStore, synset); ++j) {
        room += decodeNode(getGlossToken(kStore, synset, j)).size() + 1;
    }
    std::vector<char> buffer(room);
    int32_t length = getGlossText(kStore, synset, buffer.data());
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::vector<std::pair<int, uint32_t>> listSynsetEdges(int32_t synset) {
    std::vector<std::pair<int, uint32_t>> edges;
    for (int32_t j = 0; j < getSynsetEdgeCount(kStore, synset); ++j) {
        edges.emplace_back(getEdgeCode(kStore, synset, j), getEdgeTarget(kStore, synset, j));
    }
    return edges;
}

std::string joinSynsetEdges(int32_t synset) {
    std::string out;
    for (const auto& [code, target] : listSynsetEdges(synset)) {
        if (!out.empty()) out += ' ';
        out += std::to_string(code) + ":" + std::to_string(target);
    }
    return out;
}

std::vector<int32_t> listEntrySenses(int32_t entry) {
    std::vector<int32_t> senses;
    // The entry test comes first in the condition, so a -1 from a failed find never reaches
    // getSenseCount.
    for (int32_t j = 0; entry >= 0 && j < getSenseCount(kIndex, entry); ++j) {
        senses.push_back(getSenseSynset(kIndex, entry, j));
    }
    return senses;
}

std::string joinEntrySenses(int32_t entry) {
    std::string out;
    for (int32_t synset : listEntrySenses(entry)) {
        if (!out.empty()) out += ' ';
        out += std::to_string(synset);
    }
    return out;
}

void PrintTo(const EntryView& entry, std::ostream* out) {
    *out << '"' << entry.text << "\" (" << entry.pos << ')';
}

std::vector<EntryView> listEntries() {
    std::vector<EntryView> entries;
    for (int32_t e = 0; e < getEntryCount(kIndex); ++e) {
        entries.push_back({getLemmaString(e), getLemmaPos(kIndex, e)});
    }
    return entries;
}

int32_t findEntry(const std::string& lemma, int pos) {
    for (int32_t e = 0; e < getEntryCount(kIndex); ++e) {
        // Only the stored spelling is folded, so a lemma passed with capitals matches nothing. The
        // cheap part of speech test spares decoding the other entries.
        if (getLemmaPos(kIndex, e) == pos && lowerAsciiLetters(getLemmaString(e)) == lemma) {
            return e;
        }
    }
    return -1;
}

int32_t findEntryBySpelling(const std::string& text, int pos) {
    for (int32_t e = 0; e < getEntryCount(kIndex); ++e) {
        if (getLemmaPos(kIndex, e) == pos && getLemmaString(e) == text) return e;
    }
    return -1;
}

std::vector<int32_t> findSynsetsWithWords(const std::vector<std::string>& words) {
    std::vector<int32_t> found;
    for (int32_t s = 0; s < getSynsetCount(kStore); ++s) {
        // Vector equality needs the same count, order and letter case: {"a", "b"} doesn't match
        // {"b", "a"}.
        if (listSynsetWords(s) == words) found.push_back(s);
    }
    return found;
}

}  // namespace imagereading
