#!/usr/bin/env python3
"""Expectations for the companion library from Debian's wn, Princeton's
command-line browser, run on the same dictionary: the tag counts its
overview prints before each sense, and the generic verb frames it prints
for each sense of a verb.

usage: wn_expectations.py DICT_DIR OUTPUT_FILE

Output, one tab-separated record a line, senses numbered from 1 in the
index's order:
  tags POS WORD SENSE COUNT        from "wn WORD -over"; "(42)" before a
                                     sense, 0 where wn prints none
  frames WORD SENSE TEXT...        from "wn WORD -framv": the "*>" lines
                                     (frames of every word of the synset)
                                     and the "=>" lines (the word's own)
  sentences WORD SENSE TEXT...     from "wn WORD -framv": the "EX:" lines of
                                     the senses that wn shows with example
                                     sentences in place of frames
POS is the library's PosCode: 0 noun, 1 verb, 2 adjective, 3 adverb.
"""
import os
import re
import subprocess
import sys

WORDS = ["dog", "cat", "run", "be", "good", "well", "fast", "set", "bank", "house",
         "light", "back", "open", "take", "hard"]
POS_CODES = {"noun": 0, "verb": 1, "adj": 2, "adv": 3}
HEADING = re.compile(r"^The (noun|verb|adj|adv) (.+) has \d+ senses?")
SENSE = re.compile(r"^(\d+)\. (?:\((\d+)\) )?")


def run_wn(dict_dir, *arguments):
    environment = dict(os.environ, WNSEARCHDIR=dict_dir)
    result = subprocess.run(["wn", *arguments], capture_output=True, text=True, env=environment)
    return result.stdout


def write_tag_counts(out, dict_dir, word):
    pos = None
    for line in run_wn(dict_dir, word, "-over").splitlines():
        heading = HEADING.match(line)
        if heading:
            pos = POS_CODES[heading.group(1)]
            continue
        sense = SENSE.match(line)
        if sense and pos is not None:
            count = sense.group(2) or "0"
            out.write("tags\t%d\t%s\t%s\t%s\n" % (pos, word, sense.group(1), count))


def write_frames(out, dict_dir, word):
    senses = []
    for line in run_wn(dict_dir, word, "-framv").splitlines():
        stripped = line.strip()
        if re.match(r"^Sense \d+$", line):
            senses.append({"number": line.split()[1], "frames": [], "sentences": []})
        elif senses and stripped.startswith(("*> ", "=> ")):
            senses[-1]["frames"].append(stripped[3:])
        elif senses and stripped.startswith("EX:"):
            senses[-1]["sentences"].append(stripped[3:].strip())
    for sense in senses:
        kind, texts = ("sentences", sense["sentences"]) if sense["sentences"] else (
            "frames", sense["frames"])
        out.write("%s\t%s\t%s\t%s\n" % (kind, word, sense["number"], "\t".join(texts)))


def main():
    dict_dir, output = sys.argv[1], sys.argv[2]
    with open(output, "w") as out:
        for word in WORDS:
            write_tag_counts(out, dict_dir, word)
            write_frames(out, dict_dir, word)


if __name__ == "__main__":
    main()
