// getVelkXSynsetRecord against the calls it stands in for, on every synset
// of the image: the fixed fields against getVelkXSynsetOffset,
// getVelkXSatellite, getVelkXLexFileNumber and getVelkXSenseNumber, the
// words against enumVelkXSynsetWords, the edges against
// enumVelkXSynsetEdges, the definition against getVelkXDefinition; every
// choice of parts laid out as the header says; the sizes it reports are
// exact, and a buffer one short of either leaves both untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VelkX.h"

namespace {

// A synset as the single calls give it, in the record's layout.
struct Expected {
    std::vector<int> fields;
    std::vector<int> lexIds;
    std::vector<int> edges;
    std::string words;  // each text with its NUL
    std::string definition;
};

int keepWord(void* host, int, const char* word, int lexId, int) {
    auto* expected = static_cast<Expected*>(host);
    expected->lexIds.push_back(lexId);
    expected->words += word;
    expected->words += '\0';
    return 0;
}

int keepEdge(void* host, int, int code, int target, int sourceWord, int targetWord,
             int isInstance) {
    auto* expected = static_cast<Expected*>(host);
    expected->edges.insert(expected->edges.end(),
                           {code, target, sourceWord, targetWord, isInstance});
    return 0;
}

int readInt(int (*call)(int, int*), int synset) {
    int value = -7;
    EXPECT_EQ(call(synset, &value), VELKX_OK);
    return value;
}

Expected expectSynset(int synset) {
    Expected expected;
    EXPECT_EQ(enumVelkXSynsetWords(keepWord, &expected, synset), VELKX_OK);
    EXPECT_EQ(enumVelkXSynsetEdges(keepEdge, &expected, synset), VELKX_OK);
    int sense = -7;
    EXPECT_EQ(getVelkXSenseNumber(synset, 0, &sense), VELKX_OK);
    std::vector<char> definition(VELKX_TEXT_BUFFER_SIZE * 4);
    EXPECT_EQ(getVelkXDefinition(synset, definition.data(), definition.size(), nullptr), VELKX_OK);
    expected.definition = definition.data();
    expected.fields = {0,
                       readInt(getVelkXSatellite, synset),
                       readInt(getVelkXSynsetOffset, synset),
                       readInt(getVelkXLexFileNumber, synset),
                       sense,
                       static_cast<int>(expected.lexIds.size()),
                       static_cast<int>(expected.edges.size() / VELKX_RECORD_EDGE_FIELDS)};
    return expected;
}

// The record the header lays out for parts, from the single calls' answers.
void layOut(const Expected& expected, int parts, std::vector<int>* numbers, std::string* text) {
    *numbers = expected.fields;
    text->clear();
    if (parts & VelkXRecordWords) {
        numbers->insert(numbers->end(), expected.lexIds.begin(), expected.lexIds.end());
        *text += expected.words;
    }
    if (parts & VelkXRecordEdges) {
        numbers->insert(numbers->end(), expected.edges.begin(), expected.edges.end());
    }
    if (parts & VelkXRecordDefinition) {
        *text += expected.definition;
        *text += '\0';
    }
}

int partOfSpeech(int synset) {
    int pos = -1;
    auto keepPos = [](void* host, int p, const char*, int, int) {
        *static_cast<int*>(host) = p;
        return 1;
    };
    enumVelkXSynsetWords(keepPos, &pos, synset);
    return pos;
}

// A record into buffers of exactly the sizes it reports.
struct Record {
    int result;
    std::vector<int> numbers;
    std::string text;
};

Record readRecord(int synset, int parts) {
    size_t count = 0, bytes = 0;
    EXPECT_EQ(getVelkXSynsetRecord(synset, parts, nullptr, 0, &count, nullptr, 0, &bytes),
              VELKX_BUFFER_TOO_SMALL);
    Record record{VELKX_OK, std::vector<int>(count, -99), std::string(bytes, '#')};
    size_t countAgain = 0, bytesAgain = 0;
    record.result = getVelkXSynsetRecord(synset, parts, record.numbers.data(), count, &countAgain,
                                         record.text.data(), bytes, &bytesAgain);
    EXPECT_EQ(countAgain, count);
    EXPECT_EQ(bytesAgain, bytes);
    return record;
}

TEST(CompanionSynsetRecord, EverySynsetAsTheSingleCallsGiveIt) {
    int count = getVelkSynsetCount();
    size_t mostEdges = 0, longestText = 0;
    for (int synset = 0; synset < count; ++synset) {
        Expected expected = expectSynset(synset);
        expected.fields[VelkXRecordPos] = partOfSpeech(synset);
        std::vector<int> numbers;
        std::string text;
        layOut(expected, VELKX_ALL_RECORD_PARTS, &numbers, &text);
        Record record = readRecord(synset, VELKX_ALL_RECORD_PARTS);
        ASSERT_EQ(record.result, VELKX_OK) << synset;
        ASSERT_EQ(record.numbers, numbers) << synset;
        ASSERT_EQ(record.text, text) << synset;
        mostEdges = std::max(mostEdges, expected.edges.size() / VELKX_RECORD_EDGE_FIELDS);
        longestText = std::max(longestText, text.size());
    }
    // The sweep met synsets past any one-size-fits-all buffer a host might
    // guess.
    EXPECT_GT(mostEdges, 200u);
    EXPECT_GT(longestText, static_cast<size_t>(VELKX_TEXT_BUFFER_SIZE));
}

// Every choice of parts, on synsets of each part of speech spread over the
// image: the fixed fields always, each part in its place.
TEST(CompanionSynsetRecord, EachChoiceOfPartsInItsPlace) {
    int count = getVelkSynsetCount();
    for (int synset = 0; synset < count; synset += 997) {
        Expected expected = expectSynset(synset);
        expected.fields[VelkXRecordPos] = partOfSpeech(synset);
        for (int parts = 0; parts <= VELKX_ALL_RECORD_PARTS; ++parts) {
            SCOPED_TRACE(std::to_string(synset) + " parts " + std::to_string(parts));
            std::vector<int> numbers;
            std::string text;
            layOut(expected, parts, &numbers, &text);
            Record record = readRecord(synset, parts);
            EXPECT_EQ(record.result, VELKX_OK);
            EXPECT_EQ(record.numbers, numbers);
            EXPECT_EQ(record.text, text);
        }
    }
}

// A buffer one short of what either part needs, and null buffers of size
// 0 asking for both sizes: VELKX_BUFFER_TOO_SMALL, neither buffer written,
// the sizes reported; a null sizes pointer is allowed.
TEST(CompanionSynsetRecord, ABufferTooSmallLeavesBothUntouched) {
    const int synset = getVelkSynsetCount() / 2;
    Record fits = readRecord(synset, VELKX_ALL_RECORD_PARTS);
    ASSERT_EQ(fits.result, VELKX_OK);
    const size_t count = fits.numbers.size(), bytes = fits.text.size();
    for (auto [numberCount, textSize] :
         {std::pair{count - 1, bytes}, std::pair{count, bytes - 1}, std::pair{size_t{0}, bytes}}) {
        SCOPED_TRACE(std::to_string(numberCount) + " " + std::to_string(textSize));
        std::vector<int> numbers(count, -99);
        std::string text(bytes, '#');
        size_t countNeeded = 0, bytesNeeded = 0;
        EXPECT_EQ(getVelkXSynsetRecord(synset, VELKX_ALL_RECORD_PARTS, numbers.data(), numberCount,
                                       &countNeeded, text.data(), textSize, &bytesNeeded),
                  VELKX_BUFFER_TOO_SMALL);
        EXPECT_EQ(numbers, std::vector<int>(count, -99));
        EXPECT_EQ(text, std::string(bytes, '#'));
        EXPECT_EQ(countNeeded, count);
        EXPECT_EQ(bytesNeeded, bytes);
    }
    std::vector<int> numbers(count);
    std::string text(bytes, '#');
    EXPECT_EQ(getVelkXSynsetRecord(synset, VELKX_ALL_RECORD_PARTS, numbers.data(), count, nullptr,
                                   text.data(), bytes, nullptr),
              VELKX_OK);
    EXPECT_EQ(numbers, fits.numbers);
    EXPECT_EQ(text, fits.text);
    // Without words or definition no text is written: none is needed.
    size_t bytesNeeded = 7;
    EXPECT_EQ(getVelkXSynsetRecord(synset, VelkXRecordEdges, numbers.data(), count, nullptr,
                                   nullptr, 0, &bytesNeeded),
              VELKX_OK);
    EXPECT_EQ(bytesNeeded, 0u);
}

}  // namespace
