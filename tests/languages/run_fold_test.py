#!/usr/bin/env python3
"""Writes the fold's cases from Python's str.lower() and runs the test.

    run_fold_test.py TEST_PROGRAM CASES_FILE [TAB_FOLDER]

The cases: every code point but the surrogates, alone; the capital sigma
after and before each kind of neighbour (cased, case-ignorable, neither),
alone and in words; upper-case words of the data's languages; and, given
the Open Multilingual Wordnet's folder, every lemma of its tab files as the
files spell it and in upper case, so that every code point the data holds
is folded in its context. Each line: the text and Python's lower case of
it, both as hexadecimal UTF-8, a tab between.
"""
import glob
import os
import subprocess
import sys

SIGMA = "\u03a3"


def cases(tabs):
    for point in range(0x110000):
        if 0xD800 <= point <= 0xDFFF:
            continue
        yield chr(point)
    neighbours = ["A", "a", "1", " ", "_", "'", "\u0301", "\u02b0", "\u00ad", "\u1d2c", "Σ",
                  "\u0345", "ǅ", "."]
    for before in neighbours + [""]:
        for after in neighbours + [""]:
            yield before + SIGMA + after
            yield "Α" + before + SIGMA + after
            yield before + SIGMA + after + "Α"
    for word in ["ΣΚΎΛΟΣ", "ΣΚΥ\u0301ΛΟΣ", "ΟΔΟΣ ΣΟΦΙΑΣ", "ΣΑΣ_ΣΑΣ", "CÃO", "ÉCOLE", "İSTANBUL",
                 "ẞTRASSE", "ΌΣΟ'Σ", "Σ'Σ"]:
        yield word
    if tabs:
        for path in sorted(glob.glob(os.path.join(tabs, "*", "wn-data-*.tab"))):
            with open(path, encoding="utf-8") as lines:
                for line in lines:
                    fields = line.strip().split("\t")
                    if line.startswith("#") or len(fields) < 3 or "lemma" not in fields[1]:
                        continue
                    lemma = fields[-1].strip()
                    yield lemma
                    yield lemma.upper()


def main():
    program, output = sys.argv[1], sys.argv[2]
    tabs = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    seen = set()
    with open(output, "w", encoding="ascii") as out:
        for text in cases(tabs):
            if text in seen:
                continue
            seen.add(text)
            expected = text.lower().replace("_", " ")
            out.write("%s\t%s\n" % (text.encode("utf-8").hex(), expected.encode("utf-8").hex()))
    print("%d cases from Python %s's str.lower()" % (len(seen), sys.version.split()[0]))
    sys.exit(subprocess.call([program, output]))


if __name__ == "__main__":
    main()
