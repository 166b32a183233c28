"""Every synset id of a release, read from its files alone: the peer of the
test that loads several releases' libraries into one process.

    python3 release_ids.py FOLDER OUTPUT [WORD]

FOLDER is a release as VELK_RELEASES names it: WordNet's database files
(data.noun, ...) or the Open English WordNet's YAML edition (a folder with
yaml/ or the *.yaml files themselves). OUTPUT gets three parts:

    synsets N
    WORD ID ID ...       the ids of WORD's synsets, every part of speech
    ID                   N lines, one per synset, in no particular order

An id is the synset's 8-digit offset, '-' and its type letter (n, v, a, s,
r), as the data files' lines begin and the edition's synsets are keyed.
"""
import glob
import os
import re
import sys

import yaml

PARTS = ("noun", "verb", "adj", "adv")
# A data file's synset line: offset, lexicographer file, type letter.
DATA_LINE = re.compile(r"([0-9]{8}) [0-9]{2} ([nvasr]) ")
# A top-level key of an edition's synset file, and any top-level key.
EDITION_ID = re.compile(r"([0-9]{8}-[nvasr]):$")
TOP_LEVEL_KEY = re.compile(r"[^ #\n][^\n]*:$")


def database_ids(folder, word):
    ids = []
    letters = {}
    for part in PARTS:
        with open(os.path.join(folder, "data." + part), encoding="latin-1") as stream:
            for line in stream:
                if line.startswith("  "):
                    continue  # the licence
                found = DATA_LINE.match(line)
                if not found:
                    sys.exit("%s: not a synset line: %r" % (part, line[:40]))
                letters[(part, found.group(1))] = found.group(2)
                ids.append("%s-%s" % (found.group(1), found.group(2)))
    word_ids = []
    for part in PARTS:
        with open(os.path.join(folder, "index." + part), encoding="latin-1") as stream:
            for line in stream:
                fields = line.split()
                if fields and fields[0] == word:
                    count = int(fields[2])
                    for offset in fields[-count:]:
                        word_ids.append("%s-%s" % (offset, letters[(part, offset)]))
    return ids, word_ids


def edition_ids(folder, word):
    if os.path.isdir(os.path.join(folder, "yaml")):
        folder = os.path.join(folder, "yaml")
    ids = []
    for path in sorted(glob.glob(os.path.join(folder, "*.yaml"))):
        name = os.path.basename(path)
        if name.startswith("entries-") or name == "frames.yaml":
            continue
        with open(path, encoding="utf-8") as stream:
            for line in stream:
                line = line.rstrip("\n")
                if TOP_LEVEL_KEY.match(line):
                    found = EDITION_ID.match(line)
                    if not found:
                        sys.exit("%s: a synset key that is no id: %r" % (name, line))
                    ids.append(found.group(1))
    loader = getattr(yaml, "CSafeLoader", yaml.SafeLoader)
    entries = os.path.join(folder, "entries-%s.yaml" % word[0].lower())
    with open(entries, encoding="utf-8") as stream:
        data = yaml.load(stream, Loader=loader)
    word_ids = [sense["synset"] for part in data.get(word, {}).values()
                for sense in part["sense"]]
    return ids, word_ids


def main():
    folder, output = sys.argv[1], sys.argv[2]
    word = sys.argv[3] if len(sys.argv) > 3 else "dog"
    if os.path.exists(os.path.join(folder, "data.noun")):
        ids, word_ids = database_ids(folder, word)
    else:
        ids, word_ids = edition_ids(folder, word)
    if len(set(ids)) != len(ids):
        sys.exit("%s: an id given twice" % folder)
    if not word_ids:
        sys.exit("%s: no synsets of %r" % (folder, word))
    with open(output, "w", encoding="ascii") as stream:
        stream.write("synsets %d\n%s %s\n" % (len(ids), word, " ".join(word_ids)))
        stream.writelines(i + "\n" for i in ids)


if __name__ == "__main__":
    main()
