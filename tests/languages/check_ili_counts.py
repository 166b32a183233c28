#!/usr/bin/env python3
"""velkgen's mapped and unmapped counts for WordNet 3.1 and the Open
English WordNet against a plain reading of the ILI maps.

    check_ili_counts.py VELKGEN TABS CILI WORDNET31 EDITION WORK

A tab file's line reaches WordNet 3.1 when ili-map-pwn30.tab gives its
synset an ILI id, ili-map-pwn31.tab gives that id an offset, and 3.1's
data file of that part of speech has a line at the offset; it reaches the
edition when some synset of the edition's YAML carries the id (its
"ili:" lines). Every language's unmapped lemma, definition and example
lines must be velkgen's report's.
"""
import glob
import os
import re
import subprocess
import sys

POS = {"n": "n", "v": "v", "a": "a", "s": "a", "r": "r"}
DATA = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}


def key(synset_id):
    offset, pos = synset_id.split("-")
    return offset, POS[pos]


def read_map(path):
    with open(path, encoding="utf-8") as lines:
        return [line.rstrip("\n").split("\t") for line in lines if line.strip()]


def file_languages(tabs):
    """(NLTK's name, path) of every tab file, as NLTK names them."""
    seen = set()
    for path in sorted(glob.glob(os.path.join(tabs, "*", "wn-data-*.tab"))):
        lang = os.path.basename(path)[8:-4]
        code = lang if lang not in seen else lang + "_" + os.path.basename(os.path.dirname(path))
        seen.add(lang)
        yield code, lang, path


def unmapped_counts(path, lang, reaches):
    counts = [0, 0, 0]
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3:
                continue
            label = fields[1].split(":")
            if len(label) > 1 and label[0] == lang:
                label = label[1:]
            kind = {"lemma": 0, "def": 1, "exe": 2}.get(":".join(label))
            if kind is not None and not reaches(key(fields[0])):
                counts[kind] += 1
    return counts


def report_counts(velkgen, args):
    out = subprocess.run([velkgen] + args, capture_output=True, text=True, check=True).stdout
    counts = {}
    for line in out.splitlines()[2:]:
        fields = line.split()
        if len(fields) == 11:
            counts[fields[0]] = [int(fields[i].replace(",", "")) for i in (4, 7, 9)]
    return counts


def main():
    velkgen, tabs, cili, wordnet31, edition, work = sys.argv[1:7]
    ili_of = {key(i): ili for ili, i in read_map(os.path.join(cili, "ili-map-pwn30.tab"))}
    offsets31 = set()
    for pos, name in DATA.items():
        with open(os.path.join(wordnet31, "data." + name), encoding="latin-1") as lines:
            offsets31.update((line[:8], pos) for line in lines if line[:1].isdigit())
    synset31 = {ili: key(i) for ili, i in read_map(os.path.join(cili, "ili-map-pwn31.tab"))}
    edition_ilis = set()
    for path in glob.glob(os.path.join(edition, "yaml", "*.yaml")):
        with open(path, encoding="utf-8") as lines:
            edition_ilis.update(m.group(1) for m in map(re.compile(r"^  ili: (i\d+)\s*$").match,
                                                        lines) if m)
    releases = {
        "WordNet 3.1": (["--input", wordnet31, "--ili", cili],
                        lambda k: k in ili_of and synset31.get(ili_of[k]) in offsets31),
        "the edition": (["--input", edition, "--release", "Open English WordNet 2025", "--ili",
                         cili], lambda k: ili_of.get(k) in edition_ilis),
    }
    os.makedirs(work, exist_ok=True)
    failures = 0
    for name, (args, reaches) in releases.items():
        found = report_counts(velkgen, args + ["--languages", tabs, "--output", work])
        unmapped = 0
        for code, lang, path in file_languages(tabs):
            expected = unmapped_counts(path, lang, reaches)
            unmapped += expected[0]
            if found.get(code) != expected:
                failures += 1
                print("FAIL: %s, %s: unmapped %r, a plain reading %r"
                      % (name, code, found.get(code), expected))
        print("%s: %d unmapped lemma lines by a plain reading" % (name, unmapped))
    print("%d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
