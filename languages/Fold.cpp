// Folding a lemma as Python's str.lower() does, over the table the build
// generates from Unicode's data (VelkFoldTable.h), and NFC by utf8proc.
#include "Fold.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstring>

#include "VelkFoldTable.h"

namespace velkl {

namespace {

constexpr uint32_t kCapitalSigma = 0x03A3;
constexpr uint32_t kSmallSigma = 0x03C3;
constexpr uint32_t kFinalSigma = 0x03C2;

// Calls take(point) for each code point of text; false on a malformed
// sequence, a surrogate or an overlong form.
template <typename Take>
bool decodeEach(std::string_view text, Take take) {
    for (size_t at = 0; at < text.size();) {
        utf8proc_int32_t point = 0;
        utf8proc_ssize_t used =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                             static_cast<utf8proc_ssize_t>(text.size() - at), &point);
        if (used <= 0 || point < 0) return false;
        take(static_cast<uint32_t>(point));
        at += static_cast<size_t>(used);
    }
    return true;
}

// Decodes a lemma into code points; false as decodeEach is, or for more
// than kMaxLemmaBytes bytes.
bool decode(std::string_view text, uint32_t* points, size_t* count) {
    if (text.size() > kMaxLemmaBytes) return false;
    size_t n = 0;
    if (!decodeEach(text, [&](uint32_t point) { points[n++] = point; })) return false;
    *count = n;
    return true;
}

size_t encode(uint32_t point, char* out) {
    return static_cast<size_t>(utf8proc_encode_char(static_cast<utf8proc_int32_t>(point),
                                                    reinterpret_cast<utf8proc_uint8_t*>(out)));
}

template <size_t N>
bool inRanges(const CodePointRange (&ranges)[N], uint32_t point) {
    const CodePointRange* last = std::upper_bound(
        ranges, ranges + N, point, [](uint32_t p, const CodePointRange& r) { return p < r.first; });
    return last != ranges && point <= (last - 1)->last;
}

// Unicode's Final_Sigma: a cased letter before the sigma and none after
// it, case-ignorable code points skipped on both sides.
bool isFinalSigma(const uint32_t* points, size_t count, size_t at) {
    size_t before = at;
    while (before > 0 && inRanges(kCaseIgnorableRanges, points[before - 1])) --before;
    if (before == 0 || !inRanges(kCasedRanges, points[before - 1])) return false;
    size_t after = at + 1;
    while (after < count && inRanges(kCaseIgnorableRanges, points[after])) ++after;
    return after == count || !inRanges(kCasedRanges, points[after]);
}

void refuse(char* out, size_t* length) {
    out[0] = '\0';
    *length = 0;
}

// Ends a result of n bytes, refusing one longer than the functions take:
// lower-casing (U+0130 gives two code points) and NFC (U+0958 decomposes
// and stays so) can lengthen a text, and a result must again be an input.
bool finish(char* out, size_t n, size_t* length) {
    if (n > kMaxLemmaBytes) {
        refuse(out, length);
        return false;
    }
    out[n] = '\0';
    *length = n;
    return true;
}

}  // namespace

bool isUtf8(std::string_view text) {
    return decodeEach(text, [](uint32_t) {});
}

const char* getFoldUnicodeVersion() {
    return kFoldUnicodeVersion;
}

const char* getNormalizationUnicodeVersion() {
    return utf8proc_unicode_version();
}

bool foldLemma(std::string_view text, char* out, size_t* length) {
    uint32_t points[kMaxLemmaBytes];
    size_t count = 0;
    if (!decode(text, points, &count)) {
        refuse(out, length);
        return false;
    }
    size_t n = 0;
    for (size_t k = 0; k < count; ++k) {
        uint32_t point = points[k];
        if (point == '_') {
            out[n++] = ' ';
        } else if (point == kCapitalSigma) {
            n += encode(isFinalSigma(points, count, k) ? kFinalSigma : kSmallSigma, out + n);
        } else {
            const LowerMapping* end = std::end(kLowerMappings);
            const LowerMapping* found =
                std::lower_bound(std::begin(kLowerMappings), end, point,
                                 [](const LowerMapping& m, uint32_t p) { return m.codePoint < p; });
            if (found != end && found->codePoint == point) {
                std::memcpy(out + n, kLowerTexts + found->textStart, found->textLength);
                n += found->textLength;
            } else {
                n += encode(point, out + n);
            }
        }
    }
    return finish(out, n, length);
}

bool normalizeNfc(std::string_view text, char* out, size_t* length) {
    // utf8proc decomposes from the bytes: the code points are not needed.
    if (text.size() > kMaxLemmaBytes || !isUtf8(text)) {
        refuse(out, length);
        return false;
    }
    // Decomposed and in canonical order, then composed. A code point may
    // decompose to several (18 at most, Unicode says); the buffer allows
    // four on average, and a longer result is refused.
    utf8proc_int32_t decomposed[kMaxLemmaBytes * 4];
    utf8proc_ssize_t total =
        utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                           static_cast<utf8proc_ssize_t>(text.size()), decomposed,
                           static_cast<utf8proc_ssize_t>(std::size(decomposed)),
                           static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STABLE));
    if (total < 0 || total > static_cast<utf8proc_ssize_t>(std::size(decomposed))) {
        refuse(out, length);
        return false;
    }
    total = utf8proc_normalize_utf32(decomposed, total, UTF8PROC_COMPOSE);
    size_t n = 0;
    for (utf8proc_ssize_t k = 0; k < total; ++k) {
        if (n + 4 >= kKeyBufferSize) {
            refuse(out, length);
            return false;
        }
        n += encode(static_cast<uint32_t>(decomposed[k]), out + n);
    }
    return finish(out, n, length);
}

}  // namespace velkl
