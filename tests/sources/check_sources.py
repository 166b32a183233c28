#!/usr/bin/env python3
"""Checks the releases' files in sources/ as their notes say they were
checked, over the copies this repository keeps.

usage: check_sources.py checksums SOURCES_DIR
       check_sources.py ili DICT_DIR ILI_MAP
       check_sources.py nltk DICT_DIR

checksums: every folder's MD5SUMS holds, and lists every data file of it.
ili:       the synsets' offsets (the data lines' first fields) are, part of
           speech by part of speech, those the interlingual index's map
           names ("ILI<TAB>offset-pos", pos n, v, a, s or r).
nltk:      NLTK's reader opens the folder and answers what Princeton's
           WordNet 3.0 answers (sources/wordnet-3.0/README.md).
Prints what it checked; exits 1 after naming each fault.
"""
import hashlib
import os
import sys

PARTS = ("noun", "verb", "adj", "adv")

# Each folder, the folder its MD5SUMS names files from, and the files of
# that folder that are this repository's notes, which it need not list
# (cili's README.md is the index's own, and listed; README-VELK.md is ours).
CHECKSUMS = (
    ("wordnet-3.0", "dict", set()),
    ("wordnet-3.1", "dict", set()),
    ("wordnet-2.0", "dict", set()),
    ("oewn-2025", ".", {"MD5SUMS", "README.md"}),
    ("cili", ".", {"MD5SUMS", "README-VELK.md"}),
)

faults = []


def fault(message):
    print("FAULT: " + message)
    faults.append(message)


def read_sums(path):
    sums = {}
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            digest, _, name = line.rstrip("\n").partition("  ")
            if len(digest) != 32 or not name:
                fault("%s:%d: not an MD5SUMS line" % (path, number))
                continue
            sums[os.path.normpath(name)] = digest
    return sums


def md5(path):
    digest = hashlib.md5()
    with open(path, "rb") as data:
        for block in iter(lambda: data.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def files_under(folder):
    found = set()
    for root, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.normpath(os.path.relpath(os.path.join(root, name), folder)))
    return found


def check_checksums(sources):
    for folder, base, notes in CHECKSUMS:
        top = os.path.join(sources, folder)
        sums = read_sums(os.path.join(top, "MD5SUMS"))
        base_dir = os.path.normpath(os.path.join(top, base))
        for name, digest in sorted(sums.items()):
            path = os.path.join(base_dir, name)
            if not os.path.isfile(path):
                fault("%s/MD5SUMS names %s, which is not there" % (folder, name))
            elif md5(path) != digest:
                fault("%s/%s: its MD5 sum is not the one MD5SUMS gives" % (folder, name))
        data = files_under(base_dir) - notes
        for name in sorted(data - set(sums)):
            fault("%s/MD5SUMS does not list %s"
                  % (folder, os.path.normpath(os.path.join(base, name))))
        print("%s: %d files listed in MD5SUMS" % (folder, len(sums)))


def read_offsets(dict_dir):
    """{pos letter: set of offsets}, from the data lines' own first fields
    and synset types (a satellite's "s" apart from "a")."""
    offsets = {}
    for part in PARTS:
        with open(os.path.join(dict_dir, "data." + part), "rb") as data:
            for line in data:
                if line.startswith(b"  "):
                    continue
                fields = line.split(b" ", 3)
                offsets.setdefault(fields[2].decode(), set()).add(int(fields[0]))
    return offsets


def check_ili(dict_dir, ili_map):
    ours = read_offsets(dict_dir)
    theirs = {}
    with open(ili_map, encoding="utf-8") as lines:
        for line in lines:
            _, key = line.rstrip("\n").split("\t")
            offset, pos = key.split("-")
            theirs.setdefault(pos, set()).add(int(offset))
    for pos in sorted(set(ours) | set(theirs)):
        mine, named = ours.get(pos, set()), theirs.get(pos, set())
        if mine != named:
            fault("pos %s: %d offsets of the data files are not in the map, %d of the map's are "
                  "not in the data files (first: %s)"
                  % (pos, len(mine - named), len(named - mine),
                     sorted(mine ^ named)[:3]))
        print("pos %s: %d synsets, %d in the map" % (pos, len(mine), len(named)))


def check_nltk(dict_dir):
    from nltk.corpus.reader.wordnet import WordNetCorpusReader

    reader = WordNetCorpusReader(dict_dir, None)
    cases = (
        ("run.v.01's offset", lambda: reader.synset("run.v.01").offset(), 1926311),
        ("good.a.01's offset", lambda: reader.synset("good.a.01").offset(), 1123148),
        ("inhibit.v.04's hypernyms", lambda: [s.name() for s in reader.synset("inhibit.v.04")
                                              .hypernyms()], ["restrain.v.01"]),
        ("restrain.v.01's hypernyms", lambda: [s.name() for s in reader.synset("restrain.v.01")
                                               .hypernyms()], ["inhibit.v.04"]),
        ("synsets", lambda: sum(1 for _ in reader.all_synsets()), 117659),
    )
    for what, call, expected in cases:
        found = call()
        if found != expected:
            fault("%s: NLTK answers %r, not %r" % (what, found, expected))
        print("%s: %r" % (what, found))


def main():
    commands = {"checksums": (check_checksums, 1), "ili": (check_ili, 2), "nltk": (check_nltk, 1)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or \
            len(sys.argv) != 2 + commands[sys.argv[1]][1]:
        sys.exit(__doc__)
    command, _ = commands[sys.argv[1]]
    command(*sys.argv[2:])
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
