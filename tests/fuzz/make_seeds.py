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
every input is a valid run of calls.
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
    return {name: "".join(make_dictionary.resolve(line, offsets) for line in lines).encode("latin-1")
            for name, lines in files.items()}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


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
    generator = random.Random(20)
    for length in (16, 64, 256, 1024):
        write(os.path.join(corpus, "exports", "bytes-%d" % length),
              bytes(generator.randrange(256) for _ in range(length)))


if __name__ == "__main__":
    main()
