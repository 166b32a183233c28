// getVelkXShortestBaseForm on a small fixture (forms-fixture/: seven
// nouns and an exception list, some of whose forms share their first four
// letters): NLTK's lemmatizer, the first of the shortest base forms, the
// exception list before the rules, and the buffer and argument rules every
// text call keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Velk.h"
#include "VelkIdentify.h"
#include "VelkX.h"

VELK_IDENTIFY(sFormsFixtureTestId, "FormsFixtureTest.cpp");

namespace {

TEST(FormsFixture, ShortestBaseFormAsNltksLemmatizer) {
    struct Case {
        const char* word;
        const char* lemma;  // null: none, NLTK's lemmatizer answers the word
    };
    const Case cases[] = {
        // -s gives foxe, -xes fox: the shorter, though found second.
        {"foxes", "fox"},
        // The word itself is a lemma, and so is what -s makes of it.
        {"cats", "cat"},
        // The list's bases ox and ax, as long as each other: the first.
        {"oxen", "ox"},
        {"geese", "goose"},
        // Listed with a base that is no lemma: the list stops the rules,
        // which would make the lemma ax.
        {"axes", nullptr},
        {"zebras", nullptr},
        {"fox", "fox"},
        // Listed forms of one first four letters, or fewer, each found
        // whole: gee, geese and geeses; geesex is not listed and no rule
        // ends it, nor oxe, shorter than oxen.
        {"gee", "goose"},
        {"geeses", "goose"},
        {"geesex", nullptr},
        {"axe", "ax"},
        {"oxe", nullptr},
    };
    for (const Case& c : cases) {
        char lemma[VELK_WORD_BUFFER_SIZE] = "unwritten";
        size_t needed = 0;
        int result = getVelkXShortestBaseForm(c.word, PosNoun, lemma, sizeof lemma, &needed);
        if (c.lemma == nullptr) {
            EXPECT_EQ(result, VELKX_NOT_FOUND) << c.word;
            EXPECT_STREQ(lemma, "unwritten") << c.word;
            EXPECT_EQ(needed, 0u) << c.word;
        } else {
            EXPECT_EQ(result, VELKX_OK) << c.word;
            EXPECT_STREQ(lemma, c.lemma) << c.word;
            EXPECT_EQ(needed, std::strlen(c.lemma) + 1) << c.word;
        }
    }
    // The fixture has no verbs.
    char lemma[VELK_WORD_BUFFER_SIZE];
    EXPECT_EQ(getVelkXShortestBaseForm("foxes", PosVerb, lemma, sizeof lemma, nullptr),
              VELKX_NOT_FOUND);
}

TEST(FormsFixture, ShortestBaseFormKeepsTheBufferRules) {
    char lemma[4] = "xx";
    size_t needed = 0;
    EXPECT_EQ(getVelkXShortestBaseForm("foxes", PosNoun, lemma, 3, &needed),
              VELKX_BUFFER_TOO_SMALL);
    EXPECT_EQ(needed, 4u);
    EXPECT_STREQ(lemma, "xx");
    needed = 0;
    EXPECT_EQ(getVelkXShortestBaseForm("foxes", PosNoun, nullptr, 0, &needed),
              VELKX_BUFFER_TOO_SMALL);
    EXPECT_EQ(needed, 4u);
    EXPECT_EQ(getVelkXShortestBaseForm("foxes", PosNoun, lemma, sizeof lemma, nullptr), VELKX_OK);
    EXPECT_STREQ(lemma, "fox");
}

TEST(FormsFixture, ShortestBaseFormRefusesBadArguments) {
    char lemma[VELK_WORD_BUFFER_SIZE] = "unwritten";
    size_t needed = 7;
    EXPECT_EQ(getVelkXShortestBaseForm(nullptr, PosNoun, lemma, sizeof lemma, &needed),
              VELKX_BAD_ARGUMENT);
    for (int pos : {-1, PosAdverb + 1}) {
        EXPECT_EQ(getVelkXShortestBaseForm("foxes", pos, lemma, sizeof lemma, &needed),
                  VELKX_BAD_ARGUMENT)
            << pos;
    }
    EXPECT_EQ(getVelkXShortestBaseForm("foxes", PosNoun, nullptr, 4, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_STREQ(lemma, "unwritten");
    EXPECT_EQ(needed, 7u);
}

}  // namespace
