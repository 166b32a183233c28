// The companion library against NLTK's reader of the same WordNet files:
// offsets both ways, lexicographer names, definitions and examples, sense
// keys both ways, tag counts, frame ids, lemma-level antonyms and
// pertainyms, instance hypernyms, morphy and the lookup into an array, over
// synsets and forms drawn with a fixed seed
// (tests/oracle/companion_expectations.py); and the lookup in every part of
// speech at once, which searches the index its own way, against the lookup
// part of speech by part of speech over the lemmas of the image.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "VelkX.h"

namespace {

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

std::vector<std::vector<std::string>> readFacts(const char* kind) {
    std::ifstream in(VELK_COMPANION_EXPECTATIONS);
    std::vector<std::vector<std::string>> facts;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields = splitFields(line);
        if (fields.front() == kind) facts.push_back(fields);
    }
    return facts;
}

std::string joinWords(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::string senseKey(int synset, int word) {
    char key[VELKX_TEXT_BUFFER_SIZE];
    EXPECT_EQ(getVelkXSenseKey(synset, word, key, sizeof key, nullptr), VELKX_OK);
    return key;
}

TEST(CompanionOracle, SynsetOffsetsLexNamesDefinitions) {
    auto facts = readFacts("synset");
    ASSERT_GT(facts.size(), 1000u);
    for (const auto& fact : facts) {
        int synset = std::stoi(fact[1]);
        SCOPED_TRACE(synset);
        int offset = -1, number = -1;
        ASSERT_EQ(getVelkXSynsetOffset(synset, &offset), VELKX_OK);
        EXPECT_EQ(offset, std::stoi(fact[2]));
        // The offset names the synset in its own part of speech's file.
        int pos = -1;
        for (int p = PosNoun; p <= PosAdverb; ++p) {
            int back = -1;
            if (getVelkXSynsetAtOffset(p, offset, &back) == VELKX_OK && back == synset) pos = p;
        }
        EXPECT_GE(pos, PosNoun);
        ASSERT_EQ(getVelkXLexFileNumber(synset, &number), VELKX_OK);
        char text[VELKX_TEXT_BUFFER_SIZE];
        ASSERT_EQ(getVelkXLexFileName(number, text, sizeof text, nullptr), VELKX_OK);
        EXPECT_EQ(std::string(text), fact[3]);
        ASSERT_EQ(getVelkXDefinition(synset, text, sizeof text, nullptr), VELKX_OK);
        EXPECT_EQ(std::string(text), fact[4]);
    }
}

TEST(CompanionOracle, Examples) {
    std::map<int, std::vector<std::string>> expected;
    for (const auto& fact : readFacts("example")) expected[std::stoi(fact[1])].push_back(fact[3]);
    for (const auto& fact : readFacts("synset")) expected[std::stoi(fact[1])];
    for (const auto& [synset, examples] : expected) {
        SCOPED_TRACE(synset);
        std::vector<std::string> found;
        ASSERT_EQ(enumVelkXExamples(
                      [](void* host, int, const char* text) {
                          static_cast<std::vector<std::string>*>(host)->push_back(text);
                          return 0;
                      },
                      &found, synset),
                  VELKX_OK);
        EXPECT_EQ(found, examples);
    }
}

TEST(CompanionOracle, SenseKeysBothWaysAndTagCounts) {
    auto facts = readFacts("word");
    ASSERT_GT(facts.size(), 1000u);
    // WordNet 3.1 gives two words of a synset one key ("F" and "f",
    // f%1:10:00::): the key reads back as the first of them.
    std::map<std::pair<int, std::string>, int> firstWithKey;
    for (const auto& fact : facts) {
        firstWithKey.emplace(std::make_pair(std::stoi(fact[1]), fact[3]), std::stoi(fact[2]));
    }
    for (const auto& fact : facts) {
        int synset = std::stoi(fact[1]);
        int word = std::stoi(fact[2]);
        SCOPED_TRACE(fact[3]);
        EXPECT_EQ(senseKey(synset, word), fact[3]);
        int foundSynset = -1, foundWord = -1, count = -1;
        ASSERT_EQ(getVelkXSenseOfKey(fact[3].c_str(), &foundSynset, &foundWord), VELKX_OK);
        EXPECT_EQ(foundSynset, synset);
        EXPECT_EQ(foundWord, firstWithKey.at({synset, fact[3]}));
        ASSERT_EQ(getVelkXTagCount(synset, word, &count), VELKX_OK);
        EXPECT_EQ(count, std::stoi(fact[4]));
    }
}

TEST(CompanionOracle, WordFrames) {
    for (const auto& fact : readFacts("frames")) {
        int synset = std::stoi(fact[1]);
        int word = std::stoi(fact[2]);
        SCOPED_TRACE(synset);
        std::vector<std::string> frames;
        ASSERT_EQ(
            enumVelkXWordFrames(
                [](void* host, int frame, int) {
                    static_cast<std::vector<std::string>*>(host)->push_back(std::to_string(frame));
                    return 0;
                },
                &frames, synset, word),
            VELKX_OK);
        EXPECT_EQ(joinWords(frames), fact[3]);
    }
}

// The keys of the targets of one word's edges of one code.
std::string findWordTargets(int synset, int word, int code) {
    struct Wanted {
        int code;
        std::vector<std::string> keys;
    } wanted{code, {}};
    enumVelkXWordEdges(
        [](void* host, int, int edgeCode, int target, int, int targetWord, int) {
            auto* w = static_cast<Wanted*>(host);
            bool backslash = w->code == Pertainym && edgeCode == DerivedFromAdjective;
            if ((edgeCode == w->code || backslash) && targetWord >= 0)
                w->keys.push_back(senseKey(target, targetWord));
            return 0;
        },
        &wanted, synset, word);
    return joinWords(wanted.keys);
}

TEST(CompanionOracle, LemmaAntonymsAndPertainyms) {
    for (const char* kind : {"antonym", "pertainym"}) {
        for (const auto& fact : readFacts(kind)) {
            int synset = std::stoi(fact[1]);
            int word = std::stoi(fact[2]);
            SCOPED_TRACE(std::string(kind) + " " + fact[1]);
            EXPECT_EQ(findWordTargets(synset, word, kind[0] == 'a' ? Antonym : Pertainym), fact[3]);
        }
    }
}

TEST(CompanionOracle, InstanceHypernyms) {
    for (const auto& fact : readFacts("instance")) {
        int synset = std::stoi(fact[1]);
        SCOPED_TRACE(synset);
        std::vector<std::string> offsets;
        enumVelkXSynsetEdges(
            [](void* host, int, int code, int target, int, int, int instance) {
                int offset = 0;
                if (code == Hypernym && instance) {
                    getVelkXSynsetOffset(target, &offset);
                    static_cast<std::vector<std::string>*>(host)->push_back(std::to_string(offset));
                }
                return 0;
            },
            &offsets, synset);
        // NLTK lists them in an order of its own, not the data line's.
        std::vector<std::string> expected;
        std::stringstream in(fact[2]);
        for (std::string offset; in >> offset;) expected.push_back(offset);
        EXPECT_THAT(offsets, testing::UnorderedElementsAreArray(expected));
    }
}

int noteUnderscoredForm(void* host, int, const char* form) {
    std::string text = form;
    for (char& c : text) c = c == ' ' ? '_' : c;
    static_cast<std::vector<std::string>*>(host)->push_back(text);
    return 0;
}

TEST(CompanionOracle, MorphyOfEveryPartOfSpeech) {
    auto facts = readFacts("morphy");
    ASSERT_GT(facts.size(), 2000u);
    for (const auto& fact : facts) {
        int pos = std::stoi(fact[1]);
        SCOPED_TRACE(fact[2] + " " + fact[1]);
        std::vector<std::string> forms;
        enumVelkXBaseForms(noteUnderscoredForm, &forms, fact[2].c_str(), pos);
        EXPECT_EQ(joinWords(forms), fact[3]);
        // NLTK's lemmatizer: min(morphy's forms, key=len), else the word.
        std::string shortest;
        std::stringstream in(fact[3]);
        for (std::string form; in >> form;) {
            if (shortest.empty() || form.size() < shortest.size()) shortest = form;
        }
        char lemma[VELK_WORD_BUFFER_SIZE];
        int result = getVelkXShortestBaseForm(fact[2].c_str(), pos, lemma, sizeof lemma, nullptr);
        EXPECT_EQ(result, shortest.empty() ? VELKX_NOT_FOUND : VELKX_OK);
        if (result == VELKX_OK) {
            std::vector<std::string> found;
            noteUnderscoredForm(&found, pos, lemma);
            EXPECT_EQ(found[0], shortest);
        }
    }
}

// Every form of the four lists is listed, bases as the files give them;
// and a lemma that is no inflected form is not listed.
TEST(CompanionOracle, EveryExceptionListLine) {
    auto facts = readFacts("exception");
    if (facts.empty() && !readFacts("no-exception-lists").empty()) {
        GTEST_SKIP() << "the release has no exception lists (noun.exc, ...)";
    }
    ASSERT_GT(facts.size(), 5000u);
    for (const auto& fact : facts) {
        int pos = std::stoi(fact[1]);
        SCOPED_TRACE(fact[2] + " " + fact[1]);
        std::vector<std::string> forms;
        EXPECT_EQ(enumVelkXExceptionBases(noteUnderscoredForm, &forms, fact[2].c_str(), pos),
                  VELKX_OK);
        EXPECT_EQ(joinWords(forms), fact[3]);
    }
    std::vector<std::string> forms;
    EXPECT_EQ(enumVelkXExceptionBases(noteUnderscoredForm, &forms, "goose", PosNoun),
              VELKX_NOT_FOUND);
    EXPECT_TRUE(forms.empty());
}

// The synsets of getVelkXLookupSynsets, from a first call with too small
// an array (the size needed) and a second with room for them.
std::vector<int> lookUpSynsets(const std::string& form, int pos, int steps) {
    int first = -7;
    size_t count = 0;
    int result = getVelkXLookupSynsets(form.c_str(), pos, steps, &first, 1, &count);
    EXPECT_TRUE(result == VELKX_OK || result == VELKX_NOT_FOUND || result == VELKX_BUFFER_TOO_SMALL)
        << result;
    if (result != VELKX_BUFFER_TOO_SMALL)
        return count == 0 ? std::vector<int>{} : std::vector{first};
    std::vector<int> synsets(count + 1, -7);
    EXPECT_EQ(
        getVelkXLookupSynsets(form.c_str(), pos, steps, synsets.data(), synsets.size(), &count),
        VELKX_OK);
    EXPECT_EQ(synsets[0], first);
    EXPECT_EQ(synsets[count], -7);  // nothing written past the synsets found
    synsets.resize(count);
    return synsets;
}

std::string joinNumbers(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    for (int number : numbers) texts.push_back(std::to_string(number));
    return joinWords(texts);
}

TEST(CompanionOracle, LookupIntoAnArray) {
    auto facts = readFacts("lookup");
    ASSERT_GT(facts.size(), 5000u);
    for (const auto& fact : facts) {
        SCOPED_TRACE(fact[3] + " " + fact[1] + " " + fact[2]);
        EXPECT_EQ(joinNumbers(lookUpSynsets(fact[3], std::stoi(fact[1]), std::stoi(fact[2]))),
                  fact[4]);
    }
}

std::vector<std::string> gLemmas;

int keepLemma(int, const char* lemma, int) {
    gLemmas.push_back(lemma);
    return 0;
}

// Every lemma of the image once, in the index's order.
std::vector<std::string> listLemmas() {
    gLemmas.clear();
    for (int pos = PosNoun; pos <= PosAdverb; ++pos) {
        enumVelkLemmas(nullptr, nullptr, 1, pos, 0, nullptr, 0, nullptr, 1, keepLemma, 0, 0, 2,
                       nullptr);
    }
    return gLemmas;
}

// Every 29th lemma, as it is, capitalised, inflected, and with hyphens where
// the folded key drops them; each with every set of steps.
TEST(CompanionOracle, LookupInEveryPartOfSpeechAgainstEachPartOfSpeech) {
    std::vector<std::string> lemmas = listLemmas();
    ASSERT_GT(lemmas.size(), 100000u);
    size_t compared = 0;
    for (size_t k = 0; k < lemmas.size(); k += 29) {
        std::string capital = lemmas[k];
        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
        size_t middle = lemmas[k].size() / 2;
        std::string hyphened = lemmas[k].substr(0, middle) + "-" + lemmas[k].substr(middle);
        for (const std::string& form :
             {lemmas[k], capital, lemmas[k] + "s", lemmas[k] + "es", lemmas[k] + "ing", hyphened}) {
            for (int steps = 0; steps <= VELKX_ALL_LOOKUP_STEPS; ++steps) {
                SCOPED_TRACE(form + " " + std::to_string(steps));
                std::vector<int> each;
                for (int pos = PosNoun; pos <= PosAdverb; ++pos) {
                    std::vector<int> found = lookUpSynsets(form, pos, steps);
                    each.insert(each.end(), found.begin(), found.end());
                }
                ASSERT_EQ(lookUpSynsets(form, -1, steps), each);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100000u);
}

// The lookup of every step is enumVelkXSenses's, sense by sense.
TEST(CompanionOracle, LookupOfEveryStepIsTheSensesLookup) {
    auto facts = readFacts("morphy");
    for (const auto& fact : facts) {
        SCOPED_TRACE(fact[2]);
        std::vector<int> senses;
        enumVelkXSenses(
            [](void* host, int, const char*, int, int synset) {
                static_cast<std::vector<int>*>(host)->push_back(synset);
                return 0;
            },
            &senses, fact[2].c_str(), -1);
        EXPECT_EQ(lookUpSynsets(fact[2], -1, VELKX_ALL_LOOKUP_STEPS), senses);
    }
}

// A host's listing of a lemma's senses with their keys and tag counts: each
// sense's word as the lookup reports it, against NLTK's lemma of each synset
// of the index line; the word's own sense number is the one reported.
TEST(CompanionOracle, LookupSensesNameTheirWords) {
    auto facts = readFacts("senses");
    ASSERT_GT(facts.size(), 2500u);
    struct Listing {
        std::vector<std::string> facts;
        int mismatchedNumbers = 0;
    };
    for (const auto& fact : facts) {
        SCOPED_TRACE(fact[2]);
        Listing listing;
        int result = enumVelkXLookupSenses(
            [](void* host, int, const char*, int senseNumber, int synset, int word) {
                auto* listing = static_cast<Listing*>(host);
                int count = -1;
                int number = -1;
                getVelkXTagCount(synset, word, &count);
                getVelkXSenseNumber(synset, word, &number);
                listing->mismatchedNumbers += number != senseNumber;
                listing->facts.push_back(senseKey(synset, word) + ":" + std::to_string(count));
                return 0;
            },
            &listing, fact[2].c_str(), std::stoi(fact[1]), 0);
        EXPECT_EQ(result, VELKX_OK);
        EXPECT_EQ(joinWords(listing.facts), fact[3]);
        EXPECT_EQ(listing.mismatchedNumbers, 0);
    }
}

std::vector<std::string> listWords(int synset) {
    std::vector<std::string> words;
    EXPECT_EQ(enumVelkXSynsetWords(
                  [](void* host, int, const char* word, int, int position) {
                      auto* words = static_cast<std::vector<std::string>*>(host);
                      EXPECT_EQ(position, static_cast<int>(words->size()));
                      words->push_back(word);
                      return 0;
                  },
                  &words, synset),
              VELKX_OK);
    return words;
}

std::string lowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// With every step, the lookup's senses are enumVelkXSenses's, one by one,
// and each word spells the form but for the case of A-Z.
TEST(CompanionOracle, LookupSensesAreTheSensesLookup) {
    struct Sense {
        int pos, senseNumber, synset;
        std::string form;
        bool operator==(const Sense&) const = default;
    };
    struct Found {
        std::vector<Sense> senses;
        int misspelled = 0;
    };
    for (const auto& fact : readFacts("morphy")) {
        SCOPED_TRACE(fact[2]);
        Found plain, withWords;
        enumVelkXSenses(
            [](void* host, int pos, const char* form, int senseNumber, int synset) {
                static_cast<Found*>(host)->senses.push_back({pos, senseNumber, synset, form});
                return 0;
            },
            &plain, fact[2].c_str(), -1);
        enumVelkXLookupSenses(
            [](void* host, int pos, const char* form, int senseNumber, int synset, int word) {
                auto* found = static_cast<Found*>(host);
                found->senses.push_back({pos, senseNumber, synset, form});
                found->misspelled += lowerAscii(listWords(synset).at(word)) != lowerAscii(form);
                return 0;
            },
            &withWords, fact[2].c_str(), -1, VELKX_ALL_LOOKUP_STEPS);
        EXPECT_TRUE(plain.senses == withWords.senses);
        EXPECT_EQ(withWords.misspelled, 0);
    }
}

}  // namespace
