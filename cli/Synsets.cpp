// The facts of a synset that the velk commands print: part of speech, words,
// NLTK's name and sense keys.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Commands.h"

VELK_IDENTIFY(sSynsetsId, "Synsets.cpp");

namespace velkcli {

namespace {

constexpr const char* kPosNames[] = {"noun", "verb", "adjective", "adverb"};
// NLTK's letters; satellites have their own.
constexpr char kPosLetters[] = {'n', 'v', 'a', 'r'};

// A synset's words with their lex ids, and its part of speech (-1 for a
// number of no synset).
struct SynsetWords {
    int pos = -1;
    std::vector<std::string> words;
    std::vector<int> lexIds;
};

int keepWord(void* host, int pos, const char* word, int lexId, int) {
    auto* words = static_cast<SynsetWords*>(host);
    words->pos = pos;
    words->words.push_back(word);
    words->lexIds.push_back(lexId);
    return 0;
}

SynsetWords readSynsetWords(int synset) {
    SynsetWords words;
    enumVelkXSynsetWords(keepWord, &words, synset);
    return words;
}

struct EdgeList {
    int source;
    std::vector<Edge> edges;
};

int keepEdge(void* host, int edge, int code, int target, int sourceWord, int targetWord,
             int isInstance) {
    auto* list = static_cast<EdgeList*>(host);
    list->edges.push_back(
        {list->source, edge, code, target, sourceWord, targetWord, isInstance != 0});
    return 0;
}

}  // namespace

const char* namePartOfSpeech(int pos) {
    if (pos < 0 || pos >= kPartsOfSpeech) return "unknown part of speech";
    return kPosNames[pos];
}

std::vector<std::string> listSynsetWords(int synset) {
    return readSynsetWords(synset).words;
}

int findPartOfSpeech(int synset) {
    return readSynsetWords(synset).pos;
}

std::string joinSynsetWords(int synset, size_t limit) {
    std::vector<std::string> words = listSynsetWords(synset);
    std::string joined;
    for (size_t k = 0; k < words.size() && k < limit; ++k) {
        if (k != 0) joined += ", ";
        joined += words[k];
    }
    if (words.size() > limit) joined += ", ...";
    return joined;
}

// The first word lower-cased, underscores for spaces, the part of speech and
// that word's sense number, as NLTK's reader names synsets.
std::string nameSynset(int synset) {
    SynsetWords words = readSynsetWords(synset);
    int senseNumber = 0;
    int isSatellite = 0;
    if (words.words.empty() || getVelkXSenseNumber(synset, 0, &senseNumber) != VELKX_OK ||
        getVelkXSatellite(synset, &isSatellite) != VELKX_OK) {
        return "";
    }
    std::string name = lowerAscii(words.words[0]);
    for (char& c : name) c = c == ' ' ? '_' : c;
    char suffix[24];
    char letter = isSatellite ? 's' : kPosLetters[words.pos];
    std::snprintf(suffix, sizeof suffix, ".%c.%02d", letter, senseNumber + 1);
    return name + suffix;
}

// Most texts fit the buffer of a first call; a longer one (a gloss of the
// Open English WordNet) is asked for again at its size.
std::string readSynsetText(SynsetTextCall call, int synset) {
    char text[VELKX_TEXT_BUFFER_SIZE];
    size_t needed = 0;
    int result = call(synset, text, sizeof text, &needed);
    if (result == VELKX_OK) return text;
    if (result != VELKX_BUFFER_TOO_SMALL) return "";
    std::string longer(needed, '\0');
    if (call(synset, longer.data(), longer.size(), nullptr) != VELKX_OK) return "";
    longer.pop_back();
    return longer;
}

int findWordOfLemma(int synset, std::string_view lemma) {
    std::vector<std::string> words = listSynsetWords(synset);
    for (size_t k = 0; k < words.size(); ++k) {
        if (equalIgnoringCase(words[k], lemma)) return static_cast<int>(k);
    }
    return -1;
}

std::string findSenseKey(int synset, int word) {
    char key[VELKX_TEXT_BUFFER_SIZE];
    if (getVelkXSenseKey(synset, word, key, sizeof key, nullptr) != VELKX_OK) return "";
    return key;
}

std::string findFrameText(int frame) {
    char text[VELKX_TEXT_BUFFER_SIZE] = "";
    getVelkXFrameText(frame, text, sizeof text, nullptr);
    return text;
}

int findTagCount(int synset, int word) {
    int count = 0;
    getVelkXTagCount(synset, word, &count);
    return count;
}

std::string showSynset(int synset, const Options& options) {
    std::string shown;
    if (options.offsets) {
        int offset = 0;
        getVelkXSynsetOffset(synset, &offset);
        char text[16];
        std::snprintf(text, sizeof text, "{%08d} ", offset);
        shown += text;
    }
    int number = 0;
    char lexFile[VELKX_TEXT_BUFFER_SIZE] = "";
    if (options.lexFiles && getVelkXLexFileNumber(synset, &number) == VELKX_OK &&
        getVelkXLexFileName(number, lexFile, sizeof lexFile, nullptr) == VELKX_OK) {
        shown.append("<").append(lexFile).append("> ");
    }
    SynsetWords read = readSynsetWords(synset);
    const std::vector<std::string>& words = read.words;
    const std::vector<int>& lexIds = read.lexIds;
    for (size_t k = 0; k < words.size(); ++k) {
        if (k != 0) shown += ", ";
        shown += words[k];
        // wn -a writes a word's lex id after it when it is not 0.
        if (options.lexFiles && lexIds[k] != 0) shown += std::to_string(lexIds[k]);
        int senseNumber = 0;
        if (options.senseNumbers &&
            getVelkXSenseNumber(synset, static_cast<int>(k), &senseNumber) == VELKX_OK)
            shown.append("#").append(std::to_string(senseNumber + 1));
    }
    if (options.glosses)
        shown.append(" -- (").append(readSynsetText(getVelkXGloss, synset)).append(")");
    return shown;
}

// A damaged image is no answer to print from: the command ends with the
// companion's reason instead of indexing a word the synset lacks.
std::vector<Edge> listEdges(int synset) {
    EdgeList list{synset, {}};
    int result = enumVelkXSynsetEdges(keepEdge, &list, synset);
    if (result == VELKX_BAD_IMAGE) {
        std::fprintf(errorStream(), "velk: synset %d: %s\n", synset, getVelkXResultText(result));
        std::exit(kDamagedImage);
    }
    return list.edges;
}

}  // namespace velkcli
