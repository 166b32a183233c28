#!/usr/bin/env python3
"""Writes a noun dictionary whose synsets form one long chain.

Synset i has a Hypernym pointer to synset i + 1 and a Hyponym pointer back to
synset i - 1, so a walk along either code from one end goes as deep as the
chain is long.

usage: make_chain.py OUTPUT_DIR LENGTH
"""
import os
import sys


def make_line(i, length, offsets):
    pointers = []
    if i + 1 < length:
        pointers.append("@ %08d n 0000" % offsets[i + 1])
    if i > 0:
        pointers.append("~ %08d n 0000" % offsets[i - 1])
    return "%08d 03 n 01 link%05d 0 %03d %s | link %d of the chain\n" % (
        offsets[i], i, len(pointers), " ".join(pointers), i)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, length = sys.argv[1], int(sys.argv[2])
    # Every offset is eight digits wide, so line lengths do not depend on them.
    offsets = [0] * length
    for i in range(1, length):
        offsets[i] = offsets[i - 1] + len(make_line(i - 1, length, [0] * length))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "data.noun"), "w") as f:
        f.writelines(make_line(i, length, offsets) for i in range(length))
    with open(os.path.join(folder, "index.noun"), "w") as f:
        f.writelines("link%05d n 1 0 1 0 %08d\n" % (i, offsets[i]) for i in range(length))


if __name__ == "__main__":
    main()
