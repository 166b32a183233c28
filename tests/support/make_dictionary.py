#!/usr/bin/env python3
"""Turns a fixture dictionary into WordNet database files.

Fixture files are WordNet's own data.*, index.*, *.exc, cntlist.rev,
sents.vrb, sentidx.vrb and index.sense lines, except that synset offsets
are written as labels in braces: a data line starts with its label,
`{dog} 05 n 01 dog 0 001 @ {canine} n 0000 | a domestic animal`, and pointers
and index lines name synsets by label. Every offset is eight digits wide, so
each label is replaced by the byte offset at which its line starts once every
label has been swapped for its eight digits.

usage: make_dictionary.py FIXTURE_DIR OUTPUT_DIR
"""
import os
import re
import sys

LABEL = re.compile(r"\{([^{}]+)\}")
PARTS = ("noun", "verb", "adj", "adv")


def read_fixture(folder):
    files = {}
    names = ["%s.%s" % (kind, part) for kind in ("data", "index") for part in PARTS]
    names += ["%s.exc" % part for part in PARTS] + ["cntlist.rev", "index.sense", "sents.vrb",
                                                    "sentidx.vrb"]
    for name in names:
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = f.read().decode("latin-1").splitlines(True)
    return files


def assign_offsets(files):
    offsets = {}
    for part in PARTS:
        offset = 0
        for line in files.get("data." + part, []):
            match = LABEL.match(line)
            if match:
                if match.group(1) in offsets:
                    sys.exit("label {%s} is defined twice" % match.group(1))
                offsets[match.group(1)] = offset
            offset += len(LABEL.sub("00000000", line).encode("latin-1"))
    return offsets


def resolve(line, offsets):
    def offset_of(match):
        if match.group(1) not in offsets:
            sys.exit("label {%s} names no synset" % match.group(1))
        return "%08d" % offsets[match.group(1)]

    return LABEL.sub(offset_of, line)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    files = read_fixture(sys.argv[1])
    offsets = assign_offsets(files)
    os.makedirs(sys.argv[2], exist_ok=True)
    for name, lines in files.items():
        text = "".join(resolve(line, offsets) for line in lines)
        with open(os.path.join(sys.argv[2], name), "wb") as f:
            f.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
