// The companion library against Debian's wn, Princeton's browser, run on
// the same dictionary (tests/oracle/wn_expectations.py): the tag count wn
// prints before each sense of a word, and the generic frames or example
// sentences it prints for each sense of a verb.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sWnTestId, "WnTest.cpp");

namespace {

using Fields = std::vector<std::string>;

std::vector<Fields> readRecords(const std::string& kind) {
    std::ifstream in(VELK_WN_EXPECTATIONS);
    std::vector<Fields> records;
    for (std::string line; std::getline(in, line);) {
        Fields fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (!fields.empty() && fields[0] == kind) records.push_back(fields);
    }
    return records;
}

struct SenseSearch {
    std::string word;
    int wanted;  // sense number from 0
    int synset = -1;
};

int noteSense(void* host, int, const char* form, int senseNumber, int synset) {
    SenseSearch* search = static_cast<SenseSearch*>(host);
    if (form == search->word && senseNumber == search->wanted) search->synset = synset;
    return 0;
}

// A sense, numbered from 1 as wn numbers it: the synset and the word's
// position in it, found through the sense keys, whose lemma is the word
// lower-cased with underscores; {-1, -1} when the library has no such sense.
std::pair<int, int> findSense(const std::string& word, int pos, int sense) {
    SenseSearch search{word, sense - 1};
    enumVelkXSenses(noteSense, &search, word.c_str(), pos);
    if (search.synset < 0) return {-1, -1};
    char key[VELKX_TEXT_BUFFER_SIZE];
    for (int position = 0;
         getVelkXSenseKey(search.synset, position, key, sizeof key, nullptr) == VELKX_OK;
         ++position) {
        if (std::string(key).starts_with(word + "%")) return {search.synset, position};
    }
    return {search.synset, -1};
}

TEST(CompanionWn, TagCountsOfTheOverview) {
    std::vector<Fields> records = readRecords("tags");
    ASSERT_GT(records.size(), 100u);
    for (const Fields& r : records) {
        SCOPED_TRACE("wn " + r[2] + " -over, pos " + r[1] + " sense " + r[3]);
        auto [synset, word] = findSense(r[2], std::stoi(r[1]), std::stoi(r[3]));
        ASSERT_GE(word, 0);
        int count = -1;
        EXPECT_EQ(getVelkXTagCount(synset, word, &count), VELKX_OK);
        EXPECT_EQ(count, std::stoi(r[4]));
    }
}

int keepFrame(void* host, int frame, int) {
    char text[VELKX_TEXT_BUFFER_SIZE];
    EXPECT_EQ(getVelkXFrameText(frame, text, sizeof text, nullptr), VELKX_OK);
    static_cast<std::vector<std::string>*>(host)->push_back(text);
    return 0;
}

// wn lists a sense's frames by frame number, the library in the data line's
// order (the synset's, then the word's own): the two are compared as sets.
TEST(CompanionWn, VerbFramesOfEachSense) {
    std::vector<Fields> records = readRecords("frames");
    ASSERT_GT(records.size(), 50u);
    for (const Fields& r : records) {
        SCOPED_TRACE("wn " + r[1] + " -framv, sense " + r[2]);
        auto [synset, word] = findSense(r[1], PosVerb, std::stoi(r[2]));
        ASSERT_GE(word, 0);
        std::vector<std::string> expected(r.begin() + 3, r.end());
        std::vector<std::string> found;
        EXPECT_EQ(enumVelkXWordFrames(keepFrame, &found, synset, word), VELKX_OK);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
}

int keepSentence(void* host, int number, const char* sentence) {
    auto* found = static_cast<std::vector<std::string>*>(host);
    EXPECT_EQ(number, static_cast<int>(found->size()));
    found->push_back(sentence);
    return 0;
}

// The senses wn shows with example sentences, the word in each as wn puts
// it; a sense wn shows frames for has no sentence. A release without
// sents.vrb (WordNet 3.1) has none to show: wn shows frames for every sense,
// and the library answers that the release holds no sentences.
TEST(CompanionWn, ExampleSentencesOfVerbSenses) {
    const int answer = VELK_RELEASE_SENTENCES ? VELKX_OK : VELKX_NOT_IN_RELEASE;
    for (const char* kind : {"sentences", "frames"}) {
        std::vector<Fields> records = readRecords(kind);
        if (!VELK_RELEASE_SENTENCES && std::string(kind) == "sentences") {
            EXPECT_EQ(records.size(), 0u);
            continue;
        }
        ASSERT_GT(records.size(), 20u);
        for (const Fields& r : records) {
            SCOPED_TRACE("wn " + r[1] + " -framv, sense " + r[2]);
            auto [synset, word] = findSense(r[1], PosVerb, std::stoi(r[2]));
            ASSERT_GE(word, 0);
            std::vector<std::string> found;
            EXPECT_EQ(enumVelkXFrameSentences(keepSentence, &found, synset, word), answer);
            if (std::string(kind) == "frames") {
                EXPECT_EQ(found, std::vector<std::string>());
            } else {
                EXPECT_EQ(found, std::vector<std::string>(r.begin() + 3, r.end()));
            }
        }
    }
}

}  // namespace
