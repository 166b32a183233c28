#!/usr/bin/env python3
"""Writes VelkFoldTable.h: Unicode's lower-case mapping as Python's
str.lower() applies it, from the unicodedata of the Python that runs this.

    make_fold_table.py OUTPUT

Three tables, each sorted by code point:
  - every code point whose str.lower() differs from itself, with the UTF-8
    of its full lower-case mapping (U+0130 lowers to two code points);
  - the ranges of Cased and of Case_Ignorable code points, which decide,
    as Unicode's Final_Sigma condition says, whether a capital sigma
    lowers to the final form. Python exposes neither property; both are
    read off str.lower() itself: a sigma after a code point c lowers to
    the final form when c is cased, and after "A" + c when c is cased or
    case-ignorable (Python skips case-ignorable code points backwards
    before looking for a cased one).
"""
import os
import sys
import unicodedata

SIGMA = "\u03a3"
FINAL_SIGMA = "\u03c2"


def ranges(flags):
    out = []
    start = None
    for cp, flag in enumerate(flags):
        if flag and start is None:
            start = cp
        elif not flag and start is not None:
            out.append((start, cp - 1))
            start = None
    if start is not None:
        out.append((start, len(flags) - 1))
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_fold_table.py OUTPUT")
    mappings = []
    cased = []
    ignorable = []
    for cp in range(0x110000):
        c = chr(cp)
        lower = c.lower()
        if lower != c:
            mappings.append((cp, lower.encode("utf-8", "surrogatepass")))
        after_c = (c + SIGMA).lower().endswith(FINAL_SIGMA)
        after_a_c = ("A" + c + SIGMA).lower().endswith(FINAL_SIGMA)
        cased.append(after_c)
        ignorable.append(after_a_c and not after_c)
    version = unicodedata.unidata_version
    lines = [
        "// Unicode %s lower-case mapping, as Python's str.lower() applies it." % version,
        "// Written by languages/make_fold_table.py from Python %s's unicodedata;"
        % sys.version.split()[0],
        "// do not edit: the build writes it again.",
        "#ifndef VELK_FOLD_TABLE_H",
        "#define VELK_FOLD_TABLE_H",
        "",
        "#include <cstdint>",
        "",
        "namespace velkl {",
        "",
        'constexpr const char* kFoldUnicodeVersion = "%s";' % version,
        "",
        "// A code point and where its lower-case UTF-8 lies in kLowerTexts.",
        "struct LowerMapping {",
        "    uint32_t codePoint;",
        "    uint16_t textStart;",
        "    uint8_t textLength;",
        "};",
        "",
        "struct CodePointRange {",
        "    uint32_t first;",
        "    uint32_t last;",
        "};",
        "",
    ]
    texts = bytearray()
    entries = []
    for cp, text in mappings:
        entries.append("{0x%X, %d, %d}," % (cp, len(texts), len(text)))
        texts += text
    lines.append("inline constexpr LowerMapping kLowerMappings[] = {")
    lines += ["    " + " ".join(entries[k:k + 6]) for k in range(0, len(entries), 6)]
    lines.append("};")
    lines.append("inline constexpr unsigned char kLowerTexts[] = {")
    numbers = ["0x%02X," % b for b in texts]
    lines += ["    " + " ".join(numbers[k:k + 16]) for k in range(0, len(numbers), 16)]
    lines.append("};")
    for name, flags in (("kCasedRanges", cased), ("kCaseIgnorableRanges", ignorable)):
        spans = ["{0x%X, 0x%X}," % span for span in ranges(flags)]
        lines.append("inline constexpr CodePointRange %s[] = {" % name)
        lines += ["    " + " ".join(spans[k:k + 6]) for k in range(0, len(spans), 6)]
        lines.append("};")
    lines += ["", "}  // namespace velkl", "", "#endif  // VELK_FOLD_TABLE_H", ""]
    text = "\n".join(lines)
    with open(sys.argv[1] + ".tmp", "w", encoding="ascii") as out:
        out.write(text)
    os.replace(sys.argv[1] + ".tmp", sys.argv[1])


if __name__ == "__main__":
    main()
