#!/usr/bin/env python3
"""Copies a generated image and gives its first edge between two words a
target word its target synset lacks (word 9), as only a dictionary past the
generator's checks could: the image the bounds tests of velk and the
companion read.

usage: damage_image.py MADE_DIR OUTPUT_DIR
"""
import os
import re
import shutil
import sys

FILES = ("VelkAll.cpp", "VelkSummary.h", "VelkLinks.cpp", "VelkExtra.cpp", "VelkImage.bin")
EDGE_WORDS = re.compile(r"(edgeWords\[\d+\] = \{)([^}]*)\}")
ONE_TO_ONE = re.compile(r"(?<![0-9])257(?![0-9])")  # word 1 to word 1: 0x0101


def damage(text):
    match = EDGE_WORDS.search(text)
    if not match or not ONE_TO_ONE.search(match.group(2)):
        sys.exit("no edge from word 1 to word 1 in the companion's module")
    words = ONE_TO_ONE.sub("265", match.group(2), count=1)  # word 1 to word 9: 0x0109
    return text[:match.start(2)] + words + text[match.end(2):]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    made, output = sys.argv[1:]
    os.makedirs(output, exist_ok=True)
    for name in FILES:
        shutil.copyfile(os.path.join(made, name), os.path.join(output, name))
    extra = os.path.join(output, "VelkExtra.cpp")
    with open(extra, encoding="latin-1") as f:
        text = f.read()
    with open(extra, "w", encoding="latin-1") as f:
        f.write(damage(text))


if __name__ == "__main__":
    main()
