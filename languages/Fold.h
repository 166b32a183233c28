// The lemma key of the languages' lookup: a lemma folded as Python's
// str.lower() folds it (Unicode's full lower-case mapping, the final sigma
// included), underscores as spaces; and the lemma's NFC form (utf8proc).
// The generator and libvelkl share this code, so that a key the one
// writes is the key the other computes.
#ifndef VELK_LANGUAGES_FOLD_H
#define VELK_LANGUAGES_FOLD_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkl {

// The longest lemma, in bytes, that either function takes.
constexpr size_t kMaxLemmaBytes = 400;
// A buffer that holds any result of either function, with its NUL: a code
// point of at most four bytes lowers to at most three of three bytes.
constexpr size_t kKeyBufferSize = kMaxLemmaBytes * 3 + 1;

// The Unicode version of the lower-case mapping ("14.0.0").
const char* getFoldUnicodeVersion();
// The Unicode version of utf8proc's normalisation.
const char* getNormalizationUnicodeVersion();

// Whether text, of any length, is UTF-8 (no surrogate, no overlong form).
bool isUtf8(std::string_view text);

// Writes the key of text into out (kKeyBufferSize bytes), NUL-terminated,
// and its length through length. False, writing nothing but out[0] = 0,
// when text is not UTF-8 (surrogates and overlong forms included), or when
// it or its key is longer than kMaxLemmaBytes: every key is again a text
// both functions take.
bool foldLemma(std::string_view text, char* out, size_t* length);

// Writes text in Unicode's normalisation form C into out (kKeyBufferSize
// bytes), as foldLemma does, with the same refusals.
bool normalizeNfc(std::string_view text, char* out, size_t* length);

// 32-bit FNV-1a over a language's number and a key: the slot of the
// lookup's hash table.
inline uint32_t hashLanguageKey(int32_t language, std::string_view key) {
    uint32_t hash = 0x811C9DC5u;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x01000193u;
    };
    mix(static_cast<unsigned char>(language));
    mix(static_cast<unsigned char>(language >> 8));
    for (char c : key) mix(static_cast<unsigned char>(c));
    return hash;
}

}  // namespace velkl

#endif  // VELK_LANGUAGES_FOLD_H
