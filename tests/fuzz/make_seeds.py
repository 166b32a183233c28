#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets from labelled fixture dictionaries.

The seeds are committed under tests/fuzz/corpus; rerun after changing a
fixture or an input format:

    /usr/bin/python3 tests/fuzz/make_seeds.py tests/fuzz/corpus FIXTURE_DIR...

dictionary/: one input per fixture, in the form fuzz_dictionary decodes (a
parts-of-speech byte, 0 for all, then the eight files in PosCode order, data
before index, split by 0x1E). lines/: one input per file of each fixture, in
the form fuzz_lines decodes (a byte naming the reader and the part of speech,
then the lines). exports/: byte runs of a few lengths for fuzz_exports, whose
every input is a valid run of calls. strings/: words, inflected forms,
collocations and sense keys of WordNet 3.0 for fuzz_strings (a part of speech
byte, a lookup steps byte, then the text).
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import make_dictionary  # noqa: E402

FILE_SEPARATOR = b"\x1e"


def resolve_fixture(folder):
    files = make_dictionary.read_fixture(folder)
    offsets = make_dictionary.assign_offsets(files)
    return {name: "".join(make_dictionary.resolve(line, offsets)
                          for line in lines).encode("latin-1")
            for name, lines in files.items()}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# (pos + 2 as fuzz_strings reads it back, -1 for every part of speech;
# lookup steps; text).
STRING_SEEDS = [
    (-1, 7, "dogs"), (0, 7, "geese"), (1, 7, "ran"), (2, 7, "better"), (3, 7, "best"),
    (0, 3, "axes"), (1, 2, "flies"), (-1, 4, "attorneys general"), (0, 7, "Canis familiaris"),
    (-1, 7, "dog%1:05:00::"), (-1, 7, "able%5:00:00:capable:00"), (-1, 0, "noun"),
    (-1, 7, "Hyphen-ated"), (1, 7, "looked up"), (-1, 7, ""), (0, 7, "a" * 80),
]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    corpus = sys.argv[1]
    for folder in sys.argv[2:]:
        name = os.path.basename(os.path.dirname(os.path.abspath(folder)))
        files = resolve_fixture(folder)
        parts = [files.get("%s.%s" % (kind, part), b"")
                 for part in make_dictionary.PARTS for kind in ("data", "index")]
        write(os.path.join(corpus, "dictionary", name), b"\x00" + FILE_SEPARATOR.join(parts))
        for pos, part in enumerate(make_dictionary.PARTS):
            for reader, kind in enumerate(("data", "index")):
                text = files.get("%s.%s" % (kind, part))
                if text:
                    write(os.path.join(corpus, "lines", "%s-%s.%s" % (name, kind, part)),
                          bytes([reader * 4 + pos]) + text)
    for pos, steps, text in STRING_SEEDS:
        write(os.path.join(corpus, "strings", text.replace("%", "-").replace(":", "-")
                           .replace(" ", "_") or "empty"), bytes([pos + 2, steps]) + text.encode())
    generator = random.Random(20)
    for length in (16, 64, 256, 1024):
        write(os.path.join(corpus, "exports", "bytes-%d" % length),
              bytes(generator.randrange(256) for _ in range(length)))


if __name__ == "__main__":
    main()
