// getVelkXShortestBaseForm and getVelkXLookupForms on a small fixture
// (forms-fixture/: seven nouns and an exception list, some of whose forms
// share their first four letters, three listed on two lines): NLTK's
// lemmatizer, the first of the shortest base forms, the exception list
// before the rules, a form listed twice read both ways, and the buffer and
// argument rules every text call keeps.
#include <gtest/gtest.h>

#include <algorithm>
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

// The text of getVelkXLookupForms as a string, "" for none.
std::string lookUpForms(const char* word, int pos, int steps) {
    char forms[256];
    size_t needed = 0;
    int result = getVelkXLookupForms(word, pos, steps, forms, sizeof forms, &needed);
    if (result == VELKX_NOT_FOUND) return "";
    EXPECT_EQ(result, VELKX_OK) << word;
    return std::string(forms, needed - 1);
}

TEST(FormsFixture, LookupFormsReadAFormListedTwiceBothWays) {
    using namespace std::string_literals;
    struct Case {
        const char* word;
        int pos;
        int steps;
        std::string forms;  // each form's PosCode digit, its text and a NUL
    };
    const Case cases[] = {
        // Both lines' bases, or the last line's alone, as NLTK keeps it.
        {"foxen", PosNoun, VELKX_ALL_LOOKUP_STEPS,
         "0fox\0"s
         "0ox"},
        {"foxen", PosNoun, VELKX_NLTK_LOOKUP_STEPS, "0ox"},
        {"foxen", -1, VELKX_NLTK_LOOKUP_STEPS, "0ox"},
        // The last line's base is no lemma: nothing, and no rule either.
        {"oxes", PosNoun, VELKX_ALL_LOOKUP_STEPS, "0ox"},
        {"oxes", PosNoun, VELKX_NLTK_LOOKUP_STEPS, ""},
        // Two lines alike, and a form listed once: one reading.
        {"cate", PosNoun, VELKX_ALL_LOOKUP_STEPS, "0cat"},
        {"cate", PosNoun, VELKX_NLTK_LOOKUP_STEPS, "0cat"},
        {"oxen", PosNoun, VELKX_NLTK_LOOKUP_STEPS,
         "0ox\0"s
         "0ax"},
        // Without the list's step the last line changes nothing: the rules.
        {"oxes", PosNoun, VelkXRuleStep | VelkXLastLineStep, "0ox"},
        // The rules' forms in their order, the word itself first.
        {"foxes", PosNoun, VELKX_NLTK_LOOKUP_STEPS,
         "0foxe\0"s
         "0fox"},
        {"cats", -1, VELKX_NLTK_LOOKUP_STEPS,
         "0cats\0"s
         "0cat"},
        {"foxes", PosVerb, VELKX_NLTK_LOOKUP_STEPS, ""},
        {"zebras", -1, VELKX_NLTK_LOOKUP_STEPS, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookUpForms(c.word, c.pos, c.steps), c.forms) << c.word << " " << c.steps;
        // The synsets' lookup reads the list the same way: one synset per
        // fixture noun.
        size_t count = 0;
        getVelkXLookupSynsets(c.word, c.pos, c.steps, nullptr, 0, &count);
        EXPECT_EQ(count, static_cast<size_t>(std::count(c.forms.begin(), c.forms.end(), '0')))
            << c.word;
    }
    // The lemmatizer's one call keeps the companion's rule: both lines.
    char lemma[VELK_WORD_BUFFER_SIZE] = "";
    EXPECT_EQ(getVelkXShortestBaseForm("foxen", PosNoun, lemma, sizeof lemma, nullptr), VELKX_OK);
    EXPECT_STREQ(lemma, "ox");
    EXPECT_EQ(getVelkXShortestBaseForm("oxes", PosNoun, lemma, sizeof lemma, nullptr), VELKX_OK);
    EXPECT_STREQ(lemma, "ox");
}

TEST(FormsFixture, LookupFormsKeepTheBufferAndArgumentRules) {
    // "0foxe", "0fox" and their NULs fill 11 bytes exactly.
    char forms[11];
    size_t needed = 0;
    EXPECT_EQ(getVelkXLookupForms("foxes", PosNoun, VELKX_NLTK_LOOKUP_STEPS, forms, sizeof forms,
                                  &needed),
              VELKX_OK);
    EXPECT_EQ(needed, 11u);
    EXPECT_EQ(std::string(forms, sizeof forms), std::string("0foxe\0"
                                                            "0fox\0",
                                                            11));
    needed = 0;
    char small[5] = "xx";
    EXPECT_EQ(getVelkXLookupForms("foxes", PosNoun, VELKX_NLTK_LOOKUP_STEPS, small, sizeof small,
                                  &needed),
              VELKX_BUFFER_TOO_SMALL);
    EXPECT_EQ(needed, 11u);
    EXPECT_STREQ(small, "xx");
    EXPECT_EQ(getVelkXLookupForms("foxes", PosNoun, VELKX_NLTK_LOOKUP_STEPS, nullptr, 0, &needed),
              VELKX_BUFFER_TOO_SMALL);
    needed = 7;
    for (int steps : {16, -1, VELKX_NLTK_LOOKUP_STEPS | 32}) {
        EXPECT_EQ(getVelkXLookupForms("foxes", PosNoun, steps, small, sizeof small, &needed),
                  VELKX_BAD_ARGUMENT)
            << steps;
    }
    EXPECT_EQ(getVelkXLookupForms(nullptr, PosNoun, 0, small, sizeof small, &needed),
              VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXLookupForms("foxes", PosAdverb + 1, 0, small, sizeof small, &needed),
              VELKX_BAD_ARGUMENT);
    EXPECT_EQ(getVelkXLookupForms("foxes", PosNoun, 0, nullptr, 4, &needed), VELKX_BAD_ARGUMENT);
    EXPECT_STREQ(small, "xx");
    EXPECT_EQ(needed, 7u);
}

}  // namespace
