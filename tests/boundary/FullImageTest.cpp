// The exports over the full image against counts of the WordNet files and
// NLTK's reading of them (written by the boundary oracle before this runs).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Velk.h"

namespace {

// The field order follows the word lines of the expectations file, lex id before text, and the
// brace initialisers below depend on it.
struct Word {
    int lexId;
    std::string text;
    bool operator==(const Word&) const = default;
};

void PrintTo(const Word& word, std::ostream* out) {
    *out << word.text << "/" << word.lexId;
}

struct SynsetExpectation {
    int number = 0;
    int pos = 0;
    std::string gloss;
    std::vector<Word> words;
};

// A count or fanout of -1 means that the file held no such line; SetUp refuses to run a test while
// count is not positive.
struct Expectations {
    int count = -1;
    int fanout = -1;
    std::vector<SynsetExpectation> synsets;
};

// Takes the text up to the next tab, or the rest of the line for the last field, so glosses and
// words may contain spaces. Past the end it returns an empty string.
std::string readField(std::istringstream& line) {
    std::string field;
    std::getline(line, field, '\t');
    return field;
}

Expectations readExpectations() {
    Expectations expected;
    // A file that cannot be opened gives no lines and leaves count at -1, which SetUp then
    // reports.
    std::ifstream in(VELK_BOUNDARY_EXPECTATIONS);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string kind = readField(line);
        if (kind == "count") expected.count = std::stoi(readField(line));
        if (kind == "fanout") expected.fanout = std::stoi(readField(line));
        if (kind == "synset") {
            SynsetExpectation synset;
            synset.number = std::stoi(readField(line));
            synset.pos = std::stoi(readField(line));
            synset.gloss = readField(line);
            expected.synsets.push_back(synset);
        }
        if (kind == "word") {
            int lexId = std::stoi(readField(line));
            // A word line belongs to the nearest synset line before it, so the order of lines in
            // the file matters.
            expected.synsets.back().words.push_back({lexId, readField(line)});
        }
    }
    return expected;
}

// The file is read on the first call and kept for the rest of the run.
const Expectations& expectations() {
    static const Expectations expected = readExpectations();
    return expected;
}

std::vector<Word> gWords;
// Kept apart from gWords because the file gives the part of speech once for a synset, not for each
// word.
std::vector<int> gWordPos;

int collectWord(int pos, const char* word, int lexId) {
    gWordPos.push_back(pos);
    gWords.push_back({lexId, word});
    return 0;
}

class BoundaryFullImage : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GT(expectations().count, 0)
            << "no expectations in " << VELK_BOUNDARY_EXPECTATIONS << "; run the oracle first";
    }
};

TEST_F(BoundaryFullImage, CountsEqualThoseOfTheWordNetFiles) {
    EXPECT_EQ(getVelkSynsetCount(), expectations().count);
    EXPECT_EQ(getVelkSenseFanout(), expectations().fanout);
}

TEST_F(BoundaryFullImage, SampledSynsetsHaveNltksWordsAndTheDataLinesGloss) {
    // Guards against a truncated file, with which the loop would check little and still pass.
    ASSERT_GE(expectations().synsets.size(), 300u);
    std::set<int> partsOfSpeech;
    for (const SynsetExpectation& synset : expectations().synsets) {
        partsOfSpeech.insert(synset.pos);
        SCOPED_TRACE("synset " + std::to_string(synset.number));
        gWords.clear();
        gWordPos.clear();
        EXPECT_EQ(enumVelkSynsetWords(collectWord, synset.number), 0);
        EXPECT_EQ(gWords, synset.words);
        EXPECT_THAT(gWordPos, testing::Each(synset.pos));
        // One side is a std::string, so this compares the text and not the address.
        EXPECT_EQ(getVelkSynsetGloss(synset.number), synset.gloss);
    }
    // The sample must reach four distinct parts of speech.
    EXPECT_EQ(partsOfSpeech.size(), 4u);
}

}  // namespace
