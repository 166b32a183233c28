// The companion's own copies of what the image holds another way, on every
// synset of the image: each gloss and each word as the run-time library
// decodes them from the trie (getVelkSynsetGloss, enumVelkSynsetWords), and
// each word's sense number as the lemma lookup numbers the lemma's senses
// (enumVelkXLookupSenses).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Velk.h"
#include "VelkX.h"

namespace {

std::string readGloss(int synset) {
    size_t needed = 0;
    std::string gloss(VELKX_TEXT_BUFFER_SIZE, '\0');
    int result = getVelkXGloss(synset, gloss.data(), gloss.size(), &needed);
    if (result == VELKX_BUFFER_TOO_SMALL) {
        gloss.resize(needed);
        result = getVelkXGloss(synset, gloss.data(), gloss.size(), &needed);
    }
    EXPECT_EQ(result, VELKX_OK);
    gloss.resize(needed - 1);
    return gloss;
}

// The edition's whole gloss may run past the one the image keeps, which is
// cut to the gloss buffer; WordNet's files hold none that long.
TEST(CompanionStoredTables, EveryGlossAsTheTrieSpellsIt) {
    int cut = 0;
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        std::string kept = getVelkSynsetGloss(synset);
        std::string whole = readGloss(synset);
        ASSERT_EQ(whole.substr(0, kept.size()), kept) << "synset " << synset;
        if (whole.size() != kept.size()) {
            ASSERT_GE(kept.size() + 4, static_cast<size_t>(VELK_GLOSS_BUFFER_SIZE - 1))
                << "synset " << synset;
            ++cut;
        }
    }
    EXPECT_LT(cut, 100);
}

struct SynsetWords {
    int pos = -1;
    std::vector<std::string> texts;
};

int keepWord(void* host, int pos, const char* word, int, int) {
    auto* words = static_cast<SynsetWords*>(host);
    words->pos = pos;
    words->texts.push_back(word);
    return 0;
}

// enumVelkSynsetWords takes no host pointer.
std::vector<std::string> gDecodedWords;

int keepDecodedWord(int, const char* word, int) {
    gDecodedWords.push_back(word);
    return 0;
}

TEST(CompanionStoredTables, EveryWordAsTheTrieSpellsIt) {
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        gDecodedWords.clear();
        enumVelkSynsetWords(keepDecodedWord, synset);
        SynsetWords words;
        ASSERT_EQ(enumVelkXSynsetWords(keepWord, &words, synset), VELKX_OK);
        ASSERT_EQ(words.texts, gDecodedWords) << "synset " << synset;
    }
}

// The sense number the lookup gives each (synset, word) it reports.
using Numbers = std::map<std::pair<int, int>, int>;

int keepNumber(void* host, int, const char*, int senseNumber, int synset, int word) {
    (*static_cast<Numbers*>(host))[{synset, word}] = senseNumber;
    return 0;
}

// The lookup reports the first of a synset's words that spell the lemma, so
// a later word of the same spelling is held to the first one's number.
TEST(CompanionStoredTables, EveryWordsSenseNumberAsTheLookupCountsIt) {
    int checked = 0;
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        SynsetWords words;
        ASSERT_EQ(enumVelkXSynsetWords(keepWord, &words, synset), VELKX_OK);
        for (size_t word = 0; word < words.texts.size(); ++word) {
            Numbers numbers;
            ASSERT_EQ(enumVelkXLookupSenses(keepNumber, &numbers, words.texts[word].c_str(),
                                            words.pos, 0),
                      VELKX_OK);
            int reported = -1;
            for (const auto& [sense, number] : numbers) {
                if (sense.first == synset) reported = number;
            }
            int number = -7;
            ASSERT_EQ(getVelkXSenseNumber(synset, static_cast<int>(word), &number), VELKX_OK);
            ASSERT_EQ(number, reported) << words.texts[word] << " in synset " << synset;
            ++checked;
        }
    }
    EXPECT_GT(checked, getVelkSynsetCount());
}

}  // namespace
