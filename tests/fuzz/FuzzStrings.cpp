// Feeds arbitrary text to the companion's string functions over the full
// image: base forms, exception bases, the lookups, sense keys and part of
// speech names. The first byte picks the part of speech (-1 to 3, and
// values outside them), the second the lookup steps; the rest, cut at its
// first NUL, is the text. Each call either refuses with its documented code
// or answers within the image, and the answers agree with one another.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Require.h"
#include "VelkX.h"

VELK_IDENTIFY(sFuzzStringsId, "FuzzStrings.cpp");

namespace {

bool isPos(int pos) {
    return pos >= PosNoun && pos <= PosAdverb;
}

bool isSynset(int synset) {
    return synset >= 0 && synset < getVelkSynsetCount();
}

// A reported text; the sanitizers check that it ends in a NUL.
void checkText(const char* text, const char* what) {
    require(text != nullptr && std::strlen(text) < (1u << 20), what);
}

int checkForm(void* host, int pos, const char* form) {
    require(pos == *static_cast<int*>(host), "a base form of the part of speech asked for");
    checkText(form, "a base form's text");
    return 0;
}

struct Senses {
    std::vector<int> synsets;
};

int keepLookupSense(void* host, int pos, const char* form, int senseNumber, int synset, int word) {
    require(isPos(pos) && isSynset(synset) && senseNumber >= 0, "a sense within the image");
    checkText(form, "a sense's form");
    int key = 0;
    require(getVelkXSenseNumber(synset, word, &key) == VELKX_OK, "the sense's word is a word");
    static_cast<Senses*>(host)->synsets.push_back(synset);
    return 0;
}

void checkResult(int result, std::initializer_list<int> allowed, const char* what) {
    bool known = false;
    for (int code : allowed) known = known || result == code;
    require(known, what);
}

void checkForms(const char* text, int pos) {
    int asked = pos;
    int result = enumVelkXBaseForms(checkForm, &asked, text, pos);
    checkResult(result,
                {isPos(pos) ? VELKX_OK : VELKX_BAD_ARGUMENT, VELKX_NOT_FOUND, VELKX_NO_MEMORY},
                "enumVelkXBaseForms's result");
    result = enumVelkXExceptionBases(checkForm, &asked, text, pos);
    checkResult(result, {isPos(pos) ? VELKX_OK : VELKX_BAD_ARGUMENT, VELKX_NOT_FOUND},
                "enumVelkXExceptionBases's result");
}

// The two lookups find the same synsets in the same order.
void checkLookups(const char* text, int pos, int steps) {
    Senses senses;
    int result = enumVelkXLookupSenses(keepLookupSense, &senses, text, pos, steps);
    int synsets[8];
    size_t count = 0;
    int arrayResult = getVelkXLookupSynsets(text, pos, steps, synsets, 8, &count);
    // The forms' text: each a PosCode digit, a form and a NUL, no more than
    // one round of forms and the word per part of speech.
    static char forms[4 * 129 * (VELK_WORD_BUFFER_SIZE + 1)];
    size_t needed = 0;
    int formsResult = getVelkXLookupForms(text, pos, steps, forms, sizeof forms, &needed);
    if (result == VELKX_BAD_ARGUMENT) {
        require(arrayResult == result && formsResult == result && senses.synsets.empty(),
                "a refusal of every lookup");
        return;
    }
    if (result == VELKX_NO_MEMORY) {
        require(arrayResult == result && formsResult == result, "every lookup outgrows its memory");
        return;
    }
    require(formsResult == result, "getVelkXLookupForms's result");
    for (size_t at = 0; formsResult == VELKX_OK && at < needed;) {
        require(forms[at] >= '0' && forms[at] <= '3', "a form's part of speech");
        checkText(forms + at + 1, "a lookup's form");
        at += std::strlen(forms + at) + 1;
    }
    require(result == (senses.synsets.empty() ? VELKX_NOT_FOUND : VELKX_OK),
            "enumVelkXLookupSenses's result");
    require(count == senses.synsets.size(), "one count for both lookups");
    require(arrayResult == (count > 8 ? VELKX_BUFFER_TOO_SMALL : result),
            "getVelkXLookupSynsets's result");
    for (size_t k = 0; k < count && k < 8; ++k) {
        require(synsets[k] == senses.synsets[k], "one order for both lookups");
    }
}

// A key that names a sense spells back to itself, but for the case of A-Z.
void checkSenseKey(const char* text) {
    int synset = -1;
    int word = -1;
    int result = getVelkXSenseOfKey(text, &synset, &word);
    checkResult(result, {VELKX_OK, VELKX_NOT_FOUND}, "getVelkXSenseOfKey's result");
    if (result != VELKX_OK) {
        require(synset == -1 && word == -1, "a key of no sense writes nothing");
        return;
    }
    char key[VELKX_TEXT_BUFFER_SIZE];
    require(getVelkXSenseKey(synset, word, key, sizeof key, nullptr) == VELKX_OK,
            "the sense of a key has a key");
    require(std::strlen(key) == std::strlen(text), "the key spells back");
    for (size_t k = 0; key[k] != '\0'; ++k) {
        char a = key[k] >= 'A' && key[k] <= 'Z' ? static_cast<char>(key[k] + 32) : key[k];
        char b = text[k] >= 'A' && text[k] <= 'Z' ? static_cast<char>(text[k] + 32) : text[k];
        require(a == b, "the key spells back but for case");
    }
}

void checkPosName(const char* text) {
    int pos = -7;
    int result = parseVelkXPosName(text, &pos);
    checkResult(result, {VELKX_OK, VELKX_NOT_FOUND}, "parseVelkXPosName's result");
    require(result == VELKX_OK ? isPos(pos) : pos == -7, "a part of speech or nothing written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    int pos = static_cast<int>(data[0] % 7) - 2;  // -2 to 4: two outside the limits
    int steps = data[1] & 15;                     // 8 to 15 name no step
    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    text.resize(std::strlen(text.c_str()));
    checkForms(text.c_str(), pos);
    checkLookups(text.c_str(), pos, steps);
    checkSenseKey(text.c_str());
    checkPosName(text.c_str());
    return 0;
}
