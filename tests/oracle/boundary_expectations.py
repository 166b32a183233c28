#!/usr/bin/python3
"""Writes the expected fixed values, words and glosses of the full image.

The counts are plain counts of the WordNet files; words and lex ids come from
NLTK's reader; glosses are the text after the bar of each raw data line, its
words joined by single spaces. Synsets are numbered as the library numbers
them (files noun, verb, adj, adv; lines in file order).

usage: boundary_expectations.py DICT_DIR OUTPUT_FILE
Output lines, tab-separated:
  count <synsets>        fanout <largest sense_cnt of an index line>
  synset <number> <pos code> <gloss>
  word <lex id> <text>   (the words of the synset line before, in order)
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wordnet_reader  # noqa: E402

SAMPLES_PER_PART = 100


def read_data_lines(dict_dir):
    """(pos code, offset, raw gloss) per synset, in the library's numbering."""
    lines = []
    for code, part in enumerate(wordnet_reader.PARTS):
        with open(os.path.join(dict_dir, "data." + part), "rb") as data:
            offset = 0
            for line in data:
                if not line.startswith(b"  "):
                    gloss = line.decode("latin-1").split(" | ", 1)[1]
                    lines.append((code, offset, gloss))
                offset += len(line)
    return lines


def largest_sense_count(dict_dir):
    largest = 0
    for part in wordnet_reader.PARTS:
        with open(os.path.join(dict_dir, "index." + part), "rb") as index:
            for line in index:
                if line.startswith(b"  "):
                    continue
                fields = line.split()
                pointer_count = int(fields[3])
                largest = max(largest, int(fields[4 + pointer_count]))
    return largest


def join_words(text):
    return " ".join(token for token in text.split(" ") if token and token != "\n")


def pick_samples(lines):
    """Evenly spread synsets of each part of speech, its first and last
    included, and the synset with the longest gloss."""
    picked = set()
    for code in range(4):
        numbers = [n for n, line in enumerate(lines) if line[0] == code]
        step = max(1, (len(numbers) - 1) // (SAMPLES_PER_PART - 1))
        picked.update(numbers[::step])
        picked.add(numbers[-1])
    picked.add(max(range(len(lines)), key=lambda n: len(join_words(lines[n][2].rstrip("\n")))))
    return sorted(picked)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    dict_dir, output = sys.argv[1], sys.argv[2]
    lines = read_data_lines(dict_dir)
    reader, folder = wordnet_reader.open_reader(dict_dir)
    try:
        synsets = wordnet_reader.synsets_in_image_order(reader, dict_dir)
        out = ["count\t%d" % len(lines), "fanout\t%d" % largest_sense_count(dict_dir)]
        for number in pick_samples(lines):
            code, _, gloss = lines[number]
            out.append("synset\t%d\t%d\t%s" % (number, code, join_words(gloss.rstrip("\n"))))
            for lemma in synsets[number].lemmas():
                out.append("word\t%d\t%s" % (lemma._lex_id, lemma.name().replace("_", " ")))
    finally:
        shutil.rmtree(folder)
    with open(output, "w", encoding="latin-1") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
