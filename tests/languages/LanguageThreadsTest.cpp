// The languages' calls from eight threads at once, the very first one
// included (the one that loads libvelkl): every thread gets the answers one
// thread alone gets. The program loads libvelkx from the folder given as
// its argument (the fixture's, with its libvelkl beside it), as a host that
// opens the library itself.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "VelkX.h"

namespace {

const char* gFolder = nullptr;

struct Calls {
    decltype(&getVelkXLanguageCount) count;
    decltype(&findVelkXLanguage) find;
    decltype(&enumVelkXLanguageSynsets) synsets;
    decltype(&enumVelkXSynsetLanguageTexts) texts;
    decltype(&getVelkXLanguageText) text;
};

Calls openCalls() {
    std::string path = std::string(gFolder) + "/libvelkx.so.0";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    Calls calls{};
    if (handle == nullptr) return calls;
    calls.count = reinterpret_cast<decltype(calls.count)>(dlsym(handle, "getVelkXLanguageCount"));
    calls.find = reinterpret_cast<decltype(calls.find)>(dlsym(handle, "findVelkXLanguage"));
    calls.synsets =
        reinterpret_cast<decltype(calls.synsets)>(dlsym(handle, "enumVelkXLanguageSynsets"));
    calls.texts =
        reinterpret_cast<decltype(calls.texts)>(dlsym(handle, "enumVelkXSynsetLanguageTexts"));
    calls.text = reinterpret_cast<decltype(calls.text)>(dlsym(handle, "getVelkXLanguageText"));
    return calls;
}

// Everything the fixture answers, as one text: the languages, each one's
// licence, the synsets of a few lemmas and every text of those synsets.
std::string answerAll(const Calls& calls) {
    std::string answer;
    int count = -1;
    int result = calls.count(&count);
    answer += std::to_string(result) + " " + std::to_string(count) + "\n";
    const char* const lemmas[] = {"chien", "CHIEN", "École", "ΣΚΎΛΟΣ", "cabot", "fantôme"};
    for (int language = 0; language < count; ++language) {
        char text[256];
        calls.text(language, VelkXLanguageLicence, text, sizeof text, nullptr);
        answer += text;
        for (const char* lemma : lemmas) {
            std::vector<int> synsets;
            int result = calls.synsets(
                [](void* host, int synset) {
                    static_cast<std::vector<int>*>(host)->push_back(synset);
                    return 0;
                },
                &synsets, lemma, language);
            answer += ' ';
            answer += std::to_string(result);
            for (int synset : synsets) {
                answer += ' ';
                answer += std::to_string(synset);
                for (int kind = VelkXLanguageLemmas; kind <= VelkXLanguageExamples; ++kind) {
                    calls.texts(
                        [](void* host, int, const char* t) {
                            *static_cast<std::string*>(host) += std::string("|") + t;
                            return 0;
                        },
                        &answer, synset, language, kind);
                }
            }
        }
        answer += "\n";
    }
    int gamma = -1;
    result = calls.find("fra_gamma", &gamma);
    answer += std::to_string(result) + " " + std::to_string(gamma);
    return answer;
}

TEST(LanguageThreads, EightThreadsFromTheFirstCallGetOneThreadsAnswers) {
    ASSERT_NE(gFolder, nullptr) << "give the folder of libvelkx.so.0 and its libvelkl";
    Calls calls = openCalls();
    ASSERT_NE(calls.count, nullptr);
    std::vector<std::string> answers(8);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < answers.size(); ++k) {
        threads.emplace_back([&calls, &answers, k] {
            for (int round = 0; round < 50; ++round) {
                std::string answer = answerAll(calls);
                if (round == 0) answers[k] = answer;
                if (answer != answers[k]) answers[k] = "changed in round " + std::to_string(round);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::string alone = answerAll(calls);
    EXPECT_NE(alone.find("0 3\n"), std::string::npos) << alone;  // three languages
    for (const std::string& answer : answers) EXPECT_EQ(answer, alone);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) gFolder = argv[1];
    return RUN_ALL_TESTS();
}
