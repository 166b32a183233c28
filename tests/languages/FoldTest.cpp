// The lemma fold (languages/Fold.cpp) against Python's str.lower(): the
// cases run_fold_test.py writes, every one folded alike; NFC against
// utf8proc's own normalisation of a few spellings; the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Fold.h"

namespace {

std::string fromHex(const std::string& hex) {
    std::string text;
    for (size_t k = 0; k + 1 < hex.size(); k += 2) {
        text += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    }
    return text;
}

std::string toHex(const std::string& text) {
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

const char* gCasesFile = nullptr;

TEST(Fold, AgreesWithPythonOnEveryCase) {
    ASSERT_NE(gCasesFile, nullptr) << "run by run_fold_test.py, which writes the cases";
    std::ifstream in(gCasesFile);
    ASSERT_TRUE(in) << gCasesFile;
    std::string line;
    int64_t cases = 0;
    int64_t failures = 0;
    char out[velkl::kKeyBufferSize];
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        std::string text = fromHex(line.substr(0, tab));
        std::string expected = fromHex(line.substr(tab + 1));
        size_t length = 0;
        ++cases;
        if (text.size() > velkl::kMaxLemmaBytes) continue;
        bool folded = velkl::foldLemma(text, out, &length);
        if (!folded || std::string(out, length) != expected) {
            if (++failures <= 20) {
                ADD_FAILURE() << "fold of " << toHex(text) << ": "
                              << toHex(std::string(out, length)) << ", Python " << toHex(expected);
            }
        }
    }
    EXPECT_GT(cases, 1100000);
    EXPECT_EQ(failures, 0);
}

TEST(Fold, NfcComposesAndOrders) {
    struct Case {
        const char* text;
        const char* nfc;
    };
    const Case cases[] = {
        {"e\xCC\x81"
         "cole",
         "\xC3\xA9"
         "cole"},  // e and a combining acute: é
        {"\xCF\x83\xCE\xBA\xCF\x85\xCC\x81", "\xCF\x83\xCE\xBA\xCF\x8D"},  // σκυ + acute: σκύ
        // A dot below and a dot above, in either order: the one NFC.
        {"q\xCC\x87\xCC\xA3", "q\xCC\xA3\xCC\x87"},
        {"plain", "plain"},
    };
    char out[velkl::kKeyBufferSize];
    for (const Case& c : cases) {
        size_t length = 0;
        ASSERT_TRUE(velkl::normalizeNfc(c.text, out, &length)) << c.text;
        EXPECT_EQ(std::string(out, length), c.nfc) << c.text;
    }
}

TEST(Fold, RefusesWhatIsNoLemma) {
    const std::string refused[] = {
        "\xFF",                                       // no UTF-8 byte
        "\xC3",                                       // a sequence cut short
        "\xED\xA0\x80",                               // a surrogate
        "\xC0\xAF",                                   // an overlong form
        std::string(velkl::kMaxLemmaBytes + 1, 'a'),  // too long
    };
    char out[velkl::kKeyBufferSize];
    for (const std::string& text : refused) {
        size_t length = 7;
        EXPECT_FALSE(velkl::foldLemma(text, out, &length)) << toHex(text);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(out[0], '\0');
        EXPECT_FALSE(velkl::normalizeNfc(text, out, &length)) << toHex(text);
    }
    size_t length = 0;
    EXPECT_TRUE(velkl::foldLemma(std::string(velkl::kMaxLemmaBytes, 'A'), out, &length));
    EXPECT_EQ(length, velkl::kMaxLemmaBytes);
}

// A lemma within the limit whose fold or NFC form is not: each result must
// again be a text both functions take, so the longer form is refused.
TEST(Fold, RefusesAKeyLongerThanTheLimit) {
    struct Case {
        std::string unit;  // repeated up to the limit
        bool folds;
        bool normalizes;
    };
    const Case cases[] = {
        {"\xC4\xB0", false, true},      // U+0130 lowers to i and a combining dot
        {"\xE0\xA5\x98", true, false},  // U+0958 decomposes and does not compose again
    };
    char out[velkl::kKeyBufferSize];
    for (const Case& c : cases) {
        std::string text;
        while (text.size() + c.unit.size() <= velkl::kMaxLemmaBytes) text += c.unit;
        size_t length = 7;
        EXPECT_EQ(velkl::foldLemma(text, out, &length), c.folds) << toHex(c.unit);
        EXPECT_EQ(length == 0, !c.folds);
        length = 7;
        EXPECT_EQ(velkl::normalizeNfc(text, out, &length), c.normalizes) << toHex(c.unit);
        EXPECT_EQ(length == 0, !c.normalizes);
        // Within half the limit, both succeed.
        std::string half = text.substr(0, text.size() / 2 / c.unit.size() * c.unit.size());
        EXPECT_TRUE(velkl::foldLemma(half, out, &length)) << toHex(c.unit);
        EXPECT_TRUE(velkl::normalizeNfc(half, out, &length)) << toHex(c.unit);
    }
}

TEST(Fold, IsUtf8AtAnyLength) {
    EXPECT_TRUE(velkl::isUtf8(std::string(3 * velkl::kMaxLemmaBytes, 'a') + "\xC3\xA9"));
    EXPECT_FALSE(velkl::isUtf8(std::string(3 * velkl::kMaxLemmaBytes, 'a') + "\xED\xA0\x80"));
    EXPECT_TRUE(velkl::isUtf8(""));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) gCasesFile = argv[1];
    return RUN_ALL_TESTS();
}
